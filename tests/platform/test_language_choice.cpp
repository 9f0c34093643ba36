/*
 * Runs chosen_language over a table of environments, one parameterized test for each row, and
 * compares the language code it picks. The list of translations comes from the program itself, so
 * the rows rely on German, French and Spanish being in it and on Portuguese and Italian being
 * absent.
 */
#include "platform/Translations.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct LanguageCase {
    const char* what;
    // The rows fill this in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
    platform::LanguageVariables variables;
    const char* chosen;  // "" for English
};

// googletest finds this by the argument's type and prints the row's name in place of its raw
// bytes.
void PrintTo(const LanguageCase& example, std::ostream* out)
{
    *out << example.what;
}

class LanguageChoiceTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageChoiceTest, FollowsTheDesktop)
{
    const LanguageCase& example = GetParam();
    EXPECT_EQ(platform::chosen_language(example.variables, platform::translated_languages()),
              QString::fromUtf8(example.chosen))
        << example.what;
}

// LANGUAGE is a list and the others are not. "pt_BR:fr:de" skips the untranslated first entry and
// gives "fr", and "pt:it" falls through to LANG. An untranslated LC_MESSAGES such as "it_IT.UTF-8"
// ends the search with English.
const LanguageCase kCases[] = {
    {"nothing set", {}, ""},
    {"LANG alone", {{}, {}, {}, "de_DE.UTF-8"}, "de"},
    {"LANG with a modifier", {{}, {}, {}, "fr_FR@euro"}, "fr"},
    {"LANG without a country", {{}, {}, {}, "es"}, "es"},
    {"LC_MESSAGES over LANG", {{}, {}, "fr_FR.UTF-8", "de_DE.UTF-8"}, "fr"},
    {"LC_ALL over LC_MESSAGES", {{}, "es_ES.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8"}, "es"},
    {"LANGUAGE over LC_ALL", {"de", "fr_FR.UTF-8", {}, {}}, "de"},
    {"LANGUAGE: the first translated entry", {"pt_BR:fr:de", {}, {}, "de_DE.UTF-8"}, "fr"},
    {"LANGUAGE: English before a translation", {"en_GB:de", {}, {}, "de_DE.UTF-8"}, ""},
    {"LANGUAGE of untranslated entries only", {"pt:it", {}, {}, "es_ES.UTF-8"}, "es"},
    {"LANGUAGE with empty entries", {"::fr::", {}, {}, {}}, "fr"},
    {"C locale", {{}, {}, {}, "C"}, ""},
    {"C.UTF-8 locale", {{}, {}, {}, "C.UTF-8"}, ""},
    {"POSIX in LC_ALL over a translated LANG", {{}, "POSIX", {}, "de_DE.UTF-8"}, ""},
    {"an untranslated locale is English, not the next variable", {{}, {}, "it_IT.UTF-8", "de_DE.UTF-8"}, ""},
    {"an empty LC_ALL counts as unset", {{}, "", {}, "fr_CA.UTF-8"}, "fr"},
    {"upper-case language code", {{}, {}, {}, "DE_de"}, "de"},
    {"a dash between language and country", {"es-MX", {}, {}, {}}, "es"},
};

INSTANTIATE_TEST_SUITE_P(Environment, LanguageChoiceTest, testing::ValuesIn(kCases));

}  // namespace
