#pragma once
// Stand-ins of the live events: the progressive event's bar and popup, and the daily-quest popup opener.
//
// What the rest of the game uses of them is real: the popup opener and the daily-quest opener (the progressive
// event's data service is _Game/ProgressiveEvent, the daily quests' is _Game/DailyQuest).
//
// Stand-in behaviour: the home scene's event bar only clears the start-button block when it initialises (it never
// plays a sequence, so it never blocks). The popup opener and the daily-quest opener log the request; the daily-quest
// opener is never available and has nothing to claim.

#include "Engine/Runtime/Notification.h"
#include "_Game/GameplayContracts/EconomyContracts/IDailyQuestOpener.h"
#include "_Game/Neighbours/StandIn.h"
#include "_Game/ProgressiveEventContracts/ProgressiveEventContracts.h"

namespace Lexaline::ProgressiveEvent {

// The home scene's event bar: clears the start-button block when it initialises.
class BarController : public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    void Initialize() override;
};

class PopupOpener : public IProgressiveEventPopupOpener {
public:
    void OpenPopup() override;
};

}  // namespace Lexaline::ProgressiveEvent

namespace Lexaline::DailyQuest {

// The home scene's daily-quest opener.
class Opener : public GameplayContracts::Economy::IDailyQuestOpener {
public:
    bool IsAvailable() const override { return false; }
    bool HasClaimableReward() const override { return false; }
    void OpenDailyQuest() override;
    Engine::Notification<>& OnAvailabilityChanged() override { return _availabilityChanged; }

private:
    Engine::Notification<> _availabilityChanged;
};

}  // namespace Lexaline::DailyQuest
