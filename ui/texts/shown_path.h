#pragma once

#include <QString>

namespace tamrelo::ui {

// A path of a file or folder as the user reads it: in the platform's own form, with "\"
// between its parts on Windows ("C:\Users\…\hunts\hunt-20261217-140305.json"), where Qt
// writes "/". Every text that shows a path takes it from here.
QString shownPath(const QString& path);

}  // namespace tamrelo::ui
