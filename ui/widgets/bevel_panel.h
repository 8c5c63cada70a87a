#pragma once

#include <QFrame>

namespace tamrelo::ui {

// A panel with a lowered outer and a raised inner bevel, one pixel each. Its captions
// take the window's text colour: the application's would be a dark theme's light text,
// while the window stays light.
class BevelPanel : public QFrame {
  Q_OBJECT

 public:
  explicit BevelPanel(QWidget* parent = nullptr);

  static constexpr int kBevelWidthPx = 1;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tamrelo::ui
