#pragma once

#include <QCoreApplication>
#include <QRect>
#include <QString>

#include <array>

namespace tamrelo::ui {

// A caption of one of the program's windows: its object name, its German text (UTF-8,
// the source of its translations), the pixel size of the window font it is drawn in,
// and its box in its parent's coordinates.
struct Caption {
  const char* name;
  const char* text;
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
inline constexpr Caption kRealTimeClock{
    "RealTimeClock", QT_TRANSLATE_NOOP("Caption", "RealTimeClock"), kPanelFontPx, {32, 5, 94, 16}};
inline constexpr Caption kSystemTime{
    "Label11", QT_TRANSLATE_NOOP("Caption", "Systemzeit"), kPanelFontPx, {19, 5, 65, 16}};
inline constexpr Caption kStart{
    "Label4", QT_TRANSLATE_NOOP("Caption", "Startzeit / Datum"), kPanelFontPx, {88, 5, 96, 16}};
inline constexpr Caption kStartDay{
    "Label5", QT_TRANSLATE_NOOP("Caption", "Tag:"), kPanelFontPx, {8, 29, 28, 16}};
inline constexpr Caption kStartTime{
    "Label6", QT_TRANSLATE_NOOP("Caption", "Zeit:"), kPanelFontPx, {96, 29, 25, 16}};
// A colon is a colon in every language: not for translation.
inline constexpr Caption kHourColon{"Label7", ":", kColonFontPx, {168, 21, 6, 29}};
inline constexpr Caption kMinuteColon{"Label8", ":", kColonFontPx, {216, 20, 6, 29}};
inline constexpr Caption kFoxId{
    "Label1", QT_TRANSLATE_NOOP("Caption", "Fuchs Kennung"), kPanelFontPx, {8, 5, 91, 16}};
inline constexpr Caption kSendTime{
    "Label2", QT_TRANSLATE_NOOP("Caption", "Sendezeit"), kPanelFontPx, {8, 5, 60, 16}};
inline constexpr Caption kSeconds{
    "Label3", QT_TRANSLATE_NOOP("Caption", "Sek"), kPanelFontPx, {56, 29, 24, 16}};
inline constexpr Caption kFoxCount{
    "Label9", QT_TRANSLATE_NOOP("Caption", "Fuchsanzahl"), kPanelFontPx, {16, 5, 75, 16}};
inline constexpr Caption kRuns{
    "Label10", QT_TRANSLATE_NOOP("Caption", "Durchläufe"), kPanelFontPx, {16, 5, 64, 16}};
inline constexpr Caption kProgram{"Label12",
                                  QT_TRANSLATE_NOOP("Caption", "Programm: Tamrelo-Entwickler"),
                                  kWindowFontPx,
                                  {360, 256, 227, 13}};

// The port dialog.
inline constexpr Caption kSerialPort{"Label1",
                                     QT_TRANSLATE_NOOP("Caption", "Serielle Schnittstelle"),
                                     kPanelFontPx,
                                     {8, 8, 120, 16}};

// The clock test window.
inline constexpr Caption kTestSystemTime{
    "Label2", QT_TRANSLATE_NOOP("Caption", "System Zeit"), kWindowFontPx, {24, 40, 55, 13}};
inline constexpr Caption kTestRealTimeClock{
    "Label1", QT_TRANSLATE_NOOP("Caption", "Real Time Clock"), kWindowFontPx, {16, 64, 78, 13}};

inline constexpr std::array kAll{
    &kRealTimeClock, &kSystemTime, &kStart,    &kStartDay,   &kStartTime,     &kHourColon,
    &kMinuteColon,   &kFoxId,      &kSendTime, &kSeconds,    &kFoxCount,      &kRuns,
    &kProgram,       &kSerialPort, &kTestSystemTime, &kTestRealTimeClock};

}  // namespace labels

// A caption's text as the window shows it, in the language of the translation loaded.
inline QString shownText(const Caption& caption) {
  return QCoreApplication::translate("Caption", caption.text);
}

}  // namespace tamrelo::ui
