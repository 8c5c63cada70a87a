#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

class QMessageBox;
class QWidget;

namespace tamrelo::ui {

// An error that stops a handler and is shown to the user with its message as given
// (the error box adds the closing full stop where needed).
class HandlerError : public std::runtime_error {
 public:
  explicit HandlerError(QString message);
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// Runs a handler started from a button, a menu item or a timer. An error that escapes
// it is shown in the application's error box; the program goes on.
void runHandler(QWidget* context, const std::function<void()>& handler);

// The application's error box: caption the application title, stop icon, one OK
// button, the message as plain text with its closing full stop. Not shown yet.
std::unique_ptr<QMessageBox> makeErrorBox(QWidget* parent, const QString& message);

// Shows the modal error box (or hands the text to the presenter, see below).
void showErrorBox(QWidget* context, const QString& message);

// Replaces the modal error box, e.g. in tests, which have no one to press OK. The
// presenter gets the text as it would be shown. An empty function restores the box.
using ErrorBoxPresenter = std::function<void(const QString& shown)>;
void setErrorBoxPresenter(ErrorBoxPresenter presenter);

}  // namespace tamrelo::ui
