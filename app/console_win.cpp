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

bool write(HANDLE handle, const QString& text) {
  DWORD mode = 0;
  DWORD written = 0;
  if (GetConsoleMode(handle, &mode) != 0) {
    return WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(text.utf16()),
                         static_cast<DWORD>(text.size()), &written, nullptr) != 0;
  }
  const QByteArray bytes = withWindowsLineEnds(text).toLocal8Bit();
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
      const QString shown = text.trimmed();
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
