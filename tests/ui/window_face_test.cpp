// Which face the windows are drawn in, on made-up machines: the outline faces each has,
// and the face its system names for its own texts.
#include "ui/look/window_font.h"

#include <QFontInfo>
#include <QSet>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tamrelo::ui {
namespace {

struct FaceCase {
  const char* name;
  QSet<QString> outlineFaces;  // "MS Sans Serif" on Windows is bitmaps only: not listed
  QString systemFace;
  QString chosen;
};

void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class WindowFaceTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(WindowFaceTest, TakesTheFirstOutlineSansFaceTheMachineHas) {
  const FaceCase& c = GetParam();
  EXPECT_EQ(windowFaceAmong([&](const QString& face) { return c.outlineFaces.contains(face); },
                            c.systemFace),
            c.chosen);
}

const FaceCase kFaceCases[] = {
    // MS Sans Serif in bitmaps; its outline form stands in for it.
    {"Windows10", {"Microsoft Sans Serif", "Tahoma", "Segoe UI", "Arial"}, "Segoe UI",
     "Microsoft Sans Serif"},
    {"WindowsWithoutMicrosoftSansSerif", {"Tahoma", "Segoe UI", "Arial"}, "Segoe UI", "Tahoma"},
    // The face the layout was drawn for, where a machine has it in outlines.
    {"OutlineMsSansSerif", {"MS Sans Serif", "Microsoft Sans Serif", "DejaVu Sans"}, "DejaVu Sans",
     "MS Sans Serif"},
    // Wine with its own faces: Tahoma.
    {"WineWithItsFaces", {"Tahoma", "DejaVu Sans", "C059"}, "MS Shell Dlg 2", "Tahoma"},
    // Wine with the machine's faces only: the system names a face that is not there, and
    // a serif must not stand in.
    {"WineWithoutItsFaces", {"DejaVu Sans", "DejaVu Serif", "C059", "Nimbus Sans"},
     "MS Shell Dlg 2", "DejaVu Sans"},
    {"DebianMinimal", {"DejaVu Sans"}, "DejaVu Sans", "DejaVu Sans"},
    // A desktop's own face comes before the other systems' faces.
    {"GnomeDesktop", {"Cantarell", "DejaVu Sans", "Liberation Sans"}, "Cantarell", "Cantarell"},
    {"SystemFaceMissing", {"Liberation Sans", "DejaVu Sans"}, "Cantarell", "Liberation Sans"},
    {"NoneOfThem", {"C059"}, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Machines, WindowFaceTest, ::testing::ValuesIn(kFaceCases),
                         [](const auto& row) { return std::string(row.param.name); });

// On this machine: the face chosen is the one that draws, and it is an outline sans face
// (DejaVu Sans at the least is installed wherever the tests run).
TEST(WindowFaceTest, TheChosenFaceIsTheOneThatDraws) {
  const QFont font = windowFont(11);
  ASSERT_FALSE(windowFace().isEmpty());
  EXPECT_EQ(QFontInfo(font).family(), windowFace());
  EXPECT_EQ(font.pixelSize(), 11);
}

}  // namespace
}  // namespace tamrelo::ui
