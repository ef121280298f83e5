/*
 * Keeps the state of one cell and mirrors it in whichever parts the template supplied. Set(row,
 * column, ...) gives the cell its identity, Set(piece) and Clear change its content, and Select
 * and Deselect change only the highlight flag. The piece is held as a plain pointer that this code
 * never deletes. Content changes pass through ShowInsideSolutionIndex and selection changes
 * through RefreshHighlight, so the overlay follows the state.
 */
#include "_Game/Gameplay/Cell/Cell.h"

#include <string>

namespace Lexaline::Gameplay {

using GameplayContracts::IPiece;
using GameplayContracts::PositionState;

void Cell::SetParts(const Parts& parts) {
    _parts = parts;
    // Paints the highlight at once, so new parts show the current selection without waiting for a
    // Select.
    RefreshHighlight();
}

Engine::RectTransform* Cell::RectTransform() const {
    return _parts.cellTransform ? _parts.cellTransform : Engine::RectTransform::Of(GetGameObject());
}

Engine::GameObject* Cell::Transform() const {
    Engine::RectTransform* rect = RectTransform();
    return rect ? rect->GetGameObject() : GetGameObject();
}

Engine::Vector2 Cell::AnchoredPosition() const {
    Engine::RectTransform* rect = RectTransform();
    return rect ? rect->AnchoredPosition() : Engine::Vector2{};
}

bool Cell::IsSelectable() const {
    return !_hasPiece || !_insidePiece || _insidePiece->GetPositionState() != PositionState::InitiallyPlacedOnBoard;
}

void Cell::Set(int rowIndex, int columnIndex, int rowCount, GameplayContracts::INotationTracker* nTracker) {
    _notationTracker = nTracker;
    _rowIndex = rowIndex;
    _columnIndex = columnIndex;
    // With 3 rows, row 1 and column 2 give 1 + 2 * 3 = 7.
    _index = GetCellIndex(rowIndex, columnIndex, rowCount);
    if (_parts.indexText) _parts.indexText->SetText(std::to_string(_index));
    ShowInsideSolutionIndex(-1);
}

void Cell::Set(IPiece* piece) {
    // Null is ignored and does not empty the cell; Clear does that.
    if (!piece) return;
    if (Engine::GameObject* pieceObject = piece->Transform()) {
        // The cell the piece came from is not told, so the caller has to clear it.
        pieceObject->SetParent(GetGameObject(), false);
        if (Engine::RectTransform* rect = Engine::RectTransform::Of(pieceObject)) {
            rect->SetLocalPosition(Engine::Vector3{});
        } else {
            pieceObject->GetTransform().localPosition = Engine::Vector3{};
        }
    }
    _insidePiece = piece;
    _hasPiece = true;
    ShowInsideSolutionIndex(piece->SolutionIndex());
}

void Cell::Clear() {
    _hasPiece = false;
    // Only the pointer is dropped: the piece's object stays a child here until something
    // re-parents it.
    _insidePiece = nullptr;
    ShowInsideSolutionIndex(-1);
}

void Cell::Select() {
    _isSelected = true;
    RefreshHighlight();
}

void Cell::Deselect() {
    _isSelected = false;
    RefreshHighlight();
}

void Cell::Show() {
    if (_parts.cellCanvasGroup) _parts.cellCanvasGroup->SetAlpha(1);
}

void Cell::Hide() {
    if (_parts.cellCanvasGroup) _parts.cellCanvasGroup->SetAlpha(0);
}

void Cell::EnableDebugView() {
    if (_parts.viewGroup) _parts.viewGroup->SetAlpha(1);
}

void Cell::DisableDebugView() {
    if (_parts.viewGroup) _parts.viewGroup->SetAlpha(0);
}

void Cell::ShowInsideSolutionIndex(int solutionIndex) {
    if (_parts.insidePieceSolutionIndexText) _parts.insidePieceSolutionIndexText->SetText(std::to_string(solutionIndex));
}

void Cell::RefreshHighlight() {
    if (_parts.selectedHighlight) {
        _parts.selectedHighlight->SetColor(_isSelected ? _parts.selectedColor : _parts.notSelectedColor);
    }
}

}  // namespace Lexaline::Gameplay
