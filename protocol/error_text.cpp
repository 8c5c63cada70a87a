/*
 * Closes an error message with a full stop, judging by its last character.
 */
#include "error_text.h"

namespace tamrelo::protocol {

QString withClosingFullStop(const QString& message) {
  if (message.isEmpty() || message.back() <= u'.') return message;
  return message + u'.';
}

}  // namespace tamrelo::protocol
