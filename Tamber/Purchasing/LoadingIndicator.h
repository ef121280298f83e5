#pragma once
// The spinner of the SDK loading blocker: turns its object clockwise at 480 degrees per second in visible steps of
// 30 degrees, on unscaled frame time. Carried by the blocker template the purchasing module registers when the build
// names none of its own.

#include "Engine/Runtime/Component.h"

namespace Kovrin::Tamber::IAP::Internal {

class LoadingIndicator : public Engine::Component {
public:
    static constexpr float ANGULAR_SPEED = 480;
    static constexpr int ANGLE_STEP = 30;

    float Angle() const { return _angle; }
    // One frame's turn by `deltaTime` seconds.
    void Advance(float deltaTime);

protected:
    void Update() override;

private:
    float _angle = 0;
};

}  // namespace Kovrin::Tamber::IAP::Internal
