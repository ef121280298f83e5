#pragma once
// The progressive event's home-screen bar: its view contract, its controller, the view factory and the installers, in
// the bar's child context of the home scene.
//
// ViewController opens the bar (forced) when its context starts, only while the event is active, after clearing the
// start-button block and evaluating the cycle. Building the bar draws what the bar last showed and, when the event
// moved on since ("ldm"/"ldp"), animates after the open fade and the fill start delay: a plain fill within one
// mission (the start button stays free), or the mission-completion sequence, which blocks the start button
// (MainMenuAnimationGate), fills each completed mission, flies its reward icon, records it as shown
// (UpdateLastDisplayedState, from which moment the home coin figure counts its coins) and ends on the current state,
// lifting the block. Stopping the sequence anywhere (a progress change while it runs, a cycle reset, the scene's end)
// lifts the block too. The routines run on RoutineRunner; the fills wait on the view's tweens.
//
// While the bar is open: a progress change animates to the new state (or stops a running sequence and draws the
// current state at once, recorded as shown); a cycle reset closes the bar; the home interface's hide and show fade
// it; the admin replay plays its entry again; a tap opens the event popup when an opener exists. The controller is
// also the views' IProgressiveEventTimeProvider: the finished text once the cycle has ended, two units from one day
// left, the hours-minutes-seconds countdown below that. Main thread.

#include <functional>
#include <optional>
#include <string>

#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Routine.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Ease.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/FunctionInstaller.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "Quillon/Views/ViewSourceRegistration.h"
#include "_Game/AnimationConstants/ProgressiveEventBarAnimationConstants.h"
#include "_Game/AnimationConstants/ProgressiveEventBarEntryAnimationConstants.h"
#include "_Game/GlobalSignals/MainMenu/MainMenuSignals.h"
#include "_Game/MainMenuContracts/HomeRowLink.h"
#include "_Game/ProgressiveEventBar/BarRules.h"
#include "_Game/ProgressiveEventContracts/ProgressiveEventContracts.h"
#include "_Game/Utilities/SafeAreaLimiter.h"

namespace Lexaline::ProgressiveEvent {

using AnimationConstants::ProgressiveEventBarAnimationConstants;
using AnimationConstants::ProgressiveEventBarEntryAnimationConstants;
using Contracts::IProgressiveEventTimeProvider;

// The time left in the event's cycle as both views show it (see BarRules::TimerText).
class EventTimeLeft {
public:
    static Engine::TimeSpan Of(const IProgressiveEventData* data);
    static std::string TimerText(const IProgressiveEventData* data) { return Bar::BarRules::TimerText(Of(data)); }
    static bool IsTimerExpired(const IProgressiveEventData* data);
    static bool IsTimerCompact(const IProgressiveEventData* data) { return Bar::BarRules::IsTimerCompact(Of(data)); }
};

}  // namespace Lexaline::ProgressiveEvent

namespace Lexaline::ProgressiveEvent::Bar {

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<>& OnBarTapped() = 0;
    virtual void SetProgress(float normalized) = 0;
    virtual void PlayOpenFade(float delay, float duration, Engine::Ease ease, std::function<void()> onFadeInCompleted) = 0;
    virtual void PlayEntryMove(float startOffsetY, float delay, float duration, float introAnimatorStartDelay) = 0;
    virtual void PlayEntryBarsAnimation(const ProgressiveEventBarEntryAnimationConstants& constants,
                                        std::function<void()> onComplete) = 0;
    virtual void FadeOut(float duration) = 0;
    virtual void FadeIn(float duration) = 0;
    virtual void AnimateProgress(float from, float to, float duration, Engine::Ease ease,
                                 std::function<void()> onComplete) = 0;
    virtual void SetProgressText(const std::string& text) = 0;
    virtual void AnimateProgressText(int from, int to, int target, float duration, Engine::Ease ease) = 0;
    virtual void StopProgressTextAnimation() = 0;
    virtual void SetCompletedState() = 0;
    virtual void SetActiveState() = 0;
    virtual void SetRewardAmountText(int amount) = 0;
    virtual void SetRewardType(int rewardType) = 0;
    virtual void SetStaticRewardVisible(bool visible) = 0;
    virtual void PlayEarnedRewardAnimation(float moveDistance, float duration, Engine::Ease ease) = 0;
    virtual void HideRewardBadge() = 0;
    virtual void FadeOutRewardBadge(float duration) = 0;
};

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public IProgressiveEventTimeProvider,
                       public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible,
                       public Utilities::ISafeAreaTopLimited {
public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_animationConstants);
        in(_entryAnimationConstants);
        in(_data);
        in.Optional(_popupOpener);
        Kovrin::Quillon::View::ViewController<IView>::Resolve(in);
    }
    bool hasSafeArea() const override { return true; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    bool IsTopPushLimited() const override { return true; }

    std::string TimerText() const override { return EventTimeLeft::TimerText(_data); }
    bool IsTimerExpired() const override { return EventTimeLeft::IsTimerExpired(_data); }
    bool IsTimerCompact() const override { return EventTimeLeft::IsTimerCompact(_data); }

    void Initialize() override;
    void Dismiss() override;
    void Build() override;

    // The mission-completion sequence is running (the start button is blocked meanwhile).
    bool IsAnimating() const { return _isAnimating; }
    // A routine of the bar (the delayed fill or the sequence) is running.
    bool HasRoutine() const { return _routine.IsRunning(); }

private:
    struct Sequence {
        float startFill = 0;
        int startProgress = 0;
        int fromMission = 0;
        int toMission = 0;
        float endFill = 0;
        bool allComplete = false;
    };
    bool IsOpened() const;
    float FillDuration(float from, float to) const;
    const MissionList& Missions() const { return _data->Missions(); }
    void UpdateViewImmediate();
    void SetRewardTypeForMission(int index);
    void ShowRewardOf(int index);
    void StartRoutine(Engine::Routine routine);
    Engine::Routine DelayedFill(float startFill, float endFill, int lastProgress, int progress, int mission);
    Engine::Routine DelayedSequence(Sequence sequence);
    Engine::Routine CompletionSequence(Sequence sequence);
    Engine::Routine AnimateFill(float from, float to, float duration);
    void StopAnimation();
    void PlayEntry(std::function<void()> afterFade);
    void OnProgressChanged();
    void OnCycleReset();
    void OnReplayEntryAnimations();
    void HandleBarTapped();
    void ViewUnsubscribe();
    void FollowData(bool follow);

    ProgressiveEventBarAnimationConstants* _animationConstants = nullptr;
    ProgressiveEventBarEntryAnimationConstants* _entryAnimationConstants = nullptr;
    IProgressiveEventData* _data = nullptr;
    IProgressiveEventPopupOpener* _popupOpener = nullptr;
    int _cachedMissionIndex = 0;
    int _cachedProgress = 0;
    bool _isAnimating = false;
    bool _followsData = false;
    bool _fillDone = false;
    Engine::RoutineHandle _routine;
    MainMenu::UI::HomeRowLink _home;
};

// Registers the controller, non-lazy, also as the IProgressiveEventTimeProvider of the bar's context.
class ProgressiveEventBarInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

// Registers the view source it was given (the IViewSource of the bar's IView).
class ProgressiveEventBarComponentInstaller
    : public Kovrin::Quillon::ServiceLocator::FunctionInstallerOf<Kovrin::Quillon::ServiceLocator::ComponentInstaller> {
public:
    using ViewSources = Function;
    using FunctionInstallerOf::FunctionInstallerOf;
};

// Each opening spawns a fresh view from its template under the given parent; Despawn destroys the view's object.
template <class TView>
class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, TView> {};

template <class TView>
ProgressiveEventBarComponentInstaller::ViewSources ViewSourceOf(Engine::TemplatePtr view) {
    return [view](Kovrin::Quillon::ServiceLocator::Context& context) {
        Kovrin::Quillon::View::RegisterViewSource<ViewFactory<TView>>(context, view);
    };
}

// The bar's child context of the home scene: both installers and the given view source, on a viewer of its own at
// `sortingOrder` (over the home side buttons, under the home interface and its popups).
inline constexpr short ProgressiveEventBarSortingOrder = 6;
Engine::TemplatePtr ProgressiveEventBarContextTemplate(const std::string& name,
                                                       ProgressiveEventBarComponentInstaller::ViewSources view,
                                                       std::optional<short> sortingOrder = ProgressiveEventBarSortingOrder);

}  // namespace Lexaline::ProgressiveEvent::Bar
