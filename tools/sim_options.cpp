#include "sim_options.h"

#include "sim_clock.h"

#include <charconv>
#include <functional>
#include <map>

namespace tamrelo::sim {
namespace {

const char kProgram[] = "tamrelo-sim: ";

struct IntParse {
  std::optional<std::int64_t> value;
  std::string error;
};

// The one number syntax of every option: an optional "+" or "-", then decimal digits,
// nothing before or after. The sign is taken here, not by from_chars, so that a second
// sign ("+-5") is refused like any other stray character.
IntParse parseInteger(const std::string& name, const std::string& text, std::int64_t min, std::int64_t max) {
  const auto notANumber = [&] { return IntParse{std::nullopt, name + ": '" + text + "' is not a whole number"}; };
  const bool negative = !text.empty() && text.front() == '-';
  const std::size_t digitsFrom = !text.empty() && (text.front() == '+' || negative) ? 1 : 0;
  const std::string digits = text.substr(digitsFrom);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return notANumber();
  const std::string signedDigits = negative ? "-" + digits : digits;
  std::int64_t value = 0;
  const char* end = signedDigits.data() + signedDigits.size();
  const auto [ptr, ec] = std::from_chars(signedDigits.data(), end, value);
  if (ptr != end && ec != std::errc::result_out_of_range) return notANumber();
  if (ec == std::errc::result_out_of_range || value < min || value > max) {
    return {std::nullopt, name + ": " + text + " is out of range " + std::to_string(min) + " to " +
                              std::to_string(max)};
  }
  return {value, {}};
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out.push_back(text[i]);
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\': out.push_back('\\'); break;
      case 'r': out.push_back('\r'); break;
      case 'n': out.push_back('\n'); break;
      case 't': out.push_back('\t'); break;
      case '0': out.push_back('\0'); break;
      case 'x': {
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexDigit(text[i + 1]);
        const int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return out;
}

std::string usageText() {
  return "Usage: tamrelo-sim [options]\n"
         "\n"
         "Plays a transmitter at the far end of a pseudo-terminal, so that Tamrelo can\n"
         "be tried without hardware. The first line on standard output names the port,\n"
         "e.g. \"tamrelo-sim: port /dev/pts/5\"; choose that path in Tamrelo under\n"
         "\"Einstellungen\" -> \"Schnittstelle\". What arrives and what is sent is logged on\n"
         "standard error, one line each. Runs until interrupted (Ctrl-C or SIGTERM).\n"
         "\n"
         "The transmitter answers \"A\" with its clock (day, hour, minute, second) and \"B\"\n"
         "with its configuration (eight values), one decimal value per line, each ended\n"
         "by CR LF, in one burst; \"C\" + 4 bytes sets its clock, \"D\" + 8 bytes its\n"
         "configuration. Any other byte is ignored. The clock starts at the host's local\n"
         "time; the configuration starts as 1 15 0 0 1 5 60 100.\n"
         "\n"
         "Options:\n"
         "  --link PATH          also make PATH a symlink to the port (a symlink already\n"
         "                       there is replaced, any other file is left alone and the\n"
         "                       simulator stops); removed on exit\n"
         "  --delay MS           wait MS milliseconds (0..60000) before each reply\n"
         "  --split MS           send each reply in two bursts MS milliseconds (0..60000)\n"
         "                       apart: the first half of its lines, then the rest\n"
         "  --no-reply           never answer a query\n"
         "  --drift PPM          let the clock run fast (PPM > 0) or slow (PPM < 0) by PPM\n"
         "                       parts per million (-500000..500000)\n"
         "  --clock-offset MS    start the clock MS milliseconds ahead of the host's local\n"
         "                       time (negative: behind; -86400000..86400000), ticking in\n"
         "                       phase with it to the millisecond\n"
         "  --garbage N          send N bytes 0xFF (0..4096) ahead of each reply\n"
         "  --garbage-text TEXT  send TEXT ahead of each reply; escapes \\r \\n \\t \\0\n"
         "                       \\\\ and \\xHH are understood\n"
         "  --fault store-wrong=V:W\n"
         "                       store every configuration value V (0..255) as W: the\n"
         "                       transmitter then holds another value than was sent\n"
         "  --fault ignore-clock-set\n"
         "                       ignore clock-set frames: the clock keeps running as it\n"
         "                       was\n"
         "  -h, --help           show this text and exit\n"
         "\n"
         "Exit status: 0 when interrupted, 1 when the port or the link cannot be made,\n"
         "2 for a bad command line.\n"
         "\n"
         "Every number is written in decimal, with an optional + or - sign in front.\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  bool garbageGiven = false;

  auto fail = [&result](const std::string& message) {
    result.action = ParseResult::Action::Error;
    result.error = kProgram + message;
    return result;
  };

  // Options that take a value: each stores it or returns an error message.
  using Setter = std::function<std::string(const std::string& name, const std::string& value)>;
  auto integerSetter = [](std::int64_t min, std::int64_t max, std::function<void(std::int64_t)> store) {
    return Setter([=](const std::string& name, const std::string& value) {
      const IntParse parsed = parseInteger(name, value, min, max);
      if (parsed.value) store(*parsed.value);
      return parsed.error;
    });
  };
  const std::map<std::string, Setter> valued = {
      {"--link",
       [&o](const std::string& name, const std::string& value) {
         if (value.empty()) return name + ": the path is empty";
         o.linkPath = value;
         return std::string();
       }},
      {"--delay", integerSetter(0, kMaxReplyDelayMs, [&o](std::int64_t v) { o.replyDelay = std::chrono::milliseconds(v); })},
      {"--split", integerSetter(0, kMaxSplitGapMs, [&o](std::int64_t v) { o.splitGap = std::chrono::milliseconds(v); })},
      {"--drift", integerSetter(-SimClock::kMaxDriftPpm, SimClock::kMaxDriftPpm,
                                [&o](std::int64_t v) { o.driftPpm = static_cast<std::int32_t>(v); })},
      {"--clock-offset", integerSetter(-kMaxClockOffsetMs, kMaxClockOffsetMs,
                                       [&o](std::int64_t v) { o.clockOffset = std::chrono::milliseconds(v); })},
      {"--garbage",
       [&](const std::string& name, const std::string& value) {
         if (garbageGiven) return name + ": only one of --garbage and --garbage-text may be given";
         garbageGiven = true;
         const IntParse parsed = parseInteger(name, value, 0, kMaxGarbageBytes);
         if (parsed.value) o.garbage.assign(static_cast<std::size_t>(*parsed.value), kGarbageByte);
         return parsed.error;
       }},
      {"--fault",
       [&o](const std::string& name, const std::string& value) {
         if (value == "ignore-clock-set") {
           o.ignoreClockSet = true;
           return std::string();
         }
         const std::string storeWrong = "store-wrong=";
         if (value.rfind(storeWrong, 0) == 0) {
           const std::string pair = value.substr(storeWrong.size());
           const auto colon = pair.find(':');
           if (colon == std::string::npos) return name + ": store-wrong needs V:W, got '" + pair + "'";
           const IntParse from = parseInteger(name + " store-wrong V", pair.substr(0, colon), 0, 255);
           if (!from.value) return from.error;
           const IntParse to = parseInteger(name + " store-wrong W", pair.substr(colon + 1), 0, 255);
           if (!to.value) return to.error;
           o.storeWrong = std::make_pair(static_cast<std::uint8_t>(*from.value),
                                         static_cast<std::uint8_t>(*to.value));
           return std::string();
         }
         return name + ": unknown fault '" + value + "' (store-wrong=V:W or ignore-clock-set)";
       }},
      {"--garbage-text",
       [&](const std::string& name, const std::string& value) {
         if (garbageGiven) return name + ": only one of --garbage and --garbage-text may be given";
         garbageGiven = true;
         const auto bytes = unescape(value);
         if (!bytes) return name + ": '" + value + "' has a bad escape (use \\r \\n \\t \\0 \\\\ or \\xHH)";
         if (bytes->size() > static_cast<std::size_t>(kMaxGarbageBytes)) {
           return name + ": longer than " + std::to_string(kMaxGarbageBytes) + " bytes";
         }
         o.garbage = *bytes;
         return std::string();
       }},
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h" || arg == "--help") {
      result.action = ParseResult::Action::Help;
      return result;
    }
    if (arg == "--no-reply") {
      o.noReply = true;
      continue;
    }
    const auto eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    const auto it = valued.find(name);
    if (it == valued.end()) {
      if (name == "--no-reply") return fail("--no-reply takes no value");
      return fail((arg.rfind("-", 0) == 0 ? "unknown option '" : "unexpected argument '") + arg +
                  "' (see --help)");
    }
    std::string value;
    if (eq != std::string::npos) {
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      return fail(name + " needs a value");
    }
    if (const std::string error = it->second(name, value); !error.empty()) return fail(error);
  }
  return result;
}

}  // namespace tamrelo::sim
