#pragma once

// A hunt of five foxes as an organiser sees it on the morning of the hunt, the PC clock
// on the 3rd at 09:05:07, each row with one of the widest things a cell says: what the
// screenshots draw and what the hunt window's first size is measured with.

#include "hunt/hunt_record.h"
#include "hunt/run_history.h"

#include <QDateTime>

#include <array>
#include <utility>
#include <vector>

namespace tamrelo::test {

// What fox `fox` was found holding: the plan's values, but 60 for 90 (or 90 for 60) in
// the fields `differing`.
inline session::ConfigurationCheck heldAsSent(const hunt::HuntPlan& plan, int fox,
                                              std::vector<session::ConfigurationField> differing) {
  const auto sent = plan.configurationFor(fox);
  std::array<QString, session::kConfigurationFields> held;
  for (std::size_t i = 0; i < sent.size(); ++i) held.at(i) = QString::number(sent.at(i));
  for (const session::ConfigurationField field : differing) {
    const auto i = static_cast<std::size_t>(field);
    held.at(i) = QString::number(sent.at(i) == 60 ? 90 : 60);
  }
  return {session::ConfigurationCheck::Outcome::Compared, sent, held, std::move(differing)};
}

// Five foxes on the 3rd at 15:00, 90 s each, 100 runs: the hunt ends on the 4th at
// 03:30. Fox 1 was prepared the evening before (the 2nd, 20:01) and checked this morning:
// it gains 18 ppm and will be 2 s ahead at the end. Fox 2 came a day ahead from its box,
// was prepared and its check this morning was cut off. Fox 3 was set again at 08:40 and
// checked 20 minutes later 20 ms behind: its rate is still rough, and it will be about a
// second behind at the end. Fox 4 holds a transmit time of 60 s instead of 90 and its runs
// wrong too; fox 5 answered its clock so late that only its whole seconds are known,
// and did not answer the clock set's read-back.
inline hunt::HuntRecord madeUpHunt() {
  using clock::ClockOffset;
  using hunt::FoxRow;
  using session::ClockCheck;
  using session::ConfigurationField;
  hunt::HuntRecord record;
  record.plan = {3, 15, 0, 0, 5, 90, 100};
  record.begunAt = QDateTime(QDate(2024, 5, 2), QTime(19, 58, 40));
  const auto configuration = [&record](int fox, std::vector<ConfigurationField> differing) {
    return heldAsSent(record.plan, fox, std::move(differing));
  };
  const auto prepared = [&](int fox, const QDateTime& ended, double beforeMs, double beforePlusMinusMs) {
    hunt::FoxRunRecord run;
    run.fox = fox;
    run.kind = FoxRow::Run::Prepare;
    run.state = FoxRow::State::Prepared;
    run.startedAt = ended.addSecs(-5);
    run.clockBefore = ClockOffset{ClockOffset::Outcome::Found, beforeMs, beforePlusMinusMs};
    run.clockBeforeAt = ended.addSecs(-4);
    run.clockSetAt = ended.addSecs(-3);
    run.clockSetCheck = ClockCheck{ClockCheck::Outcome::Compared, 0};
    run.configuration = configuration(fox, {});
    run.endedAt = ended;
    return run;
  };
  const auto checked = [&](int fox, const QDateTime& ended, double foundMs, double plusMinusMs) {
    hunt::FoxRunRecord run;
    run.fox = fox;
    run.kind = FoxRow::Run::Check;
    run.state = FoxRow::State::Checked;
    run.startedAt = ended.addSecs(-3);
    run.clockNowAt = ended.addSecs(-1);
    run.clockNow = ClockOffset{ClockOffset::Outcome::Found, foundMs, plusMinusMs};
    run.configuration = configuration(fox, {});
    run.endedAt = ended;
    return run;
  };
  const QDate evening(2024, 5, 2);
  const QDate morning(2024, 5, 3);

  const hunt::FoxRunRecord fox1 = prepared(1, QDateTime(evening, QTime(20, 1, 19)), 2340, 20);
  record.runs.push_back(fox1);
  const QDateTime fox1Checked(morning, QTime(8, 31, 5));
  const double fox1SinceSetMs = static_cast<double>(fox1.clockSetAt->msecsTo(fox1Checked.addSecs(-1)));
  record.runs.push_back(checked(1, fox1Checked, 18e-6 * fox1SinceSetMs, 8));

  record.runs.push_back(prepared(2, QDateTime(evening, QTime(20, 2, 26)), 86'402'300, 20));
  hunt::FoxRunRecord cutOff;
  cutOff.fox = 2;
  cutOff.kind = FoxRow::Run::Check;
  cutOff.startedAt = QDateTime(morning, QTime(8, 32, 2));
  cutOff.interrupted = true;
  record.runs.push_back(cutOff);

  record.runs.push_back(prepared(3, QDateTime(evening, QTime(20, 3, 33)), 120, 20));
  record.runs.push_back(prepared(3, QDateTime(morning, QTime(8, 40, 0)), 950, 10));
  record.runs.push_back(checked(3, QDateTime(morning, QTime(9, 0, 1)), -22, 10));

  hunt::FoxRunRecord fox4 = prepared(4, QDateTime(morning, QTime(9, 4, 40)), -680, 20);
  fox4.state = FoxRow::State::Failed;
  fox4.failedStep = FoxRow::Step::Configuration;
  fox4.configuration =
      configuration(4, {ConfigurationField::TransmitTime, ConfigurationField::Runs});
  record.runs.push_back(fox4);

  hunt::FoxRunRecord fox5 = prepared(5, QDateTime(morning, QTime(8, 52, 14)), 1000, 600);
  fox5.state = FoxRow::State::Failed;
  fox5.failedStep = FoxRow::Step::ClockSet;
  fox5.clockSetCheck = ClockCheck{ClockCheck::Outcome::NoReply, 0};
  fox5.configuration.reset();
  record.runs.push_back(fox5);

  hunt::layOutRows(record);
  return record;
}

// The same hunt at the start site, its clock at 14:50: fox 1 and fox 3 checked every
// quarter of an hour since 09:15, so that its record runs onto a second page.
inline hunt::HuntRecord madeUpHuntAtTheStartSite() {
  hunt::HuntRecord record = madeUpHunt();
  const QDate morning(2024, 5, 3);
  for (int quarter = 0; quarter < 23; ++quarter) {
    for (const int fox : {1, 3}) {
      hunt::FoxRunRecord run;
      run.fox = fox;
      run.kind = hunt::FoxRow::Run::Check;
      run.state = hunt::FoxRow::State::Checked;
      run.endedAt = QDateTime(morning, QTime(9, 15 + fox)).addSecs(15 * 60 * quarter);
      run.startedAt = run.endedAt->addSecs(-3);
      run.clockNowAt = run.endedAt->addSecs(-1);
      run.clockNow = clock::ClockOffset{clock::ClockOffset::Outcome::Found,
                                        fox == 1 ? 820.0 + 4 * quarter : -25.0 - 3 * quarter, 8};
      run.configuration = heldAsSent(record.plan, fox, {});
      record.runs.push_back(run);
    }
  }
  hunt::layOutRows(record);
  return record;
}

}  // namespace tamrelo::test
