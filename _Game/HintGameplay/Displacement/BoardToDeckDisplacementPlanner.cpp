/*
 * Pairs each wrongly placed piece with a free deck cell, then gives each pair a departure delay.
 * BuildPlan is the entry: it checks that there are enough cells, assigns them in two passes, and
 * hands the pairs to the wave ordering or the legacy ordering. Both orderings return entries by
 * ascending delay and leave the assignment as it is. No state is kept between calls, and no piece
 * is moved here.
 */
#include "_Game/HintGameplay/Displacement/BoardToDeckDisplacementPlanner.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace Lexaline::Gameplay::Hint {

using GameplayContracts::IPiece;

std::vector<BoardToDeckDisplacementPlanner::PlanEntry> BoardToDeckDisplacementPlanner::BuildPlan(
    const std::vector<IPiece*>& wrongPieces, const std::vector<int>& emptyDeckCells, int frontCellThreshold,
    float perRingDelay, int boardRowCount, std::optional<int> hintTargetBoardCellIndex, float intraRingDelay) {
    if (emptyDeckCells.size() < wrongPieces.size()) {
        throw std::invalid_argument("Not enough empty deck cells (" + std::to_string(emptyDeckCells.size()) +
                                    ") for wrong pieces (" + std::to_string(wrongPieces.size()) + ")");
    }
    // Both lists are sorted so that their first element is the lowest free cell, which the second
    // pass relies on.
    std::vector<int> front, back;
    for (int cell : emptyDeckCells) (cell < frontCellThreshold ? front : back).push_back(cell);
    std::sort(front.begin(), front.end());
    std::sort(back.begin(), back.end());

    Assignments assignments;
    std::vector<IPiece*> deferred;
    // Home cells are settled for all pieces before any leftover is placed, so a deferred piece
    // cannot take a later piece's home. With threshold 8, free cells 2, 5, 9 and initial cells 5,
    // 12, 5, the first piece gets 5, and the others are deferred and get 2 and 9. A null piece
    // counts as having no home.
    for (IPiece* piece : wrongPieces) {
        const int initial = piece ? piece->InitialDeckPositionIndex() : -1;
        const auto it = std::find(front.begin(), front.end(), initial);
        if (initial >= 0 && initial < frontCellThreshold && it != front.end()) {
            assignments.emplace_back(piece, initial);
            front.erase(it);
        } else {
            deferred.push_back(piece);
        }
    }
    for (IPiece* piece : deferred) {
        std::vector<int>& from = !front.empty() ? front : back;
        // Each piece uses up one cell and the counts were compared at the top, so this only guards
        // the front() call below.
        if (from.empty()) {
            throw std::logic_error("BoardToDeckDisplacementPlanner: ran out of deck cells while placing deferred pieces.");
        }
        assignments.emplace_back(piece, from.front());
        from.erase(from.begin());
    }
    if (boardRowCount >= 1 && hintTargetBoardCellIndex) {
        return BuildWaveOrderedPlan(assignments, *hintTargetBoardCellIndex, boardRowCount, perRingDelay,
                                    intraRingDelay);
    }
    return BuildLegacyOrderedPlan(assignments, perRingDelay);
}

std::vector<BoardToDeckDisplacementPlanner::PlanEntry> BoardToDeckDisplacementPlanner::BuildWaveOrderedPlan(
    const Assignments& assignments, int anchorBoardCellIndex, int boardRowCount, float perRingDelay,
    float intraRingDelay) {
    if (anchorBoardCellIndex < 0) {
        throw std::invalid_argument("hintTargetBoardCellIndex must be non-negative when wave ordering is requested.");
    }
    // BuildPlan passes only counts of 1 or more; for a direct caller this keeps the modulo and
    // division below from dividing by zero.
    if (boardRowCount < 1) boardRowCount = 1;
    // Cells are numbered down each column: with 5 rows, cell 13 is row 3, column 2.
    const int anchorRow = anchorBoardCellIndex % boardRowCount, anchorCol = anchorBoardCellIndex / boardRowCount;
    std::vector<WaveCandidate> candidates;
    candidates.reserve(assignments.size());
    for (const auto& [piece, deckCell] : assignments) {
        const int cell = piece ? piece->BoardPlacedIndex() : 0;
        WaveCandidate c{piece, deckCell, 0, cell % boardRowCount, cell / boardRowCount};
        c.DistanceSquared = (c.Row - anchorRow) * (c.Row - anchorRow) + (c.Col - anchorCol) * (c.Col - anchorCol);
        candidates.push_back(c);
    }
    // Ties within a ring go by row, then column, so the order does not depend on which deck cell a
    // piece was given.
    std::stable_sort(candidates.begin(), candidates.end(), [](const WaveCandidate& a, const WaveCandidate& b) {
        if (a.DistanceSquared != b.DistanceSquared) return a.DistanceSquared < b.DistanceSquared;
        if (a.Row != b.Row) return a.Row < b.Row;
        return a.Col < b.Col;
    });
    // Ring sizes by distance, ring 0 included even when empty; then each ring's start time.
    std::map<int, int> ringCounts{{0, 0}};
    for (const WaveCandidate& c : candidates) ++ringCounts[c.DistanceSquared];
    std::map<int, float> ringStarts;
    float start = 0;
    // The map iterates by growing distance, so start accumulates ring by ring. With perRingDelay
    // 0.1, intraRingDelay 0.04, an empty ring 0 and four pieces at distance 1, ring 0 starts at 0,
    // ring 1 at 0.1, and the next ring at 0.1 + max(0.1, 0.16) = 0.26.
    for (const auto& [distance, count] : ringCounts) {
        ringStarts[distance] = start;
        start += std::max(perRingDelay, static_cast<float>(count) * intraRingDelay);
    }
    std::vector<PlanEntry> plan;
    plan.reserve(candidates.size());
    std::map<int, int> placedInRing;
    for (const WaveCandidate& c : candidates) {
        // The counter gives the piece's place in its ring, from 0: the third piece of a ring
        // starting at 0.1 leaves at 0.1 + 2 x 0.04 = 0.18.
        const int u = placedInRing[c.DistanceSquared]++;
        plan.push_back({c.Piece, c.TargetDeckCell, ringStarts[c.DistanceSquared] + static_cast<float>(u) * intraRingDelay});
    }
    // With non-negative delays the entries are already in this order; the sort keeps ascending
    // departure for other values too.
    std::stable_sort(plan.begin(), plan.end(), [](const PlanEntry& a, const PlanEntry& b) { return a.Delay < b.Delay; });
    return plan;
}

std::vector<BoardToDeckDisplacementPlanner::PlanEntry> BoardToDeckDisplacementPlanner::BuildLegacyOrderedPlan(
    const Assignments& assignments, float perRingDelay) {
    // A copy is sorted because the caller's pairs are const. Deck cells 7, 2, 4 with a delay of
    // 0.1 leave as 2 at 0, 4 at 0.1 and 7 at 0.2.
    Assignments sorted = assignments;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<PlanEntry> plan;
    plan.reserve(sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        plan.push_back({sorted[i].first, sorted[i].second, static_cast<float>(i) * perRingDelay});
    }
    return plan;
}

}  // namespace Lexaline::Gameplay::Hint
