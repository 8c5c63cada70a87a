#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace tamrelo::link {

// A pseudo-terminal pair: whoever holds this object plays the device at the far end
// of a serial line (the master side); the slave path is what a serial port opens.
// Used by the tests and the transmitter simulator; available on Unix only.
class PseudoTerminal {
 public:
  enum class SlaveSide {
    // Close our slave descriptor at once, so that the far end sees a hang-up as
    // soon as the last program that opened the slave path closes it.
    Close,
    // Keep a slave descriptor open for the life of this object: the line never
    // hangs up, whoever opens and closes the slave path.
    KeepOpen,
  };

  // Creates a raw (no echo, no line editing, 8 bits) pseudo-terminal pair.
  // Returns nullptr and fills *error with the OS message on failure.
  static std::unique_ptr<PseudoTerminal> create(SlaveSide slave, std::string* error);

  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& slavePath() const { return slavePath_; }
  int masterFd() const { return masterFd_; }

  // Writes every byte, waiting while the line is full; false on an OS error.
  bool write(const std::string& bytes);

  // Returns what arrives within `timeout`: waits for the first byte, then keeps
  // reading while more comes within `quiet` of the last. Empty on time-out or hang-up.
  std::string read(std::chrono::milliseconds timeout,
                   std::chrono::milliseconds quiet = std::chrono::milliseconds(20));

  // True when no program holds the slave side open (the far end has hung up).
  bool slaveClosed() const;

  struct LineSettings {
    int baudIn = 0;
    int baudOut = 0;
    int dataBits = 0;
    bool parity = false;
    bool twoStopBits = false;
    bool hardwareFlow = false;
    bool softwareFlow = false;
    bool raw = false;  // no canonical mode, no echo, no signals, no output processing
  };
  // The line settings of the slave side, as the program at the other end set them.
  LineSettings lineSettings() const;

  // Closes the master side: the program on the slave side sees a hang-up.
  void closeMaster();

 private:
  PseudoTerminal() = default;
  int masterFd_ = -1;
  int slaveFd_ = -1;
  std::string slavePath_;
};

}  // namespace tamrelo::link
