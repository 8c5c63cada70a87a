// A build that cannot run the tools it builds (a cross build) decodes the window icon's
// PNGs from the program's resources at start-up.
#include "app_icon.h"

#include <QImageReader>
#include <QPixmap>

namespace tamrelo::app {

QIcon applicationIcon() {
  QIcon icon;
  for (const int size : windowIconSizesPx()) {
    QImageReader reader(QStringLiteral(":/icons/%1x%1.png").arg(size), "png");
    // The format is known. Left to guess it, Qt would load every image format
    // plugin it finds to ask each whether it reads the file; PNG is built in.
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  return icon;
}

}  // namespace tamrelo::app
