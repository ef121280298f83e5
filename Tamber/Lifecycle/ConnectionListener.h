#pragma once
// Internet reachability as the engine reports it (a route through carrier data or a local network; no server is
// contacted), checked every few seconds on the periodic updater, with listeners told of each change. The check
// interval comes from the remote-configuration key "DUZ_network_connectivity" ({"interval": 5} by default).
//
// Listener sets come in pairs: the scene-scoped set is emptied at every scene unload, the persistent one lives for
// the whole run; scene-scoped listeners run first. Main thread only.

#include "Engine/Core/Callback.h"
#include "Tamber/Json/JsonAttributes.h"

namespace Engine {
struct Scene;
}

namespace Kovrin::Tamber::Core {

struct ConnectionParams {
    int interval = 5;  // seconds between checks
    TAMBER_JSON_RECORD(ConnectionParams, TAMBER_JSON_FIELD(interval))
};

class ConnectionListener {
public:
    using StatusCallback = Engine::Callback<void(bool)>;
    static constexpr const char* RemoteConfigKey = "DUZ_network_connectivity";

    // Start-up step: reads the parameters, takes the current reachability and tells the listeners, follows scene
    // unloads and registers the periodic check (update on pause, every reason).
    static void Init();

    static bool Reachable();
    static const ConnectionParams& Params();

    static void AddListener(const StatusCallback& callback);
    static void RemoveListener(const StatusCallback& callback);
    static void AddPersistentListener(const StatusCallback& callback);
    static void RemovePersistentListener(const StatusCallback& callback);

    // Empties the listener sets and unregisters the check. For tests.
    static void ResetForTesting();

private:
    static void Check(float elapsed);
    static void OnSceneUnloaded(const Engine::Scene& scene);
};

}  // namespace Kovrin::Tamber::Core
