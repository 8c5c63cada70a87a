// A driver's own queries (the hunt's sequence) through the session, against
// tamrelo-sim: their values come back to the driver and fill no window field.
#include "session/session.h"

#include "link/serial_port_ng.h"
#include "protocol/request_mode.h"
#include "tests/support/described.h"
#include "tests/support/sim_process.h"
#include "tests/support/wait_until.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>

namespace tamrelo::session {
namespace {

using namespace std::chrono_literals;
using clock::ClockReading;
using test::SimProcess;
using test::waitUntil;

constexpr auto kTimeout = 10s;
constexpr int kSecondsPerDay = 24 * 60 * 60;

class SessionDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Whatever a driver asks must reach no window's field and open no error box.
    QObject::connect(&session, &Session::clockText, [this] { ++fieldsFilled; });
    QObject::connect(&session, &Session::configText, [this] { ++fieldsFilled; });
    QObject::connect(&session, &Session::startValue, [this] { ++fieldsFilled; });
    QObject::connect(&session, &Session::replyFailed, [this] { ++fieldsFilled; });
  }
  void connect(const QStringList& arguments = {}) {
    ASSERT_TRUE(sim.start(arguments)) << sim.error().toStdString();
    session.setPortName(sim.portPath());
    session.openPort();
    ASSERT_TRUE(session.SerialPortNG1->Active());
  }

  SimProcess sim;
  Session session;
  int fieldsFilled = 0;
};

template <typename T>
T caught(const QSignalSpy& spy, qsizetype at = 0) {
  return spy.at(at).at(0).value<T>();
}

TEST_F(SessionDriverTest, AClockReadComesBackAsTheFoxsSecondAndTheMomentsAroundIt) {
  connect({"--clock-offset", "2300", "--delay", "40"});
  QSignalSpy read(&session, &Session::clockRead);
  session.readClock();
  EXPECT_EQ(session.RequestMode(), protocol::kDriverClockReply);
  ASSERT_TRUE(waitUntil([&] { return read.size() == 1; }, kTimeout));
  const auto reading = caught<ClockReading>(read);
  ASSERT_EQ(reading.outcome, ClockReading::Outcome::Read);
  // The fox read its clock as the query arrived: 2.3 s ahead of the PC then, so 2 or
  // 3 whole seconds ahead of the PC's second.
  const QTime pc = reading.pcWhenRead.time();
  const int ahead = ((reading.secondOfDay - pc.msecsSinceStartOfDay() / 1000) + kSecondsPerDay) %
                    kSecondsPerDay;
  EXPECT_TRUE(ahead == 2 || ahead == 3) << ahead;
  EXPECT_EQ(reading.day, reading.pcWhenRead.addSecs(ahead).date().day());
  const auto delay = reading.replyBegan - reading.queryLeft;
  EXPECT_GE(delay, 40ms);
  EXPECT_LT(delay, 1s);
  EXPECT_EQ(session.RequestMode(), protocol::kNoReply);
  EXPECT_EQ(fieldsFilled, 0);
}

TEST_F(SessionDriverTest, AConfigurationReadComesBackAsItsLinesAndValues) {
  connect({"--fox", "config=18:9:30:0:4:5:90:100"});
  QSignalSpy read(&session, &Session::configurationRead);
  session.readConfiguration();
  EXPECT_EQ(session.RequestMode(), protocol::kDriverConfigReply);
  ASSERT_TRUE(waitUntil([&] { return read.size() == 1; }, kTimeout));
  const auto reading = caught<ConfigurationReading>(read);
  ASSERT_EQ(reading.outcome, ConfigurationReading::Outcome::Read);
  EXPECT_EQ(reading.lines,
            (std::array<QString, kConfigurationFields>{"18", "9", "30", "0", "4", "5", "90", "100"}));
  EXPECT_EQ(reading.values.at(4), 4);
  EXPECT_EQ(reading.values.at(7), 100);
  EXPECT_EQ(fieldsFilled, 0);
}

// Every query asked is answered once: by the fox, or as NoReply at its deadline, when the
// port closes before it left or while it waited, or at once on a port not open.
TEST_F(SessionDriverTest, EveryQueryEndsInOneValueEvenWithoutAReply) {
  connect({"--no-reply"});
  QSignalSpy clocks(&session, &Session::clockRead);
  QSignalSpy configurations(&session, &Session::configurationRead);
  session.readClock();
  ASSERT_TRUE(waitUntil([&] { return clocks.size() == 1; }, kTimeout));
  EXPECT_EQ(caught<ClockReading>(clocks).outcome, ClockReading::Outcome::NoReply);

  session.readClock();          // in flight when the port closes
  session.readConfiguration();  // still queued behind it
  session.closePort();
  ASSERT_TRUE(waitUntil([&] { return clocks.size() == 2 && configurations.size() == 1; }, 1s));
  EXPECT_EQ(caught<ClockReading>(clocks, 1).outcome, ClockReading::Outcome::NoReply);
  EXPECT_EQ(caught<ConfigurationReading>(configurations).outcome,
            ConfigurationReading::Outcome::NoReply);

  session.readConfiguration();  // the port is not open
  EXPECT_EQ(configurations.size(), 1) << "answered after the call, not inside it";
  ASSERT_TRUE(waitUntil([&] { return configurations.size() == 2; }, 1s));
  test::runFor(200ms);
  EXPECT_EQ(clocks.size(), 2);
  EXPECT_EQ(configurations.size(), 2);
  EXPECT_EQ(fieldsFilled, 0);
}

TEST_F(SessionDriverTest, AClockSetFromThePcIgnoresTheMainWindowsFields) {
  connect({"--clock-offset", "5000"});
  session.setPcClockFields([] { return protocol::ClockSetTexts{"x", "y", "z", "w"}; });
  EXPECT_TRUE(session.setClock()) << "the fields make no frame";
  QSignalSpy checked(&session, &Session::clockChecked);
  EXPECT_EQ(session.setClockFromPc(), std::nullopt);
  ASSERT_TRUE(waitUntil([&] { return checked.size() == 1; }, kTimeout));
  EXPECT_TRUE(caught<ClockCheck>(checked).confirmed()) << test::described(caught<ClockCheck>(checked));
}

}  // namespace
}  // namespace tamrelo::session
