#pragma once
// The board's state as a plain value: its size in pieces and, per board cell in column-major index order
// (row + column * RowCount), whether a piece is in the cell, whether that piece is in its own cell, and its solution
// index (-1 for an empty cell). A closed board answers 0 rows, 0 columns and no arrays, which readers tell apart
// from an empty board by the missing arrays. Copied freely; it refers to nothing.

#include <optional>
#include <vector>

namespace Lexaline::GameplayContracts {

struct BoardStateSnapshot {
    int RowCount = 0;
    int ColumnCount = 0;
    std::optional<std::vector<bool>> CellHasPiece;
    std::optional<std::vector<bool>> CellIsCorrect;
    std::optional<std::vector<int>> CellSolutionIndices;
};

}  // namespace Lexaline::GameplayContracts
