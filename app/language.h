#pragma once

#include <QStringList>
#include <QStringView>

#include <optional>

namespace tamrelo::app {

// The language of the program's texts. German is the language they are written in;
// English comes from the program's translation.
enum class Language { German, English };

// The language for the system's user-interface languages, most preferred first (as
// QLocale::uiLanguages() lists them): German when the first is German or the C/POSIX
// locale (a machine set up without a language, on which the program always spoke
// German), English for any other.
Language systemLanguage(const QStringList& uiLanguages);

// The language a command line names: "de" or "en".
std::optional<Language> languageNamed(QStringView name);

// Loads and installs the translations for `language`, in place of those a former call
// installed: for English the program's own, for German Qt's (so that Qt's texts, such
// as a field's context menu, are German too), from where qtGermanTranslation() finds
// them. A translation that is not there is passed over: the texts then stay as written.
// Needs the QCoreApplication.
void installTranslations(Language language);

}  // namespace tamrelo::app
