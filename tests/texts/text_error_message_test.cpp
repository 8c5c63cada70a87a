/*
 * Checks the German message made from a TextError: the offending text stands whole between single
 * quotes, followed by the wording for its kind. The errors come first from a table, then from the
 * protocol parsers themselves.
 */
#include "ui/texts/text_error_message.h"

#include "protocol/frames.h"
#include "protocol/integer_text.h"

#include <gtest/gtest.h>

namespace tamrelo::ui {
namespace {

using protocol::TextError;

TEST(TextErrorMessage, NamesTheWholeTextAndWhatIsWrongWithIt) {
  const struct {
    const char* name;
    TextError error;
    const char16_t* message;
  } cases[] = {
      {"not integer text", {TextError::Kind::NotInteger, " 7 "}, u"' 7 ' ist kein gültiger Integerwert"},
      {"empty", {TextError::Kind::NotInteger, ""}, u"'' ist kein gültiger Integerwert"},
      {"out of range", {TextError::Kind::OutOfRange, "$100"},
       u"'$100' liegt nicht im Bereich 0 bis 255."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(errorMessage(c.error).toStdString(), QString::fromUtf16(c.message).toStdString());
  }
}

// The errors protocol/ hands on, as the error box reads them.
TEST(TextErrorMessage, OfWhatIntegerTextAndTheFramesReport) {
  EXPECT_EQ(errorMessage(protocol::parseIntegerText(u"fünf").error()),
            QStringLiteral(u"'fünf' ist kein gültiger Integerwert"));
  // Both "256" and "x" are bad here; the message is for 256, the earlier field, a number but above
  // 255.
  EXPECT_EQ(errorMessage(protocol::buildClockSetFrame({"3", "9", "256", "x"}).error()),
            QStringLiteral(u"'256' liegt nicht im Bereich 0 bis 255."));
}

}  // namespace
}  // namespace tamrelo::ui
