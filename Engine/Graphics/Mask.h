#pragma once
// Masks clip what their object's subtree draws. A Mask uses its object's graphic as the shape: the children are drawn
// only where that graphic covers, with its coverage (so a rounded-rectangle material gives rounded clipping); the
// graphic itself is drawn only when ShowMaskGraphic is set. A RectMask2D clips its subtree to its rectangle's
// screen bounds without needing a graphic. Masks nest: an inner one clips within the outer one. Raycasts follow the
// same rule: a point outside a mask's rectangle does not reach the graphics below it.

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"

namespace Engine {

class Camera;
class Graphic;

class Mask final : public Component {
public:
    bool ShowMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { _showMaskGraphic = value; }
    // The graphic on the same object (the shape), or null; without one the mask clips nothing away.
    Graphic* GetMaskGraphic() const;
    // True when the mask clips: enabled, on an active object, with an enabled graphic.
    bool MaskEnabled() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const;

private:
    bool _showMaskGraphic = true;
};

}  // namespace Engine
