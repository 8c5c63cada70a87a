#pragma once

#include <QProcess>
#include <QString>

namespace tamrelo::test {

// A device that another program holds: the `flock` tool keeps it locked, as a terminal
// program or a second Tamrelo would, until this object goes.
class HeldByAnotherProgram {
 public:
  explicit HeldByAnotherProgram(const QString& path);
  ~HeldByAnotherProgram();
  HeldByAnotherProgram(const HeldByAnotherProgram&) = delete;
  HeldByAnotherProgram& operator=(const HeldByAnotherProgram&) = delete;

  // The lock is taken.
  bool ok() const { return ok_; }

 private:
  QProcess holder_;
  bool ok_ = false;
};

}  // namespace tamrelo::test
