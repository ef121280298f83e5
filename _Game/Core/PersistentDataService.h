#pragma once
// The game's front over the SDK's persistent data: every game record goes through it into one of three domains,
// "Default" (player records, preferences, economy, hints, live events, home-screen flags), "Meta" (the meta record)
// and "InLevelData" (the level in progress; deleted whole on a win, a level-set or language change and admin level
// jumps). Primitives are stored as they are, other values as their JSON record; an absent key reads as T's empty
// value (false, 0, an empty record). Main thread.
//
//   PersistentDataService::SaveData("welcome_screen_shown", true);
//   auto level = PersistentDataService::GetData<PlayerLevelRecord>("player_level_data");

#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "Tamber/Persistence/PersistentData.h"

namespace Lexaline::Core {

class PersistentDataService {
public:
    static constexpr const char* DefaultDomain = "Default";
    static constexpr const char* MetaDomain = "Meta";
    static constexpr const char* InLevelDataDomain = "InLevelData";

    static bool DataExists(std::string_view key, std::string_view domain = DefaultDomain) {
        return Kovrin::Tamber::Core::PersistentData::Has(key, domain);
    }

    // A null value (nullptr, an empty optional or shared pointer) deletes the key.
    template <class T>
    static void SaveData(std::string_view key, const T& value, std::string_view domain = DefaultDomain) {
        using Kovrin::Tamber::Core::PersistentData;
        if constexpr (IsSharedPointer<T>::value) {
            if (!value) {
                PersistentData::Delete(key, domain);
            } else {
                PersistentData::Set(key, *value, domain);
            }
        } else {
            PersistentData::Set(key, value, domain);
        }
    }

    template <class T>
    static T GetData(std::string_view key, std::string_view domain = DefaultDomain) {
        return Kovrin::Tamber::Core::PersistentData::Get<T>(key, T{}, domain);
    }

    static void DeleteData(std::string_view key, std::string_view domain = DefaultDomain) {
        Kovrin::Tamber::Core::PersistentData::Delete(key, domain);
    }
    // Empties the domain and saves it at once, which removes its file.
    static void DeleteDomainData(std::string_view domain) { Kovrin::Tamber::Core::PersistentData::DeleteDomain(domain); }
    // Empties every domain and removes the whole persistent-data folder (the admin tool only).
    static void ClearAllData() { Kovrin::Tamber::Core::PersistentData::DeleteAll(); }

private:
    template <class T>
    struct IsSharedPointer : std::false_type {};
    template <class T>
    struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {};
};

}  // namespace Lexaline::Core
