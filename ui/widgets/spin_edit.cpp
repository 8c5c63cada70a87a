/*
 * A spin box whose text is the only store of its value: reading parses the text afresh, and
 * writing replaces it. Qt's own validation is switched off, so out-of-range numbers and words can
 * stand in the field until focus leaves it or a step is made.
 */
#include "spin_edit.h"

#include "protocol/integer_text.h"

#include <QLineEdit>

#include <algorithm>

namespace tamrelo::ui {

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
  // The user may type anything; nothing is corrected while typing.
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
  setKeyboardTracking(true);
  lineEdit()->setText(QStringLiteral("0"));
}

void TSpinEdit::setRange(std::int32_t min, std::int32_t max) {
  min_ = min;
  // A maximum below the minimum leaves a range of one value, as std::clamp needs ordered bounds.
  // The text stays untouched until the next commit or step.
  max_ = std::max(min, max);
}

protocol::Result<std::int32_t> TSpinEdit::value() const {
  return protocol::parseIntegerText(text());
}

std::int32_t TSpinEdit::numberOrMinimum() const {
  const auto parsed = value();
  return parsed ? parsed.value() : min_;
}

void TSpinEdit::setValue(std::int32_t value) {
  const QString text = QString::number(clamp(value));
  // Setting even the same text would move the cursor and clear the undo history.
  if (lineEdit()->text() != text) lineEdit()->setText(text);
}

void TSpinEdit::commitText() {
  const auto parsed = protocol::parseIntegerText(text());
  if (!parsed) return;  // a non-number stays as typed
  if (parsed.value() < min_ || parsed.value() > max_) setValue(parsed.value());
}

void TSpinEdit::stepBy(int steps) {
  if (steps == 0) return;
  const std::int64_t direction = steps > 0 ? 1 : -1;
  // Added in 64 bits, so a step from the largest 32-bit number cannot overflow. With 0 to 100,
  // "250" steps down to 249 and lands on 100.
  setValue(clamp(std::int64_t{numberOrMinimum()} + direction));
  selectAll();
}

QValidator::State TSpinEdit::validate(QString& /*input*/, int& /*pos*/) const {
  return QValidator::Acceptable;
}

void TSpinEdit::fixup(QString& /*input*/) const {}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
  const std::int32_t current = numberOrMinimum();
  StepEnabled enabled = StepNone;
  if (current < max_) enabled |= StepUpEnabled;
  if (current > min_) enabled |= StepDownEnabled;
  return enabled;
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
  QAbstractSpinBox::focusOutEvent(event);
  commitText();
}

std::int32_t TSpinEdit::clamp(std::int64_t value) const {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, min_, max_));
}

}  // namespace tamrelo::ui
