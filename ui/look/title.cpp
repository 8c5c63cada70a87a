/*
 * Wraps TAMRELO_TITLE, which must be a string literal, in a QString.
 */
#include "title.h"

namespace tamrelo::ui {

QString applicationTitle() { return QStringLiteral(TAMRELO_TITLE); }

}  // namespace tamrelo::ui
