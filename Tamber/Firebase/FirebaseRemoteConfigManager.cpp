/*
 * Fetches remote configuration through a client and turns each outcome into a fetch status,
 * crash-report keys and a log line. Init applies the settings, starts the first fetch when they
 * are in place and follows the application's pauses; PeriodicFetch then fetches again when the
 * last success is old enough. Callbacks given to the client, the pause hub and the timer hold
 * _alive weakly, so they do nothing once the manager is gone.
 */
#include "Tamber/Firebase/FirebaseRemoteConfigManager.h"

#include <cmath>
#include <exception>

#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Firebase/FirebaseSDK.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/RemoteConfig/ValueSet.h"

namespace Kovrin::Tamber::Data {

using Core::Log;
using Core::Internal::Tag;
using GameData::Analytics;

// _alive holds a pointer to the manager and is owned by it alone; the callbacks lock it for the
// length of one call.
FirebaseRemoteConfigManager::FirebaseRemoteConfigManager(std::shared_ptr<IRemoteConfigClient> client)
    : _client(std::move(client)), _alive(std::make_shared<FirebaseRemoteConfigManager*>(this)) {}

// The pause listener stays in the hub's set for the run (the set may already be gone at exit); once this back-end is
// gone it does nothing.
FirebaseRemoteConfigManager::~FirebaseRemoteConfigManager() = default;

// The installed set is looked up at each call, not stored. With no client passed to the
// constructor, that set must contain a remoteConfig client.
IRemoteConfigClient& FirebaseRemoteConfigManager::Client() {
    return _client ? *_client : *FirebaseSDK::Clients().remoteConfig;
}

void FirebaseRemoteConfigManager::Init() {
    std::weak_ptr<FirebaseRemoteConfigManager*> alive = _alive;
    // The fetch waits for this completion so that it runs with the new settings. A client may
    // complete inside the call, before the lines below. The minimum interval of 0 leaves the
    // spacing of fetches to PeriodicFetch.
    Client().SetConfigSettings(FETCH_TIMEOUT_MILLISECONDS, 0, [alive] {
        if (auto self = alive.lock()) (*self)->FetchTask();
    });
    StartSettling();
    // Tells the listeners only when no fetch handler has run by then (each handler sets the status).
    StartFallback();
    // The flag keeps a second Init from adding a second listener, which would fetch twice at each
    // pause.
    if (!_followsPause) {
        _followsPause = true;
        Core::BaseCallbackHost::AddPauseListener(Tools::Listener<bool>::Function::Lambda(
            [alive](bool paused) {
                if (auto self = alive.lock()) (*self)->PeriodicFetch(paused);
            },
            "PeriodicFetch"));
    }
}

void FirebaseRemoteConfigManager::Fetch() { FetchTask(); }

void FirebaseRemoteConfigManager::FetchTask() {
    std::weak_ptr<FirebaseRemoteConfigManager*> alive = _alive;
    Client().FetchAndActivate([alive] {
        if (auto self = alive.lock()) (*self)->OnFetchCompleted();
    });
}

void FirebaseRemoteConfigManager::OnFetchCompleted() {
    const FetchInfo info = Client().Info();
    const std::string version = Engine::Application::Version();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success: {
            Log::InfoSilent(Tag::DATA, "Remote config fetch completed");
            Engine::PlayerPrefs::SetString(LAST_SUCCESSFUL_FETCH_VERSION, version);
            Analytics::SetCustomKey("last_rc_fetch", "success");
            Analytics::SetCustomKey("last_rc_fetch_version", version);
            // A fetch that succeeds but brings nothing except empty values counts as false in
            // _FetchStatus, though the version is still stored as successful.
            const bool hasValues = !IsConfigsEmpty();
            _FetchStatus = hasValues;
            Analytics::SetCustomKey("rc_fetch_empty", hasValues ? "false" : "true");
            break;
        }
        case LastFetchStatus::Failure:
            _FetchStatus = false;
            Log::Info(Tag::DATA, "Remote config fetch failed");
            Analytics::SetCustomKey("last_rc_fetch", ToString(info.lastFetchFailureReason));
            // Reports the version of the last success, not the running one: after a success on 1.2
            // and a failure on 1.3 the key says 1.2. It is empty before any success.
            Analytics::SetCustomKey("last_rc_fetch_version",
                                    Engine::PlayerPrefs::GetString(LAST_SUCCESSFUL_FETCH_VERSION, ""));
            break;
        case LastFetchStatus::Pending:
            _FetchStatus = false;
            Log::Info(Tag::DATA, "Remote config fetch is pending");
            break;
    }
}

std::string FirebaseRemoteConfigManager::GetValueInternal(std::string_view key) {
    return Client().GetValue(std::string(key));
}

std::string FirebaseRemoteConfigManager::SerializeLastFetchedValues() {
    // The value-set text, entries in the service's order.
    std::string text;
    for (const auto& [key, value] : Client().AllValues()) {
        // An entry the text cannot hold would spoil the whole stored set at the next start.
        if (!Core::ValueSetText::CanWrite(key, value)) {
            Log::Warning(Tag::DATA, "Remote config value left out of the stored set: " + key);
            continue;
        }
        // Testing the text and not the position means a skipped first entry leaves no leading
        // separator.
        if (!text.empty()) text += Core::ValueSetText::CONFIG_SEPARATOR;
        text += key;
        text += Core::ValueSetText::KEY_VALUE_SEPARATOR;
        text += value;
    }
    return text;
}

bool FirebaseRemoteConfigManager::IsConfigsEmpty() {
    for (const auto& entry : Client().AllValues()) {
        if (!entry.second.empty()) return false;
    }
    return true;
}

void FirebaseRemoteConfigManager::PeriodicFetch(bool paused) {
    // Acts on entering a pause; the call for resuming returns here.
    if (!paused) return;
    const int interval = Core::RemoteConfigManager::GetIntValue(FETCH_PERIOD_KEY, 0);
    // Stays true when Info throws, so an unreadable record leads to a fetch instead of blocking
    // it.
    bool due = true;
    try {
        const FetchInfo info = Client().Info();
        const double hours = (Engine::Time::UtcNow() - info.fetchTime.ToUniversalTime()).TotalHours();
        // Whole hours must exceed the interval: with 12, a fetch 12.9 hours old is not due and one
        // 13 hours old is. With the default 0 it is due after one full hour, and the zero date
        // before any success is far past either.
        due = std::floor(hours) > interval;
    } catch (...) {
        Log::Error(Tag::DATA, "Handled:" + Engine::ExceptionText(std::current_exception()));
    }
    if (!due) return;
    Fetch();
    StartSettling();
    std::weak_ptr<FirebaseRemoteConfigManager*> alive = _alive;
    // The callbacks follow a fixed real-time wait, whatever the fetch's outcome; OnFetchCompleted
    // does not call them.
    Core::RoutineManager::InvokeAfterSecondsRealtime(
        [alive] {
            if (auto self = alive.lock()) (*self)->InvokePeriodicFetchCallbacks();
        },
        TIMEOUT_DURATION_SEC);
}

}  // namespace Kovrin::Tamber::Data
