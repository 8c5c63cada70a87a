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
  const RequestToken set = session.setClockFromPc();
  EXPECT_TRUE(set);
  ASSERT_TRUE(waitUntil([&] { return checked.size() == 1; }, kTimeout));
  EXPECT_TRUE(caught<ClockCheck>(checked).confirmed()) << test::described(caught<ClockCheck>(checked));
  EXPECT_TRUE(caught<ClockCheck>(checked).answers(set));
}

// A driver asks several things in a row, and a port that closes answers what was still
// queued: each answer carries the token of the query it answers, so that the driver
// matches them without counting on their order.
TEST_F(SessionDriverTest, EachAnswerCarriesTheTokenOfItsQuery) {
  connect({"--fox", "config=18:9:30:0:4:5:90:100"});
  QSignalSpy clocks(&session, &Session::clockRead);
  QSignalSpy configurations(&session, &Session::configurationRead);
  const RequestToken firstClock = session.readClock();
  const RequestToken configuration = session.readConfiguration();
  const RequestToken secondClock = session.readClock();
  EXPECT_TRUE(firstClock && configuration && secondClock);
  EXPECT_NE(firstClock, secondClock);
  ASSERT_TRUE(waitUntil([&] { return clocks.size() == 2 && configurations.size() == 1; }, kTimeout));
  EXPECT_EQ(caught<ClockReading>(clocks, 0).token, firstClock);
  EXPECT_EQ(caught<ClockReading>(clocks, 1).token, secondClock);
  EXPECT_EQ(caught<ConfigurationReading>(configurations).token, configuration);
  EXPECT_EQ(caught<ConfigurationReading>(configurations).outcome, ConfigurationReading::Outcome::Read);

  const RequestToken inFlight = session.readConfiguration();
  const RequestToken queued = session.readClock();
  session.closePort();
  const RequestToken refused = session.readConfiguration();
  ASSERT_TRUE(waitUntil([&] { return clocks.size() == 3 && configurations.size() == 3; }, 1s));
  EXPECT_EQ(caught<ConfigurationReading>(configurations, 1).token, inFlight);
  EXPECT_EQ(caught<ClockReading>(clocks, 2).token, queued);
  EXPECT_EQ(caught<ConfigurationReading>(configurations, 2).token, refused);
  EXPECT_EQ(caught<ConfigurationReading>(configurations, 2).outcome,
            ConfigurationReading::Outcome::NoReply);
  EXPECT_EQ(fieldsFilled, 0);
}

// A second frame that leaves before the first was read back overwrote it: the one
// read-back that follows answers both, with what the transmitter holds now.
TEST_F(SessionDriverTest, AFrameThatCrossesAnotherTakesOverItsReadBack) {
  connect();
  QSignalSpy checked(&session, &Session::configurationChecked);
  const QByteArray hunts("D\x12\x09\x1e\x00\x03\x05\x5a\x28", 9);
  const QByteArray mainWindows("D\x12\x09\x1e\x00\x01\x05\x5a\x28", 9);
  const RequestToken first = session.sendConfiguration(hunts);
  test::runFor(100ms);
  const RequestToken second = session.sendConfiguration(mainWindows);
  ASSERT_TRUE(waitUntil([&] { return checked.size() == 1; }, kTimeout));
  test::runFor(500ms);
  ASSERT_EQ(checked.size(), 1);
  const auto check = caught<ConfigurationCheck>(checked);
  EXPECT_EQ(check.token, second);
  EXPECT_EQ(check.alsoAnswers, std::vector<RequestToken>{first});
  EXPECT_TRUE(check.answers(first));
  EXPECT_EQ(check.held.at(static_cast<std::size_t>(ConfigurationField::Identifier)), "1");
}

// 64 bytes of noise ahead of every reply: a driver's reading never takes a value from
// the wrong line; the reply is unreadable.
TEST_F(SessionDriverTest, NoiseAheadOfAReplyMakesItUnreadableAndShiftsNoValue) {
  connect({"--garbage", "64", "--fox", "config=18:9:30:0:4:5:90:100"});
  QSignalSpy clocks(&session, &Session::clockRead);
  QSignalSpy configurations(&session, &Session::configurationRead);
  session.readConfiguration();
  session.readClock();
  ASSERT_TRUE(waitUntil([&] { return clocks.size() == 1 && configurations.size() == 1; }, kTimeout));
  const auto configuration = caught<ConfigurationReading>(configurations);
  EXPECT_EQ(configuration.outcome, ConfigurationReading::Outcome::Unreadable);
  EXPECT_EQ(configuration.lines.at(4), "4") << "the identifier on its own line";
  EXPECT_FALSE(configuration.values.at(4));
  EXPECT_EQ(caught<ClockReading>(clocks).outcome, ClockReading::Outcome::NotAClock);
}

}  // namespace
}  // namespace tamrelo::session
