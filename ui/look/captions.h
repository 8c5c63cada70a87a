#pragma once

#include <QRect>

#include <array>

namespace tamrelo::ui {

// A caption of one of the program's windows: its object name, its text, the pixel size
// of the window font it is drawn in, and its box in its parent's coordinates.
struct Caption {
  const char* name;
  const char16_t* text;
  int fontPx;
  QRect box;
};

// The captions of all three windows, kept in one place so that the build can work out
// how far each must be narrowed to show its whole text (buildtools/caption_bake.cpp), and starting
// the program need not measure them again.
namespace labels {

inline constexpr int kWindowFontPx = 11;
inline constexpr int kPanelFontPx = 13;
inline constexpr int kColonFontPx = 24;

// The main window.
inline constexpr Caption kRealTimeClock{"RealTimeClock", u"RealTimeClock", kPanelFontPx,
                                          {32, 5, 94, 16}};
inline constexpr Caption kSystemTime{"Label11", u"Systemzeit", kPanelFontPx, {19, 5, 65, 16}};
inline constexpr Caption kStart{"Label4", u"Startzeit / Datum", kPanelFontPx, {88, 5, 96, 16}};
inline constexpr Caption kStartDay{"Label5", u"Tag:", kPanelFontPx, {8, 29, 28, 16}};
inline constexpr Caption kStartTime{"Label6", u"Zeit:", kPanelFontPx, {96, 29, 25, 16}};
inline constexpr Caption kHourColon{"Label7", u":", kColonFontPx, {168, 21, 6, 29}};
inline constexpr Caption kMinuteColon{"Label8", u":", kColonFontPx, {216, 20, 6, 29}};
inline constexpr Caption kFoxId{"Label1", u"Fuchs Kennung", kPanelFontPx, {8, 5, 91, 16}};
inline constexpr Caption kSendTime{"Label2", u"Sendezeit", kPanelFontPx, {8, 5, 60, 16}};
inline constexpr Caption kSeconds{"Label3", u"Sek", kPanelFontPx, {56, 29, 24, 16}};
inline constexpr Caption kFoxCount{"Label9", u"Fuchsanzahl", kPanelFontPx, {16, 5, 75, 16}};
inline constexpr Caption kRuns{"Label10", u"Durchläufe", kPanelFontPx, {16, 5, 64, 16}};
inline constexpr Caption kProgram{"Label12", u"Programm: Tamrelo-Entwickler", kWindowFontPx,
                                    {360, 256, 227, 13}};

// The port dialog.
inline constexpr Caption kSerialPort{"Label1", u"Serielle Schnittstelle", kPanelFontPx,
                                       {8, 8, 120, 16}};

// The clock test window.
inline constexpr Caption kTestSystemTime{"Label2", u"System Zeit", kWindowFontPx,
                                           {24, 40, 55, 13}};
inline constexpr Caption kTestRealTimeClock{"Label1", u"Real Time Clock", kWindowFontPx,
                                              {16, 64, 78, 13}};

inline constexpr std::array kAll{
    &kRealTimeClock, &kSystemTime, &kStart,    &kStartDay,   &kStartTime,     &kHourColon,
    &kMinuteColon,   &kFoxId,      &kSendTime, &kSeconds,    &kFoxCount,      &kRuns,
    &kProgram,       &kSerialPort, &kTestSystemTime, &kTestRealTimeClock};

}  // namespace labels
}  // namespace tamrelo::ui
