/*
 * Picks a translatable sentence by the error's kind and puts the rejected text in place of %1.
 */
#include "text_error_message.h"

#include <QCoreApplication>

namespace tamrelo::ui {

QString errorMessage(const protocol::TextError& error) {
  switch (error.kind) {
    case protocol::TextError::Kind::NotInteger:
      return QCoreApplication::translate("IntegerText", "'%1' ist kein gültiger Integerwert")
          .arg(error.text);
    case protocol::TextError::Kind::OutOfRange:
      return QCoreApplication::translate("Frames", "'%1' liegt nicht im Bereich 0 bis 255.")
          .arg(error.text);
  }
  // A kind that matches neither case yields the bare text.
  return error.text;
}

}  // namespace tamrelo::ui
