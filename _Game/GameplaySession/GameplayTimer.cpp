/*
 * Counts the seconds of a level with an endless routine and keeps the count across sessions. The
 * routine wakes once per step and counts only while the running flag is set, so pausing or
 * resetting touches just the flag and the count. The count is loaded in Initialize and written
 * back at quit and in Dismiss.
 */
#include "_Game/GameplaySession/GameplayTimer.h"

#include <exception>

#include "Engine/Core/Debug.h"
#include "_Game/Core/AppLifeCycle.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/GameplaySession/SessionSupport.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"

namespace Lexaline::Gameplay {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
namespace Level = GlobalSignals::Level;
using Core::PersistentDataService;

}  // namespace

std::int32_t GameplayTimer::Load() {
    try {
        // A missing entry is the normal case for a fresh level, so it gives 0 without the warning
        // that unreadable data brings.
        if (!PersistentDataService::DataExists(SAVE_KEY, Domain)) return 0;
        return PersistentDataService::GetData<std::int32_t>(SAVE_KEY, Domain);
    } catch (const std::exception& failure) {
        Engine::Debug::LogWarning(std::string("[GameplayTimer] the stored seconds cannot be read: ") + failure.what());
        return 0;
    }
}

void GameplayTimer::Initialize() {
    // Ends a routine left from an earlier Initialize; two of them would count each second twice.
    _timerRoutine.Stop();
    if (Core::RoutineRunner* runner = Core::RoutineRunner::Instance()) _timerRoutine = runner->StartRoutine(TimerTickRoutine());
    _timerSeconds = Load();
    // Shows the loaded count at once instead of one step later.
    Tick();
    _isTimerRunning = true;
    _listensToQuit = Session::AddQuitListener(ENGINE_CALLBACK(this, GameplayTimer, Save));
    _levelCompleted = SL::ScopedFollow::Event<Level::LevelCompleted>(
        this, ENGINE_CALLBACK(this, GameplayTimer, OnLevelWin), Level::LevelCompletedPriorityOrder::STOP_TIMER);
    _reset = SL::ScopedFollow::Event<Level::ResetButtonClicked>(
        this, ENGINE_CALLBACK(this, GameplayTimer, ResetAndStart), Level::ResetButtonClickedPriorityOrder::GAMEPLAY_TIMER);
    _resetInLevelData = SL::ScopedFollow::Event<Level::ResetInLevelData>(
        this, ENGINE_CALLBACK(this, GameplayTimer, OnResetInLevelData), 0);
    _resetInLevelDataAdmin = SL::ScopedFollow::Event<Level::ResetInLevelDataAdmin>(
        this, ENGINE_CALLBACK(this, GameplayTimer, OnResetInLevelData), 0);
}

Engine::Routine GameplayTimer::TimerTickRoutine() {
    for (;;) {
        co_await Engine::WaitForSeconds(StepSeconds);
        // The routine keeps waking while paused, and the flag matters only at that moment: a pause
        // that begins and ends between two wakes costs no second.
        if (_isTimerRunning) {
            ++_timerSeconds;
            Tick();
        }
    }
}

void GameplayTimer::StartTimer(int startFromSeconds) {
    _timerSeconds = startFromSeconds;
    Tick();
    _isTimerRunning = true;
}

// Ends the routine too, so clearing a pause after the win sets the flag but brings no further step
// until the next Initialize.
void GameplayTimer::OnLevelWin() {
    _isTimerRunning = false;
    _timerRoutine.Stop();
}

void GameplayTimer::ResetAndStart() { StartTimer(0); }

void GameplayTimer::OnResetInLevelData() {
    _isTimerRunning = false;
    _timerSeconds = 0;
}

void GameplayTimer::Save() { PersistentDataService::SaveData(SAVE_KEY, _timerSeconds, Domain); }

void GameplayTimer::Dismiss() {
    // Saved while the count is intact. After a win it is already 0, so the next level starts from
    // 0.
    Save();
    _isTimerRunning = false;
    _timerRoutine.Stop();
    Session::Guarded([&] {
        if (_listensToQuit) Session::RemoveQuitListener(ENGINE_CALLBACK(this, GameplayTimer, Save));
        _listensToQuit = false;
    });
    Session::Guarded([&] {
        _levelCompleted.Reset();
        _reset.Reset();
        _resetInLevelData.Reset();
        _resetInLevelDataAdmin.Reset();
    });
}

}  // namespace Lexaline::Gameplay
