/*
 * Turns drags, wheel steps and leftover velocity into changes of the content's anchored position.
 * Measure gives the content's and the view's spans, OffsetFor says how far a proposed move must be
 * corrected, and SetContentAnchoredPosition applies the result on the enabled axes. Drag events
 * place the content directly, while LateUpdate samples the velocity during a drag and springs or
 * coasts the content after it. LateUpdate ends by comparing the frame with the previous one to
 * raise onValueChanged, so the stored previous position serves both the velocity sample and the
 * notification.
 */
#include "Engine/Widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "Engine/Runtime/Time.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/RectTransform.h"

namespace Engine {

using ScrollMath::Span;

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::Content() const { return _content.Get(); }
void ScrollRect::SetContent(RectTransform* content) { _content = WeakHandle<RectTransform>(content); }
RectTransform* ScrollRect::Viewport() const { return _viewport.Get(); }
void ScrollRect::SetViewport(RectTransform* viewport) { _viewport = WeakHandle<RectTransform>(viewport); }

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return RectTransform::Of(GetGameObject());
}

// Without a view all spans stay zero. Without a content, the content takes the view's spans, so
// the normalized position reads 0 and no correction arises.
ScrollRect::Extent ScrollRect::Measure() const {
    Extent e;
    RectTransform* view = ViewRect();
    RectTransform* content = Content();
    if (!view) return e;
    const Rect r = view->GetRect();
    e.view[0] = {r.x, r.x + r.width};
    e.view[1] = {r.y, r.y + r.height};
    if (!content) {
        e.content[0] = e.view[0];
        e.content[1] = e.view[1];
        return e;
    }
    const Bounds b = RectTransform::CalculateRelativeRectTransformBounds(view, content);
    const Vector3 min = b.Min(), max = b.Max();
    const Vector2 pivot = content->Pivot();
    e.content[0] = ScrollMath::AdjustContent({min.x, max.x}, e.view[0], pivot.x);
    e.content[1] = ScrollMath::AdjustContent({min.y, max.y}, e.view[1], pivot.y);
    return e;
}

// `delta` counts from where the content stood when `e` was measured, so measure before moving it.
// A disabled axis gets no correction.
Vector2 ScrollRect::OffsetFor(const Extent& e, Vector2 delta) const {
    Vector2 offset{};
    if (_movementType == MovementType::Unrestricted) return offset;
    if (_horizontal) offset.x = ScrollMath::Offset(e.content[0], e.view[0], delta.x);
    if (_vertical) offset.y = ScrollMath::Offset(e.content[1], e.view[1], delta.y);
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = Content();
    if (!content) return;
    const Vector2 now = content->AnchoredPosition();
    // A disabled axis keeps its present value, whatever the caller worked out for it.
    if (!_horizontal) position.x = now.x;
    if (!_vertical) position.y = now.y;
    if (position == now) return;
    content->SetAnchoredPosition(position);
}

Vector2 ScrollRect::NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

float ScrollRect::HorizontalNormalizedPosition() const {
    const Extent e = Measure();
    return ScrollMath::NormalizedPosition(e.content[0], e.view[0]);
}

float ScrollRect::VerticalNormalizedPosition() const {
    const Extent e = Measure();
    return ScrollMath::NormalizedPosition(e.content[1], e.view[1]);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = Content();
    // NaN would pass through the clamp and end up in the content's position.
    if (!content || std::isnan(value)) return;
    if (_movementType != MovementType::Unrestricted) value = std::clamp(value, 0.0f, 1.0f);
    const Extent e = Measure();
    const float delta = ScrollMath::DeltaForNormalized(e.content[axis], e.view[axis], value);
    Vector2 position = content->AnchoredPosition();
    At(position, axis) += delta;
    // Writes directly and not through SetContentAnchoredPosition, so the axis moves even when
    // scrolling along it is disabled.
    if (std::fabs(delta) > 0.0001f) content->SetAnchoredPosition(position);
    // Otherwise LateUpdate would carry the content on from the position just set.
    At(_velocity, axis) = 0;
}

bool ScrollRect::LocalCursor(const PointerEventData& eventData, Vector2& local) const {
    RectTransform* view = ViewRect();
    return view && RectTransformUtility::ScreenPointToLocalPointInRectangle(view, eventData.position,
                                                                            eventData.PressEventCamera(), local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // Pressing a coasting content stops it, even if no drag follows.
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !Content()) return;
    // When the pointer has no local point, _dragging stays false and OnDrag ignores the rest of
    // the gesture.
    if (!LocalCursor(eventData, _pointerStartLocalCursor)) return;
    _contentStartPosition = Content()->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || eventData.button != InputButton::Left || !IsActiveAndEnabled() || !Content()) return;
    Vector2 cursor;
    if (!LocalCursor(eventData, cursor)) return;
    // Counted from the start of the drag and not from the last event, so the rubber-band reduction
    // does not build up and the content stays tied to the pointer.
    Vector2 position = _contentStartPosition + (cursor - _pointerStartLocalCursor);
    const Extent e = Measure();
    const Vector2 offset = OffsetFor(e, position - Content()->AnchoredPosition());
    position = position + offset;
    // The offset has put the position at the edge; this gives part of the overshoot back. Pulled
    // 100 past the start of a view of 100, the offset is -100, RubberDelta returns about -35.5,
    // and the content rests about 35.5 past the edge.
    if (_movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= ScrollMath::RubberDelta(offset.x, e.view[0].Size());
        if (offset.y != 0) position.y -= ScrollMath::RubberDelta(offset.y, e.view[1].Size());
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // The velocity is kept, for LateUpdate to coast on.
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !Content()) return;
    // A step down shows what lies below (the content moves up); along a horizontal-only view it shows what lies to
    // the right (the content moves left). A step right shows what lies to the right.
    const Vector2 wheel = eventData.scrollDelta;
    Vector2 delta{-wheel.x, -wheel.y};
    if (_vertical && !_horizontal) {
        // With one axis enabled, the larger wheel component drives it. In a vertical-only view a
        // wheel of (0, -1) gives delta.y = 1, and (1, 0) gives the same.
        if (std::fabs(wheel.x) > std::fabs(wheel.y)) delta.y = wheel.x;
        delta.x = 0;
    }
    if (_horizontal && !_vertical) {
        if (std::fabs(wheel.y) > std::fabs(wheel.x)) delta.x = wheel.y;
        delta.y = 0;
    }
    Vector2 position = Content()->AnchoredPosition() + delta * _scrollSensitivity;
    // Only Clamped is corrected here; an Elastic content may pass the edge and is sprung back by
    // LateUpdate.
    if (_movementType == MovementType::Clamped) {
        position = position + OffsetFor(Measure(), position - Content()->AnchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEnable() {
    // Makes the next LateUpdate only record the position, so a move made while disabled yields
    // neither an event nor a burst of velocity.
    _hasPrev = false;
    _velocity = {};
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = Content();
    if (!content) return;
    const float dt = Time::UnscaledDeltaTime();
    const Extent e = Measure();
    // With no delta, this is how far the content lies outside its limits now.
    const Vector2 offset = OffsetFor(e, {});
    if (!_dragging && (offset != Vector2{} || _velocity != Vector2{}) && dt > 0) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring takes precedence over inertia on its axis. It starts from the coasting
            // velocity, so a content flung past the edge slows down and turns back smoothly.
            if (_movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(_velocity, axis);
                const float target = At(position, axis) + At(offset, axis);
                At(position, axis) = ScrollMath::SmoothDamp(At(position, axis), target, speed, _elasticity, dt);
                // Back at the edge: at rest there.
                if (std::fabs(At(position, axis) - target) < 0.001f) speed = 0;
                At(_velocity, axis) = speed;
            } else if (_inertia) {
                At(_velocity, axis) = ScrollMath::Decelerate(At(_velocity, axis), _decelerationRate, dt);
                At(position, axis) += At(_velocity, axis) * dt;
            } else {
                At(_velocity, axis) = 0;
            }
        }
        if (_movementType == MovementType::Clamped) {
            // `e` is still valid here because the new position has not been applied yet.
            position = position + OffsetFor(e, position - content->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia && dt > 0 && _hasPrev) {
        const Vector2 now = content->AnchoredPosition();
        const Vector2 fresh = (now - _prevPosition) * (1.0f / dt);
        // Blends towards the latest speed: a frame of 0.02 s takes 20% of the difference, one of
        // 0.1 s or longer all of it. Holding the pointer still therefore drains the velocity
        // before release.
        const float k = std::min(1.0f, dt * 10);
        _velocity = _velocity + (fresh - _velocity) * k;
    }
    // Must come last, since it overwrites the _prevPosition that the velocity sample reads.
    NotifyIfChanged();
}

// Needs a content, which LateUpdate has checked. The normalized position is compared too, because
// resizing the view or the content can change it while the anchored position stays the same.
void ScrollRect::NotifyIfChanged() {
    RectTransform* content = Content();
    const Vector2 position = content->AnchoredPosition();
    const Vector2 normalized = NormalizedPosition();
    const bool changed = !_hasPrev || position != _prevPosition || normalized != _prevNormalized;
    const bool first = !_hasPrev;
    // Stored before the event, so a move made by a listener is noticed in the next frame.
    _prevPosition = position;
    _prevNormalized = normalized;
    _hasPrev = true;
    if (changed && !first) onValueChanged.Invoke(normalized);
}

}  // namespace Engine
