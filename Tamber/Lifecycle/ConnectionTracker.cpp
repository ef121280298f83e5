/*
 * Splits app use into online and offline seconds by booking one stretch at a time: lastUpdate
 * marks where the running stretch began, and the totals hold the stretches already closed. A user
 * pause or a connectivity change closes a stretch through UpdateTimes, which also saves the total;
 * the resume or the change itself then starts the next one. GetOnlineTime and GetOfflineTime add
 * the running stretch without closing it. Init has to come first, since later bookings add to the
 * totals it loads and overwrite the stored ones.
 */
#include "Tamber/Lifecycle/ConnectionTracker.h"

#include <string>

#include "Engine/Core/Callback.h"
#include "Engine/Core/Debug.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/Lifecycle/LifecycleSupport.h"
#include "Tamber/Analytics/Analytics.h"

namespace Kovrin::Tamber::Core {

using GameData::Analytics;

namespace {

struct TrackerState {
    float totalOnline = 0;
    float totalOffline = 0;
    float lastUpdate = 0;
};

TrackerState& State() {
    static TrackerState state;
    return state;
}

}  // namespace

void ConnectionTracker::Init() {
    TrackerState& s = State();
    s.totalOnline = Engine::PlayerPrefs::GetFloat(TotalOnlineTimeKey, 0);
    s.totalOffline = Engine::PlayerPrefs::GetFloat(TotalOfflineTimeKey, 0);
    s.lastUpdate = Internal::RealtimeNow();
    // Once, however often Init runs.
    const auto pause = ENGINE_STATIC_CALLBACK(ConnectionTracker::OnPauseStateChanged);
    AppPauseTracker::RemovePersistentPauseStateChangedListener(pause);
    AppPauseTracker::AddPersistentPauseStateChangedListener(pause);
    const auto connection = ENGINE_STATIC_CALLBACK(ConnectionTracker::OnConnectionStatusChanged);
    ConnectionListener::RemovePersistentListener(connection);
    ConnectionListener::AddPersistentListener(connection);
}

// Books the time since lastUpdate as the given kind but leaves lastUpdate where it was, so the
// caller has to move it before the next booking or the same seconds count twice. With lastUpdate
// at 100 and the clock at 130, online adds 30 to totalOnline.
void ConnectionTracker::UpdateTimes(bool online) {
    TrackerState& s = State();
    const float elapsed = Internal::RealtimeNow() - s.lastUpdate;
    Engine::Debug::Log(std::string(online ? "ConnectionTracker: Online time increased by "
                                          : "ConnectionTracker: Offline time increased by ") +
                       Internal::FloatText(elapsed) + " seconds.");
    if (online) {
        s.totalOnline += elapsed;
        Engine::PlayerPrefs::SetFloat(TotalOnlineTimeKey, s.totalOnline);
    } else {
        s.totalOffline += elapsed;
        Engine::PlayerPrefs::SetFloat(TotalOfflineTimeKey, s.totalOffline);
    }
}

void ConnectionTracker::OnPauseStateChanged(bool paused) {
    if (paused) {
        // An Interstitial pause does not match User, so the stretch runs on through it.
        if (AppPauseTracker::GetPauseReason() == PauseReason::User) UpdateTimes(ConnectionListener::Reachable());
    } else if (AppPauseTracker::GetPreviousPauseReason() == PauseReason::User) {
        // Starting afresh here leaves the background seconds out of both totals.
        State().lastUpdate = Internal::RealtimeNow();
    }
}

void ConnectionTracker::OnConnectionStatusChanged(bool reachable) {
    // The pause has already booked the stretch before it, and the resume starts a new one.
    if (AppPauseTracker::IsPausedByUser()) return;
    // The stretch that just ended had the opposite status: on becoming reachable, the elapsed
    // seconds were offline.
    UpdateTimes(!reachable);
    Analytics::SetCustomKey("network_connection", reachable ? "connected" : "not connected");
    State().lastUpdate = Internal::RealtimeNow();
}

float ConnectionTracker::GetOnlineTime() {
    const TrackerState& s = State();
    return s.totalOnline + (ConnectionListener::Reachable() ? Internal::RealtimeNow() - s.lastUpdate : 0.0f);
}

float ConnectionTracker::GetOfflineTime() {
    const TrackerState& s = State();
    return s.totalOffline + (ConnectionListener::Reachable() ? 0.0f : Internal::RealtimeNow() - s.lastUpdate);
}

// With 30 offline and 90 online seconds the result is 30 / 120 = 0.25.
float ConnectionTracker::GetOfflineRatio() {
    const float offline = GetOfflineTime();
    const float total = GetOnlineTime() + offline;
    // Nothing measured yet (a fresh install in its first frame): no offline share, rather than 0/0.
    if (!(total > 0.0f)) return 0.0f;
    return offline / total;
}

float ConnectionTracker::GetTotalOnlineTime() { return State().totalOnline; }
float ConnectionTracker::GetTotalOfflineTime() { return State().totalOffline; }
float ConnectionTracker::LastUpdateTime() { return State().lastUpdate; }

// Leaves lastUpdate alone: after a set to 0 twenty seconds into an online stretch, GetOnlineTime
// still returns 20.
void ConnectionTracker::SetTotalOnlineTime(float seconds) {
    State().totalOnline = seconds;
    Engine::PlayerPrefs::SetFloat(TotalOnlineTimeKey, seconds);
}

void ConnectionTracker::SetTotalOfflineTime(float seconds) {
    State().totalOffline = seconds;
    Engine::PlayerPrefs::SetFloat(TotalOfflineTimeKey, seconds);
}

// The stored preferences stay, so a later Init loads them again.
void ConnectionTracker::ResetForTesting() {
    AppPauseTracker::RemovePersistentPauseStateChangedListener(
        ENGINE_STATIC_CALLBACK(ConnectionTracker::OnPauseStateChanged));
    ConnectionListener::RemovePersistentListener(ENGINE_STATIC_CALLBACK(ConnectionTracker::OnConnectionStatusChanged));
    State() = TrackerState{};
}

namespace {
const StaticStateReset resetForTesting{&ConnectionTracker::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Core
