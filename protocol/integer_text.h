#pragma once

#include "result.h"

#include <QString>
#include <QStringView>

#include <cstdint>

namespace tamrelo::protocol {

// Integer text, the one syntax by which any text of the program becomes an integer:
// optional leading spaces; then either an optional single '+' or '-' directly followed
// by decimal digits (within the signed 32-bit range), or, with no sign, "$", "0x", "0X",
// "x" or "X" followed by at most 8 significant hexadecimal digits taken as a 32-bit
// pattern; nothing after that, not even a space.
// On failure the error is TextError::Kind::NotInteger with the whole text.
Result<std::int32_t> parseIntegerText(QStringView text);

}  // namespace tamrelo::protocol
