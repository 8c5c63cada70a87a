// What the port dialog's entries say once a search for a transmitter has asked them.
#include "ui/texts/port_search_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tamrelo::ui {
namespace {

using Outcome = search::PortFinding::Outcome;

// The finding is appended to the finished entry after " – ", even where the entry already contains
// that dash before its adapter. An outcome of Asking appends nothing, so the entry comes back
// unchanged, without a trailing dash.
TEST(PortSearchTextTest, EachEntrySaysWhatWasFoundAfterItsNameAndAdapter) {
  const struct {
    const char* entry;
    Outcome outcome;
    const char* expected;
  } rows[] = {
      {"/dev/ttyUSB0 – FT232R USB UART (FTDI)", Outcome::FoxAnswers,
       "/dev/ttyUSB0 – FT232R USB UART (FTDI) – Fuchs antwortet"},
      {"COM1", Outcome::NoReply, "COM1 – keine Antwort"},
      {"COM2", Outcome::NotUnderstood, "COM2 – Antwort unlesbar"},
      {"/dev/ttyACM0 – Pico", Outcome::InUse, "/dev/ttyACM0 – Pico – belegt"},
      {"COM3", Outcome::NotFound, "COM3 – nicht gefunden"},
      {"/dev/ttyS4", Outcome::NoPermission, "/dev/ttyS4 – kein Zugriff"},
      {"/tmp/fuchs", Outcome::NotASerialDevice, "/tmp/fuchs – keine serielle Schnittstelle"},
      {"COM4", Outcome::OpenFailed, "COM4 – lässt sich nicht öffnen"},
      // Still being asked: the entry alone.
      {"COM5", Outcome::Asking, "COM5"},
  };
  // The entries hold a dash outside ASCII, so they are read as UTF-8; `toStdString` writes UTF-8
  // again, which makes the comparison with the literals exact.
  for (const auto& row : rows) {
    EXPECT_EQ(portEntryWithFinding(QString::fromUtf8(row.entry), row.outcome).toStdString(),
              row.expected);
  }
}

}  // namespace
}  // namespace tamrelo::ui
