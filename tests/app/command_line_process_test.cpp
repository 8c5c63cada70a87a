#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QOperatingSystemVersion>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Room for a slow machine under the sanitizers: a limit on a hang, not a measurement.
constexpr int kFinishLimitMs = 60'000;

// The program ends its lines as text files on its platform do (app/console.h).
const QString kLineEnd =
    QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows
        ? QStringLiteral("\r\n")
        : QStringLiteral("\n");

// The environment of a machine without any display, and without a language unless the
// test gives one.
QProcessEnvironment withoutDisplay(
    const std::vector<std::pair<QString, QString>>& language = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANG", "LANGUAGE",
                           "LC_ALL", "LC_MESSAGES"}) {
    environment.remove(QString::fromLatin1(name));
  }
  for (const auto& [name, value] : language) environment.insert(name, value);
  return environment;
}

struct Finished {
  int exitCode = -1;
  QString out;
  QString err;
};

Finished runTamrelo(const QStringList& arguments, const QProcessEnvironment& environment,
                    const QString& program = QStringLiteral(TAMRELO_PATH)) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  Finished finished;
  if (!process.waitForFinished(kFinishLimitMs)) {
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << "tamrelo did not end";
    return finished;
  }
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  finished.exitCode = process.exitCode();
  finished.out = QString::fromUtf8(process.readAllStandardOutput());
  finished.err = QString::fromUtf8(process.readAllStandardError());
  return finished;
}

TEST(CommandLineProcessTest, BadOptionEndsWithTwoAndOneLineOnStderr) {
  const Finished f = runTamrelo({QStringLiteral("--bogus")}, withoutDisplay());
  EXPECT_EQ(f.exitCode, 2);
  EXPECT_EQ(f.out, QString());
  EXPECT_EQ(f.err.count(u'\n'), 1) << f.err.toStdString();
  EXPECT_TRUE(f.err.endsWith(u'\n')) << f.err.toStdString();
  EXPECT_TRUE(f.err.contains(u"--bogus")) << f.err.toStdString();
}

TEST(CommandLineProcessTest, VersionPrintsTheVersion) {
  const Finished f = runTamrelo({QStringLiteral("--version")}, withoutDisplay());
  EXPECT_EQ(f.exitCode, 0);
  EXPECT_EQ(f.out, QStringLiteral("Tamrelo " TAMRELO_VERSION) + kLineEnd);
  EXPECT_EQ(f.err, QString());
}

// The help's frame is Qt's ("Usage:"), German from Qt's translation when the program
// speaks German: so the help shows which language the program chose.
struct LanguageCase {
  const char* name;
  std::vector<std::pair<QString, QString>> environment;
  QStringList arguments;
  bool german;
};

class HelpLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(HelpLanguageTest, FollowsTheSystemOrLang) {
  const QString qtGerman = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm";
  if (!QFileInfo::exists(qtGerman)) GTEST_SKIP() << "no " << qtGerman.toStdString();
  const LanguageCase& c = GetParam();
  const Finished f =
      runTamrelo(QStringList{QStringLiteral("--help")} + c.arguments, withoutDisplay(c.environment));
  EXPECT_EQ(f.exitCode, 0);
  EXPECT_EQ(f.err, QString());
  EXPECT_TRUE(f.out.contains(u"--port")) << f.out.toStdString();
  const char16_t* usage = c.german ? u"Aufruf:" : u"Usage:";
  EXPECT_TRUE(f.out.startsWith(usage)) << f.out.toStdString();
}

const QString kLang = QStringLiteral("LANG");
const QString kLanguage = QStringLiteral("LANGUAGE");

const LanguageCase kLanguageCases[] = {
    {"NoLanguageSet", {}, {}, true},
    {"CLocale", {{kLang, "C"}}, {}, true},
    {"CUtf8", {{kLang, "C.UTF-8"}}, {}, true},
    {"German", {{kLang, "de_DE.UTF-8"}}, {}, true},
    {"English", {{kLang, "en_US.UTF-8"}}, {}, false},
    {"French", {{kLang, "fr_FR.UTF-8"}}, {}, false},
    {"EnglishPreferredOverGerman", {{kLang, "de_DE.UTF-8"}, {kLanguage, "en:de"}}, {}, false},
    {"GermanPreferredOverEnglish", {{kLang, "en_US.UTF-8"}, {kLanguage, "de:en"}}, {}, true},
    {"LangEnOverGermanSystem", {{kLang, "de_DE.UTF-8"}}, {"--lang", "en"}, false},
    {"LangDeOverEnglishSystem", {{kLang, "en_US.UTF-8"}}, {"--lang", "de"}, true},
};

INSTANTIATE_TEST_SUITE_P(Environments, HelpLanguageTest, ::testing::ValuesIn(kLanguageCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A Windows package's folder holds the program and, in translations/qt_de.qm, Qt's German
// texts as Qt's deployment tool puts them there: the program takes Qt's texts from
// there, not from an installed Qt.
TEST(CommandLineProcessTest, QtsGermanTextsComeFromBesideTheProgram) {
  // Beside the built program, so that it can be linked there rather than copied.
  QTemporaryDir folder(QFileInfo(QStringLiteral(TAMRELO_PATH)).absolutePath() +
                       QStringLiteral("/deployed-XXXXXX"));
  ASSERT_TRUE(folder.isValid());
  const std::filesystem::path deployed = folder.path().toStdString();
  std::error_code error;
  std::filesystem::create_hard_link(TAMRELO_PATH, deployed / "tamrelo", error);
  if (error) std::filesystem::copy_file(TAMRELO_PATH, deployed / "tamrelo");
  std::filesystem::create_directory(deployed / "translations");
  std::filesystem::copy_file(TAMRELO_DEPLOYED_QT_DE_QM, deployed / "translations" / "qt_de.qm");

  const Finished f = runTamrelo({QStringLiteral("--help")},
                                withoutDisplay({{QStringLiteral("LANG"), "de_DE.UTF-8"}}),
                                folder.filePath(QStringLiteral("tamrelo")));
  EXPECT_EQ(f.exitCode, 0);
  EXPECT_TRUE(f.out.startsWith(u"Aufruf (Qt-Texte aus dem Programmordner):"))
      << f.out.toStdString();
}

// Qt's options in a form Qt does not take are refused like the program's own.
class QtOptionRefusedTest : public ::testing::TestWithParam<const char*> {};

TEST_P(QtOptionRefusedTest, EndsWithTwoAndOneLineNamingIt) {
  const QString argument = QString::fromUtf8(GetParam());
  const Finished f = runTamrelo({QStringLiteral("-reverse"), argument}, withoutDisplay());
  EXPECT_EQ(f.exitCode, 2);
  EXPECT_EQ(f.out, QString());
  EXPECT_EQ(f.err.count(u'\n'), 1) << f.err.toStdString();
  EXPECT_TRUE(f.err.contains(argument.section(u'=', 0, 0))) << f.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Forms, QtOptionRefusedTest,
                         ::testing::Values("-style", "-platform=offscreen", "--reverse=1"));

// A name no device answers to: the program started in a test touches no serial port.
const QString kNoPort = QStringLiteral("/nonexistent/tamrelo-test-port");
// A style Qt does not have: QApplication warns about it as it starts, which shows that
// it read its options and that the program got past its command line.
const QString kUnknownStyle = QStringLiteral("nosuchstyle");

struct Started {
  bool runningAfterStart = false;
  QString err;
  int exitCode = -1;
};

// Starts the program with Qt's offscreen platform and the unknown style and waits until
// QApplication has warned about the style, or until the program ended; then ends it.
Started startWithQtOptions(const QStringList& arguments) {
  QProcessEnvironment environment = withoutDisplay();
  // Where Qt would write to the system's journal, its warning comes to the test instead.
  environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setReadChannel(QProcess::StandardError);
  process.start(QStringLiteral(TAMRELO_PATH),
                QStringList{QStringLiteral("--port"), kNoPort, QStringLiteral("-platform"),
                            QStringLiteral("offscreen"), QStringLiteral("-style"), kUnknownStyle} +
                    arguments);
  Started started;
  if (!process.waitForStarted(kFinishLimitMs)) {
    ADD_FAILURE() << "tamrelo did not start";
    return started;
  }
  QElapsedTimer waited;
  waited.start();
  while (!started.err.contains(kUnknownStyle) && process.state() == QProcess::Running &&
         waited.elapsed() < kFinishLimitMs) {
    process.waitForReadyRead(1000);
    started.err += QString::fromUtf8(process.readAllStandardError());
  }
  started.runningAfterStart = process.state() == QProcess::Running;
  if (started.runningAfterStart) {
    process.kill();
  }
  process.waitForFinished(kFinishLimitMs);
  started.err += QString::fromUtf8(process.readAllStandardError());
  started.exitCode = process.exitCode();
  return started;
}

struct QtRunCase {
  const char* name;
  QStringList arguments;
};

void PrintTo(const QtRunCase& c, std::ostream* os) { *os << c.name; }

class QtOptionsRunTest : public ::testing::TestWithParam<QtRunCase> {};

TEST_P(QtOptionsRunTest, ReachQApplicationAndTheWindowRuns) {
  const Started started = startWithQtOptions(GetParam().arguments);
  EXPECT_TRUE(started.runningAfterStart)
      << "ended with " << started.exitCode << ": " << started.err.toStdString();
  EXPECT_TRUE(started.err.contains(QStringLiteral("'%1'").arg(kUnknownStyle)))
      << started.err.toStdString();
  EXPECT_FALSE(started.err.contains(u"tamrelo:")) << started.err.toStdString();
}

const QtRunCase kQtRunCases[] = {
    {"PlatformAndStyle", {}},
    {"Reverse", {"-reverse"}},
    // What an X11 session manager passes when it restores the program.
    {"SessionRestore", {"-session", "1012a7c3e4f5000170000000000000001_1700000000_123456"}},
    {"TwoDashesAndJoined", {"--reverse", "--stylesheet=/nonexistent.qss", "--widgetcount"}},
    {"X11OptionsOnAnotherPlatform", {"-display", ":99", "-geometry", "+0+0", "-nograb"}},
    {"WithTheProgramsOwn", {"--lang", "en", "-qwindowtitle", "Fuchs 1", "-platformtheme", "none"}},
};

INSTANTIATE_TEST_SUITE_P(Options, QtOptionsRunTest, ::testing::ValuesIn(kQtRunCases),
                         [](const auto& row) { return std::string(row.param.name); });

// --log writes what the program logs, Qt's warnings too, to standard error, one line
// each with its time and category.
TEST(LogOptionProcessTest, WritesLinesWithTimeAndCategory) {
  const Started started = startWithQtOptions({QStringLiteral("--log")});
  EXPECT_TRUE(started.runningAfterStart) << started.err.toStdString();
  const QRegularExpression line(QStringLiteral(R"((^|\n)\d\d:\d\d:\d\d\.\d{3} [\w.]+: [^\n]*'%1')")
                                    .arg(kUnknownStyle));
  EXPECT_TRUE(line.match(started.err).hasMatch()) << started.err.toStdString();
}

}  // namespace
