#include "clock_set_timing.h"

namespace tamrelo::protocol {
namespace {

using std::chrono::microseconds;

constexpr int kBitsPerByte = 10;  // start bit, eight data bits, stop bit
constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;
constexpr std::int64_t kMillisecondsPerSecond = 1'000;

}  // namespace

microseconds lineTimeOf(int bytes, int baudRate) {
  if (baudRate <= 0 || bytes <= 0) return microseconds{0};
  // Rounded up: arriving a fraction of a microsecond late is harmless, early is not.
  const std::int64_t bits = std::int64_t{bytes} * kBitsPerByte;
  return microseconds{(bits * kMicrosecondsPerSecond + baudRate - 1) / baudRate};
}

ClockSetTiming planClockSet(const QDateTime& click, int baudRate, int frameBytes) {
  ClockSetTiming plan;
  plan.lineTime = lineTimeOf(frameBytes, baudRate);
  // Whole seconds are the same on the time line and on the dial (zone offsets are whole
  // seconds), so the current second starts msec() before the click.
  const std::int64_t intoSecondUs = std::int64_t{click.time().msec()} * 1000;
  const std::int64_t earliestArrivalUs = intoSecondUs + plan.lineTime.count();
  const std::int64_t secondsAhead =
      (earliestArrivalUs + kMicrosecondsPerSecond - 1) / kMicrosecondsPerSecond;
  plan.delay = microseconds{secondsAhead * kMicrosecondsPerSecond - earliestArrivalUs};
  plan.target = click.addMSecs(secondsAhead * kMillisecondsPerSecond - click.time().msec());
  const QTime time = plan.target.time();
  plan.clock = {plan.target.date().day(), time.hour(), time.minute(), time.second()};
  return plan;
}

ClockSetFiring clockSetAtFiring(microseconds lateBy, int replans) {
  using Action = ClockSetFiring::Action;
  if (lateBy < microseconds{0}) return {Action::Wait, -lateBy};
  if (lateBy > kClockSetLateLimit && replans < kMaxClockSetReplans) return {Action::Replan, {}};
  return {Action::Send, {}};
}

}  // namespace tamrelo::protocol
