/*
 * Checks how the number field treats what is typed, written by code or stepped with keys and
 * wheel. Typed text stays as it is, even out of range, until the focus leaves; value() meanwhile
 * reports the number or an error naming the text. setValue() and steps keep to the range at once.
 * Each test gets a fresh field from the fixture, with the range 1 to 31 and the value 15.
 */
#include "ui/widgets/spin_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <optional>

namespace tamrelo::ui {
namespace {

constexpr std::int32_t kMin = 1;
constexpr std::int32_t kMax = 31;

// Typing goes through the keyboard, as the user's does.
void type(TSpinEdit& spin, const QString& text) {
  // Emptying the field first makes the typed keys replace the old value; with an empty text it
  // simply stays empty.
  spin.selectAll();
  QTest::keyClick(&spin, Qt::Key_Delete);
  QTest::keyClicks(&spin, text);
}

class SpinEditTest : public ::testing::Test {
 protected:
  SpinEditTest() {
    // The range comes first, as setValue() pulls its argument into the range in force. 15 is far
    // enough from both ends for a step either way.
    spin.setRange(kMin, kMax);
    spin.setValue(15);
  }
  TSpinEdit spin;
};

// No value: the text is not a number.
constexpr std::optional<std::int32_t> kNoNumber;

struct TextCase {
  const char* name;
  const char* typed;
  // Reported before leaving the field: not pulled into range; none for a text that is
  // not a number, which is reported as the error naming it.
  std::optional<std::int32_t> value;
  const char* afterLeaving;  // the text once the focus has left
};

class SpinEditTextTest : public SpinEditTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SpinEditTextTest, ReportsTypedNumberAndPullsItIntoRangeOnFocusOut) {
  const TextCase& c = GetParam();
  type(spin, QString::fromUtf8(c.typed));
  ASSERT_EQ(spin.text(), QString::fromUtf8(c.typed)) << "typing is never corrected";
  const auto value = spin.value();
  if (c.value) {
    ASSERT_TRUE(value) << "not read as a number";
    EXPECT_EQ(value.value(), *c.value);
  } else {
    // The message is evaluated only when the assertion fails, which is when there is a number to
    // print.
    ASSERT_FALSE(value) << "read as " << value.value();
    EXPECT_EQ(value.error(),
              (protocol::TextError{protocol::TextError::Kind::NotInteger, c.typed}));
  }

  // Sent straight to the field, the event is handled before the next line reads the text, and no
  // window has to be shown or hold the focus.
  QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(&spin, &focusOut);
  EXPECT_EQ(spin.text(), QString::fromUtf8(c.afterLeaving));
}

// $ and 0x both mark hexadecimal: $1F is 16 + 15 = 31, 0x40 is 4 · 16 = 64. A number within the
// range keeps its spelling on leaving, leading spaces included; one outside is rewritten in
// decimal. A trailing space makes the text no number, and such texts stay as typed.
INSTANTIATE_TEST_SUITE_P(
    Texts, SpinEditTextTest,
    ::testing::Values(TextCase{"InRange", "7", 7, "7"},
                      TextCase{"AboveMax", "75", 75, "31"},
                      TextCase{"BelowMin", "-4", -4, "1"},
                      TextCase{"Zero", "0", 0, "1"},
                      TextCase{"HexInRange", "$1F", 31, "$1F"},
                      TextCase{"HexAboveMax", "0x40", 64, "31"},
                      TextCase{"LeadingSpaces", "  9", 9, "  9"},
                      TextCase{"Empty", "", kNoNumber, ""},
                      TextCase{"Letters", "abc", kNoNumber, "abc"},
                      TextCase{"TrailingSpace", "9 ", kNoNumber, "9 "}),
    [](const auto& row) { return std::string(row.param.name); });

// Unlike typing, a value set by code is corrected without waiting for the focus to leave.
TEST_F(SpinEditTest, WrittenValueIsPulledIntoRange) {
  spin.setValue(99);
  EXPECT_EQ(spin.text(), "31");
  spin.setValue(-1);
  EXPECT_EQ(spin.text(), "1");
  spin.setValue(12);
  EXPECT_EQ(spin.text(), "12");
}

struct StepCase {
  const char* name;
  std::int32_t start;
  Qt::Key key;
  const char* after;
};

class SpinEditKeyTest : public SpinEditTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SpinEditKeyTest, StepsByExactlyOneAndStopsAtTheEnds) {
  const StepCase& c = GetParam();
  spin.setValue(c.start);
  QTest::keyClick(&spin, c.key);
  EXPECT_EQ(spin.text(), QString::fromUtf8(c.after));
}

// The page keys step by one as well, where a QSpinBox would step by ten. At the ends the value
// stays; it does not wrap from 31 to 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, SpinEditKeyTest,
    ::testing::Values(StepCase{"Up", 15, Qt::Key_Up, "16"},
                      StepCase{"Down", 15, Qt::Key_Down, "14"},
                      StepCase{"PageUpStepsOne", 15, Qt::Key_PageUp, "16"},
                      StepCase{"PageDownStepsOne", 15, Qt::Key_PageDown, "14"},
                      StepCase{"UpStopsAtMax", kMax, Qt::Key_Up, "31"},
                      StepCase{"PageUpStopsAtMax", kMax, Qt::Key_PageUp, "31"},
                      StepCase{"DownStopsAtMin", kMin, Qt::Key_Down, "1"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SpinEditTest, StepsFromTypedTextAndPullsItIntoRange) {
  type(spin, QStringLiteral("75"));
  // The step counts from the typed 75. Had that been pulled to 31 first, the result would be 30.
  spin.stepBy(-1);
  EXPECT_EQ(spin.text(), "31") << "74 pulled into range";
  type(spin, QStringLiteral("abc"));
  // Only one step is taken for the 3: from the minimum, 1 + 1 = 2.
  spin.stepBy(3);
  EXPECT_EQ(spin.text(), "2") << "a non-number counts as the minimum";
}

TEST_F(SpinEditTest, WheelStepsByOne) {
  const QPointF centre(spin.width() / 2.0, spin.height() / 2.0);
  // Three notches in one event, as a fast wheel delivers them.
  QWheelEvent wheel(centre, spin.mapToGlobal(centre), QPoint(), QPoint(0, 3 * 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  // A notch is 120 units of angle, so 360 would be three steps, yet 15 becomes 16.
  QApplication::sendEvent(&spin, &wheel);
  EXPECT_EQ(spin.text(), "16");
}

}  // namespace
}  // namespace tamrelo::ui
