#pragma once

#include <QDebug>
#include <QString>

#include <string>

namespace tamrelo::test {

// A value as the logs write it (its QDebug operator), for a failing test's message.
template <typename T>
std::string described(const T& value) {
  QString text;
  QDebug(&text) << value;
  return text.toStdString();
}

}  // namespace tamrelo::test
