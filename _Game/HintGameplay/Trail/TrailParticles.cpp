/*
 * Emits bursts of small round images and animates them by hand each frame. Play creates the images
 * and records their velocity and age in _particles; Update ages, moves and recolours them through
 * ColorAt and destroys those past their lifetime; Clear destroys the rest. Lifetime and gradient
 * are read every frame, so changing them also affects sparks in flight, while size and speed count
 * only at emission.
 */
#include "_Game/HintGameplay/Trail/TrailParticles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Ui/RectTransform.h"

namespace Lexaline::Gameplay::Hint {

namespace {

// In radians, about 137.5 degrees: steps of this angle spread the sparks around the circle without
// lining up, whatever the burst count.
constexpr float GoldenAngle = 2.39996323f;

// One round material for every spark (they all share its values).
const Engine::MaterialPtr& RoundDot() {
    static const Engine::MaterialPtr material = Engine::RoundedRectMaterial(0.5f);
    return material;
}

}  // namespace

void TrailParticles::Play() {
    Engine::GameObject* self = GetGameObject();
    if (!self) return;
    Engine::GameObject* parent = _drawParent.Get() ? _drawParent.Get() : self->Parent();
    const Engine::Vector3 at = self->WorldPosition();
    for (int i = 0; i < _settings.burstCount; ++i) {
        Engine::RectTransform* rect =
            Engine::RectTransform::Create("TrailParticle", parent ? Engine::RectTransform::Ensure(parent) : nullptr);
        rect->SetSizeDelta({_settings.size, _settings.size});
        Engine::GameObject* object = rect->GetGameObject();
        object->SetWorldPosition(at);
        auto* image = object->AddComponent<Engine::Image>();
        image->SetRaycastTarget(false);
        image->SetMaterial(RoundDot());  // a soft round spark, not a square
        image->SetColor(ColorAt(0));
        // The index runs on across bursts, so a new burst doesn't repeat the directions of the
        // last: with burstCount 3 the second burst uses indices 3, 4 and 5.
        const float angle = GoldenAngle * static_cast<float>(_bursts * _settings.burstCount + i);
        _particles.push_back({Engine::WeakHandle<Engine::GameObject>(object), image,
                              Engine::Vector3{std::cos(angle), std::sin(angle), 0} * _settings.speed, 0});
    }
    ++_bursts;
}

void TrailParticles::Clear() {
    for (Particle& p : _particles) {
        if (Engine::GameObject* object = p.object.Get()) Engine::Object::Destroy(object);
    }
    _particles.clear();
}

Engine::Color TrailParticles::ColorAt(float t) const {
    float alpha = 1;
    const auto& keys = _settings.alphaKeys;
    if (_settings.colorOverLifetime && !keys.empty()) {
        if (t <= keys.front().first) {
            alpha = keys.front().second;
        } else if (t >= keys.back().first) {
            alpha = keys.back().second;
        } else {
            // The keys must be sorted by time. With (0, 1) and (1, 0), t = 0.25 gives u = 0.25 and
            // an opacity of 0.75.
            for (std::size_t k = 1; k < keys.size(); ++k) {
                if (t <= keys[k].first) {
                    const float span = keys[k].first - keys[k - 1].first;
                    const float u = span > 0 ? (t - keys[k - 1].first) / span : 1;
                    alpha = keys[k - 1].second + (keys[k].second - keys[k - 1].second) * u;
                    break;
                }
            }
        }
    }
    Engine::Color color = _startColor;
    color.a *= alpha;
    return color;
}

void TrailParticles::Update() {
    const float dt = Engine::Time::DeltaTime();
    // A negative value means that no destruction is scheduled; a delay of 0 destroys the object at
    // the next Update.
    if (_destroyIn >= 0) {
        _destroyIn -= dt;
        if (_destroyIn <= 0) {
            _destroyIn = -1;
            if (GetGameObject()) Engine::Object::Destroy(GetGameObject());
        }
    }
    const float lifetime = std::max(_settings.lifetime, 0.0001f);
    std::erase_if(_particles, [&](Particle& p) {
        Engine::GameObject* object = p.object.Get();
        // An object destroyed elsewhere, for example along with its parent, takes its image with
        // it, so the entry must go before p.image is touched.
        if (!object) return true;
        p.age += dt;
        if (p.age >= lifetime) {
            Engine::Object::Destroy(object);
            return true;
        }
        object->SetWorldPosition(object->WorldPosition() + p.velocity * dt);
        p.image->SetColor(ColorAt(p.age / lifetime));
        return false;
    });
}

}  // namespace Lexaline::Gameplay::Hint
