#pragma once
// The tip of the second level: on level index 2 (the tutorial context makes this controller only while the progress
// count is exactly 2) the info banner opens, after the play area's tutorial delay (game time), with the localised
// "tutorial_level2_info", medium, info, and stays until the level is completed (then it closes at once) or the scene
// ends. Any other level index: nothing. Main thread.

#include <functional>

#include "Engine/Runtime/Routine.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "_Game/AnimationConstants/GameplayPlayAreaEntryAnimationConstants.h"
#include "_Game/GameplayContracts/GameplayInfo.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::Gameplay::Tutorial {

class Level2TutorialController : public Kovrin::Quillon::ServiceLocator::IInitializable,
                                 public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr int LEVEL_2_INDEX = 2;
    static constexpr const char* TipKey = "tutorial_level2_info";
    static constexpr float DefaultDelay = 0.5f;

    ~Level2TutorialController() override;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_playerLevelDataProvider);
        in.Optional(_gameplayInfo);
        in.Optional(_openAnimation);
    }

    void Initialize() override;
    void Dismiss() override;

    bool IsActive() const { return _isActive; }

private:
    Engine::Routine ShowAfterDelay(float seconds);
    void ShowTip();
    void OnLevelCompleted();

    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
    Feedback::GameplayInfo::IGameplayInfo* _gameplayInfo = nullptr;
    AnimationConstants::GameplayPlayAreaEntryAnimationConstants* _openAnimation = nullptr;
    std::function<void()> _close;
    bool _isActive = false;
    Engine::RoutineHandle _routine;
    Kovrin::Quillon::ServiceLocator::ScopedFollow _levelCompleted;
};

}  // namespace Lexaline::Gameplay::Tutorial
