/*
 * Turns the spinner by keeping a smooth running angle and showing it only in whole steps.
 */
#include "Tamber/Purchasing/LoadingIndicator.h"

#include <cmath>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Pose.h"
#include "Engine/Runtime/Time.h"

namespace Kovrin::Tamber::IAP::Internal {

void LoadingIndicator::Advance(float deltaTime) {
    _angle = std::fmod(_angle - ANGULAR_SPEED * deltaTime, 360.0f);
    // The cast drops the fraction toward zero: at -47 degrees, -47 / 30 gives -1, so -30 is shown
    // until the angle reaches -60.
    const int stepped = static_cast<int>(_angle / ANGLE_STEP) * ANGLE_STEP;
    if (Engine::GameObject* object = GetGameObject()) {
        object->GetTransform().localRotation = Engine::Rotation::AboutZ(static_cast<float>(stepped));
    }
}

void LoadingIndicator::Update() { Advance(Engine::Time::UnscaledDeltaTime()); }

}  // namespace Kovrin::Tamber::IAP::Internal
