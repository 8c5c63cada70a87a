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

QString withPlainPunctuation(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
      case 0x201E: case 0x201C: case 0x201D: out += u'"'; break;   // „ “ ”
      case 0x201A: case 0x2018: case 0x2019: out += u'\''; break;  // ‚ ‘ ’
      case 0x2013: case 0x2014: out += u'-'; break;                  // – —
      case 0x2026: out += QLatin1String("..."); break;               // …
      default: out += c;
    }
  }
  return out;
}

QString withinColumns(QStringView text, qsizetype columns) {
  const auto indentOf = [](QStringView line) {
    qsizetype n = 0;
    while (n < line.size() && line[n] == u' ') ++n;
    return n;
  };
  const QList<QStringView> given = text.split(u'\n');
  QStringList lines;
  for (qsizetype i = 0; i < given.size(); ++i) {
    const QStringView whole = given[i];
    // Where the line's words begin: after its indent, and on an option's line after the
    // gap between its names and what it does.
    qsizetype under = indentOf(whole);
    if (whole.sliced(under).startsWith(u'-')) {
      const qsizetype gap = whole.indexOf(QLatin1String("  "), under);
      if (gap > 0) under = gap + indentOf(whole.sliced(gap));
    }
    QString line = whole.toString();
    while (line.size() >= columns) {
      const qsizetype cut = line.lastIndexOf(u' ', columns - 1);
      if (cut <= under) break;  // one word longer than the room: left to the console
      lines << line.left(cut);
      QString rest = line.sliced(cut + 1);
      // The words carried over go before those of the line that goes on with them.
      const bool goesOn = i + 1 < given.size() && under > 0 && indentOf(given[i + 1]) == under &&
                          under < given[i + 1].size();
      if (goesOn) rest += u' ' + given[++i].sliced(under).toString();
      line = QString(under, u' ') + rest;
    }
    lines << line;
  }
  return lines.join(u'\n');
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
