/*
 * Keeps a game's tracked values in step with a copy held by a server or the platform's cloud save.
 * Setup reads a map of timestamps, and a differing entry leads to a fetch, a merge into local
 * storage and a forced upload of what still differs. Uploads compare local values with
 * _latestServerData, which must be present before anything is sent, and a success refreshes that
 * copy and then the timestamps. Outcomes reach listeners through Notify, where a null map means
 * failure. Answers arrive later, so callbacks check the _alive token, and the source label has to
 * be set before the step it describes.
 */
#include "Tamber/CloudSync/BaseUserDataSynchronizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Http/HttpRequest.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Routine.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/CloudSync/UserDataSynchronizer.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Crypto/Utf8.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/ServiceUrl.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/UserIdentification/UserIdentification.h"

namespace Kovrin::Tamber::Core {

using Engine::PlayerPrefs;
using GameData::EventParam;
using Internal::Tag;
using Tools::JsonMap;
using Tools::JsonObject;

const char* ToString(CloudFetchStatus status) {
    switch (status) {
        case CloudFetchStatus::Empty: return "Empty";
        case CloudFetchStatus::Success: return "Success";
        case CloudFetchStatus::Fail: return "Fail";
        case CloudFetchStatus::NotActivated: return "NotActivated";
        case CloudFetchStatus::AlreadyFetching: return "AlreadyFetching";
        case CloudFetchStatus::NotVerified: return "NotVerified";
        case CloudFetchStatus::AlreadySynced: return "AlreadySynced";
        case CloudFetchStatus::NoData: return "NoData";
        case CloudFetchStatus::NewDataSchema: return "NewDataSchema";
    }
    return "Unknown";
}

// An empty type used only as a lifetime token. The synchronizer holds the shared_ptr and callbacks
// hold a weak_ptr; once the object is gone, lock() fails and the callback returns before it
// touches `this`.
struct BaseUserDataSynchronizer::Alive {};

namespace {

// One label for the whole process, telling analytics what started the current step. As a
// function-local static it is built on first use, so it does not depend on the order in which
// globals are initialised.
std::string& SourceSlot() {
    static std::string source = "init";
    return source;
}

// The JSON object a text holds; none for anything else (a text that does not read included).
std::optional<JsonMap> ParseObject(const std::string& text) {
    try {
        const JsonObject tree = Tools::TamberJson::Deserialize(text);
        if (!tree.IsMap()) return std::nullopt;
        return tree.DictValue();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// For records where unreadable text may count as having no entries. The fetched user data goes
// through ParseObject instead, because there an unreadable body has to stay distinct from an empty
// one.
JsonMap ParseObjectOrEmpty(const std::string& text) { return ParseObject(text).value_or(JsonMap{}); }

std::string UnixEpochText() {
    return ToBinaryDateText(Engine::DateTime(Engine::DateTime::UnixEpochTicks, Engine::DateTimeKind::Utc));
}

// Whole units from the instant a binary text names to now, cut toward zero; a negative, infinite or unreadable
// span counts as 0.
std::int64_t WholeUnitsSince(const std::string& text, std::int64_t ticksPerUnit) {
    // Text that does not name a date yields 0 units, so a damaged record reads as "just now".
    const std::optional<std::int64_t> then = UtcTicksOfBinaryDateText(text);
    if (!then) return 0;
    const std::int64_t span = Engine::Time::UtcNow().Ticks() - *then;
    // With TicksPerMinute a span of 150 seconds gives 2. A span below zero arises when the device
    // clock was set back after the text was written.
    return span <= 0 ? 0 : span / ticksPerUnit;
}

// The whole 2xx range: 200 and 204 pass, 304 and 404 do not.
bool IsSuccessCode(long code) { return code >= 200 && code < 300; }

// One HTTP exchange read back on the main thread: `done` gets the result, or null when the engine's real time
// passed the time-out first (the worker is then aborted).
Engine::Routine Exchange(std::shared_ptr<Engine::HttpRequest> request, std::chrono::milliseconds timeout,
                         std::function<void(const Engine::HttpResult*)> done) {
    // The parameters are taken by value because the coroutine frame outlives the call that made
    // it; references would dangle after the first suspension. The time-out is turned into seconds,
    // so 1500 ms puts the deadline 1.5 s after the current real time.
    const double deadline = Engine::Time::RealtimeSinceStartup() + static_cast<double>(timeout.count()) / 1000.0;
    auto ended = [request, deadline] {
        return request->IsDone() || Engine::Time::RealtimeSinceStartup() >= deadline;
    };
    co_await Engine::WaitUntil(ended);
    // IsDone is asked again rather than the clock, so a request that finished just as the deadline
    // passed still delivers its result.
    done(request->IsDone() ? &request->Result() : nullptr);
}

// The sanitised text of a key used in a URL path: only letters, digits, '.', '-' and '_'.
bool IsPathSafe(const std::string& text) {
    // An empty segment would change the shape of the path, so it is refused like a bad character.
    if (text.empty()) return false;
    for (char c : text) {
        // Separators such as '/', '?' and '%' fail here, so the key can add neither a segment nor
        // a query: "com.example.game" passes, "a/b" does not.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// Builds the two operator tables, one for plain prefs and one for persistent data in domains, and
// the lifetime token. No configuration is read and no listener is registered until
// CheckRequirementsAndInit.
BaseUserDataSynchronizer::BaseUserDataSynchronizer()
    : cloudDataKey(PackageId() + ".cloudData"),
      _prefsTypeOperators(MakePrefsTypeOperators()),
      _persistentDataTypeOperators(MakePersistentDataTypeOperators()),
      _alive(std::make_shared<Alive>()) {}

// Undoes the two registrations that call straight into this object, each only if its flag says it
// was made. The remote-config listener is not removed here; its lambda checks the lifetime token
// itself.
void BaseUserDataSynchronizer::Detach() {
    if (_pauseHandlerRegistered) {
        AppPauseTracker::RemovePersistentPauseStateChangedListener(
            ENGINE_CALLBACK(this, BaseUserDataSynchronizer, OnPauseStateChanged));
    }
    if (_waitingForUserId) {
        UserIdentification::RemoveUserIDListener(ENGINE_CALLBACK(this, BaseUserDataSynchronizer, OnUserIdSet));
    }
}

std::string BaseUserDataSynchronizer::PackageId() { return Engine::Application::Identifier(); }

// Returns a reference to the shared slot, so its text changes with the next assignment. Code that
// reports later, in a callback, has to copy it first.
const std::string& BaseUserDataSynchronizer::CurrentSource() { return SourceSlot(); }

// The flag, not the pointer, marks the override: a null config set here also stays in place at
// start and leaves the synchronizer inactive.
void BaseUserDataSynchronizer::SetConfigForTesting(std::shared_ptr<CloudPrefsConfig> config) {
    _config = std::move(config);
    _configOverridden = true;
}

// ---- configuration ----

void BaseUserDataSynchronizer::SetRemoteConfig() {
    // Replaces all the settings at once, falling back to the defaults of UserDataConfig. The
    // address in TamberData fills in only when the remote one is empty, so a remote address wins.
    _userDataConfig = RemoteConfigManager::GetJsonClass<UserDataConfig>(USER_DATA_CONFIG_KEY, UserDataConfig{});
    if (_userDataConfig.apiUrl.empty()) {
        if (const std::shared_ptr<TamberData> data = TamberData::Instance()) _userDataConfig.apiUrl = data->UserDataApiUrl;
    }
}

// Needs the local config, its own switch and the remote switch together. The null test comes first
// because this may be asked before any config was loaded.
bool BaseUserDataSynchronizer::IsActive() const { return _config && _config->IsActive && _userDataConfig.dbActive; }

// Chooses between the two back ends for fetching, uploading and deleting: HTTP requests when true,
// the GetCloudData and SetCloudData calls when false. The Arcade store takes the second way
// whatever the remote switch says.
bool BaseUserDataSynchronizer::ServerSaveActive() const {
    return _userDataConfig.serverSave && ResourceData::GetStore() != Store::Arcade;
}

// ---- start ----

void BaseUserDataSynchronizer::CheckRequirementsAndInit() {
    // The order matters: IsActive below reads both the config and the remote settings, so both
    // must be loaded before it is asked.
    if (!_configOverridden) _config = CloudPrefsConfig::Instance();
    SetRemoteConfig();
    // A later remote fetch refreshes the settings only. It does not run InitOperations, so the
    // decision to start is taken once, from the values known at this call.
    RemoteConfigManager::AddFetchListener(Tools::Listener<>::Function::Lambda(
        [this, alive = std::weak_ptr<Alive>(_alive)] {
            if (alive.lock()) SetRemoteConfig();
        },
        "UserDataSynchronizer.SetRemoteConfig", this));
    if (!IsActive()) return;
    InitOperations();
}

void BaseUserDataSynchronizer::InitOperations() {
    // The rules must be ready before Setup, because the walk over local entries and the merge both
    // read the tracked keys from them.
    _rules = CloudSyncRules(_config->SelectByIAPAmount);
    _rules.PrepareDataEntryRules(*_config);
    // The Arcade store goes ahead without a verified id; other stores wait for OnUserIdSet.
    if (UserIdentification::IsVerified() || ResourceData::GetStore() == Store::Arcade) {
        Log::Info(Tag::CLOUD, "User ID verified, setting up user data synchronizer");
        SourceSlot() = "init";
        Setup();
        return;
    }
    Log::Info(Tag::CLOUD, "User ID not verified, waiting for verification");
    // Tells Detach that a listener is still registered and has to be taken off.
    _waitingForUserId = true;
    UserIdentification::AddUserIDListener(ENGINE_CALLBACK(this, BaseUserDataSynchronizer, OnUserIdSet));
}

// Serves one call: it unregisters before it looks at the result, so an unverified id ends the wait
// without a setup. The id goes to the log in redacted form.
void BaseUserDataSynchronizer::OnUserIdSet(const std::string& id, bool isVerified) {
    Log::Info(Tag::CLOUD, "User ID set: " + RedactedId(id) + ", verified: " + (isVerified ? "True" : "False"));
    _waitingForUserId = false;
    UserIdentification::RemoveUserIDListener(ENGINE_CALLBACK(this, BaseUserDataSynchronizer, OnUserIdSet));
    if (!isVerified) return;
    SourceSlot() = "id_verified";
    Setup();
}

// Returns whether Setup may go on. The stored version was written by FetchUserDataSuccessCallback
// when the cloud held a newer schema, so a run of the same app stops here without asking the cloud
// again. With local 3 and stored 5 it stops; after an update to local 5 it returns true.
bool BaseUserDataSynchronizer::CheckPendingDataVersionUpdate() {
    const int local = _config->LocalDataVersion;
    int detected = PersistentData::Get<int>(DETECTED_DATA_VERSION_PD_KEY, 0, CLOUD_SAVE_PD_DOMAIN);
    // The lead bounds what is believed: with local 3, a stored version above 3 +
    // MaxDataVersionLead is dropped and setup continues as if none were stored.
    if (detected > local + MaxDataVersionLead) {
        // Stored by an earlier run from a corrupt map: forgotten, so it cannot stop syncing for ever.
        Log::Warning(Tag::CLOUD, "Stored cloud data version " + std::to_string(detected) + " is implausible; ignored");
        PersistentData::Delete(DETECTED_DATA_VERSION_PD_KEY, CLOUD_SAVE_PD_DOMAIN);
        detected = 0;
    }
    if (local >= detected) return true;
    // From here on SyncUserData refuses to upload, so data of the older schema does not overwrite
    // the newer one.
    _newDataVersionDetected = true;
    Log::Info(Tag::CLOUD, "Pending data version update (client: " + std::to_string(local) +
                              ", cloud: " + std::to_string(detected) + ")");
    // The `pending` parameter tells this report from the one made after a fetch, which has the
    // same type and result.
    Report("retrieve", "version_skip",
           {EventParam("version_local", local), EventParam("version_cloud", detected), EventParam("pending", 1)});
    UserDataSynchronizer::NotifyNewDataVersionDetected();
    // An empty map, not null: null is kept for failures, and listeners tell the two apart.
    const JsonMap empty;
    Notify(&empty, CloudFetchStatus::NewDataSchema);
    _isRequesting = false;
    return false;
}

// Starts one round: version check, then the timestamp request, whose answer decides everything
// after it. Callers set the source label first, since the reports made during the round read it.
// It can run again for a manual fetch.
void BaseUserDataSynchronizer::Setup() {
    if (!CheckPendingDataVersionUpdate()) return;
    _isRequesting = true;
    Log::Info(Tag::CLOUD, "Setting up user data synchronizer");
    // The answer may come after this object was destroyed, so the callbacks hold a weak token
    // beside `this`.
    std::weak_ptr<Alive> alive = _alive;
    GetLastCloudUpdateTimestamp(
        [this, alive](const std::string& text) {
            if (alive.lock()) CompareCloudAndLocalTimestamp(text);
        },
        [this, alive] {
            if (alive.lock()) GetLastCloudUpdateTimestampOnFail();
        });
    // Registered once however often Setup runs, so that one pause starts one sync. A round stopped
    // by the version check does not get this far.
    if (!_pauseHandlerRegistered) {
        _pauseHandlerRegistered = true;
        AppPauseTracker::AddPersistentPauseStateChangedListener(
            ENGINE_CALLBACK(this, BaseUserDataSynchronizer, OnPauseStateChanged));
    }
}

// Only going into the background triggers a sync, and an unforced one, so the cooldowns in
// ShouldSendData still apply. Coming back does nothing.
void BaseUserDataSynchronizer::OnPauseStateChanged(bool paused) {
    if (paused) SyncUserData(false, "app_pause");
}

// ---- timestamps and the server copy ----

std::string BaseUserDataSynchronizer::LocalTimestamp() {
    // This text is set to the cloud's timestamp after a fetch and to the upload's own time after
    // an upload. While it equals the cloud entry the two sides count as synced.
    return PlayerPrefs::GetString(LAST_DATA_CHANGE_KEY, UnixEpochText());
}

// Saves with each write, since later steps and the next start rely on these records.
void BaseUserDataSynchronizer::SetPref(const char* key, const std::string& value) {
    PlayerPrefs::SetString(key, value);
    PlayerPrefs::Save();
}

// Removes all the keys first and saves once at the end.
void BaseUserDataSynchronizer::DeletePrefs(std::initializer_list<const char*> keys) {
    for (const char* key : keys) PlayerPrefs::DeleteKey(key);
    PlayerPrefs::Save();
}

// Picks the next step from the entry under this app's identifier. The texts are compared for
// equality, not for which is later: with a local "100", a cloud entry "200" or "50" leads to a
// fetch, "100" counts as synced, and a map without the entry means the cloud has nothing for this
// app.
void BaseUserDataSynchronizer::CompareCloudAndLocalTimestamp(const std::string& text) {
    // LockUserData was called while the request was on its way. It has already cleared
    // _isRequesting, so the answer can simply be dropped.
    if (_lockUserData) return;
    const JsonMap timestamps = ParseObjectOrEmpty(text);
    const std::string local = LocalTimestamp();
    auto entry = timestamps.find(PackageId());
    if (entry != timestamps.end() && entry->second.ToString() != local) {
        Log::Info(Tag::CLOUD, "Device and cloud has different timestamps. Fetching user data.");
        const std::string cloud = entry->second.ToString();
        // Remembers the timestamp of the change found in the cloud; ShouldSendData counts its days
        // from this record.
        SetPref(LAST_CLOUD_DEVICE_CHANGE_KEY, cloud);
        // The cloud timestamp travels with the request and becomes the local one only after the
        // merge. If the fetch fails the two still differ, so the next round fetches again.
        FetchUserData(cloud);
        return;
    }
    if (entry != timestamps.end()) {
        Log::Info(Tag::CLOUD, "Cloud data is already synced.");
        Report("retrieve", "already_synced");
        // Nothing is downloaded in this case, so the server copy that uploads compare against is
        // rebuilt from local records.
        SetLocalDataAsLatestServerData();
        const JsonMap empty;
        Notify(&empty, CloudFetchStatus::AlreadySynced);
        // The flag falls after the listeners have run, so a FetchUserData called from inside one
        // is answered AlreadyFetching.
        _isRequesting = false;
        // The rebuilt copy normally holds at least the version entry. It is empty only when the
        // record held INITIALIZE_EMPTY_KEY, that is, when a whole save was still outstanding, and
        // then a sync is started at once.
        if (_latestServerData && !_latestServerData->empty()) return;
        SyncUserData(false);
        return;
    }
    Log::Info(Tag::CLOUD, "No data timestamps found.");
    Report("retrieve", "no_data_for_game");
    // Empty, yet present: SyncUserData takes a missing copy as "unknown" and stops, but an empty
    // one as "the server has nothing", so each stored local entry counts as a change.
    _latestServerData = JsonMap{};
    const JsonMap empty;
    Notify(&empty, CloudFetchStatus::NoData);
    _isRequesting = false;
    // Although unforced, this passes the cooldowns: the empty copy has no version entry, so
    // InjectDataVersion reports a change.
    SyncUserData(false);
}

// Leaves the server copy as it was. On a first round it is still missing, so no upload can follow
// until a later round succeeds.
void BaseUserDataSynchronizer::GetLastCloudUpdateTimestampOnFail() {
    if (_lockUserData) return;
    Log::Error(Tag::CLOUD, "Failed to get last cloud update timestamp");
    Notify(nullptr, CloudFetchStatus::Fail);
    _isRequesting = false;
}

// Entry keys with a domain, such as "shop/coins", use the persistent-data operators, and plain
// ones such as "coins" the prefs operators. The data type must be in the table, since at() throws
// for one that is not.
TypeOperator& BaseUserDataSynchronizer::OperatorFor(const std::string& entryKey, const KeyConfig& config) {
    const bool domain = TryGetDomainAndKey(entryKey).found;
    return *(domain ? _persistentDataTypeOperators : _prefsTypeOperators).at(config.dataType);
}

// Walks the tracked prefs, then the tracked domains, and hands over each stored value under the
// key used in the cloud, domain + "/" + key for the latter. Tracked keys with nothing stored are
// passed over, so a value removed locally does not show up as a change.
void BaseUserDataSynchronizer::ForEachLocalEntry(
    const std::function<void(const std::string&, const JsonObject&, const KeyConfig&)>& visit) {
    for (const auto& [key, config] : _rules.trackedKeyConfigs) {
        TypeOperator& op = *_prefsTypeOperators.at(config.dataType);
        if (op.Has(key, "")) visit(key, op.GetPrefsUntyped(key, ""), config);
    }
    for (const auto& [domain, keys] : _rules.trackedDomainConfigs) {
        for (const auto& [key, config] : keys) {
            TypeOperator& op = *_persistentDataTypeOperators.at(config.dataType);
            if (op.Has(key, domain)) visit(domain + "/" + key, op.GetPrefsUntyped(key, domain), config);
        }
    }
}

// Adds the local version to `map` in every case and returns whether that is news to the server.
// With local 4, a copy holding 4 gives false, while a copy holding 3, one without the entry or no
// copy at all gives true.
bool BaseUserDataSynchronizer::InjectDataVersion(JsonMap& map) const {
    const JsonObject version(static_cast<std::int64_t>(_config->LocalDataVersion));
    map.InsertOrAssign(std::string(VERSION_ENTRY), version);
    if (!_latestServerData) return true;
    auto known = _latestServerData->find(VERSION_ENTRY);
    return known == _latestServerData->end() || known->second.LongValue() != _config->LocalDataVersion ||
           !known->second.IsInteger();
}

// Rebuilds what the server holds without asking it: the local values, with unsent changes rolled
// back through the pending record, which keeps the server's earlier value for each changed key.
// With local coins 70 and gems 5 and the record {coins: 50, gems: none}, the copy has coins 50 and
// no gems, so the next sync finds both as changes.
void BaseUserDataSynchronizer::SetLocalDataAsLatestServerData() {
    const std::string pending = PlayerPrefs::GetString(LOCAL_DATA_SYNCED_VALUES_KEY, "{}");
    // SyncCloudData leaves this marker before a whole save and success removes it. Finding it
    // means the save did not complete, so the copy starts empty and everything is sent again.
    if (pending == INITIALIZE_EMPTY_KEY) {
        _latestServerData = JsonMap{};
        return;
    }
    JsonMap copy;
    ForEachLocalEntry([&](const std::string& entryKey, const JsonObject& value, const KeyConfig&) {
        copy.InsertOrAssign(entryKey, value);
    });
    for (const auto& [key, value] : ParseObjectOrEmpty(pending)) {
        // A key that is no longer stored locally is not brought back from the record.
        if (!copy.contains(key)) continue;
        // None records that the server had no such key when the change was noted.
        if (value.IsNone()) {
            copy.erase(key);
        } else {
            copy.InsertOrAssign(key, value);
        }
    }
    InjectDataVersion(copy);
    _latestServerData = std::move(copy);
}

// ---- fetch ----

std::optional<std::string> BaseUserDataSynchronizer::ServiceItemsUrl() const {
    // Builds the address shared by fetch, upload and deletion, after checking the base address,
    // the user id and the app identifier. No value means that nothing may be sent; the reason is
    // logged here, and the caller decides how to end its operation.
    const std::string& base = _userDataConfig.apiUrl;
    const std::string id = UserIdentification::GetID();
    if (!ServiceUrl::IsAllowed(base)) {
        Log::Error(Tag::CLOUD, "The user-data service address is not allowed; nothing is sent");
        return std::nullopt;
    }
    if (!IsValidIdFormat(id) || !IsPathSafe(PackageId())) {
        Log::Error(Tag::CLOUD, "No valid user id or app identifier for the user-data service");
        return std::nullopt;
    }
    // Trailing slashes go first, so a base B, "B/" or "B//" all give B/com.example.game/items/
    // followed by the id.
    std::string url = base;
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url + "/" + PackageId() + "/items/" + id;
}

void BaseUserDataSynchronizer::FetchUserData(const std::string& requestedDataTimestamp) {
    // The flag has three states: unset while a fetch is open, true when the cloud's schema is
    // newer, false after a merge. Only true blocks uploads.
    _newDataVersionDetected.reset();
    std::weak_ptr<Alive> alive = _alive;
    if (ServerSaveActive()) {
        const std::optional<std::string> url = ServiceItemsUrl();
        if (!url) {
            FetchUserDataFailCallback();
            return;
        }
        auto request = Engine::HttpRequest::Get(*url, GetTimeout);
        RoutineManager::Invoke(Exchange(request, GetTimeout, [this, alive, requestedDataTimestamp](
                                                                 const Engine::HttpResult* result) {
            if (!alive.lock()) return;
            if (result && result->Succeeded() && IsSuccessCode(result->responseCode)) {
                FetchUserDataSuccessCallback(result->body, requestedDataTimestamp);
            } else if (result && result->responseCode == 404) {
                // A 404 means that the service holds nothing for this user. It must stay apart
                // from failure, because the empty path goes on to upload the local data.
                FetchUserDataEmptyCallback();
            } else {
                // Time-outs, connection errors and other codes end here, with the cloud's content
                // unknown and therefore left alone.
                FetchUserDataFailCallback();
            }
        }));
        return;
    }
    GetCloudDataTracked(
        [this, alive, requestedDataTimestamp](const std::string& json) {
            if (alive.lock()) FetchUserDataSuccessCallback(json, requestedDataTimestamp);
        },
        [this, alive] {
            if (alive.lock()) FetchUserDataEmptyCallback();
        },
        [this, alive] {
            if (alive.lock()) FetchUserDataFailCallback();
        });
}

// Handles data from either back end in a fixed order: parse, check the version, keep the server
// copy, merge, store the timestamp, notify, upload. Each of the first two can end the round before
// local data is touched.
void BaseUserDataSynchronizer::FetchUserDataSuccessCallback(const std::string& json,
                                                            const std::string& requestedDataTimestamp) {
    if (_lockUserData) {
        Log::Verbose(Tag::CLOUD, "User data fetch callback (success) is ignored, local data is locked");
        return;
    }
    const std::optional<JsonMap> parsed = ParseObject(json);
    if (!parsed) {
        // A body that is not a JSON object did not read: failing keeps the cloud's data from being overwritten.
        Log::Error(Tag::CLOUD, "Fetched user data is not a JSON object");
        FetchUserDataFailCallback();
        return;
    }
    Log::Info(Tag::CLOUD, "User data fetched successfully.");
    JsonMap cloud = *parsed;
    const int local = _config->LocalDataVersion;
    std::int64_t cloudVersion = local;
    auto version = cloud.find(VERSION_ENTRY);
    // An entry that is missing or is not an integer counts as the local version, so such data is
    // merged.
    if (version != cloud.end()) cloudVersion = version->second.IsInteger() ? version->second.LongValue() : local;
    // Any newer version is skipped below, however far ahead: data of a schema this app does not know is never
    // merged as its own, nor written back under its lower version.
    if (cloudVersion < 0) {
        Log::Warning(Tag::CLOUD, "Cloud data version " + std::to_string(cloudVersion) +
                                     " is implausible; merged as version " + std::to_string(local));
        Report("retrieve", "version_corrupt",
               {EventParam("version_local", local), EventParam("version_cloud", cloudVersion)});
        cloudVersion = local;
    }
    if (local < cloudVersion) {
        _newDataVersionDetected = true;
        // Kept for the next start, where CheckPendingDataVersionUpdate reads it. The value is cut
        // to the largest int because it is stored as one, while the cloud number is 64 bits wide.
        PersistentData::Set(DETECTED_DATA_VERSION_PD_KEY,
                            static_cast<int>(std::min<std::int64_t>(cloudVersion, std::numeric_limits<int>::max())),
                            CLOUD_SAVE_PD_DOMAIN);
        PersistentData::Save(CLOUD_SAVE_PD_DOMAIN);
        Log::Info(Tag::CLOUD, "New data version detected (client: " + std::to_string(local) + ", cloud: " +
                                  std::to_string(cloudVersion) + "). Skipping data apply.");
        Report("retrieve", "version_skip",
               {EventParam("version_local", local), EventParam("version_cloud", cloudVersion)});
        UserDataSynchronizer::NotifyNewDataVersionDetected();
        const JsonMap empty;
        Notify(&empty, CloudFetchStatus::NewDataSchema);
        _isRequesting = false;
        return;
    }
    // The copy is the cloud's data as received, not the merged result. Where the merge keeps a
    // local value, the two differ and the upload below finds it.
    _latestServerData = cloud;
    CloudDataMerge merge(_rules, _prefsTypeOperators, _persistentDataTypeOperators);
    const JsonMap changed = merge.SetUserPrefs(cloud, CurrentSource());
    // Written after the merge, so a run that ends in between still sees differing timestamps and
    // fetches again.
    SetPref(LAST_DATA_CHANGE_KEY, requestedDataTimestamp);
    _newDataVersionDetected = false;
    Notify(&changed, CloudFetchStatus::Success);
    _isRequesting = false;
    // Forced, so what the merge kept from this device goes out without waiting for a cooldown.
    // When nothing differs, the sync ends without sending.
    SyncUserData(true, "post_fetch");
}

// The server answered and has no data, so the local data becomes the first content. The local
// timestamp is not touched here; it follows once the upload and the timestamp update succeed.
void BaseUserDataSynchronizer::FetchUserDataEmptyCallback() {
    if (_lockUserData) {
        Log::Verbose(Tag::CLOUD, "User data fetch callback (empty) is ignored, local data is locked");
        return;
    }
    const JsonMap empty;
    Notify(&empty, CloudFetchStatus::Empty);
    _isRequesting = false;
    _latestServerData = JsonMap{};
    Log::Info(Tag::CLOUD, "User data not found on server. Syncing local data.");
    SyncUserData(true, "post_fetch");
}

// Neither the server copy nor the timestamps change, so the next round starts from the same state.
void BaseUserDataSynchronizer::FetchUserDataFailCallback() {
    if (_lockUserData) {
        Log::Verbose(Tag::CLOUD, "User data fetch callback (fail) is ignored, local data is locked");
        return;
    }
    Notify(nullptr, CloudFetchStatus::Fail);
    _isRequesting = false;
    Log::Error(Tag::CLOUD, "Failed to fetch cloud data");
}

// ---- upload ----

void BaseUserDataSynchronizer::SyncUserData(bool forceSync, const std::string& source) {
    SourceSlot() = source;
    SyncUserData(forceSync);
}

// The common gate for all uploads. It returns quietly when syncing is off, when the cloud's schema
// is newer or when the server's content is unknown, and otherwise hands over to the active back
// end.
void BaseUserDataSynchronizer::SyncUserData(bool forceSync) {
    if (!_config || !IsActive()) return;
    // The comparison with true is deliberate for an optional: an unset flag does not equal true
    // and lets the sync go on.
    if (_newDataVersionDetected == true) {
        Log::Info(Tag::CLOUD, "New data version detected on cloud, skipping sync");
        return;
    }
    // Without a copy to compare with, every local entry would look new and could replace cloud
    // data that was never read.
    if (!_latestServerData) {
        Log::Info(Tag::CLOUD, "No server data synced");
        return;
    }
    if (ServerSaveActive()) {
        SyncServerData(forceSync);
    } else {
        SyncCloudData(forceSync);
    }
}

// Sends only the entries that differ from the server copy. The difference is written to the
// pending record before any decision on sending, so changes held back by a cooldown or a running
// upload survive a restart.
void BaseUserDataSynchronizer::SyncServerData(bool forceSync) {
    JsonMap changes;
    bool anyPrimary = false;
    ForEachLocalEntry([&](const std::string& entryKey, const JsonObject& value, const KeyConfig& config) {
        auto known = _latestServerData->find(entryKey);
        // A key that the server does not have is sent whatever its rule.
        bool put = known == _latestServerData->end();
        if (!put) {
            auto rule = _rules.combination.find(entryKey);
            // Under the First rule the value already on the server stands, so a local difference
            // is not sent.
            const bool first = rule != _rules.combination.end() && rule->second == ComparisonType::First;
            const EntryKeyParts parts = TryGetDomainAndKey(entryKey);
            try {
                put = !first && OperatorFor(entryKey, config).CheckIfDifferent(parts.key, parts.domain, known->second);
            } catch (const CloudValueConversionError&) {
                put = !first;  // the server holds a value this app cannot read: its own value replaces it
            }
        }
        if (!put) return;
        changes.InsertOrAssign(entryKey, value);
        // One changed primary entry is enough to give the whole upload the shorter cooldown.
        anyPrimary |= config.updatePriority == UpdatePriority::Primary;
    });
    // Must be read before the next line, which adds the version entry and so makes the map
    // non-empty.
    const bool noTrackedChange = changes.empty();
    const bool versionChanged = InjectDataVersion(changes);

    JsonMap pending;
    for (const auto& [key, value] : changes) {
        auto known = _latestServerData->find(key);
        // The record holds the server's old value, not the new local one: with 50 on the server
        // and 70 here it stores 50, and none for a key the server lacks.
        pending.InsertOrAssign(key, known == _latestServerData->end() ? JsonObject() : known->second);
    }
    SetPref(LOCAL_DATA_SYNCED_VALUES_KEY, Tools::TamberJson::Serialize(pending));

    if (noTrackedChange && !versionChanged) {
        Log::Verbose(Tag::CLOUD, "No user data changes detected, skipping sync");
        return;
    }
    // A changed version goes out at once, like a forced sync; otherwise the cooldowns decide.
    if (!forceSync && !versionChanged && !ShouldSendData(anyPrimary)) return;
    if (_uploading) {
        // One upload at a time: the changes are in the pending record, and are sent once the upload under way ends.
        _syncAfterUpload = true;
        // Once one waiting request was forced, the later sync stays forced even if unforced
        // requests follow.
        _forceSyncAfterUpload = _forceSyncAfterUpload || forceSync;
        return;
    }
    Log::Verbose(Tag::CLOUD, "User data changes detected, preparing to send data to cloud: " +
                                 std::to_string(changes.size()) + " entries");
    SendLatestData(changes);
}

// Runs after success and failure alike. The waiting flags are copied and cleared before the sync,
// because that sync may start another upload during which they are set anew. The changes are
// worked out afresh, so the newest local values are sent.
void BaseUserDataSynchronizer::EndUpload() {
    _uploading = false;
    if (!_syncAfterUpload) return;
    const bool force = _forceSyncAfterUpload;
    _syncAfterUpload = _forceSyncAfterUpload = false;
    SyncUserData(force);
}

void BaseUserDataSynchronizer::SendLatestData(const JsonMap& changes) {
    Log::Info(Tag::CLOUD, "Sending user data...");
    const std::optional<std::string> url = ServiceItemsUrl();
    // No upload has been marked as running yet, and the changes stay in the pending record.
    if (!url) return;
    auto request = Engine::HttpRequest::Send("PUT", *url, Tools::TamberJson::Serialize(changes), PutTimeout,
                                             {"Content-Type: application/json", "Expect:"});
    std::weak_ptr<Alive> alive = _alive;
    ++_exchangesInFlight;
    _uploading = true;
    // The lambda keeps its own copy of `changes`, so success is booked for exactly what was sent,
    // even if local values have moved on since.
    RoutineManager::Invoke(Exchange(request, PutTimeout, [this, alive, changes](const Engine::HttpResult* result) {
        if (!alive.lock()) return;
        --_exchangesInFlight;
        if (result && result->Succeeded() && IsSuccessCode(result->responseCode)) {
            Log::Info(Tag::CLOUD, "User data synced successfully.");
            if (AfterPutSucceededForTesting) AfterPutSucceededForTesting();
            // Before the timestamp request and EndUpload, so that a waiting sync compares against
            // the updated server copy. After a failure the copy stays as it was, and the same
            // changes are found again.
            SendDataSuccessCallback(changes);
            RequestTimestampUpdate();
        } else {
            Log::Error(Tag::CLOUD, "Failed to sync user data: " +
                                       (result ? (result->error.empty() ? "HTTP/" + std::to_string(result->responseCode)
                                                                        : result->error)
                                               : std::string("timed out")));
        }
        EndUpload();
    }));
}

// Unlike the server path, this saves the complete set of stored entries in one text; the
// comparison only decides whether a save is worthwhile.
void BaseUserDataSynchronizer::SyncCloudData(bool forceSync) {
    JsonMap save;
    bool changed = false;
    bool anyPrimary = false;
    ForEachLocalEntry([&](const std::string& entryKey, const JsonObject& value, const KeyConfig& config) {
        save.InsertOrAssign(entryKey, value);
        auto known = _latestServerData->find(entryKey);
        bool differs = known == _latestServerData->end();
        if (!differs) {
            const EntryKeyParts parts = TryGetDomainAndKey(entryKey);
            try {
                differs = OperatorFor(entryKey, config).CheckIfDifferent(parts.key, parts.domain, known->second);
            } catch (const CloudValueConversionError&) {
                // A stored value that cannot be converted counts as different, so the save
                // replaces it.
                differs = true;
            }
        }
        if (!differs) return;
        changed = true;
        anyPrimary |= config.updatePriority == UpdatePriority::Primary;
    });
    const bool versionChanged = InjectDataVersion(save);
    if (!versionChanged && !changed) {
        Log::Info(Tag::CLOUD, "No data changed to sync.");
        return;
    }
    // Written before the cooldown check, so a postponed or failed save leaves the marker behind
    // and the next start knows that the whole set is still due.
    SetPref(LOCAL_DATA_SYNCED_VALUES_KEY, INITIALIZE_EMPTY_KEY);
    if (!forceSync && !versionChanged && !ShouldSendData(anyPrimary)) return;
    Log::Verbose(Tag::CLOUD, "User data changes detected, preparing to send data to cloud: " +
                                 std::to_string(save.size()) + " entries");
    std::weak_ptr<Alive> alive = _alive;
    SetCloudDataTracked(
        "save", Tools::TamberJson::Serialize(save), static_cast<int>(save.size()),
        [this, alive, save] {
            if (!alive.lock()) return;
            SendDataSuccessCallback(save);
            RequestTimestampUpdate();
        },
        [] { Log::Error(Tag::CLOUD, "Failed to sync user data."); });
}

// Books a finished upload: the sent entries enter the server copy and leave the pending record. If
// {coins} was sent and the record holds coins and gems, gems stays.
void BaseUserDataSynchronizer::SendDataSuccessCallback(const JsonMap& sent) {
    if (!_latestServerData) _latestServerData = JsonMap{};
    for (const auto& [key, value] : sent) _latestServerData->InsertOrAssign(key, value);
    // Only the entries this upload carried leave the pending record: a change recorded while it was on its way is
    // still to be sent (and survives a restart until it is).
    const std::string text = PlayerPrefs::GetString(LOCAL_DATA_SYNCED_VALUES_KEY, "{}");
    JsonMap left;
    // The marker stands for a complete save, which has now succeeded, so nothing is left to carry
    // over.
    if (text != INITIALIZE_EMPTY_KEY) {
        for (const auto& [key, value] : ParseObjectOrEmpty(text)) {
            if (sent.find(key) == sent.end()) left.InsertOrAssign(key, value);
        }
    }
    // The key is removed rather than set to an empty object; readers fall back to "{}" themselves.
    if (left.empty()) {
        DeletePrefs({LOCAL_DATA_SYNCED_VALUES_KEY});
    } else {
        SetPref(LOCAL_DATA_SYNCED_VALUES_KEY, Tools::TamberJson::Serialize(left));
    }
}

// The map is read again before it is written, because it can hold the entries of other apps. If
// the read fails, nothing more happens and both timestamps keep their old values.
void BaseUserDataSynchronizer::RequestTimestampUpdate() {
    std::weak_ptr<Alive> alive = _alive;
    GetLastCloudUpdateTimestamp(
        [this, alive](const std::string& text) {
            if (alive.lock()) UpdateCloudTimestamp(text);
        },
        nullptr);
}

// Replaces this app's entry and keeps the others. The same `now` text goes to the cloud and, once
// that write succeeds, to the local record; since timestamps are compared as text, taking the time
// twice would make the device look out of step.
void BaseUserDataSynchronizer::UpdateCloudTimestamp(const std::string& text) {
    JsonMap timestamps = ParseObjectOrEmpty(text);
    const std::string now = NowBinaryDateText();
    timestamps.InsertOrAssign(PackageId(), JsonObject(now));
    SetLastCloudUpdateTimestamp(Tools::TamberJson::Serialize(timestamps), [now] { SetPref(LAST_DATA_CHANGE_KEY, now); },
                                nullptr);
}

// Decides on an unforced upload. With a primary cooldown of 10 minutes and a secondary of 60, 75
// minutes since the last sync is enough for any change, while 20 minutes is enough only for a
// primary entry when the recorded cloud change is at most 6 days old. At 5 minutes nothing is
// sent.
bool BaseUserDataSynchronizer::ShouldSendData(bool anyPrimaryKeyChanged) {
    // Without the hook the count is 0, which passes only when the threshold is 0 or lower.
    const int activeDays = CloudSyncEnvironment::ActiveDayCount ? CloudSyncEnvironment::ActiveDayCount() : 0;
    const int threshold = _userDataConfig.daysBeforeInitialSync;
    if (activeDays < threshold) {
        Log::Info(Tag::CLOUD, "User data sync skipped, active day count is less than " + std::to_string(threshold));
        Report("save", "cooldown_skip",
               {EventParam("reason", "active_day_threshold"), EventParam("active_days", activeDays),
                EventParam("threshold", threshold)});
        return false;
    }
    // Counted from the last completed fetch or upload. A clock set back gives 0, which reads as a
    // sync that just took place.
    const std::int64_t minutes = WholeUnitsSince(LocalTimestamp(), Engine::TimeSpan::TicksPerMinute);
    if (minutes >= _userDataConfig.secondaryCooldown) {
        Log::Info(Tag::CLOUD, "Last data change is older than secondary cooldown: " + std::to_string(minutes) + " / " +
                                  std::to_string(_userDataConfig.secondaryCooldown));
        return true;
    }
    const std::int64_t days =
        WholeUnitsSince(PlayerPrefs::GetString(LAST_CLOUD_DEVICE_CHANGE_KEY, "0"), Engine::TimeSpan::TicksPerDay);
    if (Log::CompareLevel(LogLevel::Verbose)) {
        Log::Verbose(Tag::CLOUD, "Minutes since last data change: " + std::to_string(minutes));
        Log::Verbose(Tag::CLOUD, "Days since last cloud device change: " + std::to_string(days));
    }
    // Days are whole, so 6 days and 23 hours still count as 6 and the window closes after seven
    // full days.
    if (anyPrimaryKeyChanged && days <= 6 && minutes >= _userDataConfig.primaryCooldown) return true;
    Log::Info(Tag::CLOUD, "User data sync skipped. Cooldown conditions not met");
    Report("save", "cooldown_skip",
           {EventParam("reason", "cooldown_not_met"), EventParam("minutes_since", minutes),
            EventParam("primary_cooldown", _userDataConfig.primaryCooldown),
            EventParam("secondary_cooldown", _userDataConfig.secondaryCooldown)});
    return false;
}

// ---- manual fetch, lock, deletion ----

void BaseUserDataSynchronizer::FetchUserData(const std::function<void(CloudFetchStatus)>& callback) {
    // Used for immediate refusals. The callback is wrapped in a listener so that it runs under the
    // same guard as other listeners; capturing it by reference is sound because the lambda does
    // not leave this function.
    const auto answer = [&callback](CloudFetchStatus status) {
        if (!callback) return;
        Tools::Listener<CloudFetchStatus> once(
            Tools::Listener<CloudFetchStatus>::Function::Lambda(callback, "FetchUserData"));
        Tools::Internal::ListenerControlExtensions::SafeInvoke(once, status);
    };
    if (!IsActive()) return answer(CloudFetchStatus::NotActivated);
    if (_isRequesting) return answer(CloudFetchStatus::AlreadyFetching);
    if (!UserIdentification::IsVerified()) return answer(CloudFetchStatus::NotVerified);
    _isRequesting = true;
    // Lifts an earlier LockUserData; otherwise the answer to this request would be dropped.
    _lockUserData = false;
    // One outcome reaches the callback; the listener then removes itself.
    if (_manualFetchCallback) UserDataSynchronizer::RemoveChangeListener(ManualFetchListener());
    // Replaces a callback still waiting from an earlier manual fetch, for example one whose answer
    // was dropped by the lock.
    _manualFetchCallback = callback;
    // Must precede Setup, which can notify before it returns when a newer data version is pending.
    UserDataSynchronizer::AddChangeListener(ManualFetchListener());
    SourceSlot() = "manual_request";
    Setup();
}

// Adding and removing both build the callback here, so the removal names the same object and
// method as the registration.
UserDataSynchronizer::ChangeListener::Function BaseUserDataSynchronizer::ManualFetchListener() {
    return ENGINE_CALLBACK(this, BaseUserDataSynchronizer, OnManualFetchNotified);
}

void BaseUserDataSynchronizer::OnManualFetchNotified(const Tools::JsonMap* map, CloudFetchStatus) {
    UserDataSynchronizer::RemoveChangeListener(ManualFetchListener());
    // Moved out and then cleared, since a moved-from std::function may still hold something. The
    // member is empty before the callback runs.
    const std::function<void(CloudFetchStatus)> callback = std::move(_manualFetchCallback);
    _manualFetchCallback = nullptr;
    // The answer comes from the map, not from the status: AlreadySynced, NoData and NewDataSchema
    // all carry an empty map and become Empty, as does a successful merge that changed nothing.
    const CloudFetchStatus answer =
        !map ? CloudFetchStatus::Fail : (map->empty() ? CloudFetchStatus::Empty : CloudFetchStatus::Success);
    if (callback) callback(answer);
}

// Does not cancel a running request; its answer is dropped on arrival by the _lockUserData checks.
// Those paths return without clearing _isRequesting, so it is cleared here. FetchUserData with a
// callback lifts the lock.
void BaseUserDataSynchronizer::LockUserData() {
    _isRequesting = false;
    _lockUserData = true;
}

void BaseUserDataSynchronizer::DeleteUserData(const std::function<void(bool)>& callback) {
    auto answer = std::make_shared<std::function<void(bool)>>(callback);
    // Holds the callback but not `this`, so the caller gets an answer even if the synchronizer is
    // gone by then. Success also clears the three local sync records, which makes the device look
    // as if it had never synced.
    const auto finish = [answer](bool ok) {
        if (ok) DeletePrefs({LOCAL_DATA_SYNCED_VALUES_KEY, LAST_DATA_CHANGE_KEY, LAST_CLOUD_DEVICE_CHANGE_KEY});
        GameData::Analytics::LogUserDataAttemptEvent(ok ? 1 : -100, "delete");
        if (*answer) (*answer)(ok);
    };
    // Inactive syncing answers true at once, without a request, an event or a change to the local
    // records.
    if (!IsActive()) {
        if (callback) callback(true);
        return;
    }
    Log::Info(Tag::CLOUD, "Deleting user data...");
    SourceSlot() = "user_request";
    if (ServerSaveActive()) {
        const std::optional<std::string> url = ServiceItemsUrl();
        if (!url) return finish(false);
        auto request = Engine::HttpRequest::Send("DELETE", *url, "", PutTimeout);
        ++_exchangesInFlight;
        RoutineManager::Invoke(Exchange(request, PutTimeout, [this, alive = std::weak_ptr<Alive>(_alive),
                                                              finish](const Engine::HttpResult* result) {
            // The counter belongs to the object and needs the token; the call after it does not
            // and runs either way.
            if (alive.lock()) --_exchangesInFlight;
            // Nothing stored (404) is deleted too.
            finish(result && (IsSuccessCode(result->responseCode) || result->responseCode == 404) &&
                   result->status != Engine::HttpResult::Status::ConnectionError &&
                   result->status != Engine::HttpResult::Status::Timeout);
        }));
        return;
    }
    // This back end deletes by storing an empty object, reported with a key count of 0.
    SetCloudDataTracked("delete", "{}", 0, [finish] { finish(true); }, [finish] { finish(false); });
}

void BaseUserDataSynchronizer::FetchSpecificCloudData(const std::string& key, TextHandler onSuccess, Handler onEmpty,
                                                      Handler onFail) {
    GetSpecificCloudData(key, std::move(onSuccess), std::move(onEmpty), std::move(onFail));
}

void BaseUserDataSynchronizer::DeleteSpecificCloudData(const std::string& key, Handler onSuccess, Handler onFail) {
    // The item is overwritten with an empty object rather than removed.
    SetSpecificCloudData(key, "{}", std::move(onSuccess), std::move(onFail));
}

// Gives the Unix epoch both for a device that never synced and for a record that does not read as
// a date.
Engine::DateTime BaseUserDataSynchronizer::GetLastSaveDate() const {
    const std::optional<Engine::DateTime> date = FromBinaryDateText(LocalTimestamp());
    return date ? *date : Engine::DateTime(Engine::DateTime::UnixEpochTicks, Engine::DateTimeKind::Utc);
}

// ---- reports and wrappers ----

void BaseUserDataSynchronizer::Notify(const JsonMap* map, CloudFetchStatus status) {
    UserDataSynchronizer::NotifyUserDataSet(map, status);
}

void BaseUserDataSynchronizer::Report(std::string_view type, std::string_view result, std::vector<EventParam> params) {
    // The source goes in front of the caller's parameters, which is why `params` is taken by
    // value.
    params.insert(params.begin(), EventParam("source", CurrentSource()));
    GameData::Analytics::LogUserDataEvent(type, result, params);
}

// Wraps GetCloudData so that each outcome is reported, with its duration, before its handler runs.
// Handlers may be empty.
void BaseUserDataSynchronizer::GetCloudDataTracked(TextHandler onSuccess, Handler onEmpty, Handler onFail) {
    // Copied now, because the shared label may name another step by the time the answer comes.
    const std::string source = CurrentSource();
    // A steady clock, so a change of the device's time does not distort the duration.
    const auto start = std::chrono::steady_clock::now();
    const auto report = [source, start](const char* result) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        GameData::Analytics::LogUserDataEvent(
            "retrieve", result,
            {EventParam("source", source), EventParam("dur", static_cast<std::int64_t>(ms.count()))});
    };
    GetCloudData(
        [report, onSuccess](const std::string& text) {
            report("success");
            if (onSuccess) onSuccess(text);
        },
        [report, onEmpty] {
            report("no_data");
            if (onEmpty) onEmpty();
        },
        [report, onFail] {
            report("fail");
            if (onFail) onFail();
        });
}

void BaseUserDataSynchronizer::SetCloudDataTracked(const std::string& action, const std::string& data, int keyCount,
                                                   Handler onSuccess, Handler onFail) {
    const std::string source = CurrentSource();
    const auto start = std::chrono::steady_clock::now();
    // Counts UTF-16 units rather than UTF-8 bytes: "é" adds 1, although it takes two bytes in the
    // JSON text.
    const auto bytes = static_cast<std::int32_t>(Tools::Utf8::ToUtf16(data).size());
    const auto report = [source, start, action, keyCount, bytes](const char* result) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        GameData::Analytics::LogUserDataEvent(
            action, result,
            {EventParam("source", source), EventParam("dur", static_cast<std::int64_t>(ms.count())),
             EventParam("keys", keyCount), EventParam("bytes", bytes)});
    };
    // As with reading, the event is logged before the handler, so follow-up work started by the
    // handler is reported after it.
    SetCloudData(
        data,
        [report, onSuccess] {
            report("success");
            if (onSuccess) onSuccess();
        },
        [report, onFail] {
            report("fail");
            if (onFail) onFail();
        });
}

void BaseUserDataSynchronizer::LogNativeResult(std::string_view op, std::string_view direction, CloudSaveResult result,
                                               std::string_view extraInfo) {
    if (result == CloudSaveResult::Success) return;
    // Reading an item that does not exist yet is an ordinary outcome and is not reported; the same
    // result in another direction is.
    if (result == CloudSaveResult::UnknownItem && direction == "get") return;
    std::vector<EventParam> params{EventParam("source", CurrentSource()), EventParam("op", std::string(op)),
                                   EventParam("dir", std::string(direction)),
                                   EventParam("code", static_cast<std::int32_t>(result))};
    // The extra text is cut with a limit of 90, which keeps a long native message from swelling
    // the event.
    if (!extraInfo.empty()) params.emplace_back("info", CloudDataMerge::Truncate(std::string(extraInfo), 90));
    GameData::Analytics::LogUserDataEvent("native_fail", ToString(result), params);
}

}  // namespace Kovrin::Tamber::Core
