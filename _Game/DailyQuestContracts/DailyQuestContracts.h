#pragma once
// What the daily-quest popup, the home side button and the admin tool see of the daily quests: the quest and reward
// records of the configuration and of the saved cycle, the per-quest view built on every read, and the quest data
// service with its change notice, claims and admin operations.
//
// The records keep an absent list apart from an empty one and a missing entry (a JSON null) apart from a present one:
// lists are optional vectors of optional elements, as the configuration and the saved cycle may hold either. A new
// quest definition starts with an empty tier list. `Quests` and `PendingMissedRewards` are built afresh on every
// read (do not read them every frame). Main thread.

#include <optional>
#include <string_view>
#include <vector>

#include "Engine/Core/DateTime.h"
#include "Engine/Runtime/Notification.h"
#include "Tamber/Json/TamberJson.h"
#include "_Game/GameplayContracts/EconomyContracts/CollectibleType.h"

namespace Lexaline::DailyQuest::Contracts {

using GameplayContracts::Economy::CollectibleType;

// The quest rows of the popup: a day never has more quests than this (the configuration's extra ones are dropped at
// load), so every quest can be seen, claimed and completed.
inline constexpr int QUEST_ROW_SLOTS = 3;

// BlackSquares counts the blank squares (".") of completed levels.
enum class QuestType : int { None = 0, LevelsPassed = 1, BlackSquares = 2, HintsUsed = 3, CoinsEarned = 4 };

// "LevelsPassed", ...; "None" for a value outside the enum.
std::string_view QuestTypeName(QuestType type);
// "none", "hint", "coin"; "none" for a value outside the enum.
std::string_view CollectibleTypeLowerName(CollectibleType type);

struct QuestReward {
    int rewardType = 0;  // a CollectibleType value
    int amount = 0;
    CollectibleType RewardTypeEnum() const { return static_cast<CollectibleType>(rewardType); }
    bool operator==(const QuestReward&) const = default;
    TAMBER_JSON_RECORD(QuestReward, TAMBER_JSON_FIELD(rewardType), TAMBER_JSON_FIELD(amount))
};

// One tier of a quest's ladder.
struct QuestLevel {
    int target = 0;
    std::optional<QuestReward> reward;
    bool operator==(const QuestLevel&) const = default;
    TAMBER_JSON_RECORD(QuestLevel, TAMBER_JSON_FIELD(target), TAMBER_JSON_FIELD(reward))
};

using QuestLevelList = std::vector<std::optional<QuestLevel>>;
using RewardList = std::vector<std::optional<QuestReward>>;

struct QuestDefinition {
    int questType = 0;  // a QuestType value
    std::optional<QuestLevelList> levels = QuestLevelList{};
    QuestType QuestTypeEnum() const { return static_cast<QuestType>(questType); }
    // The number of tiers; 0 without a tier list.
    int LevelCount() const { return levels ? static_cast<int>(levels->size()) : 0; }
    bool operator==(const QuestDefinition&) const = default;
    TAMBER_JSON_RECORD(QuestDefinition, TAMBER_JSON_FIELD(questType), TAMBER_JSON_FIELD(levels))
};

using QuestList = std::vector<std::optional<QuestDefinition>>;

// A quest as the popup shows it: the current tier (or the last one once the quest is done), the progress toward it
// and the progress shown when the player last looked, both capped at the target; Level counts tiers from 1.
struct QuestProgress {
    QuestType Type = QuestType::None;
    int Level = 0;
    int Current = 0;
    int Target = 0;
    int LastSeen = 0;
    QuestReward Reward;
    bool IsClaimable = false;
    bool IsAllDone = false;
    bool operator==(const QuestProgress&) const = default;
};

class IDailyQuestData {
public:
    virtual ~IDailyQuestData() = default;
    // A configuration is in force and its "enable" is true.
    virtual bool IsEnabled() const = 0;
    // Enabled, and the player's current level index is at least the unlock level.
    virtual bool IsUnlocked() const = 0;
    // Missed rewards wait, the all-complete rewards can be claimed, or a quest's current tier is reached.
    virtual bool HasClaimableReward() const = 0;
    // The stored cycle end (UTC); now when none is stored or it cannot be read.
    virtual Engine::DateTime CycleEndTimeUtc() const = 0;
    // One entry per active quest; empty while the stored cycle is not valid.
    virtual std::vector<QuestProgress> Quests() const = 0;
    // The missed rewards in stored order.
    virtual std::vector<QuestReward> PendingMissedRewards() const = 0;
    virtual int CompletedTierCount() const = 0;
    virtual int TotalTierCount() const = 0;
    virtual int LastSeenCompletedTierCount() const = 0;
    // The cycle's all-complete rewards (missing entries kept); empty when there are none.
    virtual RewardList AllCompleteRewards() const = 0;
    virtual bool IsAllCompleteClaimable() const = 0;
    virtual bool IsAllCompleteClaimed() const = 0;
    // Raised after a change of the state a view shows (see the operations).
    virtual Engine::Notification<>& OnStateChanged() = 0;
    // Starts a cycle when none is valid or the stored one has ended (carrying its reached, unclaimed rewards over).
    virtual void EvaluateCycle() = 0;
    // Claims the current tier of a quest when it is reached: one tier per call.
    virtual void Claim(int questIndex) = 0;
    virtual void ClaimAllReward() = 0;
    // Pays every missed reward and empties the list; saves and notifies even when there was none.
    virtual void CollectMissedRewards() = 0;
    // Records what the player has now seen (per-quest progress and the completed tier count); no notice.
    virtual void MarkQuestsSeen() = 0;
    virtual void AdminAddProgress(int amount) = 0;
    virtual void AdminAddProgressToQuest(int questIndex, int amount) = 0;
    virtual void AdminResetCycle() = 0;
    virtual void AdminForceMissedRewards() = 0;
    virtual void AdminClaimAll() = 0;
};

}  // namespace Lexaline::DailyQuest::Contracts

namespace Lexaline::DailyQuest {
using Contracts::IDailyQuestData;
}  // namespace Lexaline::DailyQuest
