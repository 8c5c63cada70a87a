#include "reply_buffer.h"

#include <algorithm>
#include <utility>

namespace tamrelo::protocol {
namespace {

// The first prefix tried when looking for the wrap point. Numeric reply lines are
// shorter than this, so they cost one measurement each.
constexpr qsizetype kFirstProbeChars = 16;

const QString kLineEnd = QStringLiteral("\r\n");

// The width rule the buffer wraps by.
struct Fit {
  const ReplyBuffer::WidthMeasure& measure;
  int widthPx;
  bool operator()(QStringView text) const { return measure(text) <= widthPx; }
};

// Longest prefix of `text` (not empty) whose width fits, at least one character so
// that wrapping always moves on. Widths grow with the prefix, so doubling the probe and
// then halving the gap finds the point with O(log n) measurements of O(n) characters
// each, instead of measuring prefix after prefix.
qsizetype fittingPrefixLength(QStringView text, const Fit& fits) {
  qsizetype fitting = 0;
  qsizetype tooWide = 0;
  for (qsizetype probe = std::min(text.size(), kFirstProbeChars);;
       probe = std::min(text.size(), probe * 2)) {
    if (!fits(text.left(probe))) {
      tooWide = probe;
      break;
    }
    fitting = probe;
    if (probe == text.size()) return fitting;
  }
  while (tooWide - fitting > 1) {
    const qsizetype middle = fitting + (tooWide - fitting) / 2;
    if (fits(text.left(middle))) {
      fitting = middle;
    } else {
      tooWide = middle;
    }
  }
  return std::max<qsizetype>(fitting, 1);
}

// Wraps one line the way a multi-line edit does: break after the last space that
// lets the part fit, with the space kept at the end of the first part (so the parts
// put together give the line back); spaces right at the wrap point hang at the end of
// the part instead of starting the next one; a word wider than the whole width is
// broken after its last character that fits.
void appendWrapped(QStringList& lines, QStringView line, const Fit& fits) {
  if (line.isEmpty()) {
    lines.append(QString());
    return;
  }
  while (!line.isEmpty()) {
    const qsizetype cap = std::min<qsizetype>(line.size(), ReplyBuffer::kMaxLineChars);
    const qsizetype fit = fittingPrefixLength(line.left(cap), fits);
    qsizetype partLength = fit;
    if (fit < cap) {
      if (line[fit] == u' ') {
        while (partLength < cap && line[partLength] == u' ') ++partLength;
      } else if (const qsizetype space = line.left(fit).lastIndexOf(u' '); space >= 0) {
        partLength = space + 1;
      }
    }
    lines.append(line.left(partLength).toString());
    line = line.mid(partLength);
  }
}

}  // namespace

ReplyBuffer::ReplyBuffer(WidthMeasure measure, int widthPx)
    : measure_(std::move(measure)), widthPx_(widthPx) {}

void ReplyBuffer::clear() { lines_.clear(); }

void ReplyBuffer::add(const QByteArray& reply) {
  // Each reply is one item: the part before its first NUL, closed by CR LF. The last
  // segment after that closing CR LF is empty and is not a line of its own.
  const qsizetype nul = reply.indexOf('\0');
  const QString text = QString::fromLatin1(nul < 0 ? reply : reply.left(nul)) + kLineEnd;
  const QStringView view(text);
  const Fit fits{measure_, widthPx_};
  qsizetype start = 0;
  for (qsizetype end = text.indexOf(kLineEnd); end >= 0; end = text.indexOf(kLineEnd, start)) {
    appendWrapped(lines_, view.mid(start, end - start), fits);
    start = end + kLineEnd.size();
  }
}

QString ReplyBuffer::line(int index) const {
  if (index < 0 || index >= lines_.size()) return {};
  return lines_.at(index);
}

int ReplyBuffer::lineCount() const { return static_cast<int>(lines_.size()); }

QString ReplyBuffer::text() const { return lines_.join(kLineEnd); }

}  // namespace tamrelo::protocol
