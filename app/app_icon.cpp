#include "app_icon.h"

#include <QImageReader>
#include <QPixmap>

namespace tamrelo::app {

QList<int> windowIconSizesPx() { return {16, 24, 32, 48, 64}; }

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

QString desktopEntryName() { return QStringLiteral(TAMRELO_APP_ID); }

}  // namespace tamrelo::app
