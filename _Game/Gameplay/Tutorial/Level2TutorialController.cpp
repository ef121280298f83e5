/*
 * Shows one delayed tip: Initialize checks the level and starts a routine, the routine opens the
 * banner, and level completion or Dismiss ends the sequence. The steps are linked by _isActive,
 * which is tested both before the banner opens and by its close condition.
 */
#include "_Game/Gameplay/Tutorial/Level2TutorialController.h"

#include "Engine/Core/TypeRegistry.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"

namespace Lexaline::Gameplay::Tutorial {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Feedback::GameplayInfo::InfoSize;
using Feedback::GameplayInfo::InfoType;

const Engine::TypeRegistrar<Level2TutorialController> level2Type{
    "Lexaline.Gameplay.Tutorial.Level2TutorialController", "Lexaline"};

}  // namespace

Level2TutorialController::~Level2TutorialController() { Dismiss(); }

void Level2TutorialController::Initialize() {
    if (!_playerLevelDataProvider || _playerLevelDataProvider->CurrentLevelIndex() != LEVEL_2_INDEX) return;
    _isActive = true;
    const float delay = _openAnimation ? _openAnimation->TutorialInfoDelay() : DefaultDelay;
    if (Core::RoutineRunner* runner = Core::RoutineRunner::Instance()) _routine = runner->StartRoutine(ShowAfterDelay(delay));
    _levelCompleted = SL::ScopedFollow::Event<GlobalSignals::Level::LevelCompleted>(
        this, ENGINE_CALLBACK(this, Level2TutorialController, OnLevelCompleted), 0);
}

Engine::Routine Level2TutorialController::ShowAfterDelay(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    ShowTip();
}

void Level2TutorialController::ShowTip() {
    if (!_isActive || !_gameplayInfo) return;
    // The condition reads the live flag, so clearing _isActive is what makes it true.
    _close = _gameplayInfo->OpenWithConditionalClose(Core::LocalizationController::GetLocalizedText(TipKey),
                                                     InfoSize::Medium, InfoType::Info,
                                                     [this] { return !_isActive; });
}

void Level2TutorialController::OnLevelCompleted() {
    _isActive = false;
    _routine.Stop();
    if (_gameplayInfo) _gameplayInfo->CloseImmediate();
    _close = nullptr;
}

// The destructor calls this too, possibly after an explicit Dismiss, so it has to be repeatable
// and let no exception from the unfollow escape. Catching it there also means the routine is still
// stopped.
void Level2TutorialController::Dismiss() {
    _close = nullptr;
    _isActive = false;
    try {
        _levelCompleted.Reset();
    } catch (...) {
    }
    _routine.Stop();
}

}  // namespace Lexaline::Gameplay::Tutorial
