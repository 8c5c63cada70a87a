/*
 * Builds the list of ports a user can pick from and the text shown for each. systemPorts() takes
 * what Qt reports, drops nameless and repeated entries, and hands the rest to withStableNames(),
 * which appends matching links. The system's own entries therefore come first.
 */
#include "port_list.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

#include <algorithm>

namespace tamrelo::link {

QString typedPortName(const QString& portName, const QString& systemLocation, Platform platform) {
  return platform == Platform::Windows ? portName : systemLocation;
}

std::vector<PortInfo> systemPorts(const QString& stableNamesDir) {
  std::vector<PortInfo> ports;
  const auto infos = QSerialPortInfo::availablePorts();
  for (const QSerialPortInfo& info : infos) {
    PortInfo port{typedPortName(info.portName(), info.systemLocation(), kThisPlatform),
                  info.description(), info.manufacturer()};
    if (port.name.isEmpty()) continue;
    // Compared by the typed name alone; the first entry with a name wins, whatever adapter a later
    // one reports.
    const bool known = std::any_of(ports.begin(), ports.end(),
                                   [&](const PortInfo& p) { return p.name == port.name; });
    if (!known) ports.push_back(std::move(port));
  }
  return withStableNames(std::move(ports), stableNamesDir);
}

std::vector<PortInfo> withStableNames(std::vector<PortInfo> ports, const QString& stableNamesDir) {
  // The System filter lets links to device nodes through, as these are not regular files. A
  // missing directory gives no links, and the ports come back unchanged.
  const QDir dir(stableNamesDir);
  // Sorted by name, so the list keeps its order from one opening to the next.
  const QFileInfoList links = dir.entryInfoList(QDir::System | QDir::Files, QDir::Name);
  // Fixed before the loop appends, so links are matched against the given ports only, not against
  // entries added here.
  const std::size_t systemCount = ports.size();
  for (const QFileInfo& link : links) {
    if (!link.isSymLink()) continue;
    const QString target = link.canonicalFilePath();
    for (std::size_t i = 0; i < systemCount; ++i) {
      // A dangling link has an empty target, and so has a port whose name resolves to nothing;
      // without the empty test the two would match.
      if (QFileInfo(ports[i].name).canonicalFilePath() == target && !target.isEmpty()) {
        ports.push_back({link.absoluteFilePath(), ports[i].product, ports[i].maker});
        break;
      }
    }
  }
  return ports;
}

// A maker without a product still gets the dash: "COM3 – (FTDI)".
QString portEntryText(const PortInfo& port) {
  QString text = port.name;
  if (!port.product.isEmpty()) text += QStringLiteral(" – ") + port.product;
  if (!port.maker.isEmpty()) {
    text += (port.product.isEmpty() ? QStringLiteral(" – (") : QStringLiteral(" (")) + port.maker +
            QStringLiteral(")");
  }
  return text;
}

}  // namespace tamrelo::link
