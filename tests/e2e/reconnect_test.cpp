#include "program_fixture.h"

#include "ui/texts/connection_line_text.h"
#include "session/session.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

namespace tamrelo::e2e {
namespace {

using namespace std::chrono_literals;

// The transmitter behind a stable name, as a USB adapter behind /dev/serial/by-id: the
// simulator makes the link, and a restarted simulator makes it anew.
class ReconnectTest : public ProgramTest {
 protected:
  QString line() const { return ui::connectionLineText(program->Session()->line()).whole(); }

  bool zeitHolenAnswered() {
    form1()->Edit8->setText(QStringLiteral("00"));
    form1()->Button3->click();
    return waitUntil([&] { return form1()->Edit8->text() != "00"; });
  }

  QTemporaryDir dir;
};

TEST_F(ReconnectTest, ARestartedTransmitterIsOpenedAgainWithoutTheDialog) {
  ASSERT_TRUE(dir.isValid());
  const QString link = dir.filePath(QStringLiteral("fuchs"));
  {
    SimProcess first;
    ASSERT_TRUE(first.start({QStringLiteral("--link"), link})) << first.error().toStdString();
    choosePort(link);
    ASSERT_TRUE(portOpen());
    ASSERT_TRUE(zeitHolenAnswered());
    EXPECT_TRUE(line().startsWith(link + " offen – Antwort ")) << line().toStdString();

    first.kill();
    EXPECT_TRUE(waitUntil([&] { return line() == link + " getrennt – warte auf das Gerät"; }))
        << line().toStdString();
    EXPECT_FALSE(portOpen());
  }
  // A killed simulator leaves its link to a terminal number that the system may hand to
  // another program; a gone adapter's name is gone too.
  QFile::remove(link);

  SimProcess second;
  ASSERT_TRUE(second.start({QStringLiteral("--link"), link})) << second.error().toStdString();
  EXPECT_TRUE(waitUntil([&] { return portOpen(); })) << line().toStdString();
  EXPECT_EQ(line(), link + " offen");
  EXPECT_FALSE(form2()->isVisible());
  EXPECT_TRUE(zeitHolenAnswered());
  EXPECT_TRUE(shown.isEmpty());
}

}  // namespace
}  // namespace tamrelo::e2e
