#include "ui/look/caption_fit.h"
#include "ui/look/caption_stretches.h"
#include "ui/look/captions.h"
#include "ui/look/window_font.h"
#include "ui/widgets/fitted_label.h"

#include <QFontMetrics>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace tamrelo::ui {
namespace {

TEST(FindBuiltStretchTest, MatchesOnSizeWidthAndWholeText) {
  const BuiltStretch table[] = {
      {13, 94, u"RealTimeClock", 98}, {13, 64, u"Durchläufe", 87}, {24, 6, u":", 75}};
  struct Case {
    const char* name;
    int fontPx;
    int widthPx;
    const char16_t* text;
    std::optional<int> expected;
  };
  const Case cases[] = {
      {"the entry", 13, 94, u"RealTimeClock", 98},
      {"text beyond ASCII", 13, 64, u"Durchläufe", 87},
      {"another font size", 11, 94, u"RealTimeClock", std::nullopt},
      {"another width", 13, 95, u"RealTimeClock", std::nullopt},
      {"a longer text", 13, 94, u"RealTimeClocks", std::nullopt},
      {"the start of an entry's text", 13, 94, u"RealTime", std::nullopt},
      {"an empty text", 24, 6, u"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(findBuiltStretch(table, c.fontPx, c.widthPx, QStringView(c.text)), c.expected);
  }
  EXPECT_EQ(findBuiltStretch({}, 13, 94, u"RealTimeClock"), std::nullopt);
}

// What the build worked out holds every caption of the three windows, and is what
// measuring them here gives.
TEST(BuiltStretchesTest, HoldEveryCaptionAsMeasuredHere) {
  if (builtStretches().empty()) GTEST_SKIP() << "this build carries no stretches";
  EXPECT_TRUE(fontMatchesProbe(builtFontProbe(), windowFont(kFontProbePx)));
  for (const Caption* caption : labels::kAll) {
    SCOPED_TRACE(caption->name);
    const std::optional<int> built = FittedLabel::builtStretchFor(*caption);
    ASSERT_TRUE(built.has_value());
    EXPECT_EQ(*built, fittingStretch(windowFont(caption->fontPx), shownText(*caption),
                                     caption->box.width()));
  }
}

// The stretch a label starts with is checked once, when it is first painted: one that
// would cut the text off is narrowed to the fitting one; one that fits is kept. Which
// stretches cut it depends on the faces this machine has (a condensed face stands in
// for some stretches, elsewhere the face is narrowed as it is), so they are measured.
// A build that carries no stretches (a cross build) cannot tell whether its faces are
// the ones a stretch was worked out for, so there every stretch given is measured anew.
TEST(FittedLabelTest, TheFirstPaintNarrowsOnlyAStretchThatCutsTheText) {
  const Caption& caption = labels::kStart;  // "Startzeit / Datum", narrowed here
  const QString text = shownText(caption);
  const QFont font = windowFont(caption.fontPx);
  const int fitting = fittingStretch(font, text, caption.box.width());
  ASSERT_LT(fitting, 90) << "the caption must need narrowing for this test to tell";
  const auto whole = [&](int stretch) {
    QFont stretched = font;
    stretched.setStretch(stretch);
    return showsWhole(stretched, text, caption.box.width());
  };
  // The narrowest stretch wider than the fitting one that cuts the text.
  int cutting = fitting + 1;
  while (cutting < QFont::Unstretched && whole(cutting)) ++cutting;
  ASSERT_FALSE(whole(cutting));
  struct Case {
    const char* name;
    int given;
    int afterPaint;
  };
  const Case cases[] = {
      {"unstretched: narrowed", 100, fitting},
      {"the narrowest that cuts the text: narrowed", cutting, fitting},
      {"a percent narrower, whole: kept", cutting - 1, cutting - 1},
      {"the fitting stretch: kept", fitting, fitting},
      {"narrower than needed: kept", fitting - 10, fitting - 10},
  };
  const bool stretchesBuilt = !builtStretches().empty();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget parent;
    auto* label = new FittedLabel(&parent, caption, c.given);
    EXPECT_EQ(label->font().stretch(), c.given);
    label->grab();  // paints it
    EXPECT_EQ(label->font().stretch(), stretchesBuilt ? c.afterPaint : fitting);
    EXPECT_EQ(label->objectName(), caption.name);
    EXPECT_EQ(label->geometry(), caption.box);
    EXPECT_EQ(label->text(), text);
  }
}

// A face whose lines are taller than the box (a serif standing in, a large scale) would
// lose its descenders at the box's bottom: the box grows downward; one tall enough stays.
TEST(FittedLabelTest, ABoxLowerThanTheFacesLinesGrowsDownward) {
  const int lineHeight = QFontMetrics(windowFont(labels::kPanelFontPx)).height();
  const struct {
    const char* name;
    int boxHeight;
    int afterPaint;
  } cases[] = {
      {"lower than a line", lineHeight - 4, lineHeight},
      {"a line", lineHeight, lineHeight},
      {"taller", lineHeight + 3, lineHeight + 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Caption caption{"Label5", "Tag:", labels::kPanelFontPx, {8, 29, 28, c.boxHeight}};
    QWidget parent;
    auto* label = new FittedLabel(&parent, caption, std::nullopt);
    label->grab();  // paints it
    EXPECT_EQ(label->geometry(), QRect(8, 29, 28, c.afterPaint));
  }
}

TEST(FittedLabelTest, WithoutAStretchFromTheBuildItIsMeasuredAtOnce) {
  const Caption& caption = labels::kStart;
  FittedLabel label(nullptr, caption, std::nullopt);
  EXPECT_EQ(label.font().stretch(), fittingStretch(windowFont(caption.fontPx),
                                                   shownText(caption),
                                                   caption.box.width()));
  EXPECT_TRUE(showsWhole(label.font(), label.text(), label.contentsRect().width()));
}

}  // namespace
}  // namespace tamrelo::ui
