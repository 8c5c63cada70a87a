#pragma once

#include <QFont>
#include <QString>

#include <functional>

namespace tamrelo::ui {

// The face the windows' texts are drawn in, the first of these that the machine has as
// an outline face (one that draws every size, not bitmaps of a few):
//  - "MS Sans Serif", the face the layout was drawn for (on Windows it is bitmaps only);
//  - the outline faces of Windows' own dialogs: "Microsoft Sans Serif" (the outline form
//    of MS Sans Serif), "Tahoma" (wine has it too), "Segoe UI";
//  - the system's own face, `systemFace`;
//  - the sans faces of other systems: "Arial", "Liberation Sans", "DejaVu Sans".
// `outlineFace` says whether the machine has an outline face of a name that draws as
// itself: a name that stands in for another face ("Sans Serif" on Linux, "MS Shell Dlg 2"
// on Windows) does not count, since what it stands for may be any face, a serif too.
// Empty where none of them is.
QString windowFaceAmong(const std::function<bool(const QString& face)>& outlineFace,
                        const QString& systemFace);

// windowFaceAmong() for this machine's faces, worked out once.
QString windowFace();

// The window face at the given pixel size (the layout is in pixels, so the size is too);
// where the machine has none of the faces, its sans-serif face.
QFont windowFont(int pixelSize);

}  // namespace tamrelo::ui
