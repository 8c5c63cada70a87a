#include "offset_rate_region.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tamrelo::clock {
namespace {

constexpr double kPerMillion = 1e-6;
// Corners this close to a cut's line lie on it: sums of a few hundred milliseconds are
// exact to far less.
constexpr double kOnTheLineMs = 1e-9;

}  // namespace

void OffsetRateRegion::reset(Range offset, Ms atPc, double maxRatePpm) {
  origin_ = atPc;
  base_ = offset.middle();
  const double lo = std::min(offset.lo, offset.hi) - base_;
  const double hi = std::max(offset.lo, offset.hi) - base_;
  corners_ = {{lo, -maxRatePpm}, {hi, -maxRatePpm}, {hi, maxRatePpm}, {lo, maxRatePpm}};
}

double OffsetRateRegion::slopeAt(Ms atPc) const { return (atPc - origin_) * kPerMillion; }

OffsetRateRegion::Range OffsetRateRegion::offsetAt(Ms atPc) const {
  if (corners_.empty()) return {base_, base_};
  const double slope = slopeAt(atPc);
  Range range{corners_.front().x + slope * corners_.front().ppm,
              corners_.front().x + slope * corners_.front().ppm};
  for (const Corner& c : corners_) {
    const double offset = c.x + slope * c.ppm;
    range.lo = std::min(range.lo, offset);
    range.hi = std::max(range.hi, offset);
  }
  return {range.lo + base_, range.hi + base_};
}

OffsetRateRegion::Range OffsetRateRegion::rate() const {
  if (corners_.empty()) return {0, 0};
  Range range{corners_.front().ppm, corners_.front().ppm};
  for (const Corner& c : corners_) {
    range.lo = std::min(range.lo, c.ppm);
    range.hi = std::max(range.hi, c.ppm);
  }
  return {range.lo * kPerMillion, range.hi * kPerMillion};
}

bool OffsetRateRegion::cut(Range offset, Ms atPc) {
  const Range allowed = offsetAt(atPc);
  if (offset.lo > allowed.hi + kOnTheLineMs || offset.hi < allowed.lo - kOnTheLineMs) {
    return false;
  }
  const double slope = slopeAt(atPc);
  keep(1, slope, offset.hi - base_);
  keep(-1, -slope, base_ - offset.lo);
  return true;
}

// One side of a line, clipped from a convex polygon: each edge keeps its inside part,
// and an edge that crosses the line gains the crossing as a corner.
void OffsetRateRegion::keep(double a, double b, double c) {
  std::vector<Corner> kept;
  kept.reserve(corners_.size() + 1);
  const std::size_t n = corners_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Corner& from = corners_[i];
    const Corner& to = corners_[(i + 1) % n];
    const double fromBeyond = a * from.x + b * from.ppm - c;
    const double toBeyond = a * to.x + b * to.ppm - c;
    const bool fromIn = fromBeyond <= kOnTheLineMs;
    const bool toIn = toBeyond <= kOnTheLineMs;
    if (fromIn) kept.push_back(from);
    if (fromIn != toIn) {
      const double share = fromBeyond / (fromBeyond - toBeyond);
      kept.push_back({from.x + share * (to.x - from.x), from.ppm + share * (to.ppm - from.ppm)});
    }
  }
  // A corner the line passes through comes twice; once is enough.
  const auto same = [](const Corner& l, const Corner& r) {
    return std::abs(l.x - r.x) <= kOnTheLineMs && std::abs(l.ppm - r.ppm) <= kOnTheLineMs;
  };
  kept.erase(std::unique(kept.begin(), kept.end(), same), kept.end());
  if (kept.size() > 1 && same(kept.front(), kept.back())) kept.pop_back();
  if (!kept.empty()) corners_ = std::move(kept);
}

}  // namespace tamrelo::clock
