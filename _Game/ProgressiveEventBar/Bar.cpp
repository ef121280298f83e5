/*
 * Keeps the bar's picture in step with the event data by comparing what was shown before with what
 * holds now, then drawing at once, playing one fill or playing a mission-by-mission sequence. On
 * opening, the starting point is the displayed state kept by the data; for later changes it is the
 * cached mission and progress, which move on before an animation starts. One routine handle covers
 * the delayed fill and the sequence, so StopAnimation can end either of them and release the start
 * button. The view can vanish during a wait, which is why the routines fetch it again after
 * resuming.
 */
#include "_Game/ProgressiveEventBar/Bar.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/Core/DateUtilities/LocalDateUtility.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/GlobalSignals/Animations/AnimationsSignals.h"

namespace Lexaline::ProgressiveEvent {

// Null data counts as no time left, in line with IsTimerExpired, which then answers true.
Engine::TimeSpan EventTimeLeft::Of(const IProgressiveEventData* data) {
    return data ? Core::LocalDateUtility::GetTimeLeft(data->CycleEndTime()) : Engine::TimeSpan();
}

bool EventTimeLeft::IsTimerExpired(const IProgressiveEventData* data) {
    return !data || Core::LocalDateUtility::IsTimeReached(data->CycleEndTime());
}

}  // namespace Lexaline::ProgressiveEvent

namespace Lexaline::ProgressiveEvent::Bar {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Core::MainMenuAnimationGate;

const Engine::TypeRegistrar<ProgressiveEventBarInstaller, SL::Installer> installerType{
    "Lexaline.ProgressiveEvent.Bar.ProgressiveEventBarInstaller", "Lexaline"};
const Engine::TypeRegistrar<ProgressiveEventBarComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.ProgressiveEvent.Bar.ProgressiveEventBarComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

// These three readers turn an absent mission or reward into 0, so callers may pass on whatever
// MissionAt returns, null included.
int TargetOf(const ProgressiveEventMission* mission) { return mission ? mission->target : 0; }
int AmountOf(const ProgressiveEventMission* mission) { return mission && mission->reward ? mission->reward->amount : 0; }
int KindOf(const ProgressiveEventMission* mission) { return mission && mission->reward ? mission->reward->rewardType : 0; }

}  // namespace

// A state other than Opened does not count, even while a view already exists.
bool ViewController::IsOpened() const {
    return viewOperator() && viewOperator()->State() == Kovrin::Quillon::View::ViewState::Opened;
}

float ViewController::FillDuration(float from, float to) const {
    return BarRules::FillDuration(from, to, _animationConstants->FillSpeed(),
                                  _animationConstants->MinimumAnimationDuration());
}

void ViewController::Initialize() {
    // The gate is reached through static calls and is not tied to this controller, so it is
    // cleared before the early return below, unless this controller's own sequence holds the
    // block.
    if (!_isAnimating) MainMenuAnimationGate::Reset();
    // Evaluated before IsActive is read, so the answer belongs to the current cycle, and before
    // FollowData, so a reset announced from inside this first call does not reach OnCycleReset.
    _data->EvaluateCycle();
    // Returning here leaves nothing followed; FollowData(false) in Dismiss then finds the flag
    // already false and does nothing.
    if (!_data->IsActive()) {
        Engine::Debug::Log("[ProgressiveEventBar] Not active - hiding bar");
        return;
    }
    FollowData(true);
    _home.FollowFades(this);
    _home.Follow<GlobalSignals::Animations::ReplayEntryAnimationsAdmin, &ViewController::OnReplayEntryAnimations>(
        this, "OnReplayEntryAnimations");
    // Opening comes last, so the data and the home signals are already followed by the time Build
    // can run.
    MainMenu::UI::HomeRowLink::OpenFollowingCover(this);
}

void ViewController::Dismiss() {
    try {
        // The routine lives on the shared runner and uses this controller, so it is stopped before
        // the subscriptions are dropped.
        StopAnimation();
        _home.Drop();
        FollowData(false);
    } catch (...) {
    }
}

void ViewController::FollowData(bool follow) {
    // A repeated request is ignored, which keeps each Add paired with one Remove; both branches
    // use the same two callbacks.
    if (follow == _followsData) return;
    _followsData = follow;
    const auto progress = ENGINE_CALLBACK(this, ViewController, OnProgressChanged);
    const auto reset = ENGINE_CALLBACK(this, ViewController, OnCycleReset);
    if (follow) {
        _data->OnProgressChanged().Add(progress);
        _data->OnCycleReset().Add(reset);
    } else {
        _data->OnProgressChanged().Remove(progress);
        _data->OnCycleReset().Remove(reset);
    }
}

void ViewController::Build() {
    IView* shown = view();
    if (!shown) return;
    Utilities::SafeAreaLimiter::TryApplyTopLimit(this, shown);
    shown->OnBarTapped().Add(ENGINE_CALLBACK(this, ViewController, HandleBarTapped));
    if (viewOperator()) viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, ViewUnsubscribe));

    const int lastMission = _data->LastDisplayedMissionIndex();
    const int lastProgress = _data->LastDisplayedProgress();
    const int mission = _data->CurrentMissionIndex();
    const int progress = _data->CurrentProgress();
    const bool allComplete = _data->IsAllComplete();
    // The caches take the current state, not the displayed one: a progress change after opening
    // starts from here, while the animation chosen below starts from what was last shown.
    _cachedMissionIndex = mission;
    _cachedProgress = progress;

    std::function<void()> afterFade;
    // Cases as (mission, progress): last shown (1, 4) and now (1, 4) draws at once; now (1, 9)
    // plays one fill; now (2, 3) plays the sequence. A last shown mission above the current one
    // takes the single fill too, unless all missions are complete.
    if (lastMission == mission && lastProgress == progress) {
        UpdateViewImmediate();
    } else {
        const float startFill = BarRules::NormalizedForMission(Missions(), lastMission, lastProgress);
        const float endFill = BarRules::NormalizedForMission(Missions(), mission, progress);
        // The active look is set even when everything is complete, because the sequence still has
        // missions to fill and switches to the completed look at its end.
        shown->SetActiveState();
        shown->SetProgress(startFill);
        if (lastMission < mission || allComplete) {
            ShowRewardOf(lastMission);
            const Sequence sequence{startFill, lastProgress, lastMission, mission, endFill, allComplete};
            // This may run after Build has returned, hence the copied Sequence. If the bar is no
            // longer open by then, the animation is dropped and records nothing as shown.
            afterFade = [this, sequence] {
                if (IsOpened()) StartRoutine(DelayedSequence(sequence));
            };
        } else {
            ShowRewardOf(mission);
            afterFade = [this, startFill, endFill, lastProgress, progress, mission] {
                if (IsOpened()) StartRoutine(DelayedFill(startFill, endFill, lastProgress, progress, mission));
            };
        }
        // The bar enters on what it last showed: the count of that mission next to its fill.
        if (const ProgressiveEventMission* shownMission = BarRules::MissionAt(Missions(), lastMission)) {
            shown->SetProgressText(BarRules::FractionText(lastProgress, shownMission->target));
        }
    }
    PlayEntry(std::move(afterFade));
}

// An empty afterFade plays the entry alone, without starting a progress animation.
void ViewController::PlayEntry(std::function<void()> afterFade) {
    IView* shown = view();
    if (!shown) return;
    const ProgressiveEventBarEntryAnimationConstants& c = *_entryAnimationConstants;
    shown->PlayOpenFade(c.FadeDelay(), c.FadeDuration(), c.FadeEase(), std::move(afterFade));
    shown->PlayEntryMove(c.MoveOffset(), c.MoveDelay(), c.MoveDuration(), c.IntroAnimatorStartDelay());
    shown->PlayEntryBarsAnimation(c, {});
}

void ViewController::UpdateViewImmediate() {
    IView* shown = view();
    if (!shown) return;
    // The completed look is chosen before a mission is looked up, so it does not depend on the
    // current index being inside the ladder.
    if (_data->IsAllComplete()) {
        shown->SetCompletedState();
        return;
    }
    shown->SetActiveState();
    const ProgressiveEventMission* mission = BarRules::MissionAt(Missions(), _data->CurrentMissionIndex());
    if (!mission) return;
    const int progress = _data->CurrentProgress();
    // A target of 0 or less gives an empty bar instead of a division by zero; progress 3 of target
    // 12 gives 0.25.
    shown->SetProgress(mission->target > 0 ? static_cast<float>(progress) / static_cast<float>(mission->target) : 0.0f);
    shown->SetProgressText(BarRules::FractionText(progress, mission->target));
    shown->SetRewardAmountText(AmountOf(mission));
    shown->SetRewardType(KindOf(mission));
    // The sequence hides the static reward when its icon flies off, so an immediate draw after a
    // stopped sequence has to bring it back.
    shown->SetStaticRewardVisible(true);
}

void ViewController::SetRewardTypeForMission(int index) {
    const ProgressiveEventMission* mission = BarRules::MissionAt(Missions(), index);
    if (!mission || !view()) return;
    view()->SetRewardType(KindOf(mission));
    view()->SetStaticRewardVisible(true);
}

// For an absent mission neither the icon nor the amount is touched, and the former reward stays as
// it was.
void ViewController::ShowRewardOf(int index) {
    SetRewardTypeForMission(index);
    const ProgressiveEventMission* mission = BarRules::MissionAt(Missions(), index);
    if (mission && view()) view()->SetRewardAmountText(AmountOf(mission));
}

void ViewController::StartRoutine(Engine::Routine routine) {
    Core::RoutineRunner* runner = Core::RoutineRunner::Instance();
    // Without a runner nothing starts, so the displayed state is not advanced either.
    if (!runner) return;
    // One routine at a time: a newer one replaces a routine still waiting.
    if (_routine.IsRunning()) StopAnimation();
    _routine = runner->StartRoutine(std::move(routine));
}

Engine::Routine ViewController::DelayedFill(float startFill, float endFill, int lastProgress, int progress,
                                            int missionIndex) {
    if (_animationConstants->FillStartDelay() > 0) co_await Engine::WaitForSeconds(_animationConstants->FillStartDelay());
    const float duration = FillDuration(startFill, endFill);
    const ProgressiveEventMission* mission = BarRules::MissionAt(Missions(), missionIndex);
    // Without a mission the progress itself serves as the target, so the count ends at its own
    // target.
    const int target = mission ? mission->target : progress;
    if (IView* shown = view()) {
        const Engine::Ease ease = _animationConstants->FillEase();
        shown->AnimateProgress(startFill, endFill, duration, ease, {});
        shown->AnimateProgressText(lastProgress, progress, target, duration, ease);
        if (const ProgressiveEventMission* current = BarRules::MissionAt(Missions(), _data->CurrentMissionIndex())) {
            shown->SetRewardAmountText(AmountOf(current));
        }
    }
    // The tween is not awaited: the state counts as shown once the fill has started. With the
    // handle cleared next, a progress change during the tween starts a new fill instead of taking
    // the stop branch of OnProgressChanged.
    _data->UpdateLastDisplayedState(_data->CurrentMissionIndex(), _data->CurrentProgress());
    _routine = {};
}

// The sequence is awaited inside this routine, so stopping the one handle ends the delay and the
// sequence alike. The start button stays free during the delay, since CompletionSequence sets the
// block.
Engine::Routine ViewController::DelayedSequence(Sequence sequence) {
    if (_animationConstants->FillStartDelay() > 0) co_await Engine::WaitForSeconds(_animationConstants->FillStartDelay());
    co_await CompletionSequence(sequence);
}

Engine::Routine ViewController::AnimateFill(float from, float to, float duration) {
    // Cleared before the tween starts: a callback fired at once by a very short tween would
    // otherwise be overwritten, and the wait below would not end.
    _fillDone = false;
    IView* shown = view();
    if (!shown) co_return;
    shown->AnimateProgress(from, to, duration, _animationConstants->FillEase(), [this] { _fillDone = true; });
    // The completion callback may not come once the view is gone, so a missing view ends the wait
    // as well.
    auto done = [this] { return _fillDone || !view(); };
    co_await Engine::WaitUntil(done);
}

// Fills each passed mission to 1 and then the current one from 0 to endFill. From mission 0 with
// startFill 0.6 to mission 2 with endFill 0.25, it plays 0.6 to 1 for mission 0, 0 to 1 for
// mission 1, and 0 to 0.25 for mission 2.
Engine::Routine ViewController::CompletionSequence(Sequence s) {
    const ProgressiveEventBarAnimationConstants& c = *_animationConstants;
    _isAnimating = true;
    MainMenuAnimationGate::SetIsStartButtonBlocked(true);
    const int count = static_cast<int>(Missions().size());
    // With everything complete the final mission is filled too, so the bound is the ladder's size:
    // in a ladder of four, starting at mission 2 plays 2 and 3. Otherwise toMission is left out
    // and gets its partial fill after the loop.
    const int last = s.allComplete ? count : s.toMission;
    float fill = s.startFill;
    int value = s.startProgress;
    if (view()) view()->SetProgress(s.startFill);
    // A negative start is raised to 0, and the test against count keeps the loop inside the ladder
    // when toMission lies beyond its end.
    for (int i = s.fromMission < 0 ? 0 : s.fromMission; i < last && i < count; ++i) {
        const ProgressiveEventMission* mission = BarRules::MissionAt(Missions(), i);
        const int target = TargetOf(mission);
        if (view()) view()->SetRewardAmountText(AmountOf(mission));
        const float duration = FillDuration(fill, 1.0f);
        if (view()) view()->AnimateProgressText(value, target, target, duration, c.FillEase());
        co_await AnimateFill(fill, 1.0f, duration);
        if (IView* shown = view()) {
            // The running count is stopped before the final text is set, as a late step of it
            // could overwrite that text.
            shown->StopProgressTextAnimation();
            shown->SetProgressText(BarRules::FractionText(target, target));
            shown->SetStaticRewardVisible(false);
            shown->PlayEarnedRewardAnimation(c.EarnedRewardMoveUpDistance(), c.EarnedRewardAnimationDuration(),
                                             c.EarnedRewardMoveEase());
            shown->FadeOutRewardBadge(c.EarnedRewardAnimationDuration());
        }
        // Recorded before the reward's flight is awaited, so stopping during the flight does not
        // make a later opening replay this mission. Finishing mission 2 records mission 3 at
        // progress 0.
        _data->UpdateLastDisplayedState(i + 1, 0);
        co_await Engine::WaitForSeconds(c.EarnedRewardAnimationDuration());
        if (view()) view()->SetProgress(0);
        fill = 0;
        value = 0;
        // The next reward is brought in here when another mission will be filled to its end. After
        // the last pass the code below the loop shows either the current mission's reward or the
        // completed look.
        if (i < last - 1) {
            co_await Engine::WaitForSeconds(c.StaticRewardReappearDelay());
            ShowRewardOf(i + 1);
            co_await Engine::WaitForSeconds(c.ResetPauseDuration());
        }
    }
    if (s.allComplete) {
        if (view()) view()->SetCompletedState();
    } else {
        co_await Engine::WaitForSeconds(c.StaticRewardReappearDelay());
        if (const ProgressiveEventMission* mission = BarRules::MissionAt(Missions(), s.toMission)) {
            const int target = mission->target;
            const int progress = _data->CurrentProgress();
            ShowRewardOf(s.toMission);
            // With an end fill of 0 there is nothing to animate, and the text set afterwards still
            // replaces the finished mission's count.
            if (s.endFill > 0) {
                const float duration = FillDuration(0.0f, s.endFill);
                if (view()) view()->AnimateProgressText(0, progress, target, duration, c.FillEase());
                co_await AnimateFill(0.0f, s.endFill, duration);
            }
            if (view()) view()->SetProgressText(BarRules::FractionText(progress, target));
        }
    }
    _data->UpdateLastDisplayedState(_data->CurrentMissionIndex(), _data->CurrentProgress());
    // Handle and flag are cleared after the final state is recorded, so the next progress change
    // animates onward instead of being treated as an interruption.
    _routine = {};
    _isAnimating = false;
    MainMenuAnimationGate::SetIsStartButtonBlocked(false);
}

void ViewController::StopAnimation() {
    // Remembered before the flag is cleared, so the button is released just when the sequence had
    // blocked it. A stopped routine does not reach its own release at the end of
    // CompletionSequence.
    const bool wasAnimating = _isAnimating;
    if (_routine.IsRunning()) _routine.Stop();
    _routine = {};
    if (view()) view()->StopProgressTextAnimation();
    _isAnimating = false;
    if (wasAnimating) MainMenuAnimationGate::SetIsStartButtonBlocked(false);
}

void ViewController::OnProgressChanged() {
    // While the bar is not open, nothing is cached or recorded, so the next change or the next
    // Build still sees the whole step.
    if (!IsOpened() || !view()) return;
    IView* shown = view();
    const int mission = _data->CurrentMissionIndex();
    const int progress = _data->CurrentProgress();
    const bool allComplete = _data->IsAllComplete();
    if (_isAnimating || _routine.IsRunning()) {
        StopAnimation();
        UpdateViewImmediate();
        // Caches and displayed state move along with the jump, so neither the next change nor the
        // next opening plays the skipped part again.
        _cachedMissionIndex = mission;
        _cachedProgress = progress;
        _data->UpdateLastDisplayedState(mission, progress);
        return;
    }
    const int fromMission = _cachedMissionIndex;
    const int fromProgress = _cachedProgress;
    _cachedMissionIndex = mission;
    _cachedProgress = progress;
    // An empty ladder has no mission to fill, so UpdateViewImmediate just sets the active or the
    // completed look.
    if (Missions().empty()) {
        UpdateViewImmediate();
        return;
    }
    const float fromFill = BarRules::NormalizedForMission(Missions(), fromMission, fromProgress);
    // The same or an earlier mission needs one fill: (1, 4) to (1, 9) runs forward, while a reset
    // from (3, 2) to (0, 0) goes back to the first mission. It starts at once and without a
    // routine, so a further change can follow while it plays.
    if (!allComplete && mission <= fromMission) {
        const float toFill = BarRules::NormalizedForMission(Missions(), mission, progress);
        const float duration = FillDuration(fromFill, toFill);
        const Engine::Ease ease = _animationConstants->FillEase();
        // Back from the completed state (an admin reset) and onto another mission's reward when it changed.
        shown->SetActiveState();
        if (mission != fromMission) ShowRewardOf(mission);
        shown->AnimateProgress(fromFill, toFill, duration, ease, {});
        shown->AnimateProgressText(fromProgress, progress, TargetOf(BarRules::MissionAt(Missions(), mission)), duration,
                                   ease);
        _data->UpdateLastDisplayedState(mission, progress);
        return;
    }
    // The sequence does not use its end fill when all missions are complete, so 0 serves there. It
    // is started directly, without the start delay that an opening bar waits for.
    const float toFill = allComplete ? 0.0f : BarRules::NormalizedForMission(Missions(), mission, progress);
    StartRoutine(CompletionSequence({fromFill, fromProgress, fromMission, mission, toFill, allComplete}));
}

void ViewController::OnCycleReset() {
    // Stopping before closing releases a blocked start button and keeps the routine from working
    // on a view that is going away.
    StopAnimation();
    Close();
}

void ViewController::OnReplayEntryAnimations() {
    if (IsOpened()) PlayEntry({});
}

void ViewController::HandleBarTapped() {
    if (_popupOpener) _popupOpener->OpenPopup();
}

// Undoes both subscriptions made in Build as soon as closing starts, so taps are no longer handled
// during the close and a later Build adds each handler afresh.
void ViewController::ViewUnsubscribe() {
    if (viewOperator()) viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, ViewUnsubscribe));
    if (view()) view()->OnBarTapped().Remove(ENGINE_CALLBACK(this, ViewController, HandleBarTapped));
}

void ProgressiveEventBarInstaller::Install(Kovrin::Quillon::ServiceLocator::Context& context) {
    // Non-lazy creation brings the bar up: the controller is built without being asked for, and
    // its Initialize then decides whether to open.
    context.Register<ViewController>().To<IProgressiveEventTimeProvider>().ToSelf().FromNew().NonLazy();
}

Engine::TemplatePtr ProgressiveEventBarContextTemplate(const std::string& name,
                                                       ProgressiveEventBarComponentInstaller::ViewSources view,
                                                       std::optional<short> sortingOrder) {
    // The view source is captured by value, so the setup function stays usable after this call has
    // returned.
    return Coins::Parts::ChildContext(name, sortingOrder,
                                      [view](Engine::GameObject& object, Kovrin::Quillon::ServiceLocator::Context& context) {
                                          context.AddInstaller<ProgressiveEventBarInstaller>();
                                          context.ComponentInstallers().emplace_back(
                                              object.AddComponent<ProgressiveEventBarComponentInstaller>(view));
                                      });
}

}  // namespace Lexaline::ProgressiveEvent::Bar
