/*
 * Resolves texts by key from per-language tables held in one lazily filled slot. The first use
 * parses the settings record into that slot and keeps the result, even an empty one, until
 * SetTables or ResetForTesting replaces it. The current language is not cached: each GetLanguage
 * call works it out from the preference, the system language and English, so a switch through
 * SetLanguage shows in the next GetText.
 */
#include "Tamber/Neighbours/Localization.h"

#include <array>
#include <utility>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Resources.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Json/JsonParser.h"

namespace Kovrin::Tamber::Tools {

namespace {

struct NamedLanguage {
    Language language;
    std::string_view name;
};

// These names are both the keys of the settings record and the stored preference values, so
// renaming one orphans its table and its stored choice. Keep the array size equal to the number of
// entries: a spare slot would be zero-filled and make an empty name parse as Afrikaans.
constexpr std::array<NamedLanguage, 43> Names{{
    {Language::Afrikaans, "Afrikaans"}, {Language::Arabic, "Arabic"}, {Language::Bulgarian, "Bulgarian"},
    {Language::Chinese, "Chinese"}, {Language::Czech, "Czech"}, {Language::Danish, "Danish"},
    {Language::Dutch, "Dutch"}, {Language::English, "English"}, {Language::Finnish, "Finnish"},
    {Language::French, "French"}, {Language::German, "German"}, {Language::Greek, "Greek"},
    {Language::Hebrew, "Hebrew"}, {Language::Hungarian, "Hungarian"}, {Language::Icelandic, "Icelandic"},
    {Language::Indonesian, "Indonesian"}, {Language::Italian, "Italian"}, {Language::Japanese, "Japanese"},
    {Language::Korean, "Korean"}, {Language::Latvian, "Latvian"}, {Language::Lithuanian, "Lithuanian"},
    {Language::Norwegian, "Norwegian"}, {Language::Polish, "Polish"},
    {Language::PortuguesePortugal, "PortuguesePortugal"}, {Language::Romanian, "Romanian"},
    {Language::Russian, "Russian"}, {Language::SerboCroatian, "SerboCroatian"}, {Language::Slovak, "Slovak"},
    {Language::Slovenian, "Slovenian"}, {Language::Spanish, "Spanish"}, {Language::Swedish, "Swedish"},
    {Language::Thai, "Thai"}, {Language::Turkish, "Turkish"}, {Language::Ukrainian, "Ukrainian"},
    {Language::Albanian, "Albanian"}, {Language::Azerbaijani, "Azerbaijani"}, {Language::Kazakh, "Kazakh"},
    {Language::Malay, "Malay"}, {Language::Portuguese, "Portuguese"}, {Language::Persian, "Persian"},
    {Language::Uzbek, "Uzbek"}, {Language::Vietnamese, "Vietnamese"},
    {Language::SpanishLatinAmerica, "SpanishLatinAmerica"},
}};

const Core::StaticStateReset localizationReset{&Localization::ResetForTesting};

// None means "not read yet", which differs from tables that were read and came out empty.
std::optional<Localization::Tables>& TablesSlot() {
    static std::optional<Localization::Tables> tables;
    return tables;
}

// The tables of the settings record's "LocalizationData": {"English": {"key": "text", ...}, ...}; entries that are
// not a language name or not a map of texts are skipped. The record's text is read here rather than through the
// settings module, which sits above this one.
Localization::Tables ReadTables() {
    Localization::Tables tables;
    const auto asset = Engine::Resources::LoadText("DeveloperData");
    if (!asset) return tables;
    JsonObject record;
    try {
        record = SafeParser::Execute(asset->text);
    } catch (const std::exception&) {
        // Text that does not parse ends like a missing record, with no tables: every lookup then
        // answers MissingText and GetLanguage falls back to English.
        return tables;
    }
    const JsonMap& fields = record.DictValue();
    const auto data = fields.find("LocalizationData");
    if (data == fields.end()) return tables;
    for (const auto& [name, value] : data->second.DictValue()) {
        const std::optional<Language> language = ParseLanguageName(name);
        if (!language || !value.IsMap()) continue;
        // The table is created before its texts are looked at, so a language whose map holds no
        // usable text still counts for HasTable.
        Localization::Table& table = tables[*language];
        for (const auto& [key, text] : value.DictValue()) {
            if (text.IsString()) table.emplace(key, text.ToString());
        }
    }
    return tables;
}

// The reference points into the slot, so it must not be kept across SetTables or ResetForTesting.
const Localization::Tables& CurrentTables() {
    std::optional<Localization::Tables>& slot = TablesSlot();
    if (!slot) slot = ReadTables();
    return *slot;
}

// A number without a member is written as digits, so a warning about Language 5 starts with "5".
std::string NameText(Language language) {
    const auto name = LanguageName(language);
    return name ? std::string(*name) : std::to_string(static_cast<int>(language));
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

bool Localization::HasTable(Language language) { return CurrentTables().contains(language); }

Language Localization::GetLanguage() {
    if (Engine::PlayerPrefs::HasKey(LANGUAGE_KEY)) {
        const std::optional<Language> stored = ParseLanguageName(Engine::PlayerPrefs::GetString(LANGUAGE_KEY));
        if (stored && HasTable(*stored)) return *stored;
        // Reached when the stored name is unknown (such as "turkish" in lower case) or has no
        // table; deleting it lets later calls go straight to the fallbacks.
        Engine::PlayerPrefs::DeleteKey(LANGUAGE_KEY);
    }
    if (SystemLanguage && HasTable(*SystemLanguage)) return *SystemLanguage;
    return Language::English;
}

void Localization::SetLanguage(Language language) {
    if (!HasTable(language)) {
        Core::Log::Warning(Core::Internal::Tag::LOCALIZATION, NameText(language) + " data can not be found");
        return;
    }
    // Compares with the effective language, not the stored one: when English is merely the
    // fallback, choosing English warns and stores nothing.
    if (language == GetLanguage()) {
        Core::Log::Warning(Core::Internal::Tag::LOCALIZATION, NameText(language) + " is already selected");
        return;
    }
    Engine::PlayerPrefs::SetString(LANGUAGE_KEY, NameText(language));
}

std::string Localization::GetText(std::string_view key) { return GetText(key, GetLanguage()); }

std::string Localization::GetText(std::string_view key, Language language) {
    const Tables& tables = CurrentTables();
    const auto table = tables.find(language);
    if (table == tables.end()) return MissingText;
    const auto text = table->second.find(key);
    return text == table->second.end() ? std::string(MissingText) : text->second;
}

void Localization::SetTables(std::optional<Tables> tables) { TablesSlot() = std::move(tables); }

// The stored preference is left alone, so a test that switched language must clear that key
// itself.
void Localization::ResetForTesting() {
    TablesSlot().reset();
    SystemLanguage.reset();
}

}  // namespace Kovrin::Tamber::Tools
