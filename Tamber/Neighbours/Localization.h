#pragma once
// The SDK's application texts, as far as the game calls them until the app-shell subsystem is built: the language
// enumeration, the current language with its stored choice, switching it, and texts by key.
//
// Stand-in behaviour: the text tables come from the "LocalizationData" map of the built-in "DeveloperData" record
// text (member name of the language -> map of key -> text), read once, or from SetTables in tests. The stored choice is the engine
// preference "DUZ.Localization.Language" holding the member name. The device's system language is not reported by
// the engine, so it is none unless a test sets SystemLanguage. A missing key or table answers "%@". Main thread only.
//
//   Localization::SetLanguage(Language::Turkish);
//   std::string day = Localization::GetText("lexaline_time_day_short");

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Kovrin::Tamber::Tools {

// The languages a text table can exist for (the numbers are stored and compared).
enum class Language : int {
    Afrikaans = 0, Arabic = 1, Bulgarian = 4, Chinese = 6, Czech = 7, Danish = 8, Dutch = 9, English = 10,
    Finnish = 13, French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19,
    Indonesian = 20, Italian = 21, Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25, Norwegian = 26,
    Polish = 27, PortuguesePortugal = 28, Romanian = 29, Russian = 30, SerboCroatian = 31, Slovak = 32,
    Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37, Ukrainian = 38, Albanian = 39,
    Azerbaijani = 40, Kazakh = 41, Malay = 42, Portuguese = 43, Persian = 44, Uzbek = 45, Vietnamese = 46,
    SpanishLatinAmerica = 47,
};

// The member name ("Turkish"), or none for a number without a member.
std::optional<std::string_view> LanguageName(Language language);
// The member of that exact name (letter case as written), or none.
std::optional<Language> ParseLanguageName(std::string_view name);

class Localization {
public:
    using Table = std::map<std::string, std::string, std::less<>>;
    using Tables = std::map<Language, Table>;

    static constexpr const char* LANGUAGE_KEY = "DUZ.Localization.Language";
    // The text of a missing key or table.
    static constexpr const char* MissingText = "%@";

    // The stored choice when it names a language with a table (else the entry is deleted), then the system language
    // when it has a table, else English.
    static Language GetLanguage();
    // Stores the language and makes its table current when it has a table and is not current; otherwise logs a
    // warning (tag "LOCAL"): "<Name> data can not be found" or "<Name> is already selected".
    static void SetLanguage(Language language);
    static bool HasTable(Language language);
    static std::string GetText(std::string_view key);
    static std::string GetText(std::string_view key, Language language);

    // Test seams: the tables in use (none: read again from the settings record) and the device's language.
    static void SetTables(std::optional<Tables> tables);
    static inline std::optional<Language> SystemLanguage;
    static void ResetForTesting();
};

}  // namespace Kovrin::Tamber::Tools
