/*
 * Turns the command line into an Options value, a request for help or a one-line error, and then
 * into the list of foxes to play. Options with a value go through a table of setters, which write
 * straight into the result and report failure as a non-empty string; the first failure ends the
 * parsing. Whether --fox was mixed with options of the one fox is judged only after the last
 * argument, so their order does not matter. The faults are collected apart and merged at the very
 * end, after which foxesToPlay gives callers one list for both ways of describing foxes.
 */
#include "sim_options.h"

#include "sim_clock.h"
#include "sim_number.h"

#include <functional>
#include <map>

namespace tamrelo::sim {
namespace {

const char kProgram[] = "tamrelo-sim: ";

// The -1 for anything but a hex digit lets the caller test both digits of a pair before combining
// them.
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
    // Steps onto the character after the backslash; a backslash at the very end has none and is
    // refused.
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\': out.push_back('\\'); break;
      case 'r': out.push_back('\r'); break;
      case 'n': out.push_back('\n'); break;
      case 't': out.push_back('\t'); break;
      case '0': out.push_back('\0'); break;
      case 'x': {
        // i stands on the 'x' here, so both digits exist only if i + 2 is still a valid index.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexDigit(text[i + 1]);
        const int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // For \x41 this is 4 * 16 + 1 = 65, the letter A; the largest pair, \xFF, gives 255 and
        // still fits one byte.
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return out;
}

// The ranges and defaults are written out as plain text here, so a change to a limit such as
// kMaxReplyDelayMs or to kDefaultAway has to be repeated by hand.
std::string usageText() {
  return "Usage: tamrelo-sim [options]\n"
         "\n"
         "Plays a transmitter (a fox) at the far end of a pseudo-terminal, so that Tamrelo\n"
         "can be tried without hardware; with --fox, several foxes that take turns on the\n"
         "one port, as when a hunt's foxes are prepared one after another. The first line\n"
         "on standard output names the port, e.g. \"tamrelo-sim: port /dev/pts/5\"; choose\n"
         "that path in Tamrelo under \"Einstellungen\" -> \"Schnittstelle\". What arrives\n"
         "and what is sent is logged on standard error, one line each. Runs until\n"
         "interrupted (Ctrl-C or SIGTERM).\n"
         "\n"
         "A fox answers \"A\" with its clock (day, hour, minute, second) and \"B\" with its\n"
         "configuration (eight values), one decimal value per line, each ended by CR LF,\n"
         "in one burst; \"C\" + 4 bytes sets its clock, \"D\" + 8 bytes its\n"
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
         "  --garbage N          send N bytes 0xFF (0..4096) ahead of each reply\n"
         "  --garbage-text TEXT  send TEXT ahead of each reply; escapes \\r \\n \\t \\0\n"
         "                       \\\\ and \\xHH are understood\n"
         "  -h, --help           show this text and exit\n"
         "\n"
         "The one fox, when no --fox is given:\n"
         "  --no-reply           never answer a query\n"
         "  --drift PPM          let the clock run fast (PPM > 0) or slow (PPM < 0) by PPM\n"
         "                       parts per million (-500000..500000)\n"
         "  --clock-offset MS    start the clock MS milliseconds ahead of the host's local\n"
         "                       time (negative: behind; -86400000..86400000), ticking in\n"
         "                       phase with it to the millisecond\n"
         "  --fault store-wrong=V:W\n"
         "                       store every configuration value V (0..255) as W: the\n"
         "                       transmitter then holds another value than was sent\n"
         "  --fault ignore-clock-set\n"
         "                       ignore clock-set frames: the clock keeps running as it\n"
         "                       was\n"
         "  --fault no-reply     the same as --no-reply\n"
         "\n"
         "Several foxes on one port:\n"
         "  --fox ITEMS          one more fox, in the order given; ITEMS are NAME=VALUE\n"
         "                       separated by commas, each optional:\n"
         "                         offset=MS   as --clock-offset\n"
         "                         drift=PPM   as --drift\n"
         "                         config=D:H:M:S:ID:N:T:R\n"
         "                                     the configuration it holds at the start,\n"
         "                                     eight values 0..255 (1:15:0:0:1:5:60:100)\n"
         "                         fault=F     as --fault; may be given more than once\n"
         "                       e.g. --fox offset=2300,config=1:15:0:0:3:5:60:100;\n"
         "                       --fox \"\" is a well-behaved fox. Not together with\n"
         "                       the options of the one fox.\n"
         "  --plugged MS         pull each fox after MS milliseconds (100..86400000);\n"
         "                       without it a fox stays until a command pulls it\n"
         "  --away MS            from pulling a fox to plugging in the next, MS\n"
         "                       milliseconds (0..86400000, default 3000)\n"
         "\n"
         "Fox 1 is plugged in at the start. A pulled fox leaves the port open and silent:\n"
         "what is sent to it is lost, the rest of its reply too. Its clock runs on and it\n"
         "keeps what it was sent, so that it answers as before when plugged in again.\n"
         "After the last fox comes fox 1 again. Standard output says\n"
         "\"tamrelo-sim: fox 2 plugged in\" and \"tamrelo-sim: fox 2 pulled\" as it\n"
         "happens. Commands, one a line on standard input (or typed in its terminal):\n"
         "  next                 pull the fox plugged in, plug in the next after --away\n"
         "  pull                 pull the fox plugged in; plug in none\n"
         "  plug N               pull the fox plugged in, plug in fox N after --away\n"
         "SIGUSR1 does what \"next\" does.\n"
         "\n"
         "Exit status: 0 when interrupted, 1 when the port or the link cannot be made,\n"
         "2 for a bad command line.\n"
         "\n"
         "Every number is written in decimal, with an optional + or - sign in front.\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  // Shared by --garbage and --garbage-text, which fill the same field. It is a flag of its own
  // because \"--garbage 0\" leaves that field empty and still counts as given.
  bool garbageGiven = false;
  // The options that describe the one fox, in the order given, with what --fox says instead.
  std::vector<std::pair<std::string, std::string>> loneGiven;
  // Kept apart from the options during the loop because applyFault works on a Fox; repeated
  // --fault options add up in this one object.
  Fox faults;  // what --fault gave

  // Returns a copy of the whole result, so whatever was stored before the error is still in its
  // options; callers have to look at the action first.
  auto fail = [&result](const std::string& message) {
    result.action = ParseResult::Action::Error;
    result.error = kProgram + message;
    return result;
  };

  // Options that take a value: each stores it or returns an error message.
  using Setter = std::function<std::string(const std::string& name, const std::string& value)>;
  // Builds a table entry from a range and a store function. The inner lambda copies all three,
  // since it is called long after this function has returned.
  auto integerSetter = [](std::int64_t min, std::int64_t max, std::function<void(std::int64_t)> store) {
    return Setter([=](const std::string& name, const std::string& value) {
      const IntParse parsed = parseInteger(name, value, min, max);
      if (parsed.value) store(*parsed.value);
      // Empty after a successful parse, which is what the loop below takes as success.
      return parsed.error;
    });
  };
  // The setters hold references to locals of this function, so the table must not outlive the
  // call.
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
                                [&](std::int64_t v) {
                                  // Noted even when the value equals the default: \"--drift 0\"
                                  // next to --fox is refused like any other drift, which a look at
                                  // driftPpm alone could not detect.
                                  loneGiven.push_back({"--drift", "drift="});
                                  o.driftPpm = static_cast<std::int32_t>(v);
                                })},
      {"--clock-offset", integerSetter(-kMaxClockOffsetMs, kMaxClockOffsetMs,
                                       [&](std::int64_t v) {
                                         loneGiven.push_back({"--clock-offset", "offset="});
                                         o.clockOffset = std::chrono::milliseconds(v);
                                       })},
      {"--garbage",
       [&](const std::string& name, const std::string& value) {
         if (garbageGiven) return name + ": only one of --garbage and --garbage-text may be given";
         garbageGiven = true;
         const IntParse parsed = parseInteger(name, value, 0, kMaxGarbageBytes);
         if (parsed.value) o.garbage.assign(static_cast<std::size_t>(*parsed.value), kGarbageByte);
         return parsed.error;
       }},
      {"--fault",
       [&](const std::string& name, const std::string& value) {
         loneGiven.push_back({name, "fault="});
         return applyFault(name, value, faults);
       }},
      {"--fox",
       [&o](const std::string&, const std::string& value) {
         // The position passed along counts from 1: the first --fox gets 1, the second 2.
         FoxParse parsed = parseFox(value, o.foxes.size() + 1);
         if (parsed.fox) o.foxes.push_back(*parsed.fox);
         return parsed.error;
       }},
      {"--plugged", integerSetter(kMinPluggedMs, kMaxCourseStepMs,
                                  [&o](std::int64_t v) { o.pluggedFor = std::chrono::milliseconds(v); })},
      {"--away", integerSetter(0, kMaxCourseStepMs, [&o](std::int64_t v) { o.awayFor = std::chrono::milliseconds(v); })},
      {"--garbage-text",
       [&](const std::string& name, const std::string& value) {
         if (garbageGiven) return name + ": only one of --garbage and --garbage-text may be given";
         garbageGiven = true;
         const auto bytes = unescape(value);
         if (!bytes) return name + ": '" + value + "' has a bad escape (use \\r \\n \\t \\0 \\\\ or \\xHH)";
         // The limit applies to the decoded bytes, so the four characters \xFF count as one.
         if (bytes->size() > static_cast<std::size_t>(kMaxGarbageBytes)) {
           return name + ": longer than " + std::to_string(kMaxGarbageBytes) + " bytes";
         }
         o.garbage = *bytes;
         return std::string();
       }},
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help wins over everything after it, unread, but an error in an earlier argument has already
    // ended the parsing.
    if (arg == "-h" || arg == "--help") {
      result.action = ParseResult::Action::Help;
      return result;
    }
    // Handled outside the table because it takes no value and must not swallow the next argument.
    if (arg == "--no-reply") {
      loneGiven.push_back({arg, "fault=no-reply"});
      o.noReply = true;
      continue;
    }
    // Only the first '=' separates name and value, so \"--fault=store-wrong=1:2\" gives the name
    // --fault and the value store-wrong=1:2. Without any '=', substr runs to the end and the name
    // is the whole argument.
    const auto eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    const auto it = valued.find(name);
    if (it == valued.end()) {
      // \"--no-reply=1\" misses the exact comparison above and has no table entry, so it ends up
      // here and gets a clearer message than \"unknown option\".
      if (name == "--no-reply") return fail("--no-reply takes no value");
      return fail((arg.rfind("-", 0) == 0 ? "unknown option '" : "unexpected argument '") + arg +
                  "' (see --help)");
    }
    std::string value;
    if (eq != std::string::npos) {
      // May be empty, as in \"--fox=\"; each setter decides for itself whether it accepts that.
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like, which lets \"--clock-offset -500\"
      // work. The increment keeps the loop from reading it again as an option.
      value = args[++i];
    } else {
      return fail(name + " needs a value");
    }
    if (const std::string error = it->second(name, value); !error.empty()) return fail(error);
  }
  if (!o.foxes.empty() && !loneGiven.empty()) {
    // The first such option given is the one named: \"--drift 50\" with a --fox leads to the
    // advice to give each --fox its own drift=.
    const auto& [option, item] = loneGiven.front();
    return fail(option + " describes the one fox and cannot be combined with --fox (give each --fox its own " +
                item + ")");
  }
  if (faults.storeWrong) o.storeWrong = faults.storeWrong;
  o.ignoreClockSet = o.ignoreClockSet || faults.ignoreClockSet;
  // Or-ing keeps a --no-reply set in the loop, which a plain assignment from faults would erase
  // when no such --fault was given.
  o.noReply = o.noReply || faults.noReply;
  return result;
}

// Carries over just the fields that differ from fox to fox; delay, split and garbage stay in
// Options and hold for the whole line.
Fox loneFox(const Options& options) {
  Fox fox;
  fox.clockOffset = options.clockOffset;
  fox.driftPpm = options.driftPpm;
  fox.storeWrong = options.storeWrong;
  fox.ignoreClockSet = options.ignoreClockSet;
  fox.noReply = options.noReply;
  return fox;
}

// The list has at least one fox in either case. If an Options filled in by other code has both,
// the foxes win and the single-fox fields are ignored.
std::vector<Fox> foxesToPlay(const Options& options) {
  return options.foxes.empty() ? std::vector<Fox>{loneFox(options)} : options.foxes;
}

}  // namespace tamrelo::sim
