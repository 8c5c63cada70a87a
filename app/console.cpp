#include "console.h"

#include <QStringList>

namespace tamrelo::app {

TextPlace windowsTextPlace(bool ownStreamOpen, const std::function<bool()>& attachParentConsole,
                           bool mustReachUser) {
  if (ownStreamOpen) return TextPlace::OwnStream;
  if (attachParentConsole && attachParentConsole()) return TextPlace::ParentConsole;
  return mustReachUser ? TextPlace::Box : TextPlace::Nowhere;
}

QString withWindowsLineEnds(QStringView text) {
  QString out;
  out.reserve(text.size() + text.count(u'\n'));
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) out += u'\r';
    out += text[i];
  }
  return out;
}

QString withoutHardBreaks(QStringView text) {
  // Indented as QCommandLineParser indents them: an option two spaces in, the lines that
  // go on with its description further in.
  constexpr qsizetype kOptionIndent = 2;
  const auto indentOf = [](QStringView line) {
    qsizetype n = 0;
    while (n < line.size() && line[n] == u' ') ++n;
    return n;
  };
  QStringList lines;
  for (const QStringView line : text.split(u'\n')) {
    const qsizetype indent = indentOf(line);
    const QStringView words = line.sliced(indent);
    if (indent > kOptionIndent && !words.isEmpty() && !lines.isEmpty()) {
      lines.last() += u' ' + words.toString();
    } else if (indent == kOptionIndent && words.startsWith(u'-')) {
      // The column between the option's names and what it does.
      const qsizetype gap = words.indexOf(QLatin1String("  "));
      if (gap < 0) {
        lines << words.toString();
      } else {
        lines << words.first(gap).toString() + QStringLiteral(" – ") +
                     words.sliced(gap).trimmed().toString();
      }
    } else {
      lines << line.toString();
    }
  }
  return lines.join(u'\n');
}

}  // namespace tamrelo::app
