#pragma once

#include "reply_router.h"

#include <QDateTime>

#include <chrono>
#include <cstdint>

namespace tamrelo::protocol {

// When to send a clock-set frame and what it carries, so that the transmitter starts
// its second together with the PC.
//
// A transmitter starts a fresh second when the last byte of a clock-set frame has
// arrived. The frame therefore names a whole second T of the PC clock and leaves the PC
// the frame's line time before T. T is the first whole second that can still be reached:
// if less than the line time is left of the current second, the one after it. So the
// wait is always shorter than one second.
struct ClockSetTiming {
  std::chrono::microseconds delay{0};     // from the click until the frame is written
  std::chrono::microseconds lineTime{0};  // the frame's bytes on the line
  QDateTime target;                       // the PC's moment T, in the click's time zone
  PcClock clock;                          // T's day of the month, hour, minute, second
};

// How long `bytes` take on a line at `baudRate` with ten bits a byte (8N1 with its start
// and stop bit). Zero for a rate that is not positive: nothing can be planned for it, so
// the frame is aimed at the coming second as if it arrived at once.
std::chrono::microseconds lineTimeOf(int bytes, int baudRate);

// `click` is the PC's date and time at the click, to the millisecond. T is found on the
// time line, not on the dial: across a change to or from daylight-saving time the frame
// carries what the PC clock will show at T (the second after 01:59:59 may be 03:00:00).
ClockSetTiming planClockSet(const QDateTime& click, int baudRate, int frameBytes);

// What to do when the timer of a planned clock set fires. A timer may fire early, and a
// busy or paused machine may let it fire late; the PC clock is read again to tell.
struct ClockSetFiring {
  enum class Action {
    Wait,    // early: wait `wait` more, then ask again
    Send,    // on time (or replanned often enough): send the frame now
    Replan,  // too late for the planned second: plan again from the PC clock now
  };
  Action action = Action::Send;
  std::chrono::microseconds wait{0};
};

// A set sent later than this after its moment is planned again for the next second.
inline constexpr std::chrono::milliseconds kClockSetLateLimit{10};
// How often a late set is planned again before it goes out late all the same: a machine
// that is that busy would miss every second.
inline constexpr int kMaxClockSetReplans = 2;

// `lateBy`: the PC clock now minus the moment the frame was to be written (negative
// when early). `replans`: how often this set has been planned again already.
ClockSetFiring clockSetAtFiring(std::chrono::microseconds lateBy, int replans);

}  // namespace tamrelo::protocol
