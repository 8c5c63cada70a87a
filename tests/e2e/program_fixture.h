#pragma once

#include "app/startup.h"
#include "link/serial_port_ng.h"
#include "protocol/request_mode.h"
#include "tests/support/line_end.h"
#include "tests/support/sim_process.h"
#include "tests/support/wait_until.h"
#include "ui/widgets/error_box.h"
#include "ui/widgets/spin_edit.h"
#include "ui/windows/main_window.h"
#include "ui/windows/rtctst.h"
#include "ui/windows/serial.h"

#include <QComboBox>
#include <QDateTime>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tamrelo::e2e {

using test::LineEnd;
using test::SimProcess;
using test::waitUntil;

// The whole program, its three windows as start-up makes them, with error boxes caught.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::setErrorBoxPresenter([this](const QString& text) { shown << text; });
    program = std::make_unique<app::Program>(clock(), startOptions());
    program->Form1()->show();
  }

  void TearDown() override {
    program.reset();
    ui::setErrorBoxPresenter({});
  }

  // The local time the program sees; the real one unless a test says otherwise.
  virtual session::Session::WallClock clock() { return {}; }
  // What the command line gave: a port of the test's own unless a test says otherwise,
  // so that no test opens the machine's COM1.
  virtual app::StartOptions startOptions() {
    app::StartOptions options;
    options.portName = QString::fromStdString(startLine.slavePath());
    return options;
  }

  // What the user does: "Einstellungen" -> "Schnittstelle", type the name, "Ok".
  void choosePort(const QString& name) {
    form1()->Schnittstelle1->trigger();
    form2()->ComboBox1->setEditText(name);
    form2()->Button1->click();
  }
  void choosePort(const LineEnd& line) { choosePort(QString::fromStdString(line.slavePath())); }

  ui::TForm1* form1() const { return program->Form1(); }
  ui::TForm2* form2() const { return program->Form2(); }
  ui::TForm3* form3() const { return program->Form3(); }
  // The main window's eight configuration fields as the user sees them, in the order of
  // the configuration frame.
  std::string configuration() const {
    const ui::TForm1* f = form1();
    return (QStringList{f->SpinEdit4->text(), f->SpinEdit3->text(), f->SpinEdit2->text(),
                        f->SpinEdit1->text(), f->ComboBox1->currentText(),
                        f->ComboBox3->currentText(), f->ComboBox2->currentText(),
                        f->ComboBox4->currentText()})
        .join(' ')
        .toStdString();
  }
  // Types `values` into those eight fields, space-separated as configuration() gives them.
  void enterConfiguration(const std::string& values) {
    const QStringList v = QString::fromStdString(values).split(' ');
    ASSERT_EQ(v.size(), 8) << values;
    ui::TForm1* f = form1();
    ui::TSpinEdit* const spins[] = {f->SpinEdit4, f->SpinEdit3, f->SpinEdit2, f->SpinEdit1};
    for (int i = 0; i < 4; ++i) spins[i]->setValue(v.at(i).toInt());
    QComboBox* const boxes[] = {f->ComboBox1, f->ComboBox3, f->ComboBox2, f->ComboBox4};
    for (int i = 0; i < 4; ++i) boxes[i]->setEditText(v.at(4 + i));
  }
  // Sets the four start fields to 1 and the four boxes to `boxText`, so that a
  // configuration read back is told from what was typed.
  void forgetConfiguration(const QString& boxText) {
    ui::TForm1* f = form1();
    for (ui::TSpinEdit* spin : {f->SpinEdit1, f->SpinEdit2, f->SpinEdit3, f->SpinEdit4}) {
      spin->setValue(1);
    }
    for (QComboBox* box : {f->ComboBox1, f->ComboBox2, f->ComboBox3, f->ComboBox4}) {
      box->setEditText(boxText);
    }
  }

  bool portOpen() const { return program->Session()->SerialPortNG1->Active(); }

  LineEnd startLine;  // the port the program starts on, unless a test names another
  std::unique_ptr<app::Program> program;
  QStringList shown;  // what the modal error box would have shown
};

}  // namespace tamrelo::e2e
