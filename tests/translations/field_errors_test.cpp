// Every error a field can lead to reaches the user in English once the English
// translation is in: the conversion and range errors of the frames "Stellen" and
// "Übertragen" build, and the conversion error of a configuration reply's line, each as
// the error box shows it.
#include "protocol/error_text.h"
#include "protocol/frames.h"
#include "protocol/reply_buffer.h"
#include "protocol/reply_router.h"
#include "protocol/request_mode.h"
#include "ui/texts/text_error_message.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace tamrelo {
namespace {

using protocol::ConfigFields;
using protocol::SpinValue;

// Eight valid values, so the one field a case changes is the only possible cause of its error.
ConfigFields initialFields() {
  ConfigFields fields;
  fields.start = {SpinValue{1, "1"}, SpinValue{15, "15"}, SpinValue{0, "0"}, SpinValue{0, "0"}};
  fields.texts = {"1", "5", "60", "100"};
  return fields;
}

// Applies one edit to the valid fields and builds the frame. An empty result means the frame was
// built, which the test treats as a failure.
QString configFrameError(const std::function<void(ConfigFields&)>& edit) {
  ConfigFields fields = initialFields();
  edit(fields);
  const auto frame = protocol::buildConfigFrame(fields);
  return frame ? QString() : ui::errorMessage(frame.error());
}

QString clockFrameError(const protocol::ClockSetTexts& texts) {
  const auto frame = protocol::buildClockSetFrame(texts);
  return frame ? QString() : ui::errorMessage(frame.error());
}

// Fields that take a configuration reply, none of them looked at.
class IgnoredTargets : public protocol::ReplyTargets {
 public:
  void setTransmitterClockText(int, const QString&) override {}
  void setStartValue(int, std::int32_t) override {}
  void setConfigText(int, const QString&) override {}
  protocol::PcClock readPcClock() override { return {}; }
  void setClockTestTransmitterText(int, const QString&) override {}
  void setClockTestPcClock(const protocol::PcClock&) override {}
};

QString configReplyError(const QByteArray& reply) {
  protocol::ReplyBuffer buffer([](QStringView text) { return static_cast<int>(text.size()); });
  buffer.add(reply);
  // The reply's lines are bare numbers, so the mode tells routeReply to read them as a
  // configuration.
  std::int32_t mode = protocol::kConfigReply;
  IgnoredTargets targets;
  const auto error = protocol::routeReply(buffer, mode, targets);
  return error ? ui::errorMessage(*error) : QString();
}

struct FieldErrorCase {
  const char* name;
  // Called in the test body, after SetUp has installed the translator. The table is initialised
  // before main, too early to build a translated text there.
  std::function<QString()> error;
  const char16_t* shownInEnglish;  // as the error box shows it
};

void PrintTo(const FieldErrorCase& c, std::ostream* os) { *os << c.name; }

class FieldErrorInEnglishTest : public ::testing::TestWithParam<FieldErrorCase> {
 protected:
  // A failed load ends SetUp and GoogleTest skips the test body, so no case compares untranslated
  // text.
  void SetUp() override {
    ASSERT_TRUE(translator_.load(QStringLiteral(":/i18n/tamrelo_en.qm")));
    QCoreApplication::installTranslator(&translator_);
  }
  void TearDown() override { QCoreApplication::removeTranslator(&translator_); }

 private:
  // installTranslator takes no ownership; as a member the translator outlives its installation,
  // which ends in TearDown.
  QTranslator translator_;
};

TEST_P(FieldErrorInEnglishTest, ShowsInEnglish) {
  const QString error = GetParam().error();
  ASSERT_FALSE(error.isEmpty()) << "the field led to no error";
  // Both sides become UTF-8 so that a mismatch prints as readable text, umlauts included.
  EXPECT_EQ(protocol::withClosingFullStop(error).toStdString(),
            QString::fromUtf16(GetParam().shownInEnglish).toStdString());
}

// '9 ' fails conversion because the trailing blank is not dropped. '$100' passes conversion as
// hexadecimal 256, one above the limit, and so gets the range error; read as decimal 100 it would
// be accepted.
const FieldErrorCase kFieldErrors[] = {
    {"ClockFieldNotANumber", [] { return clockFrameError({"3", "9 ", "5", "7"}); },
     u"'9 ' is not a valid integer value."},
    {"ClockFieldOutOfRange", [] { return clockFrameError({"3", "9", "256", "7"}); },
     u"'256' is not in the range 0 to 255."},
    {"StartValueOutOfRange",
     [] { return configFrameError([](ConfigFields& f) { f.start[1] = SpinValue{-5, "-5"}; }); },
     u"'-5' is not in the range 0 to 255."},
    {"StartTextNotANumber",
     [] {
       // A missing value marks text that is not a number, and the error quotes that text. The row
       // above has the value -5 and so reaches the range check.
       return configFrameError([](ConfigFields& f) { f.start[1] = SpinValue{std::nullopt, "n"}; });
     },
     u"'n' is not a valid integer value."},
    {"ComboTextNotANumber",
     [] { return configFrameError([](ConfigFields& f) { f.texts[1] = "fünf"; }); },
     u"'fünf' is not a valid integer value."},
    {"ComboTextOutOfRange",
     [] { return configFrameError([](ConfigFields& f) { f.texts[3] = "$100"; }); },
     u"'$100' is not in the range 0 to 255."},
    {"ConfigReplyLineNotANumber",
     [] { return configReplyError("1\r\n1x\r\n0\r\n0\r\n1\r\n5\r\n60\r\n100\r\n"); },
     u"'1x' is not a valid integer value."},
};

// Row names become part of the test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Fields, FieldErrorInEnglishTest, ::testing::ValuesIn(kFieldErrors),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tamrelo
