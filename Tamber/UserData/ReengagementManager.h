#pragma once
// Rewards a user who comes back after a long absence with a few days without ads: it remembers on the server clock
// when the user was last seen and, after at least the remotely configured number of days away, grants a temporary
// no-ads right with the reason Reengagement, at most once per absence. Off unless remote configuration turns it on.
//
// Static, main thread only.

#include <map>
#include <string>

#include "Engine/Core/DateTime.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/CloudSync/UserDataSynchronizer.h"

namespace Kovrin::Tamber::Core {

struct ReengagementConfig {
    bool enabled = false;
    float min_inactive_days = 30;
    float no_ads_days = 0;

    TAMBER_JSON_RECORD(ReengagementConfig,
                       TAMBER_JSON_FIELD(enabled),
                       TAMBER_JSON_FIELD(min_inactive_days),
                       TAMBER_JSON_FIELD(no_ads_days))
};

class ReengagementManager {
public:
    ReengagementManager() = delete;

    static constexpr const char* RC_KEY = "DUZ_reengagement_config";
    static constexpr const char* LAST_SEEN_KEY = "DUZ.Reengagement.LastSeen";
    static constexpr const char* LAST_GRANT_KEY = "DUZ.Reengagement.LastGrant";

    static void Init();
    static void Evaluate();
    static void OnCloudDataChanged(const UserDataSynchronizer::Entries* data, CloudFetchStatus status);

    using GrantListener = Tools::Listener<>::Function;
    static void AddReengagementGrantedListener(const GrantListener& callback);
    static void AddPersistentReengagementGrantedListener(const GrantListener& callback);
    static void RemoveReengagementGrantedListener(const GrantListener& callback);
    static void RemovePersistentReengagementGrantedListener(const GrantListener& callback);

    static void SetLastSeen();
    static bool TryParseDate(const char* key, Engine::DateTime& value);
    static ReengagementConfig BuildDefaultConfig();

    // The state of a fresh process, for tests (the stored entries stay).
    static void ResetForTesting();

private:
    static inline bool _isCloudFetchCompleted = false;
    static inline bool _subscribed = false;
    static inline bool _grantedThisSession = false;
    static inline bool _requestingServerTime = false;
    // A deferred evaluation waits for the next allowed server-time request; the real time of the last request.
    static inline bool _retryPending = false;
    static inline double _lastServerTimeRequest = -1;
    static inline Tools::Listener<> _onGranted;
    static inline Tools::Listener<> _onGrantedPersistent;
};

}  // namespace Kovrin::Tamber::Core
