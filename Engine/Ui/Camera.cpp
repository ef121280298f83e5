/*
 * Converts between screen pixels and world space for orthographic cameras, and finds where the
 * view ray through a pixel meets a rect transform's plane. Cameras list themselves in the shared
 * UI state while enabled, and Camera::Main() chooses from that list. OrthographicSize() sets
 * PixelsPerUnit(), and both point conversions scale by that, so a change of screen or size reaches
 * them at the next call. The rectangle tests build on each other: ray to world point, world point
 * to local point, local point to bounds.
 */
#include "Engine/Ui/Camera.h"

#include <cmath>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Internal/UiState.h"
#include "Engine/Ui/RectTransform.h"

namespace Engine {

namespace {

struct View {
    Vector3 position;
    Quaternion rotation;
};

View ViewOf(const Camera* camera) {
    const GameObject* object = camera->GetGameObject();
    if (!object) return {};
    return {object->WorldPosition(), object->WorldRotation()};
}

}  // namespace

Camera* Camera::Main() {
    UiState* ui = UiState::Current();
    if (!ui) return nullptr;
    // A marked camera that is disabled is passed over but keeps its mark, so it becomes main again
    // once it is enabled.
    if (Camera* marked = ui->mainCamera.Get(); marked && marked->IsActiveAndEnabled()) return marked;
    for (Camera* camera : ui->cameras) {
        if (camera->IsActiveAndEnabled()) return camera;
    }
    return nullptr;
}

void Camera::SetAsMain() {
    if (UiState* ui = UiState::Current()) ui->mainCamera = this;
}

void Camera::OnEnable() {
    if (UiState* ui = UiState::Current()) ui->cameras.push_back(this);
}

void Camera::OnDisable() {
    if (UiState* ui = UiState::Existing()) EraseValue(ui->cameras, this);
}

float Camera::OrthographicSize() const {
    // An explicit size wins; otherwise the size is worked out from the screen at each call. On 750
    // x 1624 the reference factor is min(2, 2) = 2, so the size is 1624 / 2 / 162.4 = 5. On 375 x
    // 1624 the width limits the factor to 1 and the size grows to 10.
    if (_explicitSize > 0) return _explicitSize;
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    const float size = height / CanvasScaler::ReferenceFactor(width, height) / (2 * UiUnits::CanvasUnitsPerWorldUnit);
    // A screen of no size (a minimised window) keeps the view of the reference screen.
    return size > 0 ? size : CanvasScaler::ReferenceHeight / (2 * UiUnits::CanvasUnitsPerWorldUnit);
}

// Zero is the stored form of "follow the screen"; negative sizes and NaN end up there too.
void Camera::SetOrthographicSize(float size) { _explicitSize = size > 0 ? size : 0; }

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }

float Camera::Aspect() const {
    const int height = PixelHeight();
    return height > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(height) : 1.0f;
}

float Camera::PixelsPerUnit() const {
    const int height = PixelHeight();
    // The view is twice the orthographic size high: 1624 pixels at size 5 give 162.4 pixels per
    // unit.
    return height > 0 ? static_cast<float>(height) / (2 * OrthographicSize()) : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const View view = ViewOf(this);
    // Moves the point into the camera's own axes: the offset is taken first, then the camera's
    // rotation is undone. Only x and y are scaled to pixels; z stays a depth in world units.
    const Vector3 local = Rotation::Rotate(Rotation::Inverse(view.rotation), world - view.position);
    const float ppu = PixelsPerUnit();
    return {local.x * ppu + static_cast<float>(PixelWidth()) * 0.5f,
            local.y * ppu + static_cast<float>(PixelHeight()) * 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const View view = ViewOf(this);
    const float ppu = PixelsPerUnit();
    // The exact reverse of WorldToScreenPoint(), so the two must change together.
    const Vector3 local{(screen.x - static_cast<float>(PixelWidth()) * 0.5f) / ppu,
                        (screen.y - static_cast<float>(PixelHeight()) * 0.5f) / ppu, screen.z};
    return view.position + Rotation::Rotate(view.rotation, local);
}

void Camera::ScreenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const {
    origin = ScreenToWorldPoint({screen.x, screen.y, 0});
    // The view is orthographic, so the direction is the same for every pixel and only the origin
    // moves.
    direction = Rotation::Rotate(ViewOf(this).rotation, {0, 0, 1});
}

// ---- RectTransformUtility ----

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    if (!rect) return false;
    Vector3 origin{screenPoint.x, screenPoint.y, 0};
    Vector3 direction{0, 0, 1};
    if (camera) camera->ScreenPointToRay(screenPoint, origin, direction);
    const Matrix4x4 m = rect->LocalToWorldMatrix();
    const Vector3 planePoint = m.Column(3);
    const Vector3 ax = m.Column(0);
    const Vector3 ay = m.Column(1);
    // The cross product of the rect's world x and y axes. It is not normalised: its length cancels
    // out in t and is allowed for in the edge-on test, which also rejects a rect whose x or y
    // scale is zero.
    const Vector3 normal{ax.y * ay.z - ax.z * ay.y, ax.z * ay.x - ax.x * ay.z, ax.x * ay.y - ax.y * ay.x};
    auto dot = [](Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const float facing = dot(direction, normal);
    // Edge-on (within rounding): the ray runs along the plane.
    if (std::fabs(facing) <= 1e-6f * std::sqrt(dot(normal, normal) * dot(direction, direction))) return false;
    // t may be negative. Without a camera the ray starts at z = 0, and a rect at a negative z is
    // still hit.
    const float t = dot(planePoint - origin, normal) / facing;
    if (!std::isfinite(t)) return false;
    worldPoint = origin + direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    const Rect r = rect->GetRect();
    // The test is made in the rect's local space, so rotation and scale are already undone and
    // plain bounds are enough.
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

}  // namespace Engine
