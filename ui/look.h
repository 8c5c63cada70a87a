#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QString>

namespace tamrelo::ui {

// The title of the application: names the main window and captions the error boxes.
QString applicationTitle();

// "MS Sans Serif" where the system has it, otherwise the platform's sans-serif face,
// at the given pixel size (the layout is in pixels, so the size is too).
QFont windowFont(int pixelSize);

// Whether the whole of `text` shows in `widthPx` pixels in `font`: its advance, and the
// strokes that reach past the last advance (a final "t").
bool showsWhole(const QFont& font, const QString& text, int widthPx);

// The widest stretch, in percent, at which `text` in `font` shows whole in `widthPx`
// pixels (or a percent less, where the prediction of the fitting stretch errs): 100 where
// it fits as it is, so that a face wider than the one the layout was drawn for does not
// cut the text off. Measuring costs a font engine per stretch tried.
int fittingStretch(QFont font, const QString& text, int widthPx);

// The colour of caption text. Qt offers no title-bar palette role, so the palette's
// window text colour stands in for it.
QColor captionTextColour();

// A window with a single fixed border: caption with system menu, minimise and close
// buttons, no maximise, no resizing.
Qt::WindowFlags fixedWindowFlags();

// Sets up a secondary window of the program: object name, caption, fixed client size,
// position on the screen, the window font and a solid background. Closing the main
// window ends the program even while such a window is open.
void setUpSecondaryWindow(QWidget* window, const QString& name, const QString& caption,
                          QSize client, QPoint position, const QColor& background);

// A panel with a lowered outer and a raised inner bevel, one pixel each.
class BevelPanel : public QFrame {
  Q_OBJECT

 public:
  explicit BevelPanel(QWidget* parent = nullptr);

  static constexpr int kBevelWidthPx = 1;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

inline constexpr int kBannerWidthPx = 556;
inline constexpr int kBannerHeightPx = 100;

// The banner of the main window: "Tamrelo" in dark blue at the left, a black-and-white
// fox at the right, on white; 24 bits per pixel.
QImage makeBannerImage();

}  // namespace tamrelo::ui
