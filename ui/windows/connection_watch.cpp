/*
 * Ties the serial port's state events, the window's sends and two timers to one line of text.
 * State changes, refused sends, queries and routed replies go into line_, and refresh() then draws
 * the label from it. While line_ wants the port open, a repeating timer retries; a single-shot one
 * redraws the line when a reply's deadline passes. Waiting is measured on the steady clock, so
 * that setting the PC's clock does not disturb it.
 */
#include "connection_watch.h"

#include "link/serial_port_ng.h"
#include "protocol/request_mode.h"
#include "ui/look/window_font.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTimer>

namespace tamrelo::ui {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLabelLeftPx = 16;
constexpr int kLabelTopPx = 256;
constexpr int kLabelWidthPx = 336;
constexpr int kLabelHeightPx = 13;
constexpr int kLabelFontPx = 11;

// The line with the port name shortened in its middle until the whole fits `widthPx`.
QString fitted(const ConnectionLine::Text& text, const QFontMetrics& metrics, int widthPx) {
  if (metrics.horizontalAdvance(text.whole()) <= widthPx) return text.whole();
  // The words around the port name are never shortened: if they take 250 px of 336, the name gets
  // 86; if they alone are too wide, it gets 0.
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

ConnectionWatch::ConnectionWatch(link::TSerialPortNG* port, QLabel* label, WallClock wallClock,
                                 QObject* parent)
    : QObject(parent),
      port_(port),
      label_(label),
      wallClock_(std::move(wallClock)),
      reopenTimer_(new QTimer(this)),
      deadlineTimer_(new QTimer(this)) {
  reopenTimer_->setInterval(kReopenInterval);
  connect(reopenTimer_, &QTimer::timeout, this, [this] { reopen(); });
  deadlineTimer_->setSingleShot(true);
  connect(deadlineTimer_, &QTimer::timeout, this, [this] { refresh(); });
  port_->OnStateEvent = [this](link::TSerialPortNG*, const link::PortState& state) {
    onState(state);
  };
}

ConnectionWatch::~ConnectionWatch() {
  // The callback captures this object, so a port that outlives it must not keep it.
  if (port_) port_->OnStateEvent = nullptr;
}

bool ConnectionWatch::openForSending() {
  if (port_->Active()) return true;
  line_.sendRefused(port_->CommPort());
  refresh();
  return false;
}

bool ConnectionWatch::send(const QByteArray& frame) {
  if (!openForSending()) return false;
  port_->SendString(frame);
  return true;
}

bool ConnectionWatch::sendQuery(std::int32_t mode, const QByteArray& frame) {
  // A closed port is left to send(), which shows the refusal; RequestMode stays untouched.
  if (!port_->Active()) return send(frame);
  protocol::RequestMode = mode;
  send(frame);
  line_.querySent(mode, Clock::now());
  refresh();
  return true;
}

void ConnectionWatch::poll(std::int32_t mode, const QByteArray& frame) {
  if (!port_->Active() || line_.replies().mainWindowQueryWaits(Clock::now())) return;
  sendQuery(mode, frame);
}

void ConnectionWatch::replyRouted() {
  line_.replyRouted(wallClock_().time());
  refresh();
}

QString ConnectionWatch::text() const { return line_.text(Clock::now()).whole(); }

bool ConnectionWatch::reopening() const { return reopenTimer_->isActive(); }

void ConnectionWatch::onState(const link::PortState& state) {
  line_.portState(state, port_->CommPort(), reopening_);
  // One timer, started once: a failed retry must not push the next one back.
  if (!line_.wantsReopen()) {
    reopenTimer_->stop();
  } else if (!reopenTimer_->isActive()) {
    reopenTimer_->start();
  }
  refresh();
}

void ConnectionWatch::reopen() {
  // Set only during setActive(), so that onState() can tell line_ that a state reported meanwhile
  // comes from a retry.
  reopening_ = true;
  port_->setActive(true);
  reopening_ = false;
}

void ConnectionWatch::refresh() {
  const auto now = Clock::now();
  if (const auto deadline = line_.replies().deadline(); deadline && *deadline > now) {
    // A running timer is not restarted: if the deadline has moved later, it fires early and
    // refresh() starts it again for the rest.
    if (!deadlineTimer_->isActive()) {
      // Rounded up, 1.2 ms to 2 ms, since truncating would end the wait short of the deadline.
      deadlineTimer_->start(std::chrono::ceil<std::chrono::milliseconds>(*deadline - now));
    }
  } else {
    deadlineTimer_->stop();
  }
  // The label may be deleted before this object; the timer above is kept up regardless.
  if (!label_) return;
  const ConnectionLine::Text text = line_.text(now);
  const QString shown = fitted(text, label_->fontMetrics(), label_->width());
  if (label_->text() != shown) label_->setText(shown);
  label_->setToolTip(shown == text.whole() ? QString() : text.whole());
}

}  // namespace tamrelo::ui
