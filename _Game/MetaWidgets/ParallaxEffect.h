#pragma once
// ParallaxEffect: the drift of a place card's artwork with the device's tilt. Each frame while active it reads the
// tilt sensor (x, y acceleration); the first reading after Setup is the reference, the wanted offset is the change
// from it clamped to one unit per axis times the largest offset, and the shown offset follows it smoothly. The
// artwork is scaled up at Setup so the drift never shows its edges, and never moves past the largest offset.
//
// The sensor is injectable (SetTiltSensor, or the process default SetDefaultTiltSensor); a desktop has none, so the
// default reads zero and the artwork stays still. ReleaseToCenter stops the drift and returns the artwork to the
// centre (with a linear tween only when it is off centre). Destroying the component kills its tween. Main thread only.

#include <memory>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Tween/Tween.h"

namespace Engine {
class RectTransform;
}

namespace Lexaline::Meta::Popup {

// The device's acceleration in g on the screen's x and y axes.
class ITiltSensor {
public:
    virtual ~ITiltSensor() = default;
    virtual Engine::Vector2 ReadAcceleration() = 0;
};

// No sensor: always (0, 0).
class ZeroTiltSensor final : public ITiltSensor {
public:
    Engine::Vector2 ReadAcceleration() override { return {0, 0}; }
};

class ParallaxEffect : public Engine::Component {
public:
    // The sensor new effects read (null: the zero sensor).
    static void SetDefaultTiltSensor(std::shared_ptr<ITiltSensor> sensor);
    void SetTiltSensor(std::shared_ptr<ITiltSensor> sensor);

    void Setup(Engine::RectTransform* target, float maxOffset, float smoothSpeed, float parallaxScale);
    void SetActive(bool active);
    void ReleaseToCenter(float duration);

    bool IsActive() const { return _isActive; }
    Engine::Vector2 CurrentOffset() const { return _currentOffset; }
    Engine::Vector2 TargetOffset() const { return _targetOffset; }
    bool IsReleasing() const { return _releaseTween.IsActive(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<ITiltSensor> _sensor;
    Engine::RectTransform* _targetRect = nullptr;
    float _maxOffset = 24;
    float _smoothSpeed = 4;
    float _parallaxScale = 1.1f;
    Engine::Vector2 _currentOffset;
    Engine::Vector2 _targetOffset;
    bool _isActive = false;
    Engine::Vector2 _referenceGravity;
    bool _hasReference = false;
    Engine::Tween _releaseTween;
};

}  // namespace Lexaline::Meta::Popup
