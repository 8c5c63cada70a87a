#include "app/qt_translation.h"

#include <QSet>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace tamrelo::app {

void PrintTo(const TranslationFile& file, std::ostream* os) {
  *os << (file.folder + u'/' + file.name).toStdString();
}

namespace {

// A machine as the program finds it: where it runs from, where QLibraryInfo says Qt's
// translations are, and which files are there.
struct QtTranslationCase {
  const char* name;
  QString programFolder;
  QString qtTranslationsFolder;
  QSet<QString> files;
  std::optional<TranslationFile> expected;
};

void PrintTo(const QtTranslationCase& row, std::ostream* os) { *os << row.name; }

class QtGermanTranslationTest : public ::testing::TestWithParam<QtTranslationCase> {};

TEST_P(QtGermanTranslationTest, ComesFromBesideTheProgramElseFromQt) {
  const QtTranslationCase& c = GetParam();
  const auto found =
      qtGermanTranslation(c.programFolder, c.qtTranslationsFolder,
                          [&](const QString& path) { return c.files.contains(path); });
  EXPECT_EQ(found, c.expected);
}

const QtTranslationCase kCases[] = {
    // Debian's package: Qt's translations from qt6-translations-l10n.
    {"DebianPackage",
     "/usr/bin",
     "/usr/share/qt6/translations",
     {"/usr/share/qt6/translations/qtbase_de.qm", "/usr/share/qt6/translations/qt_de.qm"},
     TranslationFile{"qtbase_de", "/usr/share/qt6/translations"}},
    {"DebianWithoutQtsTranslations", "/usr/bin", "/usr/share/qt6/translations", {}, std::nullopt},
    // The Windows package's folder: Qt's DLLs beside the program, and the catalogue the
    // deployment tool made, whether QLibraryInfo points there or to the Qt it was built
    // with.
    {"WindowsPackage",
     "C:/Tamrelo",
     "C:/Tamrelo/translations",
     {"C:/Tamrelo/translations/qt_de.qm"},
     TranslationFile{"qt_de", "C:/Tamrelo/translations"}},
    {"WindowsPackageBesideAnotherQt",
     "C:/Tamrelo",
     "C:/Qt/6.5.3/msvc2019_64/translations",
     {"C:/Tamrelo/translations/qt_de.qm", "C:/Qt/6.5.3/msvc2019_64/translations/qtbase_de.qm"},
     TranslationFile{"qt_de", "C:/Tamrelo/translations"}},
    // Started from the build folder on Windows: Qt's own installation has them.
    {"WindowsBuildFolder",
     "C:/src/tamrelo/build-windows",
     "C:/Qt/6.5.3/msvc2019_64/translations",
     {"C:/Qt/6.5.3/msvc2019_64/translations/qtbase_de.qm",
      "C:/Qt/6.5.3/msvc2019_64/translations/qt_de.qm"},
     TranslationFile{"qtbase_de", "C:/Qt/6.5.3/msvc2019_64/translations"}},
    // A package made without Qt's translations.
    {"WindowsPackageWithout", "C:/Tamrelo", "C:/Tamrelo/translations", {}, std::nullopt},
    // A Qt that names no translations folder, a program folder unknown.
    {"NoFoldersKnown", "", "", {"/translations/qt_de.qm", "/qtbase_de.qm"}, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Machines, QtGermanTranslationTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tamrelo::app
