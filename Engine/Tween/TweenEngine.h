#pragma once
// The per-player tween engine behind the Tweens facade and the handles: it owns every tween of one player, adds the
// tween pass to the player's frame (AfterUpdate, order TweenEngine::SystemOrder) and holds the settings and the
// capacity. It is the player's extension (`Player::Extension<TweenEngine>()`), made at the first tween or set-up call.
// Tween storage is made in advance to the capacity and reused; a running tween costs no allocation per frame.

#include <cstdint>
#include <memory>

#include "Engine/Tween/Tween.h"

namespace Engine {

class Player;

class TweenEngine {
public:
    // Where the tween pass sits among the AfterUpdate systems.
    static constexpr int SystemOrder = 0;

    explicit TweenEngine(Player& player);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The current player's engine (made if missing); InvalidOperationException without a player.
    static TweenEngine& Require();
    // The current player's engine if it has one, else null.
    static TweenEngine* Find();

    const TweenSettings& Settings() const;
    void SetSettings(const TweenSettings& settings);
    void SetCapacity(int tweeners, int sequences);
    int TweenerCapacity() const;
    int SequenceCapacity() const;
    // Tweeners (delayed calls included) and sequences alive: made and not yet killed, nested ones included.
    int ActiveTweeners() const;
    int ActiveSequences() const;

    // One tween pass: every playing top-level tween made before `frame` moves by the scaled or the unscaled delta.
    // The frame loop calls it with the frame's values; benchmarks may call it directly.
    void Update(float scaledDelta, float unscaledDelta, std::int64_t frame);

    struct State;
    State& Internal() { return *_state; }

private:
    std::unique_ptr<State> _state;
};

}  // namespace Engine
