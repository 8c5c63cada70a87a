#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace tamrelo::protocol {

// The hidden reply buffer: holds the last reply as lines, with the rules that the
// routing depends on:
//  - its text is the reply followed by CR LF;
//  - lines end only at CR LF (a lone CR or LF is part of the line);
//  - the text ends at the first NUL byte;
//  - a line wider than the buffer is wrapped as a multi-line edit wraps it (after a
//    space, or inside a word too long for the width), each part a line of its own;
//    the space at a wrap point stays at the end of the first part, so the parts put
//    together give the line back, and at least one character goes on each part;
//  - a line past the last one reads as empty text; a line holds at most
//    kMaxLineChars characters.
// Bytes become characters one to one (Latin-1).
class ReplyBuffer {
 public:
  // Pixel width of a text in the buffer's font.
  using WidthMeasure = std::function<int(QStringView text)>;

  static constexpr int kWidthPx = 185;
  static constexpr int kMaxLineChars = 4096;

  explicit ReplyBuffer(WidthMeasure measure, int widthPx = kWidthPx);

  void clear();
  // Appends the reply as one item: its part before the first NUL, closed by CR LF.
  void add(const QByteArray& reply);

  QString line(int index) const;
  int lineCount() const;
  QString text() const;  // the lines joined by CR LF, as a multi-line edit shows them

 private:
  WidthMeasure measure_;
  int widthPx_;
  QStringList lines_;
};

}  // namespace tamrelo::protocol
