/*
 * Turns the text describing one transmitter into a Fox. parseFox() cuts it at commas, checks each
 * item's name, and has the value read by parseInteger(), parseConfiguration() or applyFault() into
 * a local Fox. Errors travel up as strings, empty meaning success; the first one ends the parse
 * and the half-filled Fox is dropped. applyFault() can also be called on its own, for a Fox the
 * caller holds.
 */
#include "sim_fox.h"

#include "sim_clock.h"
#include "sim_number.h"
#include "sim_options.h"

#include <set>
#include <vector>

namespace tamrelo::sim {
namespace {

constexpr std::int64_t kMaxByte = 255;
constexpr char kItemSeparator = ',';
constexpr char kValueSeparator = ':';
// In the order of Configuration, since parseConfiguration() uses one index for both; the assertion
// below catches a wrong count but not a wrong order.
const char* const kConfigurationNames[] = {"start day", "start hour",      "start minute",  "start second",
                                           "identifier", "number of foxes", "transmit time", "runs"};
static_assert(std::size(kConfigurationNames) == std::tuple_size_v<Configuration>);

// Keeps empty parts, so n separators make n + 1 parts: "a,,b" gives three, and an empty text gives
// one empty part.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(text.substr(from));
  return parts;
}

// Writes into `out` as it goes, so after an error the values before the bad one are already
// replaced and the caller must discard it.
std::string parseConfiguration(const std::string& name, const std::string& text, Configuration& out) {
  const std::vector<std::string> values = split(text, kValueSeparator);
  if (values.size() != out.size()) {
    return name + ": '" + text + "' is not eight values separated by ':' "
                                 "(day:hour:minute:second:identifier:foxes:time:runs)";
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    const IntParse v = parseInteger(name + " " + kConfigurationNames[i], values[i], 0, kMaxByte);
    if (!v.value) return v.error;
    out[i] = static_cast<std::uint8_t>(*v.value);
  }
  return {};
}

}  // namespace

std::string applyFault(const std::string& name, const std::string& fault, Fox& fox) {
  if (fault == "ignore-clock-set") {
    fox.ignoreClockSet = true;
    return {};
  }
  if (fault == "no-reply") {
    fox.noReply = true;
    return {};
  }
  const std::string storeWrong = "store-wrong=";
  if (fault.rfind(storeWrong, 0) == 0) {
    const std::string pair = fault.substr(storeWrong.size());
    const auto colon = pair.find(kValueSeparator);
    if (colon == std::string::npos) return name + ": store-wrong needs V:W, got '" + pair + "'";
    const IntParse from = parseInteger(name + " store-wrong V", pair.substr(0, colon), 0, kMaxByte);
    if (!from.value) return from.error;
    const IntParse to = parseInteger(name + " store-wrong W", pair.substr(colon + 1), 0, kMaxByte);
    if (!to.value) return to.error;
    // Set only once both numbers are read, so a bad W leaves the fox unchanged; a later
    // store-wrong replaces an earlier one.
    fox.storeWrong = std::make_pair(static_cast<std::uint8_t>(*from.value), static_cast<std::uint8_t>(*to.value));
    return {};
  }
  return name + ": unknown fault '" + fault + "' (store-wrong=V:W, ignore-clock-set or no-reply)";
}

FoxParse parseFox(const std::string& items, std::size_t number) {
  const std::string fox = "fox " + std::to_string(number);
  const auto fail = [](std::string error) { return FoxParse{std::nullopt, std::move(error)}; };
  Fox out;
  // Without this, split() would give one empty item and the loop would refuse it.
  if (items.empty()) return {out, {}};
  std::set<std::string> given;
  for (const std::string& item : split(items, kItemSeparator)) {
    if (item.empty()) return fail(fox + ": empty item in '" + items + "'");
    // With no '=' `eq` is npos and the key is the whole item, so "drift" is told it needs a value
    // and "speed" that it is unknown. Only the first '=' divides, which leaves "store-wrong=90:60"
    // whole as the value of a fault.
    const auto eq = item.find('=');
    const std::string key = item.substr(0, eq);
    const bool known = key == "offset" || key == "drift" || key == "config" || key == "fault";
    if (!known) return fail(fox + ": unknown item '" + item + "' (offset, drift, config or fault)");
    if (eq == std::string::npos) return fail(fox + ": '" + item + "' needs a value (" + key + "=...)");
    if (key != "fault" && !given.insert(key).second) return fail(fox + ": " + key + " given twice in '" + items + "'");
    const std::string value = item.substr(eq + 1);
    const std::string name = fox + " " + key;
    std::string error;
    if (key == "offset") {
      const IntParse v = parseInteger(name, value, -kMaxClockOffsetMs, kMaxClockOffsetMs);
      if (v.value) out.clockOffset = std::chrono::milliseconds(*v.value);
      error = v.error;
    } else if (key == "drift") {
      const IntParse v = parseInteger(name, value, -SimClock::kMaxDriftPpm, SimClock::kMaxDriftPpm);
      if (v.value) out.driftPpm = static_cast<std::int32_t>(*v.value);
      error = v.error;
    } else if (key == "config") {
      error = parseConfiguration(name, value, out.configuration);
    } else {
      error = applyFault(name, value, out);
    }
    if (!error.empty()) return fail(error);
  }
  return {out, {}};
}

}  // namespace tamrelo::sim
