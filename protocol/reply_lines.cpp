/*
 * Splits a reply into its own lines and reads configuration values from them. Splitting never
 * fails; it keeps an unfinished tail apart, and the next step uses that tail to tell a short reply
 * from one with surplus bytes. Values are parsed only once the line count is right, unless the
 * caller brings lines already split.
 */
#include "reply_lines.h"

#include "frames.h"
#include "integer_text.h"

namespace tamrelo::protocol {

ReplyLines splitReplyLines(QByteArrayView reply) {
  ReplyLines split;
  qsizetype start = 0;
  for (qsizetype i = 0; i + 1 < reply.size(); ++i) {
    if (reply[i] == '\r' && reply[i + 1] == '\n') {
      split.lines << QString::fromLatin1(reply.sliced(start, i - start));
      start = i + 2;
      // Steps over the LF, so the scan goes on at the new line's first byte.
      ++i;
    }
  }
  split.rest = QString::fromLatin1(reply.sliced(start));
  return split;
}

Result<QStringList, UnreadableReply> wholeReplyLines(QByteArrayView reply, int count) {
  using Lines = Result<QStringList, UnreadableReply>;
  ReplyLines split = splitReplyLines(reply);
  const auto whole = static_cast<int>(split.lines.size());
  if (whole < count) {
    // Lines count from 0, so the number of whole lines is also the index of the first missing one:
    // three lines out of eight give 3.
    return Lines::failure({UnreadableReply::Why::MissingLine, whole, split.rest});
  }
  if (whole > count || !split.rest.isEmpty()) {
    QStringList after = split.lines.mid(count);
    // The rest is added even when empty, so that a surplus line "9" is reported with its line end,
    // as "9\r\n".
    after << split.rest;
    return Lines::failure(
        {UnreadableReply::Why::BytesAfter, count, after.join(QStringLiteral("\r\n"))});
  }
  return Lines::success(std::move(split.lines));
}

Result<ConfigurationValues, UnreadableReply> readConfigurationLines(const QStringList& lines) {
  using Values = Result<ConfigurationValues, UnreadableReply>;
  if (lines.size() < kConfigurationReplyLines) {
    return Values::failure(
        {UnreadableReply::Why::MissingLine, static_cast<int>(lines.size()), QString()});
  }
  ConfigurationValues values{};
  for (int i = 0; i < kConfigurationReplyLines; ++i) {
    const QString& text = lines.at(i);
    const auto value = parseIntegerText(text);
    if (!value || value.value() < 0 || value.value() > kFrameByteMax) {
      return Values::failure({UnreadableReply::Why::NotAValue, i, text});
    }
    values.at(static_cast<std::size_t>(i)) = value.value();
  }
  // Surplus lines are reported after the values are checked, so a bad value among the first eight
  // is named first.
  if (lines.size() > kConfigurationReplyLines) {
    return Values::failure({UnreadableReply::Why::BytesAfter, kConfigurationReplyLines,
                            lines.mid(kConfigurationReplyLines).join(QStringLiteral("\r\n"))});
  }
  return Values::success(values);
}

Result<ConfigurationValues, UnreadableReply> readConfigurationReply(QByteArrayView reply) {
  const auto lines = wholeReplyLines(reply, kConfigurationReplyLines);
  if (!lines) return Result<ConfigurationValues, UnreadableReply>::failure(lines.error());
  return readConfigurationLines(lines.value());
}

}  // namespace tamrelo::protocol
