#include "language.h"

#include "qt_translation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace tamrelo::app {
namespace {

// The program's English texts, which the build puts into the resources.
constexpr char kProgramTranslation[] = "tamrelo_en";
constexpr char kProgramTranslationFolder[] = ":/i18n";

// The primary language subtag of "de-DE", "de_AT.UTF-8", "en": what comes before the
// first separator, in small letters.
QString primaryLanguage(const QString& tag) {
  qsizetype end = 0;
  while (end < tag.size() && tag[end].isLetter()) ++end;
  return tag.first(end).toLower();
}

// Replaces what `translator` held and installed by the file `name` in `folder`; leaves it
// empty and out when there is no such file.
void replaceTranslation(QTranslator& translator, const QString& name, const QString& folder) {
  QCoreApplication::removeTranslator(&translator);
  if (translator.load(name, folder)) QCoreApplication::installTranslator(&translator);
}

}  // namespace

Language systemLanguage(const QStringList& uiLanguages) {
  if (uiLanguages.isEmpty()) return Language::German;
  const QString primary = primaryLanguage(uiLanguages.first());
  const bool cLocale = primary.isEmpty() || primary == u"c" || primary == u"posix";
  return primary == u"de" || cLocale ? Language::German : Language::English;
}

std::optional<Language> languageNamed(QStringView name) {
  if (name == u"de") return Language::German;
  if (name == u"en") return Language::English;
  return std::nullopt;
}

void installTranslations(Language language) {
  // Static, so that they outlive every text looked up through them; the application
  // holds only pointers to them.
  static QTranslator program;
  static QTranslator qt;
  if (language == Language::English) {
    replaceTranslation(program, QString::fromLatin1(kProgramTranslation),
                       QString::fromLatin1(kProgramTranslationFolder));
    QCoreApplication::removeTranslator(&qt);
  } else {
    QCoreApplication::removeTranslator(&program);
    const auto qtGerman = qtGermanTranslation(
        QCoreApplication::applicationDirPath(), QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        [](const QString& path) { return QFileInfo::exists(path); });
    if (qtGerman) {
      replaceTranslation(qt, qtGerman->name, qtGerman->folder);
    } else {
      QCoreApplication::removeTranslator(&qt);
    }
  }
}

}  // namespace tamrelo::app
