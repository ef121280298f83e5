/*
 * Stores a finished grid and answers index lookups and piece placement from it. SetGrid fills the
 * two walking lists through At, which tolerates short rows and gaps. GetCell turns an index into a
 * row and column for At, and ClearCell, CancelDrag and SnapPiece all go through it. The cells are
 * plain pointers that this code does not delete.
 */
#include "_Game/Gameplay/Cell/CellHolder.h"

#include <algorithm>

#include "_Game/Gameplay/Cell/Cell.h"

namespace Lexaline::Gameplay {

Engine::GameObject* CellHolder::Transform() const {
    return _cellContainer ? _cellContainer->GetGameObject() : GetGameObject();
}

void CellHolder::SetGrid(std::vector<std::vector<ICell*>> cells, int rowCount, int columnCount) {
    _cells = std::move(cells);
    _cellRowCount = rowCount;
    _cellColumnCount = columnCount;
    // Cleared before the early return, so an empty grid also drops the pointers to earlier cells.
    _columnMajor.clear();
    _rowMajor.clear();
    if (_cells.empty() || rowCount <= 0) return;
    for (int column = 0; column < columnCount; ++column) {
        for (int row = 0; row < rowCount; ++row) {
            if (ICell* cell = At(row, column)) _columnMajor.push_back(cell);
        }
    }
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            if (ICell* cell = At(row, column)) _rowMajor.push_back(cell);
        }
    }
}

CellHolder::ICell* CellHolder::At(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(_cells.size())) return nullptr;
    const std::vector<ICell*>& cellsOfRow = _cells[static_cast<std::size_t>(row)];
    if (column < 0 || column >= static_cast<int>(cellsOfRow.size())) return nullptr;
    return cellsOfRow[static_cast<std::size_t>(column)];
}

int CellHolder::EmptyCellCount() const {
    // The lists hold no null cells, because SetGrid skips them.
    return static_cast<int>(
        std::count_if(_columnMajor.begin(), _columnMajor.end(), [](const ICell* cell) { return !cell->HasPiece(); }));
}

CellHolder::ICell* CellHolder::GetCell(int cellIndex) const {
    if (_cellRowCount <= 0 || _cellColumnCount <= 0) return nullptr;
    auto [row, column] = Cell::GetCellCoordinates(cellIndex, _cellRowCount);
    // With 2 rows and 4 columns, index 9 is row 1, column 4; the column is clamped to 3, which
    // gives cell 7.
    if (row < 0 || row >= _cellRowCount) row = _cellRowCount - 1;
    if (column < 0 || column >= _cellColumnCount) column = _cellColumnCount - 1;
    return At(row, column);
}

void CellHolder::ClearCell(int cellIndex) {
    if (ICell* cell = GetCell(cellIndex)) cell->Clear();
}

void CellHolder::CancelDrag(IPiece* piece) {
    if (!piece) return;
    // The piece goes back to the index it carries itself, not to the highlighted cell.
    if (ICell* cell = GetCell(piece->BelongingHolderIndex())) cell->Set(piece);
}

void CellHolder::SnapPiece(IPiece* piece, int cellIndex) {
    if (ICell* cell = GetCell(cellIndex)) cell->Set(piece);
}

}  // namespace Lexaline::Gameplay
