#pragma once
// Turns the finger's touches on a piece into the piece's drag events. A component on the piece's root object: it
// takes the pointer down, up, begin-drag, drag and end-drag events of that object, moves the piece with the finger
// and reports begin, drag (with the jump progress) and end to the piece, which passes them on to the pieces
// controller.
//
// Per touch: pointer down either marks the piece pressed (only a piece that can move; it measures where in the piece
// the finger holds it and tells the piece OnPressed) or makes the whole touch ignored until its pointer-up. Begin
// drag starts a drag only for a piece that can move; the piece is lifted into the dragging layer by the begin
// callback, so the grab offset is measured afterwards, in the new parent. Each drag event places the piece at the
// finger plus the grab offset plus the drag lead (PieceDragMath) damped by 3. End drag reports the piece's anchored
// position. The pointer-up of a touch arrives before its end-drag. SetInputBlocked (the input lock) ignores the
// gesture and disables the handler; a drag under way at that moment ends at once with the end callback (the piece can
// no longer move then, which tells the pieces controller to put it back where it came from), and the touch's own
// end-drag later does nothing. Main thread only.

#include <functional>

#include "Engine/Core/Math.h"
#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/GameplayContracts/GameplayContracts.h"

namespace Lexaline::Gameplay {

class PieceDragHandler : public Engine::Component,
                         public Engine::IPointerDownHandler,
                         public Engine::IPointerUpHandler,
                         public Engine::IBeginDragHandler,
                         public Engine::IDragHandler,
                         public Engine::IEndDragHandler {
public:
    static constexpr float ADDITIONAL_OFFSET_DAMPING = 3.0f;

    using BeginCallback = std::function<void()>;
    using DragCallback = std::function<void(Engine::Vector2 position, float jumpProgress)>;
    using EndCallback = std::function<void(Engine::Vector2 position)>;

    // Where the handler reports how high above the piece's bottom edge the finger pressed (the piece keeps it).
    using TouchHeightSink = std::function<void(float)>;

    void SetActions(GameplayContracts::IPiece* piece, BeginCallback onDragBegin, DragCallback onDrag,
                    EndCallback onEndDrag);
    void SetTouchHeightSink(TouchHeightSink sink) { _touchHeightSink = std::move(sink); }
    void ResetActions();
    void SetInputBlocked(bool isBlocked);
    // 1 / the canvas's scale factor; 1 without a canvas or with a factor of 0 or less.
    float GetScreenToCanvasScale() const;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    bool IsDragging() const { return _isDragging; }
    bool IsIgnoringGesture() const { return _ignoreCurrentPointerGesture; }

    // Kept by the piece's holder-index setters; IsOnBoard chooses the board or deck jump amount.
    bool IsInDeck = false;
    bool IsOnBoard = false;

private:
    Engine::RectTransform* Rect() const;
    bool PieceCanMove() const { return _piece && _piece->CanMove(); }
    bool ToParentLocal(Engine::Vector2 screen, const Engine::Camera* camera, Engine::Vector2& local) const;

    GameplayContracts::IPiece* _piece = nullptr;
    BeginCallback _onDragBegin;
    DragCallback _onDrag;
    EndCallback _onEndDrag;
    TouchHeightSink _touchHeightSink;
    Engine::Vector2 _startDragPosition{};
    Engine::Vector2 _previousDragPosition{};
    Engine::Vector2 _grabOffset{};
    Engine::Vector2 _pressPosition{};
    Engine::WeakHandle<Engine::Canvas> _canvas;
    bool _ignoreCurrentPointerGesture = false;
    bool _isDragging = false;
};

}  // namespace Lexaline::Gameplay
