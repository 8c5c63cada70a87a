#pragma once

// Checks shared by the random reply test and the fuzz target: what must hold for any
// bytes whatsoever that go through the reply buffer and the routing.

#include "recording_targets.h"
#include "protocol/reply_buffer.h"
#include "protocol/reply_router.h"
#include "protocol/request_mode.h"

#include <QByteArray>
#include <QString>

namespace tamrelo::protocol::test_support {

// A width that grows with every character, so that wrapping has real work to do.
inline int varyingWidthPx(QStringView text) {
  int width = 0;
  for (QChar c : text) width += 1 + c.unicode() % 9;
  return width;
}

// The characters of the reply's lines: everything before the first NUL with every
// line-ending CR LF taken out, found independently of the buffer.
inline QString expectedLineCharacters(const QByteArray& reply) {
  const qsizetype nul = reply.indexOf('\0');
  const QString text = QString::fromLatin1(nul < 0 ? reply : reply.left(nul));
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      ++i;
    } else {
      out.append(text[i]);
    }
  }
  return out;
}

// Adds `reply` to a cleared buffer and routes it; returns a description of the first
// broken rule, or empty text.
inline QString checkReply(const QByteArray& reply, std::int32_t mode, int widthPx) {
  ReplyBuffer buffer(varyingWidthPx, widthPx);
  buffer.add(reply);

  QString joined;
  for (int i = 0; i < buffer.lineCount(); ++i) {
    const QString line = buffer.line(i);
    if (line.size() > ReplyBuffer::kMaxLineChars) return QStringLiteral("line %1 too long").arg(i);
    if (line.contains(QStringLiteral("\r\n"))) return QStringLiteral("CR LF kept in line %1").arg(i);
    // Only a lone character or spaces hanging at the wrap point may stick out.
    QString body = line;
    while (body.endsWith(u' ')) body.chop(1);
    if (body.size() > 1 && varyingWidthPx(body) > widthPx) {
      return QStringLiteral("line %1 wider than the buffer").arg(i);
    }
    joined += line;
  }
  if (buffer.lineCount() < 1) return QStringLiteral("no line");
  if (joined != expectedLineCharacters(reply)) return QStringLiteral("characters lost or added");
  if (!buffer.line(buffer.lineCount()).isEmpty() || !buffer.line(-1).isEmpty()) {
    return QStringLiteral("line outside the buffer not empty");
  }

  RecordingTargets targets;
  std::int32_t requestMode = mode;
  const auto error = routeReply(buffer, requestMode, targets);
  const bool routed = mode == kClockReply || mode == kConfigReply || mode == kClockTestReply;
  if (error) {
    if (mode != kConfigReply || requestMode != kConfigReply) {
      return QStringLiteral("error outside a configuration reply, or mode cleared");
    }
    if (error->kind != TextError::Kind::NotInteger) {
      return QStringLiteral("unexpected error: out of range: ") + error->text;
    }
  } else if (routed ? requestMode != kNoReply : requestMode != mode) {
    return QStringLiteral("mode %1 became %2").arg(mode).arg(requestMode);
  }
  if (!routed && !targets.log.isEmpty()) return QStringLiteral("fields written in mode %1").arg(mode);
  return {};
}

}  // namespace tamrelo::protocol::test_support
