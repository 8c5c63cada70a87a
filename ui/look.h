#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QString>

class QLabel;

namespace tamrelo::ui {

// The title of the application: names the main window and captions the error boxes.
QString applicationTitle();

// "MS Sans Serif" where the system has it, otherwise the platform's sans-serif face,
// at the given pixel size (the layout is in pixels, so the size is too).
QFont windowFont(int pixelSize);

// Narrows the label's font just enough for its text to fit its width (or a percent more,
// where the prediction of the fitting stretch errs), so that a face wider than the one
// the layout was drawn for does not cut the text off.
void condenseToFit(QLabel* label);

// A label of one of the program's windows, the one way all three make them: placed in
// its box, its text from the top left, in `font` narrowed (condenseToFit) so that the
// whole text shows.
QLabel* makeFittedLabel(QWidget* parent, const QString& name, const QString& text,
                        const QFont& font, const QRect& box);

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
