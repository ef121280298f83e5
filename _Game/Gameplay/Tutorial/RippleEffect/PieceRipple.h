#pragma once
// The ripple around the piece the first level asks for: rings that start at the piece's size and half opacity and
// grow to 1.8 times it while fading out over 1.2 s, one every 0.3 s of game time, at most 5 at once (the values of
// PieceRippleAnimationConstants).
//
// RippleRing is the pooled ring (a rounded-corner image stretched over the piece, drawn behind its content).
// PieceRippleEffectController spawns rings every frame (Refresh) while it is active, not paused and has a target.
// Every ring it takes from the pool goes back to it: when its growth ends, when the effect pauses (the required
// piece is held) and when the effect stops or moves to another piece, so the pool never holds forgotten active rings.
// Main thread.

#include <functional>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Pools/ISpawnable.h"
#include "Quillon/Pools/ObjectPool.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/AnimationConstants/PieceRippleAnimationConstants.h"

namespace Lexaline::Gameplay::Tutorial {

class RippleRing : public Engine::Component,
                   public Kovrin::Quillon::Pool::ISpawnable,
                   public Kovrin::Quillon::Pool::IDespawnable {
public:
    static constexpr const char* CornerRadiusProperty = "_CornerRadius";
    static constexpr float CornerRadius = 0.1425f;

    void Use(const AnimationConstants::PieceRippleAnimationConstants* constants) { _constants = constants; }

    void OnSpawn() override;
    void OnDespawn() override;
    void PlayAnimation(Engine::RectTransform* target, std::function<void()> onComplete);

    Engine::Image* GetImage() const;
    Engine::RectTransform* Rect() const;
    bool IsPlaying() const { return _sequence.IsActive(); }

    // The ring template: a rounded-rectangle image on its own object.
    static Engine::TemplatePtr CreateTemplate();

protected:
    void OnDestroy() override;

private:
    const AnimationConstants::PieceRippleAnimationConstants* Constants() const;

    const AnimationConstants::PieceRippleAnimationConstants* _constants = nullptr;
    std::function<void()> _onComplete;
    Engine::Sequence _sequence;
};

class RippleRingPool : public Kovrin::Quillon::Pool::ObjectPool<RippleRing> {};

class PieceRippleEffectController : public Kovrin::Quillon::ServiceLocator::IInitializable,
                                    public Kovrin::Quillon::ServiceLocator::IDismissible,
                                    public Kovrin::Quillon::ServiceLocator::IRefreshable {
public:
    ~PieceRippleEffectController() override;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_pool);
        in.Optional(_constants);
    }
    // For use outside a context.
    void Use(RippleRingPool* pool, AnimationConstants::PieceRippleAnimationConstants* constants) {
        _pool = pool;
        _constants = constants;
    }

    void Initialize() override {}
    void Dismiss() override { StopEffect(); }
    void Refresh() override { Advance(Engine::Time::DeltaTime()); }
    // One frame of `deltaSeconds` game time.
    void Advance(float deltaSeconds);

    void StartEffect(Engine::RectTransform* target);
    void PauseEffect();
    void ResumeEffect();
    void StopEffect();

    bool IsActive() const { return _isActive; }
    bool IsPaused() const { return _isPaused; }
    Engine::RectTransform* CurrentTarget() const { return _currentTarget.Get(); }
    int ActiveRingCount() const { return static_cast<int>(_activeRings.size()); }

private:
    const AnimationConstants::PieceRippleAnimationConstants& Constants() const;
    void SpawnRing();
    void DespawnAll();

    RippleRingPool* _pool = nullptr;
    AnimationConstants::PieceRippleAnimationConstants* _constants = nullptr;
    Engine::WeakHandle<Engine::RectTransform> _currentTarget;
    float _timeSinceLastSpawn = 0;
    bool _isActive = false, _isPaused = false;
    std::vector<Engine::WeakHandle<RippleRing>> _activeRings;  // a ring destroyed with its piece is skipped
};

}  // namespace Lexaline::Gameplay::Tutorial
