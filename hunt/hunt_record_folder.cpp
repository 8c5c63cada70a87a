#include "hunt_record_folder.h"

#include "hunt_record_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <utility>

namespace tamrelo::hunt {
namespace {

// A line of the kept list: size, modification time and name, between tabs.
constexpr int kStampFields = 3;

// hunt-YYYYMMDD-HHMMSS.json, or with -2, -3, ...: the stamp and the number (1 without),
// so that -10 comes after -9 and both after the name without a number.
std::pair<QString, int> nameOrder(const QString& name) {
  static const QRegularExpression pattern(QStringLiteral(R"(^hunt-(\d{8}-\d{6})(?:-(\d+))?\.json$)"));
  const auto match = pattern.match(name);
  if (!match.hasMatch()) return {name, 0};
  return {match.captured(1), match.captured(2).isEmpty() ? 1 : match.captured(2).toInt()};
}

}  // namespace

std::vector<RecordFile> readRecordFolder(const QString& folder) {
  std::vector<RecordFile> files;
  const QDir dir(folder);
  if (!dir.exists()) return files;
  const QFileInfoList entries =
      dir.entryInfoList({QStringLiteral("hunt-*.json")}, QDir::Files, QDir::Name);
  for (const QFileInfo& info : entries) {
    files.push_back({info.filePath(),
                     {info.fileName(), info.size(),
                      info.lastModified().toMSecsSinceEpoch()},
                     readHuntRecord(info.filePath())});
  }
  return files;
}

std::optional<std::size_t> newestRecord(const std::vector<RecordFile>& files) {
  std::optional<std::size_t> newest;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const RecordFile& file = files.at(i);
    if (!file.read) continue;
    if (!newest) {
      newest = i;
      continue;
    }
    const RecordFile& best = files.at(*newest);
    const QDateTime& begun = file.read.value().begunAt;
    const QDateTime& bestBegun = best.read.value().begunAt;
    if (begun > bestBegun ||
        (begun == bestBegun && nameOrder(file.stamp.name) > nameOrder(best.stamp.name))) {
      newest = i;
    }
  }
  return newest;
}

std::vector<std::size_t> unreportedUnreadable(const std::vector<RecordFile>& files,
                                              const std::vector<FileStamp>& reported) {
  std::vector<std::size_t> unreported;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const RecordFile& file = files.at(i);
    if (file.read) continue;
    if (std::find(reported.begin(), reported.end(), file.stamp) == reported.end()) {
      unreported.push_back(i);
    }
  }
  return unreported;
}

std::vector<FileStamp> unreadableStamps(const std::vector<RecordFile>& files) {
  std::vector<FileStamp> stamps;
  for (const RecordFile& file : files) {
    if (!file.read) stamps.push_back(file.stamp);
  }
  return stamps;
}

std::vector<FileStamp> readReportedUnreadable(const QString& folder) {
  std::vector<FileStamp> stamps;
  QFile file(QDir(folder).filePath(QString::fromLatin1(kReportedUnreadableFile)));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return stamps;
  // A line that cannot be read is passed over: at worst a file is said once more.
  while (!file.atEnd()) {
    const QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split(u'\t');
    if (fields.size() != kStampFields) continue;
    bool sizeRead = false;
    bool timeRead = false;
    const qint64 size = fields.at(0).toLongLong(&sizeRead);
    const qint64 modified = fields.at(1).toLongLong(&timeRead);
    if (sizeRead && timeRead) stamps.push_back({fields.at(2), size, modified});
  }
  return stamps;
}

QString writeReportedUnreadable(const QString& folder, const std::vector<FileStamp>& stamps) {
  const QString path = QDir(folder).filePath(QString::fromLatin1(kReportedUnreadableFile));
  if (stamps.empty()) {
    if (QFile::exists(path) && !QFile::remove(path)) return QStringLiteral("cannot remove ") + path;
    return {};
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return file.errorString();
  for (const FileStamp& stamp : stamps) {
    file.write(QStringLiteral("%1\t%2\t%3\n")
                   .arg(stamp.sizeBytes)
                   .arg(stamp.modifiedMs)
                   .arg(stamp.name)
                   .toUtf8());
  }
  if (!file.commit()) return file.errorString();
  return {};
}

}  // namespace tamrelo::hunt
