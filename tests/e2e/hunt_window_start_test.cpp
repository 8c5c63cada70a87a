// The hunt window is made when "Fuchsjagd" first opens it: a start that prepares no
// hunt makes no window, table or record. Once made it stays, and opens again as it was.
#include "hunt/hunt.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include "program_fixture.h"
#include "ui/windows/fuchsjagd.h"

namespace tamrelo::e2e {
namespace {

class HuntWindowStartTest : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data.isValid());
    // A folder of this test's own, so that the records of other tests do not count.
    previousDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    ProgramTest::SetUp();
  }
  void TearDown() override {
    ProgramTest::TearDown();
    qputenv("XDG_DATA_HOME", previousDataHome);
  }

  QStringList records() const {
    return QDir(data.filePath(QStringLiteral("Tamrelo/hunts"))).entryList(QDir::Files);
  }

  QTemporaryDir data;
  QByteArray previousDataHome;
};

TEST_F(HuntWindowStartTest, IsMadeWhenFirstOpenedAndStaysAfterwards) {
  EXPECT_EQ(program->Form4(), nullptr) << "the hunt window was made at start";
  ASSERT_NE(program->Hunt(), nullptr) << "the hunt's driver is there from the start";
  EXPECT_FALSE(program->Hunt()->begun());
  EXPECT_TRUE(records().isEmpty()) << "a record was written at start";

  form1()->Fuchsjagd1->trigger();
  ui::TForm4* const opened = program->Form4();
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(opened->isVisible());
  EXPECT_TRUE(program->Hunt()->begun()) << "opening it begins a hunt from the main window";
  EXPECT_EQ(records().size(), 1) << records().join(' ').toStdString();

  opened->Button5->click();  // "Schließen"
  EXPECT_FALSE(opened->isVisible());
  form1()->Fuchsjagd1->trigger();
  EXPECT_EQ(program->Form4(), opened) << "a second window was made";
  EXPECT_TRUE(opened->isVisible());
  EXPECT_EQ(records().size(), 1) << "opening it again began another hunt";
  EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

}  // namespace
}  // namespace tamrelo::e2e
