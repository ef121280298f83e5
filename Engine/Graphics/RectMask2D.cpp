/*
 * Works out the mask's clip rectangle on screen by shrinking the local rectangle by the padding,
 * transforming its corners and taking their bounds; raycasts are tested against the same bounds.
 */
#include "Engine/Graphics/RectMask2D.h"

#include <algorithm>

#include "Engine/Graphics/Graphic.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/RectTransform.h"

namespace Engine {


Rect RectMask2D::ScreenClipRect() const {
    const RectTransform* rt = RectTransform::Of(GetGameObject());
    if (!rt) return {};
    Rect r = rt->GetRect();
    r.x += _padding.x;
    r.y += _padding.y;
    // Left padding moves the edge and also narrows the width: 100 wide with 10 left and 20 right
    // leaves 70. Padding larger than the rectangle gives 0, not a negative size.
    r.width = std::max(0.0f, r.width - _padding.x - _padding.z);
    r.height = std::max(0.0f, r.height - _padding.y - _padding.w);
    const Affine2D m = RectToScreen(GetGameObject());
    const Vector2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                                m.Apply({r.xMax(), r.y})};
    // A rotated rectangle gets larger bounds: a square of side 100 turned by 45 degrees spans
    // about 141 pixels at scale 1.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera*) const {
    if (!IsActiveAndEnabled()) return true;
    const Rect r = ScreenClipRect();
    return screenPoint.x >= r.x && screenPoint.x <= r.xMax() && screenPoint.y >= r.y && screenPoint.y <= r.yMax();
}

}  // namespace Engine
