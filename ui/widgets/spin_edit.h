#pragma once

#include "protocol/result.h"

#include <QAbstractSpinBox>

#include <cstdint>

namespace tamrelo::ui {

// A spin edit that keeps whatever the user types and interprets it only when asked:
//  - value() is the text read as integer text, NOT pulled into range; text that is
//    not a number is the error that names it, as a combo box's text is, so that
//    whoever reads the field stops rather than take a number that was never typed;
//  - leaving the field (or commitText()) pulls a number into range and keeps a
//    non-number as typed;
//  - setValue() and every step (arrows, keys, wheel, up/down buttons) pull into range;
//    a step always moves by exactly 1, whatever step count Qt asks for, and steps from
//    the minimum when the text is not a number.
class TSpinEdit : public QAbstractSpinBox {
  Q_OBJECT

 public:
  explicit TSpinEdit(QWidget* parent = nullptr);

  std::int32_t minimum() const { return min_; }
  std::int32_t maximum() const { return max_; }
  void setRange(std::int32_t min, std::int32_t max);

  protocol::Result<std::int32_t> value() const;
  void setValue(std::int32_t value);

  // What leaving the field does: a number outside the range becomes the nearer end.
  void commitText();

  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;

 protected:
  StepEnabled stepEnabled() const override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  std::int32_t clamp(std::int64_t value) const;
  // Where a step starts from.
  std::int32_t numberOrMinimum() const;

  std::int32_t min_ = 0;
  std::int32_t max_ = 100;
};

}  // namespace tamrelo::ui
