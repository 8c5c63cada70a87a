// The hunt window over a hunt on the test's pseudo-terminal: how a hunt begins from the
// main window's fields, what the lines say, how it works from the keyboard, what a
// screen reader reads (in-process through QAccessible), and the record's export.
#include <QDir>
#include <QDoubleSpinBox>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QPainter>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "main_window_fixture.h"
#include "made_up_hunt.h"
#include "recording_paint_device.h"
#include "hunt/hunt.h"
#include "hunt/hunt_record_file.h"
#include "hunt/run_history.h"
#include "ui/texts/hunt_record_text.h"
#include "hunt/hunt_schedule.h"
#include "ui/texts/hunt_text.h"
#include "ui/texts/text_error_message.h"
#include "ui/widgets/rate_picture.h"
#include "ui/widgets/schedule_picture.h"
#include "ui/widgets/spin_edit.h"
#include "ui/windows/fuchsjagd.h"
#include "ui/windows/hunt_export.h"
#include "ui/windows/hunt_open_dialog.h"

namespace tamrelo::ui::test {
namespace {

class HuntWindowTest : public MainWindowOnLineTest {
 protected:
  void SetUp() override {
    MainWindowOnLineTest::SetUp();
    ASSERT_TRUE(folder.isValid());
    makeWindow(folder.filePath("hunts"));
  }
  void TearDown() override {
    form4.reset();
    hunt.reset();
    MainWindowOnLineTest::TearDown();
  }

  void makeWindow(const QString& recordFolder) {
    form4.reset();
    hunt = std::make_unique<hunt::Hunt>(*session, recordFolder);
    form4 = std::make_unique<TForm4>(session.get(), hunt.get(),
                                     [this] { return form->configurationFields(); });
    form4->setConfirm([this](const QString& question) {
      asked << question;
      return answer;
    });
    form->setHuntWindow([this] { return form4.get(); });
  }

  void open() {
    form->Fuchsjagd1->trigger();
    ASSERT_TRUE(waitUntil([this] { return form4->isVisible(); }));
  }

  // A record in the hunt window's folder: fox 1 to `prepared` of `foxes` prepared.
  QString writeRecord(const char* name, const QDateTime& begunAt, int foxes, int prepared) {
    hunt::HuntRecord record;
    record.plan = {17, 15, 0, 0, foxes, 60, 100};
    record.begunAt = begunAt;
    for (int fox = 1; fox <= prepared; ++fox) {
      hunt::FoxRunRecord run;
      run.fox = fox;
      run.state = hunt::FoxRow::State::Prepared;
      run.startedAt = begunAt.addSecs(60 * fox);
      run.endedAt = begunAt.addSecs(60 * fox + 5);
      record.runs.push_back(run);
    }
    hunt::layOutRows(record);
    const QString path = folder.filePath(QStringLiteral("hunts/") + QString::fromLatin1(name));
    EXPECT_EQ(hunt::writeHuntRecord(path, record), std::nullopt);
    return path;
  }

  // Plays a transmitter that holds the hunt's values for `fox` until `done`: each
  // configuration query is answered; what was sent is added to `sentToFox`.
  bool playFoxUntil(int fox, const std::function<bool()>& done,
                    std::chrono::milliseconds timeout = std::chrono::seconds(8)) {
    std::string reply;
    for (const int value : hunt->record().plan.configurationFor(fox)) {
      reply += std::to_string(value) + "\r\n";
    }
    return waitUntil(
        [&] {
          const std::string now = line.readFor(std::chrono::milliseconds(5));
          sentToFox += now;
          for (const char byte : now) {
            if (byte == protocol::kConfigQueryLetter) line.write(reply);
          }
          return done();
        },
        timeout);
  }

  std::string sentToFox;
  QTemporaryDir folder;
  std::unique_ptr<hunt::Hunt> hunt;
  std::unique_ptr<TForm4> form4;
  QStringList asked;
  bool answer = false;
};

TEST_F(HuntWindowTest, OpeningBeginsAHuntFromTheMainWindowsFieldsAndWatchesWhileShown) {
  form->SpinEdit4->setValue(17);
  form->SpinEdit3->setValue(15);
  form->ComboBox3->setEditText("3");
  form->ComboBox2->setEditText("60");
  form->ComboBox4->setEditText("100");
  open();
  EXPECT_EQ(form4->windowTitle(), "Fuchsjagd vorbereiten");
  EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
  ASSERT_TRUE(hunt->begun());
  EXPECT_EQ(hunt->record().plan, (hunt::HuntPlan{17, 15, 0, 0, 3, 60, 100}));
  EXPECT_EQ(form4->FoxTable->model()->rowCount(), 3);
  EXPECT_EQ(form4->selectedFox(), 1);
  // The fixture's clock stands on the 3rd at 09:05:07: the 17th is ahead.
  EXPECT_EQ(form4->Label1->text(),
            huntPlanText(hunt->record().plan, hunt::huntStart(hunt->record().plan, clock), false));
  EXPECT_TRUE(hunt->watching());

  // The fields belong to this hunt now: a change in the main window changes nothing.
  form->ComboBox3->setEditText("5");
  form4->close();
  EXPECT_FALSE(hunt->watching());
  open();
  EXPECT_EQ(form4->FoxTable->model()->rowCount(), 3);

  form4->Button4->click();  // "Neue Jagd" takes them
  EXPECT_EQ(form4->FoxTable->model()->rowCount(), 5);
}

TEST_F(HuntWindowTest, StartEarlierThisMonthIsWarnedAboutNotRefused) {
  form->SpinEdit4->setValue(2);
  open();
  ASSERT_TRUE(hunt->begun());
  EXPECT_TRUE(form4->Label1->text().endsWith("– Der Start liegt in der Vergangenheit"))
      << form4->Label1->text().toStdString();
}

TEST_F(HuntWindowTest, StartOnTheFirstPreparedOnTheThirtiethLiesAheadNotInThePast) {
  clock = QDateTime(QDate(2024, 4, 30), QTime(19, 0));
  form->SpinEdit4->setValue(1);
  form->SpinEdit3->setValue(9);
  open();
  ASSERT_TRUE(hunt->begun());
  EXPECT_FALSE(form4->Label1->text().contains("Vergangenheit")) << form4->Label1->text().toStdString();
  EXPECT_EQ(form4->NowLabel->text().toStdString(), "Start in 14 h 0 min");
}

TEST_F(HuntWindowTest, ABadFieldShowsUebertragensErrorAndBeginsNoHunt) {
  form->ComboBox4->setEditText("viele");
  form->Button2->click();
  ASSERT_EQ(shown.size(), 1);
  const QString uebertragen = shown.takeFirst();

  open();
  EXPECT_EQ(shown, QStringList{uebertragen});
  EXPECT_FALSE(hunt->begun());
  EXPECT_EQ(form4->FoxTable->model()->rowCount(), 0);
  EXPECT_FALSE(form4->Button1->isEnabled());
  EXPECT_FALSE(form4->Button2->isEnabled());

  form->ComboBox4->setEditText("100");
  form->ComboBox3->setEditText("0");
  form4->Button4->click();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_FALSE(hunt->begun());
}

TEST_F(HuntWindowTest, AStartFieldThatIsNoNumberBeginsNoHuntAndKeepsTheCurrentOne) {
  const auto type = [](TSpinEdit* spin, const QString& text) {
    spin->setFocus();
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Delete);
    QTest::keyClicks(spin, text);
  };
  const QStringList notANumber{"'n' ist kein gültiger Integerwert."};
  form->ComboBox3->setEditText("3");
  type(form->SpinEdit3, "n");
  open();
  EXPECT_EQ(shown, notANumber) << "the first opening began a hunt at hour 0";
  EXPECT_FALSE(hunt->begun());

  shown.clear();
  type(form->SpinEdit3, "15");
  form4->Button4->click();  // "Neue Jagd"
  EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
  ASSERT_TRUE(hunt->begun());
  const hunt::HuntPlan begun = hunt->record().plan;
  const QString path = hunt->recordPath();
  EXPECT_EQ(begun.startHour, 15);

  type(form->SpinEdit3, "n");
  form4->Button4->click();
  EXPECT_EQ(shown, notANumber);
  EXPECT_EQ(hunt->record().plan, begun) << "a hunt at hour 0 was begun";
  EXPECT_EQ(hunt->recordPath(), path);
}

TEST_F(HuntWindowTest, WorksFromTheKeyboard) {
  form->ComboBox3->setEditText("5");
  open();
  form4->activateWindow();
  // Every button and the check box has a mnemonic, each its own letter.
  QSet<QChar> letters;
  for (QAbstractButton* b : form4->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
    SCOPED_TRACE(b->objectName().toStdString());
    const qsizetype amp = b->text().indexOf(u'&');
    ASSERT_GE(amp, 0);
    EXPECT_FALSE(letters.contains(b->text().at(amp + 1).toLower()));
    letters << b->text().at(amp + 1).toLower();
  }

  // Tab walks table, Vorbereiten, Prüfen, the check box, Speichern, Neue Jagd, Jagd
  // öffnen, Uhr stellen, Schließen, and last the tolerance, which is set once a hunt if
  // at all.
  const QList<QWidget*> order = {form4->FoxTable, form4->Button1, form4->Button2,
                                 form4->CheckBox1, form4->Button3, form4->Button4,
                                 form4->Button6,  form4->Button7, form4->Button5,
                                 form4->ToleranceEdit};
  QList<QWidget*> visited;
  QWidget* w = form4->FoxTable;
  do {
    // The tolerance's text field is the tolerance itself.
    const bool partOfAControl = !order.contains(w) && order.contains(w->parentWidget());
    if (w->isVisibleTo(form4.get()) && (w->focusPolicy() & Qt::TabFocus) && !partOfAControl) {
      visited << w;
    }
    w = w->nextInFocusChain();
  } while (w != form4->FoxTable && visited.size() <= order.size());
  EXPECT_EQ(visited, order);

  // Down moves the selection; Enter on the table prepares the selected fox: the cable is
  // read (this line's transmitter is silent), then the first step goes on the line as a
  // clock query.
  form4->FoxTable->setFocus();
  QTest::keyClick(form4->FoxTable, Qt::Key_Down);
  EXPECT_EQ(form4->selectedFox(), 2);
  QTest::keyClick(form4->FoxTable, Qt::Key_Return);
  EXPECT_FALSE(form4->Button1->isEnabled()) << "while the cable is read";
  std::string sent;
  ASSERT_TRUE(waitUntil(
      [&] {
        sent += line.readFor(std::chrono::milliseconds(10));
        return sent.find(protocol::kClockQueryLetter) != std::string::npos;
      },
      std::chrono::seconds(8)))
      << hex(sent);
  EXPECT_EQ(sent.substr(0, sent.find(protocol::kClockQueryLetter)),
            std::string(sent.find(protocol::kClockQueryLetter), protocol::kConfigQueryLetter))
      << "configuration queries, then the step: " << hex(sent);
  ASSERT_TRUE(waitUntil([this] { return hunt->running(); }));
  EXPECT_FALSE(form4->Button1->isEnabled());
  EXPECT_FALSE(form4->Button2->isEnabled());
  EXPECT_FALSE(form4->Button4->isEnabled());
  EXPECT_FALSE(form4->Button6->isEnabled());
  EXPECT_FALSE(form4->Button7->isEnabled());
  EXPECT_EQ(form4->FoxTable->model()->index(1, 1).data().toString(), "wird vorbereitet …");

  // Escape closes; the step goes on without the window.
  QTest::keyClick(form4.get(), Qt::Key_Escape);
  EXPECT_FALSE(form4->isVisible());
  EXPECT_TRUE(hunt->running());
}

// The transmitter on this line holds the hunt's values for fox 1: preparing it as fox 2
// asks first, naming both; "Nein" sends nothing, "Ja" prepares it once the cable still
// holds the same fox.
TEST_F(HuntWindowTest, PreparingAnotherFoxOfTheHuntAsksFirstNamingBoth) {
  form->ComboBox3->setEditText("3");
  open();
  ASSERT_TRUE(hunt->begun());
  const auto playUntil = [this](const std::function<bool()>& done,
                               std::chrono::milliseconds timeout = std::chrono::seconds(8)) {
    return playFoxUntil(1, done, timeout);
  };
  ASSERT_TRUE(playUntil([&] { return hunt->connected().kind == hunt::ConnectedFox::Kind::Fox; }));
  EXPECT_EQ(form4->Label2->text(), "Fuchs 1 angeschlossen");

  form4->selectFox(2);
  answer = false;
  form4->Button1->click();
  ASSERT_TRUE(playUntil([&] { return !asked.isEmpty(); }));
  EXPECT_EQ(asked, QStringList{"Am Kabel ist Fuchs 1 (offen). Als Fuchs 2 vorbereiten?"});
  sentToFox.clear();
  ASSERT_FALSE(playUntil([&] { return hunt->running(); }, std::chrono::milliseconds(1500)));
  EXPECT_EQ(sentToFox.find(protocol::kClockQueryLetter), std::string::npos) << hex(sentToFox);
  EXPECT_TRUE(form4->Button1->isEnabled());

  answer = true;
  form4->Button1->click();
  ASSERT_TRUE(playUntil([&] { return hunt->running(); }));
  EXPECT_EQ(asked.size(), 2);
  EXPECT_EQ(hunt->runningFox(), 2);
}

// The question's box runs an event loop of its own while the organiser reads it. Opened
// within the line's delivery of the answer it asks about, it held back every answer that
// came meanwhile: the fox on the cable went "Kein Fuchs angeschlossen" and "Ja" brought
// only the question again.
TEST_F(HuntWindowTest, WhileTheQuestionIsReadTheLineGoesOnAndJaPreparesAtOnce) {
  form->ComboBox3->setEditText("3");
  open();
  ASSERT_TRUE(hunt->begun());
  const auto playUntil = [this](const std::function<bool()>& done,
                               std::chrono::milliseconds timeout = std::chrono::seconds(8)) {
    return playFoxUntil(1, done, timeout);
  };
  ASSERT_TRUE(playUntil([&] { return hunt->connected().kind == hunt::ConnectedFox::Kind::Fox; }));

  std::vector<hunt::ConnectedFox> seenWhileAsked;
  form4->setConfirm([&](const QString& question) {
    asked << question;
    // Longer than two queries' deadlines: a held-back answer is missed by then.
    (void)playUntil([] { return false; }, std::chrono::milliseconds(3500));
    seenWhileAsked.push_back(hunt->connected());
    return true;
  });
  form4->selectFox(2);
  form4->Button1->click();
  ASSERT_TRUE(playUntil([&] { return hunt->running(); }));
  EXPECT_EQ(asked, QStringList{"Am Kabel ist Fuchs 1 (offen). Als Fuchs 2 vorbereiten?"});
  ASSERT_EQ(seenWhileAsked.size(), 1u);
  EXPECT_EQ(seenWhileAsked[0].kind, hunt::ConnectedFox::Kind::Fox);
  EXPECT_EQ(hunt->runningFox(), 2);
}

// With the box ticked, the question about fox 1 open, a fox from the box is plugged in:
// the box once prepared it as row 2 meanwhile, and "Ja" then waited for a read of the
// cable that a running step never gives, every button disabled for good. Now nothing
// starts while the question is open, "Ja" reads the cable again and asks about the fox
// found there, and afterwards every button is enabled.
TEST_F(HuntWindowTest, WhileAQuestionIsOpenTheBoxStartsNothingAndEveryButtonComesBack) {
  form->ComboBox3->setEditText("3");
  open();
  ASSERT_TRUE(hunt->begun());
  // What the transmitter on the line holds now; none: pulled. Every wait plays it, also
  // those inside the question.
  std::optional<std::array<int, session::kConfigurationFields>> onLine =
      hunt->record().plan.configurationFor(1);
  const auto play = [&](const std::function<bool()>& done,
                        std::chrono::milliseconds timeout = std::chrono::seconds(8)) {
    return waitUntil(
        [&] {
          for (const char byte : line.readFor(std::chrono::milliseconds(5))) {
            if (!onLine || byte != protocol::kConfigQueryLetter) continue;
            std::string reply;
            for (const int value : *onLine) reply += std::to_string(value) + "\r\n";
            line.write(reply);
          }
          return done();
        },
        timeout);
  };
  ASSERT_TRUE(play([&] { return hunt->connected().kind == hunt::ConnectedFox::Kind::Fox; }));
  // Ticked once fox 1 is there: the box would prepare it as itself.
  form4->CheckBox1->setChecked(true);

  QSignalSpy newFoxes(hunt.get(), &hunt::Hunt::newFoxConnected);
  bool stepWhileAsked = false;
  QString lineWhileAsked;
  form4->setConfirm([&](const QString& question) {
    asked << question;
    if (asked.size() == 1) {
      // Fox 1 pulled for longer than makes a fox new, then a fox from the box plugged in.
      onLine.reset();
      (void)play([] { return false; }, std::chrono::milliseconds(2600));
      const qsizetype before = newFoxes.size();
      onLine = hunt::kFactoryConfiguration;
      EXPECT_TRUE(play([&] { return newFoxes.size() > before; }));
      (void)play([] { return false; }, std::chrono::milliseconds(300));
      stepWhileAsked = hunt->running();
      lineWhileAsked = form4->Label2->text();
      EXPECT_FALSE(form4->Button2->isEnabled()) << "while the question is open";
    }
    return true;
  });
  form4->selectFox(2);
  form4->Button1->click();
  // The second question's "Ja" prepares the fox from the box as fox 2; it answers no
  // clock query, so the step ends "Fehler" soon.
  ASSERT_TRUE(play([&] { return asked.size() == 2 && hunt->runningFox() == 2; }))
      << asked.join(" / ").toStdString();
  EXPECT_TRUE(play([&] { return !hunt->running() && form4->Button1->isEnabled(); },
                   std::chrono::seconds(15)))
      << "buttons still disabled";
  EXPECT_FALSE(stepWhileAsked) << "the box started a step while the question was open";
  EXPECT_EQ(lineWhileAsked, "Fuchs ab Werk angeschlossen");
  EXPECT_EQ(asked, (QStringList{"Am Kabel ist Fuchs 1 (offen). Als Fuchs 2 vorbereiten?",
                                "Am Kabel ist ein Fuchs ab Werk. Als Fuchs 2 vorbereiten?"}));
  for (QPushButton* button : {form4->Button1, form4->Button2, form4->Button4, form4->Button6,
                              form4->Button7}) {
    EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
  }
  ASSERT_EQ(hunt->record().runs.size(), 1u) << "one step, on row 2";
  EXPECT_EQ(hunt->record().runs.front().fox, 2);
}

TEST_F(HuntWindowTest, AScreenReaderReadsEveryControlAndEveryCell) {
  form->ComboBox3->setEditText("2");
  open();
  for (QWidget* w : form4->findChildren<QWidget*>()) {
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(form4.get())) continue;
    SCOPED_TRACE(w->objectName().toStdString());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(iface, nullptr);
    EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty());
    EXPECT_FALSE(iface->text(QAccessible::Name).contains(u'&'));
  }
  EXPECT_EQ(form4->Label3->buddy(), form4->FoxTable);
  EXPECT_EQ(form4->Button1->accessibleName(), "Fuchs vorbereiten");
  EXPECT_EQ(form4->CheckBox1->accessibleName(), "Angeschlossenen Fuchs gleich vorbereiten");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(form4->ToleranceEdit)->text(QAccessible::Name),
            "Toleranz am Ende");
  EXPECT_EQ(form4->ToleranceLabel->buddy(), form4->ToleranceEdit);
  QAccessibleInterface* setClock = QAccessible::queryAccessibleInterface(form4->Button7);
  ASSERT_NE(setClock, nullptr);
  EXPECT_EQ(setClock->text(QAccessible::Name), "Uhr stellen");
  EXPECT_EQ(setClock->role(), QAccessible::Button);

  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(form4->FoxTable);
  ASSERT_NE(table, nullptr);
  QAccessibleTableInterface* cells = table->tableInterface();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->rowCount(), 2);
  EXPECT_EQ(cells->columnCount(), kHuntColumns);
  EXPECT_EQ(cells->columnDescription(1), "Zustand");
  EXPECT_EQ(cells->columnDescription(6), "Gang");
  EXPECT_EQ(cells->columnDescription(7), "Am Ende");
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < kHuntColumns; ++column) {
      QAccessibleInterface* cell = cells->cellAt(row, column);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->text(QAccessible::Name),
                form4->FoxTable->model()->index(row, column).data().toString());
    }
  }
  EXPECT_EQ(cells->cellAt(1, 0)->text(QAccessible::Name), "2");
  EXPECT_EQ(cells->cellAt(1, 1)->text(QAccessible::Name), "offen");
}

// A screen reader or a test tool selects a row through the table's accessible interface,
// which leaves the table's current row where it was: the buttons act on the row that
// shows as selected, and the arrow keys go on from it.
TEST_F(HuntWindowTest, TheButtonsActOnTheRowSelectedThroughTheAccessibleTable) {
  form->ComboBox3->setEditText("5");
  open();
  ASSERT_EQ(form4->selectedFox(), 1);
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(form4->FoxTable);
  ASSERT_NE(table, nullptr);
  QAccessibleTableInterface* rows = table->tableInterface();
  ASSERT_NE(rows, nullptr);

  ASSERT_TRUE(rows->selectRow(3));
  EXPECT_EQ(rows->selectedRows(), QList<int>{3});
  EXPECT_EQ(form4->selectedFox(), 4);
  form4->FoxTable->setFocus();
  QTest::keyClick(form4->FoxTable, Qt::Key_Up);
  EXPECT_EQ(rows->selectedRows(), QList<int>{2});
  EXPECT_EQ(form4->selectedFox(), 3);

  // With no row selected, "Fuchs vorbereiten" has none to act on.
  form4->FoxTable->clearSelection();
  EXPECT_EQ(form4->selectedFox(), std::nullopt);
  EXPECT_FALSE(form4->Button1->isEnabled());

  // This line's transmitter is silent: the cable holds no fox, and the row selected is
  // prepared without a question.
  ASSERT_TRUE(rows->selectRow(1));
  EXPECT_TRUE(form4->Button1->isEnabled());
  form4->Button1->click();
  ASSERT_TRUE(waitUntil([this] { return hunt->running(); }, std::chrono::seconds(8)));
  EXPECT_EQ(hunt->runningFox(), 2);
  EXPECT_TRUE(asked.isEmpty()) << asked.join('\n').toStdString();
}

TEST_F(HuntWindowTest, SavesTheRecordAsCsvOrPdfAndSaysWhyNot) {
  form->ComboBox3->setEditText("5");
  open();
  const QString csv = folder.filePath("jagd");
  QStringList proposed;
  form4->setSavePathChooser([&](const QString& at, QString* filter) {
    proposed << at;
    *filter = "CSV-Tabelle (*.csv)";
    return csv;
  });
  form4->Button3->click();
  QFile written(csv + ".csv");
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // UTF-8 with a byte-order mark, so that a spreadsheet opens "Füchse" as such.
  EXPECT_EQ(written.readAll(), "\xEF\xBB\xBF" + huntCsv(hunt->record(), session->now()).toUtf8());
  // The first save starts in the documents folder, the next where the last one went.
  form4->Button3->click();
  const QString name = "Fuchsjagd-" + QDate::currentDate().toString("yyyy-MM-dd") + ".pdf";
  EXPECT_EQ(proposed,
            QStringList({QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                             .filePath(name),
                         folder.filePath(name)}));

  ASSERT_TRUE(form4->saveRecord(folder.filePath("jagd.pdf"), HuntExportFormat::Pdf));
  QFile pdf(folder.filePath("jagd.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

  shown.clear();
  const QString nowhere = folder.filePath("kein/ordner/jagd.csv");
  EXPECT_FALSE(form4->saveRecord(nowhere, HuntExportFormat::Csv));
  ASSERT_EQ(shown.size(), 1);
  const QString said = QDir::toNativeSeparators(nowhere) + " ließ sich nicht speichern: ";
  EXPECT_TRUE(shown[0].startsWith(said)) << shown[0].toStdString();
  EXPECT_GT(shown[0].size(), said.size() + 1);
}

// A hunt opened weeks later keeps the start it was begun for, in the window and in its
// export, not the next one its start day would give now.
TEST_F(HuntWindowTest, AnOldHuntKeepsItsOwnStartWhenShownAndSavedLater) {
  clock = QDateTime(QDate(2026, 12, 16), QTime(12, 0));
  writeRecord("hunt-20261116-100000.json", QDateTime(QDate(2026, 11, 16), QTime(10, 0)).toUTC(),
              3, 2);
  open();
  ASSERT_TRUE(hunt->begun());
  EXPECT_EQ(form4->NowLabel->text().toStdString(), "Die Jagd ist vorbei");
  EXPECT_TRUE(form4->Label1->text().endsWith("– Der Start liegt in der Vergangenheit"))
      << form4->Label1->text().toStdString();
  const QString csv = huntCsv(hunt->record(), session->now());
  EXPECT_TRUE(csv.contains("Start;17.11.2026 15:00:00")) << csv.toStdString();
  EXPECT_TRUE(csv.contains("Ende;17.11.2026 20:00:00")) << csv.toStdString();
}

TEST_F(HuntWindowTest, NeueJagdAsksFirstOnceAFoxIsDoneAndTheHuntStaysInItsFile) {
  const QString earlier = writeRecord("hunt-20240502-180000.json",
                                      QDateTime(QDate(2024, 5, 2), QTime(16, 0), Qt::UTC), 3, 2);
  form->ComboBox3->setEditText("4");
  open();
  ASSERT_EQ(hunt->recordPath(), earlier);

  // "Nein" (the default) leaves the hunt as it is.
  form4->Button4->click();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0], newHuntQuestion(2, 3));
  EXPECT_EQ(hunt->recordPath(), earlier);
  EXPECT_EQ(form4->FoxTable->model()->rowCount(), 3);

  // A field that makes no hunt is said before anything is asked.
  form->ComboBox4->setEditText("viele");
  form4->Button4->click();
  EXPECT_EQ(asked.size(), 1);
  ASSERT_EQ(shown.size(), 1);
  form->ComboBox4->setEditText("100");

  answer = true;
  form4->Button4->click();
  EXPECT_EQ(asked.size(), 2);
  EXPECT_NE(hunt->recordPath(), earlier);
  EXPECT_EQ(form4->FoxTable->model()->rowCount(), 4);
  EXPECT_TRUE(QFile::exists(earlier));

  // Nothing done in the new hunt: "Neue Jagd" begins another without a question.
  const QString fresh = hunt->recordPath();
  form4->Button4->click();
  EXPECT_EQ(asked.size(), 2);
  EXPECT_NE(hunt->recordPath(), fresh);
}

TEST_F(HuntWindowTest, JagdOeffnenOpensAnEarlierHuntAgainAndItsChangesGoIntoItsFile) {
  const QString older = writeRecord("hunt-20240501-180000.json",
                                    QDateTime(QDate(2024, 5, 1), QTime(16, 0), Qt::UTC), 2, 1);
  const QString newer = writeRecord("hunt-20240502-180000.json",
                                    QDateTime(QDate(2024, 5, 2), QTime(16, 0), Qt::UTC), 5, 0);
  open();
  ASSERT_EQ(hunt->recordPath(), newer);

  std::vector<hunt::Hunt::Recorded> offered;
  QString current;
  std::optional<QString> choice = older;
  form4->setHuntChooser([&](const std::vector<hunt::Hunt::Recorded>& hunts, const QString& now) {
    offered = hunts;
    current = now;
    return choice;
  });
  form4->Button6->click();
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0].path, newer) << "the hunt begun last first";
  EXPECT_EQ(offered[1].path, older);
  EXPECT_EQ(current, newer);
  EXPECT_EQ(hunt->recordPath(), older);
  EXPECT_EQ(form4->FoxTable->model()->rowCount(), 2);
  EXPECT_EQ(form4->FoxTable->model()->index(0, 1).data().toString(), "vorbereitet");
  EXPECT_EQ(form4->Label1->text().left(20), huntPlanText(hunt->record().plan, false).left(20));
  EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();

  // Cancelled: nothing changes. A file that can no longer be read is said.
  choice.reset();
  form4->Button6->click();
  EXPECT_EQ(hunt->recordPath(), older);
  QFile broken(newer);
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
  broken.write("{");
  broken.close();
  choice = newer;
  form4->setHuntChooser([&](const auto&, const QString&) { return choice; });
  form4->Button6->click();
  EXPECT_EQ(hunt->recordPath(), older);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith("Das Protokoll lässt sich nicht öffnen: ")) << shown[0].toStdString();
}

TEST_F(HuntWindowTest, TheListOfHuntsSaysWhenEachWasMadeItsStartAndItsFoxes) {
  hunt::HuntRecord first;
  first.plan = {17, 15, 0, 0, 3, 60, 100};
  first.begunAt = QDateTime(QDate(2024, 5, 2), QTime(18, 30));
  first.runs = {hunt::FoxRunRecord{}};
  first.runs[0].state = hunt::FoxRow::State::Prepared;
  hunt::layOutRows(first);
  hunt::HuntRecord second = first;
  second.plan = {4, 9, 30, 0, 5, 60, 100};
  second.begunAt = QDateTime(QDate(2024, 5, 3), QTime(8, 0));
  second.runs.clear();
  hunt::layOutRows(second);
  HuntOpenDialog dialog({{"/h/b.json", second}, {"/h/a.json", first}}, "/h/a.json");
  ASSERT_EQ(dialog.HuntList->topLevelItemCount(), 2);
  const QTreeWidgetItem* top = dialog.HuntList->topLevelItem(0);
  EXPECT_EQ(top->text(0), "03.05.2024 08:00:00");
  EXPECT_EQ(top->text(1), "Tag 4, 09:30:00");
  EXPECT_EQ(top->text(2), "0 von 5 fertig");
  EXPECT_EQ(dialog.HuntList->topLevelItem(1)->text(2), "1 von 3 fertig");
  EXPECT_EQ(dialog.HuntList->headerItem()->text(0), "Protokoll angelegt");
  // The current hunt is selected; another row chosen is the one opened.
  EXPECT_EQ(dialog.chosen(), "/h/a.json");
  dialog.HuntList->setCurrentItem(dialog.HuntList->topLevelItem(0));
  EXPECT_EQ(dialog.chosen(), "/h/b.json");

  // Every control is read by its caption.
  EXPECT_EQ(dialog.windowTitle(), "Jagd öffnen");
  EXPECT_EQ(dialog.HuntList->accessibleName(), "Aufgezeichnete Jagden");
  EXPECT_EQ(dialog.OpenButton->accessibleName(), "Öffnen");
  EXPECT_EQ(dialog.CancelButton->accessibleName(), "Abbrechen");
  for (QWidget* w : {static_cast<QWidget*>(dialog.HuntList), static_cast<QWidget*>(dialog.OpenButton),
                     static_cast<QWidget*>(dialog.CancelButton)}) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), w->accessibleName());
  }
  EXPECT_EQ(form4->Button6->accessibleName(), "Jagd öffnen …");

  // Enter opens the hunt selected.
  dialog.show();
  QTest::keyClick(dialog.HuntList, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  HuntOpenDialog none({}, QString());
  EXPECT_FALSE(none.OpenButton->isEnabled());
  EXPECT_FALSE(none.chosen());
}

TEST_F(HuntWindowTest, AnUnreadableFileIsSaidOnceAndTheHuntBegunLastIsOpened) {
  const QString readable = writeRecord("hunt-20240502-180000.json",
                                       QDateTime(QDate(2024, 5, 2), QTime(16, 0), Qt::UTC), 3, 1);
  QFile broken(folder.filePath("hunts/hunt-99991231-235959.json"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("kein Protokoll");
  broken.close();
  open();
  EXPECT_EQ(hunt->recordPath(), readable);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith("Diese Protokolle sind nicht lesbar:\n" + broken.fileName() + ": "))
      << shown[0].toStdString();

  // The next start passes over it in silence.
  form4->close();
  makeWindow(folder.filePath("hunts"));
  open();
  EXPECT_EQ(hunt->recordPath(), readable);
  EXPECT_EQ(shown.size(), 1);
}

TEST_F(HuntWindowTest, ARecordThatCannotBeWrittenIsSaidOnTheBottomLine) {
  // The record folder is a file: no record file can be made in it.
  QFile blocker(folder.filePath("blocked"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  makeWindow(folder.filePath("blocked"));
  open();
  ASSERT_TRUE(hunt->begun());
  ASSERT_TRUE(waitUntil([this] { return !form4->Label4->text().isEmpty(); }));
  EXPECT_TRUE(form4->Label4->text().startsWith("Protokoll nicht gespeichert"))
      << form4->Label4->text().toStdString();
}

TEST_F(HuntWindowTest, TheSendeplanAndItsLineFollowTheClockEverySecondWhileShown) {
  // The fixture's clock stands on the 3rd at 09:05:07. Three foxes, a minute each, twice:
  // 09:10:00 to 09:16:00.
  form->SpinEdit4->setValue(3);
  form->SpinEdit3->setValue(9);
  form->SpinEdit2->setValue(10);
  form->ComboBox3->setEditText("3");
  form->ComboBox2->setEditText("60");
  form->ComboBox4->setEditText("2");
  open();
  EXPECT_EQ(form4->Label1->text().toStdString(),
            "Start: Tag 3, 09:10:00 · Ende: 09:16:00 · Füchse: 3 · Sendezeit: 60 s · Durchläufe: 2");
  EXPECT_EQ(form4->NowLabel->text().toStdString(), "Start in 4 min");
  const SchedulePictureValues plan = form4->PaintBox1->values();
  ASSERT_EQ(plan.turns.size(), 3u);
  EXPECT_EQ(plan.turns[1].fox, "Fuchs 2");
  EXPECT_EQ(plan.turns[1].from, "1:00");
  EXPECT_FALSE(plan.now);

  // Under the plan's line, beside each other, above what was there before.
  EXPECT_GE(form4->PaintBox1->y(), form4->Label1->geometry().bottom());
  EXPECT_LT(form4->PaintBox1->geometry().bottom(), form4->Label2->y());
  EXPECT_GT(form4->NowLabel->x(), form4->PaintBox1->geometry().right());

  const struct {
    const char* name;
    QTime time;
    const char* line;
    std::optional<double> marker;
  } moments[] = {
      {"fox 2 with 50 s to go", QTime(9, 11, 10), "Jetzt sendet Fuchs 2 – noch 0:50", 70.0 / 180},
      {"the second run's fox 1", QTime(9, 13, 0), "Jetzt sendet Fuchs 1 – noch 1:00", 0.0},
      {"the end", QTime(9, 16, 0), "Die Jagd ist vorbei", std::nullopt},
  };
  for (const auto& m : moments) {
    SCOPED_TRACE(m.name);
    clock.setTime(m.time);
    ASSERT_TRUE(waitUntil([&] { return form4->NowLabel->text() == m.line; }, std::chrono::seconds(3)))
        << form4->NowLabel->text().toStdString();
    const auto marker = form4->PaintBox1->values().now;
    ASSERT_EQ(marker.has_value(), m.marker.has_value());
    if (marker) {
      EXPECT_DOUBLE_EQ(*marker, *m.marker);
    }
  }

  // Hidden, the window leaves its lines alone.
  form4->close();
  clock.setTime(QTime(9, 11, 10));
  tamrelo::test::runFor(std::chrono::milliseconds(1500));
  EXPECT_EQ(form4->NowLabel->text().toStdString(), "Die Jagd ist vorbei");
}

TEST_F(HuntWindowTest, AStartDayTheNearestMonthLacksIsSaidAsSuchUntilThatMonthIsOver) {
  // On the 29th of April, the nearest 31st would be April's.
  clock = QDateTime(QDate(2024, 4, 29), QTime(9, 5, 7));
  form->SpinEdit4->setValue(31);
  open();
  ASSERT_TRUE(hunt->begun());
  EXPECT_TRUE(form4->Label1->text().endsWith(" – Der April hat keinen Tag 31"))
      << form4->Label1->text().toStdString();
  EXPECT_FALSE(form4->Label1->text().contains("Ende"));
  EXPECT_EQ(form4->NowLabel->text().toStdString(), "Kein Start – Starttag ändern");
  EXPECT_FALSE(form4->PaintBox1->values().now);

  // A week later the hunt shown is still the one made then, with its own dates ...
  clock = QDateTime(QDate(2024, 5, 3), QTime(9, 5, 7));
  ASSERT_TRUE(waitUntil([&] { return form4->NowLabel->text() == "Kein Start – Starttag ändern"; }));
  EXPECT_TRUE(form4->Label1->text().endsWith(" – Der April hat keinen Tag 31"));
  // ... and a new one, April being over, starts on the 31st of May.
  form4->Button4->click();
  ASSERT_TRUE(waitUntil([&] { return form4->NowLabel->text() == "Start in 28 Tagen 5 h"; }))
      << form4->NowLabel->text().toStdString();
  EXPECT_TRUE(form4->Label1->text().contains(" · Ende: ")) << form4->Label1->text().toStdString();
}

TEST_F(HuntWindowTest, AScreenReaderNamesTheSendeplanAndReadsItsLine) {
  open();
  QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(form4->PaintBox1);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->text(QAccessible::Name), "Sendeplan");
  QAccessibleInterface* now = QAccessible::queryAccessibleInterface(form4->NowLabel);
  ASSERT_NE(now, nullptr);
  EXPECT_FALSE(form4->NowLabel->text().isEmpty());
  EXPECT_EQ(now->text(QAccessible::Name), form4->NowLabel->text());
}

// Two foxes set (2 ms behind, as a set leaves them) and checked ten minutes later on the
// fixture's 3rd: fox 1 in step, fox 2 60 ms further ahead (100 ppm). The hunt starts at 15:00 and ends at 20:00, 11 h 04 min 53 s
// after the checks: fox 2 then 4 s ahead, beyond the half second a hunt begins with.
TEST_F(HuntWindowTest, AFoxOffAtTheEndIsMarkedAndNamedUntilTheToleranceTakesIt) {
  hunt::HuntRecord record;
  record.plan = {3, 15, 0, 0, 3, 60, 100};
  record.begunAt = clock.addSecs(-3600).toUTC();
  for (const auto& [fox, foundMs] : {std::pair{1, -2.0}, std::pair{2, 58.0}}) {
    hunt::FoxRunRecord prepared;
    prepared.fox = fox;
    prepared.state = hunt::FoxRow::State::Prepared;
    prepared.clockSetAt = clock.addSecs(-1200).toUTC();
    prepared.clockSetCheck = session::ClockCheck{session::ClockCheck::Outcome::Compared, 0};
    hunt::FoxRunRecord checked;
    checked.fox = fox;
    checked.kind = hunt::FoxRow::Run::Check;
    checked.state = hunt::FoxRow::State::Checked;
    checked.clockNow = clock::ClockOffset{clock::ClockOffset::Outcome::Found, foundMs, 5};
    checked.clockNowAt = clock.addSecs(-600).toUTC();
    record.runs.push_back(prepared);
    record.runs.push_back(checked);
  }
  hunt::layOutRows(record);
  const QString path = folder.filePath("hunts/hunt-20240503-080507.json");
  ASSERT_EQ(hunt::writeHuntRecord(path, record), std::nullopt);
  open();
  ASSERT_EQ(hunt->recordPath(), path);

  const auto cell = [this](int fox, HuntColumn column, int role = Qt::DisplayRole) {
    return form4->FoxTable->model()->index(fox - 1, static_cast<int>(column)).data(role);
  };
  EXPECT_EQ(cell(2, HuntColumn::Rate).toString().toStdString(), "+8,6 s/Tag ±1,2");
  EXPECT_EQ(cell(2, HuntColumn::AtEnd).toString().toStdString(), "+4,0 s ±0,6 s");
  EXPECT_EQ(cell(3, HuntColumn::AtEnd).toString().toStdString(), "–");
  EXPECT_TRUE(cell(2, HuntColumn::AtEnd, Qt::ForegroundRole).isValid());
  EXPECT_FALSE(cell(1, HuntColumn::AtEnd, Qt::ForegroundRole).isValid());
  EXPECT_FALSE(cell(2, HuntColumn::Rate, Qt::ForegroundRole).isValid());
  EXPECT_EQ(form4->EndLabel->text().toStdString(), "Fuchs 2 ist am Ende +4,0 s daneben – Uhr stellen");
  // Under the table, beside the tolerance, above what was there before.
  EXPECT_GT(form4->EndLabel->y(), form4->FoxTable->geometry().bottom());
  EXPECT_LT(form4->EndLabel->geometry().bottom(), form4->CheckBox1->y());
  EXPECT_GT(form4->ToleranceEdit->x(), form4->EndLabel->geometry().right());
  EXPECT_EQ(form4->ToleranceEdit->text().toStdString(), "0,5 s");
  // "Gang der Füchse" under the buttons draws both, fox 2 as leaving the band.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(form4->PaintBox2)->text(QAccessible::Name),
            "Gang der Füchse");
  EXPECT_GT(form4->PaintBox2->y(), form4->Button1->geometry().bottom());
  EXPECT_LT(form4->PaintBox2->geometry().bottom(), form4->Label4->y());
  ASSERT_EQ(form4->PaintBox2->values().foxes.size(), 2u);
  EXPECT_FALSE(form4->PaintBox2->values().foxes.at(0).leavesBand);
  EXPECT_TRUE(form4->PaintBox2->values().foxes.at(1).leavesBand);

  // Five seconds take fox 2 in: the record keeps it, and a new hunt begins with it.
  form4->ToleranceEdit->setValue(5.0);
  EXPECT_EQ(hunt->record().plan.endToleranceMs, 5000);
  const auto reread = hunt::readHuntRecord(path);
  ASSERT_TRUE(reread) << recordProblemText(reread.error()).toStdString();
  EXPECT_EQ(reread.value().plan.endToleranceMs, 5000);
  EXPECT_EQ(form4->EndLabel->text(), QString());
  EXPECT_FALSE(cell(2, HuntColumn::AtEnd, Qt::ForegroundRole).isValid());
  EXPECT_FALSE(form4->PaintBox2->values().foxes.at(1).leavesBand);
  EXPECT_DOUBLE_EQ(form4->PaintBox2->values().toleranceSeconds, 5.0);
  answer = true;
  form4->Button4->click();
  ASSERT_NE(hunt->recordPath(), path);
  EXPECT_EQ(hunt->record().plan.endToleranceMs, 5000);
  EXPECT_EQ(form4->ToleranceEdit->text().toStdString(), "5,0 s");
}

// The smallest screen the window must fit: 1366 × 768 with a 40 px task bar, less a
// window frame's borders and title bar (Windows 10 at 100 %).
constexpr int kSmallScreenWidthPx = 1366;
constexpr int kSmallScreenAvailableHeightPx = 768 - 40;
constexpr int kFrameWidthPx = 2 * 8;
constexpr int kFrameHeightPx = 31 + 8;

// At its first size, with the five foxes of the made-up hunt (the widest words a cell
// says) and the line under the table naming two foxes, the window shows every row and
// every column whole, in German and in English, and fits the small screen. Prints what
// it measured.
TEST_F(HuntWindowTest, AtItsFirstSizeEveryRowAndColumnIsWholeInGermanAndEnglish) {
  QTranslator english;
  ASSERT_TRUE(english.load(QStringLiteral(":/i18n/tamrelo_en.qm")));
  for (const bool inEnglish : {false, true}) {
    const char* language = inEnglish ? "en" : "de";
    SCOPED_TRACE(language);
    if (inEnglish) QCoreApplication::installTranslator(&english);
    const QTemporaryDir records;
    ASSERT_TRUE(records.isValid());
    const hunt::HuntRecord record = tamrelo::test::madeUpHunt();
    ASSERT_EQ(hunt::writeHuntRecord(hunt::newHuntRecordPath(records.path(), record.begunAt), record),
              std::nullopt);
    makeWindow(records.path());
    open();
    // The scroll bars come and go as the laid-out table asks for them.
    for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
    ASSERT_EQ(form4->FoxTable->model()->rowCount(), 5);
    const QString twoFoxes = inEnglish
        ? "Foxes 1 (+2.0 s) and 3 (−1.1 s) will be off at the end – set their clocks"
        : "Füchse 1 (+2,0 s) und 3 (−1,1 s) sind am Ende daneben – Uhr stellen";
    EXPECT_EQ(form4->EndLabel->text().toStdString(), twoFoxes.toStdString());

    const QSize first = form4->size();
    EXPECT_LE(first.width() + kFrameWidthPx, kSmallScreenWidthPx);
    EXPECT_LE(first.height() + kFrameHeightPx, kSmallScreenAvailableHeightPx);

    QTableView* table = form4->FoxTable;
    // What the cells' words need: the view's own measure of a column's widest cell.
    const QAbstractItemView* cells = table;
    QHeaderView* header = table->horizontalHeader();
    const int viewportPx = table->viewport()->width();
    EXPECT_FALSE(table->verticalScrollBar()->isVisible());
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    int rowsWhole = 0;
    for (int row = 0; row < 5; ++row) {
      const QRect cell = table->visualRect(table->model()->index(row, 0));
      if (cell.top() >= 0 && cell.bottom() < table->viewport()->height()) ++rowsWhole;
    }
    EXPECT_EQ(rowsWhole, 5);
    int columnsNeedPx = 0;
    for (int column = 0; column < kHuntColumns; ++column) {
      SCOPED_TRACE(column);
      const int needPx = std::max(cells->sizeHintForColumn(column), header->sectionSizeHint(column));
      columnsNeedPx += needPx;
      EXPECT_GE(header->sectionSize(column), needPx);
    }
    EXPECT_LE(header->sectionViewportPosition(kHuntColumns - 1) +
                  header->sectionSize(kHuntColumns - 1),
              viewportPx);
    // The line stays on one line, under the table.
    const int lineNeedPx = form4->EndLabel->fontMetrics().horizontalAdvance(twoFoxes);
    const int lineRoomPx = form4->EndLabel->contentsRect().width();
    EXPECT_LE(lineNeedPx, lineRoomPx);
    EXPECT_GT(form4->EndLabel->y(), table->geometry().bottom());

    std::printf("first size (%s): window %d × %d px; rows whole %d of 5; columns need %d of "
                "%d px; the line under the table %d of %d px\n",
                language, first.width(), first.height(), rowsWhole, columnsNeedPx, viewportPx,
                lineNeedPx, lineRoomPx);
    form4->close();
    if (inEnglish) QCoreApplication::removeTranslator(&english);
  }
}

TEST_F(HuntWindowTest, ThePdfCarriesThePlanWithItsEndAndTheSendeplan) {
  form->SpinEdit4->setValue(3);
  form->SpinEdit3->setValue(22);
  form->ComboBox3->setEditText("3");
  form->ComboBox2->setEditText("60");
  form->ComboBox4->setEditText("200");
  open();
  const auto textsOnPage = [this] {
    // A4 at 72 dpi.
    RecordingPaintDevice page(595, 842, 72);
    QPainter painter(&page);
    paintHuntRecord(painter, hunt->record(), {clock, "0.1.0"});
    painter.end();
    return page.texts();
  };
  const QStringList german = textsOnPage();
  EXPECT_TRUE(german.contains("Start: Tag 3, 22:00:00 · Ende: Tag 4, 08:00:00 · Füchse: 3 · "
                              "Sendezeit: 60 s · Durchläufe: 200"))
      << german.join('\n').toStdString();
  // Paper is read later: the start and the end with their whole dates.
  EXPECT_TRUE(german.contains("Start: 03.05.2024 22:00:00 · Ende: 04.05.2024 08:00:00"))
      << german.join('\n').toStdString();
  // Under the table, the tolerance and "Gang der Füchse" with its band.
  for (const char* label : {"Toleranz am Ende: ±0,5 s", "Gang der Füchse", "±0,5 s"}) {
    EXPECT_TRUE(german.contains(label)) << label;
  }
  for (const char* label : {"Fuchs 1", "0:00–1:00", "Fuchs 3", "2:00–3:00"}) {
    EXPECT_TRUE(german.contains(label)) << label;
  }

  QTranslator english;
  ASSERT_TRUE(english.load(QStringLiteral(":/i18n/tamrelo_en.qm")));
  QCoreApplication::installTranslator(&english);
  const QStringList inEnglish = textsOnPage();
  QCoreApplication::removeTranslator(&english);
  EXPECT_TRUE(inEnglish.contains("Start: day 3, 22:00:00 · End: day 4, 08:00:00 · Foxes: 3 · "
                                 "TX time: 60 s · Cycles: 200"))
      << inEnglish.join('\n').toStdString();
  EXPECT_TRUE(inEnglish.contains("Fox 2"));
}

}  // namespace
}  // namespace tamrelo::ui::test
