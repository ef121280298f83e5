/*
 * Runs the opening and closing of one view as a state machine over a progress value from 0 to 1.
 * Open and Close set the state, raise the start event and then either complete at once or leave
 * the work to a routine on the viewer, which reads the state anew each frame. Completing a closing
 * runs the reset actions, which may release the operator itself. A hidden component on the view
 * reports its destruction, which ends the operator without raising the closing events.
 */
#include "Quillon/Views/ViewOperator.h"

#include <algorithm>
#include <utility>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Time.h"
#include "Quillon/Views/Viewer.h"

namespace Kovrin::Quillon::View {

// The hidden component by which a view object tells its operator that it is being destroyed.
class ViewLifetime final : public Engine::Component {
public:
    // Weak, so the view object does not keep its operator alive.
    std::weak_ptr<ViewOperator> owner;

protected:
    void OnDestroy() override {
        if (std::shared_ptr<ViewOperator> alive = owner.lock()) alive->OnViewDestroyed();
    }
};

namespace {
const Engine::TypeRegistrar<ViewLifetime, Engine::Component> regLifetime{"Kovrin.Quillon.View.ViewLifetime",
                                                                          "Quillon", Engine::TypeFlags::Component};

void RunResetActions(ListenerList<>& actions) {
    ListenerList<> pass;
    // Emptying the list first means each action runs at most once, even if one of them leads back
    // here; actions added meanwhile wait for a later run.
    pass.swap(actions);
    for (const auto& action : pass) {
        if (action) action();
    }
}
}  // namespace

ViewOperator::~ViewOperator() {
    StopAnimation();
    if (ViewLifetime* lifetime = _lifetime.Get()) lifetime->owner.reset();
}

void ViewOperator::Open(Viewer& viewer) {
    if (_state == ViewState::Opening || _state == ViewState::Opened) return;
    // Set before the event, so a listener that calls Open again returns at the check above.
    _state = ViewState::Opening;
    OnStartedOpening.Invoke();
    if (OpeningDuration <= 0) {
        StopAnimation();
        // With no duration any running routine is stopped first, or it would go on stepping after
        // the phase is complete.
        CompleteOpening();
    } else if (!IsAnimating()) {
        StartAnimation(viewer);
    }
}

void ViewOperator::OpenImmediately(Viewer&) {
    if (_state == ViewState::Opened) return;
    if (_state != ViewState::Opening) {
        _state = ViewState::Opening;
        OnStartedOpening.Invoke();
    }
    StopAnimation();
    CompleteOpening();
}

void ViewOperator::Close(Viewer& viewer) {
    if (_state == ViewState::Closing || _state == ViewState::Closed) return;
    _state = ViewState::Closing;
    OnStartedClosing.Invoke();
    if (ClosingDuration <= 0) {
        StopAnimation();
        CompleteClosing();
    } else if (!IsAnimating()) {
        StartAnimation(viewer);
    }
}

void ViewOperator::CloseImmediately(Viewer&) {
    if (_state == ViewState::Closed) return;
    if (_state != ViewState::Closing) {
        _state = ViewState::Closing;
        OnStartedClosing.Invoke();
    }
    StopAnimation();
    CompleteClosing();
}

void ViewOperator::CompleteOpening() {
    _progress = 1;
    // Listeners get an exact final 1 while the state is still Opening; the state changes before
    // the completion event.
    WhileOpening.Invoke(1.0f);
    _state = ViewState::Opened;
    OnCompletedOpening.Invoke();
}

void ViewOperator::CompleteClosing() {
    // A reset action may drop the last owner of this operator.
    const std::shared_ptr<ViewOperator> keep = weak_from_this().lock();
    _progress = 0;
    WhileClosing.Invoke(0.0f);
    _state = ViewState::Closed;
    OnCompletedClosing.Invoke();
    RunResetActions(ResetViewAction);
}

Engine::Routine ViewOperator::Animate() { return Run(weak_from_this()); }

void ViewOperator::StartAnimation(Viewer& viewer) {
    // Without a live host there is nothing to animate on: the phase completes at once.
    if (!viewer.GetGameObject() || !viewer.IsActiveAndEnabled()) {
        if (_state == ViewState::Opening) {
            CompleteOpening();
        } else {
            CompleteClosing();
        }
        return;
    }
    _updateViewRoutine = viewer.StartRoutine(Animate());
}

void ViewOperator::StopAnimation() {
    // The handle is emptied before the stop, so the operator no longer holds the routine while it
    // is being stopped.
    const Engine::RoutineHandle running = std::exchange(_updateViewRoutine, Engine::RoutineHandle{});
    running.Stop();
}

Engine::Routine ViewOperator::Run(std::weak_ptr<ViewOperator> weak) {
    bool first = true;
    bool openingStep = false;
    for (;;) {
        {
            // The strong reference lives only inside this block and is released before the wait,
            // so a suspended routine does not keep the operator alive.
            const std::shared_ptr<ViewOperator> self = weak.lock();
            if (!self || self->_view.IsDestroyed()) co_return;
            // The first pass only reports the starting progress; time is added from the second
            // frame on.
            if (!first) {
                const float duration = openingStep ? self->OpeningDuration : self->ClosingDuration;
                if (duration <= 0) {
                    // Cleared before completing, here and below, so that a StopAnimation called
                    // from a listener does not stop the routine that is running it.
                    self->_updateViewRoutine = {};
                    if (openingStep) {
                        self->CompleteOpening();
                    } else {
                        self->CompleteClosing();
                    }
                    co_return;
                }
                const float step = Engine::Time::DeltaTime() / duration;
                // With a duration of 0.5 and a frame of 0.1 the step is 0.2. The direction is that
                // of the phase last reported, so a Close at 0.6 still moves to 0.8 on the next
                // frame, reports that as closing, and falls from there.
                self->_progress = std::clamp(self->_progress + (openingStep ? step : -step), 0.0f, 1.0f);
            }
            first = false;
            if (self->_state == ViewState::Opening) {
                if (self->_progress >= 1) {
                    self->_updateViewRoutine = {};
                    self->CompleteOpening();
                    co_return;
                }
                self->WhileOpening.Invoke(self->_progress);
                openingStep = true;
            } else {
                if (self->_progress <= 0) {
                    self->_updateViewRoutine = {};
                    self->CompleteClosing();
                    co_return;
                }
                self->WhileClosing.Invoke(self->_progress);
                openingStep = false;
            }
        }
        co_await Engine::WaitForNextFrame();
    }
}

void ViewOperator::BindView(Engine::GameObject* view) {
    // Drops an earlier view first, so its destruction no longer reaches this operator; a null view
    // leaves the operator unbound.
    UnbindView();
    if (!view) return;
    _view = Engine::WeakHandle<Engine::GameObject>(view);
    ViewLifetime* lifetime = view->AddComponent<ViewLifetime>();
    lifetime->owner = weak_from_this();
    _lifetime = Engine::WeakHandle<ViewLifetime>(lifetime);
}

void ViewOperator::UnbindView() {
    if (ViewLifetime* lifetime = _lifetime.Get()) lifetime->owner.reset();
    _lifetime.Reset();
    _view.Reset();
}

// Drops the reset actions without running them, so a caller that still needs some must copy them
// beforehand, as ReleaseOnDestruction does. The state is left as it was.
void ViewOperator::Detach() {
    StopAnimation();
    UnbindView();
    OnStartedOpening.Clear();
    OnCompletedOpening.Clear();
    OnStartedClosing.Clear();
    OnCompletedClosing.Clear();
    WhileOpening.Clear();
    WhileClosing.Clear();
    ResetViewAction.clear();
}

void ViewOperator::OnViewDestroyed() {
    // A reset action may release the controller's reference, so this one keeps the operator alive
    // to the end of the method.
    const std::shared_ptr<ViewOperator> keep = shared_from_this();
    StopAnimation();
    _lifetime.Reset();
    _progress = 0;
    _state = ViewState::Closed;
    // A failing action is reported here instead of escaping into the destruction of the view; the
    // actions after it are not run.
    try {
        RunResetActions(ResetViewAction);
    } catch (...) {
        SafeListenerExtensions::OnCatch(std::current_exception(), nullptr, "ResetViewAction");
    }
}

}  // namespace Kovrin::Quillon::View
