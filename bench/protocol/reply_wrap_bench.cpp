// Prints how long the reply buffer takes to take in a full 3072-byte cluster when it
// measures with a real font, as the main window does. Not a test: figures only.

#include "protocol/reply_buffer.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <chrono>
#include <cstdio>

using tamrelo::protocol::ReplyBuffer;

namespace {

constexpr int kClusterBytes = 3072;
constexpr int kRounds = 200;

// Appends whole copies of the piece until the size is reached, then cuts, so the last copy may be
// partial: 14 bytes of numeric lines need 220 copies, 3080 bytes, of which 8 are cut off. An empty
// piece would loop forever.
QByteArray repeatedTo(const QByteArray& piece) {
  QByteArray out;
  while (out.size() < kClusterBytes) out += piece;
  return out.left(kClusterBytes);
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before the application object, whose constructor picks the platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(11);
  const QFontMetrics metrics(font);

  const struct {
    const char* name;
    QByteArray cluster;
  } clusters[] = {
      {"numeric lines", repeatedTo("12\r\n8\r\n30\r\n5\r\n")},
      {"one line of words", repeatedTo("12 345 6789 ")},
      {"one line, no space", QByteArray(kClusterBytes, '7')},
      {"binary noise", repeatedTo(QByteArray("\x01\xFE\x7F\x20\x0D\x41\x90", 7))},
  };

  std::printf("%-22s %12s %14s %10s %7s\n", "cluster (3072 bytes)", "us/cluster", "measure calls",
              "chars/byte", "lines");
  for (const auto& c : clusters) {
    long long calls = 0;
    long long chars = 0;
    // The counting and the copy made by toString() run inside the timed rounds, so their cost is
    // part of the time printed.
    ReplyBuffer buffer([&](QStringView text) {
      ++calls;
      chars += text.size();
      return metrics.horizontalAdvance(text.toString());
    });
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round) {
      // Every round starts from an emptied buffer, so lineCount() below tells the lines of one
      // cluster, not of all rounds.
      buffer.clear();
      buffer.add(c.cluster);
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    // Totals are divided back to one cluster. For chars/byte, 614400 characters measured over 200
    // rounds of 3072 bytes give 1.0; a higher figure means text was measured more than once.
    std::printf("%-22s %12.1f %14lld %10.1f %7d\n", c.name, elapsed.count() / kRounds,
                calls / kRounds, static_cast<double>(chars) / kRounds / kClusterBytes,
                buffer.lineCount());
  }
  return 0;
}
