/*
 * Checks the bytes of the four request frames and which error comes back when a field cannot be
 * sent. The two queries are a single letter; the clock-set and configuration frames are a letter
 * followed by one byte per field. The builders return either the frame or a TextError, which holds
 * the kind of error and the text as typed. The configuration tests start from initialFields(), let
 * each row edit it and compare the frame or the first error in frame order.
 */
#include "protocol/frames.h"
#include "protocol/integer_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace tamrelo::protocol {
namespace {

TextError notInteger(const QString& text) { return {TextError::Kind::NotInteger, text}; }
TextError outOfRange(const QString& text) { return {TextError::Kind::OutOfRange, text}; }

std::string describe(const TextError& error) {
  return (error.kind == TextError::Kind::NotInteger ? "not integer text: '" : "out of range: '") +
         error.text.toStdString() + "'";
}

// Appends byte by byte, because a QByteArray made from a C string would end at the first zero, and
// the configuration frame has zeros for minute and second. Taking unsigned char lets the rows
// write values such as 0xFF without a cast.
QByteArray bytes(std::initializer_list<unsigned char> values) {
  QByteArray out;
  for (unsigned char v : values) out.append(static_cast<char>(v));
  return out;
}

// The main window's values at start: day 1, 15:00:00; identifier 1, five
// transmitters, 60 s, 100 runs (texts in frame order).
ConfigFields initialFields() {
  // A start field holds a value beside its text, while the other four are text alone. An empty
  // value stands for a text that is no number.
  ConfigFields fields;
  fields.start = {SpinValue{1, "1"}, SpinValue{15, "15"}, SpinValue{0, "0"}, SpinValue{0, "0"}};
  fields.texts = {"1", "5", "60", "100"};
  return fields;
}

TEST(Frames, QueriesAreOneLetter) {
  EXPECT_EQ(clockQueryFrame(), QByteArray("A"));
  EXPECT_EQ(configQueryFrame(), QByteArray("B"));
}

TEST(Frames, ClockSetFrameCarriesTheRawValues) {
  const auto frame = buildClockSetFrame({"3", "9", "5", "7"});
  // The message after << is evaluated only when the assertion fails, so error() is not called on a
  // frame that was built.
  ASSERT_TRUE(frame.ok()) << describe(frame.error());
  EXPECT_EQ(frame.value(), bytes({0x43, 0x03, 0x09, 0x05, 0x07}));
  // One letter and four values make 5 bytes, the count from which the clock-set timing derives the
  // line time.
  EXPECT_EQ(frame.value().size(), kClockSetFrameBytes);
}

TEST(Frames, ClockSetFrameStopsAtTheFirstBadField) {
  // The second row has two bad fields, 256 and x, and expects only the first. The last row shows
  // that a space after the digits makes a text no integer.
  const struct {
    ClockSetTexts texts;
    TextError error;
  } cases[] = {
      {{"3", "", "5", "7"}, notInteger("")},
      {{"3", "9", "256", "x"}, outOfRange("256")},
      {{"-1", "9", "5", "7"}, outOfRange("-1")},
      {{"3", "9", "5", " 7 "}, notInteger(" 7 ")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(describe(c.error));
    const auto frame = buildClockSetFrame(c.texts);
    ASSERT_FALSE(frame.ok());
    EXPECT_EQ(frame.error(), c.error);
  }
}

TEST(Frames, ConfigFrameFromTheInitialValues) {
  const auto frame = buildConfigFrame(initialFields());
  ASSERT_TRUE(frame.ok()) << describe(frame.error());
  // 0x44 is the letter D. After it come day 1, 15:00:00 as 0x0F 0x00 0x00, then 1, 5, 60 as 0x3C
  // and 100 as 0x64.
  EXPECT_EQ(frame.value(), bytes({0x44, 0x01, 0x0F, 0x00, 0x00, 0x01, 0x05, 0x3C, 0x64}));
  EXPECT_EQ(frame.value().size(), kConfigFrameBytes);
}

struct ConfigCase {
  const char* name;
  // Changes a fresh copy of the initial fields, so a row names only what differs and rows cannot
  // affect each other.
  std::function<void(ConfigFields&)> edit;
  QByteArray frame;  // empty: the build fails with `error`
  TextError error;
};

// gtest finds this overload through the namespace of ConfigCase, so it must stay in the same one.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

class ConfigFrameTest : public testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigFrameTest, BuildsOrReportsTheFirstBadFieldInFrameOrder) {
  const ConfigCase& c = GetParam();
  ConfigFields fields = initialFields();
  c.edit(fields);
  const auto frame = buildConfigFrame(fields);
  if (c.frame.isEmpty()) {
    ASSERT_FALSE(frame.ok()) << "built " << frame.value().toHex().toStdString();
    EXPECT_EQ(frame.error(), c.error);
  } else {
    ASSERT_TRUE(frame.ok()) << describe(frame.error());
    EXPECT_EQ(frame.value(), c.frame);
  }
}

// A field must fit one byte, 0 to 255, whatever notation it is typed in: $FF passes as 255, while
// $FFFFFFFF reads as -1 and is out of range. The error still quotes the text as typed.
const ConfigCase kConfigCases[] = {
    {"Runs255", [](ConfigFields& f) { f.texts[3] = "255"; },
     bytes({0x44, 0x01, 0x0F, 0x00, 0x00, 0x01, 0x05, 0x3C, 0xFF}), {}},
    {"RunsHex", [](ConfigFields& f) { f.texts[3] = "$FF"; },
     bytes({0x44, 0x01, 0x0F, 0x00, 0x00, 0x01, 0x05, 0x3C, 0xFF}), {}},
    {"TextsInFrameOrder",
     [](ConfigFields& f) { f.texts = {"2", "3", " 120", "0x0A"}; },
     bytes({0x44, 0x01, 0x0F, 0x00, 0x00, 0x02, 0x03, 0x78, 0x0A}), {}},
    {"Runs256", [](ConfigFields& f) { f.texts[3] = "256"; }, {},
     outOfRange("256")},
    {"RunsMinusOne", [](ConfigFields& f) { f.texts[3] = "-1"; }, {},
     outOfRange("-1")},
    {"EmptyRuns", [](ConfigFields& f) { f.texts[3] = ""; }, {}, notInteger("")},
    {"HexPatternIsNegative", [](ConfigFields& f) { f.texts[2] = "$FFFFFFFF"; }, {},
     outOfRange("$FFFFFFFF")},
    {"FirstOfTwoBadTexts",
     [](ConfigFields& f) {
       f.texts[1] = "fünf";
       f.texts[3] = "999";
     },
     {}, notInteger("fünf")},
    {"RangeBeforeConversion",
     [](ConfigFields& f) {
       // Each field is converted and checked for range before the next one is looked at, so 300 is
       // reported although a later text is no integer at all.
       f.texts[0] = "300";
       f.texts[1] = "";
     },
     {}, outOfRange("300")},
    {"StartValueOutOfRange", [](ConfigFields& f) { f.start[1] = SpinValue{-5, "-5"}; }, {},
     outOfRange("-5")},
    {"StartTextNotANumber", [](ConfigFields& f) { f.start[1] = SpinValue{std::nullopt, "n"}; },
     {}, notInteger("n")},
    {"StartTextBeforeTexts",
     [](ConfigFields& f) {
       // The start values come before the texts in the frame, so the last of them is reported
       // ahead of any bad text.
       f.start[3] = SpinValue{std::nullopt, ""};
       f.texts[3] = "256";
     },
     {}, notInteger("")},
    {"StartValueBeforeTexts",
     [](ConfigFields& f) {
       f.start[3] = SpinValue{1000, "1000"};
       f.texts[0] = "";
     },
     {}, outOfRange("1000")},
};

INSTANTIATE_TEST_SUITE_P(Table, ConfigFrameTest, testing::ValuesIn(kConfigCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tamrelo::protocol
