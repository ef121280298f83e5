#pragma once
// The daily quests: a few quests for the current local day, each counting one activity (levels passed, blank
// squares of completed levels, hints used, coins earned) along a ladder of tiers whose rewards (coins or hints) the
// player claims by hand, and the day's all-complete rewards once every tier is claimed. A cycle ends every day at
// the local reset hour; the tiers the stored progress had reached but that were not claimed (and the all-complete
// rewards, when every ladder was reached and they were not claimed) move to the missed rewards, which pile up until
// they are collected. Only the one stored cycle carries over, however long the player was away.
//
// Configuration: the built-in resource "DailyQuestConfig" (code defaults when it is missing: enabled, unlock level
// 5, reset hour 0, no quests), replaced by the remote key "daily_quest_config" once the run's fetch has ended (at
// once when it has, else at the first successful fetch; a failed fetch keeps the local one). A day takes its block of
// "questsByDay" (the first whose "day" is the weekday's three-letter name in any case, else the entry at the weekday's
// position, Monday 0), its quests and rewards falling back to the defaults when absent or empty. Missing tiers of a
// ladder are dropped at load (logged), so no quest can be stuck on one, and so are the quests of a day beyond the
// popup's rows (QUEST_ROW_SLOTS, logged), so every quest can be seen and claimed. A running cycle keeps the copies it
// took.
//
// Saved record "daily_quest_data" in "Default" (short keys ce, aq, acr, qt, lv, pr, ls, mrt, mra, ac, lsc). A record
// whose per-quest lists disagree in length, or with no quests, is no cycle: the next evaluation starts a fresh one
// without carry-over. A stored end that cannot be read starts a fresh cycle without carry-over (logged once).
//
// Payments go to the coin wallet and the hint allowance and are logged as "game_currency_change" with the reason
// "daily_quest". A claim, the all-complete claim and the collection of missed rewards record their new state before
// they pay, so the wallet's re-entrant change notice (which counts this feature's own coins for a coins-earned quest
// and may save) never sees, nor saves, a half-made claim. Main thread.

#include <optional>
#include <string>
#include <vector>

#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/DailyQuestContracts/DailyQuestContracts.h"
#include "_Game/GameplayContracts/CoinContracts/ICoinData.h"
#include "_Game/GameplayContracts/HintContracts/IHintData.h"
#include "_Game/Levels/LevelDataInterfaces.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::DailyQuest {

class Controller : public Contracts::IDailyQuestData,
                   public Kovrin::Quillon::ServiceLocator::IInitializable,
                   public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* CONFIG_RESOURCE = "DailyQuestConfig";
    static constexpr const char* SAVE_KEY = "daily_quest_data";
    static constexpr const char* CURRENCY_REASON = "daily_quest";
    static constexpr const char* DAY_ABBREVIATIONS[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

    struct DayQuests {
        std::optional<std::string> day;
        std::optional<Contracts::QuestList> quests = Contracts::QuestList{};
        std::optional<Contracts::RewardList> allCompleteRewards = Contracts::RewardList{};
        TAMBER_JSON_RECORD(DayQuests, TAMBER_JSON_FIELD(day), TAMBER_JSON_FIELD(quests),
                           TAMBER_JSON_FIELD(allCompleteRewards))
    };

    struct Config {
        bool enable = true;
        int unlockLevel = 5;
        int resetHourLocal = 0;
        std::optional<Contracts::QuestList> defaultQuests = Contracts::QuestList{};
        std::optional<Contracts::RewardList> defaultAllCompleteRewards = Contracts::RewardList{};
        std::optional<std::vector<std::optional<DayQuests>>> questsByDay = std::vector<std::optional<DayQuests>>{};
        TAMBER_JSON_RECORD(Config, TAMBER_JSON_FIELD(enable), TAMBER_JSON_FIELD(unlockLevel),
                           TAMBER_JSON_FIELD(resetHourLocal), TAMBER_JSON_FIELD(defaultQuests),
                           TAMBER_JSON_FIELD(defaultAllCompleteRewards), TAMBER_JSON_FIELD(questsByDay))
    };

    using IntList = std::optional<std::vector<int>>;

    struct SaveableData {
        std::optional<std::string> CycleEndUtc = std::string();
        std::optional<Contracts::QuestList> ActiveQuests = Contracts::QuestList{};
        std::optional<Contracts::RewardList> ActiveAllCompleteRewards = Contracts::RewardList{};
        IntList QuestTypes = std::vector<int>{};
        IntList Levels = std::vector<int>{};
        IntList Progress = std::vector<int>{};
        IntList LastSeenProgress = std::vector<int>{};
        IntList PendingRewardTypes = std::vector<int>{};
        IntList PendingRewardAmounts = std::vector<int>{};
        bool AllRewardClaimed = false;
        int LastSeenCompletedTiers = 0;

        // "aq" holds quests and "qt", "lv", "pr" and "ls" one entry per quest.
        bool IsSaveStructureValid() const;

        TAMBER_JSON_RECORD(SaveableData, TAMBER_JSON_FIELD(CycleEndUtc, JsonAlias("ce")),
                           TAMBER_JSON_FIELD(ActiveQuests, JsonAlias("aq")),
                           TAMBER_JSON_FIELD(ActiveAllCompleteRewards, JsonAlias("acr")),
                           TAMBER_JSON_FIELD(QuestTypes, JsonAlias("qt")), TAMBER_JSON_FIELD(Levels, JsonAlias("lv")),
                           TAMBER_JSON_FIELD(Progress, JsonAlias("pr")),
                           TAMBER_JSON_FIELD(LastSeenProgress, JsonAlias("ls")),
                           TAMBER_JSON_FIELD(PendingRewardTypes, JsonAlias("mrt")),
                           TAMBER_JSON_FIELD(PendingRewardAmounts, JsonAlias("mra")),
                           TAMBER_JSON_FIELD(AllRewardClaimed, JsonAlias("ac")),
                           TAMBER_JSON_FIELD(LastSeenCompletedTiers, JsonAlias("lsc")))
    };

    // A missing config becomes the fallback (a default record without one), missing lists become empty ones, missing
    // tiers are dropped from every ladder and quests beyond the popup's rows from every day (both logged).
    static Config NormalizeConfig(std::optional<Config> config, const Config* fallback);
    // Monday 0 ... Sunday 6, of the local day now.
    static int GetDayIndex();

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in);
    void Initialize() override;
    void Dismiss() override;

    bool IsEnabled() const override { return _config && _config->enable; }
    bool IsUnlocked() const override;
    bool HasClaimableReward() const override;
    Engine::DateTime CycleEndTimeUtc() const override;
    std::vector<Contracts::QuestProgress> Quests() const override;
    std::vector<Contracts::QuestReward> PendingMissedRewards() const override;
    int CompletedTierCount() const override;
    int TotalTierCount() const override;
    int LastSeenCompletedTierCount() const override { return _saveableData.LastSeenCompletedTiers; }
    Contracts::RewardList AllCompleteRewards() const override;
    bool IsAllCompleteClaimable() const override;
    bool IsAllCompleteClaimed() const override { return _saveableData.AllRewardClaimed; }
    Engine::Notification<>& OnStateChanged() override { return _onStateChanged; }
    void EvaluateCycle() override;
    void Claim(int questIndex) override;
    void ClaimAllReward() override;
    void CollectMissedRewards() override;
    void MarkQuestsSeen() override;
    void AdminAddProgress(int amount) override;
    void AdminAddProgressToQuest(int questIndex, int amount) override;
    void AdminResetCycle() override;
    void AdminForceMissedRewards() override;
    void AdminClaimAll() override;

    // Adds to a quest's progress, capped at what its remaining tiers need; whether the stored value changed.
    bool AddProgress(int questIndex, int delta);

    const std::optional<Config>& ConfigInForce() const { return _config; }
    const SaveableData& Record() const { return _saveableData; }

private:
    void Load();
    static Config ReadLocalConfig();
    void ReadConfig();
    void ApplyRemoteConfig(const Config& local);
    void OnFetchComplete();
    void OnLevelCompleted();
    void OnHintUsed();
    void OnCoinAmountChanged();
    int CountBlackSquares() const;

    void StartNewCycle(const Engine::DateTime& nowUtc, bool carryMissed);
    void CarryUnclaimedToMissed();
    const DayQuests* SelectDayBlock(int dayIndex) const;
    // The stored end; false when the text cannot be read.
    bool ParseCycleEnd(Engine::DateTime& end) const;
    bool HasCycleEnd() const;

    const Contracts::QuestDefinition* QuestAt(int index) const;
    bool IsQuestDone(int index) const;
    // The tier at the quest's "lv"; none when the index is outside the ladder or the tier is missing.
    const Contracts::QuestLevel* CurrentTier(int index) const;
    int RemainingTargetSum(int index) const;
    bool AllQuestsCompleted() const;
    // Adds `delta` to every quest of the kind; saves and notifies once when any changed.
    void AddProgressToType(Contracts::QuestType type, int delta);
    void GrantReward(int rewardType, int amount);
    void AppendMissed(const Contracts::QuestReward& reward);
    void Save();
    void SaveAndNotify();

    GameplayContracts::Coin::ICoinData* _coinData = nullptr;
    GameplayContracts::Hint::IHintData* _hintData = nullptr;
    Levels::ILevelDataProvider* _levelDataProvider = nullptr;
    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;

    std::optional<Config> _config;
    Engine::Notification<> _onStateChanged;
    int _lastCoinAmount = 0;
    SaveableData _saveableData;
};

}  // namespace Lexaline::DailyQuest
