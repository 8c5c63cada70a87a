#pragma once

#include <QString>

namespace tamrelo::protocol {

// The error box ends a message with a full stop when its last character sorts after
// '.' in character code order ("...Integerwert" -> "...Integerwert."); a message that
// ends in '.', '!', ')' or a space, or is empty, is shown as it is.
QString withClosingFullStop(const QString& message);

}  // namespace tamrelo::protocol
