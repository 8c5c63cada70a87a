// The Windows program on a COM port, under wine, with tamrelo-sim at the far end of the
// line: the clock read into the main window, a configuration transferred and read back,
// and a fox of a hunt prepared and checked. tests/wine/run-line-tests links the
// simulator's pseudo-terminal to the port and says so in the environment.
#include "app/startup.h"
#include "hunt/hunt.h"
#include "link/serial_port_ng.h"
#include "tests/support/wait_until.h"
#include "ui/texts/connection_line_text.h"
#include "ui/texts/hunt_text.h"
#include "ui/widgets/error_box.h"
#include "ui/widgets/spin_edit.h"
#include "ui/windows/fuchsjagd.h"
#include "ui/windows/main_window.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace tamrelo::wine {
namespace {

using namespace std::chrono_literals;
using hunt::FoxRow;
using test::waitUntil;

// What run-line-tests puts into the environment: the COM port the simulator's line is
// linked to, and how far the simulated fox's clock runs ahead of the PC's.
constexpr char kPortVariable[] = "TAMRELO_WINE_LINE_PORT";
constexpr char kFoxAheadVariable[] = "TAMRELO_WINE_FOX_AHEAD_MS";

constexpr auto kOpenTimeout = 5s;
// A query's 1.5 s and room for wine on a loaded machine.
constexpr auto kReplyTimeout = 5s;
// The store wait, up to two read-backs of 1.5 s each, and room for a loaded machine.
constexpr auto kVerdictTimeout = 6s;
// Finding the offset (2 s at most), the clock set on the next second and its check, the
// configuration's store wait and up to two read-backs, and room for a loaded machine.
constexpr auto kStepTimeout = 20s;
// The offset found before setting is good to a tenth of a second.
constexpr double kOffsetToleranceMs = 150;
constexpr int kSecondsPerDay = 24 * 60 * 60;

// Seconds from `from` forward to `to` on a clock face that wraps at midnight.
int secondsForward(const QTime& from, const QTime& to) {
  return (from.secsTo(to) + kSecondsPerDay) % kSecondsPerDay;
}

class WineLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    port = qEnvironmentVariable(kPortVariable);
    bool aheadRead = false;
    foxAheadMs = qEnvironmentVariable(kFoxAheadVariable).toInt(&aheadRead);
    ASSERT_FALSE(port.isEmpty() || !aheadRead)
        << kPortVariable << " and " << kFoxAheadVariable
        << " are not set: tests/wine/run-line-tests runs this program";
    ui::setErrorBoxPresenter([this](const QString& text) { shown << text; });
    app::StartOptions options;
    options.portName = port;
    program = std::make_unique<app::Program>(session::Session::WallClock{}, options);
    program->Form1()->show();
    ASSERT_TRUE(waitUntil([&] { return program->Session()->SerialPortNG1->Active(); }, kOpenTimeout))
        << line().toStdString();
    EXPECT_EQ(line(), port + " offen");
  }

  void TearDown() override {
    program.reset();
    ui::setErrorBoxPresenter({});
  }

  ui::TForm1* form1() const { return program->Form1(); }
  QString line() const { return ui::connectionLineText(program->Session()->line()).whole(); }
  bool lineSays(const QString& text) const {
    return waitUntil([&] { return line() == text; }, kVerdictTimeout);
  }
  // The main window's eight configuration fields, in the order of the configuration frame.
  std::string configuration() const {
    const ui::TForm1* f = form1();
    return (QStringList{f->SpinEdit4->text(), f->SpinEdit3->text(), f->SpinEdit2->text(),
                        f->SpinEdit1->text(), f->ComboBox1->currentText(),
                        f->ComboBox3->currentText(), f->ComboBox2->currentText(),
                        f->ComboBox4->currentText()})
        .join(' ')
        .toStdString();
  }
  // Types `values`, eight numbers separated by spaces, into those fields.
  void enterConfiguration(const std::string& values) {
    const QStringList v = QString::fromStdString(values).split(' ');
    ASSERT_EQ(v.size(), 8) << values;
    ui::TForm1* f = form1();
    ui::TSpinEdit* const spins[] = {f->SpinEdit4, f->SpinEdit3, f->SpinEdit2, f->SpinEdit1};
    for (int i = 0; i < 4; ++i) spins[i]->setValue(v.at(i).toInt());
    QComboBox* const boxes[] = {f->ComboBox1, f->ComboBox3, f->ComboBox2, f->ComboBox4};
    for (int i = 0; i < 4; ++i) boxes[i]->setEditText(v.at(4 + i));
  }

  QString port;
  int foxAheadMs = 0;
  std::unique_ptr<app::Program> program;
  QStringList shown;  // what the modal error box would have shown
};

TEST_F(WineLineTest, ZeitHolenFillsTheTransmitterClockFieldsWithTheFoxClock) {
  QLineEdit* const second = form1()->Edit11;
  second->setText(QStringLiteral("--"));
  const QDateTime asked = QDateTime::currentDateTime().addMSecs(foxAheadMs);
  form1()->Button3->click();  // "Zeit holen"
  ASSERT_TRUE(waitUntil([&] { return second->text() != "--"; }, kReplyTimeout)) << line().toStdString();
  const QDateTime shownAt = QDateTime::currentDateTime().addMSecs(foxAheadMs);

  const QTime fox(form1()->Edit9->text().toInt(), form1()->Edit10->text().toInt(),
                  second->text().toInt());
  ASSERT_TRUE(fox.isValid()) << form1()->Edit9->text().toStdString();
  // The fox read its clock after the query left and before its reply was shown.
  const QTime first = asked.time().addMSecs(-asked.time().msec());
  EXPECT_LE(secondsForward(first, fox), secondsForward(first, shownAt.time()))
      << "fox " << fox.toString("HH:mm:ss").toStdString() << ", PC + offset from "
      << asked.time().toString("HH:mm:ss.zzz").toStdString() << " to "
      << shownAt.time().toString("HH:mm:ss.zzz").toStdString();
  const int day = form1()->Edit8->text().toInt();
  EXPECT_TRUE(day == asked.date().day() || day == shownAt.date().day()) << day;
  EXPECT_EQ(line().left(line().indexOf(QStringLiteral(" – "))), port + " offen") << line().toStdString();
  EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

TEST_F(WineLineTest, ATransferIsReadBackAndKonfHolenBringsItBack) {
  enterConfiguration("17 6 45 30 3 4 120 255");
  form1()->Button2->click();  // "Übertragen"
  EXPECT_TRUE(lineSays("Konfiguration übertragen und geprüft")) << line().toStdString();

  enterConfiguration("1 1 1 1 1 1 1 1");
  form1()->Button4->click();  // "Konf. holen"
  EXPECT_TRUE(waitUntil([&] { return configuration() == "17 6 45 30 3 4 120 255"; }, kReplyTimeout))
      << configuration();
  EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

TEST_F(WineLineTest, FuchsVorbereitenFindsTheOffsetSetsTheClockAndFuchsPruefenFindsItHeld) {
  enterConfiguration("28 15 30 0 1 3 90 100");
  form1()->Fuchsjagd1->trigger();
  ui::TForm4* const form4 = program->Form4();
  hunt::Hunt* const hunt = program->Hunt();
  ASSERT_TRUE(form4 && form4->isVisible());
  ASSERT_TRUE(hunt->begun());
  // A fox fresh from the box is none of the hunt's: preparing it as fox 1 is asked first.
  QStringList asked;
  form4->setConfirm([&](const QString& question) {
    asked << question;
    return true;
  });
  const auto row = [&] { return hunt->record().rows.at(0); };
  const auto cell = [&](ui::HuntColumn column) {
    return form4->FoxTable->model()->index(0, static_cast<int>(column)).data().toString().toStdString();
  };
  const auto stepEndsIn = [&](FoxRow::State state) {
    return waitUntil([&] { return !hunt->running() && row().state == state; }, kStepTimeout);
  };

  form4->selectFox(1);
  form4->Button1->click();  // "Fuchs vorbereiten"
  ASSERT_TRUE(stepEndsIn(FoxRow::State::Prepared))
      << cell(ui::HuntColumn::State) << " / " << cell(ui::HuntColumn::ClockBefore) << " / "
      << cell(ui::HuntColumn::ClockAfter) << " / " << cell(ui::HuntColumn::Configuration);
  ASSERT_TRUE(row().clockBefore);
  EXPECT_NEAR(row().clockBefore->offsetMs, foxAheadMs, kOffsetToleranceMs);
  EXPECT_EQ(cell(ui::HuntColumn::ClockAfter), "geprüft");
  EXPECT_EQ(cell(ui::HuntColumn::Configuration), "geprüft");
  ASSERT_EQ(asked.size(), 1) << asked.join('\n').toStdString();
  EXPECT_TRUE(asked[0].endsWith("Als Fuchs 1 vorbereiten?")) << asked[0].toStdString();

  form4->Button2->click();  // "Fuchs prüfen"
  ASSERT_TRUE(stepEndsIn(FoxRow::State::Checked)) << cell(ui::HuntColumn::State) << " / "
                                                  << cell(ui::HuntColumn::ClockAfter);
  EXPECT_EQ(cell(ui::HuntColumn::State), "geprüft");
  EXPECT_EQ(cell(ui::HuntColumn::Configuration), "geprüft");
  EXPECT_EQ(asked.size(), 1) << "Fuchs prüfen asked: " << asked.join('\n').toStdString();
  EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

}  // namespace
}  // namespace tamrelo::wine
