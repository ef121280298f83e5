/*
 * Lays out the deck's grid and moves pieces between its on-screen window and the hidden cells.
 * InitializeGrid positions the content and, for larger grids, starts the routine that moves
 * surplus columns aside. PullPiecesFront collects the pieces outside the window and hands them to
 * the inherited FillEmptyCells, in grid order or with one chosen by Algorithm in front. Hint
 * returns go through TryPrepareVisibleCellForHintReturn, which may start a fading relocation.
 * Routine handles are kept so that StopRoutines can end them before the cells go away.
 */
#include "_Game/Gameplay/Deck/Static/StaticDeck.h"

#include <algorithm>

#include "Engine/Ui/Layout.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Gameplay::Deck::Static {

using GameplayContracts::IndexSet;
using Utilities::MyLog;

void View::Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
    in(_boardController);
    in(_boardToDeckHintConstants);
    Base::View::Resolve(in);
}

bool View::IsAlgorithmEnabled() {
    return Kovrin::Tamber::Core::RemoteConfigManager::GetIntValue(AlgorithmKey, 0) == 1;
}

// Tests the grid position, not the geometry, so the answer does not change when hidden columns are
// moved. In a 2 by 6 grid columns 0 to 3 are in, 4 and 5 out. A null cell, or one that is not a
// Gameplay::Cell, counts as outside.
bool View::IsInWindow(const ICell* cell) const {
    const auto* gameplayCell = dynamic_cast<const Gameplay::Cell*>(cell);
    if (!gameplayCell) return false;
    return gameplayCell->RowIndex() < std::min(RowCount(), VISIBLE_ROW_COUNT) &&
           gameplayCell->ColumnIndex() < std::min(ColumnCount(), VISIBLE_COLUMN_COUNT);
}

int View::VisibleCellCount() const {
    if (RowCount() <= 0) return 0;
    return std::min(RowCount(), VISIBLE_ROW_COUNT) * std::min(ColumnCount(), VISIBLE_COLUMN_COUNT);
}

// ----- grid -----

void View::InitializeGrid(int, int) {
    InitializeBaseGrid();
    // More than 8 cells cannot all fit the 2 by 4 window. A run left over from an earlier grid is
    // stopped first, so that two of them do not shift the same cells.
    if (RowCount() * ColumnCount() > 8) {
        _arrangeRoutine.Stop();
        _arrangeRoutine = StartRoutine(ArrangeCellsLayout());
    }
    Engine::RectTransform* content = _parts.contentTransform;
    if (!content) return;
    // Square boards use fixed offsets instead of the formula below. The exact match on 12 has to
    // come before the test for 9 or more, which would take 12 as well; below 9 the position is
    // left alone.
    const bool square = _boardController && _boardController->BoardDimension().IsSquare();
    if (square) {
        if (initiallyDeckPiecesCount == SQUARE_DECK_PIECES_FULL) {
            content->SetAnchoredPositionX(SQUARE_CONTENT_OFFSET_FULL);
        } else if (initiallyDeckPiecesCount >= SQUARE_DECK_PIECES_OVERFLOW) {
            content->SetAnchoredPositionX(SQUARE_CONTENT_OFFSET_OVERFLOW);
        }
        return;
    }
    const Engine::Vector2 cellSize = _parts.gridLayoutGroup ? _parts.gridLayoutGroup->CellSize() : Engine::Vector2{};
    const Engine::Vector2 spacing = _parts.gridLayoutGroup ? _parts.gridLayoutGroup->Spacing() : Engine::Vector2{};
    // The grid is centred, so each column beyond the fourth pushes the first four half a column to
    // the left; this shift undoes it. With 6 columns, cells 80 wide and spacing 10, x is 90 * 2 *
    // 0.5 = 90. Fewer than 4 columns give a negative x, which becomes 0.
    const float x = (cellSize.x + spacing.x) * static_cast<float>(ColumnCount() - VISIBLE_COLUMN_COUNT) * 0.5f;
    content->SetAnchoredPositionX(std::max(x, 0.0f));
}

Engine::Routine View::ArrangeCellsLayout() {
    // The cells are held by weak handles because the grid can be reset during the wait, and hidden
    // now so that they do not show at their old places.
    std::vector<Engine::WeakHandle<Gameplay::Cell>> hidden;
    for (ICell* cell : GetCells()) {
        auto* gameplayCell = dynamic_cast<Gameplay::Cell*>(cell);
        if (gameplayCell && gameplayCell->ColumnIndex() >= VISIBLE_COLUMN_COUNT) {
            gameplayCell->Hide();
            hidden.emplace_back(gameplayCell);
        }
    }
    co_await Engine::WaitForEndOfFrame();
    // The order matters: the rebuild gives the cells their grid positions, and only then is the
    // grid switched off, or its next layout pass would put the shifted cells back.
    if (_parts.scrollRectTransform) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_parts.scrollRectTransform);
    if (_parts.gridLayoutGroup) _parts.gridLayoutGroup->SetEnabled(false);
    const float viewportWidth = _parts.viewport ? _parts.viewport->GetRect().width : 0;
    for (const auto& handle : hidden) {
        Gameplay::Cell* cell = handle.Get();
        if (!cell || cell->IsMarkedForDestroy()) continue;
        if (Engine::RectTransform* rect = Engine::RectTransform::Of(cell->GetGameObject())) {
            // With a viewport 375 wide and cells 80 wide, each hidden cell moves right by 375 -
            // 240 = 135 from its grid position.
            rect->SetAnchoredPositionX(rect->AnchoredPosition().x + viewportWidth - 3 * rect->SizeDelta().x);
        }
        cell->Show();
    }
}

// Null means the window is full, even when hidden cells are empty.
ICell* View::GetFirstEmptyCell() {
    for (ICell* cell : GetCellsRowFirst()) {
        if (IsInWindow(cell) && !cell->HasPiece()) {
            MyLog::Log("Found empty cell at index: " + std::to_string(cell->Index()));
            return cell;
        }
    }
    return nullptr;
}

IndexSet View::GetVisibleDeckPieceSolutionIndices() {
    IndexSet visible;
    for (ICell* cell : GetCellsRowFirst()) {
        if (IsInWindow(cell) && cell->HasPiece()) visible.Add(cell->InsidePiece()->SolutionIndex());
    }
    return visible;
}

// ----- restore and pulls -----

void View::AfterAllPiecesLoaded(int deckPiecesCount, int placedPiecesCount, const DeckLayout& deckLayout) {
    Base::View::AfterAllPiecesLoaded(deckPiecesCount, placedPiecesCount, deckLayout);
    _restorePullRoutine.Stop();
    _restorePullRoutine = StartRoutine(PullAtEndOfFrame());
}

Engine::Routine View::PullAtEndOfFrame() {
    co_await Engine::WaitForEndOfFrame();
    PullPiecesFront(false);
}

void View::PullPiecesFront(bool animate) {
    if (IsAlgorithmEnabled()) {
        PullPiecesFrontWithAlgorithm(animate);
    } else {
        // Waiting pieces are those right of the window, as everywhere else in this layout. The cells' geometry would
        // not do: the pull after a restore runs before the hidden columns are moved out of the viewport, and would
        // take pieces the player left in the window for waiting ones.
        std::vector<WaitingPiece> waiting;
        for (ICell* cell : GetCells()) {
            if (!IsInWindow(cell) && cell->HasPiece()) waiting.push_back({cell->InsidePiece(), cell});
        }
        // The filter accepts every cell, whereas the priority pull below accepts window cells
        // only.
        FillEmptyCells(waiting, animate, [](const ICell*) { return true; });
    }
}

// Moves one waiting piece that belongs beside a correct board piece to the head of the list, then
// fills the window from that list. Without a board or its piece data the candidates stay empty and
// the plain pull takes over.
void View::PullPiecesFrontWithAlgorithm(bool animate) {
    std::vector<WaitingPiece> hidden;
    for (ICell* cell : GetCells()) {
        if (!IsInWindow(cell) && cell->HasPiece()) hidden.push_back({cell->InsidePiece(), cell});
    }
    if (hidden.empty()) return;
    IndexSet candidates;
    if (_boardController) {
        const BoardStateSnapshot snapshot = _boardController->GetBoardStateSnapshot();
        if (snapshot.CellHasPiece) {
            candidates = Algorithm::ComputeAdjacencyCandidates(
                snapshot.RowCount, snapshot.ColumnCount, &*snapshot.CellHasPiece,
                snapshot.CellIsCorrect ? &*snapshot.CellIsCorrect : nullptr,
                snapshot.CellSolutionIndices ? &*snapshot.CellSolutionIndices : nullptr);
        }
    }
    const IndexSet front = GetVisibleDeckPieceSolutionIndices();
    std::vector<int> hiddenSolutions;
    IndexSet hiddenSet;
    for (const WaitingPiece& entry : hidden) {
        hiddenSolutions.push_back(entry.piece->SolutionIndex());
        hiddenSet.Add(entry.piece->SolutionIndex());
    }
    MyLog::Log("[StaticDeckAlgo] Adjacency candidates (empty neighbors of correct pieces): {" + candidates.Join() + "}");
    MyLog::Log("[StaticDeckAlgo] Visible front solution indices: {" + front.Join() + "}");
    MyLog::Log("[StaticDeckAlgo] Hidden piece solution indices: {" + hiddenSet.Join() + "}");
    const int prioritized =
        Algorithm::GetPrioritizedHiddenPieceIndex(true, &candidates, &front, &hiddenSolutions, _random);
    if (prioritized < 0) {
        MyLog::Log("[StaticDeckAlgo] No matching hidden candidate found, falling back to default behavior");
        PullHiddenPiecesForward(animate);
        return;
    }
    MyLog::Log("[StaticDeckAlgo] Prioritized piece selected: solutionIndex=" + std::to_string(prioritized));
    const auto first = std::find_if(hidden.begin(), hidden.end(),
                                    [prioritized](const WaitingPiece& entry) { return entry.piece->SolutionIndex() == prioritized; });
    if (first == hidden.end()) {
        PullHiddenPiecesForward(animate);
        return;
    }
    // Only the chosen piece changes place and the others keep their order: solutions 5, 9, 2 with
    // 2 chosen become 2, 5, 9.
    std::rotate(hidden.begin(), first, first + 1);
    FillEmptyCells(hidden, animate, [this](const ICell* cell) { return IsInWindow(cell); });
}

// ----- freeing a window cell for a hint -----

bool View::TryPrepareVisibleCellForHintReturn(const BoardStateSnapshot& snapshot, int& targetDeckCellIndex) {
    // Set to -1 up front so that a false return leaves no usable index behind. An empty window
    // cell is answered as it is; only a full window has to give up a piece, and that needs an
    // empty hidden cell.
    targetDeckCellIndex = -1;
    if (!HasGrid()) return false;
    const auto& cells = GetCells();
    for (ICell* cell : cells) {
        if (IsInWindow(cell) && !cell->HasPiece()) {
            targetDeckCellIndex = cell->Index();
            return true;
        }
    }
    const auto hiddenEmpty =
        std::find_if(cells.begin(), cells.end(), [this](const ICell* cell) { return !IsInWindow(cell) && !cell->HasPiece(); });
    if (hiddenEmpty == cells.end()) return false;
    std::vector<int> occupiedCells, occupiedSolutions;
    for (ICell* cell : cells) {
        if (IsInWindow(cell) && cell->HasPiece()) {
            occupiedCells.push_back(cell->Index());
            occupiedSolutions.push_back(cell->InsidePiece()->SolutionIndex());
        }
    }
    if (occupiedCells.empty()) return false;
    // With window cells 0, 1 and 2 whose pieces' homes have 2, 0 and 0 correct neighbours, cell 1
    // is chosen. Without board data the first occupied window cell is used.
    const int chosen =
        snapshot.CellHasPiece
            ? Algorithm::SelectLowestNeighborVisibleCellIndex(
                  &occupiedCells, &occupiedSolutions, snapshot.RowCount, snapshot.ColumnCount, &*snapshot.CellHasPiece,
                  snapshot.CellIsCorrect ? &*snapshot.CellIsCorrect : nullptr)
            : occupiedCells.front();
    if (chosen < 0) return false;
    const int hiddenIndex = (*hiddenEmpty)->Index();
    if (!RelocateVisiblePieceToHiddenCell(chosen, hiddenIndex)) {
        MyLog::LogError("Static.View: Failed to relocate visible piece from cell " + std::to_string(chosen) +
                        " to hidden cell " + std::to_string(hiddenIndex) + ".");
        return false;
    }
    targetDeckCellIndex = chosen;
    return true;
}

// The window cell is emptied at once, so the caller can hand it out while the piece is still
// fading and sits in no cell. The target is not reserved meanwhile, which is why the routine
// checks it again.
bool View::RelocateVisiblePieceToHiddenCell(int visibleCellIndex, int hiddenCellIndex) {
    ICell* source = GetCell(visibleCellIndex);
    ICell* target = GetCell(hiddenCellIndex);
    if (!source || !target || !source->HasPiece() || target->HasPiece()) return false;
    IPiece* piece = source->InsidePiece();
    source->Clear();
    const auto* constants = _boardToDeckHintConstants;
    const float fadeOut = constants ? constants->VisibleRelocateFadeOutDuration() : 0;
    piece->KillFadeTween();
    // The first argument is the opacity to reach, so FadeIn with 0 fades the piece out.
    piece->FadeIn(0, fadeOut, constants ? constants->VisibleRelocateFadeOutEase() : Engine::Ease::Unset);
    _visibleRelocateRoutines.push_back(StartRoutine(CompleteRelocateAfterFadeOut(
        piece, Engine::WeakHandle<Gameplay::Cell>(dynamic_cast<Gameplay::Cell*>(target)), fadeOut,
        constants ? constants->VisibleRelocateFadeInDuration() : 0,
        constants ? constants->VisibleRelocateFadeInEase() : Engine::Ease::Unset)));
    return true;
}

// Everything is looked up again after the wait, since the grid may have changed during it. The
// piece is a plain pointer, so it is compared with the deck's list before anything is called on
// it.
Engine::Routine View::CompleteRelocateAfterFadeOut(IPiece* piece, Engine::WeakHandle<Gameplay::Cell> targetCell,
                                                   float fadeOutDuration, float fadeInDuration,
                                                   Engine::Ease fadeInEase) {
    co_await Engine::WaitForSeconds(fadeOutDuration);
    Gameplay::Cell* target = targetCell.Get();
    const auto& cells = GetCells();
    const bool inGrid = target && !target->IsMarkedForDestroy() &&
                        std::find(cells.begin(), cells.end(), static_cast<ICell*>(target)) != cells.end();
    // The piece must still be one of this deck's: a reset drops the list (and stops this routine before that).
    if (!inGrid || std::find(_pieces.begin(), _pieces.end(), piece) == _pieces.end()) co_return;
    ICell* cell = target;
    // The scan covers the whole grid, so the piece can also land in an empty window cell.
    if (cell->HasPiece()) {
        cell = nullptr;
        for (ICell* candidate : cells) {
            if (!candidate->HasPiece()) {
                cell = candidate;
                break;
            }
        }
    }
    if (!cell) {
        MyLog::LogWarning("Static.View: no free cell for relocated piece " + std::to_string(piece->SolutionIndex()) +
                          "; it stays in the deck's list without a cell.");
        co_return;
    }
    cell->Set(piece);
    piece->FadeIn(1, fadeInDuration, fadeInEase);
}

int View::RunningRelocations() const {
    return static_cast<int>(std::count_if(_visibleRelocateRoutines.begin(), _visibleRelocateRoutines.end(),
                                          [](const Engine::RoutineHandle& handle) { return handle.IsRunning(); }));
}

// ----- reset and destruction -----

void View::StopRoutines() {
    for (const Engine::RoutineHandle& handle : _visibleRelocateRoutines) handle.Stop();
    _visibleRelocateRoutines.clear();
    _arrangeRoutine.Stop();
    _arrangeRoutine = {};
    _restorePullRoutine.Stop();
    _restorePullRoutine = {};
}

void View::ClearForReset() {
    StopRoutines();
    Base::View::ClearForReset();
}

// Routines go first here too, because they read this view's grid and piece list when they resume.
void View::OnDestroy() {
    StopRoutines();
    Base::View::OnDestroy();
}

}  // namespace Lexaline::Gameplay::Deck::Static
