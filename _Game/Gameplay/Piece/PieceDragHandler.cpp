/*
 * Follows one touch through press, begin, drag, end and release, with two flags deciding what an
 * event may still do. The ignore flag is raised by a press or begin drag on a piece that cannot
 * move and by the input lock; the dragging flag is set by OnBeginDrag, and OnDrag and OnEndDrag do
 * nothing without it. OnBeginDrag stores the origin and grab offset that OnDrag turns into
 * positions, and KeptOnScreen holds the result within the screen. A drag ends with the piece's
 * current anchored position, whether the finger or the lock ends it.
 */
#include "_Game/Gameplay/Piece/PieceDragHandler.h"

#include <algorithm>
#include <vector>

#include "Engine/EventSystem/EventData.h"
#include "Engine/Graphics/Graphic.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/Gameplay/DraggingPieces/PieceDragOffsetValues.h"
#include "_Game/Gameplay/Piece/PieceDragMath.h"

namespace Lexaline::Gameplay {

namespace {

// The position at which the piece, put at `position` of its parent, lies whole on the screen: a drag towards an edge
// stops it there instead of carrying it off (a piece wider than the screen stays centred on its overhang).
Engine::Vector2 KeptOnScreen(Engine::RectTransform* rect, Engine::Vector2 position) {
    // Applied before measuring, because RectToScreen maps through the live hierarchy; measured
    // earlier, the corners would belong to the previous position.
    rect->SetAnchoredPosition(position);
    const Engine::GameObject* parent = rect->GetGameObject()->Parent();
    const float parentScale = parent ? Engine::RectToScreen(parent).Scale() : 1.0f;
    // The shift is divided by this scale further down, so at zero or less the requested position
    // stays applied without a correction.
    if (parentScale <= 0) return position;
    // What is drawn of the piece: its rectangle and those of its parts (the lifted "jump" part rides above it).
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // The list grows while it is walked, hence the index loop: push_back may invalidate iterators.
    // An inactive child is left out together with everything under it.
    std::vector<const Engine::GameObject*> nodes{rect->GetGameObject()};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Engine::GameObject* node = nodes[i];
        for (const Engine::GameObject* child : node->Children()) {
            if (child->ActiveSelf()) nodes.push_back(child);
        }
        const auto* part = node->GetComponent<Engine::RectTransform>();
        if (!part) continue;
        const Engine::Affine2D map = Engine::RectToScreen(node);
        const Engine::Rect r = part->GetRect();
        for (Engine::Vector2 corner : {Engine::Vector2{r.x, r.y}, Engine::Vector2{r.xMax(), r.y},
                                       Engine::Vector2{r.x, r.yMax()}, Engine::Vector2{r.xMax(), r.yMax()}}) {
            const Engine::Vector2 p = map.Apply(corner);
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    }
    // On a screen 1000 wide, bounds of -30..170 give +30 and 900..1040 give -40. Bounds of
    // -100..1300 are too wide and give -100, which leaves an overhang of 200 on both sides.
    auto shift = [](float low, float high, float size) {
        if (high - low > size) return (size - low - high) / 2;
        if (low < 0) return -low;
        if (high > size) return size - high;
        return 0.0f;
    };
    const float dx = shift(x0, x1, static_cast<float>(Engine::Screen::Width()));
    const float dy = shift(y0, y1, static_cast<float>(Engine::Screen::Height()));
    if (dx == 0 && dy == 0) return position;
    // The shift is in screen pixels but the anchored position is in the parent's units: 30 pixels
    // under a parent scale of 1.5 become 20 units.
    const Engine::Vector2 kept{position.x + dx / parentScale, position.y + dy / parentScale};
    rect->SetAnchoredPosition(kept);
    return kept;
}

}  // namespace

// Clearing both flags cuts off a gesture already under way: its later drag events find no drag and
// cannot reach the new callbacks. The touch height sink stays as it was.
void PieceDragHandler::SetActions(GameplayContracts::IPiece* piece, BeginCallback onDragBegin, DragCallback onDrag,
                                  EndCallback onEndDrag) {
    _piece = piece;
    _onDragBegin = std::move(onDragBegin);
    _onDrag = std::move(onDrag);
    _onEndDrag = std::move(onEndDrag);
    _ignoreCurrentPointerGesture = false;
    _isDragging = false;
}

void PieceDragHandler::ResetActions() {
    _piece = nullptr;
    _onDragBegin = nullptr;
    _onDrag = nullptr;
    _onEndDrag = nullptr;
    _ignoreCurrentPointerGesture = false;
    _isDragging = false;
}

void PieceDragHandler::SetInputBlocked(bool isBlocked) {
    // Read before the flag is cleared below. The end callback runs last, so it already sees a
    // handler that is disabled and no longer dragging, and it is not held back by CanMove as in
    // OnEndDrag.
    const bool cancelDrag = isBlocked && _isDragging;
    _ignoreCurrentPointerGesture = isBlocked;
    _isDragging = false;
    SetEnabled(!isBlocked);
    // A drag the lock interrupts ends here, so the piece is put back instead of staying lifted out of every cell.
    if (cancelDrag && _onEndDrag) {
        Engine::RectTransform* rect = Rect();
        _onEndDrag(rect ? rect->AnchoredPosition() : Engine::Vector2{});
    }
}

float PieceDragHandler::GetScreenToCanvasScale() const {
    const Engine::Canvas* canvas = _canvas.Get();
    if (!canvas || canvas->ScaleFactor() <= 0) return 1;
    // At a scale factor of 2 this is 0.5, so a finger 200 pixels below the press point counts as
    // 100 canvas units of jump decay.
    return 1.0f / canvas->ScaleFactor();
}

Engine::RectTransform* PieceDragHandler::Rect() const { return Engine::RectTransform::Of(GetGameObject()); }

bool PieceDragHandler::ToParentLocal(Engine::Vector2 screen, const Engine::Camera* camera, Engine::Vector2& local) const {
    Engine::RectTransform* rect = Rect();
    Engine::GameObject* parent = rect ? rect->GetGameObject()->Parent() : nullptr;
    Engine::RectTransform* parentRect = parent ? Engine::RectTransform::Of(parent) : nullptr;
    if (!parentRect) return false;
    return Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parentRect, screen, camera, local);
}

void PieceDragHandler::OnPointerDown(Engine::PointerEventData& eventData) {
    _isDragging = false;
    if (!PieceCanMove()) {
        _ignoreCurrentPointerGesture = true;
        return;
    }
    _ignoreCurrentPointerGesture = false;
    // Kept apart from the drag origin: the jump decays below this height, and OnDrag may move the
    // origin but not this point.
    _pressPosition = eventData.position;
    if (Engine::RectTransform* rect = Rect()) {
        Engine::Vector2 local{};
        if (Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, eventData.position,
                                                                             eventData.PressEventCamera(), local) &&
            _touchHeightSink) {
            _touchHeightSink(PieceDragMath::CalculateTouchDistanceFromBottom(local, rect->GetRect()));
        }
    }
    // Comes after the height report, so the sink has its value by the time the piece reacts to the
    // press.
    _piece->OnPressed();
}

void PieceDragHandler::OnPointerUp(Engine::PointerEventData&) {
    // The release ends the ignored period, so the next press starts afresh. No drag was started
    // for such a touch, so its end-drag is still stopped by the dragging flag.
    if (_ignoreCurrentPointerGesture) {
        _ignoreCurrentPointerGesture = false;
        return;
    }
    if (PieceCanMove()) _piece->OnReleased();
}

void PieceDragHandler::OnBeginDrag(Engine::PointerEventData& eventData) {
    _isDragging = false;
    if (_ignoreCurrentPointerGesture) return;
    if (!PieceCanMove()) {
        _ignoreCurrentPointerGesture = true;
        return;
    }
    _isDragging = true;
    _startDragPosition = _previousDragPosition = eventData.position;
    _canvas = Engine::WeakHandle<Engine::Canvas>(Engine::Canvas::NearestAbove(GetGameObject()));
    if (_onDragBegin) _onDragBegin();
    Engine::RectTransform* rect = Rect();
    Engine::Vector2 local{};
    if (rect && ToParentLocal(eventData.position, eventData.PressEventCamera(), local)) {
        // With the piece at (100, 50) and the finger at (90, 30) the offset is (10, 20); a finger
        // at (140, 60) then puts the piece at (150, 80) before the lead is added.
        _grabOffset = rect->AnchoredPosition() - local;
    }
}

void PieceDragHandler::OnDrag(Engine::PointerEventData& eventData) {
    if (!_isDragging || _ignoreCurrentPointerGesture || !PieceCanMove()) return;
    const Engine::Vector2 finger = eventData.position;
    // A finger that went below the origin and now rises by more than the threshold within one
    // event gets a new origin height. With the origin at 500 and a rise from 300 to 320, the
    // upward lead is counted from 320 instead of waiting until the finger passes 500 again.
    if (finger.y < _startDragPosition.y &&
        finger.y > _previousDragPosition.y + PieceDragOffsetValues::DirectionChangeThreshold) {
        _startDragPosition.y = finger.y;
    }
    Engine::RectTransform* rect = Rect();
    Engine::Vector2 local{};
    if (!rect || !ToParentLocal(finger, eventData.PressEventCamera(), local)) return;
    const bool onBoard = IsOnBoard;
    const PieceDragOffsetResult result = PieceDragMath::CalculateDragOffset(
        finger, _startDragPosition, _pressPosition.y, PieceDragOffsetValues::XOffsetMultiplierLeft,
        PieceDragOffsetValues::XOffsetMultiplierRight, PieceDragOffsetValues::YOffsetMultiplier,
        PieceDragOffsetValues::ResolveJumpAmount(onBoard), PieceDragOffsetValues::JumpDecayDistance,
        GetScreenToCanvasScale());
    // KeptOnScreen has already moved the piece, so the callback receives the corrected position
    // and not the raw sum.
    const Engine::Vector2 position = KeptOnScreen(
        rect, local + _grabOffset + result.PositionOffset * (1.0f / ADDITIONAL_OFFSET_DAMPING));
    if (_onDrag) _onDrag(position, result.JumpProgress);
    _previousDragPosition = finger;
}

void PieceDragHandler::OnEndDrag(Engine::PointerEventData&) {
    if (!_isDragging || _ignoreCurrentPointerGesture) return;
    _isDragging = false;
    if (!PieceCanMove() || !_onEndDrag) return;
    Engine::RectTransform* rect = Rect();
    _onEndDrag(rect ? rect->AnchoredPosition() : Engine::Vector2{});
}

}  // namespace Lexaline::Gameplay
