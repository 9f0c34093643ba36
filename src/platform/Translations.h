#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace platform {

// The desktop's choice of language, as the variables of the environment
// give it.
struct LanguageVariables {
    QString language;     // LANGUAGE: a colon-separated list, best first
    QString lc_all;       // LC_ALL
    QString lc_messages;  // LC_MESSAGES
    QString lang;         // LANG

    // The variables of this process.
    static LanguageVariables of_process();
};

// The languages the game is translated into ("de", "fr", "es").
QStringList translated_languages();

// The language to show the game in, one of `translated`, or empty for
// English: the first entry of LANGUAGE that is English or translated, else the
// first of LC_ALL, LC_MESSAGES and LANG that is set. "C", "POSIX" and a
// language without a translation mean English.
QString chosen_language(const LanguageVariables& variables, const QStringList& translated);

// Loads the game's translation into `language` and Qt's own for its standard
// buttons, from the installed files; nothing happens for English or when a
// file is missing. Returns whether the game's translation was loaded.
bool install_translations(QCoreApplication& application, const QString& language);

// The folder of the game's translations in the installation, relative to the
// data folder.
inline constexpr const char* kTranslationsFolder = "translations";

}  // namespace platform
