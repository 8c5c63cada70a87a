#include "app/language.h"
#include "hunt/record_problem.h"
#include "ui/texts/hunt_record_text.h"

#include <QCoreApplication>
#include <QJsonParseError>

#include <gtest/gtest.h>

#include <string>

namespace tamrelo::app {
namespace {

// The lists are those Qt gives for the environment named (QLocale::uiLanguages()).
struct SystemCase {
  const char* name;
  QStringList uiLanguages;
  Language expected;
};

class SystemLanguageTest : public ::testing::TestWithParam<SystemCase> {};

TEST_P(SystemLanguageTest, FollowsTheFirstLanguage) {
  EXPECT_EQ(systemLanguage(GetParam().uiLanguages), GetParam().expected);
}

const SystemCase kSystemCases[] = {
    {"GermanGermany", {"de-DE", "de-Latn-DE", "de"}, Language::German},     // LANG=de_DE.UTF-8
    {"GermanAustria", {"de-AT", "de-Latn-AT"}, Language::German},           // LANG=de_AT.UTF-8
    {"GermanSwitzerlandUnderscore", {"de_CH"}, Language::German},
    {"CLocale", {"C"}, Language::German},         // LANG=C, C.UTF-8, POSIX or unset
    {"PosixLocale", {"POSIX"}, Language::German},
    {"NoLanguages", {}, Language::German},
    {"English", {"en-US", "en-Latn-US", "en"}, Language::English},
    {"EnglishBeforeGerman", {"en", "en-Latn-US", "en-US", "de", "de-DE"},  // LANGUAGE=en:de
     Language::English},
    {"GermanBeforeEnglish", {"de", "de-Latn-DE", "de-DE", "en"}, Language::German},
    {"EnglishOverC", {"en", "en-Latn-US", "en-US"}, Language::English},  // LANGUAGE=en LANG=C
    {"French", {"fr-FR", "fr-Latn-FR", "fr"}, Language::English},
    // A language spoken in Germany is still not German.
    {"LowerSorbianInGermany", {"dsb-DE"}, Language::English},
};

INSTANTIATE_TEST_SUITE_P(Lists, SystemLanguageTest, ::testing::ValuesIn(kSystemCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(LanguageNamedTest, KnowsOnlyDeAndEn) {
  EXPECT_EQ(languageNamed(u"de"), Language::German);
  EXPECT_EQ(languageNamed(u"en"), Language::English);
  for (const char16_t* other : {u"", u"fr", u"DE", u"de-DE", u"english"}) {
    EXPECT_EQ(languageNamed(other), std::nullopt) << QString::fromUtf16(other).toStdString();
  }
}

// German start-up loads Qt's German texts where they are (beside the program in the
// Windows package, else Qt's own): Qt's words in boxes and fields, and what it says of
// a record file that is no JSON, come in German; English takes them out again.
TEST(InstallTranslationsTest, GermanBringsQtsOwnTextsInGerman) {
  hunt::RecordProblem noJson;
  noJson.kind = hunt::RecordProblem::Kind::NoJson;
  noJson.count = 57;
  noJson.jsonError = QJsonParseError::UnterminatedObject;
  installTranslations(Language::German);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No").toStdString(), "&Nein");
  EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo").toStdString(), "&Rückgängig");
  EXPECT_EQ(ui::recordProblemText(noJson).toStdString(),
            "kein JSON ab Byte 57: Nicht abgeschlossenes Objekt");
  installTranslations(Language::English);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No").toStdString(), "&No");
  EXPECT_EQ(ui::recordProblemText(noJson).toStdString(), "no JSON at byte 57: unterminated object");
  installTranslations(Language::German);
}

}  // namespace
}  // namespace tamrelo::app
