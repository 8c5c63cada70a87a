#pragma once

#include <QString>
#include <QStringView>

#include <functional>

namespace tamrelo::app {

enum class ConsoleStream { Output, Error };  // standard output, standard error

// Writes `text` where the one who started the program reads its standard output or
// error; false where that leads nowhere. On Windows, where the program is a window
// program without a console of its own, that is the stream its starter redirected (a
// pipe, a file), else the console of the program it was started from (a Command
// Prompt, PowerShell), else nowhere. Safe from any thread.
bool writeToConsole(ConsoleStream stream, const QString& text);

// Gives `text` to the user who started the program: as writeToConsole does, and, on
// Windows when it was started without a console (from the Explorer, a shortcut), in a
// message box.
void tellUser(ConsoleStream stream, const QString& text);

// The Windows rules, pure, for any platform's tests.

enum class TextPlace { OwnStream, ParentConsole, Box, Nowhere };  // Box: a message box

// Where text goes on Windows: to the program's own stream where its starter gave it one
// (`ownStreamOpen`), else to the console of the program that started it, else, for a
// text that must reach the user, into a message box. `attachParentConsole` is asked
// only when the own stream leads nowhere, since attaching takes over that console.
TextPlace windowsTextPlace(bool ownStreamOpen, const std::function<bool()>& attachParentConsole,
                           bool mustReachUser);

// `text` with its line ends as text files on Windows have them ("\r\n").
QString withWindowsLineEnds(QStringView text);

// `text` with the punctuation that the consoles' code pages (437, 850) lack in its plain
// form: „ “ ” as ", ‚ ‘ ’ as ', – — as -, … as ... (Windows' own nearest for „ is a
// comma).
QString withPlainPunctuation(QStringView text);

// `text` with no line of `columns` characters or more: a console that many columns wide
// (Windows' are 80 unless widened) wraps such a line itself and then begins another with
// its line end, which leaves an empty line. A longer line is broken at its last space
// before that, and goes on under its own words (a description under the description).
QString withinColumns(QStringView text, qsizetype columns);
inline constexpr qsizetype kConsoleColumns = 80;

// `text` (the help as a console shows it, its options in two columns wrapped at 80) for
// a message box, which wraps lines itself in a face whose letters differ in width: each
// option on one line, "--port <Name> – Öffnet …", without the breaks and the spaces that
// made the columns.
QString withoutHardBreaks(QStringView text);

}  // namespace tamrelo::app
