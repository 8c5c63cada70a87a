/*
 * Plays the foxes' turns as a state machine over passed-in times, and reads the command lines that
 * steer it. Each command and advance() first run catchUp(), which replays due plugs and pulls at
 * their own moments, so a late call yields the same times as a prompt one. Commands plug nothing
 * in themselves: they leave a plug in coming_ for a later catchUp() to carry out. Changes gather
 * in happened_ until advance() hands them over.
 */
#include "sim_course.h"

#include "sim_number.h"

#include <algorithm>
#include <utility>

namespace tamrelo::sim {
namespace {

constexpr std::chrono::milliseconds kShortestStay{1};
constexpr std::string_view kBlanks = " \t\r\n";

std::string_view trimmed(std::string_view text) {
  const auto from = text.find_first_not_of(kBlanks);
  if (from == std::string_view::npos) return {};
  return text.substr(from, text.find_last_not_of(kBlanks) - from + 1);
}

std::string foxName(std::size_t fox) { return "fox " + std::to_string(fox + 1); }

}  // namespace

Course::Course(std::size_t foxCount, CourseTiming timing, TimePoint start)
    : foxCount_(std::max<std::size_t>(foxCount, 1)), timing_(timing) {
  // A fox plugged in for no time at all would leave catchUp() pulling and plugging forever.
  if (timing_.pluggedFor) timing_.pluggedFor = std::max(*timing_.pluggedFor, kShortestStay);
  plugAt(0, start);
}

std::vector<CourseEvent> Course::advance(TimePoint now) {
  catchUp(now);
  return std::exchange(happened_, {});
}

// plugged_ and coming_ are never both set, so at most one change is pending; an untimed fox gives
// none.
std::optional<Course::TimePoint> Course::nextChange() const {
  if (plugged_ && timing_.pluggedFor) return pluggedAt_ + *timing_.pluggedFor;
  if (coming_) return coming_->at;
  return std::nullopt;
}

std::string Course::next(TimePoint now) {
  catchUp(now);
  if (coming_) return foxName(coming_->fox) + " is on its way already";
  if (plugged_) pullAt(now);
  coming_ = plugAfterAway((lastPlugged_ + 1) % foxCount_, now);
  return {};
}

std::string Course::pull(TimePoint now) {
  catchUp(now);
  if (plugged_) {
    pullAt(now);
    return {};
  }
  if (coming_) {
    coming_.reset();
    return {};
  }
  return "no fox is plugged in";
}

std::string Course::plug(std::size_t fox, TimePoint now) {
  catchUp(now);
  if (fox >= foxCount_) return "there is no " + foxName(fox);
  if (plugged_) pullAt(now);
  // Overwrites a waiting plug, but the wait still counts from the last pull: pulled at 10 s with
  // awayFor 2 s, a plug asked for at 11 s is due at 12 s, one asked for at 15 s is due at 15 s.
  coming_ = plugAfterAway(fox, now);
  return {};
}

// With a stay of 5 s, 2 s away, a start at 0 and now at 13 s: pulled at 5, plugged at 7, pulled at
// 12, and the plug for 14 s is left waiting.
void Course::catchUp(TimePoint now) {
  for (;;) {
    if (const auto change = nextChange(); !change || *change > now) return;
    if (plugged_) {
      // Only a timed course has a change while a fox is plugged in: its time is up.
      const TimePoint at = pluggedAt_ + *timing_.pluggedFor;
      pullAt(at);
      // Counted from the due moment, not from `now`, so late calls do not stretch the course.
      coming_ = plugAfterAway((lastPlugged_ + 1) % foxCount_, at);
    } else {
      const Plug plug = *coming_;
      coming_.reset();
      plugAt(plug.fox, plug.at);
    }
  }
}

void Course::pullAt(TimePoint at) {
  happened_.push_back({CourseEvent::Kind::Pulled, *plugged_, at});
  plugged_.reset();
  pulledAt_ = at;
}

void Course::plugAt(std::size_t fox, TimePoint at) {
  happened_.push_back({CourseEvent::Kind::PluggedIn, fox, at});
  plugged_ = fox;
  pluggedAt_ = at;
  lastPlugged_ = fox;
}

Course::Plug Course::plugAfterAway(std::size_t fox, TimePoint now) const {
  return {fox, pulledAt_ ? std::max(now, *pulledAt_ + timing_.awayFor) : now};
}

CommandParse parseCommand(std::string_view line, std::size_t foxCount) {
  const std::string_view text = trimmed(line);
  if (text.empty()) return {};
  if (text == "next") return {CourseCommand{CourseCommand::Kind::Next, 0}, {}};
  if (text == "pull") return {CourseCommand{CourseCommand::Kind::Pull, 0}, {}};
  const std::string_view plug = "plug";
  // A blank must follow the word, so "plug2" falls through to the unknown command.
  if (text.substr(0, plug.size()) == plug && text.size() > plug.size() &&
      kBlanks.find(text[plug.size()]) != std::string_view::npos) {
    const std::string number(trimmed(text.substr(plug.size())));
    const IntParse n = parseInteger("plug", number, 1, static_cast<std::int64_t>(foxCount));
    if (!n.value) return {std::nullopt, n.error};
    return {CourseCommand{CourseCommand::Kind::Plug, static_cast<std::size_t>(*n.value - 1)}, {}};
  }
  if (text == plug) return {std::nullopt, "plug needs the number of a fox (plug 1 to plug " + std::to_string(foxCount) + ")"};
  return {std::nullopt, "unknown command '" + std::string(text) + "' (next, pull or plug N)"};
}

}  // namespace tamrelo::sim
