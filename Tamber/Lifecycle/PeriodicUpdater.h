#pragma once
// Calls registered callbacks at fixed intervals of accumulated real frame time, driven by the engine-callback hub's
// per-frame tick. While the app is paused a callback is held back (and accumulates nothing) unless it may run
// during the active pause reasons. The tick is hooked only while a callback is registered.
//
//   PeriodicUpdater::AddPeriodicUpdateListener(ENGINE_STATIC_CALLBACK(Sessions::OnSecond), 1, false, PauseReason::All);
//
// The callback receives the time accumulated since its last call; the part beyond the interval is dropped, not
// carried over. Main thread only.

#include <cstddef>
#include <vector>

#include "Engine/Core/Callback.h"
#include "Tamber/Lifecycle/PauseReason.h"

namespace Kovrin::Tamber::Core {

struct UpdateData {
    float DeltaTime = 0;
    float UpdateInterval = 0;
    bool UpdateOnPause = false;
    PauseReason ValidPauseReason = PauseReason::All;
};

class PeriodicUpdater {
public:
    using PeriodicCallback = Engine::Callback<void(float)>;

    // A null callback is ignored. A callback already registered is replaced (its accumulated time starts over).
    static void AddPeriodicUpdateListener(const PeriodicCallback& callback, float interval, bool updateOnPause,
                                          PauseReason validPauseReason);
    // Outside a tick the entry goes at once; during a tick, when the tick ends.
    static void RemovePeriodicUpdateListener(const PeriodicCallback& callback);

    static bool IsUpdating();
    static bool IsHooked();
    static std::size_t Count();
    // The entry of a registered callback, or null.
    static const UpdateData* Find(const PeriodicCallback& callback);

    // Empties the map and unhooks the tick. For tests.
    static void ResetForTesting();

private:
    static void Tick();
    static void Hook();
    static void Unhook();
};

}  // namespace Kovrin::Tamber::Core
