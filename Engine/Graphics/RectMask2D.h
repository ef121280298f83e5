#pragma once
// Clips the drawing of its object's subtree to its rectangle (the screen-aligned bounds of the rectangle's
// corners); see Mask.h for nesting and raycasts. Padding (x left, y bottom, z right, w top, local units) shrinks the
// clip rectangle.

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"

namespace Engine {

class Camera;

class RectMask2D final : public Component {
public:
    Vector4 Padding() const { return _padding; }
    void SetPadding(Vector4 padding) { _padding = padding; }

    // The clip rectangle in screen pixels (origin bottom left).
    Rect ScreenClipRect() const;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const;

private:
    Vector4 _padding{};
};

}  // namespace Engine
