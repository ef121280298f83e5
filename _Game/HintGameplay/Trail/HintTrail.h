#pragma once
// The hint trail: a glowing dot that flies from the hint button's icon to a board letter along the curved path of the
// path builder (straight when the path builder says so), leaving breadcrumb bursts every trailParticleSpawnInterval
// seconds, and bursting in a one-shot impact where it arrives. The flight lasts distance / max(moveSpeed, 1) seconds
// with moveEase. At arrival the impact object moves under the trail's parent keeping its world placement (so that it
// outlives the trail, which is destroyed right after) and is destroyed once its burst has faded; the arrival callback
// runs at once or impactToRevealDelay seconds later, at most once per Play. Everything the trail waits for runs on
// the trail's own frames, so destroying it ends them and the callback is then never called.
//
// Drawing: the trail and the impact override their parent's sorting on the layer "HintTrailParticles", order 0.
// Colours (ApplyMeta, at waking, every Play and every meta place change): the body and the breadcrumbs the base colour
// of the current place, the soft glow TrailGlowColor, the additive glow the colour of the current palette index, the
// impact RevealImpactColor; a colour-over-lifetime gradient becomes white with the former opacity keys (two or more),
// else opacity 1 -> 0. The diagnostic colour lines are formatted only while the SDK log is at the verbose level.
// Main thread.

#include <functional>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Tween/Tween.h"
#include "_Game/AnimationConstants/HintTrailAnimationConstants.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/HintGameplay/Trail/TrailParticles.h"

namespace Lexaline::Gameplay::Hint {

class HintTrail : public Engine::Component {
public:
    static constexpr const char* TRAIL_SORTING_LAYER_NAME = "HintTrailParticles";
    static constexpr Engine::Color TrailGlowColor{1, 0, 209.0f / 255.0f, 0};
    static constexpr Engine::Color RevealImpactColor{1, 1, 1, 1};

    struct Parts {
        Engine::Image* trailGlowParticle = nullptr;
        Engine::Image* trailGlowAdditiveParticle = nullptr;
        Engine::Image* body = nullptr;
        TrailParticles* trailParticleSystem = nullptr;
        TrailParticles* impactParticleSystem = nullptr;
        Art::PlaceIndexColorDict trailBaseColors;
        Art::PaletteColorDict trailGlowAdditiveColors;
    };

    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Play(Engine::Vector3 startWorldPos, Engine::Vector3 endWorldPos,
              const AnimationConstants::HintTrailAnimationConstants* constants, std::function<void()> onArrived);
    void Stop();
    void ApplyMeta();

    bool IsFlying() const { return _flight.IsActive(); }
    float FlightDuration() const { return _flightDuration; }
    // The path's control point and its height and side offset, for the tests of the shape.
    int PathPointCount() const { return _pathPointCount; }
    Engine::Vector3 ImpactWorldPosition() const { return _impactWorldPos; }
    Engine::GameObject* ImpactObject() const { return _impactObject.Get(); }

    // The procedural trail: a bright body over two glows, a breadcrumb and an impact burst.
    static HintTrail* Create(Engine::GameObject* parent);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnArrived(float impactToRevealDelay);
    void Fire();
    void ApplySortingOverride(Engine::GameObject* object);
    void ColorParticles(TrailParticles* particles, Engine::Color color, const char* what);

    Parts _parts;
    std::function<void()> _onArrived;
    Engine::Vector3 _impactWorldPos{};
    Engine::Tween _flight;
    float _flightDuration = 0;
    int _pathPointCount = 0;
    float _breadcrumbInterval = 0;
    float _breadcrumbClock = 0;
    bool _breadcrumbs = false;
    float _revealIn = -1;
    Engine::WeakHandle<Engine::GameObject> _impactObject;
    float _impactLife = -1;
    Engine::Notification<>::Listener _placeChanged;
};

}  // namespace Lexaline::Gameplay::Hint
