#pragma once
// The scrollable deck (deck type 4): the base grid laid out in a content strip that scrolls horizontally inside the
// viewport. The pieces of each row are packed to the left; the strip's width follows the columns in use (1 + the
// highest column holding a piece), never less than 4.
//
//   scrolling mode (more than 4 columns in use): the scroll view is on and the strip stays clamped so its occupied
//     span covers the viewport; a piece that leaves makes the pieces to its right slide left (animated);
//   relaxed mode (4 columns or fewer): the scroll view is off, the grid layout on, the rows compacted and the used
//     columns centred in the viewport; a later gap stays until the mode changes.
//
// The content is anchored and pivoted at its left edge, so its x is the distance of its left edge from the left of
// the viewport. Geometry (bounds, spans, clamps) is taken in the viewport's local space from the cells' own
// rectangles: a cell is visible when it lies wholly inside the viewport, whatever its piece's drawing overhangs. With 9 or more pieces the
// layout is finalised at the end of the frame of a spawn or restore (the grid has laid the cells out by then) and
// the grid layout is then switched off, so the cells keep their places while pieces move between them.
//
// A drag that starts on a piece goes to the piece (the piece is the innermost drag handler); the strip scrolls only
// from empty areas. Running shifts and alignment moves are killed where they stand before a new one starts; a reset
// or the view's destruction also stops a pending finalisation.

#include "Engine/Tween/Tween.h"
#include "Engine/Widgets/ScrollRect.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/ScrollableDeckAnimationConstants.h"
#include "_Game/Gameplay/Deck/Base/DeckView.h"
#include "_Game/Gameplay/Deck/Base/DeckViewController.h"

namespace Lexaline::Gameplay::Deck::Scrollable {

using GameplayContracts::DeckLayout;
using GameplayContracts::ICell;
using GameplayContracts::IPiece;

class IView : public virtual Base::IView {
public:
    // Content width, scroll state and, in relaxed mode, the centred position, at once.
    virtual void RefreshContentLayout() = 0;
};

class View : public Base::View, public virtual IView {
public:
    static constexpr int MinimumColumns = 4;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in);
    // Tests: the constants without a context.
    void SetScrollableConstants(AnimationConstants::ScrollableDeckAnimationConstants* constants) {
        _scrollableConstants = constants;
    }

    void AfterAllPiecesLoaded(int initiallyDeckPiecesCount, int initiallyPlacedPiecesCount,
                              const DeckLayout& deckLayout) override;
    void AfterAllPiecesSpawned(int initiallyDeckPiecesCount, int initiallyPlacedPiecesCount,
                               const DeckLayout& deckLayout) override;
    void PullPiecesFront(bool animate) override;
    void SetPieceBackToDeck(IPiece* piece) override;
    void EmptyCellAndShift(int cellIndex) override;
    void RefreshContentLayout() override;
    GameplayContracts::IndexSet GetVisibleDeckPieceSolutionIndices() override;
    void ClearForReset() override;

    // 1 + the highest column in which a row holds a piece (0 for an empty deck); with the minimum applied, at least 4.
    int UsedColumns(bool withMinimum) const;
    float ContentWidthFor(int columns) const;
    // Where the content's left edge centres the used columns (without the minimum).
    float RelaxedContentX() const;
    bool IsRelaxedMode() const { return _isRelaxedMode; }
    int ScrollEdgePadding() const { return _scrollEdgePadding; }
    Engine::ScrollRect* ScrollView() const { return _scrollRect; }
    bool IsShifting() const { return _shiftSequence.IsActive(); }
    bool IsFinalizePending() const { return _deferredFinalizeRoutine.IsRunning(); }
    // The offset that brings the occupied span back over the viewport (viewport space).
    float GetClampDeltaX() const;
    // Banker's rounding of max(0, padding): 12.5 -> 12, 13.5 -> 14.
    static int EdgeInset(float scrollEdgePadding);

protected:
    void InitializeGrid(int rows, int columns) override;
    void OnDestroy() override;

private:
    struct Span {
        float left, right;
        float Width() const { return right - left; }
    };
    // Left and right of a rectangle's own corners in the viewport's space (its children are not counted).
    Span BoundsInViewport(Engine::RectTransform* rect) const;
    // Left and right of the cells holding pieces; the content's own when none does.
    Span OccupiedSpan() const;
    Span ViewportSpan() const;

    void AnchorContentForScrolling();
    void ScheduleFinalizeLayout();
    Engine::Routine FinalizeLayoutDeferred();
    void FinalizeLayout();
    void CompactAllRows();
    // The packing moves of one row: (piece, from cell, to cell) for every piece that changes cell.
    struct Move {
        IPiece* piece;
        ICell* from;
        ICell* to;
    };
    std::vector<Move> LeftPackingMoves() const;
    // Moves the pieces with an animated slide from where they stand to their new cells' origins.
    void AnimateMoves(const std::vector<Move>& moves, std::function<void()> onComplete);
    void ShiftAllRowsLeft(std::function<void()> onComplete);
    void PrepareProgrammaticShift();
    void SetContentWidth(int columns);
    void ForceRebuild();
    void UpdateScrollState();
    void EnterRelaxedMode();
    void LeaveRelaxedMode();
    void UpdateContentSizePreservingScroll();
    void AnimateCenterWithinViewport();
    void AnimateClampToViewport();
    void ClampContentToViewport();
    void ResetScrollToLeftMost();
    bool IsAtLeftEdge() const;
    float ContentX() const;
    void SetContentX(float x);
    void StopScrollMovement();
    void KillMotion();

    AnimationConstants::ScrollableDeckAnimationConstants* _scrollableConstants = nullptr;
    Engine::ScrollRect* _scrollRect = nullptr;
    Engine::Sequence _shiftSequence;
    Engine::Tween _contentAlignTween;
    bool _isRelaxedMode = false;
    int _scrollEdgePadding = 0;
    Engine::RoutineHandle _deferredFinalizeRoutine;
};

class ViewController : public Deck::Base::ViewController<IView> {
public:
    // A swap or drop onto the deck refreshes the strip at once.
    void SnapPiece(IPiece* piece, int cellIndex) override {
        Deck::Base::ViewController<IView>::SnapPiece(piece, cellIndex);
        if (IView* view = OpenViewQuiet()) view->RefreshContentLayout();
    }
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

}  // namespace Lexaline::Gameplay::Deck::Scrollable
