#include "app/line_log.h"
#include "link/link_log.h"

#include <QFile>
#include <QLoggingCategory>
#include <QOperatingSystemVersion>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include <unistd.h>

namespace tamrelo::app {
namespace {

struct LogLineCase {
  const char* name;
  QTime time;  // when the line is written
  const char16_t* category;
  const char16_t* message;
  const char16_t* line;
};

void PrintTo(const LogLineCase& c, std::ostream* os) { *os << c.name; }

class LogLineTest : public ::testing::TestWithParam<LogLineCase> {};

TEST_P(LogLineTest, OneTimeToTheMillisecondThenCategory) {
  const LogLineCase& c = GetParam();
  EXPECT_EQ(logLine(c.time, c.category, c.message), QString::fromUtf16(c.line));
}

const LogLineCase kLogLineCases[] = {
    {"Plain", QTime(14, 3, 5, 127), u"tamrelo.link", u"-> 41",
     u"14:03:05.127 tamrelo.link: -> 41\n"},
    {"Empty", QTime(0, 0, 0, 7), u"tamrelo.session", u"", u"00:00:00.007 tamrelo.session: \n"},
    {"NotLatin1", QTime(23, 59, 59, 999), u"default", u"ä", u"23:59:59.999 default: ä\n"},
    // The link's lines carry the moment of what they tell, which comes first.
    {"OwnTimeKept", QTime(14, 3, 5, 412), u"tamrelo.link", u"14:03:05.130 sent 41",
     u"14:03:05.130 tamrelo.link: sent 41\n"},
    {"OwnTimeBeforeMidnight", QTime(0, 0, 0, 2), u"tamrelo.link",
     u"23:59:59.998 received 31 (first byte 23:59:59.700)",
     u"23:59:59.998 tamrelo.link: received 31 (first byte 23:59:59.700)\n"},
    // Anything else that begins like a time is the message's own text.
    {"SecondsOnly", QTime(1, 2, 3, 4), u"default", u"14:03:05 x",
     u"01:02:03.004 default: 14:03:05 x\n"},
    {"NoTimeOfDay", QTime(1, 2, 3, 4), u"default", u"25:03:05.130 x",
     u"01:02:03.004 default: 25:03:05.130 x\n"},
    {"TimeAlone", QTime(1, 2, 3, 4), u"default", u"14:03:05.130",
     u"01:02:03.004 default: 14:03:05.130\n"},
    {"NoSpaceAfter", QTime(1, 2, 3, 4), u"default", u"14:03:05.130x",
     u"01:02:03.004 default: 14:03:05.130x\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, LogLineTest, ::testing::ValuesIn(kLogLineCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Standard error into a file while it lives.
class StderrCapture {
 public:
  StderrCapture() {
    std::fflush(stderr);
    if (!file_.open()) return;
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(file_.handle(), STDERR_FILENO);
  }
  ~StderrCapture() { restore(); }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  QString text() {
    restore();
    QFile read(file_.fileName());
    return read.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(read.readAll()) : QString();
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }

  QTemporaryFile file_;
  int saved_ = -1;
};

class LineLogTest : public ::testing::Test {
 protected:
  void TearDown() override {
    qInstallMessageHandler(nullptr);
    QLoggingCategory::setFilterRules(QString());
  }
};

// The line's categories are off by default, as the link and the session define them.
constexpr QtMsgType kOffByDefault = QtInfoMsg;

TEST_F(LineLogTest, SwitchesEveryTamreloCategoryOn) {
  // Categories made before the option is applied follow it too.
  const QLoggingCategory link("tamrelo.link", kOffByDefault);
  const QLoggingCategory session("tamrelo.session", kOffByDefault);
  const QLoggingCategory other("tamrelox", kOffByDefault);
  ASSERT_FALSE(link.isDebugEnabled()) << "QT_LOGGING_RULES switches it on already";
  startLineLog();
  EXPECT_TRUE(link.isDebugEnabled());
  EXPECT_TRUE(session.isDebugEnabled());
  EXPECT_TRUE(QLoggingCategory("tamrelo.link").isDebugEnabled());
  EXPECT_FALSE(other.isDebugEnabled());
}

TEST_F(LineLogTest, WritesEachMessageToStandardErrorAsALine) {
  const QLoggingCategory link("tamrelo.link", kOffByDefault);
  startLineLog();
  StderrCapture capture;
  qCDebug(link).noquote() << "-> 41";
  qWarning("Qt's own");
  link::linelog::sent(QByteArray("A"));
  const QString text = capture.text();
  // Each line ends as text files on the platform do (app/console.h), and the link's own
  // line too has its time once, in front.
  const QString end =
      QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows ? "\r\n" : "\n";
  const QRegularExpression shape(
      QStringLiteral(R"(^\d\d:\d\d:\d\d\.\d{3} tamrelo\.link: -> 41%1)"
                     R"(\d\d:\d\d:\d\d\.\d{3} default: Qt's own%1)"
                     R"(\d\d:\d\d:\d\d\.\d{3} tamrelo\.link: sent 41%1$)")
          .arg(QRegularExpression::escape(end)));
  EXPECT_TRUE(shape.match(text).hasMatch()) << text.toStdString();
}

}  // namespace
}  // namespace tamrelo::app
