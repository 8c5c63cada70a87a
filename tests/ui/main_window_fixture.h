#pragma once

#include "link/serial_port_ng.h"
#include "protocol/request_mode.h"
#include "ui/widgets/error_box.h"
#include "session/session.h"
#include "ui/windows/main_window.h"
#include "tests/support/line_end.h"
#include "tests/support/wait_until.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace tamrelo::ui::test {

using tamrelo::test::LineEnd;
using tamrelo::test::waitUntil;

// The main window with a fixed clock (the 3rd of the month, 09:05:07), its port on a
// pseudo-terminal whose other end the test plays, and error boxes caught.
class MainWindowOnLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setErrorBoxPresenter([this](const QString& text) { shown << text; });
    session = std::make_unique<session::Session>(
        [this] { return runningClock ? runningClock() : clock; });
    ASSERT_TRUE(line.ok()) << line.error();
    // The window opens the session's port at creation: the pseudo-terminal, never the
    // machine's COM1.
    session->setPortName(QString::fromStdString(line.slavePath()));
    form = std::make_unique<TForm1>(session.get());
    ASSERT_TRUE(session->SerialPortNG1->Active());
    form->show();
    form->activateWindow();
  }

  void TearDown() override {
    form.reset();
    session.reset();
    setErrorBoxPresenter({});
  }

  static std::string bytes(std::initializer_list<unsigned char> values) {
    return std::string(values.begin(), values.end());
  }

  // The bytes as hex, for readable failures.
  static std::string hex(const std::string& data) {
    return QByteArray::fromStdString(data).toHex(' ').toStdString();
  }

  QDateTime clock{QDate(2024, 5, 3), QTime(9, 5, 7)};
  std::function<QDateTime()> runningClock;  // set: the PC clock runs, read from this
  QStringList shown;  // what the modal error box would have shown
  LineEnd line;
  std::unique_ptr<session::Session> session;
  std::unique_ptr<TForm1> form;
};

}  // namespace tamrelo::ui::test
