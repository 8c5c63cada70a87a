#include "hunt_record_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

#include <utility>

namespace tamrelo::hunt {
namespace {

using Parsed = protocol::Result<HuntRecord, QString>;

constexpr int kFormatVersion = 1;
const char* const kFormatName = "tamrelo hunt record";

// The names each enum value is written as, in enum order: a file stays readable when
// an enum gains a value, and a reader sees words.
const std::array<const char*, 5> kStateNames = {"open", "running", "prepared", "checked",
                                                "failed"};
const std::array<const char*, 3> kRunNames = {"none", "prepare", "check"};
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
  QString what;
};

template <typename Enum, std::size_t N>
Enum enumOf(const std::array<const char*, N>& names, const QJsonValue& value, const QString& where) {
  for (std::size_t i = 0; i < N; ++i) {
    if (value.toString() == QLatin1String(names.at(i))) return static_cast<Enum>(i);
  }
  throw Bad{where + QStringLiteral(": unknown value ") + QString::fromUtf8(
                QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))};
}

QJsonObject objectAt(const QJsonObject& parent, const char* key, const QString& where) {
  const QJsonValue value = parent.value(QLatin1String(key));
  if (!value.isObject()) throw Bad{where + QLatin1Char('.') + QLatin1String(key) + QStringLiteral(": no object")};
  return value.toObject();
}

double numberAt(const QJsonObject& parent, const char* key, const QString& where) {
  const QJsonValue value = parent.value(QLatin1String(key));
  if (!value.isDouble()) throw Bad{where + QLatin1Char('.') + QLatin1String(key) + QStringLiteral(": no number")};
  return value.toDouble();
}

int intAt(const QJsonObject& parent, const char* key, const QString& where) {
  const double number = numberAt(parent, key, where);
  const int value = static_cast<int>(number);
  if (static_cast<double>(value) != number) {
    throw Bad{where + QLatin1Char('.') + QLatin1String(key) + QStringLiteral(": no whole number: ") +
              QString::number(number)};
  }
  return value;
}

QDateTime timeAt(const QJsonObject& parent, const char* key, const QString& where) {
  const QString text = parent.value(QLatin1String(key)).toString();
  const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!time.isValid()) {
    throw Bad{where + QLatin1Char('.') + QLatin1String(key) + QStringLiteral(": no date and time: ") + text};
  }
  return time;
}

QString timeText(const QDateTime& time) { return time.toString(Qt::ISODateWithMs); }

QJsonObject offsetJson(const ClockOffset& offset) {
  return {{"outcome", nameOf(kOffsetOutcomeNames, offset.outcome)},
          {"offsetMs", offset.offsetMs},
          {"uncertaintyMs", offset.uncertaintyMs}};
}

ClockOffset offsetOf(const QJsonObject& json, const QString& where) {
  return {enumOf<ClockOffset::Outcome>(kOffsetOutcomeNames, json.value("outcome"), where + ".outcome"),
          numberAt(json, "offsetMs", where), numberAt(json, "uncertaintyMs", where)};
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

QJsonArray arrayAt(const QJsonObject& parent, const char* key, const QString& where,
                   std::optional<qsizetype> size) {
  const QJsonValue value = parent.value(QLatin1String(key));
  const QString at = where + QLatin1Char('.') + QLatin1String(key);
  if (!value.isArray()) throw Bad{at + QStringLiteral(": no list")};
  const QJsonArray array = value.toArray();
  if (size && array.size() != *size) {
    throw Bad{at + QStringLiteral(": %1 entries, not %2").arg(array.size()).arg(*size)};
  }
  return array;
}

ConfigurationCheck configurationOf(const QJsonObject& json, const QString& where) {
  ConfigurationCheck check;
  check.outcome = enumOf<ConfigurationCheck::Outcome>(kConfigurationOutcomeNames,
                                                      json.value("outcome"), where + ".outcome");
  const QJsonArray sent = arrayAt(json, "sent", where, kConfigurationFields);
  const QJsonArray held = arrayAt(json, "held", where, kConfigurationFields);
  for (int i = 0; i < kConfigurationFields; ++i) {
    const auto field = static_cast<std::size_t>(i);
    if (!sent.at(i).isDouble()) throw Bad{where + QStringLiteral(".sent[%1]: no number").arg(i)};
    if (!held.at(i).isString()) throw Bad{where + QStringLiteral(".held[%1]: no text").arg(i)};
    check.sent.at(field) = sent.at(i).toInt();
    check.held.at(field) = held.at(i).toString();
  }
  const QJsonArray differing = arrayAt(json, "differing", where, std::nullopt);
  for (qsizetype i = 0; i < differing.size(); ++i) {
    check.differing.push_back(enumOf<ConfigurationField>(
        kFieldNames, differing.at(i), where + QStringLiteral(".differing[%1]").arg(i)));
  }
  return check;
}

QJsonObject rowJson(const FoxRow& row) {
  QJsonObject json{{"fox", row.fox},
                   {"state", nameOf(kStateNames, row.state)},
                   {"lastRun", nameOf(kRunNames, row.lastRun)},
                   {"failedStep", nameOf(kStepNames, row.failedStep)}};
  if (row.clockBefore) json.insert("clockBefore", offsetJson(*row.clockBefore));
  if (row.clockSetCheck) {
    json.insert("clockSetCheck",
                QJsonObject{{"outcome", nameOf(kClockCheckNames, row.clockSetCheck->outcome)},
                            {"aheadSeconds", row.clockSetCheck->aheadSeconds}});
  }
  if (row.clockNow) json.insert("clockNow", offsetJson(*row.clockNow));
  if (row.configuration) json.insert("configuration", configurationJson(*row.configuration));
  if (row.doneAt) json.insert("doneAt", timeText(*row.doneAt));
  return json;
}

FoxRow rowOf(const QJsonObject& json, const QString& where) {
  FoxRow row;
  row.fox = intAt(json, "fox", where);
  row.state = enumOf<FoxRow::State>(kStateNames, json.value("state"), where + ".state");
  row.lastRun = enumOf<FoxRow::Run>(kRunNames, json.value("lastRun"), where + ".lastRun");
  row.failedStep = enumOf<FoxRow::Step>(kStepNames, json.value("failedStep"), where + ".failedStep");
  if (json.contains("clockBefore")) {
    row.clockBefore = offsetOf(objectAt(json, "clockBefore", where), where + ".clockBefore");
  }
  if (json.contains("clockSetCheck")) {
    const QString at = where + ".clockSetCheck";
    const QJsonObject check = objectAt(json, "clockSetCheck", where);
    row.clockSetCheck = ClockCheck{
        enumOf<ClockCheck::Outcome>(kClockCheckNames, check.value("outcome"), at + ".outcome"),
        intAt(check, "aheadSeconds", at)};
  }
  if (json.contains("clockNow")) {
    row.clockNow = offsetOf(objectAt(json, "clockNow", where), where + ".clockNow");
  }
  if (json.contains("configuration")) {
    row.configuration =
        configurationOf(objectAt(json, "configuration", where), where + ".configuration");
  }
  if (json.contains("doneAt")) row.doneAt = timeAt(json, "doneAt", where);
  return row;
}

HuntRecord recordOf(const QJsonObject& json) {
  if (json.value("format").toString() != QLatin1String(kFormatName)) {
    throw Bad{QStringLiteral("format: not a hunt record")};
  }
  if (json.value("version").toInt() != kFormatVersion) {
    throw Bad{QStringLiteral("version: %1 is not %2").arg(json.value("version").toInt()).arg(kFormatVersion)};
  }
  HuntRecord record;
  const QString at = QStringLiteral("plan");
  const QJsonObject plan = objectAt(json, "plan", QString());
  record.plan.startDay = intAt(plan, "startDay", at);
  record.plan.startHour = intAt(plan, "startHour", at);
  record.plan.startMinute = intAt(plan, "startMinute", at);
  record.plan.startSecond = intAt(plan, "startSecond", at);
  record.plan.foxCount = intAt(plan, "foxCount", at);
  record.plan.transmitTimeSeconds = intAt(plan, "transmitTimeSeconds", at);
  record.plan.runs = intAt(plan, "runs", at);
  record.begunAt = timeAt(json, "begunAt", QString());
  const QJsonArray rows = arrayAt(json, "rows", QString(), record.plan.foxCount);
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const QString where = QStringLiteral("rows[%1]").arg(i);
    if (!rows.at(i).isObject()) throw Bad{where + QStringLiteral(": no object")};
    FoxRow row = rowOf(rows.at(i).toObject(), where);
    if (row.fox != i + 1) throw Bad{where + QStringLiteral(".fox: %1, not %2").arg(row.fox).arg(i + 1)};
    record.rows.push_back(std::move(row));
  }
  return record;
}

// hunt-YYYYMMDD-HHMMSS.json, or with -2, -3, ...: the stamp and the number (1 without).
const QRegularExpression& fileNamePattern() {
  static const QRegularExpression pattern(QStringLiteral(R"(^hunt-(\d{8}-\d{6})(?:-(\d+))?\.json$)"));
  return pattern;
}

}  // namespace

QByteArray huntRecordJson(const HuntRecord& record) {
  const HuntPlan& plan = record.plan;
  QJsonArray rows;
  for (const FoxRow& row : record.rows) rows.append(rowJson(row));
  const QJsonObject json{{"format", kFormatName},
                         {"version", kFormatVersion},
                         {"plan", QJsonObject{{"startDay", plan.startDay},
                                              {"startHour", plan.startHour},
                                              {"startMinute", plan.startMinute},
                                              {"startSecond", plan.startSecond},
                                              {"foxCount", plan.foxCount},
                                              {"transmitTimeSeconds", plan.transmitTimeSeconds},
                                              {"runs", plan.runs}}},
                         {"begunAt", timeText(record.begunAt)},
                         {"rows", rows}};
  return QJsonDocument(json).toJson(QJsonDocument::Indented);
}

protocol::Result<HuntRecord, QString> parseHuntRecord(const QByteArray& json) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError) {
    return Parsed::failure(QStringLiteral("no JSON at byte %1: %2").arg(error.offset).arg(error.errorString()));
  }
  if (!document.isObject()) return Parsed::failure(QStringLiteral("no JSON object"));
  try {
    return Parsed::success(recordOf(document.object()));
  } catch (const Bad& bad) {
    return Parsed::failure(bad.what);
  }
}

QString newHuntRecordPath(const QString& folder, const QDateTime& begunAt) {
  const QString stamp = begunAt.toString(QStringLiteral("yyyyMMdd-HHmmss"));
  const QDir dir(folder);
  QString name = QStringLiteral("hunt-%1.json").arg(stamp);
  for (int n = 2; QFileInfo::exists(dir.filePath(name)); ++n) {
    name = QStringLiteral("hunt-%1-%2.json").arg(stamp).arg(n);
  }
  return dir.filePath(name);
}

QString writeHuntRecord(const QString& path, const HuntRecord& record) {
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) {
    return QStringLiteral("cannot make the folder %1").arg(info.absolutePath());
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  const QByteArray json = huntRecordJson(record);
  if (file.write(json) != json.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return reason;
  }
  if (!file.commit()) return file.errorString();
  return {};
}

std::optional<QString> newestHuntRecordPath(const QString& folder) {
  const QDir dir(folder);
  std::optional<std::pair<QString, int>> newest;
  QString newestName;
  for (const QString& name : dir.entryList({QStringLiteral("hunt-*.json")}, QDir::Files)) {
    const auto match = fileNamePattern().match(name);
    if (!match.hasMatch()) continue;
    const std::pair<QString, int> key{match.captured(1),
                                      match.captured(2).isEmpty() ? 1 : match.captured(2).toInt()};
    if (!newest || key > *newest) {
      newest = key;
      newestName = name;
    }
  }
  if (!newest) return std::nullopt;
  return dir.filePath(newestName);
}

protocol::Result<HuntRecord, QString> readHuntRecord(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Parsed::failure(file.errorString());
  return parseHuntRecord(file.readAll());
}

void reopenInterruptedRows(HuntRecord& record) {
  for (FoxRow& row : record.rows) {
    if (row.state != FoxRow::State::Running) continue;
    row.state = FoxRow::State::Open;
    row.failedStep = FoxRow::Step::None;
    row.doneAt.reset();
  }
}

}  // namespace tamrelo::hunt
