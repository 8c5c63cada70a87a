#pragma once

#include "ui/look/caption_stretches.h"
#include "ui/look/captions.h"

#include <QLabel>

#include <optional>
#include <span>

class QFont;
class QPaintEvent;

namespace tamrelo::ui {

// A caption of one of the program's windows: placed in its box, its text from the top
// left, in the window font narrowed just enough for the whole text to show; the box
// grows downward where the face's lines are taller (growToShowWholeLines).
//
// How far to narrow it was worked out when the program was built. Measuring it again
// would cost a font engine for every stretch tried, most of a start-up's font work, so
// the build's stretch is taken where the fonts here are the build's; it is checked once,
// with the engine that draws it, when the label is first painted.
// A line of text as tall as a line of its font: a label whose box is lower than that
// grows downward to it (the face here may be taller than the one the box was drawn for).
void growToShowWholeLines(QLabel* label);

class FittedLabel : public QLabel {
 public:
  FittedLabel(QWidget* parent, const Caption& caption);
  // With `stretch` in place of the build's: measured at once where there is none.
  FittedLabel(QWidget* parent, const Caption& caption, std::optional<int> stretch);

  // The build's stretch for `caption`, where this build carries one for the window font's
  // family. Whether the fonts here are the build's is told at the first paint.
  static std::optional<int> builtStretchFor(const Caption& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool checkOnPaint_ = false;
  bool checkHeightOnPaint_ = true;
};

}  // namespace tamrelo::ui
