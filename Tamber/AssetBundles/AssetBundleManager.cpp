/*
 * Fetches asset bundles from a server, keeps them in the engine's cache and records each cached
 * version in a hashtable that outlives the run. Init has to come first: it reads the
 * configuration, repairs and loads the stored hashtable, then starts a routine that refreshes or
 * expires its records. A load is answered from the bundles in memory, else from the cache by the
 * recorded hash, else by downloading a manifest for the hash and then the bundle. All functions
 * share one State, which routines may find changed after each co_await, so they look records up
 * again.
 */
#include "Tamber/AssetBundles/AssetBundleManager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <vector>

#include "Engine/AssetCache/AssetBundleCache.h"
#include "Engine/AssetCache/BundleRequest.h"
#include "Engine/AssetCache/Hash128.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Routine.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/OnlineServices/GeoLocation.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/DeveloperData.h"
#include "Tamber/Settings/ServiceUrl.h"

namespace Kovrin::Tamber::Tools {

namespace {

using Core::Log;
using Core::PersistentData;
using Core::Internal::Tag;
using Internal::BundleData;
using Bundle = AssetBundleManager::Bundle;
using Waiters = Listener<const Bundle&>;

// The whole mutable state of the manager. Paths in the form GetPath builds are the keys of the
// hashtable, loaded and activeDownloads tables.
struct State {
    AssetBundleConfig config;
    // One record per cached bundle, with its hash and its usage and refresh times. It is the only
    // link from a path to the version in the engine's cache: a cached file whose record is gone is
    // no longer found.
    AssetBundleManager::Hashtable hashtable;
    // Bundles already open in memory. Entries are added when a path is first read and stay until
    // the state is reset, so a refresh does not replace a bundle that is in use.
    OrderedMap<std::string, Bundle> loaded;
    // The callbacks waiting for each running download. An entry must be erased on every way out of
    // the download, or later requests for the path would join a download that no longer runs.
    OrderedMap<std::string, Waiters> activeDownloads;
    std::map<std::string, std::string> pinnedSha256;  // path -> SHA-256 from the remote record
    // Set when only usage or refresh times changed. Such changes wait for the next pause or the
    // next full save instead of being written one by one.
    bool hashtableChanged = false;
    // The lower-case key into CountryServerURLMapping. It keeps this initial text until a location
    // is known, and a code without a mapping falls back to ServerURL.
    std::string countryCode = "default";
};

// The state is created on first use, so it does not depend on the order in which static objects
// are initialised.
State& S() {
    static State state;
    return state;
}

std::string Lower(std::string text) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsValidHash(const std::string& text) { return Engine::Hash128::Parse(text).IsValid(); }

Engine::DateTime Now() { return Engine::Time::LocalNow(); }

const char* PlatformFolder() {
    return Engine::Application::Platform() == Engine::RuntimePlatform::IPhonePlayer ? "ios/" : "android/";
}

// Appends a slash if there is none and then the platform's folder, so "host/base" and "host/base/"
// both become "host/base/android/" outside iOS. Paths can then be appended directly. Applying it
// twice to one value would add the folder twice.
std::string WithPlatformFolder(std::string base) {
    if (base.empty() || base.back() != '/') base += '/';
    return base + PlatformFolder();
}

// Writes the whole table and clears the changed flag, so time changes that were still waiting are
// stored along with the change that caused the save.
void SaveHashtable() {
    S().hashtableChanged = false;
    PersistentData::Set(AssetBundleManager::HASHTABLE_PD, TamberJson::Serialize(S().hashtable),
                        AssetBundleManager::DOMAIN);
}

// Going to pause is the moment to write waiting time changes, because a paused app may be ended
// without another chance.
void OnPauseStateChanged(bool paused) {
    if (paused && S().hashtableChanged) SaveHashtable();
}

void Invoke(const Waiters& waiters, const Bundle& bundle) { Internal::ListenerControlExtensions::SafeInvoke(waiters, bundle); }

// Updates the time that expiry in RefreshHashtableRoutine is measured from. It runs on each use of
// a bundle, so it only raises the flag and does not save. A path without a record is ignored.
void MarkUsed(const std::string& path) {
    const auto record = S().hashtable.find(path);
    if (record == S().hashtable.end()) return;
    record->second.LastUsage = Now();
    S().hashtableChanged = true;
}

// Step F: removes one cached version; a version the cache cannot remove is kept for the next start.
void RemoveCachedVersion(const std::string& cacheKey, const std::string& hash) {
    if (!IsValidHash(hash)) return;
    if (Engine::AssetBundleCache::Remove(cacheKey, hash)) return;
    // The stored table is read back and extended, so leftovers of other cache keys are kept. Init
    // tries them again and then deletes the table.
    auto uncleared = TamberJson::Deserialize<std::map<std::string, std::string>>(
        PersistentData::Get<std::string>(AssetBundleManager::UNCLEARED_CACHE_PD, std::string("{}"),
                                         AssetBundleManager::DOMAIN));
    uncleared[cacheKey] = hash;
    PersistentData::Set(AssetBundleManager::UNCLEARED_CACHE_PD, TamberJson::Serialize(uncleared),
                        AssetBundleManager::DOMAIN);
}

// Erasing ends the life of the record, so callers copy its hash first if they still need it for
// RemoveCachedVersion.
void DeleteRecord(const std::string& path) {
    S().hashtable.erase(path);
    SaveHashtable();
}

// Step G.
void Report(const std::string& path, const char* type, const char* reason, double duration, RequestResult result,
            long code, const std::string& message) {
    const int level = Core::DeveloperData::Instance()->LogAssetBundleResult;
    if (level == static_cast<int>(AssetBundleManager::LogAssetBundleResult::None)) return;
    // At the Error level successful results are dropped; at a level other than None and Error both
    // successes and failures are sent.
    if (level == static_cast<int>(AssetBundleManager::LogAssetBundleResult::Error) && result == RequestResult::Success)
        return;
    GameData::Analytics::Parameters parameters;
    parameters.emplace_back("name", path);
    parameters.emplace_back("type", type);
    // A duration of zero means there is nothing to time and the parameter is left out. The
    // follow-up reports for an unreadable hash or bundle pass zero, since the request itself was
    // already reported with its time.
    if (duration != 0) parameters.emplace_back("dur", static_cast<float>(duration));
    parameters.emplace_back("code", static_cast<std::int64_t>(code));
    parameters.emplace_back("result", static_cast<std::int32_t>(result));
    if (!message.empty()) parameters.emplace_back("message", message);
    parameters.emplace_back("reason", reason);
    GameData::Analytics::LogEvent(AssetBundleManager::ASSET_BUNDLE_RESPONSE_ANALYTICS_EVENT_KEY, parameters);
}

void Report(const std::string& path, const char* type, const char* reason, double duration,
            const Engine::HttpResult& result) {
    Report(path, type, reason, duration, ToRequestResult(result.status), result.responseCode, result.error);
}

// Negative values are treated as zero: 5 gives 5000 ms, while -1 and 0 both give 0 ms.
std::chrono::milliseconds TimeoutOf(int seconds) { return std::chrono::seconds(seconds > 0 ? seconds : 0); }

// An empty result stands for a path without a pinned digest.
std::string PinnedSha256(const std::string& path) {
    const auto found = S().pinnedSha256.find(path);
    return found == S().pinnedSha256.end() ? std::string() : found->second;
}

// The address is checked before every request: it comes from remote configuration.
bool AddressAllowed(const std::string& url) {
    if (Core::ServiceUrl::IsAllowed(url)) return true;
    Log::Error(Tag::ASSET, "Asset server address not allowed: " + url);
    return false;
}

Engine::Routine FetchAssetBundleAsync(std::string path, int retryCount, int retryStep,
                                      AssetBundleManager::BundleCallback callback, int timeout);

// Reads a version that the caller has found in the cache. The parameters are taken by value
// because the coroutine goes on after the caller's own variables may be gone. It does not enter
// activeDownloads, so two simultaneous loads of one cached path each make their own request.
Engine::Routine RequestCachedAsync(std::string path, std::string cacheKey, std::string hash,
                                   AssetBundleManager::BundleCallback callback, int timeout) {
    auto request = Engine::BundleRequest::Get(AssetBundleManager::GetServerURL() + path, cacheKey, hash,
                                              TimeoutOf(timeout), PinnedSha256(path));
    auto done = [request] { return request->IsDone(); };
    co_await Engine::WaitUntil(done);
    const Bundle bundle = request->Bundle();
    if (!bundle) co_return;
    // Another request may have loaded the same path during the wait. The first bundle stays in the
    // table, so later callers keep getting the same one.
    if (!S().loaded.contains(path)) S().loaded.InsertOrAssign(path, bundle);
    Invoke(Waiters().Add(callback), bundle);
}

// Step C.
Engine::Routine FetchAssetBundleAsync(std::string path, int retryCount, int retryStep,
                                      AssetBundleManager::BundleCallback callback, int timeout) {
    Log::Info(Tag::ASSET, "Asset bundle started downloading: " + path);
    const double started = Engine::Time::RealtimeSinceStartup();
    const std::string url = AssetBundleManager::GetServerURL() + path;
    const std::string cacheKey = AssetBundleManager::GetCacheKey(path);

    // A usable record ends the routine here without asking the server. If the hash is invalid or
    // the cache no longer holds that version, the record is useless: it is dropped and the routine
    // goes on as if the bundle were new.
    if (const auto record = S().hashtable.find(path); record != S().hashtable.end()) {
        // Copied because DeleteRecord below destroys the record before the hash is used for the
        // last time.
        const std::string hash = record->second.Hash;
        Log::Info(Tag::ASSET, "Started fetching bundle from cache: " + path + " hash: " + hash);
        if (IsValidHash(hash) && Engine::AssetBundleCache::IsCached(cacheKey, hash)) {
            Log::Info(Tag::ASSET, "Retrieved async from cache: " + path + " hash: " + hash);
            MarkUsed(path);
            co_await RequestCachedAsync(path, cacheKey, hash, callback, timeout);
            co_return;
        }
        DeleteRecord(path);
        RemoveCachedVersion(cacheKey, hash);
    }

    // Only one download per path runs at a time. A later caller adds its callback to the running
    // one and leaves, and that download then calls both.
    if (const auto active = S().activeDownloads.find(path); active != S().activeDownloads.end()) {
        active->second += callback;
        Log::Warning(Tag::ASSET, "Already downloading: " + path);
        co_return;
    }
    // Registered before the first co_await. If it came after, a second call made during the wait
    // would not see this download and would start its own.
    S().activeDownloads.InsertOrAssign(path, Waiters().Add(callback));

    // The manifest and the bundle request can both fail. The answer of the one that did is kept
    // here, so that the warning and the retry rules at the end serve both.
    Engine::HttpResult failure;
    bool manifestFailed = false;
    if (!AddressAllowed(url + ".manifest")) {
        S().activeDownloads.erase(path);
        co_return;
    }
    auto manifest = Engine::HttpRequest::Get(url + ".manifest", TimeoutOf(timeout));
    auto manifestDone = [manifest] { return manifest->IsDone(); };
    co_await Engine::WaitUntil(manifestDone);
    Report(path, "hash", "fetch", Engine::Time::RealtimeSinceStartup() - started, manifest->Result());
    if (!manifest->Result().Succeeded()) {
        failure = manifest->Result();
        manifestFailed = true;
    } else {
        // The manifest is fetched first because its hash names the version under which the bundle
        // is cached, and the bundle request needs that name.
        const std::string hashText = ReadManifestHash(manifest->Result().body);
        const Engine::Hash128 hash = Engine::Hash128::Parse(hashText);
        if (!hash.IsValid()) {
            S().activeDownloads.erase(path);
            Report(path, "hash", "fetch", 0, RequestResult::DataProcessingError,
                   AssetBundleManager::HASH_PARSE_ERROR_CODE, "Invalid hash");
            Log::Error(Tag::ASSET, "Couldn't parse downloaded hash: " + hashText + " for: " + path);
            co_return;
        }
        const double bundleStarted = Engine::Time::RealtimeSinceStartup();
        // The parsed hash is turned back into text for the request, and the same text goes into
        // the record. Later lookups therefore ask the cache for exactly the version stored here.
        auto request = Engine::BundleRequest::Get(url, cacheKey, hash.ToString(), TimeoutOf(timeout),
                                                  PinnedSha256(path));
        auto bundleDone = [request] { return request->IsDone(); };
        co_await Engine::WaitUntil(bundleDone);
        Report(path, "bundle", "fetch", Engine::Time::RealtimeSinceStartup() - bundleStarted, request->Result());
        if (request->Result().Succeeded()) {
            Log::Info(Tag::ASSET, "Asset bundle: " + path + " downloaded in " +
                                      std::to_string(Engine::Time::RealtimeSinceStartup() - started) + "s");
            const Bundle bundle = request->Bundle();
            // A request can succeed and still hold no bundle. No record is written then, so the
            // next load starts a new download instead of trusting the cache.
            if (!bundle) {
                S().activeDownloads.erase(path);
                Report(path, "bundle", "fetch", 0, RequestResult::DataProcessingError,
                       AssetBundleManager::BUNDLE_EXTRACTION_ERROR_CODE, "Invalid bundle");
                Log::Error(Tag::ASSET, "Asset bundle: " + path + " not found in downloaded content.");
                co_return;
            }
            const Engine::DateTime now = Now();
            // Both times start at this moment, so a new bundle counts as just used and just
            // refreshed.
            S().hashtable.InsertOrAssign(path, BundleData(hash.ToString(), now, now));
            // Saved at once, unlike mere time changes: if the app ended before the next pause, the
            // cached file would have no record and would be downloaded again.
            SaveHashtable();
            // The bundle enters the loaded table before the callbacks run, so a callback that
            // loads the same path again is answered at once from memory.
            if (!S().loaded.contains(path)) S().loaded.InsertOrAssign(path, bundle);
            // The list is copied out first, because a callback may start other downloads and so
            // change the table while the list is being called.
            Waiters waiters;
            if (const auto active = S().activeDownloads.find(path); active != S().activeDownloads.end()) {
                waiters = active->second;
            }
            Invoke(waiters, bundle);
            S().activeDownloads.erase(path);
            co_return;
        }
        failure = request->Result();
    }

    // Step 7: a failed request.
    Log::Warning(Tag::ASSET, std::string(manifestFailed ? "Couldn't download hash for: " : "Couldn't download: ") +
                                 path + " with error: " + failure.error);
    // Erased before the wait below. Otherwise the retry would find its own entry, add its callback
    // there and stop without downloading.
    S().activeDownloads.erase(path);
    // A refused SHA-256 is not a passing fault: it is not tried again.
    const bool refused = failure.status == Engine::HttpResult::Status::DataProcessingError;
    // A 403 or 404 answer would not change by asking again, so it ends the attempts as well. With
    // retryCount 3, steps 0, 1 and 2 retry and step 3 does not, which makes four attempts at most.
    if (retryStep < retryCount && failure.responseCode != 403 && failure.responseCode != 404 && !refused) {
        // The wait grows with each step: one interval before the first retry, two before the
        // second, three before the third. It runs in real time, so a changed or stopped game time
        // scale does not affect it.
        co_await Engine::WaitForSecondsRealtime(AssetBundleManager::RETRY_WAIT_INTERVAL * (retryStep + 1));
        // The retry starts from the top, so if another call has fetched the bundle during the
        // wait, it is read from the cache instead.
        co_await FetchAssetBundleAsync(path, retryCount, retryStep + 1, callback, timeout);
    }
}

// Step E.
Engine::Routine RefreshHashtableRoutine(bool forced) {
    const Engine::DateTime now = Now();
    std::vector<std::string> paths;
    // The paths are copied because other calls can add or erase records while this routine waits,
    // which must not disturb the loop.
    for (const auto& entry : S().hashtable) paths.push_back(entry.first);
    std::vector<std::string> toDelete;
    const AssetBundleConfig& config = S().config;
    for (const std::string& path : paths) {
        const auto record = S().hashtable.find(path);
        if (record == S().hashtable.end()) continue;
        const std::string cacheKey = AssetBundleManager::GetCacheKey(path);
        const std::string oldHash = record->second.Hash;
        const double idleDays = (now - record->second.LastUsage).TotalDays();
        bool refresh = forced;
        // Bundles idle beyond RefreshLimit are not worth checking unless forced. With a limit of 7
        // days, an expiry of 30 and an interval of 1: idle 40 days is removed unless persistent,
        // even when forced; idle 10 is left alone; idle 2 is checked if its last refresh was at
        // least one day ago.
        if (idleDays > config.RefreshLimit) {
            if (idleDays > config.ExpirationTime && !record->second.IsPersistent) {
                RemoveCachedVersion(cacheKey, oldHash);
                toDelete.push_back(path);
                continue;
            }
        } else {
            refresh = refresh || (now - record->second.LastRefresh).TotalDays() >= config.RefreshInterval;
        }
        if (!refresh) continue;

        const std::string url = AssetBundleManager::GetServerURL() + path;
        if (!AddressAllowed(url + ".manifest")) continue;
        const double started = Engine::Time::RealtimeSinceStartup();
        auto manifest = Engine::HttpRequest::Get(url + ".manifest", std::chrono::milliseconds(0));
        auto manifestDone = [manifest] { return manifest->IsDone(); };
        co_await Engine::WaitUntil(manifestDone);
        const Engine::HttpResult& answer = manifest->Result();
        Report(path, "hash", "refresh", Engine::Time::RealtimeSinceStartup() - started, answer);
        if (!answer.Succeeded()) {
            if (answer.status == Engine::HttpResult::Status::ConnectionError ||
                answer.status == Engine::HttpResult::Status::Timeout) {
                Log::Warning(Tag::ASSET, "Couldn't re-download hash for: " + path + ", Connection error");
            } else if (answer.responseCode == 403 || answer.responseCode == 404) {
                Log::Warning(Tag::ASSET,
                             "Couldn't fetch manifest file. It does not exist in server! Path: " + path);
                // The server no longer offers the bundle, so its record goes too. Connection
                // errors and other codes leave the record alone, so a bad network does not cost
                // the user the cached bundles.
                toDelete.push_back(path);
            } else {
                Log::Warning(Tag::ASSET, "Couldn't re-download hash for: " + path + " with error: " + answer.error);
            }
            continue;
        }
        // The record may have been cleared while the manifest was loading; there is then nothing
        // left to refresh.
        if (!S().hashtable.contains(path)) continue;
        const std::string hashText = ReadManifestHash(answer.body);
        const Engine::Hash128 hash = Engine::Hash128::Parse(hashText);
        // An unchanged hash ends the work after the small manifest request, without downloading
        // the bundle. Hashes are compared in parsed form, not as text.
        if (hash.IsValid() && hash == Engine::Hash128::Parse(S().hashtable[path].Hash)) {
            S().hashtable[path].LastRefresh = now;
            S().hashtableChanged = true;
            continue;
        }
        if (!hash.IsValid()) {
            Report(path, "hash", "refresh", 0, RequestResult::DataProcessingError,
                   AssetBundleManager::HASH_PARSE_ERROR_CODE, "Invalid hash");
            Log::Error(Tag::ASSET, "Couldn't parse re-downloaded hash: " + hashText + " for: " + path);
            continue;
        }
        const double bundleStarted = Engine::Time::RealtimeSinceStartup();
        auto request = Engine::BundleRequest::Get(url, cacheKey, hash.ToString(), std::chrono::milliseconds(0),
                                                  PinnedSha256(path));
        auto bundleDone = [request] { return request->IsDone(); };
        co_await Engine::WaitUntil(bundleDone);
        Report(path, "bundle", "refresh", Engine::Time::RealtimeSinceStartup() - bundleStarted, request->Result());
        // On this and the next failure the record keeps its old hash, which still names the old
        // cached version, so the bundle stays usable. LastRefresh is not moved either, so the path
        // does not count as refreshed.
        if (!request->Result().Succeeded()) {
            Log::Warning(Tag::ASSET, "Couldn't re-download: " + path + " with error: " + request->Result().error);
            continue;
        }
        if (!request->Bundle()) {
            Report(path, "bundle", "refresh", 0, RequestResult::DataProcessingError,
                   AssetBundleManager::BUNDLE_EXTRACTION_ERROR_CODE, "Invalid bundle");
            Log::Error(Tag::ASSET, "Asset bundle: " + path + " not found in downloaded content.");
            continue;
        }
        request->Bundle()->Unload(true);  // the download only fills the cache
        // Looked up again because the record may have been removed during the download. The new
        // version would then sit in the cache with no record, so it is removed as well.
        const auto current = S().hashtable.find(path);
        if (current == S().hashtable.end()) {
            Log::Warning(Tag::ASSET, "Bundle was removed during refresh: " + path);
            RemoveCachedVersion(cacheKey, hash.ToString());
            continue;
        }
        // The old version has to go before the record is overwritten, since the record is the only
        // place that holds its hash. This happens only after the new one has arrived.
        RemoveCachedVersion(cacheKey, current->second.Hash);
        current->second.LastRefresh = now;
        current->second.Hash = hash.ToString();
        SaveHashtable();
    }
    // Removals are collected and erased together, so that they cost one save instead of one each.
    for (const std::string& path : toDelete) S().hashtable.erase(path);
    if (!toDelete.empty()) SaveHashtable();
}

// Step B: the older preference entries, each deleted once handled.
void MigrateOlderEntries() {
    using Engine::PlayerPrefs;
    const std::string domain = AssetBundleManager::DOMAIN;
    // The old table maps a bundle name to fields separated by bars, the first being the folder and
    // the second the hash. The result is written to storage only; Init reads it from there
    // afterwards.
    if (const std::string key = domain + ".Hashtable"; PlayerPrefs::HasKey(key)) {
        const std::string text = PlayerPrefs::GetString(key);
        if (!text.empty()) {
            AssetBundleManager::Hashtable table;
            const auto old = TamberJson::Deserialize<std::map<std::string, std::string>>(text);
            for (const auto& [name, value] : old) {
                std::vector<std::string> fields;
                std::size_t start = 0;
                // Splits at each bar and keeps empty fields, so "|h|a|b" gives four fields with an
                // empty folder. The last field has no bar behind it and ends the loop.
                for (;;) {
                    const std::size_t bar = value.find('|', start);
                    fields.push_back(value.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
                    if (bar == std::string::npos) break;
                    start = bar + 1;
                }
                // Entries with fewer than four fields are skipped; a fifth one is optional.
                if (fields.size() < 4) continue;
                std::string folder = fields[0];
                // A folder of blanks only becomes empty: the first erase clears it, and in the
                // second the search finds nothing, so npos + 1 wraps to 0 and erasing from 0 is
                // valid on an empty string. Name "hero" with folder " chars " gives "chars/hero",
                // with a blank folder just "hero".
                folder.erase(0, folder.find_first_not_of(" \t\r\n"));
                folder.erase(folder.find_last_not_of(" \t\r\n") + 1);
                const std::string path = folder.empty() ? name : folder + "/" + name;
                table.InsertOrAssign(path, BundleData(fields[1], fields[2], fields[3],
                                                      fields.size() > 4 ? fields[4] : std::string()));
            }
            PersistentData::Set(AssetBundleManager::HASHTABLE_PD, TamberJson::Serialize(table), domain);
        }
        PlayerPrefs::DeleteKey(key);
    }
    if (const std::string key = domain + ".Uncleared"; PlayerPrefs::HasKey(key)) {
        const std::string text = PlayerPrefs::GetString(key);
        if (!text.empty()) {
            std::map<std::string, std::string> uncleared;
            std::size_t start = 0;
            // One entry per line. The last line needs no newline: end becomes the text's size,
            // start then passes it and the loop stops.
            while (start <= text.size()) {
                const std::size_t end = std::min(text.find('\n', start), text.size());
                const std::string line = text.substr(start, end - start);
                const std::size_t bar = line.find('|');
                // Only lines with exactly one bar and text on both sides count. "key|hash" is
                // taken; "|hash", "key|" and "a|b|c" are skipped.
                if (bar != std::string::npos && line.find('|', bar + 1) == std::string::npos && bar > 0 &&
                    bar + 1 < line.size()) {
                    uncleared[line.substr(0, bar)] = line.substr(bar + 1);
                }
                start = end + 1;
            }
            PersistentData::Set(AssetBundleManager::UNCLEARED_CACHE_PD, TamberJson::Serialize(uncleared), domain);
        }
        PlayerPrefs::DeleteKey(key);
    }
    if (const std::string key = domain + ".RefreshHash"; PlayerPrefs::HasKey(key)) {
        const int value = PlayerPrefs::GetInt(key);
        // Zero is not carried over, because Init reads a missing entry as zero anyway. The same
        // holds for the empty text below.
        if (value != 0) PersistentData::Set(AssetBundleManager::FORCE_REFRESH_PD, value, domain);
        PlayerPrefs::DeleteKey(key);
    }
    if (const std::string key = domain + ".InvalidateHash"; PlayerPrefs::HasKey(key)) {
        const std::string value = PlayerPrefs::GetString(key);
        if (!value.empty()) PersistentData::Set(AssetBundleManager::FORCE_INVALIDATE_PD, value, domain);
        PlayerPrefs::DeleteKey(key);
    }
}

}  // namespace

// Prepares the manager in an order that matters: configuration, migration, a possible wipe,
// loading the hashtable, clearing leftovers, then the refresh. It does nothing when the manager is
// switched off in the developer data.
void AssetBundleManager::Init() {
    const auto developer = Core::DeveloperData::Instance();
    if (!developer->AssetBundleManagerActive) return;

    // A new location is requested unless the known one is both confident and fresh. The answer may
    // arrive after Init; since GetServerURL looks the country up on each call, later requests then
    // use that country's server.
    if (GeoLocation::IsRequesting() || !(GeoLocation::IsConfident() && GeoLocation::IsFresh())) {
        GeoLocation::RequestCountryCodeAsync(
            GeoLocation::LocationCallback::Lambda(
                [](const LocationData& location) { S().countryCode = Lower(location.CountryCode); },
                "AssetBundleManager.OnCountryCode"),
            4);
    } else {
        S().countryCode = Lower(GeoLocation::GetLocationData().CountryCode);
    }

    S().config = Core::RemoteConfigManager::GetJsonClass<AssetBundleConfig>(CONFIG_KEY, AssetBundleConfig{});
    if (!S().config.ServerURL.empty()) S().config.ServerURL = WithPlatformFolder(S().config.ServerURL);
    for (auto& [country, base] : S().config.CountryServerURLMapping) base = WithPlatformFolder(base);
    S().pinnedSha256.clear();
    if (auto pins = Core::RemoteConfigManager::GetJsonDictionary<std::string>(SHA256_CONFIG_KEY)) {
        S().pinnedSha256 = std::move(*pins);
    }

    // Has to run before the stored markers and tables are read below, or the migrated values would
    // be missed in this run.
    MigrateOlderEntries();

    const std::string wipe = developer->AssetBundleHash;
    // A marker that differs from the stored one wipes the whole cache and both stored tables. The
    // new marker is stored, so the next start with the same marker wipes nothing. This comes
    // before the hashtable is loaded, so that no record points to a wiped version.
    if (wipe != PersistentData::Get<std::string>(FORCE_INVALIDATE_PD, std::string(), DOMAIN)) {
        PersistentData::Set(FORCE_INVALIDATE_PD, wipe, DOMAIN);
        Engine::AssetBundleCache::ClearAll();
        PersistentData::Delete(HASHTABLE_PD, DOMAIN);
        PersistentData::Delete(UNCLEARED_CACHE_PD, DOMAIN);
        Log::Info(Tag::ASSET, "All cache invalidated forcibly");
    }

    S().hashtable = TamberJson::Deserialize<Hashtable>(
        PersistentData::Get<std::string>(HASHTABLE_PD, std::string("{}"), DOMAIN));

    Core::AppPauseTracker::AddPersistentPauseStateChangedListener(
        Core::AppPauseTracker::StateCallback::Lambda(&OnPauseStateChanged, "AssetBundleManager.OnPause"));

    if (PersistentData::Has(UNCLEARED_CACHE_PD, DOMAIN)) {
        const auto uncleared = TamberJson::Deserialize<std::map<std::string, std::string>>(
            PersistentData::Get<std::string>(UNCLEARED_CACHE_PD, std::string("{}"), DOMAIN));
        // Each leftover gets one more try. The table is deleted before the refresh starts, because
        // the refresh may note new leftovers that must not be lost.
        for (const auto& [cacheKey, hash] : uncleared) {
            if (IsValidHash(hash)) Engine::AssetBundleCache::Remove(cacheKey, hash);
        }
        PersistentData::Delete(UNCLEARED_CACHE_PD, DOMAIN);
    }

    const int storedForce = PersistentData::Get<int>(FORCE_REFRESH_PD, 0, DOMAIN);
    // Any difference forces a refresh, not only a higher number. Storing the new value makes the
    // forced refresh happen once per change.
    const bool forced = S().config.ForceRefreshHash != storedForce;
    if (forced) PersistentData::Set(FORCE_REFRESH_PD, S().config.ForceRefreshHash, DOMAIN);
    Core::RoutineManager::Invoke(RefreshHashtableRoutine(forced));
}

// For a bundle already in memory the callback runs before this call returns; otherwise it runs
// later from the routine. An invalid name throws from GetPath before anything is started.
void AssetBundleManager::LoadAsync(const std::string& bundleName, const std::string& folder,
                                   const BundleCallback& callback, int retryCount, int timeout) {
    const std::string path = GetPath(bundleName, folder);
    if (const auto loaded = S().loaded.find(path); loaded != S().loaded.end()) {
        MarkUsed(path);
        // Copied so that the callback gets a bundle that does not depend on the table entry, which
        // it could change by further calls.
        const Bundle bundle = loaded->second;
        Invoke(Waiters().Add(callback), bundle);
        Log::Info(Tag::ASSET, "Retrieved from cache: " + path);
        return;
    }
    Core::RoutineManager::Invoke(FetchAssetBundleAsync(path, retryCount, 0, callback, timeout));
}

// Looks an asset up without waiting. A null result means that the bundle is not available locally
// or that it lacks the asset. In the first case a download is started unless onlyFromCache is set,
// so a later call can succeed. The path is used as given, so it should come from GetPath.
const std::string* AssetBundleManager::FindAsset(const std::string& path, const std::string& assetName,
                                                 std::string_view typeName, bool onlyFromCache, int retryCount) {
    // Step D: only the local cache, in this call.
    Bundle bundle;
    // The record is required even for a bundle in memory: once it has been cleared, the path
    // counts as not available here.
    if (const auto record = S().hashtable.find(path); record != S().hashtable.end()) {
        if (const auto loaded = S().loaded.find(path); loaded != S().loaded.end()) {
            MarkUsed(path);
            Log::Info(Tag::ASSET, "Retrieved previously loaded bundle: " + path);
            bundle = loaded->second;
        } else {
            Log::Info(Tag::ASSET, "Started fetching bundle from cache: " + path);
            const std::string hash = record->second.Hash;
            const std::string cacheKey = GetCacheKey(path);
            if (IsValidHash(hash) && Engine::AssetBundleCache::IsCached(cacheKey, hash)) {
                // A cached version is read at once: the request is done when it returns.
                auto request = Engine::BundleRequest::Get(GetServerURL() + path, cacheKey, hash,
                                                          std::chrono::seconds(1), PinnedSha256(path));
                if (request->IsDone() && request->Result().Succeeded() && request->Bundle()) {
                    bundle = request->Bundle();
                    MarkUsed(path);
                    Log::Info(Tag::ASSET, "Retrieved sync from cache: " + path + " with hash: " + hash);
                    if (!S().loaded.contains(path)) S().loaded.InsertOrAssign(path, bundle);
                } else {
                    Log::Warning(Tag::ASSET, "Couldn't retrieve cached bundle: " + request->Result().error);
                    // A cached version that cannot be read is given up, record and file, so the
                    // download started below fetches it anew. The hash was copied above because
                    // the record is gone after this line.
                    DeleteRecord(path);
                    RemoveCachedVersion(cacheKey, hash);
                }
            } else {
                Log::Warning(Tag::ASSET, "Cached bundle not found: " + path);
                // No removal from the cache is needed, since it holds no version under this hash.
                DeleteRecord(path);
            }
        }
    }
    if (!bundle) {
        if (!onlyFromCache) Core::RoutineManager::Invoke(FetchAssetBundleAsync(path, retryCount, 0, {}, 0));
        return nullptr;
    }
    const std::string* data = bundle->LoadAsset(assetName, typeName);
    if (!data) {
        Log::Warning(Tag::ASSET, "Couldn't find: " + assetName + " (" + std::string(typeName) +
                                     ") in bundle: " + path);
    }
    return data;
}

// Answers from the records alone. It does not ask whether the engine's cache still holds the file;
// that is found out when the bundle is read.
bool AssetBundleManager::IsBundleDownloaded(const std::string& bundleName, const std::string& folder) {
    return S().hashtable.contains(GetPath(bundleName, folder));
}

namespace {
// Changes the flag that protects a record from expiry in RefreshHashtableRoutine. It needs an
// existing record, so the bundle must have been downloaded before. A real change is saved at once,
// a repeated one writes nothing.
void SetPersistence(const std::string& path, bool persistent) {
    const auto record = S().hashtable.find(path);
    if (record == S().hashtable.end()) {
        Log::Info(Tag::ASSET, "Bundle not found: " + path);
        return;
    }
    if (record->second.IsPersistent == persistent) {
        Log::Info(Tag::ASSET, std::string(persistent ? "Bundle already persistent: " : "Bundle already non-persistent: ") +
                                  path);
        return;
    }
    record->second.IsPersistent = persistent;
    SaveHashtable();
}
}  // namespace

void AssetBundleManager::SetBundlePersistent(const std::string& bundleName, const std::string& folder) {
    SetPersistence(GetPath(bundleName, folder), true);
}

void AssetBundleManager::SetBundleNonPersistent(const std::string& bundleName, const std::string& folder) {
    SetPersistence(GetPath(bundleName, folder), false);
}

// Removes the cached file and its record, or does nothing without a record. A bundle already in
// memory stays in the loaded table, so LoadAsync still answers with it.
void AssetBundleManager::ClearCachedBundle(const std::string& bundleName, const std::string& folder) {
    const std::string path = GetPath(bundleName, folder);
    const auto record = S().hashtable.find(path);
    if (record == S().hashtable.end()) return;
    const std::string hash = record->second.Hash;
    RemoveCachedVersion(GetCacheKey(path), hash);
    DeleteRecord(path);
}

// The hashtable part is the stored text, not the one in memory, so usage times that still wait for
// a save do not show in it.
std::string AssetBundleManager::GetServiceLog() {
    std::vector<std::string> downloading;
    for (const auto& entry : S().activeDownloads) downloading.push_back(entry.first);
    std::vector<std::string> loaded;
    for (const auto& entry : S().loaded) loaded.push_back(entry.first);
    return "Hashtable: " + PersistentData::Get<std::string>(HASHTABLE_PD, std::string(), DOMAIN) +
           "\nActive downloads: " + TamberJson::Serialize(downloading) +
           "\nLoaded bundles: " + TamberJson::Serialize(loaded) + "\n";
}

// Builds the key used throughout the manager. Slashes around the folder are cut off: "/ui/icons/"
// with "hero" gives "ui/icons/hero", and an empty folder or one of slashes only gives "hero". A
// slash in the bundle name or an unsafe component throws ArgumentException.
std::string AssetBundleManager::GetPath(const std::string& bundleName, const std::string& folder) {
    if (bundleName.find('/') != std::string::npos) {
        throw Engine::ArgumentException("Bundle name should not contain '/': " + bundleName);
    }
    const std::size_t first = folder.find_first_not_of('/');
    std::string path = bundleName;
    if (first != std::string::npos) {
        const std::size_t last = folder.find_last_not_of('/');
        path = folder.substr(first, last - first + 1) + "/" + bundleName;
    }
    // Every component becomes part of a cache folder name.
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string component = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!Engine::AssetBundleCache::IsSafeName(component)) {
            throw Engine::ArgumentException("Bundle path not allowed: " + path);
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return path;
}

// Turns a path into a single folder name: "ui/hero" becomes "ui__hero". Versions on the device are
// stored under these keys, so another mapping would no longer find them.
std::string AssetBundleManager::GetCacheKey(const std::string& path) {
    std::string key;
    for (const char c : path) {
        if (c == '/') {
            key += "__";
        } else {
            key += c;
        }
    }
    return key;
}

// Worked out on each call because the country can change after Init. Configured addresses end in a
// slash after Init, so callers append the path directly.
std::string AssetBundleManager::GetServerURL() {
    const auto mapped = S().config.CountryServerURLMapping.find(S().countryCode);
    return mapped != S().config.CountryServerURLMapping.end() ? mapped->second : S().config.ServerURL;
}

const AssetBundleConfig& AssetBundleManager::Config() { return S().config; }
const AssetBundleManager::Hashtable& AssetBundleManager::BundleHashtable() { return S().hashtable; }
const std::string& AssetBundleManager::CountryCode() { return S().countryCode; }
bool AssetBundleManager::IsDownloading(const std::string& path) { return S().activeDownloads.contains(path); }
bool AssetBundleManager::IsLoaded(const std::string& path) { return S().loaded.contains(path); }

// Replaces the state in memory only; stored tables and the engine's cache are not touched. The
// object itself stays, so references handed out by Config and BundleHashtable remain valid and
// show the empty state.
void AssetBundleManager::ResetForTesting() { S() = State{}; }

namespace {
const Core::StaticStateReset resetForTesting{&AssetBundleManager::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Tools
