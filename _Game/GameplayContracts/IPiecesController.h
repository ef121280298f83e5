#pragma once
// What the rest of the gameplay scene asks of the pieces controller (the level's pieces, the reset and the admin
// fill, the save after the hint system moved pieces), of its solution check and move count, and of the dragging
// layer (a piece moved above board and deck for a flight of its own).

#include <vector>

#include "_Game/GameplayContracts/GameplayContracts.h"

namespace Lexaline::GameplayContracts {

class IPiecesController {
public:
    virtual ~IPiecesController() = default;
    // The first piece with that solution index; null when there is none.
    virtual IPieceData* GetPieceBySolutionIndex(int solutionIndex) const = 0;
    // The level's pieces in solution-index order; valid until the next spawn or respawn.
    virtual const std::vector<IPiece*>& GetAllPieces() const = 0;
    // Gives every piece back to the pool (the list itself is kept until the next spawn).
    virtual void ReturnToPool() = 0;
    // Starts the level over from its initial layout, after the board and deck were cleared.
    virtual void Respawn() = 0;
    virtual void RandomlyPlaceDeckPiecesOnEmptyBoard() = 0;
    virtual void SaveCurrentState() = 0;
};

class ISolutionChecker {
public:
    virtual ~ISolutionChecker() = default;
    // True when every piece of the level sits in its own board cell.
    virtual bool ControlSolutionState() const = 0;
};

class IMoveCountData {
public:
    virtual ~IMoveCountData() = default;
    virtual int IncorrectMoveCount() const = 0;
};

class IDraggingPiecesAttacher {
public:
    virtual ~IDraggingPiecesAttacher() = default;
    // Moves the piece into the dragging layer, keeping its world position and its position state.
    virtual void AttachPieceForDisplacement(IPiece* piece) = 0;
};

}  // namespace Lexaline::GameplayContracts
