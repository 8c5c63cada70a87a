/*
 * Assembles the window icon from pixel words compiled into the program.
 */
#include "app_icon.h"
#include "app_icon_pixels.h"

#include <QImage>
#include <QPixmap>

namespace tamrelo::app {

QIcon applicationIcon() {
  QIcon icon;
  for (const BuiltIcon& built : builtIcons()) {
    // The image reads the words in place; a row of 32 pixels takes 32 * 4 = 128 bytes.
    const QImage image(reinterpret_cast<const uchar*>(built.pixels), built.sizePx, built.sizePx,
                       built.sizePx * int{sizeof(std::uint32_t)},
                       QImage::Format_ARGB32_Premultiplied);
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace tamrelo::app
