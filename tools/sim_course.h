#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamrelo::sim {

// When foxes take turns on the line: each is plugged in, stays for `pluggedFor` (unset:
// until a command pulls it), and the next is plugged in `awayFor` after a pull.
struct CourseTiming {
  std::optional<std::chrono::milliseconds> pluggedFor;
  std::chrono::milliseconds awayFor{0};
};

struct CourseEvent {
  enum class Kind { PluggedIn, Pulled };
  Kind kind = Kind::PluggedIn;
  std::size_t fox = 0;  // from 0
  std::chrono::steady_clock::time_point at;
  friend bool operator==(const CourseEvent&, const CourseEvent&) = default;
};

// Which fox is plugged in, as a function of time and of the commands given. Fox 0 is
// plugged in at `start`; after the last fox comes fox 0 again. At most one fox is
// plugged in, and between a pull and the next plug at least `awayFor` passes, whoever
// asked for them. Times are passed in, never read, and must not go back.
class Course {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  Course(std::size_t foxCount, CourseTiming timing, TimePoint start);

  // Everything that happened up to `now` and was not yet taken, in order, each at the
  // moment it happened: the pulls of commands, and the plugs and timed pulls due.
  std::vector<CourseEvent> advance(TimePoint now);
  // When advance() will next have something without a command; nothing when only a
  // command can change what is plugged in.
  std::optional<TimePoint> nextChange() const;
  std::optional<std::size_t> pluggedIn() const { return plugged_; }

  // The commands. Each returns why it did nothing, or an empty string.
  // Pulls the fox plugged in (if any) and plugs in the one after the last plugged in.
  // Refused while a fox is on its way, so that a command given twice skips none.
  std::string next(TimePoint now);
  // Pulls the fox plugged in, or stops the one on its way; none follows.
  std::string pull(TimePoint now);
  // Pulls the fox plugged in (if any) and plugs in `fox` instead of any on its way.
  std::string plug(std::size_t fox, TimePoint now);

 private:
  struct Plug {
    std::size_t fox;
    TimePoint at;
  };
  void catchUp(TimePoint now);
  void pullAt(TimePoint at);
  void plugAt(std::size_t fox, TimePoint at);
  // A plug of `fox` at `now`, or later if the last pull was less than awayFor ago.
  Plug plugAfterAway(std::size_t fox, TimePoint now) const;

  std::size_t foxCount_;
  CourseTiming timing_;
  std::vector<CourseEvent> happened_;
  std::optional<std::size_t> plugged_;
  TimePoint pluggedAt_{};
  std::optional<TimePoint> pulledAt_;
  std::optional<Plug> coming_;
  std::size_t lastPlugged_ = 0;
};

// A command line from standard input: "next", "pull" or "plug N" (N from 1).
struct CourseCommand {
  enum class Kind { Next, Pull, Plug };
  Kind kind = Kind::Next;
  std::size_t fox = 0;  // for Plug, from 0
  friend bool operator==(const CourseCommand&, const CourseCommand&) = default;
};

struct CommandParse {
  std::optional<CourseCommand> command;  // nothing and no error: a blank line
  std::string error;
};

// Reads one line (without or with its line end); spaces around the words do not count.
CommandParse parseCommand(std::string_view line, std::size_t foxCount);

}  // namespace tamrelo::sim
