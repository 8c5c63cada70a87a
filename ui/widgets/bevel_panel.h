#pragma once

#include <QFrame>

namespace tamrelo::ui {

// A panel with a lowered outer and a raised inner bevel, one pixel each, its text in the
// colour of caption text.
class BevelPanel : public QFrame {
  Q_OBJECT

 public:
  explicit BevelPanel(QWidget* parent = nullptr);

  static constexpr int kBevelWidthPx = 1;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tamrelo::ui
