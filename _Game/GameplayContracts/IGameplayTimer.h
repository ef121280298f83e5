#pragma once
// The level timer's contract: the whole seconds spent on the level in play, a tick listener list called with the new
// count at every step (and when the count is loaded or restarted), storing the count, and pausing. The timer is a
// service of the gameplay scene; a caller resolves it there and never keeps it beyond the scene. Main thread.
//
//   timer->OnTimerTick().Add(ENGINE_CALLBACK(this, Clock, Show));   // Show(int seconds)
//   timer->Save();

#include <cstdint>

#include "Engine/Runtime/Notification.h"

namespace Lexaline::GameplayContracts {

class IGameplayTimer {
public:
    virtual ~IGameplayTimer() = default;
    // The current count in whole seconds.
    virtual std::int32_t TimerSeconds() const = 0;
    // Listeners of the new count; add and remove on the list itself.
    virtual Engine::Notification<int>& OnTimerTick() = 0;
    // Stores the count under "GameplayTimerSecondsData" in the domain "InLevelData".
    virtual void Save() = 0;
    // Stops (true) or resumes (false) the counting.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace Lexaline::GameplayContracts
