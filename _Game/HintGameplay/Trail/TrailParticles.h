#pragma once
// A small particle effect of its own for the hint trail (the engine's particle systems are inert): Play emits one
// burst of particles at the effect's world position; each particle drifts outward, lives its lifetime and takes its
// colour from the start colour times the colour-over-lifetime gradient (white colour keys at 0 and 1 and opacity
// keys), then is removed. The particles are small images under the draw parent (the effect's parent unless set), so
// they stay where they were emitted when the effect moves, and draw in the window and in screenshots; headless they
// are the same objects, a property model for tests. Main thread.

#include <utility>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"

namespace Lexaline::Gameplay::Hint {

class TrailParticles : public Engine::Component {
public:
    struct Settings {
        int burstCount = 3;
        float lifetime = 0.35f;   // largest start lifetime of a particle
        float duration = 0.1f;    // the effect's main duration
        float size = 18;
        float speed = 60;         // outward drift, units per second
        bool colorOverLifetime = true;
        std::vector<std::pair<float, float>> alphaKeys{{0, 1}, {1, 0}};  // (time 0..1, opacity)
    };
    struct Particle {
        Engine::WeakHandle<Engine::GameObject> object;
        Engine::Image* image = nullptr;
        Engine::Vector3 velocity;
        float age = 0;
    };

    Settings& GetSettings() { return _settings; }
    Engine::Color StartColor() const { return _startColor; }
    void SetStartColor(Engine::Color color) { _startColor = color; }
    void SetDrawParent(Engine::GameObject* parent) { _drawParent = Engine::WeakHandle<Engine::GameObject>(parent); }

    void Play();
    void Clear();
    int AliveCount() const { return static_cast<int>(_particles.size()); }
    int BurstCount() const { return _bursts; }
    // The gradient's opacity at `t` (0..1) times the start colour's.
    Engine::Color ColorAt(float t) const;
    // Seconds until the last particle of a burst made now is gone.
    float TotalDuration() const { return _settings.duration + _settings.lifetime; }
    // Destroys the effect's object `seconds` from now (a one-shot effect that outlived its owner).
    void DestroyObjectAfter(float seconds) { _destroyIn = seconds; }

protected:
    void Update() override;
    void OnDestroy() override { Clear(); }

private:
    Settings _settings;
    Engine::Color _startColor = Engine::Color::White();
    Engine::WeakHandle<Engine::GameObject> _drawParent;
    std::vector<Particle> _particles;
    int _bursts = 0;
    float _destroyIn = -1;
};

}  // namespace Lexaline::Gameplay::Hint
