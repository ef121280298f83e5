/*
 * Drives the artwork's anchored position from the tilt sensor, with a release tween as the second
 * writer of that position. The two take turns: Setup and SetActive(true) kill the tween before
 * Update may write, and ReleaseToCenter stops Update before it starts the tween. Setup must supply
 * the target first, since Update does nothing without one.
 */
#include "_Game/MetaWidgets/ParallaxEffect.h"

#include <algorithm>

#include "Engine/Runtime/Time.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/MetaWidgets/CardResolvers.h"

namespace Lexaline::Meta::Popup {

namespace {

// The static local is created on first use, so it does not depend on the start-up order of other
// globals.
std::shared_ptr<ITiltSensor>& DefaultSensor() {
    static std::shared_ptr<ITiltSensor> sensor;
    return sensor;
}

}  // namespace

void ParallaxEffect::SetDefaultTiltSensor(std::shared_ptr<ITiltSensor> sensor) { DefaultSensor() = std::move(sensor); }

void ParallaxEffect::SetTiltSensor(std::shared_ptr<ITiltSensor> sensor) { _sensor = std::move(sensor); }

void ParallaxEffect::Setup(Engine::RectTransform* target, float maxOffset, float smoothSpeed, float parallaxScale) {
    _releaseTween.Kill();
    _targetRect = target;
    _maxOffset = maxOffset;
    _smoothSpeed = smoothSpeed;
    _parallaxScale = parallaxScale;
    _currentOffset = {0, 0};
    _targetOffset = {0, 0};
    // The next reading becomes the new rest position, so the drift starts from however the device
    // is held then.
    _hasReference = false;
    _isActive = true;
    if (_targetRect) _targetRect->SetLocalScale(parallaxScale);
}

void ParallaxEffect::Update() {
    if (!_isActive || !_targetRect) return;
    // The choice is made once and kept, so a default set later does not reach an effect that
    // already has a sensor.
    if (!_sensor) _sensor = DefaultSensor() ? DefaultSensor() : std::make_shared<ZeroTiltSensor>();
    const Engine::Vector2 reading = _sensor->ReadAcceleration();
    if (!_hasReference) {
        _referenceGravity = reading;
        _hasReference = true;
    }
    _targetOffset = {std::clamp(reading.x - _referenceGravity.x, -1.0f, 1.0f) * _maxOffset,
                     std::clamp(reading.y - _referenceGravity.y, -1.0f, 1.0f) * _maxOffset};
    // At 60 frames a second and speed 4 the step is about 0.067 of the remaining distance. The
    // upper limit stops a long frame from overshooting.
    const float k = std::clamp(Engine::Time::DeltaTime() * _smoothSpeed, 0.0f, 1.0f);
    _currentOffset = _currentOffset + (_targetOffset - _currentOffset) * k;
    _targetRect->SetAnchoredPosition({std::clamp(_currentOffset.x, -_maxOffset, _maxOffset),
                                      std::clamp(_currentOffset.y, -_maxOffset, _maxOffset)});
}

void ParallaxEffect::SetActive(bool active) {
    if (active) {
        _releaseTween.Kill();
        _isActive = true;
    } else {
        // The artwork stays where it is, because Update no longer writes; only ReleaseToCenter
        // brings it back.
        _isActive = false;
        _targetOffset = {0, 0};
    }
}

void ParallaxEffect::ReleaseToCenter(float duration) {
    _isActive = false;
    _targetOffset = {0, 0};
    _releaseTween.Kill();
    if (!_targetRect) return;
    // The smoothed offset is cleared at once, so a later drift begins from the centre.
    _currentOffset = {0, 0};
    const auto release = ParallaxReleaseResolver::Resolve(_targetRect->AnchoredPosition(), duration);
    if (release.ShouldAnimate && release.Duration > 0)
        _releaseTween = Engine::TweenAnchoredPosition(_targetRect, release.TargetAnchoredPosition, release.Duration)
                            .SetEase(Engine::Ease::Linear);
    else
        _targetRect->SetAnchoredPosition(release.TargetAnchoredPosition);
}

void ParallaxEffect::OnDestroy() {
    _isActive = false;
    _releaseTween.Kill();
}

}  // namespace Lexaline::Meta::Popup
