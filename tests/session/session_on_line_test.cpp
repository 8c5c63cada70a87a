// The session alone, without a window, against tamrelo-sim: what a second window (the
// hunt's) would drive through the session's public calls and learn from its signals.
#include "session/session.h"

#include "link/serial_port_ng.h"
#include "protocol/request_mode.h"
#include "tests/support/described.h"
#include "tests/support/sim_process.h"
#include "tests/support/wait_until.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace tamrelo::session {
namespace {

using namespace std::chrono_literals;
using test::described;
using test::SimProcess;
using test::waitUntil;
using Field = ConfigurationField;

// The store wait, two read-backs of 1.5 s each, and room for a loaded machine (the
// sanitizer build).
constexpr auto kCheckTimeout = 10s;

// Day 1, 15:00:00, fox 3 of 5, 90 s, 100 runs.
constexpr std::array<int, kConfigurationFields> kConfiguration{1, 15, 0, 0, 3, 5, 90, 100};

// The frame is the letter 'D' and then one byte for each value in array order, so 90 goes out as
// 0x5a. The cast keeps one byte, so a value has to fit in it.
QByteArray configurationFrame(const std::array<int, kConfigurationFields>& values) {
  QByteArray frame(1, 'D');
  for (const int value : values) frame.append(static_cast<char>(value));
  return frame;
}

// The one signal `spy` caught, as its value.
template <typename T>
T caught(const QSignalSpy& spy) {
  // Takes the first argument of the first emission. The spy must not be empty, so the tests wait
  // for size() == 1 before they call this.
  return spy.at(0).at(0).value<T>();
}

// Each test gets a fresh session and simulator object. connect() joins the two, while a test that
// needs its own simulators calls open() with a path and leaves sim unstarted.
class SessionOnLineTest : public ::testing::Test {
 protected:
  // Starts the simulated transmitter with `arguments` and opens its port.
  void connect(const QStringList& arguments = {}) {
    ASSERT_TRUE(sim.start(arguments)) << sim.error().toStdString();
    open(sim.portPath());
  }
  void open(const QString& port) {
    session.setPortName(port);
    session.openPort();
    ASSERT_TRUE(session.SerialPortNG1->Active());
    ASSERT_EQ(session.line().port, LineState::Port::Open);
  }
  bool expectsNoReply() const { return session.RequestMode() == protocol::kNoReply; }

  // Members go in reverse order, so the session is destroyed before the simulator at the other end
  // of its line.
  SimProcess sim;
  Session session;
};

TEST_F(SessionOnLineTest, AClockQueryIsAnsweredIntoTheFieldsOfItsTarget) {
  connect();
  // In the order of the reply: day, hour, minute, second.
  std::array<QString, 4> fields;
  QObject::connect(&session, &Session::clockText,
                   [&](ClockTarget target, int index, const QString& text) {
                     EXPECT_EQ(target, ClockTarget::MainWindow);
                     fields.at(static_cast<std::size_t>(index)) = text;
                   });
  const QDateTime asked = QDateTime::currentDateTime();
  session.queryClock(ClockTarget::MainWindow);
  // No event loop has turned since the call, so queryClock() itself sets the expected reply.
  EXPECT_EQ(session.RequestMode(), protocol::kClockReply);
  // The seconds are the last field, so once they are there the other three can be read.
  ASSERT_TRUE(waitUntil([&] { return !fields[3].isEmpty(); })) << "no reply";
  EXPECT_TRUE(expectsNoReply());

  // The simulator's clock is the PC's: the reply reads the second it was asked in, or
  // the next (past midnight, the next day's).
  const QDateTime transmitter(
      fields[0].toInt() == asked.date().day() ? asked.date() : asked.date().addDays(1),
      QTime(fields[1].toInt(), fields[2].toInt(), fields[3].toInt()));
  // Rejects a day that is neither today's nor tomorrow's. Asked on the 31st, a reply with day 1
  // gets the next date, whose day is 1; a reply with day 7 gets that same next date and fails
  // here.
  EXPECT_EQ(transmitter.date().day(), fields[0].toInt());
  const std::string reply = QStringList(fields.begin(), fields.end()).join(' ').toStdString();
  EXPECT_LE(std::abs(asked.secsTo(transmitter)), 2) << reply;
  EXPECT_TRUE(session.line().lastReply) << "the line keeps the reply's time";
}

TEST_F(SessionOnLineTest, AConfigurationSentIsReadBackAndCheckedAsValues) {
  connect();
  QSignalSpy checked(&session, &Session::configurationChecked);
  // A listener in another turn of the event loop gets the same value.
  std::optional<ConfigurationCheck> queued;
  QObject::connect(
      &session, &Session::configurationChecked, &session,
      [&](const ConfigurationCheck& check) { queued = check; }, Qt::QueuedConnection);

  session.sendConfiguration(configurationFrame(kConfiguration));
  // The spy is filled during the emission and queued only on a later turn, so both are waited for;
  // *queued below needs a value.
  ASSERT_TRUE(waitUntil([&] { return checked.size() == 1 && queued; }, kCheckTimeout));
  const auto check = caught<ConfigurationCheck>(checked);
  EXPECT_TRUE(check.confirmed()) << described(check);
  EXPECT_EQ(check.sent, kConfiguration);
  EXPECT_EQ(check.held, (std::array<QString, kConfigurationFields>{"1", "15", "0", "0", "3", "5",
                                                                    "90", "100"}));
  EXPECT_EQ(*queued, check);
  ASSERT_TRUE(session.line().check);
  EXPECT_EQ(std::get<ConfigurationCheck>(*session.line().check), check);
  EXPECT_TRUE(expectsNoReply());

  // "Konf. holen" then reads the same values into the fields.
  std::array<QString, 4> texts;
  // Connected only now, so that nothing from the read-back can fill the texts. Indexes 0 to 3 are
  // the fox, the number of foxes, the transmit time and the runs; at() throws on any other.
  QObject::connect(&session, &Session::configText, [&](int index, const QString& text) {
    texts.at(static_cast<std::size_t>(index)) = text;
  });
  session.queryConfiguration();
  ASSERT_TRUE(waitUntil([&] { return !texts[3].isEmpty(); }));
  EXPECT_EQ(texts, (std::array<QString, 4>{"3", "5", "90", "100"}));
  EXPECT_FALSE(session.line().check) << "a new query clears the last check from the line";
}

TEST_F(SessionOnLineTest, AValueStoredWrongIsNamedWithWhatTheTransmitterHolds) {
  // The fault makes the simulator keep 60 where 90 is sent. 90 occurs once in kConfiguration, so
  // exactly one field must differ.
  connect({QStringLiteral("--fault"), QStringLiteral("store-wrong=90:60")});
  QSignalSpy checked(&session, &Session::configurationChecked);
  session.sendConfiguration(configurationFrame(kConfiguration));
  ASSERT_TRUE(waitUntil([&] { return checked.size() == 1; }, kCheckTimeout));
  const auto check = caught<ConfigurationCheck>(checked);
  EXPECT_EQ(check.outcome, ConfigurationCheck::Outcome::Compared);
  EXPECT_EQ(check.differing, std::vector<Field>{Field::TransmitTime}) << described(check);
  EXPECT_EQ(check.sent.at(static_cast<std::size_t>(Field::TransmitTime)), 90);
  EXPECT_EQ(check.held.at(static_cast<std::size_t>(Field::TransmitTime)), "60");
  EXPECT_FALSE(check.confirmed());
}

struct ClockSetRow {
  const char* name;
  QStringList simArguments;
  // How far the transmitter is expected to be ahead of the PC when the set is read back; 0 means
  // it was taken.
  int aheadSeconds;
};

class SessionClockSetTest : public SessionOnLineTest,
                            public ::testing::WithParamInterface<ClockSetRow> {};

TEST_P(SessionClockSetTest, AClockSetIsReadBackAsTheSecondsTheTransmitterIsAhead) {
  connect(GetParam().simArguments);
  QSignalSpy checked(&session, &Session::clockChecked);
  ASSERT_EQ(session.setClock(), std::nullopt);
  ASSERT_TRUE(waitUntil([&] { return checked.size() == 1; }, kCheckTimeout));
  const auto check = caught<ClockCheck>(checked);
  EXPECT_EQ(check.outcome, ClockCheck::Outcome::Compared) << described(check);
  EXPECT_EQ(check.aheadSeconds, GetParam().aheadSeconds) << described(check);
  // Only a difference of 0 confirms a set; with 5 the outcome is still Compared, since a reply did
  // come.
  EXPECT_EQ(check.confirmed(), GetParam().aheadSeconds == 0);
}

// In the second row the simulator's clock is 5000 ms ahead and the set changes nothing, so the
// read-back still finds 5 s. The row name ends the test's name, where GoogleTest takes only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sets, SessionClockSetTest,
    ::testing::Values(ClockSetRow{"Taken", {}, 0},
                      ClockSetRow{"IgnoredFiveSecondsAhead",
                                  {"--fault", "ignore-clock-set", "--clock-offset", "5000"}, 5}),
    [](const auto& row) { return std::string(row.param.name); });

// What a silent transmitter leaves behind for each kind of step: "no reply" values, and
// no reply expected any more.
TEST_F(SessionOnLineTest, ASilentTransmitterGivesNoReplyValuesAndNothingStaysExpected) {
  connect({QStringLiteral("--no-reply")});

  // A query: the line says so at its deadline, and the reply is no longer expected.
  session.queryClock(ClockTarget::MainWindow);
  EXPECT_EQ(session.RequestMode(), protocol::kClockReply);
  ASSERT_TRUE(waitUntil([&] { return session.line().unanswered; }, kCheckTimeout));
  EXPECT_TRUE(expectsNoReply());

  QSignalSpy configuration(&session, &Session::configurationChecked);
  QSignalSpy clock(&session, &Session::clockChecked);
  // The configuration check has to end before the clock is set, so that each NoReply belongs to
  // its own step and the mode is back at kNoReply in between.
  session.sendConfiguration(configurationFrame(kConfiguration));
  ASSERT_TRUE(waitUntil([&] { return configuration.size() == 1; }, kCheckTimeout));
  const auto unconfirmed = caught<ConfigurationCheck>(configuration);
  EXPECT_EQ(unconfirmed.outcome, ConfigurationCheck::Outcome::NoReply) << described(unconfirmed);
  EXPECT_EQ(unconfirmed.sent, kConfiguration);
  EXPECT_TRUE(expectsNoReply());

  ASSERT_EQ(session.setClock(), std::nullopt);
  ASSERT_TRUE(waitUntil([&] { return clock.size() == 1; }, kCheckTimeout));
  EXPECT_EQ(caught<ClockCheck>(clock).outcome, ClockCheck::Outcome::NoReply);
  EXPECT_TRUE(expectsNoReply());
}

TEST_F(SessionOnLineTest, APortThatGoesAwayIsOpenedAgainWhenItComesBack) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Both simulators are given this one name, so the session can find the second under the name it
  // opened for the first.
  const QString link = dir.filePath(QStringLiteral("fuchs"));
  QSignalSpy lines(&session, &Session::lineChanged);
  {
    SimProcess first;
    ASSERT_TRUE(first.start({QStringLiteral("--link"), link})) << first.error().toStdString();
    open(link);
    session.queryClock(ClockTarget::MainWindow);
    // There has to be a reply time on the line here, or its absence after the reopening would
    // prove nothing.
    ASSERT_TRUE(waitUntil([&] { return session.line().lastReply.has_value(); }));

    // kill() gives the simulator no chance to tidy up, so the link can outlive it until it is
    // removed below.
    first.kill();
    ASSERT_TRUE(waitUntil([&] { return session.line().port == LineState::Port::HungUp; }))
        << "the line did not notice";
    EXPECT_FALSE(session.SerialPortNG1->Active());
    EXPECT_TRUE(session.reopening());
    EXPECT_EQ(lines.back().at(0).value<LineState>().port, LineState::Port::HungUp);
  }
  // A gone adapter's name is gone too.
  QFile::remove(link);

  SimProcess second;
  ASSERT_TRUE(second.start({QStringLiteral("--link"), link})) << second.error().toStdString();
  // No openPort() call is made here; the session has to reopen the port by itself while
  // waitUntil() turns the event loop.
  ASSERT_TRUE(waitUntil([&] { return session.SerialPortNG1->Active(); }, kCheckTimeout));
  EXPECT_EQ(session.line().port, LineState::Port::Open);
  EXPECT_EQ(session.line().portName, link);
  EXPECT_FALSE(session.line().lastReply) << "a reply of the port before";
  EXPECT_EQ(lines.back().at(0).value<LineState>(), session.line()) << "lineChanged carries it";

  session.queryClock(ClockTarget::MainWindow);
  EXPECT_TRUE(waitUntil([&] { return session.line().lastReply.has_value(); }))
      << "the transmitter is answered again";
}

}  // namespace
}  // namespace tamrelo::session
