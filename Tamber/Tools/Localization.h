#pragma once
// The SDK's two sets of text tables, one table per language each:
//   Localization          the application's texts. The current table is fetched on first use and changes only
//                         through SetLanguage, which stores the choice (the member name under
//                         "DUZ.Localization.Language") and tells the text listeners of every key their new text.
//   InternalLocalization  the SDK's own texts (consent popups, pre-prompts): the system language's table, else the
//                         English one, chosen once per run and never switched.
// A missing key, or a language without a table, answers "%@".
//
// The application tables are the "LocalizationData" map of the "DeveloperData" settings record (member name of the
// language -> map of key -> text), the SDK's the "InternalLocalizationData" map of "ResourceData"; both are read once.
// The system language is the device's: on Linux the ISO code of LC_ALL, else LC_MESSAGES, else LANG ("tr_TR.UTF-8"
// -> Turkish; "pt_PT" -> PortuguesePortugal), mapped to members by name; an unknown or missing code is English.
//
// A listener that throws while a switch tells the listeners is reported and dropped; the others still run. Main
// thread only.
//
//   Localization::SetLanguage(Language::Turkish);
//   std::string day = Localization::GetText("lexaline_time_day_short");

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tamber/Core/Listener.h"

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
// The member for a locale name's ISO language code ("tr_TR.UTF-8" -> Turkish), or none.
std::optional<Language> LanguageOfLocale(std::string_view localeName);
// The device's system language, as described above.
Language SystemLanguageOfDevice();

// A text table's own text of a missing key or table.
inline constexpr const char* MissingText = "%@";

class Localization {
public:
    using Table = std::map<std::string, std::string, std::less<>>;
    using Tables = std::map<Language, Table>;
    using TextListener = Listener<std::string>;

    static constexpr const char* LANGUAGE_KEY = "DUZ.Localization.Language";
    static constexpr const char* MissingText = Tools::MissingText;

    // The stored choice when it names a language with a table (else the entry is deleted), then the system language
    // when it has a table, else English.
    static Language GetLanguage();
    // Stores the language and makes its table current when it has a table and is not current; otherwise logs a
    // warning (tag "LOCAL"): "<Name> data can not be found" or "<Name> is already selected".
    static void SetLanguage(Language language);
    static bool HasTable(Language language);
    // The languages with a table, in the order of the tables.
    static std::vector<Language> GetAvailableLanguages();
    // The text of the key in the current table.
    static std::string GetText(std::string_view key);
    // The text of the key in that language's table.
    static std::string GetText(std::string_view key, Language language);
    // The current table: fetched on first use (the table of GetLanguage()), then held; empty when that language has
    // no table.
    static const Table& Instance();

    static void AddListener(const std::string& key, const TextListener::Function& callback);
    // Takes out the most recently added equal callback; a key left without callbacks is dropped.
    static void RemoveListener(const std::string& key, const TextListener::Function& callback);
    static std::size_t ListenerCount(const std::string& key);

    // Test seams: the tables in use (none: read again from the settings record) and the device's language.
    static void SetTables(std::optional<Tables> tables);
    static inline std::optional<Language> SystemLanguage;
    static void ResetForTesting();

private:
    static void InvokeCallbacks();
};

namespace Internal {

class InternalLocalization {
public:
    // The table for the system language when there is one, else the English table; chosen once and held.
    static const Localization::Table& Instance();
    static std::string GetText(std::string_view key);

    // Test seam: the tables in use (none: read again from the settings record).
    static void SetTables(std::optional<Localization::Tables> tables);
    static void ResetForTesting();
};

}  // namespace Internal

}  // namespace Kovrin::Tamber::Tools
