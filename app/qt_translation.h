#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tamrelo::app {

// A translation file as QTranslator::load(name, folder) takes it: its name without ".qm"
// and its folder.
struct TranslationFile {
  QString name;
  QString folder;

  friend bool operator==(const TranslationFile&, const TranslationFile&) = default;
};

// Where Qt's own German texts (a field's context menu, the help's frame) come from:
//  - beside the program, in `translations/qt_de.qm` of `programFolder`: the Windows
//    package's folder, into which Qt's deployment tool puts the German texts of the Qt
//    modules the program uses as one catalogue of that name. It comes first, since it
//    belongs to the Qt libraries beside it;
//  - else from the Qt installation's `qtTranslationsFolder` (QLibraryInfo's
//    TranslationsPath; Debian: qt6-translations-l10n): `qtbase_de.qm`, the texts of Qt's
//    base modules;
//  - else from nowhere: Qt's texts stay English.
// `exists` says whether a file is there; the program asks the file system.
std::optional<TranslationFile> qtGermanTranslation(
    const QString& programFolder, const QString& qtTranslationsFolder,
    const std::function<bool(const QString& path)>& exists);

}  // namespace tamrelo::app
