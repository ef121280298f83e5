#pragma once
// The arithmetic of dragging a piece, free of any state: the extra lead of a dragged piece over the finger (sideways,
// scaled differently to the left and the right, and upwards once the finger has risen by more than the jump amount),
// how much of the jump is left as the finger moves below the press point, where in the piece the finger holds it,
// and the jump height from these.
//
//   PieceDragOffsetResult r = PieceDragMath::CalculateDragOffset(finger, origin, pressY, 0.35f, 0.25f, 0.5f, 40, 200, 1);

#include <algorithm>

#include "Engine/Core/Math.h"

namespace Lexaline::Gameplay {

struct PieceDragOffsetResult {
    Engine::Vector2 PositionOffset{};
    float JumpProgress = 1;
};

class PieceDragMath {
public:
    // Screen pixels in, offset in screen pixels; the progress falls off over jumpDecayDistance canvas units below
    // jumpOriginY (screenToCanvasScale turns pixels into canvas units) and is 1 when the distance is not positive.
    static PieceDragOffsetResult CalculateDragOffset(Engine::Vector2 screenPosition, Engine::Vector2 offsetOrigin,
                                                     float jumpOriginY, float xMultiplierLeft, float xMultiplierRight,
                                                     float yMultiplier, float jumpAmount, float jumpDecayDistance,
                                                     float screenToCanvasScale) {
        PieceDragOffsetResult result;
        const float dx = screenPosition.x - offsetOrigin.x;
        result.PositionOffset.x = dx * (dx < 0 ? xMultiplierLeft : xMultiplierRight);
        const float dy = screenPosition.y - offsetOrigin.y;
        result.PositionOffset.y = dy > 0 ? std::max(0.0f, dy - jumpAmount) * yMultiplier : 0.0f;
        if (jumpDecayDistance <= 0) {
            result.JumpProgress = 1;
        } else {
            const float below = std::max(0.0f, jumpOriginY - screenPosition.y) * screenToCanvasScale;
            result.JumpProgress = std::clamp(1 - below / jumpDecayDistance, 0.0f, 1.0f);
        }
        return result;
    }

    // How far above the rectangle's bottom edge the press is, clamped to 0..height.
    static float CalculateTouchDistanceFromBottom(Engine::Vector2 localPressPosition, const Engine::Rect& pieceRect) {
        return std::clamp(localPressPosition.y - pieceRect.y, 0.0f, std::max(0.0f, pieceRect.height));
    }

    static float CalculateJumpAmount(float baseJumpAmount, float touchDistanceFromBottom, float progress) {
        return (std::max(0.0f, touchDistanceFromBottom) + baseJumpAmount) * std::clamp(progress, 0.0f, 1.0f);
    }
};

}  // namespace Lexaline::Gameplay
