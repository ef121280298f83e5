#include "_Game/Gameplay/PieceController/PiecesControllerData.h"

#include <algorithm>
#include <set>
#include <utility>

namespace Lexaline::Gameplay::PieceController {

using GameplayContracts::PositionState;

const char* PositionStateName(PositionState state) {
    switch (state) {
        case PositionState::InDeck: return "InDeck";
        case PositionState::Dragging: return "Dragging";
        case PositionState::InStock: return "InStock";
        case PositionState::PlacedOnBoard: return "PlacedOnBoard";
        case PositionState::InitiallyPlacedOnBoard: return "InitiallyPlacedOnBoard";
    }
    return "Unknown";
}

std::string SerializablePieceData::ToString() const {
    return "SolutionIndex: " + std::to_string(_solutionIndex) + ", Position: " + PositionStateName(_position) +
           ", CurrentIndex: " + std::to_string(_currentIndex);
}

std::string SerializableData::ToString() const {
    std::string text = "PiecesData: [";
    for (const SerializablePieceData& entry : _piecesData) text += entry.ToString() + "; ";
    return text + "]";
}

std::optional<std::string> FindRecordMismatch(const SerializableData& record, const LevelLayout& level) {
    const auto& entries = record.PiecesData();
    if (static_cast<int>(entries.size()) != level.pieceCount) {
        return "the record has " + std::to_string(entries.size()) + " entries for " +
               std::to_string(level.pieceCount) + " pieces";
    }
    std::set<int> solutions;
    std::set<int> boardCells, deckCells;
    for (const SerializablePieceData& entry : entries) {
        const int s = entry.SolutionIndex(), c = entry.CurrentIndex();
        if (s < 0 || s >= level.pieceCount || !solutions.insert(s).second) {
            return "solution index " + std::to_string(s) + " is out of range or repeated";
        }
        const bool opened =
            std::find(level.initiallyOpened.begin(), level.initiallyOpened.end(), s) != level.initiallyOpened.end();
        switch (entry.Position()) {
            case PositionState::InitiallyPlacedOnBoard:
                if (!opened || c != s) return "piece " + std::to_string(s) + " is not an initially placed piece";
                [[fallthrough]];
            case PositionState::PlacedOnBoard:
                if (entry.Position() == PositionState::PlacedOnBoard && opened) {
                    return "initially placed piece " + std::to_string(s) + " is stored as moved";
                }
                if (c < 0 || c >= level.boardCellCount) return "board cell " + std::to_string(c) + " is out of range";
                if (!boardCells.insert(c).second) return "board cell " + std::to_string(c) + " holds two pieces";
                break;
            case PositionState::InDeck:
                if (opened) return "initially placed piece " + std::to_string(s) + " is stored in the deck";
                // Any deck grid has at least as many cells as the level has deck pieces, and often more (the free
                // cell of an odd two-row deck, the full deck's rows times its first row), so a stored cell has no
                // upper bound here: the deck's restore seats a piece whose cell lies outside its grid (a record
                // written under another deck type) in its first empty cell.
                if (c < 0) return "deck cell " + std::to_string(c) + " is out of range";
                if (!deckCells.insert(c).second) return "deck cell " + std::to_string(c) + " holds two pieces";
                break;
            default:
                return std::string("Unsupported PositionState in load data: ") + PositionStateName(entry.Position());
        }
    }
    return std::nullopt;
}

}  // namespace Lexaline::Gameplay::PieceController
