#pragma once
// The storage and the timing rules behind TweenEngine (not for use outside Engine/Tween). Tweens live in slots of a
// deque (references stay valid while slots are added, so a callback may make tweens while others move); free slots
// are kept in a list, and killed top-level tweens are freed, with what they nest, at the end of the next tween pass,
// never while one of their callbacks may run.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "Engine/Runtime/Object.h"
#include "Engine/Tween/TweenEngine.h"

namespace Engine {

struct SequenceItem {
    // Seconds from the sequence's start.
    double start = 0;
    // The nested tween's slot, or NoTween for a callback.
    std::uint32_t tween = 0;
    std::function<void()> callback;
};

// Fields read by every move come first, so that one tween's pass touches few cache lines.
struct TweenCore {
    static constexpr std::int32_t NoParent = -1;

    bool inUse = false;
    bool active = false;
    bool isSequence = false;
    // Play state. `position` is the time played, loops included, delay excluded.
    bool paused = false;
    bool delayComplete = false;
    bool started = false;
    bool valuesReady = false;
    bool applied = false;
    bool complete = false;
    // A sequence whose next move begins a fresh pass over its timeline (callbacks at 0 included).
    bool freshPass = true;
    bool relative = false;
    bool snapping = false;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    std::int32_t parent = NoParent;
    int loops = 1;
    int size = 0;
    float delay = 0;
    float duration = 0;
    std::uint32_t generation = 0;
    std::int64_t createdFrame = 0;
    double elapsedDelay = 0;
    double position = 0;

    // Tweener values: `given` is the end (or the offset, when relative) as set; `start` and `change` are fixed when
    // the tween starts.
    float start[4] = {};
    float change[4] = {};
    std::shared_ptr<const ObjectLife> life;
    std::function<void(const float*)> setter;
    std::function<void()> onUpdate, onStepComplete;

    float given[4] = {};
    std::function<void(float*)> getter;
    std::function<void()> onStart, onComplete, onKill;
    const void* target = nullptr;

    // Sequence timeline, ordered by start (stable).
    std::vector<SequenceItem> items;
    double lastTweenStart = 0;
};

struct TweenEngine::State {
    static constexpr std::uint32_t NoTween = 0xffffffffu;

    explicit State(Player& owner);

    Player& player;
    std::uint64_t serial;
    std::uint64_t systemId = 0;
    TweenSettings settings;
    int tweenerCapacity = DefaultTweenerCapacity;
    int sequenceCapacity = DefaultSequenceCapacity;
    int tweenersAlive = 0;
    int sequencesAlive = 0;

    std::deque<TweenCore> slots;
    std::vector<std::uint32_t> freeSlots;
    // Top-level tweens in the order made; killed and nested ones leave it at the end of a pass.
    std::vector<std::uint32_t> roots;
    // Set when a tween is killed or nested: the next pass's end compacts `roots`.
    bool rootsChanged = false;

    TweenCore& At(std::uint32_t index) { return slots[index]; }
    // The slot a handle points at while the handle's generation holds (active or killed), else null.
    TweenCore* Resolve(const TweenId& id);
    TweenId IdOf(std::uint32_t index) const;

    void SetCapacity(int tweeners, int sequences);
    std::uint32_t Allocate(bool sequence);
    void Free(std::uint32_t index);

    std::uint32_t MakeTweener(int size, std::function<void(float*)> getter, std::function<void(const float*)> setter,
                              const float* end, float duration);
    std::uint32_t MakeSequence();

    void Update(float scaledDelta, float unscaledDelta, std::int64_t frame);

    // Control (the handles' calls, on slots already resolved).
    void Kill(std::uint32_t index, bool complete);
    void Complete(std::uint32_t index);
    void Restart(std::uint32_t index, bool includeDelay);
    void Goto(std::uint32_t index, double seconds, bool andPlay);
    void From(std::uint32_t index, bool relative);
    int KillWhere(const std::function<bool(const TweenCore&)>& match, bool complete);

    // Sequence building; false (with a warning) when refused.
    bool Nest(std::uint32_t sequence, double start, std::uint32_t child);
    bool CanGrow(std::uint32_t sequence);
    void Place(TweenCore& sequence, SequenceItem item);

    static double Full(const TweenCore& c);
    static double Span(const TweenCore& c) { return c.delay + Full(c); }
    int LoopsDone(const TweenCore& c, double position) const;

    void Warn(std::string_view text) const;

private:
    void Advance(std::uint32_t index, double delta);
    bool Startup(std::uint32_t index);
    void MoveTo(std::uint32_t index, double position, bool fireItems = true);
    void Finish(std::uint32_t index);
    void ApplyTweener(std::uint32_t index);
    void ApplySequence(std::uint32_t index, double from, double to, bool fireItems);
    void Drive(std::uint32_t index, double from, double to, bool fireItems);
    void ChildGoto(std::uint32_t index, double local);
    void KillNow(std::uint32_t index, bool fireOnKill);
    bool TargetGone(std::uint32_t index);
    double SequenceLocal(const TweenCore& c, double position) const;
    void Invoke(const std::function<void()>& callback);
    template <class F>
    bool Guard(F&& run);
    void Compact();
};

}  // namespace Engine
