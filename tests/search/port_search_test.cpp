// The search for a transmitter against tamrelo-sim and plain pseudo-terminals: each
// port found for what it is, within two seconds, and every port closed again.
#include "search/port_search.h"

#include "link/serial_port_ng.h"
#include "tests/support/described.h"
#include "tests/support/held_device.h"
#include "tests/support/line_end.h"
#include "tests/support/sim_process.h"
#include "tests/support/wait_until.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>

namespace tamrelo::search {
namespace {

using namespace std::chrono_literals;
using Outcome = PortFinding::Outcome;
using Steady = std::chrono::steady_clock;
using test::described;
using test::HeldByAnotherProgram;
using test::LineEnd;
using test::SimProcess;
using test::waitUntil;

// Two seconds is the search's promise; a loaded machine (the sanitizer build) gets room.
constexpr auto kSearchTimeout = 10s;
// How long a test listens for bytes or signals that must not come.
constexpr auto kQuietMs = 300ms;

QString pathOf(const LineEnd& line) { return QString::fromStdString(line.slavePath()); }

// Whether the device opens at once for someone else: nothing of the search holds it.
bool opensAgain(const QString& name) {
  link::TSerialPortNG port;
  port.setCommPort(name);
  port.setActive(true);
  return port.Active();
}

class PortSearchTest : public ::testing::Test {
 protected:
  PortSearchResult waitForResult() {
    if (!waitUntil([&] { return finished.count() > 0; }, kSearchTimeout)) return {};
    return finished.at(0).at(0).value<PortSearchResult>();
  }

  PortSearch search;
  QSignalSpy found{&search, &PortSearch::portFound};
  QSignalSpy finished{&search, &PortSearch::finished};
};

TEST_F(PortSearchTest, FindsEachPortForWhatItIsWithinTwoSecondsAndClosesThemAll) {
  SimProcess sim;
  ASSERT_TRUE(sim.start()) << sim.error().toStdString();
  LineEnd silent;
  LineEnd held;
  LineEnd noisy;
  ASSERT_TRUE(silent.ok() && held.ok() && noisy.ok());
  HeldByAnotherProgram holder(pathOf(held));
  ASSERT_TRUE(holder.ok()) << "flock did not take the device";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString missing = dir.filePath(QStringLiteral("gone"));

  const Steady::time_point began = Steady::now();
  search.start({pathOf(silent), sim.portPath(), pathOf(held), missing, pathOf(noisy)});
  EXPECT_TRUE(search.running());
  EXPECT_EQ(found.count(), 0) << "told from inside start()";
  // Another device answers the query with something that is no clock. The port is open
  // meanwhile on the transmitter's line.
  ASSERT_EQ(noisy.read(1), "A");
  const link::PseudoTerminal::LineSettings line = noisy.lineSettings();
  EXPECT_EQ(line.baudOut, 9600);
  EXPECT_EQ(line.dataBits, 8);
  EXPECT_FALSE(line.parity);
  EXPECT_FALSE(line.twoStopBits);
  EXPECT_FALSE(line.hardwareFlow);
  EXPECT_TRUE(line.raw);
  noisy.write("OK\r\nOK\r\nOK\r\nOK\r\n");
  const PortSearchResult result = waitForResult();
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - began);
  std::cout << "the search over 5 ports took " << took.count() << " ms\n";
  ASSERT_EQ(finished.count(), 1);
  EXPECT_LT(took, 5s) << "the search promises 2 s";
  EXPECT_FALSE(search.running());

  const std::map<QString, Outcome> expected = {
      {pathOf(silent), Outcome::NoReply},   {sim.portPath(), Outcome::FoxAnswers},
      {pathOf(held), Outcome::InUse},       {missing, Outcome::NotFound},
      {pathOf(noisy), Outcome::NotUnderstood},
  };
  ASSERT_EQ(result.ports.size(), expected.size());
  for (const auto& [name, outcome] : expected) {
    SCOPED_TRACE(name.toStdString());
    const PortFinding* finding = result.findingFor(name);
    ASSERT_NE(finding, nullptr);
    EXPECT_EQ(finding->outcome, outcome) << described(*finding);
  }
  EXPECT_EQ(result.firstFox(), sim.portPath());
  EXPECT_EQ(search.result(), result);

  // Each port was told once, before the end, as it was found.
  ASSERT_EQ(found.count(), static_cast<int>(expected.size()));
  for (const QList<QVariant>& signal : found) {
    const auto finding = signal.at(0).value<PortFinding>();
    EXPECT_EQ(finding.outcome, expected.at(finding.port.name)) << described(finding);
  }

  // The query was "A" alone, and nothing followed it.
  EXPECT_EQ(silent.readFor(kQuietMs), "A");
  EXPECT_EQ(noisy.readFor(kQuietMs), "");

  // Every port it opened is free again, at once.
  EXPECT_TRUE(silent.slaveClosed());
  EXPECT_TRUE(noisy.slaveClosed());
  for (const QString& name : {pathOf(silent), sim.portPath(), pathOf(noisy)}) {
    EXPECT_TRUE(opensAgain(name)) << name.toStdString();
  }
}

TEST_F(PortSearchTest, ACancelledSearchLeavesNoPortOpenAndSaysNothingMore) {
  LineEnd first;
  LineEnd second;
  ASSERT_TRUE(first.ok() && second.ok());
  search.start({pathOf(first), pathOf(second)});
  // Half-way: the queries are out, no verdict yet.
  ASSERT_EQ(first.read(1), "A");
  ASSERT_EQ(second.read(1), "A");
  ASSERT_TRUE(search.running());
  search.cancel();

  EXPECT_FALSE(search.running());
  EXPECT_TRUE(first.slaveClosed());
  EXPECT_TRUE(second.slaveClosed());
  EXPECT_TRUE(opensAgain(pathOf(first)));
  EXPECT_TRUE(opensAgain(pathOf(second)));
  // Past the deadline: no verdict, no end.
  test::runFor(kSearchReplyWaitMs + kQuietMs);
  EXPECT_EQ(found.count(), 0);
  EXPECT_EQ(finished.count(), 0);

  // The search can be started again, and a new start ends one still running.
  search.start({pathOf(first)});
  search.start({pathOf(second)});
  const PortSearchResult result = waitForResult();
  ASSERT_EQ(result.ports.size(), 1u);
  EXPECT_EQ(result.ports[0].port.name, pathOf(second));
  EXPECT_EQ(finished.count(), 1);
  EXPECT_TRUE(first.slaveClosed());
}

TEST_F(PortSearchTest, EveryOpenRefusedEndsTheSearchAtOnce) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString missing = dir.filePath(QStringLiteral("gone"));
  const Steady::time_point began = Steady::now();
  search.start({missing, dir.path(), QString()});
  const PortSearchResult result = waitForResult();
  EXPECT_LT(Steady::now() - began, 1s) << "waited for replies that cannot come";
  ASSERT_EQ(result.ports.size(), 2u);  // the empty name reaches nothing
  EXPECT_EQ(result.ports[0].outcome, Outcome::NotFound);
  EXPECT_EQ(result.ports[1].outcome, Outcome::NotASerialDevice);
  EXPECT_EQ(found.count(), 2);
}

}  // namespace
}  // namespace tamrelo::search
