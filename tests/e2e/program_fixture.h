#pragma once

#include "app/startup.h"
#include "link/serial_port_ng.h"
#include "protocol/request_mode.h"
#include "tests/ui/line_end.h"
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

using ui::test::LineEnd;
using ui::test::waitUntil;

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
  // What the command line gave; nothing unless a test says otherwise.
  virtual app::StartOptions startOptions() { return {}; }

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

  bool portOpen() const { return program->Session()->SerialPortNG1->Active(); }

  std::unique_ptr<app::Program> program;
  QStringList shown;  // what the modal error box would have shown
};

}  // namespace tamrelo::e2e
