#pragma once

#include "platform.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tamrelo::link {

// A serial port the system reports, by the name a user would type into CommPort (on
// Unix the device path, on Windows the COM name), with its adapter where known.
struct PortInfo {
  QString name;
  QString product;  // e.g. "FT232R USB UART"; empty when unknown
  QString maker;    // e.g. "FTDI"; empty when unknown
  bool operator==(const PortInfo&) const = default;
};

// The name a user types for a port the system reports by `portName` ("COM3",
// "ttyUSB0") and `systemLocation` ("\\.\COM3", "/dev/ttyUSB0"): on Windows the COM name,
// elsewhere the device path, since a bare name is looked up under /dev/ only.
QString typedPortName(const QString& portName, const QString& systemLocation, Platform platform);

// Where the system keeps names of USB serial adapters that survive replugging.
inline const QString kStableNamesDir = QStringLiteral("/dev/serial/by-id");

// Where the port dialog gets its list from; tests supply their own.
using PortSource = std::function<std::vector<PortInfo>()>;

// The serial ports the system reports right now, followed by the stable names (from
// `stableNamesDir`) of those that have one.
std::vector<PortInfo> systemPorts(const QString& stableNamesDir = kStableNamesDir);

// `ports`, followed by one entry for each link in `stableNamesDir` that leads to one of
// them, named by the link's path and carrying that port's adapter.
std::vector<PortInfo> withStableNames(std::vector<PortInfo> ports, const QString& stableNamesDir);

// How a port is offered in a list: "<name> – <product> (<maker>)", shorter when the
// system does not know the adapter.
QString portEntryText(const PortInfo& port);

}  // namespace tamrelo::link
