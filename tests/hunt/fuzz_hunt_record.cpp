// libFuzzer target: arbitrary bytes as a hunt's record file. Whatever the file holds,
// reading it is defined (the sanitizers watch), a record read back writes and reads
// back as the same record, and every cell of its table can be said, as can what is
// wrong with a file that is refused.

#include "hunt/hunt_record_file.h"
#include "hunt/run_history.h"
#include "ui/texts/hunt_record_text.h"
#include "ui/texts/hunt_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tamrelo;
  const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto parsed = hunt::parseHuntRecord(file);
  if (!parsed) {
    (void)ui::recordProblemText(parsed.error());
    return 0;
  }
  hunt::HuntRecord record = parsed.value();
  const auto again = hunt::parseHuntRecord(hunt::huntRecordJson(record));
  if (!again || !(again.value() == record)) {
    std::fprintf(stderr, "a record read does not read back the same: %s\n",
                 again ? "another record"
                       : ui::recordProblemText(again.error()).toLocal8Bit().constData());
    std::abort();
  }
  hunt::markInterruptedRuns(record);
  for (const hunt::FoxRow& row : record.rows) {
    for (int column = 0; column < ui::kHuntColumns; ++column) {
      (void)ui::huntCellText(row, static_cast<ui::HuntColumn>(column), record.plan.foxCount);
    }
    (void)ui::foxRunsText(row.fox, record.runs);
  }
  return 0;
}
