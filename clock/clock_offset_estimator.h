#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace tamrelo::clock {

// Measures the transmitter's clock against the PC's to the millisecond, from clock
// queries and their replies. No clock of its own: it is fed moments, so tests feed it
// made-up ones.
//
// A transmitter that answers a query with the whole second S read its clock at some
// moment between the query arriving and its reply beginning, and its clock then lay in
// [S, S + 1 s). Each such sample bounds the offset (transmitter minus PC):
//   S - pc(reply began)  <  offset  <  S + 1 s - pc(query arrived),
// the query arriving a byte's time on the line after it left.
// The bounds of successive samples are intersected, widened between samples by what the
// largest credible rate could have moved the offset. A query placed where the
// transmitter's second is thought to change (nextProbePhase) halves the interval, so
// the change is bracketed to the reply delay within about ten queries. Samples with
// bracketed offsets give the rate by a least-squares line. Two samples within a few
// seconds that contradict the interval and agree with each other (a jump: a clock set,
// another transmitter, a step of the PC clock) start the measurement again; a lone one
// is dropped.
class ClockOffsetEstimator {
 public:
  using Ms = double;  // milliseconds

  // The query's byte on the line at 9600 baud: the transmitter reads its clock when it
  // has arrived.
  static constexpr Ms kQueryByteMs = 1.04;
  // How fast the offset may move before the rate is known (a crystal off by 0.025 %,
  // 21.6 s a day; a faster one shows as a jump and is measured again), and how far the
  // measured rate may still be off once it is (a rate from the first minute may be off
  // by tens of ppm; trusting it more would pull the bracket off).
  static constexpr double kMaxRatePpm = 250.0;
  static constexpr double kRateResidualPpm = 100.0;
  // A sample that misses the bracket by more than this is a jump, not noise.
  static constexpr Ms kJumpSlackMs = 2.0;
  // How long a lone contradicting sample waits for a second one to make it a jump.
  static constexpr Ms kSuspectHeldMs = 3000.0;
  // An offset counts as measured once bracketed this narrowly.
  static constexpr Ms kBracketedWidthMs = 10.0;
  // The rate is given from this much measurement on.
  static constexpr Ms kRateAfterMs = 60'000.0;

  struct Sample {
    Ms queryLeftPc;      // PC clock, ms of the day (may run past a day's end)
    Ms replyBeganPc;     // PC clock, ms of the day, not before queryLeftPc
    int transmitterSecondOfDay;
  };

  struct Estimate {
    Ms offsetMs;       // transmitter minus PC
    Ms uncertaintyMs;  // half the bracket
    std::optional<double> rateSecondsPerDay;  // from kRateAfterMs of measurement on
    // How far the rate can be off while each bracketed offset it was fitted to lay
    // within its bracket.
    double rateUncertaintySecondsPerDay = 0;
  };

  // Takes a sample; false when it contradicted what was measured. A lone contradicting
  // sample is dropped; when another within kSuspectHeldMs contradicts it too, in
  // agreement with the first, the measurement starts again from the two.
  bool add(const Sample& sample);
  void restart();

  // The offset from the moment it was first bracketed within kBracketedWidthMs on, with
  // however wide its bracket is now.
  std::optional<Estimate> estimate() const;
  // The bracket as it stands however wide (offsetMs its middle, uncertaintyMs half its
  // width, no rate): for a driver that needs the offset only to a tenth of a second.
  // None before the first sample.
  std::optional<Estimate> bracket() const;
  // The phase of the PC's second (ms, 0..999) at which a query should reach the
  // transmitter to narrow the bracket or check it; none before the first sample.
  std::optional<Ms> nextProbePhase() const;

 private:
  struct Bounds {
    Ms lo;
    Ms hi;
    Ms atPc;
  };
  struct Bracketed {
    Ms atPc;
    Ms offsetMs;
    Ms halfWidthMs;  // of the bracket
  };
  struct Rate {
    double msPerMs;        // of offset per PC time
    double boundMsPerMs;   // how far it can be off
  };
  static bool agree(const Bounds& earlier, const Bounds& later);
  void startFrom(const Bounds& bounds);
  void noteIfBracketed();
  std::optional<Rate> rate() const;

  bool started_ = false;
  bool bracketedOnce_ = false;
  Ms lo_ = 0;
  Ms hi_ = 0;
  Ms lastPc_ = 0;
  Ms lastDelayMs_ = 0;  // from a query leaving to its reply beginning
  long long samples_ = 0;
  std::optional<Bounds> suspect_;  // a contradicting sample not yet confirmed
  std::vector<Bracketed> bracketed_;
};

}  // namespace tamrelo::clock
