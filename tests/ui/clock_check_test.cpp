// After "Stellen" the transmitter's clock is read back and compared with the PC's. The
// test plays an exactly set transmitter: it answers each clock query with the PC's
// second at the moment the query arrived. The PC clock runs from a moment the test sets.
#include "main_window_fixture.h"
#include "ui/texts/connection_line_text.h"
#include "ui/windows/rtctst.h"

#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace tamrelo::ui::test {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

const QString kChecked = QStringLiteral("Uhr gestellt und geprüft");
// The check's own query, or a poll's, and its deadline, with room for a loaded machine.
constexpr auto kVerdictTimeout = 6s;

std::string clockReply(const QDateTime& t) {
  return QStringLiteral("%1\r\n%2\r\n%3\r\n%4\r\n")
      .arg(t.date().day())
      .arg(t.time().hour())
      .arg(t.time().minute())
      .arg(t.time().second())
      .toStdString();
}

class ClockCheckTest : public MainWindowOnLineTest {
 protected:
  void SetUp() override {
    MainWindowOnLineTest::SetUp();
    runningClock = [this] {
      return clock.addMSecs(
          std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - clockSetAt_)
              .count());
    };
    setPcClock(QDateTime(QDate(2024, 5, 3), QTime(9, 5, 7, 600)));
    form->Timer1Timer();
  }
  void setPcClock(const QDateTime& moment) {
    clock = moment;
    clockSetAt_ = Steady::now();
  }
  QString lineText() const { return ui::connectionLineText(session->line()).whole(); }
  // Sets the transmitter's clock; the second the set carried.
  QDateTime stellen() {
    form->Button1->click();
    const std::string frame = line.readFrame();
    EXPECT_EQ(frame.size(), 5U);
    if (frame.size() != 5U) return {};
    return QDateTime(QDate(2024, 5, frame[1]), QTime(frame[2], frame[3], frame[4]));
  }

 private:
  Steady::time_point clockSetAt_;
};

// A clock query whose reply comes in the PC's next second: the verdict compares the
// second in which the transmitter read its clock, not the one its reply came in.
struct PhaseRow {
  const char* name;
  bool polling;  // the check takes a poll's reply; else it asks by itself
};

void PrintTo(const PhaseRow& row, std::ostream* os) { *os << row.name; }

class ClockCheckPhaseTest : public ClockCheckTest, public ::testing::WithParamInterface<PhaseRow> {};

TEST_P(ClockCheckPhaseTest, AReplyThatCrossesIntoTheNextSecondStillConfirmsAnExactSet) {
  session->setClockTestPolling(GetParam().polling);
  const QDateTime setSecond = stellen();
  if (GetParam().polling) {
    // The check falls due half a second into the set's second; a poll asked late in it.
    ASSERT_TRUE(waitUntil([&] { return runningClock() >= setSecond.addMSecs(850); }));
    session->pollClock();
  }
  ASSERT_EQ(line.read(1), "A");
  const QDateTime asked = runningClock();
  ASSERT_TRUE(waitUntil(
      [&] { return runningClock() >= asked.addMSecs(1030 - asked.time().msec()); }));
  line.write(clockReply(asked));
  EXPECT_TRUE(waitUntil([&] { return lineText() == kChecked; }, kVerdictTimeout))
      << lineText().toStdString();
  session->setClockTestPolling(false);
}

INSTANTIATE_TEST_SUITE_P(Table, ClockCheckPhaseTest,
                         ::testing::Values(PhaseRow{"APollsReply", true},
                                           PhaseRow{"ItsOwnQuery", false}),
                         [](const auto& row) { return std::string(row.param.name); });

// "Stop" in the clock test pressed around the moment the check falls due: the check
// gets its reply, from a poll asked before the Stop or from its own query, and no other
// query leaves after the Stop.
class StopAroundTheCheckTest : public ClockCheckTest,
                               public ::testing::WithParamInterface<int> {};

TEST_P(StopAroundTheCheckTest, TheCheckConfirmsTheSetAndOnlyItsQueryLeavesAfterStop) {
  const std::chrono::milliseconds stopAfterCheckDue{GetParam()};
  TForm3 form3(session.get());
  form3.Button2->click();  // "Start"
  form->Button1->click();  // "Stellen"

  bool stopped = false;
  Steady::time_point stoppedAt{};
  // A query is judged by when the session sent it, not by when its byte is read here:
  // the test may read a query sent just before the Stop only after it.
  std::vector<std::int32_t> askedAfterStop;
  std::string pending;
  const auto serve = [&] {
    pending += line.read(1, 20ms);
    while (!pending.empty()) {
      if (pending[0] == 'C') {
        if (pending.size() < 5) return;
        pending.erase(0, 5);
        // The check falls due half a second after the set's last byte.
        const auto stopIn = std::chrono::duration_cast<std::chrono::milliseconds>(
            6ms + 500ms + stopAfterCheckDue);
        QTimer::singleShot(stopIn, Qt::PreciseTimer, &form3, [&] {
          stoppedAt = Steady::now();
          form3.Button3->click();  // "Stop"
          stopped = true;
        });
        continue;
      }
      if (pending[0] == 'A') {
        const auto& query = session->queryInFlight();
        if (stopped && !(query && query->sentAt < stoppedAt)) {
          askedAfterStop.push_back(session->RequestMode());
        }
        line.write(clockReply(runningClock()));
      }
      pending.erase(0, 1);
    }
  };
  ASSERT_TRUE(waitUntil(
      [&] {
        serve();
        return lineText() == kChecked;
      },
      kVerdictTimeout))
      << lineText().toStdString();
  // Past any deadline a query after the Stop could have.
  waitUntil(
      [&] {
        serve();
        return false;
      },
      2s);
  EXPECT_TRUE(stopped);
  EXPECT_EQ(lineText(), kChecked) << "the verdict changed";
  EXPECT_LE(askedAfterStop.size(), 1U);
  for (const std::int32_t mode : askedAfterStop) {
    EXPECT_EQ(mode, protocol::kClockCheckReply) << "a query left after Stop that is not the check's";
  }
}

INSTANTIATE_TEST_SUITE_P(MsAfterTheCheckFallsDue, StopAroundTheCheckTest,
                         ::testing::Values(-200, -10, 10, 100),
                         [](const auto& row) {
                           return (row.param < 0 ? "Minus" : "Plus") +
                                  std::to_string(std::abs(row.param));
                         });

}  // namespace
}  // namespace tamrelo::ui::test
