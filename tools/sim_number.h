#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tamrelo::sim {

struct IntParse {
  std::optional<std::int64_t> value;
  std::string error;  // "NAME: 'TEXT' is not a whole number" or "NAME: TEXT is out of range A to B"
};

// The one number syntax of every option, fox item and command: an optional "+" or "-",
// then decimal digits, nothing before or after. `name` says in the error what was read.
IntParse parseInteger(const std::string& name, const std::string& text, std::int64_t min, std::int64_t max);

}  // namespace tamrelo::sim
