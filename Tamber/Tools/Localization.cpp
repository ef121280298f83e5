/*
 * Answers text lookups from two separate sets of language tables, one for the application and one
 * for the SDK, each kept in a function-local static state that is filled at first use. An
 * application lookup goes through the held language to its table and then to the key; the held
 * language comes from the stored choice, the system language or English, in that order. A switch
 * stores the name, changes the held language and then sends the listened keys their new texts. The
 * SDK set shares the parsing and the system language but takes no part in switches.
 */
#include "Tamber/Tools/Localization.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Settings/DeveloperData.h"
#include "Tamber/Settings/ResourceData.h"

namespace Kovrin::Tamber::Tools {

namespace {

struct NamedLanguage {
    Language language;
    std::string_view name;
    std::string_view isoCode;  // ISO 639-1 where the language has one
};

// The array size must match the number of rows: a spare element would have an empty name and the
// number 0, which is Afrikaans. The two rows without a code cannot be reached by code, so "es_MX"
// gives Spanish.
constexpr std::array<NamedLanguage, 43> Names{{
    {Language::Afrikaans, "Afrikaans", "af"}, {Language::Arabic, "Arabic", "ar"},
    {Language::Bulgarian, "Bulgarian", "bg"}, {Language::Chinese, "Chinese", "zh"},
    {Language::Czech, "Czech", "cs"}, {Language::Danish, "Danish", "da"}, {Language::Dutch, "Dutch", "nl"},
    {Language::English, "English", "en"}, {Language::Finnish, "Finnish", "fi"}, {Language::French, "French", "fr"},
    {Language::German, "German", "de"}, {Language::Greek, "Greek", "el"}, {Language::Hebrew, "Hebrew", "he"},
    {Language::Hungarian, "Hungarian", "hu"}, {Language::Icelandic, "Icelandic", "is"},
    {Language::Indonesian, "Indonesian", "id"}, {Language::Italian, "Italian", "it"},
    {Language::Japanese, "Japanese", "ja"}, {Language::Korean, "Korean", "ko"}, {Language::Latvian, "Latvian", "lv"},
    {Language::Lithuanian, "Lithuanian", "lt"}, {Language::Norwegian, "Norwegian", "no"},
    {Language::Polish, "Polish", "pl"}, {Language::PortuguesePortugal, "PortuguesePortugal", ""},
    {Language::Romanian, "Romanian", "ro"}, {Language::Russian, "Russian", "ru"},
    {Language::SerboCroatian, "SerboCroatian", "sh"}, {Language::Slovak, "Slovak", "sk"},
    {Language::Slovenian, "Slovenian", "sl"}, {Language::Spanish, "Spanish", "es"},
    {Language::Swedish, "Swedish", "sv"}, {Language::Thai, "Thai", "th"}, {Language::Turkish, "Turkish", "tr"},
    {Language::Ukrainian, "Ukrainian", "uk"}, {Language::Albanian, "Albanian", "sq"},
    {Language::Azerbaijani, "Azerbaijani", "az"}, {Language::Kazakh, "Kazakh", "kk"},
    {Language::Malay, "Malay", "ms"}, {Language::Portuguese, "Portuguese", "pt"},
    {Language::Persian, "Persian", "fa"}, {Language::Uzbek, "Uzbek", "uz"},
    {Language::Vietnamese, "Vietnamese", "vi"}, {Language::SpanishLatinAmerica, "SpanishLatinAmerica", ""},
}};

// Codes that name the same language under another code.
constexpr std::array<std::pair<std::string_view, Language>, 4> OtherCodes{{
    {"nb", Language::Norwegian}, {"nn", Language::Norwegian}, {"iw", Language::Hebrew}, {"in", Language::Indonesian},
}};

const Core::StaticStateReset localizationReset{&Localization::ResetForTesting};
const Core::StaticStateReset internalReset{&Internal::InternalLocalization::ResetForTesting};

// The map sorts by enum number, so the order is kept beside it. Both hold the same languages, each
// once.
struct TableSet {
    Localization::Tables tables;
    std::vector<Language> order;
};

// {"English": {"key": "text", ...}, ...}: entries that are not a language name or not a map of texts are skipped.
TableSet ReadTables(const JsonObject& data) {
    TableSet set;
    if (!data.IsMap()) return set;
    for (const auto& [name, value] : data.DictValue()) {
        const std::optional<Language> language = ParseLanguageName(name);
        // The first entry of a language wins; without the last test a repeat would merge into the
        // earlier table and be listed twice in the order.
        if (!language || !value.IsMap() || set.tables.contains(*language)) continue;
        Localization::Table& table = set.tables[*language];
        set.order.push_back(*language);
        for (const auto& [key, text] : value.DictValue()) {
            if (text.IsString()) table.emplace(key, text.ToString());
        }
    }
    return set;
}

// A plain map has no order but its own, so Turkish (37) and English (10) are listed as English,
// Turkish. The loop must run before the map is moved away.
TableSet FromTables(Localization::Tables tables) {
    TableSet set;
    for (const auto& entry : tables) set.order.push_back(entry.first);
    set.tables = std::move(tables);
    return set;
}

struct AppState {
    std::optional<TableSet> tables;
    std::optional<Language> held;  // the language of the current table once fetched
    std::map<std::string, Localization::TextListener> callbacks;
};
AppState& App() {
    static AppState state;
    return state;
}

// A null record leaves an empty set that also counts as read, so the record is not asked again
// until SetTables without tables or a reset clears the state.
const TableSet& AppTables() {
    AppState& state = App();
    if (!state.tables) {
        const auto record = Core::DeveloperData::Instance();
        state.tables = record ? ReadTables(record->LocalizationData) : TableSet{};
    }
    return *state.tables;
}

// Holds a copy of the chosen table, where the application's state holds only a language and looks
// the table up each time.
struct InternalState {
    std::optional<TableSet> tables;
    std::optional<Localization::Table> held;
};
InternalState& Sdk() {
    static InternalState state;
    return state;
}

const Localization::Table& EmptyTable() {
    static const Localization::Table empty;
    return empty;
}

std::string TextIn(const Localization::Table& table, std::string_view key) {
    const auto text = table.find(key);
    return text == table.end() ? std::string(MissingText) : text->second;
}

// A number without a member, such as 5, becomes its digits, so a warning can still name it.
std::string NameText(Language language) {
    const auto name = LanguageName(language);
    return name ? std::string(*name) : std::to_string(static_cast<int>(language));
}

// A variable set to an empty value counts as unset, which lets the next one in the list decide.
const char* Environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

std::optional<std::string_view> LanguageName(Language language) {
    for (const NamedLanguage& entry : Names) {
        if (entry.language == language) return entry.name;
    }
    return std::nullopt;
}

std::optional<Language> ParseLanguageName(std::string_view name) {
    for (const NamedLanguage& entry : Names) {
        if (entry.name == name) return entry.language;
    }
    return std::nullopt;
}

// Encoding and modifier are cut first, then the rest is split at "_" or "-": "pt_PT.UTF-8" becomes
// "pt" and "PT". The region matters for that pair alone; "pt_BR" goes on to the code search and
// gives Portuguese.
std::optional<Language> LanguageOfLocale(std::string_view localeName) {
    localeName = localeName.substr(0, localeName.find_first_of(".@"));
    const std::size_t separator = localeName.find_first_of("_-");
    std::string code(localeName.substr(0, separator));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string region(separator == std::string_view::npos ? std::string_view{} : localeName.substr(separator + 1));
    for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (code == "pt" && region == "PT") return Language::PortuguesePortugal;
    // An empty code would match the first row without an ISO code, PortuguesePortugal.
    if (code.empty()) return std::nullopt;
    for (const NamedLanguage& entry : Names) {
        if (entry.isoCode == code) return entry.language;
    }
    for (const auto& [other, language] : OtherCodes) {
        if (other == code) return language;
    }
    return std::nullopt;
}

// The first variable with a value decides alone: with LC_ALL "C" and LANG "tr_TR" the answer is
// English, because "C" names no language here and LANG is not read.
Language SystemLanguageOfDevice() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = Environment(name)) return LanguageOfLocale(value).value_or(Language::English);
    }
    return Language::English;
}

namespace {
Language SystemLanguageInUse() { return Localization::SystemLanguage.value_or(SystemLanguageOfDevice()); }
}  // namespace

bool Localization::HasTable(Language language) { return AppTables().tables.contains(language); }

std::vector<Language> Localization::GetAvailableLanguages() { return AppTables().order; }

// Works from the stored choice each time, not from the held language, so it can differ from the
// table in use. It also writes: a stored name that is unknown or has no table is deleted, and
// later calls go straight to the system language.
Language Localization::GetLanguage() {
    if (Engine::PlayerPrefs::HasKey(LANGUAGE_KEY)) {
        const std::optional<Language> stored = ParseLanguageName(Engine::PlayerPrefs::GetString(LANGUAGE_KEY));
        if (stored && HasTable(*stored)) return *stored;
        Engine::PlayerPrefs::DeleteKey(LANGUAGE_KEY);
    }
    const Language system = SystemLanguageInUse();
    if (HasTable(system)) return system;
    // English is returned without a table check, so callers must cope with a language that has no
    // table.
    return Language::English;
}

// The reference points into the cached set, so it must not be kept across SetTables or a reset,
// which destroy that set.
const Localization::Table& Localization::Instance() {
    AppState& state = App();
    if (!state.held) state.held = GetLanguage();
    const Tables& tables = AppTables().tables;
    const auto table = tables.find(*state.held);
    // English without an English table: there is nothing to fetch, and every key is missing.
    return table == tables.end() ? EmptyTable() : table->second;
}

void Localization::SetLanguage(Language language) {
    if (!HasTable(language)) {
        Core::Log::Warning(Core::Internal::Tag::LOCALIZATION, NameText(language) + " data can not be found");
        return;
    }
    if (language == GetLanguage()) {
        Core::Log::Warning(Core::Internal::Tag::LOCALIZATION, NameText(language) + " is already selected");
        return;
    }
    Engine::PlayerPrefs::SetString(LANGUAGE_KEY, NameText(language));
    AppState& state = App();
    // The stored choice and the held language can differ, for example when the preference changed
    // after the first fetch. If the held one already matches, the texts in use stay the same and
    // only the stored name needed writing.
    if (state.held == language) return;
    // Must come before the callbacks, since they get their texts through the held language.
    state.held = language;
    InvokeCallbacks();
}

// Builds a new listener map from what each call leaves over; a key whose listener comes back empty
// loses its entry.
void Localization::InvokeCallbacks() {
    AppState& state = App();
    std::map<std::string, TextListener> callbacks;
    // The loop runs over a copy, because a callback may add or remove listeners and so change the
    // map being walked.
    const std::map<std::string, TextListener> current = state.callbacks;
    for (const auto& [key, listener] : current) {
        if (!listener) continue;
        TextListener kept = Internal::ListenerControlExtensions::CleanInvoke(listener, GetText(key));
        if (kept) callbacks.emplace(key, std::move(kept));
    }
    state.callbacks = std::move(callbacks);
}

std::string Localization::GetText(std::string_view key) { return TextIn(Instance(), key); }

std::string Localization::GetText(std::string_view key, Language language) {
    const Tables& tables = AppTables().tables;
    const auto table = tables.find(language);
    return table == tables.end() ? std::string(MissingText) : TextIn(table->second, key);
}

// The first callback of a key creates its entry. No text is sent here, so a caller that needs the
// current one fetches it itself.
void Localization::AddListener(const std::string& key, const TextListener::Function& callback) {
    TextListener& listener = App().callbacks[key];
    listener += callback;
}

void Localization::RemoveListener(const std::string& key, const TextListener::Function& callback) {
    auto& callbacks = App().callbacks;
    const auto entry = callbacks.find(key);
    if (entry == callbacks.end()) return;
    entry->second -= callback;
    if (!entry->second) callbacks.erase(entry);
}

std::size_t Localization::ListenerCount(const std::string& key) {
    const auto& callbacks = App().callbacks;
    const auto entry = callbacks.find(key);
    return entry == callbacks.end() ? 0 : entry->second.Count();
}

// Clearing the held language makes the next fetch choose again among the new tables. Listeners
// stay registered and are not told of the change.
void Localization::SetTables(std::optional<Tables> tables) {
    AppState& state = App();
    state.tables = tables ? std::optional<TableSet>(FromTables(std::move(*tables))) : std::nullopt;
    state.held.reset();
}

void Localization::ResetForTesting() {
    App() = AppState{};
    SystemLanguage.reset();
}

namespace Internal {

// Once a table is held, a later change of the system language has no effect until SetTables or a
// reset. With neither the system language's table nor an English one, an empty table is held and
// every key gives the missing text.
const Localization::Table& InternalLocalization::Instance() {
    InternalState& state = Sdk();
    if (!state.held) {
        if (!state.tables) {
            const auto record = Core::ResourceData::Instance();
            state.tables = record ? ReadTables(record->InternalLocalizationData) : TableSet{};
        }
        const Localization::Tables& tables = state.tables->tables;
        auto table = tables.find(SystemLanguageInUse());
        if (table == tables.end()) table = tables.find(Language::English);
        state.held = table == tables.end() ? Localization::Table{} : table->second;
    }
    return *state.held;
}

std::string InternalLocalization::GetText(std::string_view key) { return TextIn(Instance(), key); }

void InternalLocalization::SetTables(std::optional<Localization::Tables> tables) {
    InternalState& state = Sdk();
    state.tables = tables ? std::optional<TableSet>(FromTables(std::move(*tables))) : std::nullopt;
    state.held.reset();
}

void InternalLocalization::ResetForTesting() { Sdk() = InternalState{}; }

}  // namespace Internal

}  // namespace Kovrin::Tamber::Tools
