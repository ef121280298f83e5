#pragma once
// Online services (server clock, geolocation, user identification, cloud sync, asset bundles, the offline penalty),
// as far as the SDK core calls them until that subsystem is built.
//
// Stand-in behaviour: there is no server. The clock is the device's UTC clock plus the stored time-travel offset,
// server-based only when a test says so (ServerBased); a server-time request ends at once, so its callback runs at
// once (guarded); geolocation is never confident and holds an empty record; nothing is ever requesting; cloud sync is
// off and its listeners never run; the Init steps do nothing.

#include <map>
#include <string>

#include "Engine/Core/DateTime.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/Neighbours/PlatformService.h"

namespace Kovrin::Tamber::Core {

enum class CloudFetchStatus : int {
    Empty = 0,
    Success = 1,
    Fail = -1,
    NotActivated = -2,
    AlreadyFetching = -3,
    NotVerified = -4,
    AlreadySynced = -5,
    NoData = -6,
    NewDataSchema = -7,
};

class DateTimeAPI {
public:
    static void Init() {}
    static inline bool ServerBased = false;
    static bool IsServerBased() { return ServerBased; }
    // The device's UTC time plus the time-travel offset (there is no server time).
    static Engine::DateTime UtcNow();
    // True while a server-time request is in flight: never, as no request is made.
    static bool IsRequesting() { return false; }
    // The admin time-travel offset: the preference "DUZ.TimeTravel" (whole milliseconds as decimal text), read at
    // first use.
    static Engine::TimeSpan TimeTravelled();
    // Adds to the offset and stores the total.
    static void TimeTravel(Engine::TimeSpan offset);
    static constexpr const char* TimeTravelKey = "DUZ.TimeTravel";
    // Forgets the offset read, so that the next use reads the preference again.
    static void ResetForTesting();
    // Runs the callback (guarded) at once: no request can be made.
    static void RequestDateTimeInfoAsync(const Tools::Listener<>::Function& callback, float timeout);
};

struct LocationData {
    std::string CountryCode;
};

class GeoLocation {
public:
    static bool IsConfident() { return false; }
    static LocationData GetLocationData() { return {}; }
};

class UserIdentification {
public:
    static void Init() {}
    static bool IsRequesting() { return false; }
};

class UserDataSynchronizer {
public:
    // The entries a cloud fetch applied, by key.
    using Entries = std::map<std::string, std::string>;
    using ChangeListener = Tools::Listener<const Entries&, CloudFetchStatus>;

    static void Init() {}
    static bool IsRequesting() { return false; }
    static bool IsActive() { return false; }
    static void AddPersistentChangeListener(const ChangeListener::Function& callback) {
        _persistentChangeListeners += callback;
    }

private:
    static inline ChangeListener _persistentChangeListeners;
};

struct AssetBundleManager {
    static void Init() {}
};
struct PenaltyManager {
    static void Init() {}
};

namespace Internal {

TAMBER_PLATFORM_SERVICE(BaseUserIdentification, UserIdentificationPlaceholder);
TAMBER_PLATFORM_SERVICE(BaseUserDataSynchronizer, UserDataSynchronizerPlaceholder);

}  // namespace Internal

}  // namespace Kovrin::Tamber::Core
