/*
 * Turns each call the routing makes into one line of text, so that a test can compare all the
 * effects of a reply, order included, with a plain list of strings. Reading the PC clock is logged
 * as well, since its place among the writes is part of what is checked.
 */
#pragma once

#include "protocol/reply_router.h"

#include <QString>
#include <QStringList>

namespace tamrelo::protocol::test_support {

// Records every write in the order it happens, as "<field><index>=<value>".
class RecordingTargets : public ReplyTargets {
 public:
  explicit RecordingTargets(PcClock pc = {3, 9, 5, 7}) : pc_(pc) {}

  void setTransmitterClockText(int index, const QString& text) override {
    // The text goes in last, so a percent sign with digits inside it is not taken for a
    // placeholder.
    log.append(QStringLiteral("clock%1=%2").arg(index).arg(text));
  }
  void setStartValue(int index, std::int32_t value) override {
    log.append(QStringLiteral("start%1=%2").arg(index).arg(value));
  }
  void setConfigText(int index, const QString& text) override {
    log.append(QStringLiteral("config%1=%2").arg(index).arg(text));
  }
  PcClock readPcClock() override {
    log.append(QStringLiteral("readPc"));
    return pc_;
  }
  void setClockTestTransmitterText(int index, const QString& text) override {
    log.append(QStringLiteral("test%1=%2").arg(index).arg(text));
  }
  void setClockTestPcClock(const PcClock& clock) override {
    log.append(QStringLiteral("testPc=%1 %2 %3 %4")
                   .arg(clock.day)
                   .arg(clock.hour)
                   .arg(clock.minute)
                   .arg(clock.second));
  }

  QStringList log;

 private:
  PcClock pc_;
};

}  // namespace tamrelo::protocol::test_support
