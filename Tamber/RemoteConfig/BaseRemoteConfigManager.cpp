/*
 * Answers remote-config lookups from several layers and reports when a fetch has settled.
 * EarlyInit loads the conditions, the built-in defaults and the values saved by an earlier run, so
 * lookups have something to fall back on before a fetch ends. _FetchStatus drives the rest: no
 * value means still pending, true makes GetValue ask the back-end, and false keeps it on the saved
 * values and defaults. StartSettling waits for that status, saves a successful set and calls the
 * listeners, while StartFallback calls them after a time limit if the status is still open.
 */
#include "Tamber/RemoteConfig/BaseRemoteConfigManager.h"

#include <vector>

#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Resources.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Json/JsonParser.h"
#include "Tamber/RemoteConfig/ConfigText.h"

namespace Kovrin::Tamber::Core {

using Tools::Internal::ListenerControlExtensions;

BaseRemoteConfigManager::~BaseRemoteConfigManager() {
    // The routines use this object through this, so they must be stopped before it goes.
    for (const Engine::RoutineHandle& handle : _routines) handle.Stop();
}

void BaseRemoteConfigManager::EarlyInit() {
    LoadConditions();
    LoadDefaults();
    LoadLastFetchedValues();
}

void BaseRemoteConfigManager::LoadConditions() {
    _Conditions.clear();
    const auto resource = Engine::Resources::LoadText(CONDITIONS_RESOURCE);
    // Conditions are optional: without the resource the map stays empty and conditional defaults
    // use their plain value. The defaults resource, by contrast, is required.
    if (!resource) return;
    const Tools::JsonObject entries = Tools::SafeParser::Execute(resource->text);
    for (const Tools::JsonObject& entry : entries.ArrayValue()) {
        const Tools::JsonMap& members = entry.DictValue();
        const auto name = members.find("name");
        const auto expression = members.find("expression");
        if (name == members.end() || expression == members.end() || !name->second.IsString() ||
            !expression->second.IsString()) {
            throw Engine::KeyNotFoundException("A remote-config condition needs a name and an expression.");
        }
        const std::string conditionName = name->second.ToString();
        // A repeated name is an error instead of a silent overwrite, and the exception also ends
        // EarlyInit before the defaults are loaded.
        if (_Conditions.contains(conditionName)) {
            throw Engine::DuplicateKeyException("An item with the same key has already been added. Key: " +
                                                conditionName);
        }
        _Conditions.emplace(conditionName, RemoteConfigsDefaultCondition(conditionName, expression->second.ToString()));
    }
}

void BaseRemoteConfigManager::LoadDefaults() {
    const auto resource = Engine::Resources::LoadText(DEFAULTS_RESOURCE);
    if (!resource) throw Engine::NullReferenceException("The built-in resource TamberRemoteDefaults is missing.");
    _Defaults = DeserializeValues(ConfigText::Trim(resource->text));
}

void BaseRemoteConfigManager::LoadLastFetchedValues() {
    _LastFetched = DeserializeValues(Engine::PlayerPrefs::GetString(LAST_FETCHED_KEY, ""));
}

void BaseRemoteConfigManager::SaveLastFetchedValues(const std::string& text) {
    // Writes only the preference. _LastFetched keeps what was read at start-up, which is enough
    // because GetValue asks the back-end once a fetch has succeeded.
    Engine::PlayerPrefs::SetString(LAST_FETCHED_KEY, text);
}

// No value means the key has no default at all, which callers can tell apart from a default that
// is an empty text.
std::optional<std::string> BaseRemoteConfigManager::GetDefaultValue(std::string_view key) {
    const auto it = _Defaults.find(key);
    if (it == _Defaults.end()) return std::nullopt;
    return GetConditionalDefaultValue(it->second);
}

// Turns a raw default into its final text. With
// {"defaultValue":{"value":"5"},"conditionalValues":{"c1":{"value":"7"}}} the result is "7" when
// condition c1 is met and "5" otherwise. Text that is not JSON, JSON that is not an object such as
// 12, and an object without defaultValue come back unchanged, so a default may itself be a JSON
// object.
std::string BaseRemoteConfigManager::GetConditionalDefaultValue(std::string_view rawValue) {
    Tools::JsonObject tree;
    try {
        tree = Tools::SafeParser::Execute(rawValue);
    } catch (...) {
        return std::string(rawValue);  // not JSON: plain text
    }
    if (!tree.IsMap()) return std::string(rawValue);
    const Tools::JsonMap& members = tree.DictValue();
    const auto defaultValue = members.find("defaultValue");
    if (defaultValue == members.end()) return std::string(rawValue);

    auto valueOf = [](const Tools::JsonObject& holder) {
        const Tools::JsonMap& fields = holder.DictValue();
        const auto value = fields.find("value");
        return value == fields.end() ? std::string() : value->second.ToString();
    };
    const auto conditional = members.find("conditionalValues");
    if (conditional != members.end()) {
        for (const auto& [name, alternative] : conditional->second.DictValue()) {
            const auto condition = _Conditions.find(name);
            // A name without a loaded condition is skipped, so it can never select its value. The
            // first condition met in the map's order ends the search.
            if (condition != _Conditions.end() && condition->second.IsConditionMet()) return valueOf(alternative);
        }
    }
    return valueOf(defaultValue->second);
}

// Looks for an advanced entry (the key plus the postfix) and a plain one, with overrides ahead of
// everything else. A non-empty advanced text decides alone: if it cannot be read or yields no
// variant, the result is no value, not the plain text. For example, with no fetch settled, no
// overrides or advanced entries, a saved "3" and a default "2", the answer is "3"; if the saved
// text is empty, it is "2".
std::optional<std::string> BaseRemoteConfigManager::GetValue(std::string_view key) {
    const std::string adv = std::string(key) + ADVANCED_CONFIG_POSTFIX;
    auto variantOf = [](std::string_view text) -> std::optional<std::string> {
        const std::optional<TamberConditionedParam> param = TamberConditionedParam::Read(text);
        return param ? param->GetConditionedVariant() : std::nullopt;
    };

    if (const auto it = _Overrides.find(adv); it != _Overrides.end()) return variantOf(it->second);
    if (const auto it = _Overrides.find(key); it != _Overrides.end()) return it->second;

    std::optional<std::string> variant;
    std::optional<std::string> plain = std::string();
    auto fromDefaults = [&] {
        variant = GetDefaultValue(adv);
        if (!variant || variant->empty()) plain = GetDefaultValue(key);
    };
    try {
        // Comparing the optional with true is false both for a failed fetch and for a pending one,
        // so both use the saved values.
        if (_FetchStatus == true) {
            variant = GetValueInternal(adv);
            if (variant->empty()) plain = GetValueInternal(key);
        } else if (const auto stored = _LastFetched.find(adv); stored != _LastFetched.end()) {
            variant = stored->second;
        } else if (const auto value = _LastFetched.find(key); value != _LastFetched.end()) {
            plain = value->second;
        } else {
            Log::Warning(Internal::Tag::DATA, "Couldn't find specified key, returning default value for : " +
                                                  std::string(key));
            fromDefaults();
        }
    } catch (...) {
        Log::Warning(Internal::Tag::DATA, "Firebase failed to initialize, returning default value for: " +
                                              std::string(key));
        // The throw may come after the advanced lookup has already filled variant, so both results
        // are reset before the defaults are read.
        variant.reset();
        plain = std::string();
        fromDefaults();
    }
    // An empty plain text counts as missing, whichever layer it came from, and the built-in
    // default takes its place.
    if (!plain || plain->empty()) plain = GetDefaultValue(key);
    if (variant && !variant->empty()) return variantOf(*variant);
    return plain;
}

void BaseRemoteConfigManager::InvokeCallbacks() {
    // Read once, so both events report the same outcome even if a listener changes the status. The
    // success listeners run before the completion listeners.
    const bool success = _FetchStatus == true;
    if (success) ListenerControlExtensions::SafeInvoke(OnFetchSucceeded);
    ListenerControlExtensions::SafeInvoke(OnFetchCompleted, success);
}

void BaseRemoteConfigManager::InvokePeriodicFetchCallbacks() {
    if (_FetchStatus == true) ListenerControlExtensions::SafeInvoke(OnPeriodicFetchSucceeded);
}

Engine::Routine BaseRemoteConfigManager::WaitForFetch() {
    // Waits a frame even if the status is already set, so the listeners are not called from within
    // the code that starts the routine.
    co_await Engine::WaitForNextFrame();
    auto settled = [this] { return _FetchStatus.has_value(); };
    co_await Engine::WaitUntil(settled);
    // Only a fetch that succeeded replaces the stored set: after a failed one a back-end may hold nothing (a client
    // that keeps its values in memory), and storing that would leave the next offline start on the defaults.
    if (_FetchStatus == true) SaveLastFetchedValues(SerializeLastFetchedValues());
    // Saving comes before the callbacks, so a listener already finds the new set in the
    // preferences.
    InvokeCallbacks();
}

void BaseRemoteConfigManager::StartSettling() {
    _routines.push_back(RoutineManager::Invoke(WaitForFetch()));
}

void BaseRemoteConfigManager::StartFallback() {
    _routines.push_back(RoutineManager::InvokeAfterSecondsRealtime(
        [this] {
            // With the status still open, InvokeCallbacks reports false and leaves out the success
            // event. The fetch is not cancelled: WaitForFetch keeps waiting and reports the real
            // outcome if it comes later, so completion listeners must accept a second call.
            if (!_FetchStatus.has_value()) InvokeCallbacks();
        },
        TIMEOUT_DURATION_SEC));
}

// Clears the value layers, the conditions and the listeners, but leaves _FetchStatus and the
// running routines alone.
void BaseRemoteConfigManager::ResetSharedStateForTesting() {
    _Defaults.clear();
    _LastFetched.clear();
    _Conditions.clear();
    _Overrides.clear();
    OnFetchCompleted = {};
    OnFetchSucceeded = {};
    OnPeriodicFetchSucceeded = {};
}

}  // namespace Kovrin::Tamber::Core
