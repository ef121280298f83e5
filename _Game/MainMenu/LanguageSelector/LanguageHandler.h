#pragma once
// The language data of the build and the rules the language selector draws from it.
//
// LanguageHandler (static) reads the two built-in files once per run: "LangFiles/countries", an array of CountryData
// ("C" the two-letter country code, "L" the language ids it speaks, separated by "," and never trimmed), built into
// Country values in file order; and "LangFiles/allLanguages", an array of language records ("id", "Name",
// "LocalName"), of which those whose id is exactly one of "TR", "EN", "ES", "RU", "DE", "IT", "FR" are the available
// ones, in file order. A file that is missing or unreadable leaves its list empty (logged) and is read again at the
// next request. FindCountry matches a code ignoring case; the empty code, or one not in the file, finds none.
//
// The selection rules: the offered languages (English, Turkish, Spanish, Russian, German, Italian, French, in that
// order) with their native names; the device language mapped to the offered set (any other language is English); a
// country's offered languages in its order (ids matched exactly, repeats dropped); the first-launch match (a
// country's language id that is, ignoring case, both an available id and the device language's id, the device
// language being one of the seven); and the order of the selector's buttons. Main thread.

#include <optional>
#include <string>
#include <vector>

#include "Tamber/Json/JsonAttributes.h"
#include "Tamber/Tools/Localization.h"

namespace Quendrel::LanguageHandler {

struct CountryData {
    std::string id;
    std::string speakingLangIds;
    TAMBER_JSON_RECORD(CountryData, TAMBER_JSON_FIELD(id, JsonAlias("C")),
                       TAMBER_JSON_FIELD(speakingLangIds, JsonAlias("L")))
};

struct Language {
    std::string id;
    std::string name;
    std::string localName;
    TAMBER_JSON_RECORD(Language, TAMBER_JSON_FIELD(id, JsonAlias("id")), TAMBER_JSON_FIELD(name, JsonAlias("Name")),
                       TAMBER_JSON_FIELD(localName, JsonAlias("LocalName")))
};

struct Country {
    std::string id;
    std::vector<std::string> speakingLangIds;
};

struct LanguageData {
    std::vector<Language> languages;
    TAMBER_JSON_RECORD(LanguageData, TAMBER_JSON_FIELD(languages))
};

class LanguageHandler {
public:
    static constexpr const char* CountriesResource = "LangFiles/countries";
    static constexpr const char* LanguagesResource = "LangFiles/allLanguages";

    static void ParseCountryCodeData();
    static void ParseLangData();
    static const std::vector<Country>& Countries();
    static const std::vector<Language>& Languages();
    static const std::vector<Language>& AvailableLanguages();
    // The first country whose id equals `code` ignoring case; none for the empty code.
    static const Country* FindCountry(const std::string& code);
    // An id split at every ",", nothing trimmed.
    static std::vector<std::string> SplitIds(const std::string& ids);

    static void ResetForTesting();
};

}  // namespace Quendrel::LanguageHandler

namespace Lexaline::MainMenu::LanguageSelector {

using Kovrin::Tamber::Tools::Language;

struct LanguageNames {
    static constexpr const char* LANGUAGE_ENGLISH = "English";
    static constexpr const char* LANGUAGE_TURKISH = "Türkçe";
    static constexpr const char* LANGUAGE_SPANISH = "Español";
    static constexpr const char* LANGUAGE_RUSSIAN = "Русский";
    static constexpr const char* LANGUAGE_GERMAN = "Deutsch";
    static constexpr const char* LANGUAGE_ITALIAN = "Italiano";
    static constexpr const char* LANGUAGE_FRENCH = "Français";
};

class LanguageNamesUtility {
public:
    // The native name of an offered language; the empty text for any other.
    static std::string GetLanguageName(Language language);
    // English, Turkish, Spanish, Russian, German, Italian, French.
    static const std::vector<Language>& GetAvailableLanguages();
    // The two-letter id of an offered language in the data files ("EN"); none for any other.
    static std::optional<std::string> IdOf(Language language);
    // The offered language of an id written exactly as in the data files; none for any other text.
    static std::optional<Language> FromExactId(const std::string& id);
};

// The device's language as the selector offers it: French, German, Italian, Russian, Spanish and Turkish map to
// themselves, every other language to English.
Language MapToOffered(Language deviceLanguage);
// The offered languages a country speaks, in its order, without repeats; empty without a country.
std::vector<Language> CountryLanguages(const Quendrel::LanguageHandler::Country* country);
// Whether the first-launch check finds a match, so that the selector does not open by itself.
bool HasFirstLaunchMatch(const Quendrel::LanguageHandler::Country* country, Language deviceLanguage,
                         const std::vector<Quendrel::LanguageHandler::Language>& availableLanguages);

// The selector's buttons: the visible ones at the top (device, country's first, current, without repeats) and the
// rest behind the other-languages toggle, each language once.
struct ButtonOrder {
    std::vector<Language> top;
    std::vector<Language> others;
};
ButtonOrder BuildButtonOrder(Language selected, Language systemLanguage, const std::vector<Language>& countryLanguages,
                             const std::vector<Language>& availableLanguages);

}  // namespace Lexaline::MainMenu::LanguageSelector
