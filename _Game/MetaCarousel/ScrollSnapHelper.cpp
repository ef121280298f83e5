/*
 * Tracks a drag with two flags so that one gesture passes through at most three stages: held back,
 * released to the scroll view, ended. OnBeginDrag stores the start point, OnDrag measures from it
 * and opens the gate once, and OnEndDrag uses the flags to tell a tap from a real drag.
 */
#include "_Game/MetaCarousel/ScrollSnapHelper.h"

#include <cmath>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Widgets/ScrollRect.h"
#include "_Game/AnimationConstants/MetaPopupAnimationConstants.h"
#include "_Game/MetaCarousel/CarouselView.h"

namespace Lexaline::Meta::Popup {

void ScrollSnapHelper::Awake() {
    _scrollRect = Engine::WeakHandle<Engine::ScrollRect>(GetComponent<Engine::ScrollRect>());
}

float ScrollSnapHelper::Threshold() const { return _anim ? _anim->DragThreshold() : 0.0f; }

void ScrollSnapHelper::OnBeginDrag(Engine::PointerEventData& eventData) {
    CarouselView* view = _view.Get();
    if (view && view->IsScrollLocked()) return;
    if (Threshold() <= 0) {
        if (view) view->OnBeginDragFromScroll();
        return;
    }
    _isDragging = true;
    _thresholdReached = false;
    _dragStartPosition = eventData.position;
    if (Engine::ScrollRect* scroll = _scrollRect.Get()) scroll->SetEnabled(false);
}

void ScrollSnapHelper::OnDrag(Engine::PointerEventData& eventData) {
    if (!_isDragging || _thresholdReached) return;
    // Distance counts in both directions and height is ignored: with a threshold of 20, a move of
    // -19 is still held and -20 passes.
    if (std::fabs(eventData.position.x - _dragStartPosition.x) < Threshold()) return;
    _thresholdReached = true;
    if (Engine::ScrollRect* scroll = _scrollRect.Get()) {
        scroll->SetEnabled(true);
        scroll->OnBeginDrag(eventData);
    }
    if (CarouselView* view = _view.Get()) view->OnBeginDragFromScroll();
}

void ScrollSnapHelper::OnEndDrag(Engine::PointerEventData& /*eventData*/) {
    CarouselView* view = _view.Get();
    if (view && view->IsScrollLocked()) {
        _isDragging = false;
        return;
    }
    if (Threshold() > 0) {
        // A begin refused by the lock recorded no drag, so its release pages nothing even when the
        // lock has since gone.
        if (!_isDragging) return;
        _isDragging = false;
        if (!_thresholdReached) {
            if (Engine::ScrollRect* scroll = _scrollRect.Get()) scroll->SetEnabled(true);
            return;
        }
    }
    if (view) view->OnEndDragFromScroll();
}

}  // namespace Lexaline::Meta::Popup
