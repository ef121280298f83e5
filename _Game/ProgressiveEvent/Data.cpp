/*
 * Runs a repeating event in which level wins fill missions that pay coins or hints. The record
 * holds the cycle end, the mission reached and the progress towards it; the cycle end also decides
 * between the weekday and weekend config, which is why a start, or a reset on a win, loads the
 * config after the cycle is settled. A win goes through OnLevelCompleted to AddProgress, which
 * pays each mission reached through PayMission and ApplyReward. The record is saved before the
 * event's own callbacks are invoked, so listeners find it up to date.
 */
#include "_Game/ProgressiveEvent/Data.h"

#include <algorithm>
#include <climits>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Resources.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/RemoteConfig/RC.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Core/DateUtilities/DateFunctions.h"
#include "_Game/Core/DateUtilities/LocalDateUtility.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Economy/EconomySupport.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/ProgressiveEvent/CycleEndText.h"

namespace Lexaline::ProgressiveEvent {

using Contracts::CollectibleType;
using Contracts::MissionList;
using Core::PersistentDataService;
using Economy::EconomySupport;
using Engine::DateTime;
using Kovrin::Quillon::ServiceLocator::ContextExtensions;
using Kovrin::Tamber::Core::RC;
using Kovrin::Tamber::Core::RemoteConfigManager;

namespace {

// Lets Missions return a reference even when the config has no mission list.
const MissionList EMPTY_MISSIONS;
constexpr const char* Prefix = "[ProgressiveEvent] ";

void Log(const std::string& text) { Engine::Debug::Log(Prefix + text); }

// Callers do their sums in long long and narrow them here, so an overflow stops at the int limits
// instead of wrapping.
int ClampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

}  // namespace

// Doubly closed: the event is disabled and its unlock level is INT_MAX. The mission list is
// present but empty.
Data::Config Data::FallbackConfig() {
    Config config;
    config.enable = false;
    config.unlockLevel = INT_MAX;
    config.missions.emplace();
    return config;
}

void Data::Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
    in(_levelDataProvider);
    in(_playerLevelDataProvider);
    in(_hintData);
    in(_coinData);
}

void Data::Initialize() {
    // The record comes first, since its cycle end selects the config, and EvaluateCycle in turn
    // needs a config to know whether the event is enabled and unlocked.
    Load();
    LoadDefaultConfig();
    EvaluateCycle();
    // EvaluateCycle may have started a cycle of the other kind, so the bundled config is chosen
    // again before the remote one is asked for.
    LoadDefaultConfig();
    ReadConfig();
    ContextExtensions::FollowEvent<GlobalSignals::Level::LevelCompleted>(
        this, ENGINE_CALLBACK(this, Data, OnLevelCompleted),
        GlobalSignals::Level::LevelCompletedPriorityOrder::UPDATE_PROGRESSIVE_EVENT);
}

void Data::Dismiss() {
    EconomySupport::RemoveFetchListener(ENGINE_CALLBACK(this, Data, ApplyRemoteConfig));
    // A failure to unfollow is swallowed, so that it cannot escape from the dismissal.
    try {
        ContextExtensions::UnfollowEvent<GlobalSignals::Level::LevelCompleted>(
            this, ENGINE_CALLBACK(this, Data, OnLevelCompleted));
    } catch (...) {
    }
}

void Data::Load() {
    _saveableData = EconomySupport::ReadRecord<SaveableData>(SAVE_KEY, PersistentDataService::DefaultDomain);
}

// Picks the bundled config for the current cycle kind. A missing or unreadable asset leaves the
// fallback in place, so the event is off rather than failing at start.
void Data::LoadDefaultConfig() {
    const std::string name = IsWeekendCycle() ? WEEKEND_CONFIG_PATH : WEEKDAY_CONFIG_PATH;
    Config config = FallbackConfig();
    if (const auto asset = Engine::Resources::LoadText(name)) {
        try {
            config = Kovrin::Tamber::Tools::TamberJson::Deserialize<Config>(asset->text);
        } catch (const std::exception& e) {
            Engine::Debug::LogError(Prefix + std::string("Config at Resources/") + name + " is unreadable (" +
                                    e.what() + ") - using empty config");
        }
    } else {
        Log("Config not found at Resources/" + name + " - using empty config");
    }
    // One copy stays as the default for the remote read; the other is in force until
    // ApplyRemoteConfig replaces it.
    _defaultConfig = config;
    _config = std::move(config);
}

void Data::ReadConfig() {
    // Removing the callback first keeps repeated calls, such as one after a cycle reset, from
    // leaving it registered twice.
    EconomySupport::RemoveFetchListener(ENGINE_CALLBACK(this, Data, ApplyRemoteConfig));
    EconomySupport::RunAtFetchEnd(ENGINE_CALLBACK(this, Data, ApplyRemoteConfig));
}

void Data::ApplyRemoteConfig() {
    EconomySupport::RemoveFetchListener(ENGINE_CALLBACK(this, Data, ApplyRemoteConfig));
    // The key is chosen when the callback runs, not when it was registered, so it follows the
    // cycle stored at that moment.
    const auto& key = IsWeekendCycle() ? RC::progressive_event_weekend_config : RC::progressive_event_weekday_config;
    _config = RemoteConfigManager::GetJsonClass<Config>(key, _defaultConfig);
}

bool Data::IsUnlocked() const {
    // Without a level provider the event counts as locked.
    return _playerLevelDataProvider && _playerLevelDataProvider->CurrentLevelIndex() >= _config.unlockLevel;
}

bool Data::IsActive() const { return _config.enable && IsUnlocked() && !IsCycleExpired(); }

const MissionList& Data::Missions() const { return _config.missions ? *_config.missions : EMPTY_MISSIONS; }

bool Data::IsWeekendCycle() const { return CycleEndText::IsWeekendEnd(_saveableData._cycleEndDate.value_or("")); }

DateTime Data::ParseCycleEndTime() const { return CycleEndText::ReadStored(_saveableData._cycleEndDate.value_or("")); }

bool Data::IsCycleExpired() const {
    return CycleEndText::IsExpired(_saveableData._cycleEndDate.value_or(""), Core::LocalDateUtility::UtcNow());
}

// Replaces the cycle end, clears both the real and the displayed progress, and saves. It neither
// loads a config nor invokes _onCycleReset.
void Data::StartNewCycle(const DateTime& utcNow) {
    _saveableData._cycleEndDate =
        CycleEndText::Format(Core::DateFunctions::CalculateNextCycleEnd(utcNow, CYCLE_START_HOUR_LOCAL));
    _saveableData._lastDisplayedProgress = 0;
    _saveableData._lastDisplayedMissionIndex = 0;
    _saveableData._currentProgress = 0;
    _saveableData._currentMissionIndex = 0;
    _saveableData._allMissionsComplete = false;
    Save();
    // IsWeekendCycle reads the end just stored, so the log names the new cycle's kind.
    Log("New cycle started. Ends: " + *_saveableData._cycleEndDate +
        " | Weekend: " + (IsWeekendCycle() ? "True" : "False"));
}

// A first cycle starts silently; only replacing an expired one invokes _onCycleReset. A disabled
// or locked event leaves the record untouched.
void Data::EvaluateCycle() {
    if (!_config.enable || !IsUnlocked()) return;
    if (!HasCycle()) {
        StartNewCycle(Core::LocalDateUtility::UtcNow());
    } else if (IsCycleExpired()) {
        Log("Cycle expired on evaluate - resetting");
        StartNewCycle(Core::LocalDateUtility::UtcNow());
        _onCycleReset.Invoke();
    }
}

void Data::OnLevelCompleted() {
    if (!_config.enable || !IsUnlocked()) return;
    // A win after the cycle's end belongs to neither cycle: it triggers the reset and its pieces
    // are dropped.
    if (HasCycle() && IsCycleExpired()) {
        Log("Cycle expired before level complete - dropping gain, resetting cycle");
        StartNewCycle(Core::LocalDateUtility::UtcNow());
        // The new cycle may be of the other kind, so its missions are loaded before listeners hear
        // of the reset.
        LoadDefaultConfig();
        // If asking for the remote config throws, the bundled one stays in force and the reset is
        // still announced.
        try {
            ReadConfig();
        } catch (...) {
        }
        _onCycleReset.Invoke();
        return;
    }
    if (!IsActive() || _saveableData._allMissionsComplete) return;
    const int gain = CalculatePieceGain();
    // A level with no pieces left to open gives no progress, so nothing is saved or announced.
    if (gain <= 0) return;
    Log("Level completed - piece gain: " + std::to_string(gain));
    AddProgress(gain);
    Save();
    _onProgressChanged.Invoke();
}

int Data::CalculatePieceGain() {
    const int levelIndex = _playerLevelDataProvider->CurrentLevelIndex();
    int rows = 0;
    int columns = 0;
    const auto pieces = _levelDataProvider->GetPieces(levelIndex, rows, columns);
    const int opened = _levelDataProvider->GetInitiallyOpenedPiecesCount(levelIndex, false);
    // The gain is the pieces the player had to open: 81 pieces with 30 open at the start give 51.
    // The size is made signed before the subtraction, as an unsigned one would wrap when more are
    // opened than exist.
    return ClampToInt(static_cast<long long>(pieces.size()) - opened);
}

// The index must lie within the mission list; it is not checked here. A null mission or one
// without a reward pays nothing and only logs a warning.
void Data::PayMission(int index) {
    const MissionList& missions = Missions();
    const auto& mission = missions[static_cast<std::size_t>(index)];
    if (!mission || !mission->reward) {
        Engine::Debug::LogWarning(Prefix + std::string("Mission ") + std::to_string(index) +
                                  " has no reward - nothing paid");
        return;
    }
    ApplyReward(mission->reward->rewardType, mission->reward->amount);
}

// Adds the gain and passes as many missions as it covers, carrying the rest over. With targets 5
// and 10, progress 3 and a gain of 14, the sum 17 passes the first mission and leaves 12, which
// passes the second and leaves 2. Saving and notifying are left to the caller.
void Data::AddProgress(int amount) {
    auto& record = _saveableData;
    if (record._allMissionsComplete) return;
    const MissionList& missions = Missions();
    const int count = static_cast<int>(missions.size());
    // A negative stored index would become a huge one in the size_t cast below.
    record._currentMissionIndex = std::max(record._currentMissionIndex, 0);
    record._currentProgress = ClampToInt(static_cast<long long>(record._currentProgress) + amount);
    while (record._currentMissionIndex < count) {
        const auto& mission = missions[static_cast<std::size_t>(record._currentMissionIndex)];
        // A null mission or a negative target counts as 0, so it is passed at once and never adds
        // to the progress when subtracted.
        const int target = mission ? std::max(mission->target, 0) : 0;
        if (record._currentProgress < target) break;
        record._currentProgress -= target;
        // The index moves on before the payment, so that whoever hears of the new coins (the home coin bar) already
        // counts this mission as reached and holds its coins back until the event bar has shown it.
        const int reached = record._currentMissionIndex++;
        PayMission(reached);
    }
    // Past the last mission the remainder is discarded (the 2 in the example above if there are
    // only two missions). An empty list also ends here.
    if (record._currentMissionIndex >= count) {
        record._currentProgress = 0;
        record._allMissionsComplete = true;
    }
}

void Data::ApplyReward(int rewardType, int amount) {
    switch (static_cast<CollectibleType>(rewardType)) {
        case CollectibleType::Coin:
            _coinData->AddCoins(amount);
            EconomySupport::LogCurrencyChange("coin", amount, _coinData->CoinAmount(), CURRENCY_REASON);
            Log("Coin reward applied: " + std::to_string(amount));
            break;
        case CollectibleType::Hint:
            // The sum is widened before it is clamped, so a large reward cannot overflow the hint
            // count.
            _hintData->SetHintAmount(ClampToInt(static_cast<long long>(_hintData->HintAmount()) + amount));
            EconomySupport::LogCurrencyChange("hint", amount, _hintData->HintAmount(), CURRENCY_REASON);
            Log("Hint reward applied: " + std::to_string(amount));
            break;
        // An unknown type is only logged; the mission still counts as reached, because AddProgress
        // has already moved the index on.
        default:
            Log("Unknown reward type: " + std::to_string(rewardType));
            break;
    }
}

// Stores what the player has been shown, separately from the real progress, so the difference
// between them survives a restart.
void Data::UpdateLastDisplayedState(int missionIndex, int progress) {
    _saveableData._lastDisplayedProgress = progress;
    _saveableData._lastDisplayedMissionIndex = missionIndex;
    Save();
    _onDisplayedStateChanged.Invoke();
}

void Data::Save() { PersistentDataService::SaveData(SAVE_KEY, _saveableData); }

// Gives the admin actions a running cycle without asking whether the event is enabled or unlocked.
// A missing end is filled in with the progress kept, and not saved here; an expired cycle is
// replaced and its progress cleared.
void Data::EnsureAdminCycleState() {
    if (!HasCycle()) {
        _saveableData._cycleEndDate = CycleEndText::Format(
            Core::DateFunctions::CalculateNextCycleEnd(Core::LocalDateUtility::UtcNow(), CYCLE_START_HOUR_LOCAL));
        Log("Admin: Cycle end was missing, initialized to " + *_saveableData._cycleEndDate);
    } else if (IsCycleExpired()) {
        Log("Admin: Cycle was expired, starting a new cycle");
        StartNewCycle(Core::LocalDateUtility::UtcNow());
    }
}

void Data::AdminResetAll() {
    PersistentDataService::DeleteData(SAVE_KEY);
    // The record in memory is cleared as well, so EvaluateCycle finds no cycle and starts one if
    // the event is enabled and unlocked.
    _saveableData = SaveableData{};
    EvaluateCycle();
    Log("Admin: All data reset");
}

void Data::AdminAddProgress(int amount) {
    if (amount <= 0) return;
    EnsureAdminCycleState();
    if (_saveableData._allMissionsComplete) {
        Log("Admin: All missions already complete");
        return;
    }
    AddProgress(amount);
    Save();
    _onProgressChanged.Invoke();
    Log("Admin: Added " + std::to_string(amount) + " progress. Now at mission " +
        std::to_string(_saveableData._currentMissionIndex) + ", progress " +
        std::to_string(_saveableData._currentProgress));
}

void Data::AdminSetMissionIndex(int index) {
    EnsureAdminCycleState();
    const int count = static_cast<int>(Missions().size());
    _saveableData._allMissionsComplete = false;
    _saveableData._lastDisplayedProgress = 0;
    _saveableData._lastDisplayedMissionIndex = 0;
    _saveableData._currentProgress = 0;
    // Limits the index to the list: with 5 missions, 9 becomes 4 and -1 becomes 0. Missions
    // skipped this way are not paid.
    _saveableData._currentMissionIndex = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    Save();
    _onProgressChanged.Invoke();
    Log("Admin: Mission index set to " + std::to_string(_saveableData._currentMissionIndex));
}

void Data::AdminCompleteCurrentMission() {
    EnsureAdminCycleState();
    if (_saveableData._allMissionsComplete) {
        Log("Admin: All missions already complete");
        return;
    }
    const MissionList& missions = Missions();
    const int index = std::max(_saveableData._currentMissionIndex, 0);
    if (index >= static_cast<int>(missions.size())) {
        Log("Admin: No mission to complete");
        return;
    }
    const auto& mission = missions[static_cast<std::size_t>(index)];
    // The gain is just what is still missing: target 10 at progress 4 gives 6. Going through
    // AddProgress keeps payment and the move to the next mission the same as for a win.
    const long long missing = static_cast<long long>(mission ? mission->target : 0) - _saveableData._currentProgress;
    // A mission already reached (target 0 or less, or progress at the target) completes with a gain of 0.
    AddProgress(ClampToInt(std::max<long long>(missing, 0)));
    Save();
    _onProgressChanged.Invoke();
    Log("Admin: Current mission completed. Now at mission " + std::to_string(_saveableData._currentMissionIndex));
}

void Data::AdminCompleteAllMissions() {
    EnsureAdminCycleState();
    const int count = static_cast<int>(Missions().size());
    if (count == 0) {
        Log("Admin: No missions configured");
        return;
    }
    // Payment starts at the current mission, so those already passed are not paid again, and a
    // finished cycle pays nothing more.
    if (!_saveableData._allMissionsComplete) {
        for (int i = std::max(_saveableData._currentMissionIndex, 0); i < count; ++i) {
            PayMission(i);
            _saveableData._currentMissionIndex = i + 1;
        }
    }
    _saveableData._currentProgress = 0;
    _saveableData._allMissionsComplete = true;
    Save();
    _onProgressChanged.Invoke();
    Log("Admin: All missions completed");
}

}  // namespace Lexaline::ProgressiveEvent
