/*
 * Turns text into an integer within given bounds, or into an error message that carries the
 * caller's name for it. The syntax is checked by hand first; only then does from_chars convert the
 * digits.
 */
#include "sim_number.h"

#include <charconv>

namespace tamrelo::sim {

// The sign is taken here, not by from_chars, so that a second sign ("+-5") is refused
// like any other stray character.
IntParse parseInteger(const std::string& name, const std::string& text, std::int64_t min, std::int64_t max) {
  const auto notANumber = [&] { return IntParse{std::nullopt, name + ": '" + text + "' is not a whole number"}; };
  const bool negative = !text.empty() && text.front() == '-';
  const std::size_t digitsFrom = !text.empty() && (text.front() == '+' || negative) ? 1 : 0;
  const std::string digits = text.substr(digitsFrom);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return notANumber();
  // from_chars accepts a minus but no plus, so only the minus is put back.
  const std::string signedDigits = negative ? "-" + digits : digits;
  std::int64_t value = 0;
  const char* end = signedDigits.data() + signedDigits.size();
  const auto [ptr, ec] = std::from_chars(signedDigits.data(), end, value);
  if (ptr != end && ec != std::errc::result_out_of_range) return notANumber();
  // On overflow from_chars leaves value at 0, which could pass the range test, so ec is tested as
  // well.
  if (ec == std::errc::result_out_of_range || value < min || value > max) {
    return {std::nullopt, name + ": " + text + " is out of range " + std::to_string(min) + " to " +
                              std::to_string(max)};
  }
  return {value, {}};
}

}  // namespace tamrelo::sim
