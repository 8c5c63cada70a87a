// The rules of a search for a transmitter: which ports it asks and in what order, what a
// refused open and what a reply mean, when it gives up.
#include "search/port_search_plan.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tamrelo::search {
namespace {

using namespace std::chrono_literals;
using Code = link::ProcessError::Code;
using Outcome = PortFinding::Outcome;
using Steady = std::chrono::steady_clock;

QStringList names(std::initializer_list<const char*> list) {
  QStringList out;
  for (const char* name : list) out << QString::fromUtf8(name);
  return out;
}

// A machine's devices: which name reaches which device (a name not listed reaches a
// device of its own).
DeviceKey devices(std::map<QString, QString> reach) {
  // The map is moved into the returned function, which therefore stays usable after the caller's
  // map is gone.
  return [reach = std::move(reach)](const QString& name) {
    const auto it = reach.find(name);
    return it != reach.end() ? it->second : name;
  };
}

struct TargetRow {
  const char* name;
  QStringList offered;
  // Names that map to the same value here count as one device, however different they look.
  std::map<QString, QString> reach;
  std::vector<SearchTarget> expected;
};

void PrintTo(const TargetRow& row, std::ostream* os) { *os << row.name; }

class SearchTargetsTest : public ::testing::TestWithParam<TargetRow> {};

// Names are grouped by the device they reach. With COM1 reaching /dev/ttyS0, the offer COM1, COM2,
// /dev/ttyS0 gives two targets: COM1, holding both of its names, and COM2. The name offered first
// is the one used for asking and the others are kept behind it in the order offered. A name
// offered twice is listed once, and an empty name gives no target.
TEST_P(SearchTargetsTest, AsksEachDeviceOnceUnderItsFirstName) {
  const TargetRow& row = GetParam();
  EXPECT_EQ(searchTargets(row.offered, devices(row.reach)), row.expected);
}

const QString kTtyS0 = QStringLiteral("/dev/ttyS0");
const QString kUsb0 = QStringLiteral("/dev/ttyUSB0");
// On Linux a by-id name stays with the adapter, while the number in ttyUSB0 can change with the
// order of plugging in.
const QString kById = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K-if00-port0");

INSTANTIATE_TEST_SUITE_P(
    Table, SearchTargetsTest,
    ::testing::Values(
        TargetRow{"Nothing", {}, {}, {}},
        TargetRow{"InTheOrderOffered",
                  names({"COM1", "COM2", "/dev/ttyUSB0"}),
                  {},
                  {{"COM1", names({"COM1"})},
                   {"COM2", names({"COM2"})},
                   {"/dev/ttyUSB0", names({"/dev/ttyUSB0"})}}},
        // The system reports COM1's device by its path: one port, asked as COM1.
        TargetRow{"ComNameAndItsDevice",
                  names({"COM1", "COM2", "/dev/ttyS0"}),
                  {{"COM1", kTtyS0}, {kTtyS0, kTtyS0}},
                  {{"COM1", names({"COM1", "/dev/ttyS0"})}, {"COM2", names({"COM2"})}}},
        // An adapter's stable name follows its port in the list: one adapter.
        TargetRow{"StableNameOfAnAdapter",
                  QStringList{kUsb0, kById},
                  {{kById, kUsb0}},
                  {{kUsb0, QStringList{kUsb0, kById}}}},
        // Offered first by its stable name, it is asked by that name.
        TargetRow{"StableNameFirst",
                  QStringList{kById, kUsb0},
                  {{kById, kUsb0}},
                  {{kById, QStringList{kById, kUsb0}}}},
        TargetRow{"SameNameTwice",
                  names({"COM3", "COM3"}),
                  {},
                  {{"COM3", names({"COM3"})}}},
        // Windows ignores the letter case of a device's name.
        TargetRow{"LetterCase",
                  names({"COM3", "com3"}),
                  {{"com3", "COM3"}},
                  {{"COM3", names({"COM3", "com3"})}}},
        TargetRow{"EmptyNameReachesNothing",
                  names({"", "COM1", ""}),
                  {},
                  {{"COM1", names({"COM1"})}}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(OfferedPortNamesTest, FixedNamesFirstThenTheSystemsPortsEachOnce) {
  EXPECT_EQ(comOneToFive(), names({"COM1", "COM2", "COM3", "COM4", "COM5"}));
  const std::vector<link::PortInfo> system{{"/dev/ttyUSB0", "FT232R USB UART", "FTDI"},
                                           {"COM2", "", ""},
                                           {kById, "FT232R USB UART", "FTDI"}};
  // COM2 is both a fixed name and a port of the system, and it appears once, in its fixed place.
  // The by-id name and /dev/ttyUSB0 both stay, since this step compares names only; finding that
  // two names reach one device is left to searchTargets, which is given the means to tell.
  EXPECT_EQ(offeredPortNames(names({"COM1", "COM2"}), system),
            (QStringList{"COM1", "COM2", kUsb0, kById}));
  EXPECT_EQ(offeredPortNames({}, {}), QStringList());
}

struct OpenFailureRow {
  const char* name;
  Code code;
  Outcome expected;
};

TEST(OutcomeOfOpenFailureTest, EachRefusalSaysWhy) {
  // Each code has an outcome of its own except Unknown, which shares the general OpenFailed
  // because it gives no closer reason.
  const OpenFailureRow rows[] = {
      {"NotFound", Code::NotFound, Outcome::NotFound},
      {"InUse", Code::InUse, Outcome::InUse},
      {"PermissionDenied", Code::PermissionDenied, Outcome::NoPermission},
      {"NotASerialDevice", Code::NotASerialDevice, Outcome::NotASerialDevice},
      {"OpenFailed", Code::OpenFailed, Outcome::OpenFailed},
      {"Unknown", Code::Unknown, Outcome::OpenFailed},
  };
  for (const OpenFailureRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(outcomeOfOpenFailure(row.code), row.expected);
  }
}

struct ReplyRow {
  const char* name;
  QByteArray received;
  // True says only that four lines have ended in CR LF, not that they hold a clock: four times
  // "OK" is whole and still not understood.
  bool whole;
  Outcome outcome;
};

void PrintTo(const ReplyRow& row, std::ostream* os) { *os << row.name; }

class ReplyMeaningTest : public ::testing::TestWithParam<ReplyRow> {};

// Both functions get the same bytes. A transmitter counts as found only if four lines have ended
// and their values form a clock. Empty input alone means no reply; a single stray byte already
// means that something answered but was not understood.
TEST_P(ReplyMeaningTest, OnlyAWholeClockIsAFox) {
  const ReplyRow& row = GetParam();
  EXPECT_EQ(wholeClockReply(row.received), row.whole);
  EXPECT_EQ(outcomeOfReply(row.received), row.outcome);
}

// The hour shows where the range ends: 23 is accepted and 24 is not. Some literals are split right
// after an escape, because the digits of 14 would otherwise be read as part of it.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplyMeaningTest,
    ::testing::Values(
        ReplyRow{"Nothing", "", false, Outcome::NoReply},
        ReplyRow{"Clock", "14\r\n9\r\n5\r\n7\r\n", true, Outcome::FoxAnswers},
        ReplyRow{"ClockLastSecondOfTheDay", "31\r\n23\r\n59\r\n59\r\n", true,
                 Outcome::FoxAnswers},
        // Three lines by the deadline: cut off, or another device.
        ReplyRow{"ThreeLines", "14\r\n9\r\n5\r\n", false, Outcome::NotUnderstood},
        ReplyRow{"NoLineEnd", "14\r\n9\r\n5\r\n7", false, Outcome::NotUnderstood},
        // Four lines, but no clock: an hour of 24, a word, noise.
        ReplyRow{"HourOutOfRange", "14\r\n24\r\n5\r\n7\r\n", true, Outcome::NotUnderstood},
        ReplyRow{"Words", "OK\r\nOK\r\nOK\r\nOK\r\n", true, Outcome::NotUnderstood},
        ReplyRow{"NoiseBeforeTheClock", "\xff\xfe" "14\r\n9\r\n5\r\n7\r\n", true,
                 Outcome::NotUnderstood},
        ReplyRow{"EchoOfTheQuery", "A", false, Outcome::NotUnderstood},
        ReplyRow{"LoneLineFeeds", "14\n9\n5\n7\n", false, Outcome::NotUnderstood},
        // The buffer ends its text at a NUL: what follows it is no line.
        ReplyRow{"NulBeforeTheClock", QByteArray("\0" "14\r\n9\r\n5\r\n7\r\n", 13), false,
                 Outcome::NotUnderstood}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SearchDeadlineTest, OneDeadlineForAllWithinTwoSeconds) {
  // Any origin will do, since the checks look only at the time from here to the deadline.
  const Steady::time_point began{};
  struct Row {
    const char* name;
    std::optional<std::chrono::milliseconds> lastQueryLeft;  // after the search began
    std::chrono::milliseconds expected;
  };
  const Row rows[] = {
      {"EveryOpenRefused", std::nullopt, 0ms},
      {"QueriesLeftAtOnce", 3ms, 1503ms},
      {"SlowOpens", 350ms, 1850ms},
      // Opens that took longer still end the search in time.
      {"VerySlowOpens", 800ms, 1900ms},
      {"OpensPastTheEnd", 2500ms, 1900ms},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::optional<Steady::time_point> left;
    if (row.lastQueryLeft) left = began + *row.lastQueryLeft;
    // The deadline is 1.5 s after the last query left, but at most 1.9 s after the search began:
    // 350 ms gives 1850 ms, while 800 ms would give 2300 ms and is held to 1900 ms. If no query
    // left there is nothing to wait for, and the deadline is the beginning itself.
    EXPECT_EQ(searchDeadline(began, left) - began, row.expected);
    // The limit holds even when the opens alone took longer: with the last query leaving at 2500
    // ms, the deadline of 1900 ms has already passed.
    EXPECT_LT(searchDeadline(began, left) - began, 2s);
  }
}

TEST(PortSearchResultTest, TheFirstFoxInTheOrderAskedAndEachNamesFinding) {
  // Two ports answer here, so that the order of asking has to decide between them. The first and
  // third targets have two names each, for the lookups by a second name below.
  const PortSearchResult result{{
      {{"COM1", names({"COM1", "/dev/ttyS0"})}, Outcome::NoReply, {}},
      {{"COM2", names({"COM2"})}, Outcome::NotFound, {}},
      {{"/dev/ttyUSB0", QStringList{kUsb0, kById}}, Outcome::FoxAnswers, {}},
      {{"/dev/ttyUSB1", names({"/dev/ttyUSB1"})}, Outcome::FoxAnswers, {}},
  }};
  // The third finding wins over the fourth because it was asked earlier, and the result is the
  // name it was asked by.
  EXPECT_EQ(result.firstFox(), kUsb0);
  // A null pointer must end the test here, because the next line dereferences it.
  ASSERT_NE(result.findingFor(kById), nullptr);
  // A lookup by any name of a target gives that target's finding, so the by-id name leads to the
  // port asked as /dev/ttyUSB0.
  EXPECT_EQ(result.findingFor(kById)->port.name, kUsb0);
  ASSERT_NE(result.findingFor(kTtyS0), nullptr);
  EXPECT_EQ(result.findingFor(kTtyS0)->outcome, Outcome::NoReply);
  // A name that belongs to no target gives a null pointer, so callers must check before using the
  // result.
  EXPECT_EQ(result.findingFor(QStringLiteral("COM9")), nullptr);

  const PortSearchResult none{{{{"COM1", names({"COM1"})}, Outcome::NotUnderstood, {}},
                               {{"COM2", names({"COM2"})}, Outcome::InUse, {}}}};
  // A port that sent something not understood is no find, and neither is one that could not be
  // opened; the result is then nullopt, the same as for a search that asked no port.
  EXPECT_EQ(none.firstFox(), std::nullopt);
  EXPECT_EQ(PortSearchResult{}.firstFox(), std::nullopt);
}

}  // namespace
}  // namespace tamrelo::search
