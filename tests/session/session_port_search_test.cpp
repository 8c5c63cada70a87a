// The session hands out the port search: it never touches the session's own port while
// that is open, and opening the port ends it.
#include "session/session.h"

#include "link/serial_port_ng.h"
#include "search/port_search.h"
#include "tests/support/line_end.h"
#include "tests/support/wait_until.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>

namespace tamrelo::session {
namespace {

using namespace std::chrono_literals;
using search::PortSearch;
using search::PortSearchResult;
using Outcome = search::PortFinding::Outcome;
using test::LineEnd;
using test::waitUntil;

// Two seconds is the search's promise; a loaded machine (the sanitizer build) gets room.
constexpr auto kSearchTimeout = 10s;
// How long a test listens for bytes that must not come.
constexpr auto kQuietMs = 300ms;

QString pathOf(const LineEnd& line) { return QString::fromStdString(line.slavePath()); }

// The session's own port: a search leaves it alone while it is open, and opening it
// ends a search that still has it.
TEST(SessionPortSearchTest, TheSessionsOpenPortIsNeverTouched) {
  LineEnd own;
  LineEnd other;
  ASSERT_TRUE(own.ok() && other.ok());
  Session session;
  session.setPortName(pathOf(own));
  session.openPort();
  ASSERT_TRUE(session.SerialPortNG1->Active());

  PortSearch* search = session.portSearch();
  QSignalSpy finished(search, &PortSearch::finished);
  search->start({pathOf(own), pathOf(other)});
  ASSERT_TRUE(waitUntil([&] { return finished.count() > 0; }, kSearchTimeout));
  const auto result = finished.at(0).at(0).value<PortSearchResult>();
  ASSERT_EQ(result.ports.size(), 2u);
  EXPECT_EQ(result.ports[0].outcome, Outcome::InUse);
  EXPECT_EQ(result.ports[1].outcome, Outcome::NoReply);
  EXPECT_EQ(own.readFor(kQuietMs), "") << "the search sent to the session's port";
  EXPECT_TRUE(session.SerialPortNG1->Active());
  EXPECT_EQ(other.read(1), "A");

  // While the port is closed (the port dialog has it), a search may ask it; opening the
  // port ends the search, so that the port is free for the session.
  session.closePort();
  search->start({pathOf(own)});
  ASSERT_EQ(own.read(1), "A");
  session.openPort();
  EXPECT_FALSE(search->running());
  EXPECT_TRUE(session.SerialPortNG1->Active());
  EXPECT_EQ(session.line().port, LineState::Port::Open);
}

}  // namespace
}  // namespace tamrelo::session
