// The clock test measures the transmitter's clock to the millisecond, and how fast it
// runs, against a simulated transmitter with a known offset and rate.
#include "program_fixture.h"


#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace tamrelo::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int kOffsetMs = 37;
constexpr int kRatePpm = 200;  // 17.3 s a day
constexpr double kRateSecondsPerDay = kRatePpm * 1e-6 * 86400;

TEST_F(ProgramTest, TheClockTestMeasuresTheTransmittersOffsetAndRate) {
  SimProcess sim;
  ASSERT_TRUE(sim.start({QStringLiteral("--clock-offset"), QString::number(kOffsetMs),
                         QStringLiteral("--drift"), QString::number(kRatePpm)}))
      << sim.error().toStdString();
  choosePort(sim.portPath());
  ASSERT_TRUE(portOpen());
  form1()->RTCTest1->trigger();
  form3()->Button2->click();  // "Start"
  QLabel* line = form3()->Label3;
  ASSERT_TRUE(waitUntil([&] { return line->text() == "Abweichung wird gemessen …"; }, 3s))
      << line->text().toStdString();

  const QRegularExpression offset(QStringLiteral("^Abweichung ([+-]\\d+) ms \\(±(\\d+)\\)"));
  ASSERT_TRUE(waitUntil([&] { return offset.match(line->text()).hasMatch(); }, 40s))
      << line->text().toStdString();
  const QRegularExpressionMatch m = offset.match(line->text());
  // The offset has grown by the rate since the simulator started, a few ms at most.
  EXPECT_NEAR(m.captured(1).toInt(), kOffsetMs + 3, 5) << line->text().toStdString();
  EXPECT_LE(m.captured(2).toInt(), 5);

  const QRegularExpression rate(QStringLiteral(", Gang ([+-]\\d+,\\d) s/Tag$"));
  ASSERT_TRUE(waitUntil([&] { return rate.match(line->text()).hasMatch(); }, 100s))
      << line->text().toStdString();
  const double measured = rate.match(line->text()).captured(1).replace(',', '.').toDouble();
  // A minute of offsets within a millisecond or two gives the rate to a few s a day.
  EXPECT_NEAR(measured, kRateSecondsPerDay, 6.0) << line->text().toStdString();
  form3()->Button3->click();  // "Stop"
}

}  // namespace
}  // namespace tamrelo::e2e
