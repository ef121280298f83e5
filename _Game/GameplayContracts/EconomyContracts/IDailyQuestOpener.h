#pragma once
// The daily quests as the home screen's side button sees them: whether the feature is available (configured on and
// the player far enough), whether a reward waits to be claimed, and the opening of the quest popup (forced).
// OnAvailabilityChanged is raised when either answer may have changed. Main thread.

#include "Engine/Runtime/Notification.h"

namespace Lexaline::GameplayContracts::Economy {

class IDailyQuestOpener {
public:
    virtual ~IDailyQuestOpener() = default;
    virtual bool IsAvailable() const = 0;
    virtual bool HasClaimableReward() const = 0;
    virtual void OpenDailyQuest() = 0;
    virtual Engine::Notification<>& OnAvailabilityChanged() = 0;
};

}  // namespace Lexaline::GameplayContracts::Economy
