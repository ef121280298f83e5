#pragma once
// Rect transforms: the rectangle of a UI node, placed in its parent's rectangle by anchors, a pivot, an anchored
// position and a size delta. A RectTransform is a component on a game object; the object's local pose (position,
// rotation, scale) stays in GameObject::GetTransform(), and this component keeps the x and y of the local position in
// step with its anchored position, so code may write either. The z of the local position, the rotation and the scale
// are the object's.
//
// Geometry, in the parent's rectangle P (a node without a rect-transform parent measures against a zero rectangle at
// its origin; a root canvas sets its own size and pose, see Canvas.h):
//   size            = P.size * (anchorMax - anchorMin) + sizeDelta
//   anchor point    = P.min + P.size * (anchorMin + (anchorMax - anchorMin) * pivot)
//   localPosition   = anchor point + anchoredPosition        (x and y)
//   rect            = (-pivot * size, size), in the node's own space
//   offsetMin       = anchoredPosition - sizeDelta * pivot;  offsetMax = anchoredPosition + sizeDelta * (1 - pivot)
// Changing a rectangle re-places the children at once (their anchored positions and size deltas are kept) and marks
// the layout of the node and of its parent for the next layout pass. Reading is allocation-free; world values walk the
// parents (no cache to go stale).
//
// Children are walked in sibling order through the object: `rt->GetGameObject()->GetChild(i)`, or `GetChild(i)` here
// (null for a child without a rect transform).

#include <array>
#include <cstdint>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Pose.h"

namespace Engine {

// An axis-aligned box: centre and half size.
struct Bounds {
    Vector3 center{};
    Vector3 extents{};
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2; }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

enum class Axis { Horizontal = 0, Vertical = 1 };

enum class RectEdge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

struct UiState;

class RectTransform final : public Component {
public:
    // A new active object named `name` with a rect transform, under `parent` (null: the root of the active scene).
    // Anchors and pivot default to the centre, size to 100 x 100.
    static RectTransform* Create(std::string name = "RectTransform", GameObject* parent = nullptr);
    static RectTransform* Create(std::string name, RectTransform* parent);
    // The object's rect transform, or null.
    static RectTransform* Of(const GameObject* object);
    // The object's rect transform, added (with the defaults above) when missing.
    static RectTransform* Ensure(GameObject* object);

    // ---- placement in the parent ----
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const;
    Vector2 SizeDelta() const { return _sizeDelta; }
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetAnchoredPositionX(float x);
    void SetAnchoredPositionY(float y);
    void SetSizeDelta(Vector2 value);
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors both ends to one edge of the parent and sets the distance from that edge and the size.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // ---- the rectangle ----
    // In the node's own space: x, y = -pivot * size.
    Engine::Rect GetRect() const;
    Vector2 Size() const;
    // Corners in the node's own space and in world space, in the order bottom-left, top-left, top-right,
    // bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // ---- local pose (the object's transform) ----
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 value);
    Vector3 LocalScale() const;
    void SetLocalScale(Vector3 value);
    void SetLocalScale(float uniform) { SetLocalScale(Vector3{uniform, uniform, uniform}); }
    Quaternion LocalRotation() const;
    void SetLocalRotation(Quaternion value);
    // The rotation about z in degrees, [0, 360).
    float LocalAngleZ() const;
    void SetLocalAngleZ(float degrees);

    // ---- world pose (forwarded to the object) ----
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // ---- hierarchy (forwarded to the object) ----
    // The parent's rect transform, or null.
    RectTransform* ParentRect() const;
    // Moves the node under `parent` as its last child. keepWorldPosition: the world position, rotation and scale stay
    // (anchored position follows); otherwise the anchored position, size delta, anchors, rotation and scale stay.
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    void SetParent(RectTransform* parent, bool keepWorldPosition = true);
    std::size_t ChildCount() const;
    // The child at `index` in sibling order, or null when it has no rect transform (index must be < ChildCount()).
    RectTransform* GetChild(std::size_t index) const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // Counts every change of this node's rectangle or placement (not of its pose); the draw pass may compare it.
    std::uint64_t Version() const { return _version; }

    // Bounds of `child`'s rectangle and of all its active descendants' rectangles, in `root`'s space. A null child
    // gives empty bounds at the origin.
    static Bounds CalculateRelativeRectTransformBounds(const RectTransform* root, const RectTransform* child);
    // Bounds of the node's rectangle and its active descendants', in its own space.
    static Bounds CalculateRelativeRectTransformBounds(const RectTransform* node);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

private:
    friend class LayoutRebuilder;
    friend struct UiState;
    // The parent rectangle this node is placed in (its parent's rect, or the root size).
    Engine::Rect ParentSpaceRect() const;
    Vector2 AnchorPoint(const Engine::Rect& parent) const;
    // Reads a local position written to the object's transform directly into the anchored position.
    void Sync() const;
    // Writes the local position from the anchored position, then re-places the children when the rectangle changed.
    void Apply();
    template <class F>
    void Change(F&& f) {
        Sync();
        f();
        Apply();
    }

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    mutable Vector2 _anchoredPosition{};
    mutable Vector2 _written{};  // the local x, y last written to the transform
    Engine::Rect _applied{};  // the rectangle the children were last placed in
    // The parent's rect transform, looked up again whenever the parent object differs (or is told to).
    mutable const GameObject* _parentCacheFor = nullptr;
    mutable WeakHandle<RectTransform> _parentCache;
    bool _queued = false;     // waiting in the layout queue
    std::uint64_t _version = 0;
};

}  // namespace Engine
