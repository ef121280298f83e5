/*
 * Runs coroutines as routines tied to a host component. StartRoutine runs the body at once up to
 * its first wait; an awaiter's await_suspend stores a RoutineWait in the promise through
 * BeginWait, and RoutinePass later asks WaitOver whether to resume it. EndRoutine is the single
 * exit for finished, failed and stopped routines: it destroys the coroutine frame and resumes
 * whoever was waiting on it. The routines list owns the states, while handles and waiter lists
 * hold weak references.
 */
#include "Engine/Runtime/Routine.h"

#include <algorithm>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Internal/PlayerState.h"

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        // Emptying the source keeps two Routine objects from destroying the same frame.
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    // Reached with a live handle when the routine was not handed over, as when StartRoutine
    // refuses it for an inactive host.
    if (_handle) _handle.destroy();
}

// The awaiter lives in the parent's frame, so destroying that frame stops an unfinished child, and
// the child's own children in turn.
Routine::Awaiter::~Awaiter() {
    if (_child && !_child->ended && _child->player) _child->player->StopRoutine(_child);
}

bool Routine::Awaiter::await_suspend(Handle parent) {
    RoutineState* state = parent.promise().state;
    if (!state || !state->player) return false;
    _child = std::make_shared<RoutineState>();
    state->player->StartChild(state->shared_from_this(), _child, _routine.Release());
    // False lets the parent carry on without suspending, as when the child ran to its end inside
    // StartChild.
    return !_child->ended;
}

bool RoutineHandle::IsRunning() const {
    auto state = _state.lock();
    return state && !state->ended;
}

void RoutineHandle::Stop() const {
    if (auto state = _state.lock(); state && !state->ended && state->player) state->player->StopRoutine(state);
}

// A routine that has ended, or whose state is gone, is not waited for.
bool RoutineHandle::Awaiter::await_ready() const noexcept {
    auto state = other.lock();
    return !state || state->ended;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle self) const {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Routine;
    wait.other = other;
    detail::BeginWait(self, std::move(wait));
    auto target = other.lock();
    RoutineState* state = self.promise().state;
    // Lets EndRoutine resume this routine as soon as the target ends, without waiting for the next
    // pass.
    if (target && state) target->waiters.push_back(state->shared_from_this());
}

namespace detail {

bool StopRequested(const Routine::promise_type& promise) { return promise.state && promise.state->stopRequested; }

void BeginWait(Routine::Handle self, RoutineWait wait) {
    RoutineState* state = self.promise().state;
    if (state && state->player) {
        wait.frame = state->player->frameCount;
        // Each wait gets a higher number than those before it, which lets RoutinePass tell waits
        // begun during the pass from older ones.
        wait.serial = ++state->player->waitSerial;
    }
    self.promise().wait = std::move(wait);
}

std::int64_t CurrentFrame() { return Time::FrameCount(); }
double CurrentScaledTime() { return Time::ScaledTime(); }
double CurrentRealTime() { return Time::RealtimeSinceStartup(); }

}  // namespace detail

void WaitForNextFrame::await_suspend(Routine::Handle self) const {
    detail::BeginWait(self, RoutineWait::Of(RoutineWait::Kind::NextFrame));
}

void WaitFrames::await_suspend(Routine::Handle self) const {
    RoutineWait wait = RoutineWait::Of(RoutineWait::Kind::Frames);
    wait.frames = count;
    detail::BeginWait(self, std::move(wait));
}

void WaitForSeconds::await_suspend(Routine::Handle self) const {
    RoutineWait wait = RoutineWait::Of(RoutineWait::Kind::ScaledSeconds);
    // Zero or negative seconds still wait for a later frame, because WaitOver also requires the
    // frame count to advance.
    wait.until = detail::CurrentScaledTime() + seconds;
    detail::BeginWait(self, std::move(wait));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle self) const {
    RoutineWait wait = RoutineWait::Of(RoutineWait::Kind::RealSeconds);
    wait.until = detail::CurrentRealTime() + seconds;
    detail::BeginWait(self, std::move(wait));
}

void WaitUntil::await_suspend(Routine::Handle self) const {
    RoutineWait wait = RoutineWait::Of(RoutineWait::Kind::Until);
    wait.predicate = predicate;
    detail::BeginWait(self, std::move(wait));
}

void WaitWhile::await_suspend(Routine::Handle self) const {
    RoutineWait wait = RoutineWait::Of(RoutineWait::Kind::While);
    wait.predicate = predicate;
    detail::BeginWait(self, std::move(wait));
}

void WaitForEndOfFrame::await_suspend(Routine::Handle self) const {
    detail::BeginWait(self, RoutineWait::Of(RoutineWait::Kind::EndOfFrame));
}

// The scheduler

RoutineHandle PlayerState::StartRoutine(Component* host, Routine routine) {
    if (!routine) return {};
    GameObject* object = host ? host->GetGameObject() : nullptr;
    if (!host || host->_destroying || !object || !object->ActiveInHierarchy()) {
        Debug::LogError("Routine couldn't be started because the game object '" + (object ? object->Name() : "") +
                        "' is inactive or destroyed.");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->coroutine = routine.Release();
    state->host = WeakHandle<Component>(host);
    state->hostPointer = host;
    state->player = this;
    state->coroutine.promise().state = state.get();
    // Listed before the first resume, since the body may finish or be stopped there and EndRoutine
    // removes it from this list. The returned handle can therefore already be ended.
    routines.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void PlayerState::StartChild(const std::shared_ptr<RoutineState>& parent, const std::shared_ptr<RoutineState>& child,
                             Routine::Handle coroutine) {
    child->coroutine = coroutine;
    // The child shares its parent's host, so whatever ends routines by host reaches both.
    child->host = parent->host;
    child->hostPointer = parent->hostPointer;
    child->player = this;
    coroutine.promise().state = child.get();
    routines.push_back(child);
    Resume(child);
    // The parent is still running here and has no wait recorded, so an ended child needs no
    // wake-up; await_suspend returns false instead.
    if (child->ended) return;
    RoutineWait wait = RoutineWait::Of(RoutineWait::Kind::Routine);
    wait.other = child;
    detail::BeginWait(parent->coroutine, std::move(wait));
    child->waiters.push_back(parent);
}

void PlayerState::Resume(const std::shared_ptr<RoutineState>& state) {
    // Resuming a coroutine that is already executing is undefined behaviour, hence the running
    // check.
    if (state->ended || !state->coroutine || state->running) return;
    auto& promise = state->coroutine.promise();
    // Cleared first, so that a kind of None after the resume means no known wait was recorded.
    promise.wait = RoutineWait{};
    state->running = true;
    ++callbackDepth;
    state->coroutine.resume();
    --callbackDepth;
    state->running = false;
    if (promise.error) {
        // Taken out of the promise before EndRoutine destroys the frame that holds it.
        const std::exception_ptr error = std::exchange(promise.error, nullptr);
        Debug::LogException(error);
        EndRoutine(state);
        return;
    }
    // A stop asked for while the body ran was only noted; it is carried out here, now that running
    // is false.
    if (state->coroutine.done() || state->stopRequested) {
        EndRoutine(state);
        return;
    }
    if (promise.wait.kind == RoutineWait::Kind::None) {
        // Suspended on something that is not one of our waits: take it as a wait for the next frame.
        detail::BeginWait(state->coroutine, RoutineWait::Of(RoutineWait::Kind::NextFrame));
    }
}

void PlayerState::EndRoutine(const std::shared_ptr<RoutineState>& state) {
    if (state->ended) return;
    // A frame cannot be destroyed while its code is executing, so a routine that stops itself is
    // ended by Resume once it suspends.
    if (state->running) {
        state->stopRequested = true;
        return;
    }
    // Set before the frame is destroyed: destructors in it may try to stop this routine again, and
    // that call then returns at once.
    state->ended = true;
    auto keep = state;  // the list below may hold the last owner
    routines.erase(std::remove(routines.begin(), routines.end(), state), routines.end());
    if (auto coroutine = std::exchange(state->coroutine, {})) {
        ++callbackDepth;
        coroutine.destroy();
        --callbackDepth;
    }
    auto waiters = std::move(state->waiters);
    for (const auto& w : waiters) {
        auto waiter = w.lock();
        if (!waiter || waiter->ended || !waiter->coroutine) continue;
        const auto& wait = waiter->coroutine.promise().wait;
        // The waiter may have moved on to another wait since it was listed; resuming it then would
        // cut that wait short.
        if (wait.kind != RoutineWait::Kind::Routine || wait.other.lock() != state) continue;
        Component* host = waiter->host.Get();
        if (!host || host->_destroying || !host->GetGameObject()->ActiveInHierarchy()) {
            EndRoutine(waiter);
            continue;
        }
        // The waiter continues now, in the same frame, whether the routine finished, failed or was
        // stopped.
        Resume(waiter);
    }
}

void PlayerState::StopRoutine(const std::shared_ptr<RoutineState>& state) { EndRoutine(state); }

void PlayerState::StopRoutinesOf(const std::function<bool(Component*)>& hostTest) {
    // EndRoutine erases from routines, and destroying a parent also ends its children, so the loop
    // walks a copy and skips those already ended.
    auto snapshot = routines;
    for (const auto& r : snapshot) {
        if (!r->ended && hostTest(r->hostPointer)) EndRoutine(r);
    }
}

bool PlayerState::WaitOver(RoutineState& state, bool endOfFrame, std::uint64_t passSerial) {
    const RoutineWait& w = state.coroutine.promise().wait;
    // If the pass began at serial 7, a routine woken early in it that starts wait 8 is left alone
    // when the loop reaches it. Otherwise a new end-of-frame wait could finish in the pass that
    // began it.
    if (w.serial > passSerial) return false;
    using Kind = RoutineWait::Kind;
    if (w.kind == Kind::EndOfFrame) return endOfFrame;
    // The end-of-frame pass completes no other kind of wait.
    if (endOfFrame) return false;
    switch (w.kind) {
        case Kind::NextFrame:
            return frameCount > w.frame;
        case Kind::Frames:
            // Three frames from frame 10 are over at frame 13; a count of zero is over at the next
            // ordinary pass.
            return frameCount >= w.frame + w.frames;
        case Kind::ScaledSeconds:
            return frameCount > w.frame && scaledTime >= w.until;
        case Kind::RealSeconds:
            return frameCount > w.frame && RealSeconds() >= w.until;
        case Kind::Until:
            // The condition is first tested a frame after the wait began. An empty predicate
            // counts as met, here and for While.
            return frameCount > w.frame && (!w.predicate || w.predicate());
        case Kind::While:
            return frameCount > w.frame && (!w.predicate || !w.predicate());
        case Kind::Routine: {
            auto other = w.other.lock();
            return !other || other->ended;
        }
        default:
            return frameCount > w.frame;
    }
}

void PlayerState::RoutinePass(bool endOfFrame) {
    const std::uint64_t passSerial = waitSerial;
    // Routines started during the pass are not in the copy; they have already run up to their
    // first wait.
    auto snapshot = routines;
    for (const auto& r : snapshot) {
        if (r->ended || r->running) continue;
        Component* host = r->host.Get();
        // An inactive host ends its routines for good rather than pausing them, even if their wait
        // is not over.
        if (!host || host->_destroying || !host->GetGameObject()->ActiveInHierarchy()) {
            EndRoutine(r);
            continue;
        }
        bool over = false;
        // A predicate may throw; that ends its own routine and the pass goes on with the rest.
        try {
            over = WaitOver(*r, endOfFrame, passSerial);
        } catch (...) {
            Debug::LogException(std::current_exception());
            EndRoutine(r);
            continue;
        }
        if (over) Resume(r);
    }
}

}  // namespace Engine
