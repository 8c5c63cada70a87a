#pragma once

#include <QString>

namespace tamrelo::ui {

// The program's title: names the application and its main window, captions the error
// boxes and stands in the banner. The build gives it, from the project's name.
QString applicationTitle();

}  // namespace tamrelo::ui
