#pragma once
// The board as the rest of the puzzle drives it: the pieces controller places restored and initially placed pieces
// and clears the board on a reset, the hint system reveals letters in board cells and reads the board's state, the
// decks read its size and snapshot.
//
// Every member from SetPiece on acts only while the board is open. While it is closed the queries log an error and
// answer empty lists or a snapshot of 0 rows, 0 columns and no arrays; SetPiece, the two letter reveals and
// RemovePiece log an error and do nothing; ClearAllCells and ReturnToPool silently do nothing; the two position
// queries answer the zero vector. Cell indices are column-major (row + column * rowCount).

#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "_Game/GameplayContracts/BoardStateSnapshot.h"
#include "_Game/GameplayContracts/GameplayContracts.h"

namespace Lexaline::GameplayContracts {

class IBoardController {
public:
    virtual ~IBoardController() = default;

    // The current level's board in pieces (its letter rows and columns divided by 3).
    virtual GameplayContracts::BoardDimension BoardDimension() const = 0;
    // The larger side of BoardDimension.
    virtual int BoardSize() const = 0;
    // Puts the piece into the cell at its BoardPlacedIndex, without a drag.
    virtual void SetPiece(IPiece* piece) = 0;
    // Per cell in index order, the solution index of its piece or -1.
    virtual std::vector<int> GetCellsSolutionIndices() const = 0;
    // The indices of the empty cells, ascending.
    virtual std::vector<int> GetEmptyCellsIndices() const = 0;
    // Reveals `letter` (one character, UTF-8) in slot letterIndex (0..8, row by row) of board cell pieceIndex.
    virtual void ShowLetterInPiece(int pieceIndex, int letterIndex, const std::string& letter) = 0;
    // The same with the reveal of a resumed level.
    virtual void ShowRestoredLetterInPiece(int pieceIndex, int letterIndex, const std::string& letter) = 0;
    virtual void ClearAllCells() = 0;
    // Empties the cell that holds this piece; nothing when no cell does.
    virtual void RemovePiece(IPiece* piece) = 0;
    // Gives every hint letter shown on the board back to its pool.
    virtual void ReturnToPool() = 0;
    virtual BoardStateSnapshot GetBoardStateSnapshot() const = 0;
    virtual Engine::Vector3 GetCellWorldPosition(int cellIndex) const = 0;
    // Where the letter slot of a board cell stands; the cell's own position for a slot outside 0..8.
    virtual Engine::Vector3 GetLetterWorldPosition(int cellIndex, int charIndex) const = 0;
};

}  // namespace Lexaline::GameplayContracts
