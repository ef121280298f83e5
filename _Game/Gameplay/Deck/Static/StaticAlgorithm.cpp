/*
 * Chooses pieces and cells by how they border on correctly placed pieces of the board. Solution
 * indices and board cell indices are the same numbers here, counted down the columns, so the set
 * from ComputeAdjacencyCandidates can be matched directly against the hidden pieces in
 * GetPrioritizedHiddenPieceIndex. SelectLowestNeighborVisibleCellIndex ranks its entries by
 * CountCorrectNeighborsForSolutionIndex. Missing required input gives a neutral answer: an empty
 * set, NO_OVERRIDE, 0 or -1.
 */
#include "_Game/Gameplay/Deck/Static/StaticAlgorithm.h"

#include <climits>
#include <random>

namespace Lexaline::Gameplay::Deck::Static {

using GameplayContracts::IndexSet;

namespace {

// Whether board cell (row, column) lies on the board; its index when it does.
bool CellAt(int row, int column, int rows, int columns, int& index) {
    // Row and column are checked apart because the index alone would wrap: with 4 rows, the cell
    // above row 0 of column 1 would come out as 3, the bottom of column 0.
    if (row < 0 || row >= rows || column < 0 || column >= columns) return false;
    index = row + column * rows;
    return true;
}

// An index outside the list reads as false, so a list shorter than the board makes the remaining
// cells empty and not correct.
bool Flag(const std::vector<bool>& flags, int index) {
    return index >= 0 && index < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(index)];
}

// The four orthogonal neighbours in the order up, down, left, right.
constexpr int NeighbourSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

}  // namespace

// Collects the empty cells next to a correct piece. On a 3 by 3 board with one correct piece in
// cell 4, these are 3, 5, 1 and 7.
IndexSet Algorithm::ComputeAdjacencyCandidates(int boardRowCount, int boardColumnCount,
                                               const std::vector<bool>* cellHasPiece,
                                               const std::vector<bool>* cellIsCorrect, const std::vector<int>*) {
    IndexSet candidates;
    if (!cellHasPiece || !cellIsCorrect || boardRowCount <= 0) return candidates;
    const int count = boardRowCount * boardColumnCount;
    for (int i = 0; i < count; ++i) {
        if (!Flag(*cellHasPiece, i) || !Flag(*cellIsCorrect, i)) continue;
        const int row = i % boardRowCount, column = i / boardRowCount;
        for (const auto& step : NeighbourSteps) {
            int neighbour = 0;
            if (CellAt(row + step[0], column + step[1], boardRowCount, boardColumnCount, neighbour) &&
                !Flag(*cellHasPiece, neighbour)) {
                candidates.Add(neighbour);
            }
        }
    }
    return candidates;
}

int Algorithm::GetPrioritizedHiddenPieceIndex(bool rcEnabled, const IndexSet* candidates, const IndexSet* front,
                                              const std::vector<int>* hidden, const RandomSource& random) {
    if (!rcEnabled || !candidates || candidates->Empty() || !hidden || hidden->empty()) return NO_OVERRIDE;
    std::vector<int> kept;
    for (int solutionIndex : *hidden) {
        // A missing front set excludes nothing. Hidden {2, 5, 7} with candidates {5, 7, 9} and
        // front {7} keeps only 5, which is returned without a random draw.
        if (candidates->Contains(solutionIndex) && !(front && front->Contains(solutionIndex))) {
            kept.push_back(solutionIndex);
        }
    }
    if (kept.empty()) return NO_OVERRIDE;
    if (kept.size() == 1) return kept.front();
    const int count = static_cast<int>(kept.size());
    int choice = random ? random(count) : DefaultRandom(count);
    // A supplied random source may answer outside 0..count - 1; the first kept piece is then
    // taken.
    if (choice < 0 || choice >= count) choice = 0;
    return kept[static_cast<std::size_t>(choice)];
}

int Algorithm::CountCorrectNeighborsForSolutionIndex(int solutionIndex, int boardRowCount, int boardColumnCount,
                                                     const std::vector<bool>* cellHasPiece,
                                                     const std::vector<bool>* cellIsCorrect) {
    if (!cellHasPiece || !cellIsCorrect || boardRowCount <= 0) return 0;
    // An index off the board scores 0, the same as a cell without correct neighbours.
    if (solutionIndex < 0 || solutionIndex >= boardRowCount * boardColumnCount) return 0;
    const int row = solutionIndex % boardRowCount, column = solutionIndex / boardRowCount;
    int correct = 0;
    for (const auto& step : NeighbourSteps) {
        int neighbour = 0;
        if (CellAt(row + step[0], column + step[1], boardRowCount, boardColumnCount, neighbour) &&
            Flag(*cellHasPiece, neighbour) && Flag(*cellIsCorrect, neighbour)) {
            ++correct;
        }
    }
    return correct;
}

int Algorithm::SelectLowestNeighborVisibleCellIndex(const std::vector<int>* cellIndices,
                                                    const std::vector<int>* solutionIndices, int boardRowCount,
                                                    int boardColumnCount, const std::vector<bool>* boardCellHasPiece,
                                                    const std::vector<bool>* boardCellIsCorrect) {
    if (!cellIndices || !solutionIndices || cellIndices->empty() || cellIndices->size() != solutionIndices->size()) {
        return -1;
    }
    int best = INT_MAX, answer = -1;
    for (std::size_t i = 0; i < cellIndices->size(); ++i) {
        const int score = CountCorrectNeighborsForSolutionIndex((*solutionIndices)[i], boardRowCount, boardColumnCount,
                                                                boardCellHasPiece, boardCellIsCorrect);
        // Strictly less, so the first entry wins a tie: scores 2, 1, 1 pick the second. Scores run
        // from 0 to 4, so the first entry always replaces the starting value.
        if (score < best) {
            best = score;
            answer = (*cellIndices)[i];
        }
    }
    return answer;
}

// Needs exclusiveMax of at least 1, as the range includes both ends; the call above passes 2 or
// more. Each call seeds its own generator, so no state is shared between calls.
int Algorithm::DefaultRandom(int exclusiveMax) {
    std::random_device seed;
    std::mt19937 generator(seed());
    return std::uniform_int_distribution<int>(0, exclusiveMax - 1)(generator);
}

}  // namespace Lexaline::Gameplay::Deck::Static
