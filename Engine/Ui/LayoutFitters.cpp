/*
 * Sizes a node from what its own layout elements report, or from a width-to-height ratio. Setters
 * and component events only mark the node's layout; the rectangle changes when the layout pass
 * calls SetLayoutHorizontal and then SetLayoutVertical, which end in Fit or Apply. Modes and the
 * ratio are the only state kept, so sizes are read afresh in each pass.
 */
#include "Engine/Ui/LayoutFitters.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

void Mark(const Component* c) { LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(c->GetGameObject())); }

}  // namespace

// ---- content size ----

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (_horizontal == mode) return;
    _horizontal = mode;
    Mark(this);
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (_vertical == mode) return;
    _vertical = mode;
    Mark(this);
}

void ContentSizeFitter::OnEnable() { Mark(this); }
void ContentSizeFitter::OnDisable() { Mark(this); }
void ContentSizeFitter::OnTransformChildrenChanged() { Mark(this); }

void ContentSizeFitter::Fit(Axis axis) {
    const FitMode mode = axis == Axis::Horizontal ? _horizontal : _vertical;
    RectTransform* rect = RectTransform::Of(GetGameObject());
    if (mode == FitMode::Unconstrained || !rect) return;
    const float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

// ---- aspect ratio ----

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    if (_mode == mode) return;
    _mode = mode;
    Mark(this);
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    // std::clamp lets NaN through, and NaN is unequal to itself, so a stored NaN would defeat the
    // change test below.
    if (std::isnan(ratio)) return;
    ratio = std::clamp(ratio, 0.001f, 1000.0f);
    if (_ratio == ratio) return;
    _ratio = ratio;
    Mark(this);
}

void AspectRatioFitter::OnEnable() { Mark(this); }
void AspectRatioFitter::OnDisable() { Mark(this); }
void AspectRatioFitter::OnTransformParentChanged() { Mark(this); }

void AspectRatioFitter::SetLayoutHorizontal() { Apply(true); }
void AspectRatioFitter::SetLayoutVertical() { Apply(false); }

void AspectRatioFitter::Apply(bool horizontalPass) {
    RectTransform* rect = RectTransform::Of(GetGameObject());
    if (!rect) return;
    switch (_mode) {
        case AspectMode::None: return;
        case AspectMode::WidthControlsHeight:
            // Waits for the vertical pass, after the width has been set: width 200 at ratio 2
            // gives height 100.
            if (!horizontalPass) rect->SetSizeWithCurrentAnchors(Axis::Vertical, rect->Size().x / _ratio);
            return;
        case AspectMode::HeightControlsWidth:
            if (horizontalPass) rect->SetSizeWithCurrentAnchors(Axis::Horizontal, rect->Size().y * _ratio);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            if (!horizontalPass) return;
            const RectTransform* parent = rect->ParentRect();
            const Vector2 parentSize = parent ? parent->Size() : Vector2{};
            Vector2 size = parentSize;
            // True when the parent is wider than the ratio. Parent 400x100 at ratio 2: 200 < 400,
            // so fitting keeps the height (200x100) and enveloping keeps the width (400x200).
            const bool widthBound = parentSize.y * _ratio < parentSize.x;
            if (widthBound ^ (_mode == AspectMode::FitInParent)) {
                size.y = size.x / _ratio;
            } else {
                size.x = size.y * _ratio;
            }
            // With the anchors on the parent's corners, the size delta is the difference from the
            // parent's size: (-200, 0) for the fitted case above.
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetAnchoredPosition({0, 0});
            rect->SetSizeDelta(size - parentSize);
            return;
        }
    }
}

}  // namespace Engine
