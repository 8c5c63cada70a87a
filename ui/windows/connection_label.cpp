#include "connection_label.h"

#include "ui/look/caption_fit.h"
#include "ui/look/window_font.h"
#include "ui/widgets/fitted_label.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace tamrelo::ui {
namespace {

constexpr int kLabelLeftPx = 16;
constexpr int kLabelTopPx = 256;
constexpr int kLabelWidthPx = 336;
constexpr int kLabelHeightPx = 13;
constexpr int kLabelFontPx = 11;
// A sentence narrowed further than this is hard to read; what still does not fit is cut,
// and the tooltip has it whole.
constexpr int kMinNarrowedStretchPercent = 80;

// A screen reader reads the line by its accessible name: the whole sentence, with a port
// name that the screen shortens unshortened. A new name is told to the reader (Qt sends
// a NameChanged event for it); the same one again is not.
void nameForReaders(QLabel* label, const QString& whole) {
  if (label->accessibleName() != whole) label->setAccessibleName(whole);
}

}  // namespace

QLabel* makeTextLine(QWidget* parent, const char* name, const QRect& box, const QString& role) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(box);
  label->setFont(windowFont(kLabelFontPx));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Port names and the system's reasons are shown as they are, never as markup.
  label->setTextFormat(Qt::PlainText);
  // A reader reads the line by its name, which is what it says (see nameForReaders); what
  // the line is for is its description.
  label->setAccessibleDescription(role);
  return label;
}

QLabel* makeConnectionLabel(QWidget* clientArea) {
  return makeTextLine(clientArea, "Label13",
                      {kLabelLeftPx, kLabelTopPx, kLabelWidthPx, kLabelHeightPx},
                      QCoreApplication::translate("ConnectionLine", "Verbindung"));
}

void showNarrowedText(QLabel* label, const QString& text) {
  showConnectionText(label, {text, {}, {}, /*narrowToFit=*/true});
}

void showConnectionText(QLabel* label, const LineText& text) {
  QFont font = windowFont(kLabelFontPx);
  if (text.narrowToFit && QFontMetrics(font).horizontalAdvance(text.whole()) > label->width()) {
    font.setStretch(
        std::max(kMinNarrowedStretchPercent, fittingStretch(font, text.whole(), label->width())));
  }
  if (label->font() != font) label->setFont(font);
  const QFontMetrics metrics(font);
  growToShowWholeLines(label);
  const QString shown = fittedLineText(text, label->width(), [&metrics](const QString& part) {
    return metrics.horizontalAdvance(part);
  });
  // A QLabel tells readers of a new text itself, but only while it has no accessible
  // name: a name goes first and an empty one last, so that each change is told once.
  if (!text.whole().isEmpty()) nameForReaders(label, text.whole());
  if (label->text() != shown) label->setText(shown);
  label->setToolTip(shown == text.whole() ? QString() : text.whole());
  if (text.whole().isEmpty()) nameForReaders(label, {});
}

}  // namespace tamrelo::ui
