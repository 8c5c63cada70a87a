#include "connection_label.h"

#include "ui/look/window_font.h"

#include <QFontMetrics>
#include <QLabel>

namespace tamrelo::ui {
namespace {

constexpr int kLabelLeftPx = 16;
constexpr int kLabelTopPx = 256;
constexpr int kLabelWidthPx = 336;
constexpr int kLabelHeightPx = 13;
constexpr int kLabelFontPx = 11;

// The line with the port name shortened in its middle until the whole fits `widthPx`.
QString fitted(const session::ConnectionLine::Text& text, const QFontMetrics& metrics,
               int widthPx) {
  if (metrics.horizontalAdvance(text.whole()) <= widthPx) return text.whole();
  const int forPort = widthPx - metrics.horizontalAdvance(text.before + text.after);
  return text.before + metrics.elidedText(text.port, Qt::ElideMiddle, forPort > 0 ? forPort : 0) +
         text.after;
}

}  // namespace

QLabel* makeConnectionLabel(QWidget* clientArea) {
  auto* label = new QLabel(clientArea);
  label->setObjectName(QStringLiteral("Label13"));
  label->setGeometry(kLabelLeftPx, kLabelTopPx, kLabelWidthPx, kLabelHeightPx);
  label->setFont(windowFont(kLabelFontPx));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Port names and the system's reasons are shown as they are, never as markup.
  label->setTextFormat(Qt::PlainText);
  label->setAccessibleName(QStringLiteral("Verbindung"));
  return label;
}

void showConnectionText(QLabel* label, const session::ConnectionLine::Text& text) {
  const QString shown = fitted(text, label->fontMetrics(), label->width());
  if (label->text() != shown) label->setText(shown);
  label->setToolTip(shown == text.whole() ? QString() : text.whole());
}

}  // namespace tamrelo::ui
