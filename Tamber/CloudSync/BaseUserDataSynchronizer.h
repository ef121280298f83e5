#pragma once
// The cloud-sync engine: keeps the tracked entries (preference keys and persistent-data entries) in step with a
// copy in the cloud, so that a player who reinstalls or plays on a second device keeps progress, purchase history
// and counters. It runs once per app run during the start-up hold: it asks the cloud when this app's data last
// changed there, fetches and merges the cloud data when that time differs from the local one, and from then on
// uploads local changes at pauses under an upload policy of cooldowns. Cloud data that arrives after the hold has
// ended is ignored.
//
// The data travels over the cloud user-data service (HTTP GET/PUT/DELETE at the remote "api_url", "/", the app
// identifier, "/items/", the user id) or through the platform's cloud save; the timestamps map always goes through
// the platform. The six platform operations are the abstract members below; every handler is called at most once,
// on the main thread. The service address must pass ServiceUrl (https to an allowed host).
//
// Choices that differ from the service's first design, each because the first design loses or corrupts data:
// - the cloud and local timestamps move only after an upload succeeded (not beside it);
// - the pause-upload handler is registered once per engine, however often set-up runs;
// - a manual fetch's callback hears one outcome only;
// - deletion on the HTTP path sends a DELETE of the user's items and reports the real outcome;
// - PUT has a time-out (10 s) and any non-2xx answer is a failure;
// - a fetched data version above LocalDataVersion + 5 is taken as corrupt: reported, not stored, the data merged
//   as of this app's version (so the next upload mends the cloud's version entry); a stored detected version above
//   that bound is dropped the same way;
// - a fetched text that is not a JSON object is a fetch failure (nothing is uploaded over data that did not read).
// Log lines show user ids by their first four characters and never the fetched or sent values.
//
// Main thread only; HTTP requests run on worker threads and are read back by routines.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Callback.h"
#include "Tamber/CloudSync/CloudDataMerge.h"
#include "Tamber/CloudSync/CloudSyncConfig.h"
#include "Tamber/CloudSync/CloudSyncRules.h"
#include "Tamber/CloudSync/CloudTransport.h"
#include "Tamber/CloudSync/TypeOperators.h"
#include "Tamber/Analytics/EventParam.h"
#include "Tamber/Json/JsonObject.h"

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
const char* ToString(CloudFetchStatus status);

// What cloud sync needs of the start-up, which builds on this module: the hold-completed registration and the
// session tracker's active-day count. Filled before main by Tamber/Startup; unset, the lock is never registered and
// the day count reads 0.
struct CloudSyncEnvironment {
    static inline std::function<void(std::function<void()>)> AddLoaderHoldCompletedListener;
    static inline std::function<int()> ActiveDayCount;
};

class BaseUserDataSynchronizer {
public:
    using TextHandler = std::function<void(const std::string&)>;
    using Handler = std::function<void()>;

    static constexpr const char* DEVICE_TIMESTAMPS_KEY = "DUZ.LastDeviceTimestamps";
    static constexpr const char* LAST_DATA_CHANGE_KEY = "DUZ.LastDataChange";
    static constexpr const char* LAST_CLOUD_DEVICE_CHANGE_KEY = "DUZ.LastDeviceChange";
    static constexpr const char* LOCAL_DATA_SYNCED_VALUES_KEY = "DUZ.ChangedUserData";
    static constexpr const char* INITIALIZE_EMPTY_KEY = "DUZ.InitializeEmpty";
    static constexpr const char* CLOUD_SAVE_PD_DOMAIN = "RAVED.CloudSave";
    static constexpr const char* LOCAL_DATA_VERSION_PD_KEY = "LocalDataVersion";
    static constexpr const char* DETECTED_DATA_VERSION_PD_KEY = "DetectedDataVersion";
    static constexpr const char* VERSION_ENTRY = "RAVED.CloudSave/LocalDataVersion";
    static constexpr const char* USER_DATA_CONFIG_KEY = "DUZ_user_data_config";
    // How far above this app's data version a stored detected version may lie before it counts as a damaged record
    // (and is forgotten at set-up); a fetched version is skipped however far ahead it is.
    static constexpr int MaxDataVersionLead = 5;
    static constexpr std::chrono::milliseconds GetTimeout{5000};
    static constexpr std::chrono::milliseconds PutTimeout{10000};

    BaseUserDataSynchronizer();
    // Inline, like every other virtual member (the rest are abstract); this module enters the type into the
    // platform service locator's table itself (PlatformServiceEntry), so the core beneath never names it.
    virtual ~BaseUserDataSynchronizer() { Detach(); }
    BaseUserDataSynchronizer(const BaseUserDataSynchronizer&) = delete;
    BaseUserDataSynchronizer& operator=(const BaseUserDataSynchronizer&) = delete;

    // ---- called by the front ----
    void CheckRequirementsAndInit();
    bool IsActive() const;
    bool ServerSaveActive() const;
    bool IsRequesting() const { return _isRequesting; }
    // A PUT or DELETE of the user's items is on its way (sent, its answer not read back yet).
    bool IsSending() const { return _exchangesInFlight > 0; }
    std::optional<bool> NewDataVersionDetected() const { return _newDataVersionDetected; }
    void FetchUserData(const std::function<void(CloudFetchStatus)>& callback);
    void SyncUserData(bool forceSync);
    void SyncUserData(bool forceSync, const std::string& source);
    void DeleteUserData(const std::function<void(bool)>& callback);
    void LockUserData();
    void FetchSpecificCloudData(const std::string& key, TextHandler onSuccess, Handler onEmpty, Handler onFail);
    void DeleteSpecificCloudData(const std::string& key, Handler onSuccess, Handler onFail);
    Engine::DateTime GetLastSaveDate() const;
    void SetRequesting(bool value) { _isRequesting = value; }

    static const std::string& CurrentSource();
    // Platform implementations report every finished native call here (op "data", "specific", "timestamp";
    // direction "get" or "set").
    static void LogNativeResult(std::string_view op, std::string_view direction, CloudSaveResult result,
                                std::string_view extraInfo);

    // The record in force (null when the build has none) and the remote record last read.
    const std::shared_ptr<CloudPrefsConfig>& Config() const { return _config; }
    const UserDataConfig& RemoteConfig() const { return _userDataConfig; }
    const std::optional<Tools::JsonMap>& LatestServerData() const { return _latestServerData; }
    const CloudSyncRules& Rules() const { return _rules; }
    // The upload policy (public for tests).
    bool ShouldSendData(bool anyPrimaryKeyChanged);
    // Tests: the record to use instead of the built-in one (before CheckRequirementsAndInit).
    void SetConfigForTesting(std::shared_ptr<CloudPrefsConfig> config);
    // Tests: runs between a PUT's success and its bookkeeping (a kill test ends the process there).
    static inline std::function<void()> AfterPutSucceededForTesting;

protected:
    // ---- the six platform operations ----
    virtual void GetLastCloudUpdateTimestamp(TextHandler onSuccess, Handler onFail) = 0;
    virtual void SetLastCloudUpdateTimestamp(const std::string& text, Handler onSuccess, Handler onFail) = 0;
    virtual void GetCloudData(TextHandler onSuccess, Handler onEmpty, Handler onFail) = 0;
    virtual void SetCloudData(const std::string& data, Handler onSuccess, Handler onFail) = 0;
    virtual void GetSpecificCloudData(const std::string& key, TextHandler onSuccess, Handler onEmpty,
                                      Handler onFail) = 0;
    virtual void SetSpecificCloudData(const std::string& key, const std::string& data, Handler onSuccess,
                                      Handler onFail) = 0;

    // The package identifier of the app: the key of its timestamp entry and of its cloud content.
    static std::string PackageId();
    std::string cloudDataKey;

private:
    struct Alive;

    // Takes the engine's listeners out of the services it registered them with.
    void Detach();
    void SetRemoteConfig();
    void InitOperations();
    void OnUserIdSet(const std::string& id, bool isVerified);
    void Setup();
    bool CheckPendingDataVersionUpdate();
    void OnPauseStateChanged(bool paused);
    void CompareCloudAndLocalTimestamp(const std::string& text);
    void GetLastCloudUpdateTimestampOnFail();
    void SetLocalDataAsLatestServerData();
    void FetchUserData(const std::string& requestedDataTimestamp);
    void FetchUserDataSuccessCallback(const std::string& json, const std::string& requestedDataTimestamp);
    void FetchUserDataEmptyCallback();
    void FetchUserDataFailCallback();
    void SyncServerData(bool forceSync);
    void SyncCloudData(bool forceSync);
    bool InjectDataVersion(Tools::JsonMap& map) const;
    void SendLatestData(const Tools::JsonMap& changes);
    void SendDataSuccessCallback(const Tools::JsonMap& sent);
    // The upload under way has ended (either way): the sync it held back runs now.
    void EndUpload();
    void RequestTimestampUpdate();
    void UpdateCloudTimestamp(const std::string& text);
    // Every tracked entry that exists locally, preferences first, under its entry key; each visit gets the entry
    // key, the local value and the config.
    void ForEachLocalEntry(const std::function<void(const std::string&, const Tools::JsonObject&, const KeyConfig&)>&
                               visit);
    TypeOperator& OperatorFor(const std::string& entryKey, const KeyConfig& config);
    std::optional<std::string> ServiceItemsUrl() const;
    void GetCloudDataTracked(TextHandler onSuccess, Handler onEmpty, Handler onFail);
    void SetCloudDataTracked(const std::string& action, const std::string& data, int keyCount, Handler onSuccess,
                             Handler onFail);
    void Notify(const Tools::JsonMap* map, CloudFetchStatus status);
    Engine::Callback<void(const Tools::JsonMap*, CloudFetchStatus)> ManualFetchListener();
    void OnManualFetchNotified(const Tools::JsonMap* map, CloudFetchStatus status);
    static void Report(std::string_view type, std::string_view result,
                       std::vector<GameData::EventParam> params = {});
    static std::string LocalTimestamp();
    static void SetPref(const char* key, const std::string& value);
    static void DeletePrefs(std::initializer_list<const char*> keys);

    std::shared_ptr<CloudPrefsConfig> _config;
    CloudSyncRules _rules;
    TypeOperatorSet _prefsTypeOperators;
    TypeOperatorSet _persistentDataTypeOperators;
    std::optional<Tools::JsonMap> _latestServerData;
    UserDataConfig _userDataConfig;
    std::optional<bool> _newDataVersionDetected;
    bool _isRequesting = false;
    int _exchangesInFlight = 0;
    // An upload of changes is on its way; a sync meanwhile only records its changes and asks for another sync (forced
    // when any of those was) once the upload has ended.
    bool _uploading = false;
    bool _syncAfterUpload = false;
    bool _forceSyncAfterUpload = false;
    bool _lockUserData = false;
    bool _pauseHandlerRegistered = false;
    bool _waitingForUserId = false;
    bool _configOverridden = false;
    std::function<void(CloudFetchStatus)> _manualFetchCallback;
    // Lets routines and queued handlers tell that this engine has gone.
    std::shared_ptr<Alive> _alive;
};

}  // namespace Kovrin::Tamber::Core
