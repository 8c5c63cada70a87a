#include "protocol/frames.h"
#include "protocol/integer_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace tamrelo::protocol {
namespace {

QByteArray bytes(std::initializer_list<unsigned char> values) {
  QByteArray out;
  for (unsigned char v : values) out.append(static_cast<char>(v));
  return out;
}

// The main window's values at start: day 1, 15:00:00; identifier 1, five
// transmitters, 60 s, 100 runs (texts in frame order).
ConfigFields initialFields() {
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
  ASSERT_TRUE(frame.ok()) << frame.error().toStdString();
  EXPECT_EQ(frame.value(), bytes({0x43, 0x03, 0x09, 0x05, 0x07}));
  EXPECT_EQ(frame.value().size(), kClockSetFrameBytes);
}

TEST(Frames, ClockSetFrameStopsAtTheFirstBadField) {
  const struct {
    ClockSetTexts texts;
    QString error;
  } cases[] = {
      {{"3", "", "5", "7"}, conversionErrorMessage(u"")},
      {{"3", "9", "256", "x"}, "'256' liegt nicht im Bereich 0 bis 255."},
      {{"-1", "9", "5", "7"}, "'-1' liegt nicht im Bereich 0 bis 255."},
      {{"3", "9", "5", " 7 "}, conversionErrorMessage(u" 7 ")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error.toStdString());
    const auto frame = buildClockSetFrame(c.texts);
    ASSERT_FALSE(frame.ok());
    EXPECT_EQ(frame.error(), c.error);
  }
}

TEST(Frames, ConfigFrameFromTheInitialValues) {
  const auto frame = buildConfigFrame(initialFields());
  ASSERT_TRUE(frame.ok()) << frame.error().toStdString();
  EXPECT_EQ(frame.value(), bytes({0x44, 0x01, 0x0F, 0x00, 0x00, 0x01, 0x05, 0x3C, 0x64}));
  EXPECT_EQ(frame.value().size(), kConfigFrameBytes);
}

struct ConfigCase {
  const char* name;
  std::function<void(ConfigFields&)> edit;
  QByteArray frame;  // empty: the build fails with `error`
  QString error;
};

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
    ASSERT_TRUE(frame.ok()) << frame.error().toStdString();
    EXPECT_EQ(frame.value(), c.frame);
  }
}

const ConfigCase kConfigCases[] = {
    {"Runs255", [](ConfigFields& f) { f.texts[3] = "255"; },
     bytes({0x44, 0x01, 0x0F, 0x00, 0x00, 0x01, 0x05, 0x3C, 0xFF}), {}},
    {"RunsHex", [](ConfigFields& f) { f.texts[3] = "$FF"; },
     bytes({0x44, 0x01, 0x0F, 0x00, 0x00, 0x01, 0x05, 0x3C, 0xFF}), {}},
    {"TextsInFrameOrder",
     [](ConfigFields& f) { f.texts = {"2", "3", " 120", "0x0A"}; },
     bytes({0x44, 0x01, 0x0F, 0x00, 0x00, 0x02, 0x03, 0x78, 0x0A}), {}},
    {"Runs256", [](ConfigFields& f) { f.texts[3] = "256"; }, {},
     "'256' liegt nicht im Bereich 0 bis 255."},
    {"RunsMinusOne", [](ConfigFields& f) { f.texts[3] = "-1"; }, {},
     "'-1' liegt nicht im Bereich 0 bis 255."},
    {"EmptyRuns", [](ConfigFields& f) { f.texts[3] = ""; }, {}, conversionErrorMessage(u"")},
    {"HexPatternIsNegative", [](ConfigFields& f) { f.texts[2] = "$FFFFFFFF"; }, {},
     "'$FFFFFFFF' liegt nicht im Bereich 0 bis 255."},
    {"FirstOfTwoBadTexts",
     [](ConfigFields& f) {
       f.texts[1] = "fünf";
       f.texts[3] = "999";
     },
     {}, conversionErrorMessage(u"fünf")},
    {"RangeBeforeConversion",
     [](ConfigFields& f) {
       f.texts[0] = "300";
       f.texts[1] = "";
     },
     {}, "'300' liegt nicht im Bereich 0 bis 255."},
    {"StartValueOutOfRange", [](ConfigFields& f) { f.start[1] = SpinValue{-5, "-5"}; }, {},
     "'-5' liegt nicht im Bereich 0 bis 255."},
    {"StartValueBeforeTexts",
     [](ConfigFields& f) {
       f.start[3] = SpinValue{1000, "1000"};
       f.texts[0] = "";
     },
     {}, "'1000' liegt nicht im Bereich 0 bis 255."},
};

INSTANTIATE_TEST_SUITE_P(Table, ConfigFrameTest, testing::ValuesIn(kConfigCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tamrelo::protocol
