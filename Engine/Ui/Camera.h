#pragma once
// Cameras and screen geometry. A camera is orthographic, looks along its object's +z axis with +y up, and covers
// the whole screen: its half height in world units is OrthographicSize(), its width follows the screen's aspect.
//
// World scale: unless set explicitly, the orthographic size follows the screen so that one world unit is
// UiUnits::CanvasUnitsPerWorldUnit (81.2) canvas units of a canvas scaled by the standard scaler (375 x 812,
// expand): 812 reference canvas units make 10 world units. A ScreenSpaceCamera canvas with the standard scaler
// therefore has the lossy scale 1 / 81.2 on every screen.
//
// Screen points are pixels with the origin at the bottom left (z: the distance in front of the camera in world
// units). A null camera means screen space is world space (ScreenSpaceOverlay canvases).

#include <cstdint>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Pose.h"

namespace Engine {

class RectTransform;

struct UiUnits {
    static constexpr float CanvasUnitsPerWorldUnit = 81.2f;
};

class Camera final : public Component {
public:
    // The camera marked main, else the first active, enabled camera, else null.
    static Camera* Main();
    void SetAsMain();

    // Half the view height in world units (see above). Values <= 0 return to following the screen.
    float OrthographicSize() const;
    void SetOrthographicSize(float size);
    bool FollowsScreen() const { return _explicitSize <= 0; }
    float Aspect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The world point where the ray through a screen point starts (on the camera's plane) and its direction.
    void ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const;

    // The colour the frame is cleared to before the canvases are drawn (the main camera's; opaque slate by default).
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _explicitSize = 0;
    Color _backgroundColor{0x24 / 255.0f, 0x2B / 255.0f, 0x3A / 255.0f, 1};
};

// Screen-space helpers for rect transforms.
struct RectTransformUtility {
    // The point of `rect`'s plane under `screenPoint`, in `rect`'s local space. False when the view ray does not
    // meet the plane (the point is left unchanged).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    // The screen point is inside the rectangle (edges included).
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
};

}  // namespace Engine
