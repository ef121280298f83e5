#pragma once
// Remote configuration, as far as the SDK calls it until that subsystem is built.
//
// Stand-in behaviour: there is no back-end. The values of the last fetch are whatever a test puts into Values (key ->
// JSON text); every other key answers its default. The fetch of the run cannot be made: EarlyInit records it as
// completed and failed (FetchStatus false), and the fetch listeners, which run only after a successful fetch, never
// run in the program; a test finishes a fetch with CompleteFetch.
//
//   auto params = RemoteConfigManager::GetJsonClass<ConnectivityParams>("DUZ_network_connectivity", {});

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Tamber/Core/Listener.h"
#include "Tamber/Json/TamberJson.h"

namespace Kovrin::Tamber::Core {

class RemoteConfigManager {
public:
    // Loads the defaults and the values of the last fetch; from here on the getters answer.
    static void EarlyInit() { FetchStatus = false; }

    // None until a fetch of this run has completed, then whether it succeeded.
    static inline std::optional<bool> FetchStatus;

    // Adds a callback that runs after every successful fetch, for the whole run.
    static void AddFetchListener(const Tools::Listener<>::Function& action) { _fetchListeners += action; }
    static void RemoveFetchListener(const Tools::Listener<>::Function& action) { _fetchListeners -= action; }

    // The key's text, or the default when the key has no value.
    static std::string GetString(std::string_view key, std::string defaultValue = {}) {
        auto it = Values.find(std::string(key));
        return it == Values.end() ? defaultValue : it->second;
    }

    // Test seam: a fetch of this run ends; after a success the fetch listeners run (a snapshot of the list).
    static void CompleteFetch(bool success) {
        FetchStatus = success;
        if (!success) return;
        const Tools::Listener<> listeners = _fetchListeners;
        for (const auto& listener : listeners.Callbacks()) listener();
    }

    // The key's current record (every field of T read from the key's text), or the default when the key has no
    // value, reads as nothing or fails to read. Never throws.
    template <class T>
    static T GetJsonClass(std::string_view key, T defaultValue) {
        auto it = Values.find(std::string(key));
        if (it == Values.end()) return defaultValue;
        try {
            const Tools::JsonObject tree = Tools::TamberJson::Deserialize(it->second);
            if (tree.IsNone()) return defaultValue;
            return Tools::TamberJson::ConvertTo<T>(tree, AllFields);
        } catch (...) {
            return defaultValue;
        }
    }

    // The values of the last fetch, key -> JSON text.
    static inline std::map<std::string, std::string> Values;

    // No values, no fetch, no listeners.
    static void ResetForTesting() {
        Values.clear();
        FetchStatus.reset();
        _fetchListeners = {};
    }

private:
    // Public and non-public, instance and class-wide fields.
    static constexpr int AllFields = 60;
    static inline Tools::Listener<> _fetchListeners;
};

}  // namespace Kovrin::Tamber::Core
