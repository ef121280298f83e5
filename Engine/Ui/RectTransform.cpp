/*
 * Keeps each node's rectangle and its object's local position in step. Setters run through Change:
 * Sync first adopts any x and y written straight to the transform, then the fields change, then
 * Apply writes the new local position. Apply goes down into the children only when the node's own
 * rectangle changed, and queues a layout rebuild only when its size did. Two remembered values
 * drive this: _written, the last local x and y seen, and _applied, the rectangle the children were
 * last placed in. Sizes are not stored but worked out from the chain of parents on each read.
 */
#include "Engine/Ui/RectTransform.h"

#include <algorithm>
#include <limits>

#include "Engine/Ui/Internal/ExactComponent.h"
#include "Engine/Ui/Layout.h"

namespace Engine {

namespace {

Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
// Axis 0 is x and any other value is y, matching the numeric values of Axis.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform* RectTransform::Create(std::string name, GameObject* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    return Ensure(object);
}

RectTransform* RectTransform::Create(std::string name, RectTransform* parent) {
    return Create(std::move(name), parent ? parent->GetGameObject() : nullptr);
}

RectTransform* RectTransform::Of(const GameObject* object) { return UiDetail::FirstExact<RectTransform>(object); }

RectTransform* RectTransform::Ensure(GameObject* object) {
    if (!object) return nullptr;
    if (RectTransform* existing = Of(object)) return existing;
    RectTransform* made = object->AddComponent<RectTransform>();
    // The children may have cached "no rect transform" for this same parent object. Their cache is
    // keyed by the object, which has not changed, so it must be cleared by hand before Apply
    // reaches them.
    for (std::size_t i = 0, n = object->ChildCount(); i < n; ++i) {
        if (RectTransform* child = Of(object->GetChild(i))) child->_parentCacheFor = nullptr;
    }
    // _written starts at zero, so an object already standing at another x or y has that position
    // taken over as its anchored position here. The default rectangle differs from the empty
    // _applied, so existing children are placed too.
    made->Apply();
    return made;
}

// ---- placement ----

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

// Goes through AnchoredPosition() for its Sync. With anchored x 10, width delta 100 and pivot 0.5,
// the minimum is 10 - 50 = -40 and the maximum 10 + 50 = 60.
Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Scale(_sizeDelta, _pivot); }

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Scale(_sizeDelta, Vector2{1 - _pivot.x, 1 - _pivot.y});
}

// The anchored position and size delta stay as they are, so moving an anchor moves or resizes the
// rectangle.
void RectTransform::SetAnchorMin(Vector2 value) {
    if (value == _anchorMin) return;
    Change([&] { _anchorMin = value; });
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (value == _anchorMax) return;
    Change([&] { _anchorMax = value; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    // Both anchors change inside one Change, so the subtree is placed once and never with a
    // half-updated pair.
    Change([&] {
        _anchorMin = min;
        _anchorMax = max;
    });
}

void RectTransform::SetPivot(Vector2 value) {
    if (value == _pivot) return;
    Change([&] { _pivot = value; });
}

// Has no early return on an equal value: before Sync runs, _anchoredPosition may lag behind a
// position written to the transform, and comparing against it could drop a real change.
void RectTransform::SetAnchoredPosition(Vector2 value) {
    Change([&] { _anchoredPosition = value; });
}

void RectTransform::SetAnchoredPositionX(float x) {
    // The Sync inside Change matters for the other axis: a y written directly to the transform is
    // adopted first and survives Apply.
    Change([&] { _anchoredPosition.x = x; });
}

void RectTransform::SetAnchoredPositionY(float y) {
    Change([&] { _anchoredPosition.y = y; });
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == _sizeDelta) return;
    Change([&] { _sizeDelta = value; });
}

void RectTransform::SetOffsetMin(Vector2 value) {
    Change([&] {
        // Moves the minimum corner while the maximum stays put. In one axis with position 0, delta
        // 100 and pivot 0.5, the minimum is -50; setting -30 gives offset 20, delta 80 and
        // position 10, so the edges become -30 and 50. Reading _anchoredPosition directly is fine
        // because Change has already synced it.
        const Vector2 offset = value - (_anchoredPosition - Scale(_sizeDelta, _pivot));
        _sizeDelta = _sizeDelta - offset;
        _anchoredPosition = _anchoredPosition + Scale(offset, Vector2{1 - _pivot.x, 1 - _pivot.y});
    });
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Change([&] {
        // The mirror case, where the minimum corner stays. From edges -50 and 50, setting 70 gives
        // offset 20, delta 120 and position 10 at pivot 0.5, so the edges become -50 and 70.
        const Vector2 offset = value - (_anchoredPosition + Scale(_sizeDelta, Vector2{1 - _pivot.x, 1 - _pivot.y}));
        _sizeDelta = _sizeDelta + offset;
        _anchoredPosition = _anchoredPosition + Scale(offset, _pivot);
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const Engine::Rect parent = ParentSpaceRect();
    const float parentSize = a == 0 ? parent.width : parent.height;
    Vector2 delta = _sizeDelta;
    // Inverts the formula in Size(). For a parent 400 wide, anchors 0 to 1 and a wanted size of
    // 300, the delta is 300 - 400 = -100. With equal anchors the parent's size drops out and the
    // delta is the size itself.
    At(delta, a) = size - parentSize * (At(_anchorMax, a) - At(_anchorMin, a));
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int a = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    // y grows upwards, so Top is the far end of its axis just as Right is of x.
    const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    // The comparison below needs the current anchored position, not one outdated by a direct write
    // to the transform.
    Sync();
    Vector2 anchorMin = _anchorMin, anchorMax = _anchorMax, sizeDelta = _sizeDelta, position = _anchoredPosition;
    const float anchor = end ? 1.0f : 0.0f;
    At(anchorMin, a) = anchor;
    At(anchorMax, a) = anchor;
    At(sizeDelta, a) = size;
    const float pivot = At(_pivot, a);
    // Measures from the chosen edge to the pivot. With inset 10, size 100 and pivot 0.5, Left
    // gives 10 + 50 = 60 and Right gives -10 - 50 = -60, which puts the right side 10 inside the
    // parent's edge.
    At(position, a) = end ? -inset - size * (1 - pivot) : inset + size * pivot;
    // Layout passes set every child again; one already in place costs no re-placement of its subtree.
    if (anchorMin == _anchorMin && anchorMax == _anchorMax && sizeDelta == _sizeDelta && position == _anchoredPosition) {
        return;
    }
    Change([&] {
        _anchorMin = anchorMin;
        _anchorMax = anchorMax;
        _sizeDelta = sizeDelta;
        _anchoredPosition = position;
    });
}

// ---- rectangle ----

Engine::Rect RectTransform::ParentSpaceRect() const {
    // Needs no Sync on the parent, because a rectangle in its own space does not depend on where
    // the node stands.
    const RectTransform* parent = ParentRect();
    return parent ? parent->GetRect() : Engine::Rect{};
}

// The pivot picks a point between the two anchors. For a parent from x = -200 with width 400,
// anchors 0 and 1 and pivot 0.25, the reference is 0.25 and the point is -200 + 100 = -100.
Vector2 RectTransform::AnchorPoint(const Engine::Rect& parent) const {
    const Vector2 reference{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                            _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
    return {parent.x + parent.width * reference.x, parent.y + parent.height * reference.y};
}

Vector2 RectTransform::Size() const {
    // Recursive: the parent's rectangle needs the parent's size, and so on up to a node without a
    // rect-transform parent, so the cost grows with depth.
    const Engine::Rect parent = ParentSpaceRect();
    return {parent.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
            parent.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

// Depends on size and pivot but not on the anchored position, which is why moving a node leaves
// its children's local positions alone. A 200 x 100 node with pivot (0.5, 1) gives (-100, -100,
// 200, 100).
Engine::Rect RectTransform::GetRect() const {
    const Vector2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Engine::Rect r = GetRect();
    return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4 m = LocalToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint(c);
    return corners;
}

// Callable from const getters because it changes only mutable fields. The exact float comparison
// works since Apply stores in _written the very values it puts in the transform.
void RectTransform::Sync() const {
    const GameObject* object = GetGameObject();
    if (!object) return;
    const Vector3& local = object->GetTransform().localPosition;
    if (local.x == _written.x && local.y == _written.y) return;
    // Uses the current anchors and pivot, so it has to run before a setter changes them; otherwise
    // the old position would be measured from the new anchor point. With an anchor point at x =
    // 50, a local x of 80 becomes an anchored x of 30.
    _anchoredPosition = Vector2{local.x, local.y} - AnchorPoint(ParentSpaceRect());
    _written = {local.x, local.y};
}

void RectTransform::Apply() {
    GameObject* object = GetGameObject();
    if (!object) return;
    // Does nothing after Change, which has just synced. It matters for the other callers, such as
    // a parent placing its children, where a direct write would otherwise be overwritten.
    Sync();
    const Vector2 local = AnchorPoint(ParentSpaceRect()) + _anchoredPosition;
    Vector3& position = object->GetTransform().localPosition;
    position.x = local.x;
    position.y = local.y;
    // Without this the next Sync would take our own write for one made from outside.
    _written = local;
    ++_version;
    const Engine::Rect rect = GetRect();
    // Ends the descent when only the position changed. The version has already been raised, so a
    // pure move still counts.
    if (rect == _applied) return;
    const bool resized = rect.width != _applied.width || rect.height != _applied.height;
    _applied = rect;
    for (std::size_t i = 0, n = object->ChildCount(); i < n; ++i) {
        // A child without a rect transform ends the descent on its branch; nodes below it are not
        // visited.
        if (RectTransform* child = Of(object->GetChild(i))) child->Apply();
    }
    if (resized) LayoutRebuilder::MarkLayoutForRebuild(this);
}

// ---- local pose ----

Vector3 RectTransform::LocalPosition() const {
    const GameObject* object = GetGameObject();
    return object ? object->GetTransform().localPosition : Vector3{};
}

void RectTransform::SetLocalPosition(Vector3 value) {
    if (GameObject* object = GetGameObject()) {
        object->GetTransform().localPosition = value;
        // Turns the new x and y into the anchored position at once. Apply is not needed, as the
        // rectangle stays the same.
        Sync();
        ++_version;
    }
}

Vector3 RectTransform::LocalScale() const {
    const GameObject* object = GetGameObject();
    return object ? object->GetTransform().localScale : Vector3{1, 1, 1};
}

void RectTransform::SetLocalScale(Vector3 value) {
    if (GameObject* object = GetGameObject()) object->GetTransform().localScale = value;
}

Quaternion RectTransform::LocalRotation() const {
    const GameObject* object = GetGameObject();
    return object ? object->GetTransform().localRotation : Quaternion{};
}

void RectTransform::SetLocalRotation(Quaternion value) {
    if (GameObject* object = GetGameObject()) object->GetTransform().localRotation = value;
}

float RectTransform::LocalAngleZ() const { return Rotation::AngleZ(LocalRotation()); }

void RectTransform::SetLocalAngleZ(float degrees) { SetLocalRotation(Rotation::AboutZ(degrees)); }

// ---- world pose ----

Vector3 RectTransform::Position() const {
    const GameObject* object = GetGameObject();
    return object ? object->WorldPosition() : Vector3{};
}

void RectTransform::SetPosition(Vector3 world) {
    if (GameObject* object = GetGameObject()) {
        object->SetWorldPosition(world);
        // The world position has become a new local one, which Sync reads back into the anchored
        // position.
        Sync();
        ++_version;
    }
}

Quaternion RectTransform::Rotation() const {
    const GameObject* object = GetGameObject();
    return object ? object->WorldRotation() : Quaternion{};
}

Vector3 RectTransform::LossyScale() const {
    const GameObject* object = GetGameObject();
    return object ? object->LossyScale() : Vector3{1, 1, 1};
}

Matrix4x4 RectTransform::LocalToWorldMatrix() const {
    const GameObject* object = GetGameObject();
    return object ? object->LocalToWorldMatrix() : Matrix4x4{};
}

// The inverse is worked out again on each call, so fetch the matrix once when converting many
// points.
Matrix4x4 RectTransform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

Vector3 RectTransform::TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }

Vector3 RectTransform::InverseTransformPoint(Vector3 world) const {
    return WorldToLocalMatrix().MultiplyPoint(world);
}

// ---- hierarchy ----

RectTransform* RectTransform::ParentRect() const {
    const GameObject* object = GetGameObject();
    if (!object) return nullptr;
    const GameObject* parent = object->Parent();
    // A null parent is looked up each time because null is also the "cache cleared" mark. Without
    // that test, a node detached after a clear would match the key and get its former parent's
    // rect transform.
    if (parent != _parentCacheFor || !parent) {
        _parentCacheFor = parent;
        _parentCache = Of(parent);
    }
    return _parentCache.Get();
}

void RectTransform::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (GameObject* object = GetGameObject()) object->SetParent(parent, keepWorldPosition);
}

void RectTransform::SetParent(RectTransform* parent, bool keepWorldPosition) {
    SetParent(parent ? parent->GetGameObject() : nullptr, keepWorldPosition);
}

std::size_t RectTransform::ChildCount() const {
    const GameObject* object = GetGameObject();
    return object ? object->ChildCount() : 0;
}

// Needs an attached object: it is dereferenced without a check, here and in the sibling calls
// below.
RectTransform* RectTransform::GetChild(std::size_t index) const { return Of(GetGameObject()->GetChild(index)); }

std::size_t RectTransform::SiblingIndex() const { return GetGameObject()->SiblingIndex(); }
void RectTransform::SetSiblingIndex(std::size_t index) { GetGameObject()->SetSiblingIndex(index); }
void RectTransform::SetAsFirstSibling() { GetGameObject()->SetAsFirstSibling(); }
void RectTransform::SetAsLastSibling() { GetGameObject()->SetAsLastSibling(); }

// ---- lifecycle ----

void RectTransform::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(this); }

void RectTransform::OnDisable() {
    // The parent's layout closes the gap; this node's own layout waits until it is shown again.
    if (RectTransform* parent = ParentRect()) LayoutRebuilder::MarkLayoutForRebuild(parent);
}

void RectTransform::OnDestroy() {
    // A parent that is itself being destroyed needs no new layout.
    if (RectTransform* parent = ParentRect(); parent && !parent->IsMarkedForDestroy()) {
        LayoutRebuilder::MarkLayoutForRebuild(parent);
    }
}

void RectTransform::OnTransformParentChanged() {
    // Clear the cache before Apply, which measures against the new parent. If the move rewrote the
    // local x and y to keep the world position, Sync derives a new anchored position from them; if
    // they are unchanged, the anchored position stays and Apply writes a new local position.
    _parentCacheFor = nullptr;
    Apply();
}

// ---- bounds ----

namespace {

// Depth-first walk that widens min and max in place. An inactive node cuts off its whole subtree,
// and so does a child without a rect transform.
void Grow(const RectTransform* node, const Matrix4x4& toRoot, Vector3& min, Vector3& max, bool& any) {
    const GameObject* object = node->GetGameObject();
    if (!object || !object->ActiveInHierarchy()) return;
    const Matrix4x4 m = toRoot * node->LocalToWorldMatrix();
    // All four corners are needed, since under rotation any of them can be the outermost.
    for (const Vector3& c : node->GetLocalCorners()) {
        const Vector3 p = m.MultiplyPoint(c);
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    any = true;
    for (std::size_t i = 0, n = object->ChildCount(); i < n; ++i) {
        if (const RectTransform* child = RectTransform::Of(object->GetChild(i))) Grow(child, toRoot, min, max, any);
    }
}

}  // namespace

Bounds RectTransform::CalculateRelativeRectTransformBounds(const RectTransform* root, const RectTransform* child) {
    if (!child) return {};
    const Matrix4x4 toRoot = root ? root->WorldToLocalMatrix() : Matrix4x4{};
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Inverted infinities let the first corner set both limits.
    Vector3 min{inf, inf, inf};
    Vector3 max{-inf, -inf, -inf};
    bool any = false;
    Grow(child, toRoot, min, max, any);
    // Nothing was visited when the child is inactive. The infinities would then add up to NaN, so
    // empty bounds are returned instead.
    if (!any) return {};
    return {(min + max) * 0.5f, (max - min) * 0.5f};
}

Bounds RectTransform::CalculateRelativeRectTransformBounds(const RectTransform* node) {
    return CalculateRelativeRectTransformBounds(node, node);
}

}  // namespace Engine
