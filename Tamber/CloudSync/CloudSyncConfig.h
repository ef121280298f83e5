#pragma once
// What cloud sync tracks and how conflicts are settled, from three sources: the SDK's own tracked preference keys
// and merge rules (built in), the game's settings record "CloudPrefsConfig" (its tracked keys and rules, the local
// switch and the data version) and the remote record "DUZ_user_data_config" (the remote switch, the transport and
// the upload cooldowns).
//
// An entry key names a preference ("DUZ.SessionCount") or a persistent-data entry as domain, "/" and key
// ("Meta/meta_user_data"), split at the last "/", so a domain may itself hold "/".
//
// The figures the analytics facade and the revenue tracker really write are tracked: "DUZ.ImpressionCount." and
// "DUZ.AdRevenue." followed by Banner, Inter and Rewarded (the plain revenue totals).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tamber/Json/JsonAttributes.h"
#include "Tamber/Json/OrderedMap.h"
#include "Tamber/Settings/SettingsValues.h"

namespace Kovrin::Tamber::Core {

enum class DataType : int { String = 0, Int = 1, Float = 2 };
enum class UpdatePriority : int { Secondary = 0, Primary = 1 };
enum class ComparisonType : int { Higher = 0, Lower = 1, Latest = 2, First = 3, Custom = 4 };

const char* ToString(DataType type);
const char* ToString(ComparisonType type);

// The names of one per-format figure: `prefix` ("DUZ.ImpressionCount.", "DUZ.AdRevenue.") followed by Banner, Inter
// and Rewarded, as the analytics facade and the revenue tracker write them.
std::vector<std::string> AdFormatKeys(const char* prefix);

struct KeyConfig {
    DataType dataType = DataType::String;
    UpdatePriority updatePriority = UpdatePriority::Secondary;

    template <class V>
    void VisitFields(V& v) {
        int type = static_cast<int>(dataType);
        int priority = static_cast<int>(updatePriority);
        v("dataType", type);
        v("updatePriority", priority);
        dataType = static_cast<DataType>(type);
        updatePriority = static_cast<UpdatePriority>(priority);
    }
    friend bool operator==(const KeyConfig&, const KeyConfig&) = default;
};

// Key -> config, in the record's order.
using KeyConfigDict = Tools::OrderedMap<std::string, KeyConfig>;
// Domain -> (key -> config).
using DomainConfigDict = Tools::OrderedMap<std::string, KeyConfigDict>;

struct KeyComparisonInfo {
    std::string key;  // an entry key
    ComparisonType comparisonType = ComparisonType::Higher;
    std::vector<std::string> linkedKeys;
    std::string combinatorTypeRef;  // Custom only: the registered name of a combinator

    template <class V>
    void VisitFields(V& v) {
        int type = static_cast<int>(comparisonType);
        v("key", key);
        v("comparisonType", type);
        v("linkedKeys", linkedKeys);
        v("combinatorTypeRef", combinatorTypeRef);
        comparisonType = static_cast<ComparisonType>(type);
    }
};

// The settings record "CloudPrefsConfig". In its text the two key dictionaries are lists of pairs:
//   "TrackedPrefKeys": [{"key": "DeckType", "value": {"dataType": 1, "updatePriority": 0}}],
//   "TrackedPersistentDataKeys": [{"key": "Meta", "value": [{"key": "meta_user_data", "value": {...}}]}]
class CloudPrefsConfig : public SettingsRecord<CloudPrefsConfig> {
public:
    static constexpr const char* ResourceName = "CloudPrefsConfig";

    bool IsActive = false;
    bool SelectByIAPAmount = false;
    std::int32_t LocalDataVersion = 0;
    KeyConfigDict TrackedPrefKeys;
    DomainConfigDict TrackedPersistentDataKeys;
    std::vector<KeyComparisonInfo> SelectionRules;
    std::vector<KeyComparisonInfo> CombinationRules;

    template <class V>
    void VisitFields(V& v) {
        v("IsActive", IsActive);
        v("SelectByIAPAmount", SelectByIAPAmount);
        v("LocalDataVersion", LocalDataVersion);
        std::vector<KeyPair> prefs = PairsOf(TrackedPrefKeys);
        v("TrackedPrefKeys", prefs);
        TrackedPrefKeys = DictOf(prefs);
        std::vector<DomainPair> domains;
        for (const auto& [domain, keys] : TrackedPersistentDataKeys) domains.push_back({domain, PairsOf(keys)});
        v("TrackedPersistentDataKeys", domains);
        TrackedPersistentDataKeys = {};
        for (const DomainPair& pair : domains) {
            if (!TrackedPersistentDataKeys.contains(pair.key)) TrackedPersistentDataKeys[pair.key] = DictOf(pair.value);
        }
        v("SelectionRules", SelectionRules);
        v("CombinationRules", CombinationRules);
    }

private:
    struct KeyPair {
        std::string key;
        KeyConfig value;
        template <class V>
        void VisitFields(V& v) {
            v("key", key);
            v("value", value);
        }
    };
    struct DomainPair {
        std::string key;
        std::vector<KeyPair> value;
        template <class V>
        void VisitFields(V& v) {
            v("key", key);
            v("value", value);
        }
    };
    static std::vector<KeyPair> PairsOf(const KeyConfigDict& dict) {
        std::vector<KeyPair> pairs;
        for (const auto& [key, config] : dict) pairs.push_back({key, config});
        return pairs;
    }
    // A repeated key keeps its first config.
    static KeyConfigDict DictOf(const std::vector<KeyPair>& pairs) {
        KeyConfigDict dict;
        for (const KeyPair& pair : pairs) {
            if (!dict.contains(pair.key)) dict[pair.key] = pair.value;
        }
        return dict;
    }
};

// The remote record "DUZ_user_data_config"; a key the value leaves out keeps its default.
struct UserDataConfig {
    bool dbActive = false;
    bool serverSave = false;
    std::string apiUrl;  // empty by default: the HTTP path then has nowhere to go and fails
    std::int32_t primaryCooldown = 10;
    std::int32_t secondaryCooldown = 300;
    std::int32_t daysBeforeInitialSync = 2;

    TAMBER_JSON_RECORD(UserDataConfig,
                       TAMBER_JSON_FIELD(dbActive, Tools::JsonAlias("db_active")),
                       TAMBER_JSON_FIELD(serverSave, Tools::JsonAlias("server_save")),
                       TAMBER_JSON_FIELD(apiUrl, Tools::JsonAlias("api_url")),
                       TAMBER_JSON_FIELD(primaryCooldown, Tools::JsonAlias("primary_cooldown")),
                       TAMBER_JSON_FIELD(secondaryCooldown, Tools::JsonAlias("secondary_cooldown")),
                       TAMBER_JSON_FIELD(daysBeforeInitialSync, Tools::JsonAlias("days_before_initial_sync")))
};

// Splits an entry key at its last "/": found is false (and domain empty) for a plain preference key.
struct EntryKeyParts {
    bool found = false;
    std::string key;
    std::string domain;
};
EntryKeyParts TryGetDomainAndKey(std::string_view entryKey);

// The SDK's own tracked preference keys with their configs, and its combination rules, in their fixed order.
KeyConfigDict GetTamberPrefConfigs();
std::vector<std::pair<std::string, ComparisonType>> GetTamberCombinationRules();
// "DUZ.TotalMoneySpent" Higher when selectByIAPAmount is set, else none.
std::vector<std::pair<std::string, ComparisonType>> GetTamberSelectionRules(bool selectByIAPAmount);

}  // namespace Kovrin::Tamber::Core
