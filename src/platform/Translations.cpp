/*
 * Chooses a display language from the locale variables and installs the translators for it.
 * chosen_language() cuts each value down to a bare lower-case code and compares that with the
 * translated languages. Its result suits install_translations(), where an empty string means
 * English and installs nothing.
 */
#include "platform/Translations.h"

#include "platform/InstallFolders.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

namespace platform {

namespace {
// "de_AT.UTF-8@euro" names the language "de".
QString language_of(const QString& locale_name)
{
    QString name = locale_name.trimmed();
    // The last '-' in the brackets stands for itself, so "pt-BR" gives "pt"; "C.UTF-8" gives "c",
    // which counts as English.
    const qsizetype end = name.indexOf(QRegularExpression(QStringLiteral("[_.@-]")));
    if (end >= 0)
        name.truncate(end);
    return name.toLower();
}

bool is_english(const QString& language)
{
    return language == QLatin1String("en") || language == QLatin1String("c") || language == QLatin1String("posix");
}
}  // namespace

LanguageVariables LanguageVariables::of_process()
{
    return {qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_MESSAGES"),
            qEnvironmentVariable("LANG")};
}

QStringList translated_languages()
{
    return {QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es")};
}

QString chosen_language(const LanguageVariables& variables, const QStringList& translated)
{
    for (const QString& entry : variables.language.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        QString language = language_of(entry);
        // English ends the search even if a translated language follows: "en:de" gives English,
        // while "it:fr" passes over "it" and gives "fr".
        if (is_english(language))
            return {};
        if (translated.contains(language))
            return language;
    }
    for (const QString* locale : {&variables.lc_all, &variables.lc_messages, &variables.lang}) {
        if (locale->trimmed().isEmpty())
            continue;
        // The first variable set decides alone: LC_ALL "it_IT" gives English even when LANG is
        // "de_DE".
        const QString language = language_of(*locale);
        return translated.contains(language) ? language : QString();
    }
    return {};
}

bool install_translations(QCoreApplication& application, const QString& language)
{
    if (language.isEmpty())
        return false;
    const QString file
        = find_installed_file(QStringLiteral("%1/orbeline_%2.qm").arg(QLatin1String(kTranslationsFolder), language));
    auto* game = new QTranslator(&application);
    if (file.isEmpty() || !game->load(file)) {
        delete game;
        return false;
    }
    QCoreApplication::installTranslator(game);
    // Qt's own texts are optional: without them the game's translation stays installed and the
    // result is still true.
    auto* standard = new QTranslator(&application);
    if (standard->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(standard);
    else
        delete standard;
    return true;
}

}  // namespace platform
