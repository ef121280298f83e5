#pragma once
// The daily gift as the home screen's side buttons see it: whether its button is shown (enabled, level reached,
// something left to claim today), whether the button's badge is shown (available and today's reward list not seen
// yet), the automatic opening (only when the first free gift of the day waits and no hint-reward popup is up) and the
// opening on the player's request. OnAvailabilityChanged is raised whenever either answer may have changed; nothing
// watches the clock, so a change of day is noticed at the next query of the rules. Main thread.

#include "Engine/Runtime/Notification.h"

namespace Lexaline::GameplayContracts::Economy {

class IDailyGiftOpener {
public:
    virtual ~IDailyGiftOpener() = default;
    virtual bool IsAvailable() = 0;
    virtual bool HasUnseenReward() = 0;
    virtual void TryOpenDailyGift() = 0;
    virtual void OpenDailyGift() = 0;
    virtual Engine::Notification<>& OnAvailabilityChanged() = 0;
};

}  // namespace Lexaline::GameplayContracts::Economy
