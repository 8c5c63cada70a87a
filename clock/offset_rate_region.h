#pragma once

#include <vector>

namespace tamrelo::clock {

// What a clock's samples allow of its offset and its rate together. A clock whose rate is
// steady has the offset x + r·(t − origin) at the PC's moment t, for one pair (x, r); each
// sample that bounds the offset at its moment keeps only the pairs that agree with it, so
// that the pairs left form a convex region (a polygon in x and r). The offset at any
// moment ranges over the region's corners, and so does the rate: two samples minutes
// apart bound the rate far more tightly than either bounds the offset, and the offset
// between samples follows from the rate instead of a guess of how fast it might move.
// Pure arithmetic: fed moments, no clock.
class OffsetRateRegion {
 public:
  using Ms = double;  // milliseconds
  struct Range {
    double lo;
    double hi;
    double middle() const { return (lo + hi) / 2; }
    double halfWidth() const { return (hi - lo) / 2; }
  };

  // The offset lies within `offset` at the PC's moment `atPc`, and the rate within
  // ± `maxRatePpm` parts per million.
  void reset(Range offset, Ms atPc, double maxRatePpm);
  // The offsets the region allows at `atPc` (ms).
  Range offsetAt(Ms atPc) const;
  // The rates it allows, in ms of offset per ms of the PC's time.
  Range rate() const;
  // Keeps only the pairs that put the offset at `atPc` within `offset`. False, and the
  // region left as it was, when that would leave none.
  bool cut(Range offset, Ms atPc);

 private:
  // A corner of the region: the offset at the origin (less `base_`, so that a clock days
  // off keeps its milliseconds) and the rate in ppm, both of a size.
  struct Corner {
    double x;
    double ppm;
  };
  // Keeps the part where a·x + b·ppm <= c.
  void keep(double a, double b, double c);
  double slopeAt(Ms atPc) const;

  Ms origin_ = 0;
  Ms base_ = 0;
  std::vector<Corner> corners_;
};

}  // namespace tamrelo::clock
