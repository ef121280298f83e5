#include "_Game/Gameplay/Deck/Full/FullDeck.h"

#include <algorithm>

#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Gameplay::Deck::Full {

using GameplayContracts::ICell;
using GameplayContracts::IPiece;

void View::InitializeGrid(int, int) {
    const int rows = static_cast<int>(deckLayoutIndices.size());
    const int columns = rows > 0 ? static_cast<int>(deckLayoutIndices[0].size()) : 0;
    ApplyDeckSize();
    // The template's constraint stays; a fixed column count follows the layout's first row.
    Engine::GridLayoutGroup* grid = _parts.gridLayoutGroup;
    if (grid && grid->GetConstraint() == Engine::GridLayoutGroup::Constraint::FixedColumnCount) {
        grid->SetConstraintCount(std::max(columns, 1));
    }
    BuildCells(rows, columns);
}

void View::ArrangePiecesInitially() {
    const int rows = RowCount(), columns = ColumnCount();
    // Placing by layout: cell (r, c) takes the piece of layout row r, position c.
    std::vector<std::pair<ICell*, int>> assignment;
    for (int r = 0; r < rows; ++r) {
        const auto& layoutRow = deckLayoutIndices[static_cast<std::size_t>(r)];
        for (int c = 0; c < columns; ++c) {
            ICell* cell = GetCell(r + c * rows);
            if (!cell) {
                Utilities::MyLog::LogError("Cell at (" + std::to_string(r) + ", " + std::to_string(c) + ") is null.");
                continue;
            }
            assignment.emplace_back(cell, c < static_cast<int>(layoutRow.size()) ? layoutRow[static_cast<std::size_t>(c)] : -1);
        }
    }
    PlaceByAssignment(assignment);
    // Centring: a row of k pieces in C columns moves them, in column order, to columns floor((C - k) / 2) onwards.
    for (int r = 0; r < rows; ++r) {
        std::vector<IPiece*> rowPieces;
        for (int c = 0; c < columns; ++c) {
            ICell* cell = GetCell(r + c * rows);
            if (cell && cell->HasPiece()) rowPieces.push_back(cell->InsidePiece());
        }
        const int k = static_cast<int>(rowPieces.size());
        if (k == columns) continue;
        for (int c = 0; c < columns; ++c) {
            ICell* cell = GetCell(r + c * rows);
            if (cell && cell->HasPiece()) cell->Clear();
        }
        const int start = (columns - k) / 2;
        for (int i = 0; i < k; ++i) {
            if (ICell* cell = GetCell(r + (start + i) * rows)) cell->Set(rowPieces[static_cast<std::size_t>(i)]);
        }
    }
}

GameplayContracts::IndexSet View::GetVisibleDeckPieceSolutionIndices() {
    GameplayContracts::IndexSet visible;
    for (ICell* cell : GetCells()) {
        if (cell->HasPiece()) visible.Add(cell->InsidePiece()->SolutionIndex());
    }
    return visible;
}

}  // namespace Lexaline::Gameplay::Deck::Full
