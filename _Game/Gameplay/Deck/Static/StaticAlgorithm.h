#pragma once
// The static deck's placement rules as pure functions over the board's state, so the hint system can use them too.
// Board arrays are per board cell in column-major order (index = row + column * boardRowCount); a piece's solution
// index is the index of its home cell. A null array stands for a missing one.
//
//   ComputeAdjacencyCandidates: the empty board cells next (up, down, left, right) to a correctly placed piece, in
//     the order found; they are also the solution indices of the pieces that belong there.
//   GetPrioritizedHiddenPieceIndex: among the hidden deck pieces, in their order, those that are candidates and not
//     on screen already; one of them (uniformly at random when several), or NO_OVERRIDE.
//   CountCorrectNeighborsForSolutionIndex: how many of a home cell's four neighbours hold a correct piece.
//   SelectLowestNeighborVisibleCellIndex: the on-screen deck cell whose piece's home has the fewest correct
//     neighbours, the first one on ties.
//
// The random choice goes through a RandomSource (n -> an integer in [0, n)); the default makes a new generator for
// every call, seeded from the device, as a fresh unseeded generator would be.

#include <functional>
#include <vector>

#include "_Game/GameplayContracts/IndexSet.h"

namespace Lexaline::Gameplay::Deck::Static {

using RandomSource = std::function<int(int exclusiveMax)>;

class Algorithm {
public:
    static constexpr int NO_OVERRIDE = -1;

    static GameplayContracts::IndexSet ComputeAdjacencyCandidates(int boardRowCount, int boardColumnCount,
                                                                  const std::vector<bool>* cellHasPiece,
                                                                  const std::vector<bool>* cellIsCorrect,
                                                                  const std::vector<int>* cellSolutionIndices);
    static int GetPrioritizedHiddenPieceIndex(bool rcEnabled, const GameplayContracts::IndexSet* adjacencyCandidateIndices,
                                              const GameplayContracts::IndexSet* visibleFrontSolutionIndices,
                                              const std::vector<int>* hiddenSolutionIndices,
                                              const RandomSource& random = {});
    static int CountCorrectNeighborsForSolutionIndex(int solutionIndex, int boardRowCount, int boardColumnCount,
                                                     const std::vector<bool>* cellHasPiece,
                                                     const std::vector<bool>* cellIsCorrect);
    static int SelectLowestNeighborVisibleCellIndex(const std::vector<int>* visibleOccupiedCellIndices,
                                                    const std::vector<int>* visibleOccupiedSolutionIndices,
                                                    int boardRowCount, int boardColumnCount,
                                                    const std::vector<bool>* boardCellHasPiece,
                                                    const std::vector<bool>* boardCellIsCorrect);

    // A new generator per call, seeded from the device.
    static int DefaultRandom(int exclusiveMax);
};

}  // namespace Lexaline::Gameplay::Deck::Static
