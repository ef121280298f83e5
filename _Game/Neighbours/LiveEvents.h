#pragma once
// Stand-ins of the live events: the progressive event and the daily quests.
//
// What the rest of the game uses of them is real: the progressive event's data (the coins of missions completed
// whose reward the event bar has not shown yet, and the notice that the bar has shown new progress), the calculator
// of the coin balance a coin bar shows, the popup opener and the daily-quest opener.
//
// Stand-in behaviour: both data services follow their signals at their orders (the progressive event LevelCompleted
// at UPDATE_PROGRESSIVE_EVENT, the daily quests LevelCompleted at UPDATE_DAILY_QUEST and HintUsed) and do nothing on
// them; no mission reward is ever pending, so every coin bar shows the plain balance. The home scene's event bar
// only clears the start-button block when it initialises (it never plays a sequence, so it never blocks). The popup
// opener and the daily-quest opener log the request; the daily quests are never available and have nothing to claim.

#include <algorithm>

#include "Engine/Runtime/Notification.h"
#include "_Game/GameplayContracts/EconomyContracts/IDailyQuestOpener.h"
#include "_Game/Neighbours/StandIn.h"

namespace Lexaline::ProgressiveEvent {

class IProgressiveEventData {
public:
    virtual ~IProgressiveEventData() = default;
    // The coins of missions completed but not yet shown by the event bar (their coins are in the wallet already).
    virtual int UndisplayedCompletedMissionCoins() const = 0;
    // Raised when the event bar has shown new progress.
    virtual Engine::Notification<>& OnDisplayedStateChanged() = 0;
};
class IProgressiveEventRewardApplier {
public:
    virtual ~IProgressiveEventRewardApplier() = default;
};
class IProgressiveEventPopupOpener {
public:
    virtual ~IProgressiveEventPopupOpener() = default;
    virtual void OpenPopup() = 0;
};

// The coin balance a coin bar shows while the event bar still has mission rewards to play.
class ProgressiveEventCoinDisplayCalculator {
public:
    // max(0, raw - the undisplayed mission coins); the raw amount without event data.
    static int CalculateDisplayedCoinAmount(int raw, const IProgressiveEventData* data) {
        if (!data) return raw;
        return std::max(0, raw - data->UndisplayedCompletedMissionCoins());
    }
};

class Data : public IProgressiveEventData,
             public IProgressiveEventRewardApplier,
             public Neighbours::LevelCompletedFollower<
                 GlobalSignals::Level::LevelCompletedPriorityOrder::UPDATE_PROGRESSIVE_EVENT> {
public:
    int UndisplayedCompletedMissionCoins() const override { return 0; }
    Engine::Notification<>& OnDisplayedStateChanged() override { return _displayedStateChanged; }

private:
    Engine::Notification<> _displayedStateChanged;
};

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

class IDailyQuestData {
public:
    virtual ~IDailyQuestData() = default;
};

class Controller
    : public IDailyQuestData,
      public Neighbours::LevelCompletedFollower<GlobalSignals::Level::LevelCompletedPriorityOrder::UPDATE_DAILY_QUEST> {
    using Base =
        Neighbours::LevelCompletedFollower<GlobalSignals::Level::LevelCompletedPriorityOrder::UPDATE_DAILY_QUEST>;

public:
    void Initialize() override;
    void Dismiss() override;

private:
    void OnHintUsed() {}
};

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
