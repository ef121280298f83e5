#pragma once
// Which free deck cell each wrongly placed board piece flies back to, and when it leaves, for the batch that clears a
// full board before a hint. Pure functions over the pieces' board and initial deck cells.
//
// Assignment: a piece goes back to its initial deck cell when that cell is free and among the front (visible) cells
// (index below `frontCellThreshold`) and no earlier piece took it; every other piece, in the given order, takes the
// lowest free front cell, or the lowest free back cell when the front is full.
// Timing: with a hint target and a board row count of 1 or more, the pieces leave in rings of growing squared
// distance from the target cell (row = cell mod rowCount, column = cell div rowCount); a ring staggers its pieces by
// `intraRingDelay` and the next ring starts max(perRingDelay, count x intraRingDelay) later; ring 0 (the target's own
// distance) is always counted, so with no piece on the target the first ring leaves perRingDelay after the start.
// Otherwise the legacy order: by deck cell ascending, the i-th piece at i x perRingDelay.
//
// Errors (texts fixed, the displacer logs them): fewer free cells than pieces and a negative anchor throw
// std::invalid_argument; running out while placing the deferred pieces throws std::logic_error.

#include <optional>
#include <utility>
#include <vector>

#include "_Game/GameplayContracts/GameplayContracts.h"

namespace Lexaline::Gameplay::Hint {

class BoardToDeckDisplacementPlanner {
public:
    struct PlanEntry {
        GameplayContracts::IPiece* Piece = nullptr;
        int TargetDeckCellIndex = -1;
        float Delay = 0;
    };
    struct WaveCandidate {
        GameplayContracts::IPiece* Piece = nullptr;
        int TargetDeckCell = -1;
        int DistanceSquared = 0;
        int Row = 0;
        int Col = 0;
    };
    // Each piece with its deck cell, in assignment order.
    using Assignments = std::vector<std::pair<GameplayContracts::IPiece*, int>>;

    static std::vector<PlanEntry> BuildPlan(const std::vector<GameplayContracts::IPiece*>& wrongPieces,
                                            const std::vector<int>& emptyDeckCells, int frontCellThreshold,
                                            float perRingDelay, int boardRowCount,
                                            std::optional<int> hintTargetBoardCellIndex, float intraRingDelay);
    // The argument named in the negative-anchor error is "anchorBoardCellIndex".
    static std::vector<PlanEntry> BuildWaveOrderedPlan(const Assignments& assignments, int anchorBoardCellIndex,
                                                       int boardRowCount, float perRingDelay, float intraRingDelay);
    static std::vector<PlanEntry> BuildLegacyOrderedPlan(const Assignments& assignments, float perRingDelay);
};

}  // namespace Lexaline::Gameplay::Hint
