#include "console.h"

namespace tamrelo::app {

TextPlace windowsTextPlace(bool ownStreamOpen, const std::function<bool()>& attachParentConsole,
                           bool mustReachUser) {
  if (ownStreamOpen) return TextPlace::OwnStream;
  if (attachParentConsole && attachParentConsole()) return TextPlace::ParentConsole;
  return mustReachUser ? TextPlace::Box : TextPlace::Nowhere;
}

QString withWindowsLineEnds(QStringView text) {
  QString out;
  out.reserve(text.size() + text.count(u'\n'));
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) out += u'\r';
    out += text[i];
  }
  return out;
}

}  // namespace tamrelo::app
