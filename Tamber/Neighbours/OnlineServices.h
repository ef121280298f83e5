#pragma once
// Online services (user identification, cloud sync, asset bundles), as far as the SDK core calls them
// until that subsystem is built. The trusted clock and the geolocation are real: Tamber/OnlineServices.
//
// Stand-in behaviour: there is no server. Nothing is ever requesting; cloud sync is off and its listeners never run;
// the Init steps do nothing.

#include <map>
#include <string>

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

namespace Internal {

TAMBER_PLATFORM_SERVICE(BaseUserIdentification, UserIdentificationPlaceholder);
TAMBER_PLATFORM_SERVICE(BaseUserDataSynchronizer, UserDataSynchronizerPlaceholder);

}  // namespace Internal

}  // namespace Kovrin::Tamber::Core
