#pragma once

namespace tamrelo::test {

// Qt's offscreen platform shows one screen of 800 × 800 pixels unless told otherwise, too
// small for the main window at its place (609, 267): the windows would move to stay on
// it. Where QT_QPA_PLATFORM is "offscreen" (or unset), this gives it a screen of
// 1920 × 1080 at 100 % instead. Call before the application object is made.
void useFullHdOffscreenScreen();

}  // namespace tamrelo::test
