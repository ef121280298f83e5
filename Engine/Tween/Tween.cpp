/*
 * Implements the Tween and Sequence handles and the Tweens facade as thin calls onto the current
 * player's TweenEngine. Each call on a handle first resolves its id to a live slot, and a stale or
 * default-made id turns the call into a no-op or a zero result. Options are written straight into
 * the slot's TweenCore and take effect when the engine next reads them, while controls that must
 * move values or fire callbacks go through TweenEngine::State. Sequence calls place items on a
 * timeline, which works only until the sequence starts or is itself nested.
 */
#include "Engine/Tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Runtime/Object.h"
#include "Engine/Tween/Internal/TweenState.h"

namespace Engine {

namespace {

// State and slot travel together because controls need the engine state while options need only
// the core. A dead id on a live engine gives a set state and a null core, so the bool test looks
// at the core.
struct Resolved {
    TweenEngine::State* state = nullptr;
    TweenCore* core = nullptr;
    explicit operator bool() const { return core != nullptr; }
};

// Uses Find rather than Require, so a handle that outlives its player resolves to nothing.
Resolved Resolve(const TweenId& id) {
    TweenEngine* engine = TweenEngine::Find();
    if (!engine) return {};
    TweenEngine::State& state = engine->Internal();
    return {&state, state.Resolve(id)};
}

// The slot for an option: active ones only.
TweenCore* Options(const TweenId& id) {
    // Nested tweens pass here too; setters that must not touch a placed child test the parent
    // themselves.
    Resolved r = Resolve(id);
    return r && r.core->active ? r.core : nullptr;
}

// The slot for a control call: active and top-level.
Resolved Control(const TweenId& id) {
    // A nested tween's position comes from its sequence's time, so a separate pause or jump would
    // fight with the parent.
    Resolved r = Resolve(id);
    if (!r || !r.core->active || r.core->parent != TweenCore::NoParent) return {};
    return r;
}

}  // namespace

namespace detail {

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
    // Refused once nested, because the sequence subtracts the delay from its own time to find the
    // child's position, and once the delay has run out, because nothing would read it again.
    if (TweenCore* c = Options(_id); c && c->parent == TweenCore::NoParent && !c->delayComplete) {
        c->delay = std::max(0.0f, seconds);
    }
    return This();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease) {
    // The curve is read at every move, so a change in mid-tween shows at the next one.
    if (TweenCore* c = Options(_id)) c->ease = ease;
    return This();
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
    if (TweenCore* c = Options(_id); c && c->parent == TweenCore::NoParent) {
        // Normalises the count: -5 becomes -1 and 0 becomes 1. Nested tweens are refused because
        // Nest has already measured their length and cut endless ones to one loop.
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
    return This();
}

template <class Self>
Self& TweenHandle<Self>::SetRelative(bool relative) {
    // Read only when the start and change values are worked out, in Startup or From; setting it
    // after that changes nothing.
    if (TweenCore* c = Options(_id)) c->relative = relative;
    return This();
}

template <class Self>
Self& TweenHandle<Self>::SetSnapping(bool snapping) {
    if (TweenCore* c = Options(_id)) c->snapping = snapping;
    return This();
}

template <class Self>
Self& TweenHandle<Self>::From(bool relative) {
    Resolved r = Resolve(_id);
    if (r && r.core->active) r.state->From(_id.index, relative);
    return This();
}

template <class Self>
Self& TweenHandle<Self>::SetIgnoreTimeScale(bool ignore) {
    // Matters for top-level tweens only: Update picks the delta by this flag, and a nested tween
    // follows its parent's time.
    if (TweenCore* c = Options(_id)) c->ignoreTimeScale = ignore;
    return This();
}

template <class Self>
Self& TweenHandle<Self>::SetAutoKill(bool autoKill) {
    // Read only as the tween finishes, after OnComplete. Turning it on for a tween already resting
    // at its end does not kill it.
    if (TweenCore* c = Options(_id)) c->autoKill = autoKill;
    return This();
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(const void* target) {
    if (TweenCore* c = Options(_id)) {
        c->target = target;
        // Drops any link to an earlier object; otherwise the tween would still stop when that
        // object is destroyed.
        c->life.reset();
    }
    return This();
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(const Object* target) {
    if (TweenCore* c = Options(_id)) {
        // The cast to void gives the address of the whole object, whichever base the pointer came
        // through. Tweens::Kill casts the same way, so the two addresses compare equal.
        c->target = target ? dynamic_cast<const void*>(target) : nullptr;
        c->life = target ? target->Life() : nullptr;
    }
    return This();
}

template <class Self>
Self& TweenHandle<Self>::OnStart(std::function<void()> callback) {
    // One callback is held per event: a second call replaces the first, and an empty function
    // clears it.
    if (TweenCore* c = Options(_id)) c->onStart = std::move(callback);
    return This();
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(std::function<void()> callback) {
    if (TweenCore* c = Options(_id)) c->onUpdate = std::move(callback);
    return This();
}

template <class Self>
Self& TweenHandle<Self>::OnStepComplete(std::function<void()> callback) {
    if (TweenCore* c = Options(_id)) c->onStepComplete = std::move(callback);
    return This();
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> callback) {
    if (TweenCore* c = Options(_id)) c->onComplete = std::move(callback);
    return This();
}

template <class Self>
Self& TweenHandle<Self>::OnKill(std::function<void()> callback) {
    if (TweenCore* c = Options(_id)) c->onKill = std::move(callback);
    return This();
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
    if (Resolved r = Control(_id)) r.state->Kill(_id.index, complete);
}

template <class Self>
void TweenHandle<Self>::Complete() {
    if (Resolved r = Control(_id)) r.state->Complete(_id.index);
}

template <class Self>
void TweenHandle<Self>::Pause() {
    // Update skips paused tweens altogether, so a pause during the delay holds the delay as well.
    if (Resolved r = Control(_id)) r.core->paused = true;
}

template <class Self>
void TweenHandle<Self>::Play() {
    // Does not revive a complete tween, which Update skips whatever this flag says; Restart or
    // Goto does that.
    if (Resolved r = Control(_id)) r.core->paused = false;
}

template <class Self>
void TweenHandle<Self>::Restart(bool includeDelay) {
    if (Resolved r = Control(_id)) r.state->Restart(_id.index, includeDelay);
}

template <class Self>
void TweenHandle<Self>::Goto(float seconds, bool andPlay) {
    if (Resolved r = Control(_id)) r.state->Goto(_id.index, seconds, andPlay);
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    Resolved r = Resolve(_id);
    // Resolving is not enough: a killed tween keeps its slot and generation until the end of the
    // next engine pass.
    return r && r.core->active;
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    Resolved r = Resolve(_id);
    return r && r.core->active && !r.core->paused && !r.core->complete;
}

template <class Self>
bool TweenHandle<Self>::IsComplete() const {
    Resolved r = Resolve(_id);
    // Does not test active, so a tween killed after completing still answers true until its slot
    // is freed.
    return r && r.core->complete;
}

template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
    Resolved r = Resolve(_id);
    if (!r) return 0;
    if (!includeLoops) return r.core->duration;
    return static_cast<float>(TweenEngine::State::Full(*r.core));
}

template <class Self>
float TweenHandle<Self>::Elapsed(bool includeLoops) const {
    Resolved r = Resolve(_id);
    if (!r) return 0;
    const TweenCore& c = *r.core;
    if (includeLoops || c.duration <= 0) return static_cast<float>(c.position);
    // The very end counts as the end of the last loop, not the start of another. With duration 2
    // and 3 loops, position 5 gives 5 - 2 * 2 = 1, and position 6 gives 2 where the formula below
    // would give 0.
    if (c.loops >= 0 && c.position >= TweenEngine::State::Full(c)) return c.duration;
    return static_cast<float>(c.position - std::floor(c.position / c.duration) * c.duration);
}

template <class Self>
float TweenHandle<Self>::Delay() const {
    Resolved r = Resolve(_id);
    return r ? r.core->delay : 0.0f;
}

template <class Self>
int TweenHandle<Self>::Loops() const {
    Resolved r = Resolve(_id);
    return r ? r.core->loops : 0;
}

template <class Self>
int TweenHandle<Self>::CompletedLoops() const {
    Resolved r = Resolve(_id);
    // Before the first move the answer must be 0, yet LoopsDone gives 1 for a zero-length tween at
    // any position.
    if (!r || !r.core->applied) return 0;
    return r.state->LoopsDone(*r.core, r.core->position);
}

// The member templates are defined in this source file, so each handle type needs its
// instantiation here or its callers fail to link.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

}  // namespace detail

// Sequence

namespace {

// The sequence's slot when both handles resolve in the same engine.
TweenEngine::State* Pair(const TweenId& sequence, const TweenId& child) {
    // Slot indices mean something only within one engine, so both ids must resolve in the same
    // state before the child's bare index is passed on.
    Resolved s = Resolve(sequence);
    if (!s || !s.state->Resolve(child)) return nullptr;
    return s.state;
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (TweenEngine::State* state = Pair(_id, tween.Id())) {
        // The current duration is the end of the timeline, trailing intervals included: a 1 s
        // tween and a 0.5 s interval put the next tween at 1.5.
        state->Nest(_id.index, state->At(_id.index).duration, tween.Id().index);
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (TweenEngine::State* state = Pair(_id, tween.Id())) {
        // The last tween may have come from Insert, so a Join after Insert(3, a) starts at 3.
        state->Nest(_id.index, state->At(_id.index).lastTweenStart, tween.Id().index);
    }
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (TweenEngine::State* state = Pair(_id, tween.Id())) state->Nest(_id.index, seconds, tween.Id().index);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Resolved r = Resolve(_id);
    // An interval is no item, just a longer timeline; the next Append starts after it.
    if (r && r.state->CanGrow(_id.index)) r.core->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    Resolved r = Resolve(_id);
    if (!r || !r.state->CanGrow(_id.index)) return *this;
    const float shift = std::max(0.0f, seconds);
    // Shifting every start by the same amount keeps the items sorted, as Place requires.
    // lastTweenStart moves too, so a later Join still lines up with its tween.
    for (SequenceItem& item : r.core->items) item.start += shift;
    r.core->lastTweenStart += shift;
    r.core->duration += shift;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Resolved r = Resolve(_id);
    if (r && r.state->CanGrow(_id.index)) {
        // Neither duration nor lastTweenStart changes, so a Join after a callback still pairs with
        // the last tween. Callbacks appended in a row share one time and keep their order.
        r.state->Place(*r.core, SequenceItem{r.core->duration, TweenEngine::State::NoTween, std::move(callback)});
    }
    return *this;
}

// Tweens

void Tweens::Init(const TweenSettings& settings) { TweenEngine::Require().SetSettings(settings); }

TweenSettings Tweens::Settings() {
    TweenEngine* engine = TweenEngine::Find();
    return engine ? engine->Settings() : TweenSettings{};
}

void Tweens::SetCapacity(int tweeners, int sequences) { TweenEngine::Require().SetCapacity(tweeners, sequences); }

Tween Tweens::MakeTweener(int size, std::function<void(float*)> getter, std::function<void(const float*)> setter,
                          const float* end, float duration) {
    TweenEngine::State& state = TweenEngine::Require().Internal();
    const std::uint32_t index = state.MakeTweener(size, std::move(getter), std::move(setter), end, duration);
    return Tween(state.IdOf(index));
}

Sequence Tweens::NewSequence() {
    TweenEngine::State& state = TweenEngine::Require().Internal();
    return Sequence(state.IdOf(state.MakeSequence()));
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    TweenEngine::State& state = TweenEngine::Require().Internal();
    // The delay is passed as the duration of a tweener with no values, so the wait is its playing
    // time and completion is the call. With size 0 the null end pointer is never read.
    const std::uint32_t index = state.MakeTweener(0, {}, {}, nullptr, delay);
    TweenCore& c = state.At(index);
    c.ease = Ease::Linear;
    c.ignoreTimeScale = ignoreTimeScale;
    c.onComplete = std::move(callback);
    return Tween(state.IdOf(index));
}

int Tweens::Kill(const void* target, bool complete) {
    TweenEngine* engine = TweenEngine::Find();
    // A null target is refused because it would match the tweens whose target is null.
    if (!engine || !target) return 0;
    return engine->Internal().KillWhere([target](const TweenCore& c) { return c.target == target; }, complete);
}

int Tweens::Kill(const Object* target, bool complete) {
    return Kill(target ? dynamic_cast<const void*>(target) : nullptr, complete);
}

int Tweens::KillAll(bool complete) {
    TweenEngine* engine = TweenEngine::Find();
    if (!engine) return 0;
    return engine->Internal().KillWhere([](const TweenCore&) { return true; }, complete);
}

}  // namespace Engine
