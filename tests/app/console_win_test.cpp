// Where the Windows build writes help, version and errors when its starter redirected
// the stream (tamrelo --help > help.txt, tamrelo --version | more).
#include "app/console.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace tamrelo::app {
namespace {

// The program's standard output or error redirected into a file while it lives.
class RedirectedStream {
 public:
  RedirectedStream(ConsoleStream stream, const QString& path)
      : id_(stream == ConsoleStream::Error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE),
        saved_(GetStdHandle(id_)),
        file_(CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                          GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr)) {
    if (ok()) SetStdHandle(id_, file_);
  }
  ~RedirectedStream() {
    SetStdHandle(id_, saved_);
    if (ok()) CloseHandle(file_);
  }
  RedirectedStream(const RedirectedStream&) = delete;
  RedirectedStream& operator=(const RedirectedStream&) = delete;
  bool ok() const { return file_ != INVALID_HANDLE_VALUE; }

 private:
  DWORD id_;
  HANDLE saved_;
  HANDLE file_;
};

TEST(WindowsConsole, WritesIntoTheRedirectedStreamWithWindowsLineEnds) {
  struct Case {
    const char* name;
    ConsoleStream stream;
    std::function<void(ConsoleStream, const QString&)> tell;
  };
  const Case cases[] = {
      {"standard output", ConsoleStream::Output,
       [](ConsoleStream s, const QString& t) { EXPECT_TRUE(writeToConsole(s, t)); }},
      {"standard error", ConsoleStream::Error,
       [](ConsoleStream s, const QString& t) { EXPECT_TRUE(writeToConsole(s, t)); }},
      // Text that must reach the user goes into the stream too, not into a box.
      {"help to standard output", ConsoleStream::Output, tellUser},
      {"an error to standard error", ConsoleStream::Error, tellUser},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".txt"));
    {
      RedirectedStream redirected(c.stream, path);
      ASSERT_TRUE(redirected.ok());
      c.tell(c.stream, QStringLiteral("Tamrelo 0.1.0\n  --port <name>\n\n"));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Tamrelo 0.1.0\r\n  --port <name>\r\n\r\n"));
  }
}

// What goes into a pipe or a file is read by more, type and PowerShell in the console's
// code page (437 or 850), not the ANSI one (1252) in which "ü" is another byte.
TEST(WindowsConsole, WritesTheRedirectedStreamInTheConsolesCodePage) {
  const UINT codePage = GetConsoleOutputCP() != 0 ? GetConsoleOutputCP() : GetOEMCP();
  if (codePage != 437 && codePage != 850) {
    GTEST_SKIP() << "the console's code page here is " << codePage << ", not 437 or 850";
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("help.txt"));
  {
    RedirectedStream redirected(ConsoleStream::Output, path);
    ASSERT_TRUE(redirected.ok());
    tellUser(ConsoleStream::Output,
             QStringLiteral(u"Öffnet über „auto“ – Überschreitung\n"));
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Ö 0x99, ü 0x81, Ü 0x9A in both code pages; the quotes and the dash as they lack them.
  EXPECT_EQ(file.readAll().toHex(' '),
            QByteArray("\x99" "ffnet \x81" "ber \"auto\" - \x9A" "berschreitung\r\n").toHex(' '));
}

}  // namespace
}  // namespace tamrelo::app
