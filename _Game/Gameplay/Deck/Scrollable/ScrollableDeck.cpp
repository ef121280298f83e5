/*
 * Keeps a strip of cells packed, sized and placed while pieces come and go. Spawning and restoring
 * pass through ScheduleFinalizeLayout to FinalizeLayout, which compacts the rows, sizes the strip
 * and picks the mode. Later changes settle the pieces in their cells first, then the strip's
 * width, and end in UpdateScrollState, which alone enters or leaves relaxed mode. Cells change
 * hands at once and tweens only let the picture catch up, so UsedColumns already gives the final
 * count while pieces still slide.
 */
#include "_Game/Gameplay/Deck/Scrollable/ScrollableDeck.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Layout.h"

namespace Lexaline::Gameplay::Deck::Scrollable {

namespace {

// Slack for float noise in positions and widths: smaller differences start no tween and do not
// hide a cell that stands flush with the viewport's edge.
constexpr float Tolerance = 0.01f;

const Gameplay::Cell* AsCell(const ICell* cell) { return dynamic_cast<const Gameplay::Cell*>(cell); }

}  // namespace

void View::Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
    // May stay null: each use below then falls back to a default, such as no edge padding or a
    // duration of 0.
    in(_scrollableConstants);
    Base::View::Resolve(in);
}

// nearbyint follows the thread's current rounding mode, so the mode is set to nearest-even for the
// call and then put back for the caller. A negative padding gives 0.
int View::EdgeInset(float scrollEdgePadding) {
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const int inset = static_cast<int>(std::nearbyint(std::max(0.0f, scrollEdgePadding)));
    std::fesetround(mode);
    return inset;
}

// ----- quantities -----

int View::UsedColumns(bool withMinimum) const {
    int used = 0;
    for (const ICell* cell : GetCells()) {
        if (cell->HasPiece()) used = std::max(used, AsCell(cell)->ColumnIndex() + 1);
    }
    return withMinimum ? std::max(used, MinimumColumns) : used;
}

// Cells, both paddings and the gaps between cells. With cells of 100, gaps of 10 and paddings of
// 20 each side, 3 columns give 300 + 40 + 20 = 360. The max keeps 0 columns from subtracting a
// gap.
float View::ContentWidthFor(int columns) const {
    const Engine::GridLayoutGroup* grid = _parts.gridLayoutGroup;
    if (!grid) return 0;
    return static_cast<float>(columns) * grid->CellSize().x + static_cast<float>(grid->Padding().Horizontal()) +
           static_cast<float>(std::max(columns - 1, 0)) * grid->Spacing().x;
}

// Counts the real columns, not the minimum of 4, so a short row is centred by what it holds: a
// viewport of 800 and a used width of 360 give x = 220. The result is negative when the columns
// are wider than the viewport.
float View::RelaxedContentX() const {
    const float viewport = _parts.viewport ? _parts.viewport->GetRect().width : 0;
    return (viewport - ContentWidthFor(UsedColumns(false))) * 0.5f;
}

float View::ContentX() const { return _parts.contentTransform ? _parts.contentTransform->AnchoredPosition().x : 0; }

void View::SetContentX(float x) {
    if (_parts.contentTransform) _parts.contentTransform->SetAnchoredPositionX(x);
}

void View::SetContentWidth(int columns) {
    if (Engine::RectTransform* content = _parts.contentTransform) {
        content->SetSizeDelta({ContentWidthFor(columns), content->SizeDelta().y});
    }
}

void View::ForceRebuild() {
    if (_parts.scrollRectTransform) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_parts.scrollRectTransform);
}

// Without a scroll view the strip counts as being at its left edge, so
// UpdateContentSizePreservingScroll never chooses to centre it then.
bool View::IsAtLeftEdge() const { return !_scrollRect || _scrollRect->HorizontalNormalizedPosition() <= 0.001f; }

void View::StopScrollMovement() {
    if (_scrollRect) _scrollRect->StopMovement();
}

void View::KillMotion() {
    _shiftSequence.Kill();
    _contentAlignTween.Kill();
}

// ----- geometry in the viewport's space -----

View::Span View::BoundsInViewport(Engine::RectTransform* rect) const {
    // The rectangle's own corners: a piece drawn larger than its cell does not make the cell stick out.
    Span span{0, 0};
    bool first = true;
    // All corners are compared, so left and right come out in order even if the rectangle is
    // mirrored or rotated relative to the viewport.
    for (const Engine::Vector3& corner : rect->GetWorldCorners()) {
        const float x = _parts.viewport->InverseTransformPoint(corner).x;
        span = first ? Span{x, x} : Span{std::min(span.left, x), std::max(span.right, x)};
        first = false;
    }
    return span;
}

// Needs the content and the viewport; both callers check them first. Empty cells are skipped, so
// gaps at either end of the strip do not count as something to show.
View::Span View::OccupiedSpan() const {
    bool any = false;
    Span span{0, 0};
    for (const ICell* cell : GetCells()) {
        Engine::RectTransform* rect = cell->HasPiece() ? cell->RectTransform() : nullptr;
        if (!rect) continue;
        const Span bounds = BoundsInViewport(rect);
        span = any ? Span{std::min(span.left, bounds.left), std::max(span.right, bounds.right)} : bounds;
        any = true;
    }
    return any ? span : BoundsInViewport(_parts.contentTransform);
}

View::Span View::ViewportSpan() const {
    const Engine::Rect rect = _parts.viewport->GetRect();
    // A negative width would put left beyond right, so the span shrinks to its middle: x = 10 and
    // width = -20 give {0, 0}.
    if (rect.width < 0) {
        const float middle = rect.x + rect.width * 0.5f;
        return {middle, middle};
    }
    return {rect.x, rect.x + rect.width};
}

// With a viewport of 0..400, a span of 100..300 fits and gets -100, which puts it against the left
// edge. A span of -300..350 leaves a gap on the right and gets +50. A span of -50..600 covers the
// viewport and gets 0. The left edge is tested first, so it wins whenever the span is too narrow
// to reach both edges.
float View::GetClampDeltaX() const {
    if (!_parts.contentTransform || !_parts.viewport) return 0;
    const Span span = OccupiedSpan();
    const Span viewport = ViewportSpan();
    const float spanWidth = std::max(span.Width(), 0.0f), viewportWidth = std::max(viewport.Width(), 0.0f);
    if (spanWidth <= viewportWidth || span.left > viewport.left) return viewport.left - span.left;
    if (span.right < viewport.right) return viewport.right - span.right;
    return 0;
}

// ----- grid and finalisation -----

void View::AnchorContentForScrolling() {
    Engine::RectTransform* content = _parts.contentTransform;
    if (!content) return;
    content->SetAnchorMin({0, content->AnchorMin().y});
    content->SetAnchorMax({0, content->AnchorMax().y});
    // With the pivot on the left, a change of width grows or shrinks the strip at its right end
    // and leaves x as it was.
    content->SetPivot({0, content->Pivot().y});
}

void View::InitializeGrid(int, int) {
    InitializeBaseGrid();
    if (Engine::GridLayoutGroup* grid = _parts.gridLayoutGroup) {
        grid->SetChildAlignment(Engine::TextAnchor::UpperLeft);
        _scrollEdgePadding = EdgeInset(_scrollableConstants ? _scrollableConstants->ScrollEdgePadding() : 0);
        // The padding is edited in a copy and has to be set back on the grid. _scrollEdgePadding
        // is kept because LeaveRelaxedMode applies it again.
        Engine::RectOffset padding = grid->Padding();
        padding.left = padding.right = _scrollEdgePadding;
        grid->SetPadding(padding);
    }
    AnchorContentForScrolling();
    _scrollRect = _parts.scrollRectTransform
                      ? _parts.scrollRectTransform->GetGameObject()->GetComponent<Engine::ScrollRect>()
                      : nullptr;
    if (_scrollRect) {
        _scrollRect->SetHorizontal(true);
        _scrollRect->SetVertical(false);
        _scrollRect->SetContent(_parts.contentTransform);
        _scrollRect->SetDecelerationRate(_scrollableConstants ? _scrollableConstants->ScrollDecelerationRate() : 0.135f);
        _scrollRect->SetViewport(_parts.viewport);
        // Off until UpdateScrollState has chosen a mode, so the strip cannot be dragged before the
        // layout is final.
        _scrollRect->SetEnabled(false);
    }
}

void View::AfterAllPiecesSpawned(int deckPiecesCount, int placedPiecesCount, const DeckLayout& deckLayout) {
    Base::View::AfterAllPiecesSpawned(deckPiecesCount, placedPiecesCount, deckLayout);
    ScheduleFinalizeLayout();
}

void View::AfterAllPiecesLoaded(int deckPiecesCount, int placedPiecesCount, const DeckLayout& deckLayout) {
    Base::View::AfterAllPiecesLoaded(deckPiecesCount, placedPiecesCount, deckLayout);
    ScheduleFinalizeLayout();
}

void View::ScheduleFinalizeLayout() {
    // Stops a finalisation still pending from an earlier spawn or restore, so that at most one is
    // waiting.
    _deferredFinalizeRoutine.Stop();
    _deferredFinalizeRoutine = {};
    // Up to 8 pieces are finalised at once. From 9 on the strip is parked at the left and the work
    // waits for the end of the frame.
    if (initiallyDeckPiecesCount < 9) {
        FinalizeLayout();
        return;
    }
    _contentAlignTween.Kill();
    StopScrollMovement();
    if (_scrollRect) _scrollRect->SetHorizontalNormalizedPosition(0);
    SetContentX(0);
    _deferredFinalizeRoutine = StartRoutine(FinalizeLayoutDeferred());
}

Engine::Routine View::FinalizeLayoutDeferred() {
    co_await Engine::WaitForEndOfFrame();
    // Cleared before the work, so IsFinalizePending is already false while the layout is being
    // finalised.
    _deferredFinalizeRoutine = {};
    FinalizeLayout();
}

// The order matters: compacting can lower the number of used columns, the width follows that
// number, and the rebuild has to place the cells before the grid layout may be switched off.
// UpdateScrollState comes last and turns the grid layout on again if it enters relaxed mode.
void View::FinalizeLayout() {
    CompactAllRows();
    SetContentWidth(UsedColumns(true));
    ForceRebuild();
    if (_parts.gridLayoutGroup) _parts.gridLayoutGroup->SetEnabled(initiallyDeckPiecesCount < 9);
    ResetScrollToLeftMost();
    UpdateScrollState();
}

// ----- moving pieces left -----

std::vector<View::Move> View::LeftPackingMoves() const {
    std::vector<Move> moves;
    const int rows = RowCount(), columns = ColumnCount();
    for (int row = 0; row < rows; ++row) {
        int write = 0;
        for (int column = 0; column < columns; ++column) {
            ICell* cell = GetCell(row + column * rows);
            if (!cell || !cell->HasPiece()) continue;
            if (column != write) moves.push_back({cell->InsidePiece(), cell, GetCell(row + write * rows)});
            ++write;
        }
    }
    return moves;
}

void View::CompactAllRows() {
    // Moves within a row go left one by one, so each target is free when its piece arrives.
    for (const Move& move : LeftPackingMoves()) {
        move.from->Clear();
        move.to->Set(move.piece);
    }
}

// The moves must come in an order in which each target is empty when its turn comes;
// LeftPackingMoves and EmptyCellAndShift both build them from left to right. With no moves
// onComplete runs before this returns, so callers can leave their closing work to it in either
// case.
void View::AnimateMoves(const std::vector<Move>& moves, std::function<void()> onComplete) {
    _shiftSequence.Kill();
    if (moves.empty()) {
        if (onComplete) onComplete();
        return;
    }
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    const float duration = _scrollableConstants ? _scrollableConstants->PieceShiftDuration() : 0;
    const Engine::Ease ease = _scrollableConstants ? _scrollableConstants->PieceShiftEase() : Engine::Ease::Unset;
    for (const Move& move : moves) {
        Engine::GameObject* object = move.piece->Transform();
        // Read before the piece changes cell and restored afterwards, so the slide starts where
        // the piece was seen and ends at local zero, the origin of its new cell.
        const Engine::Vector3 world = object ? object->WorldPosition() : Engine::Vector3{};
        move.from->Clear();
        move.to->Set(move.piece);
        if (!object) continue;
        object->SetWorldPosition(world);
        if (Engine::RectTransform* rect = move.piece->RectTransform()) {
            sequence.Join(Engine::TweenLocalPosition(rect, Engine::Vector3{}, duration).SetEase(ease));
        }
    }
    if (onComplete) sequence.OnComplete(std::move(onComplete));
    _shiftSequence = sequence;
}

void View::ShiftAllRowsLeft(std::function<void()> onComplete) { AnimateMoves(LeftPackingMoves(), std::move(onComplete)); }

// Keeps dragging, inertia and a running alignment from moving the strip while pieces slide. The
// scroll view stays off until UpdateScrollState runs, so every shift has to end there.
void View::PrepareProgrammaticShift() {
    _contentAlignTween.Kill();
    StopScrollMovement();
    if (_scrollRect) _scrollRect->SetEnabled(false);
}

void View::PullPiecesFront(bool animate) {
    // With 4 columns or fewer no row is packed here; gaps are closed only if UpdateScrollState
    // enters relaxed mode.
    if (UsedColumns(true) > MinimumColumns) {
        if (animate) {
            PrepareProgrammaticShift();
            ShiftAllRowsLeft([this] {
                UpdateContentSizePreservingScroll();
                UpdateScrollState();
            });
            return;
        }
        _shiftSequence.Kill();
        CompactAllRows();
        SetContentWidth(UsedColumns(true));
    }
    UpdateScrollState();
}

void View::SetPieceBackToDeck(IPiece* piece) {
    AddPiece(piece);
    // When the piece opens a fifth column, the strip is widened first and UpdateScrollState then
    // leaves relaxed mode, whose clamp measures the new width.
    if (UsedColumns(true) > MinimumColumns) UpdateContentSizePreservingScroll();
    UpdateScrollState();
}

void View::EmptyCellAndShift(int cellIndex) {
    const int rows = RowCount(), columns = ColumnCount();
    if (rows <= 0 || cellIndex < 0) return;
    // Undoes the numbering down the columns: with 2 rows, cell 7 is row 1, column 3.
    const int row = cellIndex % rows, column = cellIndex / rows;
    if (column >= columns) return;
    ICell* emptied = GetCell(cellIndex);
    if (!emptied) return;
    // Counted before the cell is cleared, so a removal that takes the deck from 5 columns to 4
    // still slides the row; the mode changes only in finish.
    if (UsedColumns(true) <= MinimumColumns) {
        emptied->Clear();
        UpdateScrollState();
        return;
    }
    emptied->Clear();
    // Every later piece of the row takes the cell of the one before it (the first the emptied cell).
    std::vector<Move> moves;
    // With pieces in columns 0, 1, 2 and 4 and column 1 emptied, the moves are 2 to 1 and 4 to 2.
    // Other rows and the pieces to the left stay put.
    ICell* free = emptied;
    for (int c = column + 1; c < columns; ++c) {
        ICell* cell = GetCell(row + c * rows);
        if (!cell || !cell->HasPiece()) continue;
        moves.push_back({cell->InsidePiece(), cell, free});
        free = cell;
    }
    // Resizes before choosing the mode, and also switches the scroll view back on after
    // PrepareProgrammaticShift if the strip still scrolls.
    const auto finish = [this] {
        UpdateContentSizePreservingScroll();
        UpdateScrollState();
    };
    if (moves.empty()) {
        finish();
        return;
    }
    _shiftSequence.Kill();
    PrepareProgrammaticShift();
    AnimateMoves(moves, finish);
}

void View::RefreshContentLayout() {
    SetContentWidth(UsedColumns(true));
    UpdateScrollState();
    // Needed when the deck was relaxed already: UpdateScrollState then moves nothing, yet a drop
    // that changes 3 used columns to 4 shifts the centre.
    if (_isRelaxedMode) SetContentX(RelaxedContentX());
}

// ----- modes -----

void View::UpdateScrollState() {
    if (!_scrollRect) return;
    if (UsedColumns(true) > MinimumColumns) {
        if (_isRelaxedMode) LeaveRelaxedMode();
    } else if (!_isRelaxedMode) {
        EnterRelaxedMode();
    }
    _scrollRect->SetEnabled(!_isRelaxedMode);
}

void View::EnterRelaxedMode() {
    // Read before anything moves, because the new width and the rebuild change the scroll position
    // it depends on. It decides whether the strip jumps to the centre or glides there.
    const bool atLeft = IsAtLeftEdge();
    // Set before the alignment below, since ClampContentToViewport and the end of the centring
    // tween choose their branch by this flag.
    _isRelaxedMode = true;
    KillMotion();
    StopScrollMovement();
    if (_scrollRect) _scrollRect->SetEnabled(false);
    // The grid layout has to be on before ForceRebuild, or the cells would not be placed afresh
    // for the compacted rows.
    if (_parts.gridLayoutGroup) _parts.gridLayoutGroup->SetEnabled(true);
    CompactAllRows();
    SetContentWidth(UsedColumns(true));
    ForceRebuild();
    if (atLeft) {
        SetContentX(RelaxedContentX());
    } else {
        AnimateCenterWithinViewport();
    }
}

void View::LeaveRelaxedMode() {
    // Cleared first so that the clamp at the end covers the viewport instead of centring the
    // strip.
    _isRelaxedMode = false;
    _contentAlignTween.Kill();
    AnchorContentForScrolling();
    if (Engine::GridLayoutGroup* grid = _parts.gridLayoutGroup) {
        grid->SetEnabled(false);
        grid->SetChildAlignment(Engine::TextAnchor::UpperLeft);
        Engine::RectOffset padding = grid->Padding();
        padding.left = padding.right = _scrollEdgePadding;
        grid->SetPadding(padding);
    }
    ClampContentToViewport();
}

// ----- size, centring and clamping -----

void View::UpdateContentSizePreservingScroll() {
    Engine::RectTransform* content = _parts.contentTransform;
    if (!content) return;
    _contentAlignTween.Kill();
    const float oldWidth = content->GetRect().width;
    const float oldPosition = _scrollRect ? _scrollRect->HorizontalNormalizedPosition() : 0;
    SetContentWidth(UsedColumns(true));
    ForceRebuild();
    const bool shrank = content->GetRect().width < oldWidth - Tolerance;
    // Only a strip that has just shrunk to the 4-column minimum while scrolled away from the left
    // is centred; going from 6 columns to 5 only clamps.
    const bool centre = shrank && !IsAtLeftEdge() && UsedColumns(true) <= MinimumColumns;
    // After an animated shift the scroll view is still off, so the old fraction is not written
    // back and the clamp alone settles the position.
    if (_scrollRect && _scrollRect->Enabled() && !centre) {
        _scrollRect->SetHorizontalNormalizedPosition(std::clamp(oldPosition, 0.0f, 1.0f));
    }
    if (centre) {
        AnimateCenterWithinViewport();
    } else if (shrank && !_isRelaxedMode) {
        AnimateClampToViewport();
    } else {
        ClampContentToViewport();
    }
}

void View::AnimateCenterWithinViewport() {
    if (!_parts.contentTransform || !_parts.viewport || std::abs(ContentX() - RelaxedContentX()) <= Tolerance) {
        ClampContentToViewport();
        return;
    }
    _contentAlignTween.Kill();
    StopScrollMovement();
    _contentAlignTween =
        Engine::TweenAnchoredPositionX(_parts.contentTransform, RelaxedContentX(),
                                       _scrollableConstants ? _scrollableConstants->CenterAlignDuration() : 0)
            .SetEase(_scrollableConstants ? _scrollableConstants->CenterAlignEase() : Engine::Ease::Unset)
            .OnComplete([this] {
                _contentAlignTween = {};
                // In relaxed mode the tween already ended on the centre, so only a strip that
                // scrolls needs checking against its edges.
                if (!_isRelaxedMode) ClampContentToViewport();
            });
}

void View::AnimateClampToViewport() {
    if (!_parts.contentTransform || !_parts.viewport) {
        ClampContentToViewport();
        return;
    }
    // Brings the layout up to date first, since the delta is measured from the cells' world
    // corners.
    Engine::Canvas::ForceUpdateCanvases();
    const float delta = GetClampDeltaX();
    if (std::abs(delta) <= Tolerance) {
        ClampContentToViewport();
        return;
    }
    StopScrollMovement();
    _contentAlignTween =
        Engine::TweenAnchoredPositionX(_parts.contentTransform, ContentX() + delta,
                                       _scrollableConstants ? _scrollableConstants->CenterAlignDuration() : 0)
            .SetEase(_scrollableConstants ? _scrollableConstants->CenterAlignEase() : Engine::Ease::Unset)
            .OnComplete([this] {
                _contentAlignTween = {};
                ClampContentToViewport();
            });
}

void View::ClampContentToViewport() {
    if (!_parts.contentTransform || !_parts.viewport) return;
    if (_isRelaxedMode) {
        SetContentX(RelaxedContentX());
    } else {
        Engine::Canvas::ForceUpdateCanvases();
        const float delta = GetClampDeltaX();
        if (std::abs(delta) > Tolerance) SetContentX(ContentX() + delta);
    }
    // Drops leftover scroll speed, which would otherwise carry the strip away from the place just
    // set.
    StopScrollMovement();
}

void View::ResetScrollToLeftMost() {
    if (!_parts.contentTransform) return;
    _contentAlignTween.Kill();
    if (_scrollRect) {
        _scrollRect->StopMovement();
        _scrollRect->SetHorizontalNormalizedPosition(0);
    }
    SetContentX(0);
    ForceRebuild();
    if (_parts.viewport) {
        Engine::Canvas::ForceUpdateCanvases();
        // Puts the first occupied cell, not the strip, against the viewport's left edge: with a
        // left padding of 20 that cell stands at 20 and the content moves to x = -20. In relaxed
        // mode the clamp below replaces this with the centred position.
        const float offset = ViewportSpan().left - OccupiedSpan().left;
        if (std::abs(offset) > Tolerance) SetContentX(ContentX() + offset);
    }
    ClampContentToViewport();
}

// ----- queries, reset, destruction -----

GameplayContracts::IndexSet View::GetVisibleDeckPieceSolutionIndices() {
    GameplayContracts::IndexSet visible;
    if (!HasGrid() || !_parts.viewport) return visible;
    Engine::Canvas::ForceUpdateCanvases();
    const Span viewport = ViewportSpan();
    for (const ICell* cell : GetCells()) {
        Engine::RectTransform* rect = cell->HasPiece() ? cell->RectTransform() : nullptr;
        if (!rect) continue;
        const Span bounds = BoundsInViewport(rect);
        // Both edges must be inside: in a viewport of 0..400 a cell at 300..400 counts and one at
        // 395..495 does not.
        if (bounds.left >= viewport.left - Tolerance && bounds.right <= viewport.right + Tolerance) {
            visible.Add(cell->InsidePiece()->SolutionIndex());
        }
    }
    return visible;
}

void View::ClearForReset() {
    // A finalisation left waiting would otherwise run at the end of the frame on a deck that has
    // been reset.
    _deferredFinalizeRoutine.Stop();
    _deferredFinalizeRoutine = {};
    KillMotion();
    // Lets the next FinalizeLayout enter relaxed mode from scratch, with its compacting and
    // centring, instead of taking it as already active.
    _isRelaxedMode = false;
    Base::View::ClearForReset();
}

void View::OnDestroy() {
    // The routine and the tween callbacks use this view, so they are stopped before the base tears
    // it down.
    _deferredFinalizeRoutine.Stop();
    KillMotion();
    Base::View::OnDestroy();
}

}  // namespace Lexaline::Gameplay::Deck::Scrollable
