/*
 * Builds the deck's grid for a level, deals the pieces into it and animates the deck's appearance.
 * Two records run side by side: the cells, which say where a piece sits, and _pieces, which says
 * who belongs to the deck; a piece may be listed without having a cell. Pieces added before the
 * grid exists are only listed, then AfterAllPiecesSpawned or AfterAllPiecesLoaded builds the grid
 * and seats them. During play, pieces are added, removed, displaced and pulled forward.
 * ClearForReset takes down the cells and the list so that the next level can build again.
 */
#include "_Game/Gameplay/Deck/Base/DeckView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/Layout.h"
#include "_Game/Art/ViewType.h"
#include "_Game/Gameplay/_Context/GameplaySizeConstants.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Gameplay::Deck::Base {

using GameplayContracts::PositionState;
using Utilities::MyLog;

void Cell::Set(IPiece* piece) {
    Gameplay::Cell::Set(piece);
    // Stamping the cell's own index here keeps the piece's deck index right for each move that
    // goes through Set. The base call ignores null by itself, so the check is needed again for
    // this line.
    if (piece) piece->SetDeckPlacedIndex(Index());
}

void View::Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
    in(_services.levelDataProvider);
    in(_services.playerLevelDataProvider);
    // The tracker may be missing; BuildCells hands the pointer to the cells as it is.
    in.Optional(_services.notationTracker);
    in(_services.disappearAnimationConstants);
    in(_services.openAnimation);
}

void View::SetParts(Parts parts) {
    _parts = std::move(parts);
    SetCellContainer(_parts.cellContainer);
}

void View::Initialize() {
    if (_parts.deckTintImage) {
        const Art::ViewType theme = Art::ViewTypeData::GetViewType();
        // A theme without an entry leaves the tint as the template set it.
        if (_parts.viewTypeColorDict.ContainsKey(theme)) _parts.deckTintImage->SetColor(_parts.viewTypeColorDict[theme]);
    }
    if (_parts.baseImage) _parts.baseImage->SetColor(_parts.baseColors[MetaContracts::MetaPlaceData::CurrentPlaceIndex]);
    _pieces.clear();
}

void View::Dismiss() {
    try {
        // An exception thrown while killing tweens ends here and does not reach the caller.
        KillDeckTweens();
    } catch (...) {
    }
}

void View::OnDestroy() {
    // Tweens and the reveal are stopped before the base teardown, so neither keeps working on a
    // deck that is going away. The true also ends the fades the reveal started on the pieces.
    KillDeckTweens();
    StopReveal(true);
    CellHolder::OnDestroy();
}

void View::KillDeckTweens() {
    _disappearTween.Kill();
    _showDeckTween.Kill();
    _deckOffsetTween.Kill();
    _entryFadeTween.Kill();
}

void View::StopReveal(bool killPieceFades) {
    if (_revealRoutine.Empty()) return;
    // Read before Stop, which ends the routine. The piece fades are killed only if the reveal was
    // still under way; after a finished reveal they are left alone.
    const bool running = _revealRoutine.IsRunning();
    _revealRoutine.Stop();
    _revealRoutine = {};
    if (running && killPieceFades) {
        for (IPiece* piece : _pieces) piece->KillFadeTween();
    }
}

// ----- grid -----

int View::BoardSizeKey() const {
    if (!_services.levelDataProvider || !_services.playerLevelDataProvider) return 0;
    const Levels::BoardSize size =
        _services.levelDataProvider->GetBoardDimension(_services.playerLevelDataProvider->CurrentLevelIndex());
    // The longer side decides, counted in whole threes: 6 rows by 9 columns gives 9 / 3 = 3, and 8
    // by 8 gives 2 because the division truncates.
    return std::max(size.rows, size.columns) / 3;
}

void View::ApplyDeckSize() {
    float pieceSize = 0, height = 0;
    Engine::Vector2 spacing{};
    Installers::GameplaySizeConstants::GetDeckSizeData(BoardSizeKey(), pieceSize, height, spacing);
    // Only the height comes from the size data; the width stays as it is.
    if (_parts.deckTransform) _parts.deckTransform->SetSizeDelta({_parts.deckTransform->SizeDelta().x, height});
    if (_parts.gridLayoutGroup) {
        _parts.gridLayoutGroup->SetCellSize({pieceSize, pieceSize});
        _parts.gridLayoutGroup->SetSpacing(spacing);
    }
}

void View::BuildCells(int rows, int columns) {
    // A negative row count would turn into a huge size here, hence the clamp to 0. Cells of an
    // earlier grid are not destroyed by this method; DestroyCells has to run first.
    std::vector<std::vector<ICell*>> grid(static_cast<std::size_t>(std::max(rows, 0)));
    Engine::GameObject* container = _parts.cellContainer ? _parts.cellContainer->GetGameObject() : GetGameObject();
    for (int row = 0; row < rows; ++row) {
        auto& cellsOfRow = grid[static_cast<std::size_t>(row)];
        cellsOfRow.assign(static_cast<std::size_t>(columns), nullptr);
        for (int column = 0; column < columns; ++column) {
            Engine::GameObject* object = _parts.cellTemplate ? _parts.cellTemplate->Instantiate(container) : nullptr;
            ICell* cell = object ? object->GetComponent<Gameplay::Cell>() : nullptr;
            if (!cell) {
                // The slot stays null and the build goes on. SetGrid leaves the gap out of its
                // lists, and GetCell gives null for that index.
                MyLog::LogError("Failed to cast spawned cell to ICell.");
                continue;
            }
            // The row count passed here must match the one given to SetGrid below, because GetCell
            // decodes an index with that value.
            cell->Set(row, column, rows, _services.notationTracker);
            cellsOfRow[static_cast<std::size_t>(column)] = cell;
        }
    }
    SetGrid(std::move(grid), rows, columns);
    _gridBuilt = true;
}

void View::InitializeBaseGrid() {
    const int n = initiallyDeckPiecesCount;
    int rows = 1, columns = n;
    // Up to four pieces share one row; from five on there are two rows, with the column count
    // rounded up. Seven pieces give ceil(3.5) = 4 columns, so 8 cells and one of them spare.
    if (n >= 5) {
        rows = 2;
        columns = static_cast<int>(std::ceil(n * 0.5));
    }
    if (_parts.gridLayoutGroup) {
        // The layout group is fixed along the same side as the grid: n columns for a single row,
        // otherwise 2 rows. Both have to agree, or the cells would appear in other places than
        // their row and column say.
        if (n < 5) {
            _parts.gridLayoutGroup->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
            _parts.gridLayoutGroup->SetConstraintCount(n);
        } else {
            _parts.gridLayoutGroup->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedRowCount);
            _parts.gridLayoutGroup->SetConstraintCount(2);
        }
    }
    ApplyDeckSize();
    BuildCells(rows, columns);
    // Grids of at most 8 cells start with the content at x = 0; a larger one keeps the position it
    // has.
    if (rows * columns <= 8 && _parts.contentTransform) _parts.contentTransform->SetAnchoredPositionX(0);
}

// Both arguments are ignored: the shape follows from initiallyDeckPiecesCount alone, so
// RowColumnProcess has to run before this.
void View::InitializeGrid(int, int) { InitializeBaseGrid(); }

void View::DestroyCells() {
    Engine::GameObject* container = _parts.cellContainer ? _parts.cellContainer->GetGameObject() : GetGameObject();
    for (ICell* cell : GetCells()) {
        // A piece still inside a cell (not yet returned to its pool) must not go down with the cell's object.
        if (IPiece* piece = cell->InsidePiece()) {
            Engine::GameObject* pieceObject = piece->Transform();
            // Only a piece that is still a direct child of the cell is moved; one already
            // re-parented elsewhere stays there. The true keeps its world position, so it does not
            // jump.
            if (pieceObject && pieceObject->Parent() == cell->Transform()) pieceObject->SetParent(container, true);
        }
        if (auto* component = dynamic_cast<Engine::Component*>(cell)) {
            Engine::GameObject* object = component->GetGameObject();
            object->SetActive(false);
            Engine::Object::Destroy(object);
        }
    }
    // Empties the holder's lists too, so no later walk reaches a destroyed cell.
    SetGrid({}, 0, 0);
    _gridBuilt = false;
}

// ----- pieces in and out -----

ICell* View::GetFirstEmptyCell() {
    // Searches along the rows, not by index. In a grid of 2 rows and 4 columns the cells are tried
    // in the order 0, 2, 4, 6, 1, 3, 5, 7, so the upper row fills first.
    for (ICell* cell : GetCellsRowFirst()) {
        if (!cell->HasPiece()) {
            MyLog::Log("Found empty cell at index: " + std::to_string(cell->Index()));
            return cell;
        }
    }
    return nullptr;
}

int View::GetFirstEmptyCellIndex() {
    ICell* cell = GetFirstEmptyCell();
    return cell ? cell->Index() : -1;
}

void View::AddPiece(IPiece* piece) {
    if (!piece) return;
    if (ICell* cell = GetFirstEmptyCell()) {
        cell->Set(piece);
    } else if (_gridBuilt && RowCount() <= 0) {
        MyLog::LogError("No empty cell available in deck to add piece.");
    }
    // The piece is listed even when no cell took it. That is how pieces handed over before the
    // grid is built wait for AfterAllPiecesSpawned or AfterAllPiecesLoaded.
    _pieces.push_back(piece);
}

void View::EmptyCellAndShift(int cellIndex) {
    ICell* cell = GetCell(cellIndex);
    if (!cell) return;
    // The target is chosen before the cell is cleared; otherwise the piece could be given its own
    // cell again. In a full deck there is no target and the piece stays where it is.
    ICell* empty = GetFirstEmptyCell();
    if (!empty) return;
    IPiece* piece = cell->InsidePiece();
    cell->Clear();
    if (piece) empty->Set(piece);
}

void View::DisplaceToFirstEmptyCell(int cellIndex) {
    ICell* cell = GetCell(cellIndex);
    if (!cell || !cell->HasPiece()) return;
    ICell* target = nullptr;
    for (ICell* candidate : GetCellsRowFirst()) {
        if (!candidate->HasPiece() && candidate != cell) {
            target = candidate;
            break;
        }
    }
    // Nothing has been cleared yet, so on failure the piece keeps its cell.
    if (!target) {
        MyLog::LogError("DisplaceToFirstEmptyCell: no empty deck cell for cellIndex=" + std::to_string(cellIndex) +
                        "; displaced piece would be orphaned.");
        return;
    }
    IPiece* piece = cell->InsidePiece();
    cell->Clear();
    target->Set(piece);
    // The piece is seated before it is sent back and animated, so both calls find it already
    // parented to its new cell.
    piece->SendBackToDeck();
    piece->PlayAppearAnimation();
}

void View::RemovePiece(IPiece* piece) {
    // The cell and the list are handled separately, because a piece may be in the list without a
    // cell. A piece found in neither changes nothing.
    for (ICell* cell : GetCells()) {
        if (cell->InsidePiece() == piece) {
            cell->Clear();
            break;
        }
    }
    const auto found = std::find(_pieces.begin(), _pieces.end(), piece);
    if (found != _pieces.end()) _pieces.erase(found);
}

void View::SetPieceBackToDeck(IPiece* piece) { AddPiece(piece); }

bool View::PieceExistsInDeck(IPiece* piece) const {
    const auto& cells = GetCells();
    // Asks the cells, not _pieces: a listed piece without a cell gives false, which is what
    // PlaceStrayPieces relies on.
    return std::any_of(cells.begin(), cells.end(), [piece](const ICell* cell) { return cell->InsidePiece() == piece; });
}

void View::PlacePieceInCell(IPiece* piece, int cellIndex) {
    if (!piece) return;
    if (ICell* cell = GetCell(cellIndex)) cell->Set(piece);
    piece->SetPositionState(PositionState::InDeck);
    piece->SendBackToDeck();
    // A deck piece has no board cell, and -1 marks that.
    piece->SetBoardPlacedIndex(-1);
    piece->SetDeckPlacedIndex(cellIndex);
    // The piece may be listed already, so it is added only if absent; a second entry would survive
    // RemovePiece, which erases one.
    if (std::find(_pieces.begin(), _pieces.end(), piece) == _pieces.end()) _pieces.push_back(piece);
}

bool View::TryPrepareVisibleCellForHintReturn(const BoardStateSnapshot&, int& targetDeckCellIndex) {
    targetDeckCellIndex = -1;
    // Reports the first empty cell in index order but does not reserve it, so the caller has to
    // fill it before asking again. With no empty cell the result is false and the index stays -1.
    for (ICell* cell : GetCells()) {
        if (!cell->HasPiece()) {
            targetDeckCellIndex = cell->Index();
            return true;
        }
    }
    return false;
}

std::vector<int> View::GetEmptyDeckCellIndicesColumnFirst() {
    std::vector<int> indices;
    // The walk is column-major, so the indices come out in ascending order.
    for (ICell* cell : GetCells()) {
        if (!cell->HasPiece()) indices.push_back(cell->Index());
    }
    return indices;
}

int View::VisibleCellCount() const {
    if (RowCount() <= 0) return 0;
    return RowCount() * ColumnCount();
}

Engine::Vector3 View::GetCellWorldPosition(int cellIndex) {
    // GetCell clamps, so an index past the grid gives the position of a cell at its edge; only a
    // missing cell gives the zero vector.
    ICell* cell = GetCell(cellIndex);
    Engine::RectTransform* rect = cell ? cell->RectTransform() : nullptr;
    return rect ? rect->Position() : Engine::Vector3{};
}

// ----- level start and restore -----

void View::RowColumnProcess(int deckPiecesCount, int placedPiecesCount, const DeckLayout& deckLayout) {
    deckLayoutIndices = deckLayout;
    initiallyDeckPiecesCount = deckPiecesCount;
    initiallyPlacedPiecesCount = placedPiecesCount;
}

std::string View::LevelName() const {
    if (!_services.playerLevelDataProvider) return "level ?";
    return "level " + std::to_string(_services.playerLevelDataProvider->CurrentLevelIndex());
}

IPiece* View::GetPieceWithSolutionIndex(int solutionIndex) const {
    for (IPiece* piece : _pieces) {
        if (piece->SolutionIndex() == solutionIndex) return piece;
    }
    MyLog::LogError("No piece found with solution index: " + std::to_string(solutionIndex));
    return nullptr;
}

void View::AfterAllPiecesSpawned(int deckPiecesCount, int placedPiecesCount, const DeckLayout& deckLayout) {
    // The counts and the layout must be stored first: InitializeGrid takes its shape from them and
    // ArrangePiecesInitially deals by them.
    RowColumnProcess(deckPiecesCount, placedPiecesCount, deckLayout);
    InitializeGrid(RowCount(), ColumnCount());
    const int fill = std::min<int>(initiallyDeckPiecesCount, static_cast<int>(_pieces.size()));
    for (int i = 0; i < fill; ++i) {
        // A provisional deal in list order that parents the pieces to cells and gives them a deck
        // index. ArrangePiecesInitially then clears the cells and deals by the layout.
        if (ICell* cell = GetCell(i)) cell->Set(_pieces[static_cast<std::size_t>(i)]);
    }
    ArrangePiecesInitially();
}

void View::ArrangePiecesInitially() {
    if (initiallyDeckPiecesCount == 0) MyLog::LogWarning("InitiallyDeckPiecesCount is 0, no need to arrange pieces.");
    if (initiallyDeckPiecesCount != static_cast<int>(_pieces.size())) {
        MyLog::LogWarning("InitiallyDeckPiecesCount does not match the number of pieces in the deck.");
    }
    std::vector<int> flattened;
    // The layout's rows are joined end to end and matched with the cells row by row. With four
    // pieces and the layout {3, 1}, {0}, the cells get 3, 1, 0 and -1; the last cell stays free
    // and the piece not named is left to PlaceStrayPieces.
    for (const auto& row : deckLayoutIndices) flattened.insert(flattened.end(), row.begin(), row.end());
    std::vector<std::pair<ICell*, int>> assignment;
    const auto& cells = GetCellsRowFirst();
    for (std::size_t k = 0; k < cells.size() && static_cast<int>(k) < initiallyDeckPiecesCount; ++k) {
        assignment.emplace_back(cells[k], k < flattened.size() ? flattened[k] : -1);
    }
    PlaceByAssignment(assignment);
}

void View::PlaceByAssignment(const std::vector<std::pair<ICell*, int>>& assignment) {
    // Without this the pieces of the provisional deal would still be recorded in their old cells
    // and would appear twice.
    for (ICell* cell : GetCells()) cell->Clear();
    std::vector<IPiece*> placed;
    for (const auto& [cell, solutionIndex] : assignment) {
        if (solutionIndex < 0 || !cell) continue;
        IPiece* piece = GetPieceWithSolutionIndex(solutionIndex);
        if (!piece) continue;
        // One piece can have only one cell. A second Set would move its object while the first
        // cell still pointed at it.
        if (std::find(placed.begin(), placed.end(), piece) != placed.end()) {
            MyLog::LogWarning("Deck layout of " + LevelName() + " names piece " + std::to_string(solutionIndex) +
                              " twice; the second cell stays free.");
            continue;
        }
        cell->Set(piece);
        placed.push_back(piece);
    }
    // Runs last, so pieces the layout does not name take only cells that the layout left free.
    PlaceStrayPieces("is not in the deck layout");
}

void View::PlaceStrayPieces(const char* why) {
    for (IPiece* piece : _pieces) {
        // A listed piece in another state, such as one placed on the board, is not pulled back
        // into a cell.
        if (piece->GetPositionState() != PositionState::InDeck || PieceExistsInDeck(piece)) continue;
        ICell* cell = GetFirstEmptyCell();
        const std::string where = cell ? "goes to cell " + std::to_string(cell->Index())
                                       : "stays in the deck's list without a cell";
        MyLog::LogWarning("Deck of " + LevelName() + ": piece " + std::to_string(piece->SolutionIndex()) + " " +
                          why + "; it " + where + ".");
        if (cell) cell->Set(piece);
    }
}

void View::AfterAllPiecesLoaded(int deckPiecesCount, int placedPiecesCount, const DeckLayout& deckLayout) {
    RowColumnProcess(deckPiecesCount, placedPiecesCount, deckLayout);
    InitializeGrid(RowCount(), ColumnCount());
    const int cellCount = RowCount() * (RowCount() > 0 ? ColumnCount() : 0);
    // Pieces whose stored cell is in range and still free go there first; the others (out of range, or a cell
    // another piece already took) take the first empty cell afterwards, so no piece is written over another.
    std::vector<IPiece*> homeless;
    for (IPiece* piece : _pieces) {
        const int index = piece->DeckPlacedIndex();
        // The range is checked here because GetCell would clamp instead of failing: in a grid of 2
        // by 4, a stored index of 9 would land in cell 7, which may be another piece's place.
        if (index < 0 || index >= cellCount) {
            MyLog::LogWarning("Piece index out of bounds: " + std::to_string(index));
            homeless.push_back(piece);
            continue;
        }
        ICell* cell = GetCell(index);
        if (!cell || cell->HasPiece()) {
            homeless.push_back(piece);
            continue;
        }
        cell->Set(piece);
    }
    for (IPiece* piece : homeless) {
        ICell* cell = GetFirstEmptyCell();
        if (cell) {
            cell->Set(piece);
        } else {
            MyLog::LogWarning("Deck of " + LevelName() + ": no free cell for restored piece " +
                              std::to_string(piece->SolutionIndex()) + "; it stays in the deck's list without a cell.");
        }
    }
}

// ----- pulls -----

bool View::OverlapsViewport(const ICell* cell) const {
    Engine::RectTransform* rect = cell ? cell->RectTransform() : nullptr;
    // Without a viewport, or for a cell without a rectangle, the cell counts as visible, so
    // nothing is pulled forward on its account.
    if (!rect || !_parts.viewport) return true;
    const auto c = rect->GetWorldCorners();
    const auto v = _parts.viewport->GetWorldCorners();
    // Corners: bottom-left, top-left, top-right, bottom-right.
    return v[0].x < c[2].x && v[2].x > c[0].x && v[0].y < c[2].y && v[2].y > c[0].y;
}

void View::PullHiddenPiecesForward(bool animate) {
    std::vector<WaitingPiece> waiting;
    for (ICell* cell : GetCells()) {
        // The hidden pieces are collected before any of them moves, since FillEmptyCells changes
        // the contents of these same cells. They are gathered in index order, which the fill
        // depends on.
        if (cell->HasPiece() && !OverlapsViewport(cell)) waiting.push_back({cell->InsidePiece(), cell});
    }
    FillEmptyCells(waiting, animate, [](const ICell*) { return true; });
}

void View::FillEmptyCells(const std::vector<WaitingPiece>& waiting, bool animate,
                          const std::function<bool(const ICell*)>& accepts) {
    // A waiting piece only ever moves towards the front: an empty cell behind it (the far end of a deck whose window
    // is full) is left for the pieces after it, so the waiting pieces keep their order and close up.
    const std::vector<ICell*>& cells = GetCells();
    // Position in the column-major list, found by a linear search; it is compared with the loop's
    // position below to tell front from back.
    auto positionOf = [&cells](const ICell* cell) {
        return static_cast<std::size_t>(std::find(cells.begin(), cells.end(), cell) - cells.begin());
    };
    // One forward pass over both lists. With cell 0 empty, cell 1 taken by a visible piece and
    // hidden pieces in 2 and 3, the piece from 2 goes to 0, then the piece from 3 goes to 2, which
    // has just become free.
    std::size_t next = 0;
    for (std::size_t position = 0; position < cells.size() && next < waiting.size(); ++position) {
        ICell* cell = cells[position];
        if (cell->HasPiece() || !accepts(cell)) continue;
        while (next < waiting.size() && positionOf(waiting[next].source) < position) ++next;
        // The skip above may have used up the waiting pieces, and the access below needs one left.
        if (next >= waiting.size()) break;
        const WaitingPiece& entry = waiting[next++];
        // The source is emptied before the piece is seated, so the piece is never in two cells and
        // the freed cell can take a later piece in this same pass.
        entry.source->Clear();
        cell->Set(entry.piece);
        if (animate) entry.piece->PlayAppearAnimation();
    }
}

void View::PullPiecesFront(bool animate) { PullHiddenPiecesForward(animate); }

// ----- looks -----

void View::PlayEntryAnimation() {
    if (!_parts.canvasGroup) return;
    // A fade still running would go on writing the alpha that is set to 0 next.
    _entryFadeTween.Kill();
    _parts.canvasGroup->SetAlpha(0);
    const auto* constants = _services.openAnimation;
    // Without constants the duration and the delay are 0 and the ease is unset.
    _entryFadeTween = Engine::TweenAlpha(_parts.canvasGroup, 1, constants ? constants->DeckFadeDuration() : 0)
                          .SetDelay(constants ? constants->DeckFadeDelay() : 0)
                          .SetEase(constants ? constants->DeckFadeEase() : Engine::Ease::Unset);
}

void View::Disappear() {
    if (!_parts.canvasGroup) return;
    // Input is cut off at once, before the delay and the fade, so the deck cannot be touched while
    // it is disappearing. ClearForReset switches it on again.
    _parts.canvasGroup->SetBlocksRaycasts(false);
    const auto* constants = _services.disappearAnimationConstants;
    _disappearTween.Kill();
    _disappearTween =
        Engine::TweenAlpha(_parts.canvasGroup, 0, constants ? constants->DeckDisappearAnimationDuration() : 0)
            .SetDelay(constants ? constants->DeckDisappearAnimationStartDelay() : 0)
            .SetEase(constants ? constants->DeckDisappearAnimationEase() : Engine::Ease::Unset);
}

void View::HideDeck() {
    if (_parts.canvasGroup) _parts.canvasGroup->SetAlpha(0);
    // The pieces are hidden one by one besides the group. ShowDeck restores only the group, so
    // they stay invisible until UndimAllPieces or a reveal raises their own alpha.
    for (IPiece* piece : _pieces) piece->SetAlpha(0);
}

void View::ShowDeck(bool animate, float duration, Engine::Ease ease) {
    if (!_parts.canvasGroup) return;
    if (!animate) {
        _parts.canvasGroup->SetAlpha(1);
        return;
    }
    _showDeckTween.Kill();
    _showDeckTween = Engine::TweenAlpha(_parts.canvasGroup, 1, duration).SetEase(ease);
}

void View::SetDeckOffset(float yOffset, bool animate, float duration, Engine::Ease ease) {
    if (!_parts.deckTransform) return;
    // The offset counts from where the deck is now, not from a rest position: at y 20 an offset of
    // 50 leads to 70, and the same call once the deck is there leads to 120. Going back takes the
    // opposite offset.
    const Engine::Vector2 target = _parts.deckTransform->AnchoredPosition() + Engine::Vector2{0, yOffset};
    if (!animate) {
        _parts.deckTransform->SetAnchoredPosition(target);
        return;
    }
    _deckOffsetTween.Kill();
    _deckOffsetTween = Engine::TweenAnchoredPosition(_parts.deckTransform, target, duration).SetEase(ease);
}

void View::UndimAllPieces() {
    for (IPiece* piece : _pieces) {
        piece->SetTutorialDimmed(false);
        piece->SetAlpha(1);
    }
}

int View::RowFirstPositionOf(const IPiece* piece) const {
    const auto& cells = GetCellsRowFirst();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i]->InsidePiece() == piece) return static_cast<int>(i);
    }
    return -1;
}

void View::RevealPiecesFromTarget(int targetSolutionIndex, float, float, float revealDelay, float fadeDuration,
                                  Engine::Ease ease, std::function<void()> onComplete) {
    // The group becomes fully visible while the pieces are set to 0, so from here on their own
    // alpha decides what is seen.
    if (_parts.canvasGroup) _parts.canvasGroup->SetAlpha(1);
    for (IPiece* piece : _pieces) piece->SetAlpha(0);
    IPiece* target = GetPieceWithSolutionIndex(targetSolutionIndex);
    if (!target) {
        if (onComplete) onComplete();
        return;
    }
    const int columns = std::max(ColumnCount(), 1);
    // A target without a cell gives -1, which is counted as position 0, the first cell of the
    // first row.
    const int targetPosition = std::max(RowFirstPositionOf(target), 0);
    const int targetRow = targetPosition / columns, targetColumn = targetPosition % columns;
    struct Entry {
        IPiece* piece;
        int distance;
    };
    std::vector<Entry> entries;
    for (IPiece* piece : _pieces) {
        if (piece->GetPositionState() != PositionState::InDeck) continue;
        const int position = std::max(RowFirstPositionOf(piece), 0);
        // Steps across plus steps down between the two cells. With 4 columns and the target at
        // position 5 (row 1, column 1), a piece at position 0 is 1 + 1 = 2 away; the target itself
        // is 0 away and appears first.
        const int distance = std::abs(position % columns - targetColumn) + std::abs(position / columns - targetRow);
        entries.push_back({piece, distance});
    }
    // The stable sort keeps pieces at the same distance in the order of _pieces.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.distance < b.distance; });
    std::vector<IPiece*> sorted;
    std::vector<int> distances;
    for (const Entry& entry : entries) {
        sorted.push_back(entry.piece);
        distances.push_back(entry.distance);
    }
    // An earlier reveal is stopped without its onComplete being called, and the piece fades it
    // started are not killed here.
    StopReveal(false);
    _revealRoutine = StartRoutine(RevealPiecesRoutine(std::move(sorted), std::move(distances), revealDelay,
                                                      fadeDuration, ease, std::move(onComplete)));
}

Engine::Routine View::RevealPiecesRoutine(std::vector<IPiece*> sorted, std::vector<int> distances, float revealDelay,
                                          float fadeDuration, Engine::Ease ease, std::function<void()> onComplete) {
    for (IPiece* piece : sorted) piece->SetAlpha(0);
    int farthest = 0;
    for (int distance : distances) farthest = std::max(farthest, distance);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // The delay depends on the distance, not on the place in the list, so pieces equally far
        // from the target fade in together as a wave.
        sorted[i]->FadeInWithDelay(1, fadeDuration, ease, revealDelay * static_cast<float>(distances[i]));
    }
    // Waits for the last fade to end: a delay of 0.1, a farthest distance of 3 and a fade of 0.25
    // make 0.3 + 0.25 = 0.55 seconds. With no pieces it waits just the fade time.
    co_await Engine::WaitForSeconds(revealDelay * static_cast<float>(farthest) + fadeDuration);
    if (onComplete) onComplete();
}

// ----- reset -----

void View::ClearForReset() {
    // The tweens go first, because a running fade or disappearance would overwrite the alpha set
    // to 1 below. The reveal is stopped before the cells and the list it was started from are
    // taken down.
    KillDeckTweens();
    StopReveal(false);
    DestroyCells();
    _pieces.clear();
    if (_parts.canvasGroup) {
        _parts.canvasGroup->SetAlpha(1);
        // Undoes what Disappear switched off, so the next level's deck takes input again.
        _parts.canvasGroup->SetBlocksRaycasts(true);
    }
    if (_parts.gridLayoutGroup) _parts.gridLayoutGroup->SetEnabled(true);
}

}  // namespace Lexaline::Gameplay::Deck::Base
