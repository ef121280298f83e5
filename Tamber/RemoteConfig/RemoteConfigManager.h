#pragma once
// The remote configuration as the SDK and the game read it: every value is text, looked up through the layers of
// BaseRemoteConfigManager (admin overrides, this run's fetch, the stored set of the last fetch, the local defaults
// with their conditions), and the typed getters turn it into the caller's type or give the caller's default. A read
// never fails towards its caller: a missing key, a text that does not convert and a broken variant all give the
// default.
//
//   int price = RemoteConfigManager::GetIntValue(RC::hint_coin_price, 80);
//   auto config = RemoteConfigManager::GetJsonClass<UserDataConfig>("DUZ_user_data_config", {});
//   if (RemoteConfigManager::FetchStatus.has_value()) Read(); else RemoteConfigManager::AddFetchListener(cb);
//
// FetchStatus is none until the fetch of the run settles, then true (values came) or false. Features read their keys
// at once when it is set, and otherwise wait for a fetch-succeeded listener. Three listener lists: completed-listeners
// (told the success flag; added after the status is set they are called at once), succeeded-listeners and
// periodic-fetch listeners. The lists are kept for the run.
//
// The back-end is made on first use and kept for the run: the build's remote back-end when one is registered
// (SetBackendFactory), else RemoteConfigManagerPlaceholder, whose fetch fails at once. Main thread only; nothing is
// cached between reads.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tamber/Core/Listener.h"
#include "Tamber/Json/JsonObject.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/RemoteConfig/BaseRemoteConfigManager.h"
#include "Tamber/RemoteConfig/RCInternal.h"

namespace Kovrin::Tamber::Core {

class RemoteConfigManager {
public:
    using BackendFactory = std::function<std::unique_ptr<BaseRemoteConfigManager>()>;

    // The back-end's fetch status, read and (by tests and back-ends) written like an optional bool.
    class FetchStatusProperty {
    public:
        bool has_value() const { return Backend()._FetchStatus.has_value(); }
        explicit operator bool() const { return has_value(); }
        bool operator*() const { return *Backend()._FetchStatus; }
        bool value() const { return Backend()._FetchStatus.value(); }
        bool value_or(bool fallback) const { return Backend()._FetchStatus.value_or(fallback); }
        operator std::optional<bool>() const { return Backend()._FetchStatus; }  // NOLINT: reads as the optional
        FetchStatusProperty& operator=(std::optional<bool> status) {
            Backend()._FetchStatus = status;
            return *this;
        }
        FetchStatusProperty& operator=(bool status) { return *this = std::optional<bool>(status); }
        void reset() { Backend()._FetchStatus.reset(); }
    };
    static inline FetchStatusProperty FetchStatus;

    // Loads the conditions, the defaults and the stored set of the last fetch.
    static void EarlyInit() { BaseRemoteConfigManager::EarlyInit(); }
    // Starts the back-end (the placeholder settles its fetch as failed at once).
    static void Init() { Backend().Init(); }
    static void Fetch() { Backend().Fetch(); }
    // The app version of the last successful fetch; empty text when there was none.
    static std::string LastSuccessfulFetchVersion();
    // "fetch status: True|False|" and the last successful fetch version.
    static std::string GetServiceLog();

    // Completed-listeners (success flag): called at once with the status when it is set, else kept until the fetch
    // settles. Removing does nothing once the status is set.
    static void AddFetchListener(const Tools::Listener<bool>::Function& listener);
    static void RemoveFetchListener(const Tools::Listener<bool>::Function& listener);
    // Succeeded-listeners: called after every successful fetch; never at once.
    static void AddFetchListener(const Tools::Listener<>::Function& listener);
    static void RemoveFetchListener(const Tools::Listener<>::Function& listener);
    static void AddPeriodicFetchListener(const Tools::Listener<>::Function& listener);
    static void RemovePeriodicFetchListener(const Tools::Listener<>::Function& listener);

    // The value of the layered look-up; none when no layer has one.
    static std::optional<std::string> GetValue(std::string_view key) { return Backend().GetValue(key); }

    // "true", "on" and "1" (any case, blanks around) are true, any other text false; no value gives the default.
    static bool GetBoolValue(std::string_view key, bool defaultValue = false);
    // A decimal 32-bit integer (sign and blanks around allowed); anything else gives the default.
    static int GetIntValue(std::string_view key, int defaultValue = 0);
    // An invariant number with sign, thousands separators, decimal point and exponent; anything else the default.
    static float GetFloatValue(std::string_view key, float defaultValue = 0.0f);
    // The value even when empty; the default only when there is none.
    static std::optional<std::string> GetStringValue(std::string_view key,
                                                     std::optional<std::string> defaultValue = std::nullopt);
    // As GetStringValue, with a text default.
    static std::string GetString(std::string_view key, std::string defaultValue = {}) {
        return GetStringValue(key).value_or(std::move(defaultValue));
    }

    static bool GetBoolValue(const RCInternal& key, bool defaultValue = false) {
        return GetBoolValue(key.Key(), defaultValue);
    }
    static int GetIntValue(const RCInternal& key, int defaultValue = 0) { return GetIntValue(key.Key(), defaultValue); }
    static float GetFloatValue(const RCInternal& key, float defaultValue = 0.0f) {
        return GetFloatValue(key.Key(), defaultValue);
    }
    static std::optional<std::string> GetStringValue(const RCInternal& key,
                                                     std::optional<std::string> defaultValue = std::nullopt) {
        return GetStringValue(key.Key(), std::move(defaultValue));
    }

    // The value read as a record with the SDK's JSON reader (bindingFlags passed on; 60 selects every field). A text
    // that reads as nothing writes a crash-report line and gives the default; a failed conversion gives the default.
    template <class T>
    static T GetJsonClass(std::string_view key, T defaultValue, int bindingFlags = Tools::TamberJson::BINDING_FLAGS) {
        std::optional<T> value = ReadJson<T>(key, "<GetJsonClass>", bindingFlags);
        return value ? std::move(*value) : std::move(defaultValue);
    }
    // The value read as an array of JSON values (or of records).
    template <class T = Tools::JsonObject>
    static std::optional<std::vector<T>> GetJsonArray(std::string_view key,
                                                      std::optional<std::vector<T>> defaultValue = std::nullopt) {
        auto value = ReadJson<std::vector<T>>(key, "<GetJsonArray>", Tools::TamberJson::BINDING_FLAGS);
        return value ? std::move(value) : std::move(defaultValue);
    }
    // The value read as a map from text to JSON values (or to records).
    template <class T = Tools::JsonObject>
    static std::optional<std::map<std::string, T>> GetJsonDictionary(
        std::string_view key, std::optional<std::map<std::string, T>> defaultValue = std::nullopt) {
        auto value = ReadJson<std::map<std::string, T>>(key, "<GetJsonDictionary>", Tools::TamberJson::BINDING_FLAGS);
        return value ? std::move(value) : std::move(defaultValue);
    }
    template <class T>
    static T GetJsonClass(const RCInternal& key, T defaultValue, int bindingFlags = Tools::TamberJson::BINDING_FLAGS) {
        return GetJsonClass<T>(key.Key(), std::move(defaultValue), bindingFlags);
    }
    template <class T = Tools::JsonObject>
    static std::optional<std::vector<T>> GetJsonArray(const RCInternal& key,
                                                      std::optional<std::vector<T>> defaultValue = std::nullopt) {
        return GetJsonArray<T>(key.Key(), std::move(defaultValue));
    }
    template <class T = Tools::JsonObject>
    static std::optional<std::map<std::string, T>> GetJsonDictionary(
        const RCInternal& key, std::optional<std::map<std::string, T>> defaultValue = std::nullopt) {
        return GetJsonDictionary<T>(key.Key(), std::move(defaultValue));
    }

    // The back-end, made on first use.
    static BaseRemoteConfigManager& Backend();
    // The factory of the build's remote back-end; without one the placeholder is made. Takes effect for the next
    // back-end made (at first use, or after a reset).
    static void SetBackendFactory(BackendFactory factory);

    // The admin overrides (key -> text), the first layer of every look-up. Callers' tests put values here.
    static inline ValueSet& Values = BaseRemoteConfigManager::_Overrides;

    // Test seam: the fetch of this run ends with the given status and the listeners are told.
    static void CompleteFetch(bool success);
    // No back-end, no layers, no listeners; the build's condition source.
    static void ResetForTesting();

private:
    static void LogNullConversion(const char* getter, std::string_view key, const std::string& text);

    // The converted value; none when there is no value, it reads as nothing (logged) or the conversion fails.
    template <class T>
    static std::optional<T> ReadJson(std::string_view key, const char* getter, int bindingFlags) {
        const std::optional<std::string> text = GetValue(key);
        if (!text) return std::nullopt;
        try {
            const Tools::JsonObject tree = Tools::TamberJson::Deserialize(*text);
            if (tree.IsNone()) {
                LogNullConversion(getter, key, *text);
                return std::nullopt;
            }
            if constexpr (std::is_same_v<T, std::vector<Tools::JsonObject>>) {
                if (!tree.IsArray()) return std::nullopt;
                return tree.ArrayValue();
            } else if constexpr (std::is_same_v<T, std::map<std::string, Tools::JsonObject>>) {
                if (!tree.IsMap()) return std::nullopt;
                T map;
                for (const auto& [name, value] : tree.DictValue()) map.insert_or_assign(name, value);
                return map;
            } else {
                return Tools::TamberJson::ConvertTo<T>(tree, bindingFlags);
            }
        } catch (...) {
            return std::nullopt;
        }
    }
};

}  // namespace Kovrin::Tamber::Core
