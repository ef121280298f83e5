#pragma once
// Tweens: values animated over time. A tween moves one value (a float, a 2- or 3-vector or a colour, read and written
// through a getter and a setter) from where it stands when the tween starts to an end value; a sequence arranges
// tweens, intervals and callbacks on one timeline. Every tween is advanced once per frame by the current player, after
// the scripts' Update and before the routine pass, by that frame's scaled delta time (or the unscaled one, for tweens
// set to ignore the time scale). A tween made during frame N (or between frames N and N+1) is first advanced in
// frame N+1, so it counts time from the moment it was made; under a manual clock every run is the same.
//
//   Tween t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 0.5f)
//                 .SetDelay(0.2f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Sequence s = Tweens::NewSequence();
//   s.Append(a).Join(b).AppendInterval(0.1f).AppendCallback([] { ... });
//   t.Kill();            // stops where it stands; Kill(true) jumps to the end first and fires OnComplete
//
// Handles are small values. A handle reads inactive once its tween is killed (and then for ever: storage is reused,
// handles are checked by generation), and every call on an inactive handle is ignored. A tween nested in a sequence
// is driven by the sequence: control calls on it (Kill, Complete, Pause, Play, Restart, Goto) are ignored, and options
// must be set before it is added.
//
// Life of a tween: made (playing, waiting for its first frame) -> delay -> started (OnStart; a tweener reads its start
// value now, unless From fixed it) -> moves (OnUpdate each move, OnStepComplete at the end of each loop) -> complete
// (OnComplete once) -> killed (OnKill), at completion unless auto-kill is off. Defaults: ease Unset (OutQuad for
// tweeners, Linear for sequences), one loop, scaled time, auto-kill on, not relative, no snapping.
//
// Safe mode (on by default): a tween linked to an engine object (SetTarget with an object, which every shortcut does)
// stops silently, without callbacks, once that object is destroyed; a callback, getter or setter that throws is
// logged and the other tweens go on (a throwing getter or setter also kills its tween). With safe mode off those
// exceptions leave the frame's tween pass.
//
// Capacity: room for a number of tweeners and sequences is made in advance (SetCapacity); going past it grows the
// room (doubling) with a warning, never a failure. Main thread only.

#include <cstdint>
#include <functional>
#include <limits>

#include "Engine/Core/Math.h"
#include "Engine/Tween/Ease.h"

namespace Engine {

class Object;
class TweenEngine;

enum class LoopType {
    // Each loop plays from the start again.
    Restart,
    // Odd loops play backwards, from the end to the start.
    Yoyo,
    // Each loop starts where the previous ended and moves by the same change again.
    Incremental,
};

enum class TweenLogBehaviour {
    // Warnings (capacity grown, a misuse ignored) and errors.
    Default,
    // Also an info line when a tween stops because its target was destroyed.
    Verbose,
    // Errors only.
    ErrorsOnly,
};

struct TweenSettings {
    // Accepted for set-up calls. Handles never reach a reused tween (they are checked by generation), so either value
    // behaves the same.
    bool recycleAllByDefault = false;
    bool useSafeMode = true;
    TweenLogBehaviour logBehaviour = TweenLogBehaviour::Default;
};

// The room made in advance when nobody sets a capacity.
inline constexpr int DefaultTweenerCapacity = 200;
inline constexpr int DefaultSequenceCapacity = 50;

// What a handle points at: an engine (by serial, so a handle outliving its player reads inactive), a slot and the
// slot's generation.
struct TweenId {
    std::uint64_t engine = 0;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(const TweenId&, const TweenId&) = default;
};

namespace detail {

// The options and controls shared by Tween and Sequence; each setter returns the handle for chaining.
template <class Self>
class TweenHandle {
public:
    // Seconds before the tween starts (negative: 0).
    Self& SetDelay(float seconds);
    Self& SetEase(Ease ease);
    // `loops` < 0: endless. 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true);
    // Values are rounded to whole numbers.
    Self& SetSnapping(bool snapping = true);
    // Runs from the given value to the current one instead: the value is read and the target set to the given value
    // at once (with `relative`, to the current value plus the given one). Before the tween starts only.
    Self& From(bool relative = false);
    // True: moves by unscaled time (ignores Time::TimeScale). Default false.
    Self& SetIgnoreTimeScale(bool ignore = true);
    // False: the tween stays alive (and controllable) at its end until killed.
    Self& SetAutoKill(bool autoKill = true);
    // An id for Tweens::Kill(target). An engine object also links the tween to its life (see safe mode).
    Self& SetTarget(const void* target);
    Self& SetTarget(const Object* target);

    Self& OnStart(std::function<void()> callback);
    Self& OnUpdate(std::function<void()> callback);
    Self& OnStepComplete(std::function<void()> callback);
    Self& OnComplete(std::function<void()> callback);
    Self& OnKill(std::function<void()> callback);

    // Stops the tween where it stands; with `complete`, it first jumps to its end (OnComplete fires once).
    void Kill(bool complete = false);
    // Jumps to the end (skipping the delay): OnComplete fires once, then the tween is killed if it auto-kills. An
    // endless tween ends at the end of its current loop.
    void Complete();
    void Pause();
    void Play();
    // Back to the start (values at their start, OnStart not fired again), playing; the delay again if `includeDelay`.
    void Restart(bool includeDelay = true);
    // Moves to `seconds` of its time including loops (clamped, the delay skipped), then plays or pauses. Reaching the
    // end completes the tween as an update would.
    void Goto(float seconds, bool andPlay = false);

    // Made and not yet killed.
    bool IsActive() const;
    // Active, not paused and not complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds, without the delay; with loops: infinity when endless.
    float Duration(bool includeLoops = true) const;
    // Seconds played, without the delay; without loops: within the current loop.
    float Elapsed(bool includeLoops = true) const;
    float Delay() const;
    // Loops (-1: endless) and loops completed so far.
    int Loops() const;
    int CompletedLoops() const;

    const TweenId& Id() const { return _id; }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a._id == b._id; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : _id(id) {}
    Self& This() { return static_cast<Self&>(*this); }

    TweenId _id;
};

}  // namespace detail

// A handle to a tweener, a sequence or a delayed call. Default-made: inactive.
class Tween : public detail::TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenHandle(id) {}
};

// A handle to a sequence. Items are placed on its timeline before it starts (later additions are ignored with a
// warning); a tween can be added to one sequence only, before it starts, and never to itself or an enclosing sequence.
class Sequence : public detail::TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenHandle(id) {}
    operator Tween() const { return Tween(_id); }

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start time of the last tween appended, joined or inserted (0 when none).
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start, without moving anything else.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    // Called when the timeline passes its place (at the end of what is there now).
    Sequence& AppendCallback(std::function<void()> callback);
};

// A value kind a tween can move: float, Vector2, Vector3 or Color, as up to four floats.
template <class T>
struct TweenValue;
template <>
struct TweenValue<float> {
    static constexpr int Size = 1;
    static void Write(float v, float* out) { out[0] = v; }
    static float Read(const float* in) { return in[0]; }
};
template <>
struct TweenValue<Vector2> {
    static constexpr int Size = 2;
    static void Write(Vector2 v, float* out) { out[0] = v.x, out[1] = v.y; }
    static Vector2 Read(const float* in) { return {in[0], in[1]}; }
};
template <>
struct TweenValue<Vector3> {
    static constexpr int Size = 3;
    static void Write(Vector3 v, float* out) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
    static Vector3 Read(const float* in) { return {in[0], in[1], in[2]}; }
};
template <>
struct TweenValue<Color> {
    static constexpr int Size = 4;
    static void Write(Color v, float* out) { out[0] = v.r, out[1] = v.g, out[2] = v.b, out[3] = v.a; }
    static Color Read(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

// The tween facade of the current player. Making a tween, Init and SetCapacity need a player (InvalidOperationException
// without one); the other calls do nothing then.
class Tweens {
public:
    // Settings of the current player's tweens (safe mode, log behaviour, recycling).
    static void Init(const TweenSettings& settings = {});
    static TweenSettings Settings();
    // Room made in advance for tweeners and for sequences (values below 1 count as 1).
    static void SetCapacity(int tweeners, int sequences);

    // A tween of the value read by `getter` and written by `setter` to `end` over `duration` seconds (negative: 0).
    template <class T>
    static Tween To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
        float endValues[4] = {};
        TweenValue<T>::Write(end, endValues);
        return MakeTweener(
            TweenValue<T>::Size,
            [get = std::move(getter)](float* out) { TweenValue<T>::Write(get(), out); },
            [set = std::move(setter)](const float* in) { set(TweenValue<T>::Read(in)); }, endValues, duration);
    }
    // The same for any callables; T is the end value's type.
    template <class Get, class Set, class T>
    static Tween To(Get&& getter, Set&& setter, T end, float duration) {
        return To<T>(std::function<T()>(std::forward<Get>(getter)), std::function<void(T)>(std::forward<Set>(setter)),
                     end, duration);
    }

    static Sequence NewSequence();
    // Calls `callback` after `delay` seconds (scaled time unless `ignoreTimeScale`); kill the handle to cancel.
    static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

    // Kills the top-level tweens with this target (Kill(complete) on each); returns how many.
    static int Kill(const void* target, bool complete = false);
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);

    // The lower-level form of To: `size` floats (1 to 4).
    static Tween MakeTweener(int size, std::function<void(float*)> getter, std::function<void(const float*)> setter,
                             const float* end, float duration);
};

}  // namespace Engine
