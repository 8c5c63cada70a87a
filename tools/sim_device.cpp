/*
 * Runs received bytes through the decoder and turns each finished frame into a Reaction. receive()
 * feeds the bytes one by one, handle() reads or changes the clock and the configuration, and
 * queries pass on through answer(), which plans the reply's bursts and places them behind the
 * earlier ones. Nothing is sent here: the caller gets the bursts with their due times. lastDue_
 * carries the order of replies from one call to the next, until unplug() resets it.
 */
#include "sim_device.h"

#include <algorithm>

namespace tamrelo::sim {
namespace {

std::string describe(const Configuration& c) {
  std::string out;
  for (std::uint8_t v : c) {
    if (!out.empty()) out.push_back(' ');
    out += std::to_string(v);
  }
  return out;
}

// Kept as line-wide options with the fox's own written over them, so that the rest
// reads one set of options whichever way the device was made.
Options withFox(Options options, const Fox& fox) {
  options.clockOffset = fox.clockOffset;
  options.driftPpm = fox.driftPpm;
  options.storeWrong = fox.storeWrong;
  options.ignoreClockSet = fox.ignoreClockSet;
  options.noReply = fox.noReply;
  options.foxes.clear();
  return options;
}

}  // namespace

Device::Device(const Options& options, const DayTime& clockStart, TimePoint clockSetAt)
    : Device(options, loneFox(options), clockStart, clockSetAt) {}

Device::Device(const Options& line, const Fox& fox, const DayTime& clockStart, TimePoint clockSetAt)
    : options_(withFox(line, fox)),
      clock_(clockStart, clockSetAt, fox.driftPpm),
      configuration_(fox.configuration) {}

std::string Device::unplug() {
  // Taken before the decoder is replaced, or the half frame would be gone. With lastDue_ cleared,
  // the first reply after plugging in again does not wait behind replies that were dropped.
  std::string dropped = decoder_.pendingBytes();
  decoder_ = FrameDecoder{};
  lastDue_ = TimePoint{};
  return dropped;
}

std::vector<Reaction> Device::receive(std::string_view bytes, TimePoint now) {
  std::vector<Reaction> reactions;
  for (char byte : bytes) {
    if (auto frame = decoder_.push(byte)) reactions.push_back(handle(*frame, now));
  }
  return reactions;
}

Reaction Device::handle(const Frame& frame, TimePoint now) {
  switch (frame.kind) {
    case FrameKind::ClockQuery: {
      const DayTime t = clock_.read(now);
      return answer("clock query \"A\": clock reads " + toString(t),
                    formatReply({t.day, t.hour, t.minute, t.second}), now);
    }
    case FrameKind::ConfigQuery:
      return answer("configuration query \"B\": configuration is " + describe(configuration_),
                    formatReply(std::vector<int>(configuration_.begin(), configuration_.end())), now);
    case FrameKind::ClockSet: {
      if (options_.ignoreClockSet) {
        // clockSet stays empty, so the caller can tell that the clock was not touched.
        return {"clock-set frame " + hex(frame.bytes) + ": ignored (--fault ignore-clock-set)", {}, {}};
      }
      const DayTime t{static_cast<int>(frame.value(0)), static_cast<int>(frame.value(1)),
                      static_cast<int>(frame.value(2)), static_cast<int>(frame.value(3))};
      clock_.set(t, now);
      return {"clock-set frame " + hex(frame.bytes) + ": clock set to " + toString(t) +
                  (inRange(t) ? "" : " (out of range: stored as sent, counted back into range as it runs)"),
              {},
              t};
    }
    case FrameKind::ConfigSet:
      for (std::size_t i = 0; i < configuration_.size(); ++i) {
        auto value = static_cast<std::uint8_t>(frame.value(i));
        // Tests the value received: with 90:60 a 90 is kept as 60, and a 60 stays 60.
        if (options_.storeWrong && value == options_.storeWrong->first) {
          value = options_.storeWrong->second;
        }
        configuration_[i] = value;
      }
      return {"configuration frame " + hex(frame.bytes) + ": configuration is now " + describe(configuration_),
              {}, {}};
    case FrameKind::Ignored:
      break;
  }
  return {"ignored byte " + hex(frame.bytes) + " \"" + printable(frame.bytes) + "\"", {}, {}};
}

Reaction Device::answer(std::string what, const std::string& reply, TimePoint now) {
  Reaction r{std::move(what), planReply(reply, options_, now), {}};
  // Must come before front() and back() below; returning here also leaves lastDue_ as it was, so
  // an unanswered query delays nothing.
  if (r.bursts.empty()) {
    r.log += "; not answered (--no-reply)";
    return r;
  }
  // The line carries one reply after the other: push this one back behind the last.
  const auto shift = std::max(lastDue_ - r.bursts.front().due, TimePoint::duration::zero());
  for (Burst& b : r.bursts) b.due += shift;
  lastDue_ = r.bursts.back().due;
  return r;
}

}  // namespace tamrelo::sim
