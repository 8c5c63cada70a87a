#pragma once

#include <QString>

namespace tamrelo::protocol {

// Why a text did not become the number wanted, with the text as it was: the value that
// integer text and the frames hand on instead of a number. The sentence the user reads
// is written where it is shown.
struct TextError {
  enum class Kind {
    NotInteger,  // not integer text
    OutOfRange,  // integer text, but not the 0 to 255 that a frame's byte holds
  };
  Kind kind = Kind::NotInteger;
  QString text;  // the whole offending text

  bool operator==(const TextError&) const = default;
};

}  // namespace tamrelo::protocol
