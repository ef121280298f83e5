#pragma once
// ScrollSnapHelper: the component beside the carousel's scroll view that keeps small finger movements from scrolling
// and hands the drag's end to the carousel, which snaps one page at most.
//
// At a begin-drag it disables the scroll view; once the pointer has gone DragThreshold screen pixels sideways from
// where the drag began, it enables the scroll view again and hands it the drag as its begin-drag, so the content
// follows the finger from there. A release before that is a tap and pages nothing. With no constants or a threshold
// of 0 or less the scroll view takes the drag at once. While the carousel's scroll is locked (unlock, claim, read-more
// animation) a drag does nothing. The scroll view must sit before this component on the object, so it sees each
// event first. Main thread only.

#include "Engine/Core/Math.h"
#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"

namespace Engine {
class ScrollRect;
}

namespace Lexaline::AnimationConstants {
class MetaPopupAnimationConstants;
}

namespace Lexaline::Meta::Popup {

class CarouselView;

class ScrollSnapHelper : public Engine::Component,
                         public Engine::IBeginDragHandler,
                         public Engine::IDragHandler,
                         public Engine::IEndDragHandler {
public:
    void SetView(CarouselView* view) { _view = Engine::WeakHandle<CarouselView>(view); }
    void SetAnimationConstants(const AnimationConstants::MetaPopupAnimationConstants* anim) { _anim = anim; }

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    bool IsDragging() const { return _isDragging; }
    bool ThresholdReached() const { return _thresholdReached; }

protected:
    void Awake() override;

private:
    float Threshold() const;

    Engine::WeakHandle<CarouselView> _view;
    Engine::WeakHandle<Engine::ScrollRect> _scrollRect;
    const AnimationConstants::MetaPopupAnimationConstants* _anim = nullptr;
    bool _isDragging = false;
    bool _thresholdReached = false;
    Engine::Vector2 _dragStartPosition{};
};

}  // namespace Lexaline::Meta::Popup
