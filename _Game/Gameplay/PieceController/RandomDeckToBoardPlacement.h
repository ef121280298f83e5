#pragma once
// The admin random fill of the board: a pure planner that pairs deck pieces with empty board cells at random
// (shuffle the pieces, then the cells, with one generator; pair them up to the shorter list), and an executor that
// carries a plan out through the deck and board maneuvers as if each piece had been dropped (no dragging layer, no
// effects, no wrong-move count). The generator is any callable `int(int maxInclusive)` giving 0..maxInclusive.
//
//   auto plan = RandomDeckToBoardPlacementPlanner::BuildPlan<IPiece*>(deckPieces, emptyCells, random);
//   RandomDeckToBoardPlacementExecutor::Place(plan, deck, board);

#include <functional>
#include <utility>
#include <vector>

#include "Engine/Core/Exceptions.h"
#include "_Game/GameplayContracts/GameplayContracts.h"

namespace Lexaline::Gameplay::PieceController {

class RandomDeckToBoardPlacementPlanner {
public:
    using Random = std::function<int(int maxInclusive)>;

    template <class T>
    struct PlanEntry {
        T Piece;
        int BoardCellIndex;
    };

    // Fisher-Yates from the end: for i from count - 1 down to 1, j = random(i), swap items i and j.
    template <class T>
    static void Shuffle(std::vector<T>& items, const Random& random) {
        for (int i = static_cast<int>(items.size()) - 1; i >= 1; --i) {
            const int j = random(i);
            std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
        }
    }

    // ArgumentNullException naming the missing argument ("deckPieces", "emptyBoardCellIndices", "random").
    template <class T>
    static std::vector<PlanEntry<T>> BuildPlan(const std::vector<T>* deckPieces,
                                               const std::vector<int>* emptyBoardCellIndices, const Random* random) {
        if (!deckPieces) throw Engine::ArgumentNullException("deckPieces");
        if (!emptyBoardCellIndices) throw Engine::ArgumentNullException("emptyBoardCellIndices");
        if (!random || !*random) throw Engine::ArgumentNullException("random");
        std::vector<T> pieces = *deckPieces;
        std::vector<int> cells = *emptyBoardCellIndices;
        Shuffle(pieces, *random);
        Shuffle(cells, *random);
        const std::size_t count = std::min(pieces.size(), cells.size());
        std::vector<PlanEntry<T>> plan;
        plan.reserve(count);
        for (std::size_t i = 0; i < count; ++i) plan.push_back({pieces[i], cells[i]});
        return plan;
    }
};

class RandomDeckToBoardPlacementExecutor {
public:
    using Plan = std::vector<RandomDeckToBoardPlacementPlanner::PlanEntry<GameplayContracts::IPiece*>>;

    static void Place(const Plan& plan, GameplayContracts::IPieceManeuver& deckManeuver,
                      GameplayContracts::IPieceManeuver& boardManeuver) {
        for (const auto& entry : plan) {
            GameplayContracts::IPiece* piece = entry.Piece;
            piece->ResetHintFeedbackColor();
            deckManeuver.OnDragBegin(piece);
            piece->SetBoardScale();
            boardManeuver.SnapPiece(piece, entry.BoardCellIndex);
            deckManeuver.OnEndDrag(piece, {0, 0}, GameplayContracts::DragEndDirection::DeckToBoard);
        }
    }
};

}  // namespace Lexaline::Gameplay::PieceController
