#pragma once

#include <QLabel>

namespace tamrelo::ui {

// The main window's banner (Image1): shows bannerImage() at the device pixel ratio the
// label is painted at, so that the banner is as sharp on a scaled desktop as at 100 %,
// and again at the new ratio when the window moves to a screen of another.
class BannerLabel : public QLabel {
 public:
  explicit BannerLabel(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showBannerAt(qreal devicePixelRatio);
};

}  // namespace tamrelo::ui
