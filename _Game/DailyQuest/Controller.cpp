/*
 * Runs a daily set of tiered quests from configuration to payout. The local config is used until a
 * remote fetch completes; EvaluateCycle then keeps the saved cycle or starts a new one, moving
 * rewards that were reached but not claimed into a pending list. Level, hint and coin events add
 * progress to the saved record, whose lists run parallel with one entry per quest, and claims
 * raise a quest's level and pay out. The record must pass its structure check before a quest is
 * indexed. Resolve has to run before Initialize, which reads the injected coin data.
 */
#include "_Game/DailyQuest/Controller.h"

#include <algorithm>
#include <climits>

#include "Engine/Core/Debug.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/RemoteConfig/RC.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Core/DateUtilities/DateFunctions.h"
#include "_Game/Core/DateUtilities/LocalDateUtility.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Economy/EconomySupport.h"
#include "_Game/GlobalSignals/Hint/HintSignals.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/ProgressiveEvent/CycleEndText.h"

namespace Lexaline::DailyQuest {

using Contracts::CollectibleType;
using Contracts::QuestDefinition;
using Contracts::QuestLevel;
using Contracts::QuestList;
using Contracts::QuestProgress;
using Contracts::QuestReward;
using Contracts::QuestType;
using Contracts::RewardList;
using Core::LocalDateUtility;
using Core::PersistentDataService;
using Economy::EconomySupport;
using Engine::DateTime;
using Kovrin::Quillon::ServiceLocator::ContextExtensions;
using Kovrin::Tamber::Core::RC;
using Kovrin::Tamber::Core::RemoteConfigManager;
using ProgressiveEvent::CycleEndText;

namespace {

constexpr const char* Prefix = "[DailyQuest] ";

// Totals are summed in long long and narrowed through this, so one that is too large sticks at
// INT_MAX instead of wrapping to a negative number.
int ClampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// Changes A to Z only, so the result does not depend on the locale and other bytes pass through as
// they are.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The size test must come first: std::equal reads as many characters of `b` as `a` has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::size_t Count(const Controller::IntList& list) { return list ? list->size() : 0; }

// Drops the missing tiers of every ladder of `quests`, logging each quest that had any.
void DropMissingTiers(std::optional<QuestList>& quests, const char* where) {
    if (!quests) return;
    for (auto& quest : *quests) {
        if (!quest || !quest->levels) continue;
        auto& levels = *quest->levels;
        const auto before = levels.size();
        // Later tiers move down to close the gap, so a ladder of [a, missing, b] ends up with a as
        // level 0 and b as level 1.
        std::erase_if(levels, [](const std::optional<QuestLevel>& tier) { return !tier.has_value(); });
        if (levels.size() != before) {
            Engine::Debug::LogError(Prefix + std::string("Dropped ") + std::to_string(before - levels.size()) +
                                    " missing tier(s) of a " +
                                    std::string(Contracts::QuestTypeName(quest->QuestTypeEnum())) + " quest in " +
                                    where);
        }
    }
}

// Keeps the first QUEST_ROW_SLOTS present quests of a day (logged when there were more).
void KeepRowSlots(std::optional<QuestList>& quests, const char* where) {
    if (!quests) return;
    int present = 0;
    for (std::size_t i = 0; i < quests->size(); ++i) {
        // Missing entries do not use up a row. If there were 3 slots, [a, missing, b, c, d] would
        // be cut at index 4, where the fourth present quest stands.
        if (!(*quests)[i] || ++present <= Contracts::QUEST_ROW_SLOTS) continue;
        // Counted before the resize, which throws away the very entries being reported.
        const auto extra = std::count_if(quests->begin() + static_cast<std::ptrdiff_t>(i), quests->end(),
                                         [](const auto& quest) { return quest.has_value(); });
        quests->resize(i);
        Engine::Debug::LogError(Prefix + std::string("Dropped ") + std::to_string(extra) + " quest(s) beyond the " +
                                std::to_string(Contracts::QUEST_ROW_SLOTS) + " rows of the popup in " + where);
        return;
    }
}

// Makes the copy that a cycle saves, so a config that changes later leaves the quests of the
// running cycle alone.
QuestList CloneQuests(const QuestList& quests) {
    QuestList copy;
    copy.reserve(quests.size());
    for (const auto& quest : quests) {
        if (!quest) continue;  // a missing definition is dropped
        QuestDefinition definition;
        definition.questType = quest->questType;
        if (quest->levels) {
            for (const auto& tier : *quest->levels) {
                // A missing tier stays a missing entry, a missing reward stays missing.
                definition.levels->push_back(tier ? std::optional<QuestLevel>(QuestLevel{tier->target, tier->reward})
                                                  : std::nullopt);
            }
        }
        copy.push_back(std::move(definition));
    }
    return copy;
}

// Normalised once from an empty config and then shared; StartNewCycle falls back on it when no
// config has been read.
const Controller::Config& DefaultConfig() {
    static const Controller::Config config = Controller::NormalizeConfig(std::nullopt, nullptr);
    return config;
}

}  // namespace

// The lists are read with the same index, so they must all be as long as ActiveQuests. Methods
// that index them rely on this check and do no bounds tests of their own. An empty quest list
// counts as invalid too.
bool Controller::SaveableData::IsSaveStructureValid() const {
    if (!ActiveQuests || ActiveQuests->empty()) return false;
    const std::size_t n = ActiveQuests->size();
    return QuestTypes && QuestTypes->size() == n && Levels && Levels->size() == n && Progress &&
           Progress->size() == n && LastSeenProgress && LastSeenProgress->size() == n;
}

// Picks `config`, else `fallback`, else an empty Config, then fills in the top-level lists.
// Afterwards defaultQuests and defaultAllCompleteRewards are present, which lets StartNewCycle
// dereference them without a test. The quests of a day block may still be missing; the defaults
// then stand in for them.
Controller::Config Controller::NormalizeConfig(std::optional<Config> config, const Config* fallback) {
    Config result = config ? std::move(*config) : (fallback ? *fallback : Config{});
    if (!result.defaultQuests) result.defaultQuests.emplace();
    if (!result.defaultAllCompleteRewards) result.defaultAllCompleteRewards.emplace();
    if (!result.questsByDay) result.questsByDay.emplace();
    DropMissingTiers(result.defaultQuests, "defaultQuests");
    KeepRowSlots(result.defaultQuests, "defaultQuests");
    for (auto& block : *result.questsByDay) {
        if (!block) continue;
        DropMissingTiers(block->quests, "questsByDay");
        KeepRowSlots(block->quests, "questsByDay");
    }
    return result;
}

// Adding 6 modulo 7 turns the week by one day: weekday value 1 becomes index 0, and value 0
// becomes index 6.
int Controller::GetDayIndex() { return (static_cast<int>(LocalDateUtility::Now().DayOfWeekValue()) + 6) % 7; }

void Controller::Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
    in(_coinData);
    in(_hintData);
    in(_levelDataProvider);
    in(_playerLevelDataProvider);
}

// The saved record and the config must both be in place before the cycle is evaluated, and the
// cycle must be current before events can add progress to it.
void Controller::Initialize() {
    Load();
    ReadConfig();
    EvaluateCycle();
    ContextExtensions::FollowEvent<GlobalSignals::Level::LevelCompleted>(
        this, ENGINE_CALLBACK(this, Controller, OnLevelCompleted),
        GlobalSignals::Level::LevelCompletedPriorityOrder::UPDATE_DAILY_QUEST);
    ContextExtensions::FollowEvent<GlobalSignals::Hint::HintUsed>(this, ENGINE_CALLBACK(this, Controller, OnHintUsed),
                                                                  0);
    // The baseline is taken before subscribing, so the first notice counts only the change since
    // now and not the whole balance.
    _lastCoinAmount = _coinData->CoinAmount();
    _coinData->CoinAmountChanged().push_back(ENGINE_CALLBACK(this, Controller, OnCoinAmountChanged));
}

// Each removal has its own try block, so one that throws does not keep the next from running. The
// callbacks name the same methods that Initialize registered.
void Controller::Dismiss() {
    try {
        ContextExtensions::UnfollowEvent<GlobalSignals::Level::LevelCompleted>(
            this, ENGINE_CALLBACK(this, Controller, OnLevelCompleted));
    } catch (...) {
    }
    try {
        ContextExtensions::UnfollowEvent<GlobalSignals::Hint::HintUsed>(this,
                                                                        ENGINE_CALLBACK(this, Controller, OnHintUsed));
    } catch (...) {
    }
    try {
        if (_coinData) std::erase(_coinData->CoinAmountChanged(), ENGINE_CALLBACK(this, Controller, OnCoinAmountChanged));
    } catch (...) {
    }
    EconomySupport::RemoveFetchListener(ENGINE_CALLBACK(this, Controller, OnFetchComplete));
}

// --- configuration ---------------------------------------------------------------------------------------------------

void Controller::Load() {
    _saveableData = EconomySupport::ReadRecord<SaveableData>(SAVE_KEY, PersistentDataService::DefaultDomain);
}

Controller::Config Controller::ReadLocalConfig() {
    return NormalizeConfig(EconomySupport::ReadResource<Config>(CONFIG_RESOURCE), nullptr);
}

void Controller::ReadConfig() {
    Config local = ReadLocalConfig();
    // The local config is set before the fetch status is looked at, so EvaluateCycle has something
    // to work with while a fetch is still pending.
    _config = local;
    if (RemoteConfigManager::FetchStatus.has_value()) {
        ApplyRemoteConfig(local);
    } else {
        RemoteConfigManager::AddFetchListener(ENGINE_CALLBACK(this, Controller, OnFetchComplete));
    }
}

void Controller::ApplyRemoteConfig(const Config& local) {
    // The local config serves twice: as the default handed to the remote lookup, and as the
    // fallback when that lookup gives no value.
    _config = NormalizeConfig(RemoteConfigManager::GetJsonClass<Config>(RC::daily_quest_config, local), &local);
}

// Runs for one fetch only, as it removes its own listener first. The cycle is evaluated again
// because the new config may enable the quests; a cycle that has not ended keeps the quests it was
// started with.
void Controller::OnFetchComplete() {
    EconomySupport::RemoveFetchListener(ENGINE_CALLBACK(this, Controller, OnFetchComplete));
    const Config local = ReadLocalConfig();
    _config = local;
    ApplyRemoteConfig(local);
    EvaluateCycle();
}

bool Controller::IsUnlocked() const {
    return IsEnabled() && _playerLevelDataProvider &&
           _playerLevelDataProvider->CurrentLevelIndex() >= _config->unlockLevel;
}

// --- cycle -----------------------------------------------------------------------------------------------------------

bool Controller::HasCycleEnd() const { return _saveableData.CycleEndUtc && !_saveableData.CycleEndUtc->empty(); }

bool Controller::ParseCycleEnd(DateTime& end) const {
    return HasCycleEnd() && CycleEndText::TryParse(*_saveableData.CycleEndUtc, end);
}

// Without a readable end the answer is the current time, so a countdown built on it shows nothing
// left.
DateTime Controller::CycleEndTimeUtc() const {
    DateTime end;
    return ParseCycleEnd(end) ? end : LocalDateUtility::UtcNow();
}

// Keeps a valid record whose end lies ahead. A record past its end is replaced with carry-over,
// while a first run, a broken record or an unreadable end starts afresh without it.
void Controller::EvaluateCycle() {
    if (!IsEnabled()) return;
    const DateTime now = LocalDateUtility::UtcNow();
    bool carry = false;
    if (HasCycleEnd() && _saveableData.IsSaveStructureValid()) {
        DateTime end;
        if (!ParseCycleEnd(end)) {
            Engine::Debug::LogWarning(Prefix + std::string("Unreadable cycle end \"") + *_saveableData.CycleEndUtc +
                                      "\" - starting a new cycle without carry-over");
        } else if (now < end) {
            // Returns without saving or notifying, so calling this often costs little while a
            // cycle runs.
            return;
        } else {
            // The end itself is already outside the cycle: when `now` equals `end`, the next one
            // starts.
            carry = true;
        }
    }
    StartNewCycle(now, carry);
    _onStateChanged.Invoke();
}

// A block that names the day wins wherever it stands in the list; failing that, the entry at the
// day's own position is taken. The pointer leads into _config and is good only until that is
// replaced.
const Controller::DayQuests* Controller::SelectDayBlock(int dayIndex) const {
    const auto& blocks = _config->questsByDay;
    if (!blocks || blocks->empty()) return nullptr;
    for (const auto& block : *blocks) {
        if (block && block->day && EqualsIgnoreCase(*block->day, DAY_ABBREVIATIONS[dayIndex])) return &*block;
    }
    if (static_cast<std::size_t>(dayIndex) < blocks->size() && (*blocks)[static_cast<std::size_t>(dayIndex)]) {
        return &*(*blocks)[static_cast<std::size_t>(dayIndex)];
    }
    return nullptr;
}

void Controller::StartNewCycle(const DateTime& nowUtc, bool carryMissed) {
    if (!_config) _config = DefaultConfig();
    // Must come before the record is overwritten below, since it reads the old quests, levels and
    // progress.
    if (carryMissed) CarryUnclaimedToMissed();
    const DayQuests* block = SelectDayBlock(GetDayIndex());
    // Quests and final rewards fall back separately, so a day block may give its own quests and
    // still use the default final rewards.
    const QuestList& quests = block && block->quests && !block->quests->empty() ? *block->quests
                                                                                : *_config->defaultQuests;
    const RewardList& rewards = block && block->allCompleteRewards && !block->allCompleteRewards->empty()
                                    ? *block->allCompleteRewards
                                    : *_config->defaultAllCompleteRewards;
    auto& record = _saveableData;
    // The pending reward lists are not touched here, so missed rewards last over any number of
    // cycles until they are collected.
    record.ActiveQuests = CloneQuests(quests);
    record.ActiveAllCompleteRewards = rewards;
    record.CycleEndUtc =
        CycleEndText::Format(Core::DateFunctions::CalculateNextDailyCycleEnd(nowUtc, _config->resetHourLocal));
    // Measured on the copy, which has already dropped missing quests; the config list may be
    // longer. Sizing the lists by it is what makes the new record pass IsSaveStructureValid.
    const std::size_t n = record.ActiveQuests->size();
    record.QuestTypes.emplace();
    for (const auto& quest : *record.ActiveQuests) record.QuestTypes->push_back(quest->questType);
    record.Levels = std::vector<int>(n, 0);
    record.Progress = std::vector<int>(n, 0);
    record.LastSeenProgress = std::vector<int>(n, 0);
    record.AllRewardClaimed = false;
    record.LastSeenCompletedTiers = 0;
    Save();
}

// Walks each ladder from its first unclaimed tier as if the player had claimed every tier the
// progress pays for. With targets 5 and 10 and a progress of 12, the first reward is carried and 5
// is taken off; the remaining 7 is short of 10, so the walk stops.
void Controller::CarryUnclaimedToMissed() {
    if (!_saveableData.IsSaveStructureValid()) return;
    bool allReached = true;
    const int count = static_cast<int>(_saveableData.ActiveQuests->size());
    for (int q = 0; q < count; ++q) {
        const QuestDefinition* quest = QuestAt(q);
        if (!quest || !quest->levels) continue;
        const auto& levels = *quest->levels;
        long long progress = (*_saveableData.Progress)[static_cast<std::size_t>(q)];
        // Starts at the saved level, so tiers that were already claimed are not paid a second
        // time.
        int i = std::max((*_saveableData.Levels)[static_cast<std::size_t>(q)], 0);
        while (i < quest->LevelCount()) {
            const auto& tier = levels[static_cast<std::size_t>(i)];
            if (!tier || progress < tier->target) break;
            if (tier->reward) AppendMissed(*tier->reward);
            progress -= tier->target;
            ++i;
        }
        allReached = allReached && i >= quest->LevelCount();
    }
    // The tier count is tested because allReached stays true when there was no ladder to walk. The
    // flag keeps a final reward that was already claimed from being carried.
    if (allReached && TotalTierCount() > 0 && !_saveableData.AllRewardClaimed) {
        for (const auto& reward : AllCompleteRewards()) {
            if (reward) AppendMissed(*reward);
        }
    }
}

// Types and amounts are two lists matched by index, created on first use. With 3 types and 2
// amounts, both are cut to 2 and the new reward becomes the third pair.
void Controller::AppendMissed(const QuestReward& reward) {
    auto& types = _saveableData.PendingRewardTypes;
    auto& amounts = _saveableData.PendingRewardAmounts;
    if (!types) types.emplace();
    if (!amounts) amounts.emplace();
    // Only the paired entries are missed rewards; an unpaired tail would shift every pair appended after it.
    const std::size_t paired = std::min(types->size(), amounts->size());
    types->resize(paired);
    amounts->resize(paired);
    types->push_back(reward.rewardType);
    amounts->push_back(reward.amount);
}

// --- per-quest reads -------------------------------------------------------------------------------------------------

const QuestDefinition* Controller::QuestAt(int index) const {
    const auto& quest = (*_saveableData.ActiveQuests)[static_cast<std::size_t>(index)];
    return quest ? &*quest : nullptr;
}

// A missing quest or ladder counts as done, so AddProgress and Claim turn it away before looking
// for a tier.
bool Controller::IsQuestDone(int index) const {
    const QuestDefinition* quest = QuestAt(index);
    return !quest || !quest->levels || (*_saveableData.Levels)[static_cast<std::size_t>(index)] >= quest->LevelCount();
}

// Null once the level has run off the ladder, so callers test the result even for a valid index.
// The pointer leads into the saved record and does not outlive a change of ActiveQuests.
const QuestLevel* Controller::CurrentTier(int index) const {
    const QuestDefinition* quest = QuestAt(index);
    const int level = (*_saveableData.Levels)[static_cast<std::size_t>(index)];
    if (!quest || !quest->levels || level < 0 || level >= quest->LevelCount()) return nullptr;
    const auto& tier = (*quest->levels)[static_cast<std::size_t>(level)];
    return tier ? &*tier : nullptr;
}

// The most progress a quest can still use, counted from its current tier. With targets 5, 10 and
// 20 at level 1 the sum is 30.
int Controller::RemainingTargetSum(int index) const {
    const QuestDefinition* quest = QuestAt(index);
    if (!quest || !quest->levels) return 0;
    long long sum = 0;
    for (int i = std::max((*_saveableData.Levels)[static_cast<std::size_t>(index)], 0); i < quest->LevelCount(); ++i) {
        const auto& tier = (*quest->levels)[static_cast<std::size_t>(i)];
        if (tier) sum += tier->target;
    }
    return ClampToInt(sum);
}

// Counts claimed tiers, because the level rises in Claim and not when a target is reached.
int Controller::CompletedTierCount() const {
    if (!_saveableData.IsSaveStructureValid()) return 0;
    long long sum = 0;
    for (std::size_t q = 0; q < _saveableData.ActiveQuests->size(); ++q) {
        const auto& quest = (*_saveableData.ActiveQuests)[q];
        // Capped at the length of the ladder, so a saved level that is too high cannot make up for
        // another quest's open tiers.
        sum += std::min((*_saveableData.Levels)[q], quest ? quest->LevelCount() : 0);
    }
    return ClampToInt(sum);
}

int Controller::TotalTierCount() const {
    if (!_saveableData.ActiveQuests) return 0;
    long long sum = 0;
    for (const auto& quest : *_saveableData.ActiveQuests) sum += quest ? quest->LevelCount() : 0;
    return ClampToInt(sum);
}

RewardList Controller::AllCompleteRewards() const {
    return _saveableData.ActiveAllCompleteRewards ? *_saveableData.ActiveAllCompleteRewards : RewardList{};
}

bool Controller::AllQuestsCompleted() const {
    // The test for a positive total keeps a set without tiers from passing as complete on 0 >= 0.
    return _saveableData.IsSaveStructureValid() && TotalTierCount() > 0 && CompletedTierCount() >= TotalTierCount();
}

bool Controller::IsAllCompleteClaimable() const {
    return AllQuestsCompleted() && !_saveableData.AllRewardClaimed && !AllCompleteRewards().empty();
}

// Pending rewards are looked at before the record check, as they can be collected even when the
// current cycle is unusable.
bool Controller::HasClaimableReward() const {
    if (Count(_saveableData.PendingRewardTypes) > 0) return true;
    if (IsAllCompleteClaimable()) return true;
    if (!_saveableData.IsSaveStructureValid()) return false;
    for (int q = 0; q < static_cast<int>(_saveableData.ActiveQuests->size()); ++q) {
        const QuestLevel* tier = IsQuestDone(q) ? nullptr : CurrentTier(q);
        if (tier && (*_saveableData.Progress)[static_cast<std::size_t>(q)] >= tier->target) return true;
    }
    return false;
}

// Gives one view per saved quest, missing ones included, so a position in the result is also the
// index that Claim expects.
std::vector<QuestProgress> Controller::Quests() const {
    std::vector<QuestProgress> views;
    if (!_saveableData.IsSaveStructureValid()) return views;
    for (int q = 0; q < static_cast<int>(_saveableData.ActiveQuests->size()); ++q) {
        const auto at = static_cast<std::size_t>(q);
        const QuestDefinition* quest = QuestAt(q);
        QuestProgress view;
        view.Type = quest ? quest->QuestTypeEnum() : QuestType::None;
        const QuestLevel* tier = nullptr;
        if (IsQuestDone(q)) {
            // A finished quest has no current tier, so it shows its last one as full: a final
            // target of 20 reads 20 of 20.
            if (quest && quest->levels && !quest->levels->empty() && quest->levels->back()) {
                tier = &*quest->levels->back();
            }
            view.Level = quest ? quest->LevelCount() : 0;
            view.Target = tier ? tier->target : 0;
            view.Current = view.Target;
            view.LastSeen = view.Target;
            view.IsAllDone = true;
        } else {
            tier = CurrentTier(q);
            const int progress = (*_saveableData.Progress)[at];
            // Shown from 1 while the saved level starts at 0. After the last claim the saved level
            // equals the ladder length, which the branch above shows unchanged.
            view.Level = (*_saveableData.Levels)[at] + 1;
            view.Target = tier ? tier->target : 0;
            // Progress may run past the current target, so it is cut for display: 12 against a
            // target of 5 shows 5 of 5, and the surplus stays in the record.
            view.Current = std::min(progress, view.Target);
            view.LastSeen = std::min((*_saveableData.LastSeenProgress)[at], view.Target);
            view.IsClaimable = tier && progress >= tier->target;
        }
        view.Reward = tier && tier->reward ? *tier->reward : QuestReward{};
        views.push_back(view);
    }
    return views;
}

std::vector<QuestReward> Controller::PendingMissedRewards() const {
    std::vector<QuestReward> rewards;
    // Reads only the part both lists share, so an entry without its partner is ignored.
    const std::size_t n = std::min(Count(_saveableData.PendingRewardTypes), Count(_saveableData.PendingRewardAmounts));
    for (std::size_t i = 0; i < n; ++i) {
        rewards.push_back(QuestReward{(*_saveableData.PendingRewardTypes)[i], (*_saveableData.PendingRewardAmounts)[i]});
    }
    return rewards;
}

// --- progress --------------------------------------------------------------------------------------------------------

bool Controller::AddProgress(int questIndex, int delta) {
    if (delta <= 0 || !_saveableData.IsSaveStructureValid() || questIndex < 0 ||
        questIndex >= static_cast<int>(_saveableData.ActiveQuests->size()) || IsQuestDone(questIndex)) {
        return false;
    }
    int& progress = (*_saveableData.Progress)[static_cast<std::size_t>(questIndex)];
    // Progress may pass the current tier but not the rest of the ladder. With targets 5 and 10 at
    // level 0 the cap is 15, so 12 plus 8 gives 15. Widening before the addition keeps a large
    // delta from overflowing.
    const int updated =
        ClampToInt(std::min(static_cast<long long>(progress) + delta, static_cast<long long>(RemainingTargetSum(questIndex))));
    // A quest already at its cap reports no change, which spares a save and a notice.
    if (updated == progress) return false;
    progress = updated;
    return true;
}

// Loops over ActiveQuests without testing it, so callers check the record first. Several quests of
// the same type each get the full delta.
void Controller::AddProgressToType(QuestType type, int delta) {
    bool changed = false;
    for (int q = 0; q < static_cast<int>(_saveableData.ActiveQuests->size()); ++q) {
        const QuestDefinition* quest = QuestAt(q);
        // AddProgress stands on the left of the `||` on purpose: the other way round, a first
        // success would skip the call for later quests.
        if (quest && quest->QuestTypeEnum() == type) changed = AddProgress(q, delta) || changed;
    }
    if (changed) SaveAndNotify();
}

// Counts the '.' characters over all pieces of the current level. The row and column values are
// needed for the call but are not used here.
int Controller::CountBlackSquares() const {
    int rows = 0;
    int columns = 0;
    int blanks = 0;
    for (const auto& piece :
         _levelDataProvider->GetPieces(_playerLevelDataProvider->CurrentLevelIndex(), rows, columns)) {
        blanks += static_cast<int>(std::count(piece.begin(), piece.end(), '.'));
    }
    return blanks;
}

void Controller::OnLevelCompleted() {
    if (!IsEnabled()) return;
    // Evaluated before anything is counted, so a level finished after the cycle's end goes to the
    // new quests and not to the expired ones.
    EvaluateCycle();
    if (!IsUnlocked() || !_saveableData.IsSaveStructureValid()) return;
    const int blanks = CountBlackSquares();
    bool changed = false;
    for (int q = 0; q < static_cast<int>(_saveableData.ActiveQuests->size()); ++q) {
        const QuestDefinition* quest = QuestAt(q);
        const QuestType type = quest ? quest->QuestTypeEnum() : QuestType::None;
        // Other quest types get 0, which AddProgress rejects, so they stay unchanged.
        const int delta = type == QuestType::LevelsPassed ? 1 : type == QuestType::BlackSquares ? blanks : 0;
        changed = AddProgress(q, delta) || changed;
    }
    if (changed) SaveAndNotify();
}

void Controller::OnHintUsed() {
    if (!IsUnlocked() || !_saveableData.IsSaveStructureValid()) return;
    AddProgressToType(QuestType::HintsUsed, 1);
}

// The notice carries no amount, so the gain is the difference from the last balance seen. Going
// from 100 to 70 adds nothing and moves the baseline to 70; a rise to 90 then counts as 20.
void Controller::OnCoinAmountChanged() {
    if (!IsEnabled()) return;
    const int coins = _coinData->CoinAmount();
    const long long gain = static_cast<long long>(coins) - _lastCoinAmount;
    // Moved before the unlock test, so coins gained below the unlock level are not credited in one
    // lump later.
    _lastCoinAmount = coins;
    if (gain <= 0 || !IsUnlocked() || !_saveableData.IsSaveStructureValid()) return;
    AddProgressToType(QuestType::CoinsEarned, ClampToInt(gain));
}

// --- claims ----------------------------------------------------------------------------------------------------------

void Controller::Claim(int questIndex) {
    if (questIndex < 0 || !_saveableData.IsSaveStructureValid() ||
        questIndex >= static_cast<int>(_saveableData.ActiveQuests->size()) || IsQuestDone(questIndex)) {
        return;
    }
    const QuestLevel* tier = CurrentTier(questIndex);
    const auto at = static_cast<std::size_t>(questIndex);
    if (!tier || !tier->reward || (*_saveableData.Progress)[at] < tier->target) return;
    // Copied because the payment below can run other code through the coin notice, and the amount
    // must not depend on the record by then.
    const QuestReward reward = *tier->reward;
    const int target = tier->target;
    // The claim is recorded before the payment, whose coin notice re-enters this service and may save.
    (*_saveableData.Levels)[at] += 1;
    (*_saveableData.Progress)[at] = std::max(0, ClampToInt(static_cast<long long>((*_saveableData.Progress)[at]) - target));
    (*_saveableData.LastSeenProgress)[at] = 0;
    // Only the target was taken off, so the surplus counts toward the next tier: 12 against a
    // target of 5 leaves 7.
    Save();
    GrantReward(reward.rewardType, reward.amount);
    _onStateChanged.Invoke();
}

// The flag is set and saved before the payment, so a second call, even one made from a listener
// during payment, ends at the claimable test.
void Controller::ClaimAllReward() {
    if (!IsAllCompleteClaimable()) return;
    const RewardList rewards = AllCompleteRewards();
    _saveableData.AllRewardClaimed = true;
    Save();
    for (const auto& reward : rewards) {
        if (reward) GrantReward(reward->rewardType, reward->amount);
    }
    _onStateChanged.Invoke();
}

void Controller::CollectMissedRewards() {
    // Copied first, because the lists are emptied and saved before any reward is paid; a repeated
    // call then finds nothing to pay.
    const std::vector<QuestReward> rewards = PendingMissedRewards();
    _saveableData.PendingRewardTypes = std::vector<int>{};
    _saveableData.PendingRewardAmounts = std::vector<int>{};
    Save();
    for (const auto& reward : rewards) GrantReward(reward.rewardType, reward.amount);
    _onStateChanged.Invoke();
}

void Controller::GrantReward(int rewardType, int amount) {
    // A type other than coin or hint pays nothing and is not logged.
    switch (static_cast<CollectibleType>(rewardType)) {
        case CollectibleType::Coin:
            _coinData->AddCoins(amount);
            // The balance is read after the coins are added, so the log holds the new total.
            EconomySupport::LogCurrencyChange("coin", amount, _coinData->CoinAmount(), CURRENCY_REASON);
            break;
        case CollectibleType::Hint:
            _hintData->AddHints(amount);
            EconomySupport::LogCurrencyChange("hint", amount, _hintData->HintAmount(), CURRENCY_REASON);
            break;
        default: break;
    }
}

// Saves how far each quest had come when the player last looked. The value is cut at the current
// target, so progress of 12 against a target of 5 is stored as 5. Listeners are not notified.
void Controller::MarkQuestsSeen() {
    if (!_saveableData.IsSaveStructureValid()) return;
    for (int q = 0; q < static_cast<int>(_saveableData.ActiveQuests->size()); ++q) {
        const auto at = static_cast<std::size_t>(q);
        int seen = 0;
        if (!IsQuestDone(q)) {
            const QuestLevel* tier = CurrentTier(q);
            seen = std::min(tier ? tier->target : 0, (*_saveableData.Progress)[at]);
        }
        (*_saveableData.LastSeenProgress)[at] = seen;
    }
    _saveableData.LastSeenCompletedTiers = CompletedTierCount();
    Save();
}

// --- admin -----------------------------------------------------------------------------------------------------------

void Controller::AdminAddProgress(int amount) {
    // Progress from here skips the unlock test that the game events go through.
    if (amount <= 0 || !_saveableData.IsSaveStructureValid()) return;
    bool changed = false;
    for (int q = 0; q < static_cast<int>(_saveableData.ActiveQuests->size()); ++q) {
        changed = AddProgress(q, amount) || changed;
    }
    if (changed) SaveAndNotify();
}

void Controller::AdminAddProgressToQuest(int questIndex, int amount) {
    if (AddProgress(questIndex, amount)) SaveAndNotify();
}

void Controller::AdminResetCycle() {
    // Without carry-over, rewards that were reached but not claimed are dropped, while those
    // already pending stay.
    StartNewCycle(LocalDateUtility::UtcNow(), false);
    _onStateChanged.Invoke();
}

// Queues the first tier's reward of each quest whatever its progress, and leaves levels and
// progress alone, so the same rewards can still be earned.
void Controller::AdminForceMissedRewards() {
    if (_saveableData.ActiveQuests) {
        for (const auto& quest : *_saveableData.ActiveQuests) {
            if (quest && quest->levels && !quest->levels->empty() && quest->levels->front() &&
                quest->levels->front()->reward) {
                AppendMissed(*quest->levels->front()->reward);
            }
        }
    }
    SaveAndNotify();
}

void Controller::AdminClaimAll() {
    if (!_saveableData.IsSaveStructureValid()) return;
    // Claim checks each quest itself, then saves and notifies for each one that pays. A quest
    // moves up at most one tier per call.
    for (int q = 0; q < static_cast<int>(_saveableData.ActiveQuests->size()); ++q) Claim(q);
}

void Controller::Save() { PersistentDataService::SaveData(SAVE_KEY, _saveableData); }

void Controller::SaveAndNotify() {
    // Saved before the notice, so what listeners react to is already stored.
    Save();
    _onStateChanged.Invoke();
}

}  // namespace Lexaline::DailyQuest
