/*
 * Takes the mask's shape from the Graphic on its own object and limits raycasts to that object's
 * rectangle while the mask is in effect.
 */
#include "Engine/Graphics/Mask.h"

#include "Engine/Graphics/Graphic.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/RectTransform.h"

namespace Engine {

Graphic* Mask::GetMaskGraphic() const { return GetComponent<Graphic>(); }

bool Mask::MaskEnabled() const {
    const Graphic* g = GetMaskGraphic();
    return IsActiveAndEnabled() && g && g->Enabled();
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!MaskEnabled()) return true;
    // Only the rectangle is tested, so a point in a corner that the graphic leaves uncovered still
    // passes.
    return RectTransformUtility::RectangleContainsScreenPoint(RectTransform::Of(GetGameObject()), screenPoint,
                                                              eventCamera);
}

}  // namespace Engine
