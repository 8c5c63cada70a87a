#include "console.h"

#include <cstdio>

namespace tamrelo::app {

bool writeToConsole(ConsoleStream stream, const QString& text) {
  // One call per text: the stream's lock keeps lines from two threads apart.
  std::FILE* file = stream == ConsoleStream::Error ? stderr : stdout;
  return std::fputs(text.toLocal8Bit().constData(), file) >= 0;
}

void tellUser(ConsoleStream stream, const QString& text) {
  writeToConsole(stream, text);
  std::fflush(stream == ConsoleStream::Error ? stderr : stdout);
}

}  // namespace tamrelo::app
