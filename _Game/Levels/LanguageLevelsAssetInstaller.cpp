/*
 * Answers which level set a language plays: a fixed map gives the name, and an active remote
 * record can replace it for the one language it names. The lookups ending in _Default stop at the
 * map, while the others also read the remote value once FetchStatus holds one. Until then they
 * return the map's name and register a listener, whose callback raises OnLevelSetChanged so that
 * callers can ask again. The flag fetchListenerRegistered ties registration, callback and
 * destructor together, so at most one listener of this object is registered at a time.
 */
#include "_Game/Levels/LanguageLevelsAssetInstaller.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>

#include "Quillon/ServiceLocator/Context.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Levels {

namespace {

using Kovrin::Tamber::Core::RemoteConfigManager;

constexpr std::array<const char*, 7> VariantCodes{"EN", "FR", "DE", "IT", "RU", "ES", "TR"};

struct Variant {
    std::string code;
    std::string name;
};

// The active variant of the remote record; none for an inactive record or text that is not such a record.
std::optional<Variant> ReadVariant(const std::string& text) {
    // With exceptions turned off, malformed or empty text parses to a discarded value, which is
    // not an object and so means no variant.
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object()) return std::nullopt;
    const auto active = record.find("isActive");
    // The type test must come before get<bool>, which throws on another type. A record with
    // "isActive": 1 therefore counts as inactive.
    if (active == record.end() || !active->is_boolean() || !active->get<bool>()) return std::nullopt;
    const auto code = record.find("languageCode");
    const auto name = record.find("variantName");
    Variant variant;
    // A missing or non-string code stays empty, matches none of VariantCodes later, and so leaves
    // the map's name in force.
    if (code != record.end() && code->is_string()) variant.code = code->get<std::string>();
    if (name != record.end() && name->is_string()) variant.name = name->get<std::string>();
    // The record carries only the part after the code: "FR" and "_LevelCollection_2" give
    // "FR_LevelCollection_2".
    variant.name = variant.code + variant.name;
    return variant;
}

}  // namespace

LanguageLevelsAssetInstaller::LanguageLevelsAssetInstaller()
    : levelSetNamesByLanguage{{Language::English, DefaultLevelSetName},
                              {Language::French, "FR_LevelCollection_1"},
                              {Language::German, "DE_LevelCollection_1"},
                              {Language::Italian, "IT_LevelCollection_1"},
                              {Language::Russian, "RU_LevelCollection_1"},
                              {Language::Spanish, "ES_LevelCollection_1"},
                              {Language::Turkish, "TR_LevelCollection_1"}} {}

LanguageLevelsAssetInstaller::~LanguageLevelsAssetInstaller() {
    // The listener is bound to this object, so it has to be gone before the object is. The
    // callback must name the same object and method as the registration did.
    if (fetchListenerRegistered) {
        RemoteConfigManager::RemoveFetchListener(ENGINE_CALLBACK(this, LanguageLevelsAssetInstaller, OnFetchSucceeded));
    }
}

void LanguageLevelsAssetInstaller::Install(Kovrin::Quillon::ServiceLocator::Context& context) {
    context.Register<LanguageLevelsAssetInstaller>().FromInstance(this).ToSelf();
}

std::string LanguageLevelsAssetInstaller::GetCurrentLanguageLevelSetName() {
    return GetLevelSetNameForLanguage(Core::LocalizationController::GetLanguage());
}

std::string LanguageLevelsAssetInstaller::GetCurrentLanguageLevelSetName_Default() const {
    return GetLevelSetNameForLanguage_Default(Core::LocalizationController::GetLanguage());
}

std::string LanguageLevelsAssetInstaller::GetLevelSetNameForLanguage_Default(Language language) const {
    const auto entry = levelSetNamesByLanguage.find(language);
    if (entry != levelSetNamesByLanguage.end()) return entry->second;
    // A language without a name is logged by its number.
    const auto name = Kovrin::Tamber::Tools::LanguageName(language);
    Utilities::MyLog::LogError("Level set name not found for language: " +
                               std::string(name ? *name : std::to_string(static_cast<int>(language))));
    return DefaultLevelSetName;
}

std::string LanguageLevelsAssetInstaller::GetLevelSetNameForLanguage(Language language) {
    // Checked before the lookup because the default name alone does not show whether the language
    // was found. An unmapped language gets the logged error and the default set, never a variant,
    // and registers no listener.
    const bool mapped = levelSetNamesByLanguage.contains(language);
    const std::string fromMap = GetLevelSetNameForLanguage_Default(language);
    if (!mapped) return fromMap;

    std::optional<Variant> variant;
    if (RemoteConfigManager::FetchStatus.has_value()) {
        variant = ReadVariant(RemoteConfigManager::GetString(VariantsRemoteKey));
    } else {
        RegisterFetchListener();
    }
    if (!variant) return fromMap;
    bool known = false;
    for (const char* code : VariantCodes) known = known || variant->code == code;
    // The exact-case check runs first, so "fr" is refused before any conversion. With an active
    // "FR" record, French gets the variant's name while German still gets "DE_LevelCollection_1".
    if (known && Core::LocalizationExtensions::FromLanguageCode(variant->code) == language) return variant->name;
    return fromMap;
}

void LanguageLevelsAssetInstaller::RegisterFetchListener() {
    if (fetchListenerRegistered || RemoteConfigManager::FetchStatus.has_value()) return;
    // Set before the listener is added, so that a callback arriving during the call could clear
    // the flag without it being set again afterwards.
    fetchListenerRegistered = true;
    RemoteConfigManager::AddFetchListener(ENGINE_CALLBACK(this, LanguageLevelsAssetInstaller, OnFetchSucceeded));
}

void LanguageLevelsAssetInstaller::OnFetchSucceeded() {
    // Listener and flag are settled before the notification, so a handler that asks for a name
    // again finds consistent state.
    RemoteConfigManager::RemoveFetchListener(ENGINE_CALLBACK(this, LanguageLevelsAssetInstaller, OnFetchSucceeded));
    fetchListenerRegistered = false;
    OnLevelSetChanged.Invoke();
}

}  // namespace Lexaline::Levels
