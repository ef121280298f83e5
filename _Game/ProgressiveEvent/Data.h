#pragma once
// The progressive event: a ladder of missions that completed levels climb, in weekly cycles on the local calendar
// (the weekday cycle ends Friday 11:00, the weekend cycle Monday 11:00). A level adds the pieces the player had to
// place (its pieces minus those open at the start); each mission pays its coins or hints the moment its target is
// reached and the surplus carries into the next. A new cycle starts the ladder again.
//
// Configuration: the built-in resource "ProgressiveEventWeekdayConfig" or "ProgressiveEventWeekendConfig" by the
// kind of the stored cycle (a missing one gives a disabled configuration), replaced whole by the remote key
// "progressive_event_weekday_config" / "progressive_event_weekend_config" once the run's fetch has ended (at once when
// it has, else at the first successful fetch).
//
// Saved record "ProgressiveEventData" in "Default": {"p": progress, "mi": mission index, "ac": all complete, "ce":
// cycle end as round-trip UTC text, "ldp"/"ldm": what the event bar last showed}. An empty "ce" means no cycle yet.
// A mission without a reward (or an absent ladder entry) pays nothing and logs a warning, but still counts; a target
// of 0 or less completes at once. Progress is kept within the int range. Main thread.

#include <optional>
#include <string>

#include "Engine/Core/DateTime.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/GameplayContracts/CoinContracts/ICoinData.h"
#include "_Game/GameplayContracts/HintContracts/IHintData.h"
#include "_Game/Levels/LevelDataInterfaces.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/ProgressiveEventContracts/ProgressiveEventContracts.h"

namespace Lexaline::ProgressiveEvent {

class Data : public Contracts::IProgressiveEventData,
             public Contracts::IProgressiveEventRewardApplier,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* SAVE_KEY = "ProgressiveEventData";
    static constexpr const char* WEEKDAY_CONFIG_PATH = "ProgressiveEventWeekdayConfig";
    static constexpr const char* WEEKEND_CONFIG_PATH = "ProgressiveEventWeekendConfig";
    static constexpr int CYCLE_START_HOUR_LOCAL = 11;
    static constexpr const char* CURRENCY_REASON = "progressive_event";

    struct Config {
        bool enable = false;
        int unlockLevel = 0;
        std::optional<Contracts::MissionList> missions;
        TAMBER_JSON_RECORD(Config, TAMBER_JSON_FIELD(enable), TAMBER_JSON_FIELD(unlockLevel),
                           TAMBER_JSON_FIELD(missions))
    };

    struct SaveableData {
        int _currentProgress = 0;
        int _currentMissionIndex = 0;
        bool _allMissionsComplete = false;
        std::optional<std::string> _cycleEndDate;
        int _lastDisplayedProgress = 0;
        int _lastDisplayedMissionIndex = 0;
        TAMBER_JSON_RECORD(SaveableData, TAMBER_JSON_FIELD(_currentProgress, JsonAlias("p")),
                           TAMBER_JSON_FIELD(_currentMissionIndex, JsonAlias("mi")),
                           TAMBER_JSON_FIELD(_allMissionsComplete, JsonAlias("ac")),
                           TAMBER_JSON_FIELD(_cycleEndDate, JsonAlias("ce")),
                           TAMBER_JSON_FIELD(_lastDisplayedProgress, JsonAlias("ldp")),
                           TAMBER_JSON_FIELD(_lastDisplayedMissionIndex, JsonAlias("ldm")))
    };

    // "enable" false, unlocked from the largest level index, no missions.
    static Config FallbackConfig();

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in);
    void Initialize() override;
    void Dismiss() override;

    bool IsEnabled() const override { return _config.enable; }
    bool IsUnlocked() const override;
    bool IsActive() const override;
    bool IsAllComplete() const override { return _saveableData._allMissionsComplete; }
    int CurrentProgress() const override { return _saveableData._currentProgress; }
    int CurrentMissionIndex() const override { return _saveableData._currentMissionIndex; }
    Engine::DateTime CycleEndTime() const override { return ParseCycleEndTime(); }
    const Contracts::MissionList& Missions() const override;
    int LastDisplayedProgress() const override { return _saveableData._lastDisplayedProgress; }
    int LastDisplayedMissionIndex() const override { return _saveableData._lastDisplayedMissionIndex; }
    void UpdateLastDisplayedState(int missionIndex, int progress) override;
    Engine::Notification<>& OnProgressChanged() override { return _onProgressChanged; }
    Engine::Notification<>& OnCycleReset() override { return _onCycleReset; }
    Engine::Notification<>& OnDisplayedStateChanged() override { return _onDisplayedStateChanged; }
    void EvaluateCycle() override;
    void AdminResetAll() override;
    void AdminAddProgress(int amount) override;
    void AdminSetMissionIndex(int index) override;
    void AdminCompleteCurrentMission() override;
    void AdminCompleteAllMissions() override;

    void ApplyReward(int rewardType, int amount) override;

    // The kind of the stored cycle: its end falls on a local Monday.
    bool IsWeekendCycle() const;
    const Config& ConfigInForce() const { return _config; }
    const SaveableData& Record() const { return _saveableData; }

private:
    void Load();
    void LoadDefaultConfig();
    void ReadConfig();
    void ApplyRemoteConfig();
    void OnLevelCompleted();
    int CalculatePieceGain();
    void AddProgress(int amount);
    // Pays the reward of ladder entry `index`; an absent entry or reward pays nothing (warned).
    void PayMission(int index);
    void StartNewCycle(const Engine::DateTime& utcNow);
    bool IsCycleExpired() const;
    Engine::DateTime ParseCycleEndTime() const;
    bool HasCycle() const { return _saveableData._cycleEndDate && !_saveableData._cycleEndDate->empty(); }
    void EnsureAdminCycleState();
    void Save();

    Levels::ILevelDataProvider* _levelDataProvider = nullptr;
    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
    GameplayContracts::Hint::IHintData* _hintData = nullptr;
    GameplayContracts::Coin::ICoinData* _coinData = nullptr;

    Config _defaultConfig = FallbackConfig();
    Config _config = FallbackConfig();
    SaveableData _saveableData;
    Engine::Notification<> _onProgressChanged;
    Engine::Notification<> _onCycleReset;
    Engine::Notification<> _onDisplayedStateChanged;
};

}  // namespace Lexaline::ProgressiveEvent
