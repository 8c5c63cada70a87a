#include "error_box.h"

#include "protocol/error_text.h"
#include "ui/look/title.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace tamrelo::ui {

namespace {

ErrorBoxPresenter& presenter() {
  static ErrorBoxPresenter instance;
  return instance;
}

}  // namespace

HandlerError::HandlerError(QString message)
    : std::runtime_error(message.toStdString()), message_(std::move(message)) {}

std::unique_ptr<QMessageBox> makeErrorBox(QWidget* parent, const QString& message) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, applicationTitle(), QString(),
                                           QMessageBox::Ok, parent);
  // Messages quote text from the line and from the user: shown, never read as markup.
  box->setTextFormat(Qt::PlainText);
  box->setText(protocol::withClosingFullStop(message));
  return box;
}

void showErrorBox(QWidget* context, const QString& message) {
  if (presenter()) {
    presenter()(protocol::withClosingFullStop(message));
    return;
  }
  makeErrorBox(context, message)->exec();
}

void setErrorBoxPresenter(ErrorBoxPresenter replacement) { presenter() = std::move(replacement); }

void runHandler(QWidget* context, const std::function<void()>& handler) {
  // Exceptions must not cross Qt's event loop, so every handler ends here.
  try {
    handler();
  } catch (const HandlerError& error) {
    showErrorBox(context, error.message());
  } catch (const std::exception& error) {
    showErrorBox(context, QString::fromUtf8(error.what()));
  } catch (...) {
    showErrorBox(context, QCoreApplication::translate("ErrorBox", "Unbekannter Fehler"));
  }
}

}  // namespace tamrelo::ui
