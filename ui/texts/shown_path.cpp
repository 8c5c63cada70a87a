/*
 * Changes only the separators; the path is neither resolved nor checked.
 */
#include "shown_path.h"

#include <QDir>

namespace tamrelo::ui {

QString shownPath(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace tamrelo::ui
