#pragma once

#include "offset_rate_region.h"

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
// The samples are taken together with the rate (OffsetRateRegion): the offsets and rates
// every sample allows, the rate at first anywhere within ± kMaxRatePpm, so that the
// offset between two samples moves only as fast as the samples before allow. A query
// placed where the transmitter's second is thought to change (nextProbePhase) halves the
// bracket, so the change is bracketed to the reply delay within about ten queries.
// Samples with bracketed offsets give the rate by a least-squares line: the region bounds
// it by its extremes, the line by every offset at once, so that errors of a millisecond
// average out. Two samples within a few seconds that
// contradict the bracket and agree with each other (a jump: a clock set, another
// transmitter, a step of the PC clock) start the measurement again; a lone one is
// dropped. A clock that keeps leaving the bracket the same way while the rate may lie at
// its edge runs faster or slower than kMaxRatePpm (runsAway).
class ClockOffsetEstimator {
 public:
  using Ms = double;  // milliseconds

  // The query's byte on the line at 9600 baud: the transmitter reads its clock when it
  // has arrived.
  static constexpr Ms kQueryByteMs = 1.04;
  // The farthest off a clock is measured: a crystal off by 0.25 %, 216 s a day; a faster
  // or slower one runs away.
  static constexpr double kMaxRatePpm = 2500.0;
  // A sample that misses the bracket by more than this is a jump, not noise.
  static constexpr Ms kJumpSlackMs = 2.0;
  // How long a lone contradicting sample waits for a second one to make it a jump.
  static constexpr Ms kSuspectHeldMs = 3000.0;
  // An offset counts as measured once bracketed this narrowly.
  static constexpr Ms kBracketedWidthMs = 10.0;
  // The rate is given from this much measurement on.
  static constexpr Ms kRateAfterMs = 60'000.0;
  // Samples older than this are let go, every kForgetEveryMs: a moment misread long ago,
  // or a rate that has changed since, holds the bracket no longer.
  static constexpr Ms kMemoryMs = 30.0 * 60'000.0;
  static constexpr Ms kForgetEveryMs = 60'000.0;
  // A sample that misses the bracket by less than a jump is tried again against the
  // samples of this last while alone.
  static constexpr Ms kAfterMissMs = 20'000.0;
  // A clock that missed the bracket the same way this often within kRunAwayWindowMs,
  // while the rate may lie beyond this share of kMaxRatePpm that way, runs away. Once
  // the samples hold the rate clear of the edge, a miss is a moment misread.
  static constexpr int kRunAwayPushes = 3;
  static constexpr Ms kRunAwayWindowMs = 60'000.0;
  static constexpr double kRunAwayEdgeShare = 0.9;

  struct Sample {
    Ms queryLeftPc;      // PC clock, ms of the day (may run past a day's end)
    Ms replyBeganPc;     // PC clock, ms of the day, not before queryLeftPc
    int transmitterSecondOfDay;
    // The transmitter's day, as days since 1970-01-01 on the PC's scale (localMs / day),
    // when its day is counted; none: its second lies on the day nearest the PC's.
    std::optional<long long> transmitterDay = std::nullopt;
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
  // width, no rate): for a driver that needs the offset to a few milliseconds within
  // seconds. None before the first sample.
  std::optional<Estimate> bracket() const;
  // The phase of the PC's second (ms, 0..999) at which a query should reach the
  // transmitter to narrow the bracket or check it; none before the first sample.
  std::optional<Ms> nextProbePhase() const;
  // The phase of the PC's second (ms, 0..999) at which the transmitter's second is
  // thought to change: the bracket's middle; none before the first sample.
  std::optional<Ms> changePhase() const;
  // The reply delay of the last sample: from its query leaving to its reply beginning.
  Ms lastDelayMs() const { return lastDelayMs_; }
  // The clock keeps leaving the bracket the same way with the rate at kMaxRatePpm: it
  // runs faster or slower than that, and what the estimate says of it cannot be
  // trusted. Until restart().
  bool runsAway() const { return runsAway_; }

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
    double msPerMs;       // of offset per PC time
    double boundMsPerMs;  // how far it can be off
  };
  std::optional<Rate> rate() const;
  void noteIfBracketed();
  bool agree(const Bounds& earlier, const Bounds& later) const;
  void startFrom(const Bounds& bounds);
  void forgetOld();
  void rebuildFrom(Ms sincePc);
  void pushed(int direction, Ms atPc);
  OffsetRateRegion::Range now() const { return region_.offsetAt(lastPc_); }

  bool started_ = false;
  std::vector<Bracketed> bracketed_;  // since the offset was first bracketed narrowly
  OffsetRateRegion region_;
  std::vector<Bounds> taken_;  // the samples the region holds, oldest first
  Ms forgotAt_ = 0;
  Ms lastPc_ = 0;
  Ms lastDelayMs_ = 0;  // from a query leaving to its reply beginning
  long long samples_ = 0;
  std::optional<Bounds> suspect_;  // a contradicting sample not yet confirmed
  // The clock missing the bracket: which way last, how often that way, since when.
  int pushDirection_ = 0;
  int pushes_ = 0;
  Ms firstPushPc_ = 0;
  bool runsAway_ = false;
};

}  // namespace tamrelo::clock
