#include "app/line_log.h"

#include <QFile>
#include <QLoggingCategory>
#include <QOperatingSystemVersion>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>

#include <unistd.h>

namespace tamrelo::app {
namespace {

TEST(LogLineTest, TimeToTheMillisecondThenCategory) {
  EXPECT_EQ(logLine(QTime(14, 3, 5, 127), u"tamrelo.link", u"-> 41"),
            QStringLiteral("14:03:05.127 tamrelo.link: -> 41\n"));
  EXPECT_EQ(logLine(QTime(0, 0, 0, 7), u"tamrelo.session", u""),
            QStringLiteral("00:00:00.007 tamrelo.session: \n"));
  EXPECT_EQ(logLine(QTime(23, 59, 59, 999), u"default", u"ä"),
            QStringLiteral(u"23:59:59.999 default: ä\n"));
}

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
  const QString text = capture.text();
  // Each line ends as text files on the platform do (app/console.h).
  const QString end =
      QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows ? "\r\n" : "\n";
  const QRegularExpression shape(
      QStringLiteral(R"(^\d\d:\d\d:\d\d\.\d{3} tamrelo\.link: -> 41%1)"
                     R"(\d\d:\d\d:\d\d\.\d{3} default: Qt's own%1$)")
          .arg(QRegularExpression::escape(end)));
  EXPECT_TRUE(shape.match(text).hasMatch()) << text.toStdString();
}

}  // namespace
}  // namespace tamrelo::app
