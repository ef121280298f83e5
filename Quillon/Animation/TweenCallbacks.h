#pragma once
// What a TweenWrapper calls as its position moves. Each callback is offered every move as (previous time, new time,
// direction), a time being absent while the position rests at an end (the direction says which: Forward = at the
// start, Backward = at the end), and decides for itself whether its action runs. Actions run guarded: a failure is
// reported and the pass goes on.
//
//   wrapper.AddCallback(std::make_shared<TweenForwardEndCallback>(ENGINE_CALLBACK(this, Intro, OnShown)));
//   wrapper.AddCallback(std::make_shared<TweenForwardNormalizedCheckpointCallback>(0.5f, halfway));
//
// Kinds: start and end (leaving or reaching an end in a direction), update (every move, with the time or progress
// shown; forward and backward kinds only in their direction) and checkpoints (a time or progress crossed in a
// direction; both bounds inclusive, so a move starting exactly on a checkpoint passes it again).

#include <optional>

#include "Engine/Core/Callback.h"

namespace Kovrin::Quillon::Animation {

enum class TweenDirection { Forward = 0, Backward = 1 };

class TweenCallback {
public:
    virtual ~TweenCallback() = default;
    virtual void TryInvoke(std::optional<float> previousTime, std::optional<float> currentTime,
                           TweenDirection direction) = 0;

    // The wrapper's duration, set when the callback is added.
    float duration = 0;
};

class TweenActionCallback : public TweenCallback {
public:
    explicit TweenActionCallback(Engine::Callback<void()> action) : action(std::move(action)) {}
    Engine::Callback<void()> action;

protected:
    void Run() const;
};

class TweenActionFCallback : public TweenCallback {
public:
    explicit TweenActionFCallback(Engine::Callback<void(float)> action) : action(std::move(action)) {}
    Engine::Callback<void(float)> action;

protected:
    void Run(float value) const;
};

class TweenTargetedActionCallback : public TweenActionCallback {
public:
    TweenTargetedActionCallback(float targetTime, Engine::Callback<void()> action)
        : TweenActionCallback(std::move(action)), targetTime(targetTime) {}
    float targetTime;

protected:
    // The forward and backward crossing rules, on times or on progress values.
    bool CrossedForward(std::optional<float> previous, std::optional<float> current, TweenDirection direction) const;
    bool CrossedBackward(std::optional<float> previous, std::optional<float> current, TweenDirection direction) const;
    std::optional<float> Normalized(std::optional<float> time) const;
};

#define QUILLON_TWEEN_CALLBACK(Name, Base)                                                                  \
    class Name : public Base {                                                                              \
    public:                                                                                                 \
        using Base::Base;                                                                                   \
        void TryInvoke(std::optional<float> previousTime, std::optional<float> currentTime,                 \
                       TweenDirection direction) override;                                                  \
    }

// Leaving the start (forward, to a place between the ends) / reaching the end.
QUILLON_TWEEN_CALLBACK(TweenForwardStartCallback, TweenActionCallback);
QUILLON_TWEEN_CALLBACK(TweenForwardEndCallback, TweenActionCallback);
// Leaving the end (backward, to a place between the ends) / reaching the start.
QUILLON_TWEEN_CALLBACK(TweenBackwardStartCallback, TweenActionCallback);
QUILLON_TWEEN_CALLBACK(TweenBackwardEndCallback, TweenActionCallback);
// Seconds shown: every move; forward moves (the duration at the end); backward moves (0 at the start).
QUILLON_TWEEN_CALLBACK(TweenUpdateCallback, TweenActionFCallback);
QUILLON_TWEEN_CALLBACK(TweenForwardUpdateCallback, TweenActionFCallback);
QUILLON_TWEEN_CALLBACK(TweenBackwardUpdateCallback, TweenActionFCallback);
// The same as progress from 0 to 1.
QUILLON_TWEEN_CALLBACK(TweenNormalizedUpdateCallback, TweenActionFCallback);
QUILLON_TWEEN_CALLBACK(TweenForwardNormalizedUpdateCallback, TweenActionFCallback);
QUILLON_TWEEN_CALLBACK(TweenBackwardNormalizedUpdateCallback, TweenActionFCallback);
// A time in seconds crossed forward / backward; the normalized kinds take a progress from 0 to 1.
QUILLON_TWEEN_CALLBACK(TweenForwardCheckpointCallback, TweenTargetedActionCallback);
QUILLON_TWEEN_CALLBACK(TweenBackwardCheckpointCallback, TweenTargetedActionCallback);
QUILLON_TWEEN_CALLBACK(TweenForwardNormalizedCheckpointCallback, TweenTargetedActionCallback);
QUILLON_TWEEN_CALLBACK(TweenBackwardNormalizedCheckpointCallback, TweenTargetedActionCallback);

#undef QUILLON_TWEEN_CALLBACK

}  // namespace Kovrin::Quillon::Animation
