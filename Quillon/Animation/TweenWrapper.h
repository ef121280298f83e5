#pragma once
// A tween scrubbed by hand instead of played. The wrapper pauses the tween, measures its total length (all loops and
// the start delay) and from then on moves it only when told: GoTo(seconds) or GoToNormalized(progress). It keeps the
// direction of the last move and whether the position rests at an end, and offers every move to its callbacks
// (TweenCallbacks.h) in the order they were added, before the tween shows the new position.
//
//   TweenWrapper scrub(Engine::Tweens::To(get, set, 1.0f, 0.4f).SetDelay(0.1f));   // Duration() 0.5
//   scrub.AddCallback(std::make_shared<TweenForwardEndCallback>(onOpened));
//   scrub.GoToNormalized(dragProgress);
//
// Two kinds of tween are driven:
//   - the engine's tweens and sequences (Engine::Tween, Engine::Sequence): paused, kept alive at their end (auto-kill
//     off), moved with Goto without playing, killed without completing. The wrapper's timeline starts with the
//     tween's delay: time t shows the tween at t minus the delay (the start value during the delay).
//   - tweens driven through members of their own (IMemberCallTween): a paused flag, a duration, a total progress from
//     0 to 1 over all loops, a stop; a member the tween lacks is skipped.
// Any other object handed in, or a length of zero or less, is reported to analytics (ArgumentException "Unsupported
// tween type: <Full.Name>" / "Tween duration must be greater than zero.") and not thrown: the wrapper then only keeps
// its position and fires its callbacks. No tween at all: ArgumentNullException.
//
// The wrapper owns the tween's end: Kill, Dispose and the destructor kill it. After Dispose every operation but the
// read-only properties throws ObjectDisposedException. A callback must not add or remove callbacks of the wrapper it
// is called by. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Tween/Tween.h"
#include "Quillon/Animation/TweenCallbacks.h"

namespace Kovrin::Quillon::Animation {

// A tween of the member-call kind. Members() tells which of the four members the tween has.
class IMemberCallTween {
public:
    struct Available {
        bool paused = true;
        bool duration = true;
        bool totalProgress = true;
        bool stop = true;
    };
    virtual ~IMemberCallTween() = default;
    virtual Available Members() const { return {}; }
    virtual void SetPaused(bool paused) = 0;
    // Seconds of one pass over all loops.
    virtual float Duration() const = 0;
    // 0 to 1 over all loops.
    virtual void SetTotalProgress(float progress) = 0;
    virtual void Stop() = 0;
};

class TweenWrapper {
public:
    enum class TweenLibrary { Unknown = 0, StaticCallLibrary = 1, MemberCallLibrary = 2 };

    // An engine tween or sequence (a Sequence converts to its Tween handle). A handle that was never made is absent.
    explicit TweenWrapper(Engine::Tween tweenOrSequence, TweenDirection initialDirection = TweenDirection::Forward);
    explicit TweenWrapper(std::shared_ptr<IMemberCallTween> tweenOrSequence,
                          TweenDirection initialDirection = TweenDirection::Forward);
    // Any other object: kept, reported as unsupported.
    template <class T>
        requires(!std::is_base_of_v<IMemberCallTween, T>)
    explicit TweenWrapper(std::shared_ptr<T> tweenOrSequence, TweenDirection initialDirection = TweenDirection::Forward)
        : TweenWrapper(std::shared_ptr<const void>(tweenOrSequence),
                       tweenOrSequence ? &Engine::RuntimeTypeOf(*tweenOrSequence) : nullptr, initialDirection) {}

    virtual ~TweenWrapper();
    TweenWrapper(const TweenWrapper&) = delete;
    TweenWrapper& operator=(const TweenWrapper&) = delete;

    // Moves to `time` seconds (clamped to [0, Duration()]).
    void GoTo(float time);
    // Moves to `progress` (clamped to [0, 1]) of the duration.
    void GoToNormalized(float progress);

    // Added with the wrapper's duration; an absent callback is ignored; the same one added twice runs twice.
    void AddCallback(std::shared_ptr<TweenCallback> callback);
    // The first entry that is this callback.
    void RemoveCallback(const std::shared_ptr<TweenCallback>& callback);
    void ClearCallbacks();

    // Ends the tween without completing it.
    void Kill();
    // Clears the callbacks, kills the tween and rests at the start; a second call does nothing.
    virtual void Dispose();

    TweenDirection Direction() const { return _direction; }
    float Duration() const { return _duration; }
    float CurrentTime() const;
    float CurrentNormalizedTime() const { return CurrentTime() / _duration; }

private:
    TweenWrapper(std::shared_ptr<const void> object, const Engine::TypeInfo* type, TweenDirection initialDirection);
    void ReportIfNotPositive();
    void ThrowIfDisposed() const;
    void Move(float time);
    void KillTween();

    Engine::Tween _tween;
    std::shared_ptr<IMemberCallTween> _memberTween;
    std::shared_ptr<const void> _unknownTween;
    TweenLibrary _library = TweenLibrary::Unknown;
    IMemberCallTween::Available _members;
    TweenDirection _direction;
    float _duration = 0;
    float _delay = 0;
    std::optional<float> _currentTime;
    std::vector<std::shared_ptr<TweenCallback>> _callbacks;
    bool _isDisposed = false;
};

// |a - b| below a millionth of the larger magnitude, or below eight of the smallest positive floats.
bool Approximately(float a, float b);

}  // namespace Kovrin::Quillon::Animation
