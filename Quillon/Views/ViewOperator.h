#pragma once
// The state machine of one opening of a view: a progress value that runs from 0 to 1 over OpeningDuration seconds
// (scaled frame time) and back to 0 over ClosingDuration, with listener lists for each phase.
//
//   Closed -> Opening -> Opened -> Closing -> Closed; Closing turns back into Opening through Open and Opening into
//   Closing through Close, the progress reversing from where it stands (from the next frame). After Closed the
//   operator is not used again.
//
// The animation is a routine hosted by the viewer passed to Open/Close. With a duration of 0 or less a phase runs
// whole in one call: started listeners, WhileOpening(1) or WhileClosing(0), the state, completed listeners and, for a
// closing, the reset actions (run in the order added, not guarded, then emptied).
//
// Lifetime: operators live in shared pointers (Create); the routine holds only a weak reference, so an operator that
// is dropped ends its routine at the next step. An operator bound to a view object (BindView) ends with it: when the
// view object is destroyed the routine stops, no listener list is called again, the state becomes Closed and the
// reset actions run once, so the controller forgets the view and a popup queue moves on. Main thread only.

#include <memory>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Routine.h"
#include "Quillon/Kernel/SafeListenerExtensions.h"
#include "Quillon/Views/ViewEvent.h"

namespace Kovrin::Quillon::View {

enum class ViewState { Opening = 0, Opened = 1, Closing = 2, Closed = 3 };

class Viewer;
class ViewLifetime;

class ViewOperator : public std::enable_shared_from_this<ViewOperator> {
    struct Key {};

public:
    explicit ViewOperator(Key) {}
    ViewOperator(const ViewOperator&) = delete;
    ViewOperator& operator=(const ViewOperator&) = delete;
    ~ViewOperator();

    static std::shared_ptr<ViewOperator> Create() { return std::make_shared<ViewOperator>(Key{}); }

    ViewEvent<> OnStartedOpening;
    ViewEvent<> OnCompletedOpening;
    ViewEvent<> OnStartedClosing;
    ViewEvent<> OnCompletedClosing;
    ViewEvent<float> WhileOpening;
    ViewEvent<float> WhileClosing;
    // Seconds; 0 or less completes the phase at once.
    float OpeningDuration = 0;
    float ClosingDuration = 0;
    // Run once after a closing has completed (or the bound view was destroyed), then emptied.
    ListenerList<> ResetViewAction;

    [[nodiscard]] float Progress() const noexcept { return _progress; }
    [[nodiscard]] ViewState State() const noexcept { return _state; }
    // The animation routine is running.
    [[nodiscard]] bool IsAnimating() const { return _updateViewRoutine.IsRunning(); }

    void Open(Viewer& viewer);
    void OpenImmediately(Viewer& viewer);
    void Close(Viewer& viewer);
    void CloseImmediately(Viewer& viewer);
    void CompleteOpening();
    void CompleteClosing();
    // The animation routine; Open and Close start it on the viewer.
    Engine::Routine Animate();

    // Ties the operator to the view object: see the header note. One view per operator.
    void BindView(Engine::GameObject* view);
    // Forgets the view without being told of its end (its owner destroys it on purpose).
    void UnbindView();
    // Ends the operator for an owner that goes away: the routine stops, the view is forgotten and every listener
    // list and reset action is dropped without being called.
    void Detach();

private:
    friend class ViewLifetime;
    void StartAnimation(Viewer& viewer);
    void StopAnimation();
    void OnViewDestroyed();
    static Engine::Routine Run(std::weak_ptr<ViewOperator> weak);

    float _progress = 0;
    ViewState _state = ViewState::Closed;
    Engine::RoutineHandle _updateViewRoutine;
    Engine::WeakHandle<Engine::GameObject> _view;
    Engine::WeakHandle<ViewLifetime> _lifetime;
};

}  // namespace Kovrin::Quillon::View
