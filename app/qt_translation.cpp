#include "qt_translation.h"

#include <QDir>

#include <array>

namespace tamrelo::app {
namespace {

// The folder beside the program into which Qt's deployment tool puts translations.
constexpr char kDeployedFolder[] = "translations";
// What that tool names the German catalogue of the Qt modules a program uses.
constexpr char kDeployedCatalogue[] = "qt_de";
// The German texts of Qt's base modules in a Qt installation.
constexpr char kInstalledCatalogue[] = "qtbase_de";
constexpr char kSuffix[] = ".qm";

}  // namespace

std::optional<TranslationFile> qtGermanTranslation(
    const QString& programFolder, const QString& qtTranslationsFolder,
    const std::function<bool(const QString& path)>& exists) {
  const std::array<TranslationFile, 2> candidates{{
      {QString::fromLatin1(kDeployedCatalogue),
       programFolder.isEmpty() ? QString()
                               : QDir(programFolder).filePath(QLatin1String(kDeployedFolder))},
      {QString::fromLatin1(kInstalledCatalogue), qtTranslationsFolder},
  }};
  for (const TranslationFile& file : candidates) {
    if (file.folder.isEmpty()) continue;  // no such folder known
    if (exists(QDir(file.folder).filePath(file.name + QLatin1String(kSuffix)))) return file;
  }
  return std::nullopt;
}

}  // namespace tamrelo::app
