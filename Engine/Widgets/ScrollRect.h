#pragma once
// A scroll view: drags (and wheel steps) over it move its content inside its viewport, horizontally, vertically or
// both. Put it on the view's object; `content` is a child of the viewport (the view's own rectangle when no viewport
// is set). Hits on the content that no child handles reach the view as drags; a child with drag handlers of its own
// (a piece in a tray) takes its drags itself.
//
// Movement: Unrestricted lets the content go anywhere; Elastic lets a drag pull it past an edge with a rubber-band
// resistance and springs it back (about `elasticity` seconds) once released; Clamped never lets it leave the view.
// After a release the content keeps the drag's velocity (`inertia`), decaying by `decelerationRate` (the fraction
// kept per second) until it falls under 1 unit per second; StopMovement ends it at once. All of this runs in
// LateUpdate on unscaled time. onValueChanged(normalizedPosition) runs in the frame the content or the view changed.
// A wheel step down scrolls down (along a horizontal-only view: right), scrollSensitivity units per step; Clamped
// keeps it inside.
//
// normalizedPosition: 0 with the content's left (bottom) edge at the viewport's, 1 with its right (top) edge at the
// viewport's; the setter moves the content there (clamped to 0..1 unless Unrestricted) and stops the inertia.

#include "Engine/Core/Math.h"
#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Widgets/ScrollMath.h"

namespace Engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Notification<Vector2> onValueChanged;

    RectTransform* Content() const;
    void SetContent(RectTransform* content);
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    // The viewport, or the view's own rectangle.
    RectTransform* ViewRect() const;

    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float value) { _scrollSensitivity = value; }

    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    // axis 0 horizontal, 1 vertical.
    void SetNormalizedPosition(float value, int axis);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Extent {
        ScrollMath::Span content[2];
        ScrollMath::Span view[2];
    };
    // The content's and the view's spans along both axes, in the view's space (content grown to the view).
    Extent Measure() const;
    Vector2 OffsetFor(const Extent& e, Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    bool LocalCursor(const PointerEventData& eventData, Vector2& local) const;
    void NotifyIfChanged();

    WeakHandle<RectTransform> _content;
    WeakHandle<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 1;

    Vector2 _velocity{};
    bool _dragging = false;
    Vector2 _pointerStartLocalCursor{};
    Vector2 _contentStartPosition{};
    Vector2 _prevPosition{};
    bool _hasPrev = false;
    Vector2 _prevNormalized{};
};

}  // namespace Engine
