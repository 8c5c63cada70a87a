#include "banner_label.h"

#include "ui/look/banner.h"

#include <QPixmap>

namespace tamrelo::ui {

BannerLabel::BannerLabel(QWidget* parent) : QLabel(parent) { showBannerAt(devicePixelRatioF()); }

void BannerLabel::paintEvent(QPaintEvent* event) {
  // The painter knows the ratio it draws at; no event tells it on every platform when a
  // window moves to a screen of another ratio.
  showBannerAt(devicePixelRatioF());
  QLabel::paintEvent(event);
}

void BannerLabel::showBannerAt(qreal devicePixelRatio) {
  if (!pixmap().isNull() && qFuzzyCompare(pixmap().devicePixelRatio(), devicePixelRatio)) return;
  setPixmap(QPixmap::fromImage(bannerImage(devicePixelRatio)));
}

}  // namespace tamrelo::ui
