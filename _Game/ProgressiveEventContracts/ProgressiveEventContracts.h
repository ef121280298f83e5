#pragma once
// What the home screen, the event bar and popup and the admin tool see of the progressive event: the mission and
// reward records of its configuration, the event data with its three change notices and admin operations, the reward
// payer, the popup opener and the timer text of the views, and the coin-display calculator.
//
// The calculator holds back, from the wallet balance a coin bar shows, the coins of missions that are complete but
// that the event bar has not shown yet (the pair LastDisplayedMissionIndex/CurrentMissionIndex); it does not look at
// whether the event is enabled or active. A mission or reward that is absent adds nothing. Main thread.

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/DateTime.h"
#include "Engine/Runtime/Notification.h"
#include "Tamber/Json/TamberJson.h"
#include "_Game/GameplayContracts/EconomyContracts/CollectibleType.h"

namespace Lexaline::ProgressiveEvent::Contracts {

using GameplayContracts::Economy::CollectibleType;

struct ProgressiveReward {
    int rewardType = 0;  // a CollectibleType value
    int amount = 0;
    CollectibleType RewardTypeEnum() const { return static_cast<CollectibleType>(rewardType); }
    TAMBER_JSON_RECORD(ProgressiveReward, TAMBER_JSON_FIELD(rewardType), TAMBER_JSON_FIELD(amount))
};

struct ProgressiveEventMission {
    int target = 0;  // progress needed to complete the mission
    std::optional<ProgressiveReward> reward;
    TAMBER_JSON_RECORD(ProgressiveEventMission, TAMBER_JSON_FIELD(target), TAMBER_JSON_FIELD(reward))
};

// A ladder entry may be absent (a null in the configuration's list).
using MissionList = std::vector<std::optional<ProgressiveEventMission>>;

class IProgressiveEventData {
public:
    virtual ~IProgressiveEventData() = default;
    virtual bool IsEnabled() const = 0;
    // The player's current level index is at least the unlock level (whatever the switch says).
    virtual bool IsUnlocked() const = 0;
    // Enabled, unlocked and the cycle not expired; an all-complete cycle is still active.
    virtual bool IsActive() const = 0;
    virtual bool IsAllComplete() const = 0;
    virtual int CurrentProgress() const = 0;
    virtual int CurrentMissionIndex() const = 0;
    // The stored cycle end (UTC); the minimum date-time when none is stored or it cannot be read.
    virtual Engine::DateTime CycleEndTime() const = 0;
    virtual const MissionList& Missions() const = 0;
    virtual int LastDisplayedProgress() const = 0;
    virtual int LastDisplayedMissionIndex() const = 0;
    // Records what the event bar shows, saves, then raises OnDisplayedStateChanged.
    virtual void UpdateLastDisplayedState(int missionIndex, int progress) = 0;
    virtual Engine::Notification<>& OnProgressChanged() = 0;
    // A new cycle replaced an expired one (not raised for the very first cycle).
    virtual Engine::Notification<>& OnCycleReset() = 0;
    virtual Engine::Notification<>& OnDisplayedStateChanged() = 0;
    // Starts the first cycle, or a new one when the stored one has expired, while enabled and unlocked.
    virtual void EvaluateCycle() = 0;
    virtual void AdminResetAll() = 0;
    virtual void AdminAddProgress(int amount) = 0;
    virtual void AdminSetMissionIndex(int index) = 0;
    virtual void AdminCompleteCurrentMission() = 0;
    virtual void AdminCompleteAllMissions() = 0;
};

class IProgressiveEventRewardApplier {
public:
    virtual ~IProgressiveEventRewardApplier() = default;
    // Pays `amount` coins (kind 2) or hints (kind 1); any other kind pays nothing.
    virtual void ApplyReward(int rewardType, int amount) = 0;
};

class IProgressiveEventPopupOpener {
public:
    virtual ~IProgressiveEventPopupOpener() = default;
    virtual void OpenPopup() = 0;
};

class IProgressiveEventTimeProvider {
public:
    virtual ~IProgressiveEventTimeProvider() = default;
    virtual std::string TimerText() const = 0;
    virtual bool IsTimerExpired() const = 0;
    virtual bool IsTimerCompact() const = 0;
};

class ProgressiveEventCoinDisplayCalculator {
public:
    // max(0, raw - the held-back coins); raw without data.
    static int CalculateDisplayedCoinAmount(int rawCoinAmount, const IProgressiveEventData* data);
    // The coin rewards of the missions from the last displayed index up to the current one (all when complete).
    static int CalculateUndisplayedCoinReward(const IProgressiveEventData* data);
    // 0 below 0, missionCount above it.
    static int ClampMissionIndex(int value, int missionCount);
};

}  // namespace Lexaline::ProgressiveEvent::Contracts

namespace Lexaline::ProgressiveEvent {
using Contracts::IProgressiveEventData;
using Contracts::IProgressiveEventPopupOpener;
using Contracts::IProgressiveEventRewardApplier;
using Contracts::ProgressiveEventCoinDisplayCalculator;
}  // namespace Lexaline::ProgressiveEvent
