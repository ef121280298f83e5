#pragma once
// The level timer: whole seconds spent on the level in play, in steps of one second of game time (scaled by the
// engine's time scale) on the game's routine runner, the first step one second after the start.
//
// Initialize starts the step routine, loads the count stored under "GameplayTimerSecondsData" in "InLevelData" (0
// when absent or unreadable), calls the tick listeners with it, runs, adds Save to the app's quit listeners and
// follows LevelCompleted at STOP_TIMER (-1: stops, routine ended), ResetButtonClicked at GAMEPLAY_TIMER (1: count 0,
// ticked, running; the routine is not restarted), ResetInLevelData and ResetInLevelDataAdmin at 0 (stopped at 0,
// not ticked). Dismiss saves, stops, removes the quit listener and unfollows (each group guarded). Without a routine
// runner no step comes. Main thread.

#include <cstdint>

#include "Engine/Runtime/Routine.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "_Game/GameplayContracts/IGameplayTimer.h"

namespace Lexaline::Gameplay {

class GameplayTimer : public GameplayContracts::IGameplayTimer,
                      public Kovrin::Quillon::ServiceLocator::IInitializable,
                      public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* SAVE_KEY = "GameplayTimerSecondsData";
    static constexpr const char* Domain = "InLevelData";
    static constexpr float StepSeconds = 1;

    GameplayTimer() = default;
    GameplayTimer(const GameplayTimer&) = delete;
    GameplayTimer& operator=(const GameplayTimer&) = delete;
    ~GameplayTimer() override { _timerRoutine.Stop(); }

    std::int32_t TimerSeconds() const override { return _timerSeconds; }
    Engine::Notification<int>& OnTimerTick() override { return _onTimerTick; }
    void Save() override;
    void SetPaused(bool paused) override { _isTimerRunning = !paused; }

    void Initialize() override;
    void Dismiss() override;

    // Without a caller in the game.
    void StartTimer() { StartTimer(0); }
    void StartTimer(int startFromSeconds);
    void StopTimer() { _isTimerRunning = false; }

    bool IsRunning() const { return _isTimerRunning; }
    // The stored count: 0 when absent or unreadable.
    static std::int32_t Load();

private:
    Engine::Routine TimerTickRoutine();
    void OnLevelWin();
    void ResetAndStart();
    void OnResetInLevelData();
    void Tick() { _onTimerTick.Invoke(_timerSeconds); }

    Engine::Notification<int> _onTimerTick;
    bool _isTimerRunning = false;
    std::int32_t _timerSeconds = 0;
    Engine::RoutineHandle _timerRoutine;
    bool _listensToQuit = false;
    Kovrin::Quillon::ServiceLocator::ScopedFollow _levelCompleted, _reset, _resetInLevelData, _resetInLevelDataAdmin;
};

}  // namespace Lexaline::Gameplay
