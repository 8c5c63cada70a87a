/*
 * Starts flock on a path as a child process and counts the lock as taken once the child prints
 * "locked".
 */
#include "held_device.h"

#include <QStringList>

namespace tamrelo::test {
namespace {

constexpr int kHolderStartMs = 5000;
constexpr int kHolderEndMs = 3000;

}  // namespace

HeldByAnotherProgram::HeldByAnotherProgram(const QString& path) {
  holder_.start(QStringLiteral("flock"), {QStringLiteral("-x"), path, QStringLiteral("-c"),
                                          QStringLiteral("echo locked; exec sleep 60")});
  // flock runs its command only once it has the lock, so a path locked elsewhere gives no output
  // and ok_ is false after 5 s.
  ok_ = holder_.waitForReadyRead(kHolderStartMs) && holder_.readLine().trimmed() == "locked";
}

HeldByAnotherProgram::~HeldByAnotherProgram() {
  holder_.kill();
  holder_.waitForFinished(kHolderEndMs);
}

}  // namespace tamrelo::test
