#pragma once

#include "link/pseudo_terminal.h"

#include <chrono>
#include <memory>
#include <string>

namespace tamrelo::test {

// The transmitter's end of the line: a pseudo-terminal whose slave path the program's
// port opens. Reads keep the Qt event loop turning, since the port sends from it.
class LineEnd {
 public:
  LineEnd();
  bool ok() const { return pty_ != nullptr; }
  const std::string& error() const { return error_; }
  std::string slavePath() const { return pty_->slavePath(); }
  bool slaveClosed() const { return pty_->slaveClosed(); }
  link::PseudoTerminal::LineSettings lineSettings() const { return pty_->lineSettings(); }

  // Reads until `count` bytes have come or `timeout` passes.
  std::string read(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(3));
  // Everything that arrives within `period` (for "nothing was sent").
  std::string readFor(std::chrono::milliseconds period);
  // The next frame the program sends ("C" and four bytes, "D" and eight), passing over
  // the lone "A" and "B" with which the program reads back a set or a transfer.
  std::string readFrame(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  void write(const std::string& bytes);

 private:
  std::unique_ptr<link::PseudoTerminal> pty_;
  std::string error_;
  std::string pending_;  // read by readFrame() beyond the frame it returned
};

}  // namespace tamrelo::test
