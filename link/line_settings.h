#pragma once

namespace tamrelo::link {

enum class Parity { None, Odd, Even, Mark, Space };
enum class StopBits { One, OneAndHalf, Two };
enum class FlowControl {
  None,
  RtsCts,   // hardware: the driver drives RTS and waits for CTS
  XonXoff,  // software: XON and XOFF bytes in the data
};

// How bytes are framed on a serial line.
struct LineSettings {
  int baudRate = 0;
  int dataBits = 0;  // 5..8
  Parity parity = Parity::None;
  StopBits stopBits = StopBits::One;
  FlowControl flowControl = FlowControl::None;

  friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

// The line a transmitter speaks, 9600 8N1 without flow control. The serial component
// starts with it, and the session opens every port with it.
inline constexpr LineSettings kTransmitterLine{9600, 8, Parity::None, StopBits::One,
                                               FlowControl::None};

}  // namespace tamrelo::link
