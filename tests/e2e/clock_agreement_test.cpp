#include "program_fixture.h"


#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace tamrelo::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int kSecondsPerDay = 24 * 60 * 60;
constexpr int kMsPerSecond = 1000;
// Polling is started this many times, at moments spread evenly over the second, and
// each time the first kSamplesPerStart replies are read off the window. Left running,
// the 250-ms polling would look at the clocks at the same two points of every second.
constexpr int kStarts = 12;
constexpr int kSamplesPerStart = 2;
constexpr int kSamples = kStarts * kSamplesPerStart;
// Between two starts the line falls quiet, so no reply of one start is read in the next.
constexpr auto kQuietBetweenStarts = 300ms;
constexpr auto kSampleTimeout = 3s;

int secondOfDay(QLineEdit* hour, QLineEdit* minute, QLineEdit* second, bool* ok) {
  bool h = false;
  bool m = false;
  bool s = false;
  const int value = hour->text().toInt(&h) * 3600 + minute->text().toInt(&m) * 60 + second->text().toInt(&s);
  *ok = h && m && s;
  return value;
}

// The transmitter's clock minus the PC's, in seconds, the short way round midnight.
int difference(int transmitterSecond, int pcSecond) {
  int d = (transmitterSecond - pcSecond) % kSecondsPerDay;
  if (d > kSecondsPerDay / 2) d -= kSecondsPerDay;
  if (d <= -kSecondsPerDay / 2) d += kSecondsPerDay;
  return d;
}

// The clock test window, polling a simulated transmitter whose clock runs a known
// offset from the PC's, read as a user reads it: both rows right after each reply.
class ClockAgreementTest : public ProgramTest {
 protected:
  void startTransmitter(int offsetMs) {
    ASSERT_TRUE(sim.start({QStringLiteral("--clock-offset"), QString::number(offsetMs)}))
        << sim.error().toStdString();
    choosePort(sim.portPath());
    ASSERT_TRUE(portOpen());
    form1()->RTCTest1->trigger();
    // Every reply routed to the clock test window is one sample.
    const link::TSerialPortNG::RxClusterHandler route = program->Session()->SerialPortNG1->OnRxClusterEvent;
    program->Session()->SerialPortNG1->OnRxClusterEvent = [this, route](link::TSerialPortNG* sender) {
      const bool forClockTest = program->Session()->RequestMode() == protocol::kClockTestReply;
      route(sender);
      if (forClockTest && wanted_ > 0) takeSample();
    };
  }

  void takeSample() {
    bool pcOk = false;
    bool transmitterOk = false;
    const int pc = secondOfDay(form3()->Edit2, form3()->Edit3, form3()->Edit4, &pcOk);
    const int transmitter = secondOfDay(form3()->Edit6, form3()->Edit7, form3()->Edit8, &transmitterOk);
    EXPECT_TRUE(pcOk && transmitterOk) << "rows that are not times";
    differences.push_back(difference(transmitter, pc));
    --wanted_;
  }

  // Starts polling kStarts times, each at its own point of the second, and samples.
  void sample() {
    for (int start = 0; start < kStarts; ++start) {
      const qint64 targetMs = start * kMsPerSecond / kStarts;
      const qint64 phaseMs = QDateTime::currentMSecsSinceEpoch() % kMsPerSecond;
      auto wait = std::chrono::milliseconds((targetMs - phaseMs + kMsPerSecond) % kMsPerSecond);
      if (wait < kQuietBetweenStarts) wait += std::chrono::milliseconds(kMsPerSecond);
      waitUntil([] { return false; }, wait);

      wanted_ = kSamplesPerStart;
      form3()->Button2->click();  // "Start"
      const bool sampled = waitUntil([&] { return wanted_ == 0; }, kSampleTimeout);
      form3()->Button3->click();  // "Stop"
      wanted_ = 0;  // a reply still on its way belongs to no start
      ASSERT_TRUE(sampled) << "too few replies at start " << start;
    }
  }

  int count(int difference) const {
    int n = 0;
    for (int d : differences) n += d == difference ? 1 : 0;
    return n;
  }

  void report(const char* what) const {
    std::printf("[ figures  ] %s: %d of %d samples agree, %d with the transmitter 1 s behind, "
                "%d 1 s ahead\n",
                what, count(0), static_cast<int>(differences.size()), count(-1), count(1));
    std::fflush(stdout);
  }

  SimProcess sim;
  std::vector<int> differences;  // transmitter row minus PC row, seconds, one per sample

 private:
  int wanted_ = 0;  // samples still to take at this start
};

TEST_F(ClockAgreementTest, ClocksInPhaseAgreeNearlyAlways) {
  startTransmitter(0);
  sample();
  report("--clock-offset 0");
  ASSERT_EQ(differences.size(), std::size_t{kSamples});
  for (int d : differences) EXPECT_LE(std::abs(d), 1);
  // The transmitter reads its clock a few milliseconds before its reply reaches the PC:
  // only a second that turns in between makes the rows differ.
  EXPECT_GE(count(0) * 10, kSamples * 9);
}

TEST_F(ClockAgreementTest, ClockHalfASecondBehindDiffersByOneSecondHalfTheTime) {
  startTransmitter(-500);
  sample();
  report("--clock-offset -500");
  ASSERT_EQ(differences.size(), std::size_t{kSamples});
  // Never ahead and never further behind than the second that half a second can make.
  for (int d : differences) EXPECT_TRUE(d == 0 || d == -1) << d;
  // Behind by one exactly when the PC's second is in its first half; the samples are
  // spread evenly over the second, so about half of them. A PC row read some 265 ms
  // late, at the handling of the reply, would make it three quarters.
  EXPECT_GE(count(-1) * 10, kSamples * 3);
  EXPECT_LE(count(-1) * 10, kSamples * 7);
}

}  // namespace
}  // namespace tamrelo::e2e
