#pragma once
// The daily-gift rules of the home scene: today's reward list by weekday, the claims of today and the questions of the
// popup. A day is a local calendar day of LocalDateUtility::Now (device time plus the admin time travel), as the text
// "yyyy-MM-dd"; nothing carries over from one day to the next.
//
// Configuration: the built-in resource "DailyGiftConfig" (a missing or unreadable one disables the gift and logs an
// error), replaced whole by the remote key "daily_gift_config" when it reads and has rewards in one of its lists
// (at creation when the run's fetch has ended, else at the first successful fetch). Today's list: the first
// rewardsByDay entry whose day matches (case ignored) with a non-empty list, else the entry at the weekday's position
// (Monday first) when it has a non-empty list, else defaultRewards; missing entries and amounts <= 0 are dropped.
//
// Saved record "daily_gift_data" in "Default": {"d": date of the claims, "c": claimed indices, "sb": last date the
// reward list was seen}; claims count only while "d" is today. A change of day is noticed at the next query, which
// rebuilds the list and raises OnStateChanged. OnStateChanged handlers run guarded, after the save. Main thread.

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Callback.h"
#include "Engine/Core/DateTime.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Tamber/Json/TamberJson.h"
#include "_Game/GameplayContracts/EconomyContracts/CollectibleType.h"

namespace Lexaline::Economy::DailyGift {

class Controller : public Kovrin::Quillon::ServiceLocator::IInitializable,
                   public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* SAVE_KEY = "daily_gift_data";
    static constexpr const char* CONFIG_PATH = "DailyGiftConfig";
    static constexpr const char* DATE_FORMAT = "yyyy-MM-dd";
    static constexpr const char* REWARD_TYPE_REWARDED = "rewarded";
    static constexpr const char* REWARD_CURRENCY_HINT = "hint";
    static constexpr const char* DAY_ABBREVIATIONS[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

    enum class RewardType : int { Free = 0, Rewarded = 1 };

    struct RewardEntry {
        std::optional<std::string> type;
        std::optional<std::string> currency;
        int amount = 0;
        RewardType Type() const;
        GameplayContracts::Economy::CollectibleType Currency() const;
        TAMBER_JSON_RECORD(RewardEntry, TAMBER_JSON_FIELD(type), TAMBER_JSON_FIELD(currency),
                           TAMBER_JSON_FIELD(amount))
    };
    using RewardList = std::vector<std::optional<RewardEntry>>;

    struct DayRewards {
        std::optional<std::string> day;
        std::optional<RewardList> rewards;
        TAMBER_JSON_RECORD(DayRewards, TAMBER_JSON_FIELD(day), TAMBER_JSON_FIELD(rewards))
    };

    struct Config {
        bool enabled = true;
        int minLevel = 2;
        bool showPopupAuto = true;
        bool showStageB = true;
        std::optional<RewardList> defaultRewards;
        std::optional<std::vector<std::optional<DayRewards>>> rewardsByDay;
        TAMBER_JSON_RECORD(Config, TAMBER_JSON_FIELD(enabled), TAMBER_JSON_FIELD(minLevel),
                           TAMBER_JSON_FIELD(showPopupAuto), TAMBER_JSON_FIELD(showStageB),
                           TAMBER_JSON_FIELD(defaultRewards), TAMBER_JSON_FIELD(rewardsByDay))
    };

    struct SaveableData {
        std::optional<std::string> _lastClaimedLocalDate;
        std::optional<std::vector<int>> _claimedIndices;
        std::optional<std::string> _lastStageBSeenLocalDate;
        std::vector<int>& ClaimedIndices() {
            if (!_claimedIndices) _claimedIndices.emplace();
            return *_claimedIndices;
        }
        TAMBER_JSON_RECORD(SaveableData, TAMBER_JSON_FIELD(_lastClaimedLocalDate, JsonAlias("d")),
                           TAMBER_JSON_FIELD(_claimedIndices, JsonAlias("c")),
                           TAMBER_JSON_FIELD(_lastStageBSeenLocalDate, JsonAlias("sb")))
    };

    std::vector<Engine::Callback<void()>> OnStateChanged;

    void Initialize() override;
    void Dismiss() override;

    bool IsEnabled();
    int MinLevel() const { return _config.minLevel; }
    bool ShowPopupAuto() const { return _config.showPopupAuto; }
    bool ShowStageB() const { return _config.showStageB; }
    const std::vector<RewardEntry>& Rewards();
    bool ShouldShowAuto(int currentLevel);
    bool CanOpenManually(int currentLevel);
    bool HasAnyClaimableToday();
    bool HasSeenStageBToday();
    int FirstFreeRewardIndex();
    bool HasClaimedFirstToday();
    bool IsClaimed(int index);
    bool CanClaim(int index);
    std::optional<RewardEntry> GetReward(int index);
    int WindowStartIndex();
    std::vector<RewardEntry> GetVisibleEntries(int visibleCount);
    std::vector<bool> ClaimedFlags();
    void MarkClaimed(int index);
    // Today's date as the claims record it ("yyyy-MM-dd").
    std::string TodayDate();
    // Records the claim of `index` on `date` in the saved record itself, for a reward paid after the scene's rules
    // service has gone (a rewarded ad that ended later); false, with nothing written, when that day's record has it.
    static bool MarkClaimedInRecord(const std::string& date, int index);
    void MarkStageBSeen();
    void OnAdminReset();

    static Engine::DateTime CalculateNextLocalMidnight(const Engine::DateTime& localNow);
    static int GetDayIndex(Engine::DayOfWeek dayOfWeek) { return (static_cast<int>(dayOfWeek) + 6) % 7; }
    static std::string FormatDate(const Engine::DateTime& date);
    // Today's list for a weekday index (Monday 0) under a configuration.
    static std::vector<RewardEntry> BuildRewards(const Config& config, int dayIndex);

    const SaveableData& Record() const { return _saveableData; }

    // The gift's clock: the server's time in the device's zone once this run has it, else the device clock; both
    // with the admin time travel of LocalDateUtility.
    static Engine::DateTime Now();

private:
    // Today's date (midnight): the clock's, but never a day before the stored claim day, so that turning the device
    // clock back does not start a new day.
    Engine::DateTime Today() const;
    std::string GetTodayDateString() const { return FormatDate(Today()); }
    static const RewardList* SelectRewardsForDay(const Config& config, int dayIndex);
    void ReadConfig();
    void OnRemoteConfigFetched();
    void EnsureRewardsForToday();
    void RebuildRewards();
    void Save();
    void RaiseStateChanged();
    bool IsClaimedToday(int index) const;
    // Adds the claim of `index` on `date` to the record (a record of another day starts over); false when it is there.
    static bool AddClaim(SaveableData& record, const std::string& date, int index);

    Config _config;
    SaveableData _saveableData;
    std::vector<RewardEntry> _rewards;
    std::string _rewardsBoundForDate;
};

}  // namespace Lexaline::Economy::DailyGift
