#pragma once
// The base component of the board, deck and stock views: a grid of cells, cells[row][column]. The derived view lays
// the grid out and hands it over with SetGrid, which builds the column-major list (GetCells) and the row-major list
// (GetCellsRowFirst) once; every later walk (one per drag event per holder) reads them without allocating.
// GetCell(index) clamps a row or column past the grid to the last one; on an empty grid it gives null and the
// operations that need a cell do nothing.

#include <vector>

#include "Engine/Runtime/Component.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/GameplayContracts/GameplayContracts.h"

namespace Lexaline::Gameplay {

class CellHolder : public Engine::Component, public virtual GameplayContracts::ICellHolder {
public:
    using ICell = GameplayContracts::ICell;
    using IPiece = GameplayContracts::IPiece;

    void SetCellContainer(Engine::RectTransform* container) { _cellContainer = container; }
    void SetCellTemplate(ICell* cellTemplate) { _cellTemplate = cellTemplate; }

    Engine::GameObject* Transform() const override;
    int EmptyCellCount() const override;
    void ClearCell(int cellIndex) override;
    void CancelDrag(IPiece* piece) override;
    void SnapPiece(IPiece* piece, int cellIndex) override;
    const std::vector<ICell*>& GetCells() const override { return _columnMajor; }
    const std::vector<ICell*>& GetCellsRowFirst() const { return _rowMajor; }
    ICell* GetCell(int cellIndex) const;
    int RowCount() const { return _cellRowCount; }
    int ColumnCount() const { return _cellColumnCount; }

protected:
    // Takes the laid-out grid; a row shorter than columnCount contributes only the cells it has.
    void SetGrid(std::vector<std::vector<ICell*>> cells, int rowCount, int columnCount);
    ICell* CellTemplate() const { return _cellTemplate; }

private:
    ICell* At(int row, int column) const;

    Engine::RectTransform* _cellContainer = nullptr;
    ICell* _cellTemplate = nullptr;
    std::vector<std::vector<ICell*>> _cells;
    int _cellRowCount = 0;
    int _cellColumnCount = 0;
    std::vector<ICell*> _columnMajor;
    std::vector<ICell*> _rowMajor;
};

}  // namespace Lexaline::Gameplay
