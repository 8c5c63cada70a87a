// What the window icon costs at start-up: making it (from pixels decoded at build time,
// or, in a cross build, from the PNGs in the resources) and turning it into the pixels a
// window system is handed (all carried sizes, as the X11 plugin does
// when the main window is first shown), and the memory they take. Not a test: it
// prints figures.
//
//   build/bench/ui/tamrelo_window_icon_cost [rounds]     (default 200)

#include "bench_start.h"
#include "app/app_icon.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultRounds = 200;
constexpr double kNsPerUs = 1000.0;

// One start-up's worth: decode the icon, then hand every size on as 32-bit ARGB pixels.
qint64 oneRoundNs(qint64* pixelBytes) {
  QElapsedTimer timer;
  timer.start();
  const QIcon icon = tamrelo::app::applicationIcon();
  qint64 bytes = 0;
  for (const QSize& size : icon.availableSizes()) {
    const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    bytes += image.sizeInBytes();
  }
  const qint64 elapsed = timer.nsecsElapsed();
  *pixelBytes = bytes;
  return elapsed;
}

// The image format plugins mapped into this process (Linux: /proc/self/maps).
std::set<std::string> imageFormatPlugins() {
  std::set<std::string> found;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    const auto at = line.find("/imageformats/");
    if (at != std::string::npos) found.insert(line.substr(at + 1));
  }
  return found;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Offscreen, but not set up as the program: the icon is what is measured.
  const tamrelo::bench::OffscreenPlatform offscreen;
  QApplication application(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;

  qint64 pixelBytes = 0;
  const qint64 firstNs = oneRoundNs(&pixelBytes);  // includes Qt's first look for image plugins
  std::vector<qint64> ns;
  for (int i = 0; i < rounds; ++i) ns.push_back(oneRoundNs(&pixelBytes));
  std::sort(ns.begin(), ns.end());

  qint64 resourceBytes = 0;
  int files = 0;
  for (QDirIterator it(QStringLiteral(":/icons")); it.hasNext();) {
    resourceBytes += QFileInfo(it.next()).size();
    ++files;
  }

  if (files == 0) {
    std::printf("window icon: decoded when the program was built; no PNG in its resources\n");
  } else {
    std::printf("window icon: %d PNGs, %lld bytes in the program's resources\n", files,
                static_cast<long long>(resourceBytes));
  }
  std::printf("decoded pixels of all sizes: %lld bytes\n", static_cast<long long>(pixelBytes));
  const std::set<std::string> plugins = imageFormatPlugins();
  std::printf("image format plugins loaded: %zu", plugins.size());
  for (const std::string& plugin : plugins) std::printf(" %s", plugin.c_str());
  std::printf("\n");
  std::printf("first decode: %.0f us\n", static_cast<double>(firstNs) / kNsPerUs);
  std::printf("decode over %d rounds: median %.0f us, 90th percentile %.0f us\n", rounds,
              static_cast<double>(ns[ns.size() / 2]) / kNsPerUs,
              static_cast<double>(ns[ns.size() * 9 / 10]) / kNsPerUs);
  return 0;
}
