#pragma once
// The level-set file as records: a `LevelCollection` ({"ls": [...]}) of `Level` entries, read with the SDK's JSON
// reader under the short keys ("i", "df", "di", "ope", "de", "de1", "da"); the reader also accepts the field names.
// Reading the file never fails on a bad value (a value that does not fit reads as the field's default), so a set
// read from outside is checked with the validator (LevelValidator.h) before it is trusted.
//
// A level answers the puzzle's questions about itself: its board size (an exception with the offending text when
// "di" cannot be read), its piece texts in piece order, the pieces that start on the board and the deck rows for the
// deck type in use. Piece indices that are not integers, and letters missing from "da", are logged and skipped.
//
//   auto set = TamberJson::Deserialize<LevelsContracts::LevelCollection>(text);
//   for (const auto& level : *set._levels) ... level.GetBoardDimension().rows ...

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Tamber/Json/TamberJson.h"
#include "_Game/Levels/LevelGrid.h"

namespace Lexaline::LevelsContracts {

enum class LevelDifficulty : std::int32_t { Normal = 0, Hard = 1, SuperHard = 2 };

struct Level {
    static constexpr int MAX_ROW_COUNT = 15;
    static constexpr int MAX_COLUMN_COUNT = 15;

    int _index = 0;                                            // the level's number, counted from 1
    LevelDifficulty _difficulty = LevelDifficulty::Normal;     // carried, never read by the game
    std::string _boardDimension;                               // "RxC": letter rows, lower-case x, letter columns
    std::string _initiallyOpenedPieces;                        // piece indices on the board at the start, "a,b"
    std::string _deckLayout;                                   // full-deck rows "a,b;c", the first row the longest
    std::string _deckLayout2Row;                               // the two-row deck order, same form
    std::string _boardData;                                    // letter rows joined by "|", "." for a blank square

    // Letter rows and columns, each 1..MAX. Throws std::runtime_error: "Invalid board dimension format: <di>" (not two
    // parts around a lower-case x), "Invalid board dimension values: <di>" (a part that is not an integer), "Board
    // dimensions out of bounds: <di>".
    Levels::BoardSize GetBoardDimension() const;
    // The nine-character texts of the 3x3 pieces, column-major; empty for fewer than 3 columns. Throws as above.
    std::vector<std::string> GetPieces() const;
    // The integers of "ope" in order.
    std::vector<int> GetInitiallyOpenedPieces() const;
    // One list per row of "de" (the full deck) or "de1" (the other decks; "de" when "de1" is empty); every list is
    // empty when "de" is empty.
    std::vector<std::vector<int>> GetDeckLayout() const;

    TAMBER_JSON_RECORD(Level, TAMBER_JSON_FIELD(_index, JsonAlias("i")),
                       TAMBER_JSON_FIELD(_difficulty, JsonAlias("df")),
                       TAMBER_JSON_FIELD(_boardDimension, JsonAlias("di")),
                       TAMBER_JSON_FIELD(_initiallyOpenedPieces, JsonAlias("ope")),
                       TAMBER_JSON_FIELD(_deckLayout, JsonAlias("de")),
                       TAMBER_JSON_FIELD(_deckLayout2Row, JsonAlias("de1")),
                       TAMBER_JSON_FIELD(_boardData, JsonAlias("da")))
};

struct LevelCollection {
    std::optional<std::vector<Level>> _levels;  // none when the text has no level list

    TAMBER_JSON_RECORD(LevelCollection, TAMBER_JSON_FIELD(_levels, JsonAlias("ls")))
};

}  // namespace Lexaline::LevelsContracts
