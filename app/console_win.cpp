#include "console.h"

#include "ui/look/title.h"

#include <QByteArray>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace tamrelo::app {
namespace {

HANDLE ownStream(ConsoleStream stream) {
  return GetStdHandle(stream == ConsoleStream::Error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
}

// A window program has a stream only where its starter gave it one: a pipe, a file or
// a console.
bool isOpen(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The console of the program that started this one, attached on first need and kept for
// the program's life; INVALID_HANDLE_VALUE where there is none.
HANDLE parentConsole() {
  static const HANDLE console = []() -> HANDLE {
    if (AttachConsole(ATTACH_PARENT_PROCESS) == 0) return INVALID_HANDLE_VALUE;
    const HANDLE handle = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      0, nullptr);
    // The shell has already written its next prompt: begin below it.
    DWORD written = 0;
    if (handle != INVALID_HANDLE_VALUE) WriteConsoleW(handle, L"\r\n", 2, &written, nullptr);
    return handle;
  }();
  return console;
}

// The code page in which `more`, `type` and PowerShell read what comes from a pipe or a
// file: the console's, which a window program without a console of its own does not
// have; then the one every console starts with, the OEM code page (850 on a German
// Windows), not the ANSI one (1252) that QString::toLocal8Bit() writes.
UINT consoleCodePage() {
  const UINT own = GetConsoleOutputCP();
  return own != 0 ? own : GetOEMCP();
}

// `text` in `codePage`; a character it lacks as the code page's nearest.
QByteArray inCodePage(const QString& text, UINT codePage) {
  const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
  const int length = static_cast<int>(text.size());
  if (length == 0) return {};
  const int size = WideCharToMultiByte(codePage, 0, wide, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return text.toLocal8Bit();
  QByteArray bytes(size, Qt::Uninitialized);
  WideCharToMultiByte(codePage, 0, wide, length, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

bool write(HANDLE handle, const QString& text) {
  DWORD mode = 0;
  DWORD written = 0;
  if (GetConsoleMode(handle, &mode) != 0) {
    return WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(text.utf16()),
                         static_cast<DWORD>(text.size()), &written, nullptr) != 0;
  }
  const UINT codePage = consoleCodePage();
  const QString lines = withWindowsLineEnds(text);
  const QByteArray bytes = inCodePage(codePage == CP_UTF8 ? lines : withPlainPunctuation(lines), codePage);
  return WriteFile(handle, bytes.constData(), static_cast<DWORD>(bytes.size()), &written,
                   nullptr) != 0;
}

bool deliver(ConsoleStream stream, const QString& text, bool mustReachUser) {
  const HANDLE own = ownStream(stream);
  const TextPlace place = windowsTextPlace(
      isOpen(own), [] { return parentConsole() != INVALID_HANDLE_VALUE; }, mustReachUser);
  switch (place) {
    case TextPlace::OwnStream:
      return write(own, text);
    case TextPlace::ParentConsole:
      return write(parentConsole(), text);
    case TextPlace::Box: {
      // The box wraps its lines itself, in a face whose letters differ in width.
      const QString shown = withoutHardBreaks(text).trimmed();
      const QString title = ui::applicationTitle();
      const UINT icon = stream == ConsoleStream::Error ? MB_ICONERROR : MB_ICONINFORMATION;
      MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(shown.utf16()),
                  reinterpret_cast<const wchar_t*>(title.utf16()), MB_OK | icon);
      return true;
    }
    case TextPlace::Nowhere:
      break;
  }
  return false;
}

}  // namespace

bool writeToConsole(ConsoleStream stream, const QString& text) {
  return deliver(stream, text, /*mustReachUser=*/false);
}

void tellUser(ConsoleStream stream, const QString& text) {
  deliver(stream, text, /*mustReachUser=*/true);
}

}  // namespace tamrelo::app
