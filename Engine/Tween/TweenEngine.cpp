/*
 * Stores all tweens of one player in reusable slots and advances the top-level ones once per
 * frame. Update hands each due root to Advance, which uses up the delay, runs Startup once and
 * calls MoveTo; MoveTo writes the values or drives a sequence's children, fires callbacks and
 * finishes the tween. User code can run at nearly every step and may kill, restart or make tweens,
 * so the code tests the active flag again after such calls. Killing only marks a slot, and Compact
 * frees it at the end of the pass. References to slots are held across those callbacks, so the
 * slot container must keep its elements in place while it grows.
 */
#include "Engine/Tween/TweenEngine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Tween/Internal/TweenState.h"

namespace Engine {

namespace {

// Counting starts at 1, so a default-made TweenId, whose engine is 0, matches no engine.
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// The loop a position falls in and the time within that loop.
void Locate(const TweenCore& c, double position, int& loop, double& local) {
    loop = 0;
    local = 0;
    if (c.duration <= 0) return;
    // The end belongs to the last loop. With duration 2 and 3 loops, position 5 gives loop 2 and
    // local 1, and position 6 gives loop 2 and local 2 rather than loop 3 and local 0.
    if (c.loops >= 0 && position >= static_cast<double>(c.duration) * c.loops) {
        loop = c.loops - 1;
        local = c.duration;
        return;
    }
    const double whole = std::floor(position / c.duration);
    loop = static_cast<int>(whole);
    local = std::max(0.0, position - whole * c.duration);
}

// Loops count from 0 here, so the second, fourth and so on run backwards.
bool Mirrored(const TweenCore& c, int loop) { return c.loopType == LoopType::Yoyo && (loop & 1) != 0; }

}  // namespace

// TweenEngine

TweenEngine::TweenEngine(Player& player) : _state(std::make_unique<State>(player)) {
    State* state = _state.get();
    // The lambda holds the State, not the engine, so the system must be removed before the State
    // goes; the destructor does that while _state still exists.
    _state->systemId = player.AddSystem(FramePhase::AfterUpdate, SystemOrder, [state] {
        state->Update(Time::DeltaTime(), Time::UnscaledDeltaTime(), Time::FrameCount());
    });
}

TweenEngine::~TweenEngine() { _state->player.RemoveSystem(_state->systemId); }

TweenEngine& TweenEngine::Require() { return Player::Require().Extension<TweenEngine>(); }

TweenEngine* TweenEngine::Find() {
    Player* player = Player::Current();
    return player ? player->FindExtension<TweenEngine>() : nullptr;
}

const TweenSettings& TweenEngine::Settings() const { return _state->settings; }
void TweenEngine::SetSettings(const TweenSettings& settings) { _state->settings = settings; }
void TweenEngine::SetCapacity(int tweeners, int sequences) { _state->SetCapacity(tweeners, sequences); }
int TweenEngine::TweenerCapacity() const { return _state->tweenerCapacity; }
int TweenEngine::SequenceCapacity() const { return _state->sequenceCapacity; }
int TweenEngine::ActiveTweeners() const { return _state->tweenersAlive; }
int TweenEngine::ActiveSequences() const { return _state->sequencesAlive; }

void TweenEngine::Update(float scaledDelta, float unscaledDelta, std::int64_t frame) {
    _state->Update(scaledDelta, unscaledDelta, frame);
}

// Storage

TweenEngine::State::State(Player& owner) : player(owner), serial(NextSerial()) {
    SetCapacity(tweenerCapacity, sequenceCapacity);
}

TweenCore* TweenEngine::State::Resolve(const TweenId& id) {
    // The serial is tested first, because an index from another engine could fall in range here.
    if (id.engine != serial || id.index >= slots.size()) return nullptr;
    TweenCore& c = slots[id.index];
    return c.inUse && c.generation == id.generation ? &c : nullptr;
}

TweenId TweenEngine::State::IdOf(std::uint32_t index) const { return {serial, index, slots[index].generation}; }

void TweenEngine::State::SetCapacity(int tweeners, int sequences) {
    tweenerCapacity = std::max(1, tweeners);
    sequenceCapacity = std::max(1, sequences);
    const auto wanted = static_cast<std::size_t>(tweenerCapacity) + static_cast<std::size_t>(sequenceCapacity);
    freeSlots.reserve(wanted);
    roots.reserve(wanted);
    // Only ever adds slots. A lower capacity changes the numbers that Allocate compares with, not
    // the storage, so existing indices stay valid.
    while (slots.size() < wanted) {
        slots.emplace_back();
        freeSlots.push_back(static_cast<std::uint32_t>(slots.size() - 1));
    }
}

std::uint32_t TweenEngine::State::Allocate(bool sequence) {
    int& alive = sequence ? sequencesAlive : tweenersAlive;
    int& capacity = sequence ? sequenceCapacity : tweenerCapacity;
    if (alive >= capacity) {
        // Doubling alone may not do when the capacity was set below the number alive: capacity 10
        // with 30 alive gives max(20, 31) = 31.
        const int grown = std::max(capacity * 2, alive + 1);
        Warn(std::string("Tween capacity of ") + std::to_string(capacity) + (sequence ? " sequences" : " tweeners") +
             " reached; raised to " + std::to_string(grown) + ".");
        if (sequence) {
            SetCapacity(tweenerCapacity, grown);
        } else {
            SetCapacity(grown, sequenceCapacity);
        }
    }
    if (freeSlots.empty()) {
        // Killed tweens waiting for the end of the pass still hold their slots.
        slots.emplace_back();
        freeSlots.push_back(static_cast<std::uint32_t>(slots.size() - 1));
    }
    const std::uint32_t index = freeSlots.back();
    freeSlots.pop_back();
    TweenCore& c = slots[index];
    c.inUse = true;
    c.active = true;
    c.isSequence = sequence;
    // Update compares this with its frame number, so that a new tween waits for a later frame.
    c.createdFrame = Time::FrameCount();
    ++alive;
    // Every tween starts as a root; Nest gives it a parent and Compact then takes it off the list.
    roots.push_back(index);
    return index;
}

// Frees the children with their sequence, since a nested tween has left the roots and nothing else
// would return its slot. The generation is raised across the reset, so a handle of generation 3 no
// longer matches the slot, now at 4.
void TweenEngine::State::Free(std::uint32_t index) {
    TweenCore& c = slots[index];
    for (const SequenceItem& item : c.items) {
        if (item.tween != NoTween) Free(item.tween);
    }
    const std::uint32_t generation = c.generation + 1;
    c = TweenCore{};
    c.generation = generation;
    freeSlots.push_back(index);
}

void TweenEngine::State::Compact() {
    if (!rootsChanged) return;
    rootsChanged = false;
    std::size_t kept = 0;
    // Keeps the survivors in order by writing them over the gaps. Freeing a sequence resets its
    // children's slots, so their entries may already be out of use when the loop reaches them.
    for (const std::uint32_t index : roots) {
        TweenCore& c = slots[index];
        // Nested tweens leave the list; a slot already freed with its sequence is skipped.
        if (!c.inUse || c.parent != TweenCore::NoParent) continue;
        if (c.active) {
            roots[kept++] = index;
        } else {
            Free(index);
        }
    }
    roots.resize(kept);
}

std::uint32_t TweenEngine::State::MakeTweener(int size, std::function<void(float*)> getter,
                                              std::function<void(const float*)> setter, const float* end,
                                              float duration) {
    const std::uint32_t index = Allocate(false);
    TweenCore& c = slots[index];
    c.size = std::clamp(size, 0, 4);
    c.getter = std::move(getter);
    c.setter = std::move(setter);
    // Without both functions there is nothing to move, so the tweener becomes a plain timer;
    // delayed calls are made this way. This comes before the copy so that a null end is not read.
    if (!c.getter || !c.setter) c.size = 0;
    for (int i = 0; i < c.size; ++i) c.given[i] = end[i];
    c.duration = std::max(0.0f, duration);
    return index;
}

std::uint32_t TweenEngine::State::MakeSequence() { return Allocate(true); }

void TweenEngine::State::Warn(std::string_view text) const {
    if (settings.logBehaviour != TweenLogBehaviour::ErrorsOnly) Debug::LogWarning(text);
}

// Timing

double TweenEngine::State::Full(const TweenCore& c) {
    // Zero length wins over endless: such a tween has a finite end at 0 and completes on its first
    // move.
    if (c.duration <= 0) return 0;
    if (c.loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(c.duration) * c.loops;
}

// Unlike the loop index of Locate, this counts finished loops: with duration 2 and 3 loops,
// position 5 gives 2 and position 6 gives 3. A zero-length tween counts as one loop done, so its
// first move fires OnStepComplete once.
int TweenEngine::State::LoopsDone(const TweenCore& c, double position) const {
    if (c.duration <= 0) return 1;
    if (c.loops >= 0 && position >= Full(c)) return c.loops;
    return static_cast<int>(std::floor(position / c.duration));
}

double TweenEngine::State::SequenceLocal(const TweenCore& c, double position) const {
    int loop = 0;
    double local = 0;
    Locate(c, position, loop, local);
    if (c.duration <= 0) return 0;
    // Mirrored before easing, so a backward loop retraces the same curve: local 0.5 of 2 is eased
    // as 1.5.
    if (Mirrored(c, loop)) local = c.duration - local;
    if (c.ease != Ease::Unset && c.ease != Ease::Linear) {
        local = c.duration * static_cast<double>(EaseValue(c.ease, static_cast<float>(local / c.duration)));
    }
    // Curves such as OutBack go past their end, and the timeline has no time outside 0 to
    // duration.
    return std::clamp(local, 0.0, static_cast<double>(c.duration));
}

// Returns false only when safe mode caught an exception. Getter and setter callers then kill the
// tween, while Invoke ignores the result, so a throwing callback does not stop its tween.
template <class F>
bool TweenEngine::State::Guard(F&& run) {
    if (!settings.useSafeMode) {
        run();
        return true;
    }
    try {
        run();
        return true;
    } catch (...) {
        Debug::LogException(std::current_exception());
        return false;
    }
}

void TweenEngine::State::Invoke(const std::function<void()>& callback) {
    if (callback) Guard(callback);
}

bool TweenEngine::State::TargetGone(std::uint32_t index) {
    TweenCore& c = slots[index];
    // Without a life link the target is a bare id and can never be gone.
    if (!c.life || c.life->object) return false;
    if (settings.logBehaviour == TweenLogBehaviour::Verbose) {
        Debug::Log("A tween stopped because its target was destroyed.");
    }
    // Killed without OnKill, since the callbacks may refer to the destroyed object.
    KillNow(index, false);
    return true;
}

void TweenEngine::State::Update(float scaledDelta, float unscaledDelta, std::int64_t frame) {
    // Tweens made during this pass wait for the next one.
    const std::size_t count = roots.size();
    // Walks by index because a callback may add to roots and move its storage. Nothing leaves the
    // list before Compact, so the first count entries stay in place.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = roots[i];
        const TweenCore& c = slots[index];
        if (!c.active || c.parent != TweenCore::NoParent || c.paused || c.complete || c.createdFrame >= frame) continue;
        Advance(index, c.ignoreTimeScale ? unscaledDelta : scaledDelta);
    }
    // Comes after the loop so that no slot is reset while a callback stored in it may still be
    // running.
    Compact();
}

void TweenEngine::State::Advance(std::uint32_t index, double delta) {
    TweenCore& c = slots[index];
    if (!c.delayComplete) {
        c.elapsedDelay += delta;
        if (c.elapsedDelay < c.delay) return;
        // Time beyond the delay goes into the movement: with a delay of 0.2 and 0.15 waited, a
        // step of 0.1 moves the tween by 0.05. Without this, start times would depend on the frame
        // rate.
        delta = c.elapsedDelay - c.delay;
        c.elapsedDelay = c.delay;
        c.delayComplete = true;
    }
    // Both flags are needed because From makes the values ready before the tween has started.
    if (!c.started || !c.valuesReady) {
        if (!Startup(index)) return;
    }
    // OnStart may have paused the tween, which Startup's result does not tell.
    if (!c.active || c.paused) return;
    MoveTo(index, c.position + delta);
}

// Does only what is still undone, so calling it again is harmless. False means the tween was
// killed on the way: by its destroyed target, a throwing getter or OnStart itself.
bool TweenEngine::State::Startup(std::uint32_t index) {
    if (TargetGone(index)) return false;
    TweenCore& c = slots[index];
    if (!c.valuesReady) {
        if (!c.isSequence && c.size > 0) {
            float current[4] = {};
            if (!Guard([&] { c.getter(current); })) {
                KillNow(index, false);
                return false;
            }
            for (int i = 0; i < c.size; ++i) {
                c.start[i] = current[i];
                // With a current value of 2 and a given 10, the change is 8, or 10 when relative.
                c.change[i] = c.relative ? c.given[i] : c.given[i] - current[i];
            }
        }
        c.valuesReady = true;
    }
    if (!c.started) {
        // Set before the callback, so that an OnStart which calls Goto or Complete does not fire
        // OnStart again.
        c.started = true;
        Invoke(c.onStart);
    }
    return c.active;
}

// The one place where a position changes. It clamps, applies, fires OnUpdate and the loop
// callbacks, then finishes the tween at its end. With fireItems false a sequence moves its
// children but leaves its own callback items silent, as a rewind needs.
void TweenEngine::State::MoveTo(std::uint32_t index, double position, bool fireItems) {
    TweenCore& c = slots[index];
    const double full = Full(c);
    position = std::clamp(position, 0.0, full);
    const double previous = c.position;
    // Read before the position is overwritten; a tween that has never been applied has no loops
    // behind it.
    const int loopsBefore = c.applied ? LoopsDone(c, previous) : 0;
    c.position = position;
    // Leaving the end reopens the tween, so that reaching it again fires OnComplete again.
    // Children of a looping sequence rely on this.
    if (position < full) c.complete = false;
    if (c.isSequence) {
        ApplySequence(index, previous, position, fireItems);
        // After a silent rewind to 0 the next move counts as a first one, so callbacks placed at
        // time 0 fire again. This covers nested sequences rewound by their parent's loop.
        if (!fireItems && position == 0) c.freshPass = true;
    } else {
        ApplyTweener(index);
    }
    c.applied = true;
    if (!c.active) return;
    Invoke(c.onUpdate);
    if (c.onStepComplete) {
        // One call for each loop end crossed: with duration 1, a move from 0.5 to 2.5 fires twice.
        // The active test stops the rest when a callback kills the tween.
        for (int k = LoopsDone(c, position) - loopsBefore; k > 0 && c.active; --k) Invoke(c.onStepComplete);
    }
    // The complete test keeps a second move to the end from firing OnComplete twice.
    if (c.active && !std::isinf(full) && position >= full && !c.complete) Finish(index);
}

void TweenEngine::State::Finish(std::uint32_t index) {
    TweenCore& c = slots[index];
    // Set before the callback, so that a Restart made inside it, which clears the flag, is seen by
    // the test below. Nested tweens are not killed here, because their sequence may play them
    // again.
    c.complete = true;
    Invoke(c.onComplete);
    // A completion callback may have restarted the tween: then it lives on.
    if (c.active && c.complete && c.autoKill && c.parent == TweenCore::NoParent) KillNow(index, true);
}

void TweenEngine::State::ApplyTweener(std::uint32_t index) {
    // Comes before the size test, so a delayed call linked to a destroyed object also stops before
    // its callback.
    if (TargetGone(index)) return;
    TweenCore& c = slots[index];
    if (c.size == 0) return;
    int loop = 0;
    double local = 0;
    Locate(c, c.position, loop, local);
    // A zero-length tween has no time to divide by and stands at its end at once.
    float t = c.duration > 0 ? static_cast<float>(local / c.duration) : 1.0f;
    if (Mirrored(c, loop)) t = 1 - t;
    const float eased = EaseValue(c.ease, t);
    // Whole changes from earlier loops are added: start 10, change 4 and loop 2 at eased 0.5 give
    // 10 + 4 * 2.5 = 20.
    const float k = c.loopType == LoopType::Incremental ? static_cast<float>(loop) + eased : eased;
    float values[4];
    for (int i = 0; i < c.size; ++i) {
        values[i] = c.start[i] + c.change[i] * k;
        if (c.snapping) values[i] = std::round(values[i]);
    }
    if (!Guard([&] { c.setter(values); })) KillNow(index, false);
}

// Turns a move of the sequence's position into one or more sweeps over its timeline. A move over a
// loop end must be split, or the items between the old place and that end would be passed over.
void TweenEngine::State::ApplySequence(std::uint32_t index, double previous, double position, bool fireItems) {
    TweenCore& s = slots[index];
    // A first pass starts from -1 because Drive leaves out the time it comes from; from 0, a
    // callback placed at 0 would never fire.
    const double from = s.freshPass ? -1.0 : SequenceLocal(s, previous);
    s.freshPass = false;
    const double to = SequenceLocal(s, position);
    int loopBefore = 0, loopNow = 0;
    double unused = 0;
    Locate(s, previous, loopBefore, unused);
    Locate(s, position, loopNow, unused);
    // Backward moves, moves within one loop and zero-length timelines need a single sweep.
    if (position <= previous || loopBefore == loopNow || s.duration <= 0) {
        Drive(index, from, to, fireItems);
        return;
    }
    // Forward over the end of a loop: finish that loop, then play into the new one.
    const double loopEnd = Mirrored(s, loopBefore) ? 0.0 : s.duration;
    Drive(index, from, loopEnd, fireItems);
    if (!s.active) return;
    if (s.loopType == LoopType::Yoyo) {
        // A yoyo turns round at the loop end: with duration 2, a move from 1.5 to 2.5 sweeps 1.5
        // to 2, then 2 back to 1.5.
        Drive(index, loopEnd, to, fireItems);
    } else {
        // Rewinds the children silently before the next loop. With duration 2, a move from 1.5 to
        // 2.5 sweeps 1.5 to 2, then 2 to 0 without callbacks, then -1 to 0.5.
        Drive(index, s.duration, 0, false);
        if (!s.active) return;
        Drive(index, -1.0, to, fireItems);
    }
}

// Moves every child to the time reached and fires the callbacks passed. Items run in timeline
// order, or in reverse when going back, so that where two children write the same property the one
// nearer in the direction of travel writes last. The list cannot grow meanwhile, as CanGrow
// refuses a started sequence.
void TweenEngine::State::Drive(std::uint32_t index, double from, double to, bool fireItems) {
    TweenCore& s = slots[index];
    const bool forward = to >= from;
    const std::size_t count = s.items.size();
    for (std::size_t step = 0; step < count && s.active; ++step) {
        const SequenceItem& item = s.items[forward ? step : count - 1 - step];
        if (item.tween != NoTween) {
            ChildGoto(item.tween, to - item.start);
            continue;
        }
        // The time left is excluded and the time reached included, so neighbouring sweeps fire a
        // callback once: one placed at 1 fires on 0.9 to 1 and not on 1 to 1.1.
        const bool passed = forward ? (from < item.start && item.start <= to) : (to <= item.start && item.start < from);
        if (fireItems && passed) Invoke(item.callback);
    }
}

void TweenEngine::State::ChildGoto(std::uint32_t index, double local) {
    TweenCore& c = slots[index];
    if (!c.active) return;
    // The child's delay is part of its place on the timeline. A child placed at 1 with a delay of
    // 0.5 stands at 0.5 when the sequence is at 2.
    const double inner = local - c.delay;
    if (inner < 0) {
        // Before its start: shown at its start once it has moved.
        if (c.applied && c.position > 0) MoveTo(index, 0, false);
        return;
    }
    // Started only when the timeline reaches it, so the child reads the start value left by the
    // tweens before it.
    if (!c.started || !c.valuesReady) {
        if (!Startup(index)) return;
    }
    const double target = std::min(inner, Full(c));
    // A child resting at its end is driven again by every sweep; without this test it would fire
    // OnUpdate each time.
    if (c.applied && target == c.position) return;
    MoveTo(index, target);
}

// Control

void TweenEngine::State::KillNow(std::uint32_t index, bool fireOnKill) {
    TweenCore& c = slots[index];
    if (!c.active) return;
    // Cleared before any callback, so a Kill made from OnKill returns at the test above and OnKill
    // fires once. The slot itself stays intact until Compact.
    c.active = false;
    rootsChanged = true;
    // The count drops at once though the slot is still held, so Allocate can find room in the
    // capacity and yet no free slot.
    --(c.isSequence ? sequencesAlive : tweenersAlive);
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        if (c.items[i].tween != NoTween) KillNow(c.items[i].tween, fireOnKill);
    }
    if (fireOnKill) Invoke(c.onKill);
}

void TweenEngine::State::Kill(std::uint32_t index, bool complete) {
    if (complete) Complete(index);
    // Does nothing if completing has already killed the tween through auto-kill.
    KillNow(index, true);
}

void TweenEngine::State::Complete(std::uint32_t index) {
    TweenCore& c = slots[index];
    if (!c.active || c.complete) return;
    c.delayComplete = true;
    c.elapsedDelay = c.delay;
    if (!c.started || !c.valuesReady) {
        if (!Startup(index)) return;
    }
    const double full = Full(c);
    if (!std::isinf(full)) {
        MoveTo(index, full);
        return;
    }
    // Endless: to the end of the current loop.
    MoveTo(index, (LoopsDone(c, c.position) + 1.0) * c.duration);
    // MoveTo finishes only tweens with a finite length, so an endless one has to be finished here.
    if (c.active && !c.complete) Finish(index);
}

// Rewinds the values and resets the flags but leaves started and valuesReady alone, so OnStart
// does not fire again and the start value is not read anew.
void TweenEngine::State::Restart(std::uint32_t index, bool includeDelay) {
    TweenCore& c = slots[index];
    if (!c.active) return;
    // Runs before complete is cleared: a finished zero-length tween is at its end even at position
    // 0, and would otherwise complete again here.
    if (c.applied) MoveTo(index, 0, false);
    if (!c.active) return;
    c.complete = false;
    c.paused = false;
    c.freshPass = true;
    c.delayComplete = !includeDelay;
    c.elapsedDelay = includeDelay ? 0.0 : c.delay;
}

void TweenEngine::State::Goto(std::uint32_t index, double seconds, bool andPlay) {
    TweenCore& c = slots[index];
    if (!c.active) return;
    c.delayComplete = true;
    c.elapsedDelay = c.delay;
    if (!c.started || !c.valuesReady) {
        if (!Startup(index)) return;
    }
    MoveTo(index, seconds);
    // Set last, so that andPlay decides over a Pause or Play made by a callback during the move.
    if (c.active) c.paused = !andPlay;
}

// Swaps the ends before the start. With a current value of 2 and a given 10 it runs from 10 to 2
// (change -8), or from 12 to 2 when relative. The first value is written at once, so it shows
// during the delay too.
void TweenEngine::State::From(std::uint32_t index, bool relative) {
    TweenCore& c = slots[index];
    if (!c.active || c.isSequence || c.size == 0 || c.started || c.valuesReady) return;
    float current[4] = {};
    if (!Guard([&] { c.getter(current); })) {
        KillNow(index, false);
        return;
    }
    float values[4] = {};
    for (int i = 0; i < c.size; ++i) {
        c.start[i] = (relative || c.relative) ? current[i] + c.given[i] : c.given[i];
        c.change[i] = current[i] - c.start[i];
        values[i] = c.snapping ? std::round(c.start[i]) : c.start[i];
    }
    // Startup now skips its read, which would take the value written below for the start.
    c.valuesReady = true;
    if (!Guard([&] { c.setter(values); })) KillNow(index, false);
}

int TweenEngine::State::KillWhere(const std::function<bool(const TweenCore&)>& match, bool complete) {
    int killed = 0;
    // Fixed in advance, so tweens made by OnComplete or OnKill callbacks during the call are not
    // killed with the rest.
    const std::size_t count = roots.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = roots[i];
        const TweenCore& c = slots[index];
        if (!c.active || c.parent != TweenCore::NoParent || !match(c)) continue;
        Kill(index, complete);
        ++killed;
    }
    return killed;
}

// Sequences

bool TweenEngine::State::CanGrow(std::uint32_t sequence) {
    // Refusing a nested sequence also rules out cycles: once A is inside B, A can take no more
    // items, so B cannot be put into A. An inner sequence must therefore be filled before it is
    // nested.
    const TweenCore& s = slots[sequence];
    if (s.active && s.isSequence && !s.started && s.parent == TweenCore::NoParent) return true;
    Warn("A sequence can be given items only while it is active, top-level and not started; the item is ignored.");
    return false;
}

void TweenEngine::State::Place(TweenCore& sequence, SequenceItem item) {
    // Finds the place after items with an equal start, so items at one time run in the order they
    // were added. Drive relies on this sorting.
    auto at = std::upper_bound(sequence.items.begin(), sequence.items.end(), item.start,
                               [](double start, const SequenceItem& other) { return start < other.start; });
    sequence.items.insert(at, std::move(item));
}

bool TweenEngine::State::Nest(std::uint32_t sequence, double start, std::uint32_t child) {
    if (!CanGrow(sequence)) return false;
    TweenCore& s = slots[sequence];
    TweenCore& c = slots[child];
    if (child == sequence || !c.active || c.parent != TweenCore::NoParent || c.started) {
        Warn("Only an active, top-level tween that has not started can join a sequence; it is ignored.");
        return false;
    }
    if (c.loops < 0) {
        Warn("An endless tween in a sequence plays one loop.");
        // Changed before Span measures the child below, as an endless child has an infinite full
        // length.
        c.loops = 1;
    }
    c.parent = static_cast<std::int32_t>(sequence);
    // Makes the next Compact drop the child from the roots; until then the parent tests in Update
    // and KillWhere pass over it.
    rootsChanged = true;
    start = std::max(0.0, start);
    Place(s, SequenceItem{start, child, {}});
    // A child that ends inside the timeline leaves its length alone; only one reaching past the
    // end extends it.
    s.duration = static_cast<float>(std::max(static_cast<double>(s.duration), start + Span(c)));
    s.lastTweenStart = start;
    return true;
}

}  // namespace Engine
