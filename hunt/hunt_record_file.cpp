#include "hunt_record_file.h"

#include "run_history.h"
#include "protocol/frames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>
#include <utility>

namespace tamrelo::hunt {
namespace {

using Parsed = protocol::Result<HuntRecord, RecordProblem>;
using Kind = RecordProblem::Kind;

const char* const kFormatName = "tamrelo hunt record";
// The first format: one row per fox with its last result, times in local time.
constexpr int kRowsVersion = 1;

// How far a fox clock can be off and still be told: its day of the month is read, so
// by less than a month. A file that says more is not a record this program wrote.
constexpr double kLargestOffsetMs = 32.0 * 24 * 60 * 60 * 1000;
constexpr int kLargestAheadSeconds = 32 * 24 * 60 * 60;
// A change of summer time moves a wall clock by an hour; no zone's offset from UTC
// changes by a day.
constexpr int kLargestWallShiftSeconds = 24 * 60 * 60;
// The day of the month a fox holds is a byte.
constexpr int kLargestDayRead = 255;

// The names each enum value is written as, in enum order: a file stays readable when
// an enum gains a value, and a reader sees words.
const std::array<const char*, 5> kStateNames = {"open", "running", "prepared", "checked",
                                                "failed"};
const std::array<const char*, 4> kRunNames = {"none", "prepare", "check", "setClock"};
const std::array<const char*, 6> kStepNames = {"none",          "portNotOpen", "clockBefore",
                                               "clockSet",      "configuration", "identifier"};
const std::array<const char*, 3> kOffsetOutcomeNames = {"found", "notAClock", "noReply"};
const std::array<const char*, 3> kClockCheckNames = {"compared", "notAClock", "noReply"};
const std::array<const char*, 2> kConfigurationOutcomeNames = {"compared", "noReply"};
const std::array<const char*, kConfigurationFields> kFieldNames = {
    "startDay", "startHour", "startMinute", "startSecond",
    "identifier", "foxCount", "transmitTime", "runs"};

template <typename Enum, std::size_t N>
QString nameOf(const std::array<const char*, N>& names, Enum value) {
  return QString::fromLatin1(names.at(static_cast<std::size_t>(value)));
}

// Thrown inside the parser only, caught at its door: each reader names what it read.
struct Bad {
  RecordProblem problem;
};

RecordProblem problemOf(Kind kind, const QString& where = {}, const QString& value = {}) {
  RecordProblem problem;
  problem.kind = kind;
  problem.where = where;
  problem.value = value;
  return problem;
}

Bad bad(Kind kind, const QString& where, const QString& value = {}) {
  return {problemOf(kind, where, value)};
}

QString keyAt(const QString& where, const char* key) {
  return where.isEmpty() ? QLatin1String(key) : where + QLatin1Char('.') + QLatin1String(key);
}

QString jsonText(const QJsonValue& value) {
  const QByteArray inList = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(inList.mid(1, inList.size() - 2));
}

template <typename Enum, std::size_t N>
Enum enumOf(const std::array<const char*, N>& names, const QJsonValue& value, const QString& where) {
  for (std::size_t i = 0; i < N; ++i) {
    if (value.isString() && value.toString() == QLatin1String(names.at(i))) {
      return static_cast<Enum>(i);
    }
  }
  throw bad(Kind::UnknownValue, where, jsonText(value));
}

template <typename Enum, std::size_t N>
Enum enumAt(const std::array<const char*, N>& names, const QJsonObject& parent, const char* key,
            const QString& where) {
  return enumOf<Enum>(names, parent.value(QLatin1String(key)), keyAt(where, key));
}

QJsonObject objectAt(const QJsonObject& parent, const char* key, const QString& where) {
  const QJsonValue value = parent.value(QLatin1String(key));
  if (!value.isObject()) throw bad(Kind::NoObject, keyAt(where, key));
  return value.toObject();
}

// A number within [least, most]; the text of the file's number when it is not.
double numberIn(const QJsonValue& value, const QString& at, double least, double most) {
  if (!value.isDouble()) throw bad(Kind::NoNumber, at);
  const double number = value.toDouble();
  if (!std::isfinite(number) || number < least || number > most) {
    Bad outside = bad(Kind::OutsideRange, at, QString::number(number));
    outside.problem.least = QString::number(least);
    outside.problem.most = QString::number(most);
    throw outside;
  }
  return number;
}

double numberAt(const QJsonObject& parent, const char* key, const QString& where, double least,
                double most) {
  return numberIn(parent.value(QLatin1String(key)), keyAt(where, key), least, most);
}

// A whole number within [least, most]: checked as a double first, so that no number of
// the file is ever cast to an int it does not fit.
int intIn(const QJsonValue& value, const QString& at, int least, int most) {
  const double number = numberIn(value, at, least, most);
  if (std::floor(number) != number) {
    throw bad(Kind::NoWholeNumber, at, QString::number(number));
  }
  return static_cast<int>(number);
}

int intAt(const QJsonObject& parent, const char* key, const QString& where, int least, int most) {
  return intIn(parent.value(QLatin1String(key)), keyAt(where, key), least, most);
}

bool boolAt(const QJsonObject& parent, const char* key, const QString& where) {
  const QJsonValue value = parent.value(QLatin1String(key));
  if (!value.isBool()) throw bad(Kind::NeitherTrueNorFalse, keyAt(where, key));
  return value.toBool();
}

// A moment, kept in UTC. The first format wrote local time without an offset: it is
// read as the PC's local time.
QDateTime timeAt(const QJsonObject& parent, const char* key, const QString& where) {
  const QJsonValue value = parent.value(QLatin1String(key));
  const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
  if (!value.isString() || !time.isValid()) {
    throw bad(Kind::NoDateAndTime, keyAt(where, key), jsonText(value));
  }
  return time.toUTC();
}

std::optional<QDateTime> optionalTimeAt(const QJsonObject& parent, const char* key,
                                        const QString& where) {
  if (!parent.contains(QLatin1String(key))) return std::nullopt;
  return timeAt(parent, key, where);
}

QString timeText(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs); }

QJsonArray arrayAt(const QJsonObject& parent, const char* key, const QString& where,
                   std::optional<qsizetype> size) {
  const QJsonValue value = parent.value(QLatin1String(key));
  const QString at = keyAt(where, key);
  if (!value.isArray()) throw bad(Kind::NoList, at);
  const QJsonArray array = value.toArray();
  if (size && array.size() != *size) {
    Bad count = bad(Kind::WrongCount, at);
    count.problem.count = array.size();
    count.problem.expected = *size;
    throw count;
  }
  return array;
}

// A day out of step is written where there is one; a record without it (an earlier
// version's) has every day in step.
void insertDayOff(QJsonObject& json, const std::optional<clock::DayOff>& off) {
  if (!off) return;
  json.insert("dayOff", QJsonObject{{"dayRead", off->dayRead},
                                    {"dueDate", off->dueDate.toString(Qt::ISODate)}});
}

std::optional<clock::DayOff> dayOffAt(const QJsonObject& parent, const QString& where) {
  if (!parent.contains(QLatin1String("dayOff"))) return std::nullopt;
  const QJsonObject json = objectAt(parent, "dayOff", where);
  const QString at = keyAt(where, "dayOff");
  const int dayRead = intAt(json, "dayRead", at, 0, kLargestDayRead);
  const QJsonValue due = json.value(QLatin1String("dueDate"));
  const QDate dueDate = QDate::fromString(due.toString(), Qt::ISODate);
  if (!due.isString() || !dueDate.isValid()) {
    throw bad(Kind::NoDate, keyAt(at, "dueDate"), jsonText(due));
  }
  return clock::DayOff{dayRead, dueDate};
}

QJsonObject offsetJson(const ClockOffset& offset, const std::optional<QDateTime>& at) {
  QJsonObject json{{"outcome", nameOf(kOffsetOutcomeNames, offset.outcome)},
                   {"offsetMs", offset.offsetMs},
                   {"uncertaintyMs", offset.uncertaintyMs}};
  insertDayOff(json, offset.dayOff);
  if (offset.wallShiftS != 0) json.insert("wallShiftS", offset.wallShiftS);
  if (at) json.insert("at", timeText(*at));
  return json;
}

ClockOffset offsetOf(const QJsonObject& json, const QString& where) {
  ClockOffset offset{enumAt<ClockOffset::Outcome>(kOffsetOutcomeNames, json, "outcome", where),
                     numberAt(json, "offsetMs", where, -kLargestOffsetMs, kLargestOffsetMs),
                     numberAt(json, "uncertaintyMs", where, 0, kLargestOffsetMs)};
  offset.dayOff = dayOffAt(json, where);
  if (json.contains(QLatin1String("wallShiftS"))) {
    offset.wallShiftS =
        intAt(json, "wallShiftS", where, -kLargestWallShiftSeconds, kLargestWallShiftSeconds);
  }
  return offset;
}

// An offset and, where the file has it, its moment.
void readOffset(const QJsonObject& parent, const char* key, const QString& where,
                std::optional<ClockOffset>& offset, std::optional<QDateTime>* at) {
  if (!parent.contains(QLatin1String(key))) return;
  const QJsonObject json = objectAt(parent, key, where);
  offset = offsetOf(json, keyAt(where, key));
  if (at) *at = optionalTimeAt(json, "at", keyAt(where, key));
}

QJsonObject clockCheckJson(const ClockCheck& check) {
  QJsonObject json{{"outcome", nameOf(kClockCheckNames, check.outcome)},
                   {"aheadSeconds", check.aheadSeconds}};
  insertDayOff(json, check.dayOff);
  return json;
}

std::optional<ClockCheck> clockCheckAt(const QJsonObject& parent, const QString& where) {
  if (!parent.contains(QLatin1String("clockSetCheck"))) return std::nullopt;
  const QString at = keyAt(where, "clockSetCheck");
  const QJsonObject check = objectAt(parent, "clockSetCheck", where);
  ClockCheck read{enumAt<ClockCheck::Outcome>(kClockCheckNames, check, "outcome", at),
                  intAt(check, "aheadSeconds", at, -kLargestAheadSeconds, kLargestAheadSeconds)};
  read.dayOff = dayOffAt(check, at);
  return read;
}

QJsonObject configurationJson(const ConfigurationCheck& check) {
  QJsonArray sent;
  QJsonArray held;
  QJsonArray differing;
  for (const int value : check.sent) sent.append(value);
  for (const QString& line : check.held) held.append(line);
  for (const ConfigurationField field : check.differing) differing.append(nameOf(kFieldNames, field));
  return {{"outcome", nameOf(kConfigurationOutcomeNames, check.outcome)},
          {"sent", sent},
          {"held", held},
          {"differing", differing}};
}

std::optional<ConfigurationCheck> configurationAt(const QJsonObject& parent, const QString& where) {
  if (!parent.contains(QLatin1String("configuration"))) return std::nullopt;
  const QJsonObject json = objectAt(parent, "configuration", where);
  const QString at = keyAt(where, "configuration");
  ConfigurationCheck check;
  check.outcome =
      enumAt<ConfigurationCheck::Outcome>(kConfigurationOutcomeNames, json, "outcome", at);
  const QJsonArray sent = arrayAt(json, "sent", at, kConfigurationFields);
  const QJsonArray held = arrayAt(json, "held", at, kConfigurationFields);
  for (int i = 0; i < kConfigurationFields; ++i) {
    const auto field = static_cast<std::size_t>(i);
    // A value sent is a frame byte.
    check.sent.at(field) =
        intIn(sent.at(i), at + QStringLiteral(".sent[%1]").arg(i), 0, protocol::kFrameByteMax);
    if (!held.at(i).isString()) throw bad(Kind::NoText, at + QStringLiteral(".held[%1]").arg(i));
    check.held.at(field) = held.at(i).toString();
  }
  const QJsonArray differing = arrayAt(json, "differing", at, std::nullopt);
  for (qsizetype i = 0; i < differing.size(); ++i) {
    check.differing.push_back(enumOf<ConfigurationField>(
        kFieldNames, differing.at(i), at + QStringLiteral(".differing[%1]").arg(i)));
  }
  return check;
}

QJsonObject runJson(const FoxRunRecord& run) {
  QJsonObject json{{"fox", run.fox},
                   {"kind", nameOf(kRunNames, run.kind)},
                   {"state", nameOf(kStateNames, run.state)},
                   {"failedStep", nameOf(kStepNames, run.failedStep)},
                   {"interrupted", run.interrupted}};
  if (run.startedAt) json.insert("startedAt", timeText(*run.startedAt));
  if (run.endedAt) json.insert("endedAt", timeText(*run.endedAt));
  if (run.clockBefore) json.insert("clockBefore", offsetJson(*run.clockBefore, run.clockBeforeAt));
  if (run.clockSetAt) json.insert("clockSetAt", timeText(*run.clockSetAt));
  if (run.clockSetCheck) json.insert("clockSetCheck", clockCheckJson(*run.clockSetCheck));
  if (run.clockNow) json.insert("clockNow", offsetJson(*run.clockNow, run.clockNowAt));
  if (run.configuration) json.insert("configuration", configurationJson(*run.configuration));
  return json;
}

FoxRunRecord runOf(const QJsonObject& json, const QString& where, int foxCount) {
  FoxRunRecord run;
  run.fox = intAt(json, "fox", where, 1, foxCount);
  run.kind = enumAt<FoxRow::Run>(kRunNames, json, "kind", where);
  if (run.kind == FoxRow::Run::None) throw bad(Kind::NoneIsNoRun, keyAt(where, "kind"));
  run.state = enumAt<FoxRow::State>(kStateNames, json, "state", where);
  if (run.state == FoxRow::State::Open) throw bad(Kind::RunNeverOpen, keyAt(where, "state"));
  run.failedStep = enumAt<FoxRow::Step>(kStepNames, json, "failedStep", where);
  run.interrupted = boolAt(json, "interrupted", where);
  run.startedAt = optionalTimeAt(json, "startedAt", where);
  run.endedAt = optionalTimeAt(json, "endedAt", where);
  readOffset(json, "clockBefore", where, run.clockBefore, &run.clockBeforeAt);
  run.clockSetAt = optionalTimeAt(json, "clockSetAt", where);
  run.clockSetCheck = clockCheckAt(json, where);
  readOffset(json, "clockNow", where, run.clockNow, &run.clockNowAt);
  run.configuration = configurationAt(json, where);
  return run;
}

// A row of the first format: the fox's last result becomes its one run. A row left
// running there is a run cut off, as in today's format.
std::optional<FoxRunRecord> runOfRow(const QJsonObject& json, const QString& where) {
  FoxRunRecord run;
  run.kind = enumAt<FoxRow::Run>(kRunNames, json, "lastRun", where);
  const auto state = enumAt<FoxRow::State>(kStateNames, json, "state", where);
  if (run.kind == FoxRow::Run::None) return std::nullopt;
  run.state = state == FoxRow::State::Open ? FoxRow::State::Running : state;
  run.failedStep = enumAt<FoxRow::Step>(kStepNames, json, "failedStep", where);
  readOffset(json, "clockBefore", where, run.clockBefore, nullptr);
  run.clockSetCheck = clockCheckAt(json, where);
  readOffset(json, "clockNow", where, run.clockNow, nullptr);
  run.configuration = configurationAt(json, where);
  if (run.finished()) run.endedAt = optionalTimeAt(json, "doneAt", where);
  return run;
}

HuntPlan planOf(const QJsonObject& json) {
  const QString at = QStringLiteral("plan");
  const QJsonObject plan = objectAt(json, "plan", QString());
  constexpr int kByte = protocol::kFrameByteMax;
  HuntPlan read;
  // Each value goes into the configuration frame as a byte.
  read.startDay = intAt(plan, "startDay", at, 0, kByte);
  read.startHour = intAt(plan, "startHour", at, 0, kByte);
  read.startMinute = intAt(plan, "startMinute", at, 0, kByte);
  read.startSecond = intAt(plan, "startSecond", at, 0, kByte);
  read.foxCount = intAt(plan, "foxCount", at, 1, kByte);
  read.transmitTimeSeconds = intAt(plan, "transmitTimeSeconds", at, 0, kByte);
  read.runs = intAt(plan, "runs", at, 0, kByte);
  // A record from before the tolerance was kept has the one it began with.
  if (plan.contains(QLatin1String("endToleranceMs"))) {
    read.endToleranceMs =
        intAt(plan, "endToleranceMs", at, kLeastEndToleranceMs, kLargestEndToleranceMs);
  }
  return read;
}

HuntRecord recordOf(const QJsonObject& json) {
  const QJsonValue format = json.value("format");
  if (!format.isString() || format.toString() != QLatin1String(kFormatName)) {
    throw bad(Kind::NotAHuntRecord, QStringLiteral("format"));
  }
  const int version = intAt(json, "version", QString(), kRowsVersion, kHuntRecordVersion);
  HuntRecord record;
  record.plan = planOf(json);
  record.begunAt = timeAt(json, "begunAt", QString());
  if (version == kRowsVersion) {
    const QJsonArray rows = arrayAt(json, "rows", QString(), record.plan.foxCount);
    for (qsizetype i = 0; i < rows.size(); ++i) {
      const QString where = QStringLiteral("rows[%1]").arg(i);
      if (!rows.at(i).isObject()) throw bad(Kind::NoObject, where);
      const QJsonObject row = rows.at(i).toObject();
      const int fox = intAt(row, "fox", where, 1, record.plan.foxCount);
      if (fox != i + 1) {
        Bad order = bad(Kind::FoxOutOfOrder, keyAt(where, "fox"));
        order.problem.count = fox;
        order.problem.expected = i + 1;
        throw order;
      }
      if (auto run = runOfRow(row, where)) {
        run->fox = fox;
        record.runs.push_back(std::move(*run));
      }
    }
  } else {
    const QJsonArray runs = arrayAt(json, "runs", QString(), std::nullopt);
    for (qsizetype i = 0; i < runs.size(); ++i) {
      const QString where = QStringLiteral("runs[%1]").arg(i);
      if (!runs.at(i).isObject()) throw bad(Kind::NoObject, where);
      record.runs.push_back(runOf(runs.at(i).toObject(), where, record.plan.foxCount));
    }
  }
  layOutRows(record);
  return record;
}

}  // namespace

RecordProblem systemProblem(const QString& words) { return problemOf(Kind::System, {}, words); }

QByteArray huntRecordJson(const HuntRecord& record) {
  const HuntPlan& plan = record.plan;
  QJsonArray runs;
  for (const FoxRunRecord& run : record.runs) runs.append(runJson(run));
  const QJsonObject json{{"format", kFormatName},
                         {"version", kHuntRecordVersion},
                         {"plan", QJsonObject{{"startDay", plan.startDay},
                                              {"startHour", plan.startHour},
                                              {"startMinute", plan.startMinute},
                                              {"startSecond", plan.startSecond},
                                              {"foxCount", plan.foxCount},
                                              {"transmitTimeSeconds", plan.transmitTimeSeconds},
                                              {"runs", plan.runs},
                                              {"endToleranceMs", plan.endToleranceMs}}},
                         {"begunAt", timeText(record.begunAt)},
                         {"runs", runs}};
  return QJsonDocument(json).toJson(QJsonDocument::Indented);
}

protocol::Result<HuntRecord, RecordProblem> parseHuntRecord(const QByteArray& json) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError) {
    RecordProblem problem;
    problem.kind = Kind::NoJson;
    problem.count = error.offset;
    problem.jsonError = error.error;
    return Parsed::failure(problem);
  }
  if (!document.isObject()) return Parsed::failure(problemOf(Kind::NoJsonObject));
  try {
    return Parsed::success(recordOf(document.object()));
  } catch (const Bad& refused) {
    return Parsed::failure(refused.problem);
  }
}

QString newHuntRecordPath(const QString& folder, const QDateTime& begunAt) {
  const QString stamp = begunAt.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  const QDir dir(folder);
  QString name = QStringLiteral("hunt-%1.json").arg(stamp);
  for (int n = 2; QFileInfo::exists(dir.filePath(name)); ++n) {
    name = QStringLiteral("hunt-%1-%2.json").arg(stamp).arg(n);
  }
  return dir.filePath(name);
}

std::optional<RecordProblem> writeHuntRecord(const QString& path, const HuntRecord& record) {
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) {
    return problemOf(Kind::FolderNotMade, info.absolutePath());
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return systemProblem(file.errorString());
  const QByteArray json = huntRecordJson(record);
  if (file.write(json) != json.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return systemProblem(reason);
  }
  if (!file.commit()) return systemProblem(file.errorString());
  return std::nullopt;
}

protocol::Result<HuntRecord, RecordProblem> readHuntRecord(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Parsed::failure(systemProblem(file.errorString()));
  auto parsed = parseHuntRecord(file.readAll());
  if (!parsed) return parsed;
  HuntRecord record = parsed.value();
  markInterruptedRuns(record);
  return Parsed::success(std::move(record));
}

}  // namespace tamrelo::hunt
