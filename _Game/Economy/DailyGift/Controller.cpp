/*
 * Keeps today's reward list in _rewards beside the date it was built for, _rewardsBoundForDate,
 * and answers the popup's questions from that pair. Queries that depend on the day go through
 * EnsureRewardsForToday, which rebuilds the list when the date text has changed. Claims are
 * positions in the built list, stored with their date, so they lapse when the day changes.
 * MarkClaimed and MarkStageBSeen update the record, save it and then notify the handlers.
 */
#include "_Game/Economy/DailyGift/Controller.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/RemoteConfig/RC.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Core/DateUtilities/LocalDateUtility.h"
#include "_Game/Core/DateUtilities/ServerDateUtility.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Economy/EconomySupport.h"
#include "_Game/GlobalSignals/Economy/EconomySignals.h"

namespace Lexaline::Economy::DailyGift {

using GameplayContracts::Economy::CollectibleType;
using Kovrin::Quillon::ServiceLocator::ContextExtensions;
using Kovrin::Tamber::Core::RC;
using Kovrin::Tamber::Core::RemoteConfigManager;

namespace {

// Absent text matches nothing. The sizes are compared first because std::equal takes its length
// from the first range only and would read past a shorter `expected`. The casts matter because
// std::tolower is undefined for negative char values.
bool EqualsIgnoringCase(const std::optional<std::string>& text, std::string_view expected) {
    if (!text || text->size() != expected.size()) return false;
    return std::equal(text->begin(), text->end(), expected.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

bool HasEntries(const std::optional<Controller::RewardList>& list) { return list && !list->empty(); }

// The largest amount one reward may give, as for the other remote amounts: coins as the in-game rewarded offer's,
// hints as the hint record's.
constexpr int MaxCoinAmount = 10000;
constexpr int MaxHintAmount = 1000;

}  // namespace

// A missing or unknown type counts as Free, so a misspelt "rewarded" yields a reward without an ad
// type.
Controller::RewardType Controller::RewardEntry::Type() const {
    return EqualsIgnoringCase(type, REWARD_TYPE_REWARDED) ? RewardType::Rewarded : RewardType::Free;
}

// A missing or unknown currency falls back to Coin, which also decides the cap used in
// BuildRewards.
CollectibleType Controller::RewardEntry::Currency() const {
    return EqualsIgnoringCase(currency, REWARD_CURRENCY_HINT) ? CollectibleType::Hint : CollectibleType::Coin;
}

void Controller::Initialize() {
    // Read before ReadConfig, because Today() consults the stored claim day when the date and the
    // list are set up.
    _saveableData = EconomySupport::ReadRecord<SaveableData>(SAVE_KEY, Core::PersistentDataService::DefaultDomain);
    ReadConfig();
    ContextExtensions::FollowEvent<GlobalSignals::Economy::DailyGiftAdminReset>(
        this, ENGINE_CALLBACK(this, Controller, OnAdminReset));
}

// The fetch listener may still be waiting if no fetch has succeeded, so it is removed here;
// otherwise it could call into a dismissed controller. A failure to unfollow the event is
// swallowed so that it does not escape Dismiss.
void Controller::Dismiss() {
    EconomySupport::RemoveFetchListener(ENGINE_CALLBACK(this, Controller, OnRemoteConfigFetched));
    try {
        ContextExtensions::UnfollowEvent<GlobalSignals::Economy::DailyGiftAdminReset>(
            this, ENGINE_CALLBACK(this, Controller, OnAdminReset));
    } catch (...) {
    }
}

void Controller::ReadConfig() {
    if (auto local = EconomySupport::ReadResource<Config>(CONFIG_PATH)) {
        _config = std::move(*local);
    } else {
        _config = Config{};
        _config.enabled = false;  // the error is logged; the gift stays off rather than failing the scene
    }
    // Binding the date together with the list keeps the first query of the same day from
    // rebuilding it and raising a change. Both are ready before RunAtFetchEnd, which may replace
    // them at once.
    _rewardsBoundForDate = GetTodayDateString();
    RebuildRewards();
    EconomySupport::RunAtFetchEnd(ENGINE_CALLBACK(this, Controller, OnRemoteConfigFetched));
}

void Controller::OnRemoteConfigFetched() {
    EconomySupport::RemoveFetchListener(ENGINE_CALLBACK(this, Controller, OnRemoteConfigFetched));
    std::optional<Config> remote = RemoteConfigManager::GetJsonClass<std::optional<Config>>(RC::daily_gift_config,
                                                                                             std::nullopt);
    if (!remote) return;
    const bool anyDay = remote->rewardsByDay && !remote->rewardsByDay->empty();
    // A remote value whose two lists are both absent or empty is dropped whole, its enabled and
    // minLevel included, and the local configuration stays.
    if (!HasEntries(remote->defaultRewards) && !anyDay) return;
    _config = std::move(*remote);
    _rewardsBoundForDate = GetTodayDateString();
    RebuildRewards();
    RaiseStateChanged();
}

std::string Controller::FormatDate(const Engine::DateTime& date) {
    // The ten characters of a four-digit year's date and the terminator fit in 16. Zero padding
    // gives each day a single spelling (5 March ends in "-03-05"), which the text comparisons of
    // dates rely on.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year(), date.Month(), date.Day());
    return text;
}

// Time travel is added only to the server's time, since LocalDateUtility::Now already includes it.
Engine::DateTime Controller::Now() {
    if (Core::ServerDateUtility::IsServerBased()) {
        return Core::ServerDateUtility::LocalNow() + Core::LocalDateUtility::TimeTravelled();
    }
    return Core::LocalDateUtility::Now();
}

// Returns the later of the clock's day and the stored claim day. With a claim on the 10th and the
// clock set back to the 8th the result is the 10th, so the claims still count; a new day starts
// once the clock reaches the 11th.
Engine::DateTime Controller::Today() const {
    const Engine::DateTime today = Now().Date();
    const std::optional<std::string>& claimed = _saveableData._lastClaimedLocalDate;
    int year = 0, month = 0, day = 0;
    // The stored text must parse and name a real day before a DateTime is built from it; otherwise
    // the clock's day is used. The month is tested before DaysInMonth receives it.
    if (!claimed || std::sscanf(claimed->c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3 || year < 1 ||
        month < 1 || month > 12 || day < 1 || day > Engine::DateTime::DaysInMonth(year, month)) {
        return today;
    }
    const Engine::DateTime claimDay(year, month, day);
    return claimDay > today ? claimDay : today;
}

// The time of day is cut off before the day is added, so 23:59 gives the midnight one minute away,
// and exactly 00:00 gives the following midnight, not itself.
Engine::DateTime Controller::CalculateNextLocalMidnight(const Engine::DateTime& localNow) {
    return localNow.Date().AddDays(1);
}

void Controller::EnsureRewardsForToday() {
    const std::string today = GetTodayDateString();
    if (today == _rewardsBoundForDate) return;
    // The new date is stored before the handlers run: a handler that queries the controller then
    // finds the day already bound, instead of rebuilding and raising the event again without end.
    _rewardsBoundForDate = today;
    RebuildRewards();
    RaiseStateChanged();
}

void Controller::RebuildRewards() {
    // GetDayIndex makes the week start on Monday: Monday, value 1, gives (1 + 6) % 7 = 0 and
    // Sunday, value 0, gives 6.
    _rewards = BuildRewards(_config, GetDayIndex(Today().DayOfWeekValue()));
}

// The pointer returned leads into `config` and holds only while that configuration is unchanged;
// null means that no list applies.
const Controller::RewardList* Controller::SelectRewardsForDay(const Config& config, int dayIndex) {
    if (config.rewardsByDay && !config.rewardsByDay->empty()) {
        const auto& days = *config.rewardsByDay;
        // All entries are searched by name before position is considered, so named days may stand
        // in any order. A list without names works by order: index 2, the third entry, serves
        // Wednesday.
        for (const auto& day : days) {
            if (day && EqualsIgnoringCase(day->day, DAY_ABBREVIATIONS[dayIndex]) && HasEntries(day->rewards)) {
                return &*day->rewards;
            }
        }
        const auto position = static_cast<std::size_t>(dayIndex);
        if (position < days.size() && days[position] && HasEntries(days[position]->rewards)) {
            return &*days[position]->rewards;
        }
    }
    if (HasEntries(config.defaultRewards)) return &*config.defaultRewards;
    return nullptr;
}

std::vector<Controller::RewardEntry> Controller::BuildRewards(const Config& config, int dayIndex) {
    std::vector<RewardEntry> rewards;
    if (const RewardList* source = SelectRewardsForDay(config, dayIndex)) {
        for (const auto& entry : *source) {
            // Dropping entries shifts the later ones: amounts 50, 0, 20 become indices 0 and 1.
            // Claims and queries use these indices, not the positions in the configuration.
            if (!entry || entry->amount <= 0) continue;
            RewardEntry reward = *entry;
            const bool hint = reward.Currency() == CollectibleType::Hint;
            // Too large an amount is lowered, not dropped: 25000 coins become 10000.
            reward.amount = EconomySupport::ClampAmount(reward.amount, hint ? MaxHintAmount : MaxCoinAmount,
                                                        hint ? "daily gift hint amount" : "daily gift coin amount");
            rewards.push_back(std::move(reward));
        }
    }
    return rewards;
}

bool Controller::IsEnabled() {
    EnsureRewardsForToday();
    return _config.enabled && !_rewards.empty();
}

// The reference is to the live list, which a rebuild replaces. Copy what must outlast a later
// query or a configuration change.
const std::vector<Controller::RewardEntry>& Controller::Rewards() {
    EnsureRewardsForToday();
    return _rewards;
}

// Only the first free reward decides, so a list made up of rewarded entries never opens by itself.
// The showPopupAuto setting is not consulted here.
bool Controller::ShouldShowAuto(int currentLevel) {
    if (!IsEnabled() || currentLevel < _config.minLevel) return false;
    const int first = FirstFreeRewardIndex();
    return first >= 0 && !IsClaimed(first);
}

bool Controller::CanOpenManually(int currentLevel) {
    return IsEnabled() && currentLevel >= _config.minLevel && HasAnyClaimableToday();
}

// The window start reaches the list's size only when every reward is claimed; an empty list gives
// 0 < 0, so nothing is claimable.
bool Controller::HasAnyClaimableToday() { return WindowStartIndex() < static_cast<int>(_rewards.size()); }

bool Controller::HasSeenStageBToday() {
    EnsureRewardsForToday();
    return _saveableData._lastStageBSeenLocalDate == _rewardsBoundForDate;
}

int Controller::FirstFreeRewardIndex() {
    EnsureRewardsForToday();
    for (std::size_t i = 0; i < _rewards.size(); ++i) {
        if (_rewards[i].Type() == RewardType::Free) return static_cast<int>(i);
    }
    return -1;
}

bool Controller::HasClaimedFirstToday() {
    const int first = FirstFreeRewardIndex();
    return first >= 0 && IsClaimed(first);
}

// Makes no day check of its own, so callers run EnsureRewardsForToday first. A stored index beyond
// the current list counts as unclaimed.
bool Controller::IsClaimedToday(int index) const {
    if (index < 0 || index >= static_cast<int>(_rewards.size())) return false;
    if (_saveableData._lastClaimedLocalDate != _rewardsBoundForDate || !_saveableData._claimedIndices) return false;
    const auto& claimed = *_saveableData._claimedIndices;
    return std::find(claimed.begin(), claimed.end(), index) != claimed.end();
}

bool Controller::IsClaimed(int index) {
    EnsureRewardsForToday();
    return IsClaimedToday(index);
}

bool Controller::CanClaim(int index) {
    EnsureRewardsForToday();
    return index >= 0 && index < static_cast<int>(_rewards.size()) && !IsClaimedToday(index);
}

std::optional<Controller::RewardEntry> Controller::GetReward(int index) {
    EnsureRewardsForToday();
    if (index < 0 || index >= static_cast<int>(_rewards.size())) return std::nullopt;
    return _rewards[static_cast<std::size_t>(index)];
}

// Stops at the first unclaimed reward, whatever is claimed after it: with four rewards and claims
// 0, 1 and 3 it returns 2.
int Controller::WindowStartIndex() {
    EnsureRewardsForToday();
    int index = 0;
    while (index < static_cast<int>(_rewards.size()) && IsClaimedToday(index)) ++index;
    return index;
}

// Claimed entries after the window start are kept: with four rewards, claims 0 and 2 and a count
// of 3, it returns entries 1, 2 and 3. A count of zero or less gives an empty list.
std::vector<Controller::RewardEntry> Controller::GetVisibleEntries(int visibleCount) {
    const int start = WindowStartIndex();
    std::vector<RewardEntry> visible;
    for (int i = start; i < static_cast<int>(_rewards.size()) && static_cast<int>(visible.size()) < visibleCount;
         ++i) {
        visible.push_back(_rewards[static_cast<std::size_t>(i)]);
    }
    return visible;
}

std::vector<bool> Controller::ClaimedFlags() {
    EnsureRewardsForToday();
    std::vector<bool> flags;
    for (int i = 0; i < static_cast<int>(_rewards.size()); ++i) flags.push_back(IsClaimedToday(i));
    return flags;
}

bool Controller::AddClaim(SaveableData& record, const std::string& date, int index) {
    if (record._lastClaimedLocalDate != date) {
        record.ClaimedIndices().clear();
        record._lastClaimedLocalDate = date;
    }
    std::vector<int>& claimed = record.ClaimedIndices();
    if (std::find(claimed.begin(), claimed.end(), index) != claimed.end()) return false;
    claimed.push_back(index);
    return true;
}

// CanClaim also refreshes the day, so the claim is recorded under the current date. A repeated or
// out-of-range index neither saves nor notifies. Paying out the reward is left to the caller.
void Controller::MarkClaimed(int index) {
    if (!CanClaim(index)) return;
    AddClaim(_saveableData, _rewardsBoundForDate, index);
    Save();
    RaiseStateChanged();
}

std::string Controller::TodayDate() {
    EnsureRewardsForToday();
    return _rewardsBoundForDate;
}

bool Controller::MarkClaimedInRecord(const std::string& date, int index) {
    // Works on a fresh copy from storage, not on a controller's own record. A controller still in
    // use would overwrite this claim at its next Save.
    SaveableData record = EconomySupport::ReadRecord<SaveableData>(SAVE_KEY, Core::PersistentDataService::DefaultDomain);
    if (record._lastClaimedLocalDate == date) {
        const std::vector<int>& claimed = record.ClaimedIndices();
        if (std::find(claimed.begin(), claimed.end(), index) != claimed.end()) return false;
    }
    AddClaim(record, date, index);
    Core::PersistentDataService::SaveData(SAVE_KEY, record);
    return true;
}

void Controller::MarkStageBSeen() {
    EnsureRewardsForToday();
    if (_saveableData._lastStageBSeenLocalDate == _rewardsBoundForDate) return;
    _saveableData._lastStageBSeenLocalDate = _rewardsBoundForDate;
    Save();
    RaiseStateChanged();
}

// Clearing the claim date also lifts the lower limit it sets in Today(), so the next query follows
// the clock even if that means an earlier day.
void Controller::OnAdminReset() {
    _saveableData.ClaimedIndices().clear();
    _saveableData._lastClaimedLocalDate.reset();
    _saveableData._lastStageBSeenLocalDate.reset();
    Save();
    RaiseStateChanged();
}

void Controller::Save() { Core::PersistentDataService::SaveData(SAVE_KEY, _saveableData); }

void Controller::RaiseStateChanged() { EconomySupport::InvokeGuarded(OnStateChanged, "OnStateChanged"); }

}  // namespace Lexaline::Economy::DailyGift
