/*
 * Picks which waiting frame leaves next, working only from the moments it is given. The caller
 * repeats take() until it returns nothing, writes each frame, and calls putBack() when a write is
 * refused. take() books the line as busy for the frame's length, and nextChance() turns that
 * booking and the query deadline into the moment to ask again.
 */
#include "send_queue.h"

#include "protocol/clock_set_timing.h"

#include <algorithm>

namespace tamrelo::session {

// `inFlight` is kept by reference, so it must outlive the queue.
SendQueue::SendQueue(int baudRate, const QueryInFlight& inFlight)
    : baudRate_(baudRate), inFlight_(inFlight) {}

void SendQueue::setBaudRate(int baudRate) { baudRate_ = baudRate; }

SendQueue::Duration SendQueue::lineTime(const QByteArray& bytes) const {
  return protocol::lineTimeOf(static_cast<int>(bytes.size()), baudRate_);
}

void SendQueue::push(Frame frame) {
  // A clock set keeps its moment: it goes before whatever waits.
  if (frame.kind == Frame::Kind::ClockSet) {
    frames_.push_front(std::move(frame));
  } else {
    frames_.push_back(std::move(frame));
  }
}

bool SendQueue::mayGo(const Frame& frame, TimePoint now) const {
  if (now < lineFreeAt_) return false;
  if (frame.kind == Frame::Kind::ClockSet) return true;
  // Ending exactly at the due moment is allowed: with a set due in 10 ms, a 10 ms frame goes and
  // an 11 ms one waits.
  if (clockSetDue_ && now + lineTime(frame.bytes) > *clockSetDue_) return false;
  return frame.kind != Frame::Kind::Query || !inFlight_.waits(now);
}

std::optional<SendQueue::Frame> SendQueue::take(TimePoint now) {
  // Searching past blocked frames is what lets a later frame overtake a waiting query; among those
  // that may go, the one nearest the front wins.
  const auto it =
      std::find_if(frames_.begin(), frames_.end(), [&](const Frame& f) { return mayGo(f, now); });
  if (it == frames_.end()) return std::nullopt;
  Frame frame = std::move(*it);
  frames_.erase(it);
  // Only one earlier value is kept, so putBack() must come before another take().
  lineFreeBeforeTake_ = lineFreeAt_;
  lineFreeAt_ = now + lineTime(frame.bytes);
  // The hold may end here: a set that is put back stands at the front and still goes first.
  if (frame.kind == Frame::Kind::ClockSet) clockSetDue_.reset();
  return frame;
}

void SendQueue::putBack(Frame frame) {
  // The refused frame never went on the line: it keeps it busy no longer than before.
  lineFreeAt_ = lineFreeBeforeTake_;
  frames_.push_front(std::move(frame));
}

void SendQueue::holdLineFor(std::optional<TimePoint> due) { clockSetDue_ = due; }

std::vector<SendQueue::Frame> SendQueue::clear() {
  std::vector<Frame> dropped(std::make_move_iterator(frames_.begin()),
                             std::make_move_iterator(frames_.end()));
  frames_.clear();
  clockSetDue_.reset();
  lineFreeAt_ = {};
  return dropped;
}

void SendQueue::dropQueries(std::int32_t mode) {
  std::erase_if(frames_,
                [mode](const Frame& f) { return f.kind == Frame::Kind::Query && f.mode == mode; });
}

bool SendQueue::queryQueued() const {
  return std::any_of(frames_.begin(), frames_.end(),
                     [](const Frame& f) { return f.kind == Frame::Kind::Query; });
}

std::optional<SendQueue::TimePoint> SendQueue::nextChance(TimePoint now) const {
  std::optional<TimePoint> next;
  const auto consider = [&](TimePoint at) {
    // Moments already reached are skipped, or a blocked frame would make the caller's timer fire
    // again at once.
    if (at > now && (!next || at < *next)) next = at;
  };
  for (const Frame& frame : frames_) {
    TimePoint at = lineFreeAt_;
    if (frame.kind == Frame::Kind::Query && inFlight_.waits(now)) {
      // With the line free in 5 ms and the deadline in 40 ms, a query yields 40, while a plain
      // frame beside it brings the result down to 5.
      at = std::max(at, *inFlight_.deadline());
    }
    consider(at);
  }
  return next;
}

}  // namespace tamrelo::session
