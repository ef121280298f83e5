#pragma once
// The launch scene's two services. ViewController opens the launch view at once when it initialises (forced,
// priority 0) and sets the view's tint to the transition constants' opacity when it builds; no safe area, no fade,
// not affected by the banner.
//
// Controller sets the crash-report keys "prev_scene" and "current_scene" to the launch scene's name, then runs the
// launch routine on the game's routine runner (keys first, so that a routine with nothing to wait for, which loads
// the main menu before StartRoutine returns, leaves the menu's keys in place). The routine: wait min(content fade-out, 2) s of game time (none for 0);
// poll every 0.2 s of real time while the start-up hold lasts, and while the server-time request runs, for at most
// 5 s from the routine's start; poll the same way while the remote-configuration fetch has not settled, for at most
// 5 s more; then set the Light theme, report the current meta place ("current_theme2", "MetaPlaceSelected"), store
// the remote deck type (1, 3 or 4; anything else 1) and report it ("deck_type", "DeckTypeSelected"), mark the
// launch-to-menu tint when the view showed a stored meta background, and load "MainMenu". The routine is stopped
// when the controller goes (its context dismissed), so it never runs on without it. Main thread.

#include <functional>

#include "Engine/Runtime/Routine.h"
#include "Engine/Tween/Ease.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewController.h"
#include "_Game/AnimationConstants/LaunchTransitionAnimationConstants.h"
#include "_Game/Common/DeckTypeController.h"
#include "_Game/Launch/LaunchView.h"

namespace Lexaline::Launch {

using AnimationConstants::LaunchTransitionAnimationConstants;

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_constants);
        Kovrin::Quillon::View::ViewController<IView>::Resolve(in);
    }

    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }

    void Initialize() override;
    void Build() override;
    void Dismiss() override {}

    void PlayContentFadeOut(float duration, Engine::Ease ease);
    bool HasMetaBackground() const;

private:
    LaunchTransitionAnimationConstants* _constants = nullptr;
};

class Controller : public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    static constexpr double PollSeconds = 0.2;
    static constexpr double LoadingDurationCap = 2;
    // How long the server-time request and the remote-configuration fetch are each waited for.
    static constexpr double RequestWaitLimit = 5;

    static constexpr const char* CurrentThemeKey = "current_theme2";
    static constexpr const char* DeckTypeKey = "deck_type";
    static constexpr const char* MetaPlaceSelectedEvent = "MetaPlaceSelected";
    static constexpr const char* DeckTypeSelectedEvent = "DeckTypeSelected";

    Controller() = default;
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;
    ~Controller() override { _routine.Stop(); }

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_viewController);
        in(_constants);
    }
    void Initialize() override;

    // The first wait: the smaller of the fade-out duration and the cap (never below 0).
    static double FirstWaitSeconds(double fadeOutDuration);
    // A deck type number as the launch stores it: 1, 3 and 4 stay, anything else is 1.
    static Common::DeckType NormalizeDeckType(int value);

    // What the routine polls: the SDK's start-up hold and its server-time request (tests replace them).
    struct Probes {
        std::function<bool()> loaderHoldRequired;
        std::function<bool()> serverTimeRequesting;
    };
    static Probes& RequirementProbes();
    static void ResetForTesting();

private:
    Engine::Routine ControlRequirementsChecked();

    ViewController* _viewController = nullptr;
    LaunchTransitionAnimationConstants* _constants = nullptr;
    Engine::RoutineHandle _routine;
};

}  // namespace Lexaline::Launch
