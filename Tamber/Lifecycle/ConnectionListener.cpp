/*
 * Remembers whether the engine reports a network and tells listeners when that changes. Init loads
 * the parameters, takes a first reading, publishes it and starts the periodic Check, which
 * compares a new reading with the remembered one. Reachable returns the remembered value, so
 * between checks it can lag behind the engine.
 */
#include "Tamber/Lifecycle/ConnectionListener.h"

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Lifecycle/LifecycleSupport.h"
#include "Tamber/Lifecycle/PeriodicUpdater.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"

namespace Kovrin::Tamber::Core {

namespace {

struct ConnectionState {
    ConnectionParams params;
    // False until Init takes the first reading, whatever the network is.
    bool reachable = false;
    Internal::PairedListeners<bool> onChanged;
};

ConnectionState& State() {
    static ConnectionState state;
    return state;
}

// Any kind of connection counts, as only NotReachable gives false.
bool EngineReachable() {
    return Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable;
}

}  // namespace

void ConnectionListener::Init() {
    ConnectionState& s = State();
    s.params = RemoteConfigManager::GetJsonClass<ConnectionParams>(RemoteConfigKey, ConnectionParams{});
    s.reachable = EngineReachable();
    // The routine host's wait for a connection reads this last known state from now on.
    RoutineManager::ConnectionReachable = [] { return ConnectionListener::Reachable(); };
    // Sent even when nothing changed, so listeners added before Init learn the starting state.
    // Those added later hear only changes and should read Reachable first.
    s.onChanged.Invoke(s.reachable);

    Internal::FollowOnce(Engine::SceneManager::SceneUnloaded(),
                         ENGINE_STATIC_CALLBACK(ConnectionListener::OnSceneUnloaded));
    // The interval comes from the parameters loaded above, so they must be read before this
    // registration.
    PeriodicUpdater::AddPeriodicUpdateListener(ENGINE_STATIC_CALLBACK(ConnectionListener::Check),
                                               static_cast<float>(s.params.interval), true, PauseReason::All);
}

void ConnectionListener::Check(float) {
    ConnectionState& s = State();
    const bool now = EngineReachable();
    // A connection lost and regained between two checks gives equal readings and is not reported.
    if (now == s.reachable) return;
    s.reachable = now;
    s.onChanged.Invoke(now);
}

void ConnectionListener::OnSceneUnloaded(const Engine::Scene&) { State().onChanged.DropSceneScoped(); }

bool ConnectionListener::Reachable() { return State().reachable; }
const ConnectionParams& ConnectionListener::Params() { return State().params; }

void ConnectionListener::AddListener(const StatusCallback& callback) { State().onChanged.scene += callback; }
void ConnectionListener::RemoveListener(const StatusCallback& callback) { State().onChanged.scene -= callback; }
void ConnectionListener::AddPersistentListener(const StatusCallback& callback) {
    State().onChanged.persistent += callback;
}
void ConnectionListener::RemovePersistentListener(const StatusCallback& callback) {
    State().onChanged.persistent -= callback;
}

void ConnectionListener::ResetForTesting() {
    // Check is unregistered before the state is cleared; run afterwards, it would compare against
    // the default false and could report a change.
    PeriodicUpdater::RemovePeriodicUpdateListener(ENGINE_STATIC_CALLBACK(ConnectionListener::Check));
    Internal::Unfollow(&Engine::SceneManager::SceneUnloaded,
                       ENGINE_STATIC_CALLBACK(ConnectionListener::OnSceneUnloaded));
    RoutineManager::ConnectionReachable = nullptr;
    State() = ConnectionState{};
}

namespace {
const StaticStateReset resetForTesting{&ConnectionListener::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Core
