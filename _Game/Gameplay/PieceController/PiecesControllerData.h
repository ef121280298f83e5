#pragma once
// The saved positions of the level in progress: the entry "PiecesControllerData" of the domain "InLevelData", one
// entry per piece {"s": solution index, "p": position state as its number, "c": the cell in its holder}, e.g.
// {"p":[{"s":0,"p":4,"c":0},{"s":1,"p":0,"c":3}]}.
//
// A stored record is checked whole before any of it is used (FindRecordMismatch): exactly one entry per piece of the
// level, every solution index once, only the states InDeck, PlacedOnBoard and InitiallyPlacedOnBoard, every board
// cell inside the board, no negative deck cell and no two pieces in one cell, and the initially opened pieces (and only they) initially placed in
// their own cells. A record that fails is not used at all: the level starts from its initial layout and the record is
// rewritten at the next save.

#include <optional>
#include <string>
#include <vector>

#include "Tamber/Json/JsonAttributes.h"
#include "_Game/GameplayContracts/GameplayContracts.h"

namespace Lexaline::Gameplay::PieceController {

struct SerializablePieceData {
    int _solutionIndex = 0;
    GameplayContracts::PositionState _position = GameplayContracts::PositionState::InDeck;
    int _currentIndex = 0;

    int SolutionIndex() const { return _solutionIndex; }
    GameplayContracts::PositionState Position() const { return _position; }
    int CurrentIndex() const { return _currentIndex; }
    void UpdateData(int solutionIndex, GameplayContracts::PositionState position, int currentIndex) {
        _solutionIndex = solutionIndex;
        _position = position;
        _currentIndex = currentIndex;
    }
    // "SolutionIndex: 3, Position: InDeck, CurrentIndex: 2"
    std::string ToString() const;

    TAMBER_JSON_RECORD(SerializablePieceData, TAMBER_JSON_FIELD(_solutionIndex, JsonAlias("s")),
                       TAMBER_JSON_FIELD(_position, JsonAlias("p")), TAMBER_JSON_FIELD(_currentIndex, JsonAlias("c")))
};

struct SerializableData {
    std::vector<SerializablePieceData> _piecesData;

    const std::vector<SerializablePieceData>& PiecesData() const { return _piecesData; }
    void Clear() { _piecesData.clear(); }
    void AddPieceData(SerializablePieceData pieceData) { _piecesData.push_back(pieceData); }
    // "PiecesData: [<entry>; <entry>; ]"
    std::string ToString() const;

    TAMBER_JSON_RECORD(SerializableData, TAMBER_JSON_FIELD(_piecesData, JsonAlias("p")))
};

// What a stored record is checked against.
struct LevelLayout {
    int pieceCount = 0;
    int boardCellCount = 0;
    std::vector<int> initiallyOpened;
};

// The first reason the record cannot be used for the level; none when it can.
std::optional<std::string> FindRecordMismatch(const SerializableData& record, const LevelLayout& level);

const char* PositionStateName(GameplayContracts::PositionState state);

}  // namespace Lexaline::Gameplay::PieceController
