#include "Tamber/Lifecycle/ConnectionListener.h"

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Lifecycle/PeriodicUpdater.h"
#include "Tamber/Neighbours/RemoteConfig.h"

namespace Kovrin::Tamber::Core {

namespace {

using Tools::Listener;
using Tools::Internal::ListenerControlExtensions;

struct ConnectionState {
    ConnectionParams params;
    bool reachable = false;
    Listener<bool> onChanged;
    Listener<bool> onChangedPersistent;
};

ConnectionState& State() {
    static ConnectionState state;
    return state;
}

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
    Notify(s.reachable);

    const auto unloaded = ENGINE_STATIC_CALLBACK(ConnectionListener::OnSceneUnloaded);
    Engine::SceneManager::SceneUnloaded().Remove(unloaded);
    Engine::SceneManager::SceneUnloaded().Add(unloaded);
    PeriodicUpdater::AddPeriodicUpdateListener(ENGINE_STATIC_CALLBACK(ConnectionListener::Check),
                                               static_cast<float>(s.params.interval), true, PauseReason::All);
}

void ConnectionListener::Check(float) {
    ConnectionState& s = State();
    const bool now = EngineReachable();
    if (now == s.reachable) return;
    s.reachable = now;
    Notify(now);
}

void ConnectionListener::Notify(bool reachable) {
    ConnectionState& s = State();
    const auto scene = s.onChanged;
    const auto persistent = s.onChangedPersistent;
    ListenerControlExtensions::SafeInvoke(scene, reachable);
    ListenerControlExtensions::SafeInvoke(persistent, reachable);
}

void ConnectionListener::OnSceneUnloaded(const Engine::Scene&) { State().onChanged = nullptr; }

bool ConnectionListener::Reachable() { return State().reachable; }
const ConnectionParams& ConnectionListener::Params() { return State().params; }

void ConnectionListener::AddListener(const StatusCallback& callback) { State().onChanged += callback; }
void ConnectionListener::RemoveListener(const StatusCallback& callback) { State().onChanged -= callback; }
void ConnectionListener::AddPersistentListener(const StatusCallback& callback) {
    State().onChangedPersistent += callback;
}
void ConnectionListener::RemovePersistentListener(const StatusCallback& callback) {
    State().onChangedPersistent -= callback;
}

void ConnectionListener::ResetForTesting() {
    PeriodicUpdater::RemovePeriodicUpdateListener(ENGINE_STATIC_CALLBACK(ConnectionListener::Check));
    if (Engine::Player::Current()) {
        Engine::SceneManager::SceneUnloaded().Remove(ENGINE_STATIC_CALLBACK(ConnectionListener::OnSceneUnloaded));
    }
    RoutineManager::ConnectionReachable = nullptr;
    State() = ConnectionState{};
}

}  // namespace Kovrin::Tamber::Core
