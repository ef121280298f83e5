#pragma once
// The level-set file as records: a `LevelCollection` ({"ls": [...]}) of `Level` entries, read with the SDK's JSON
// reader under the short keys ("i", "df", "di", "ope", "de", "de1", "da"); the reader also accepts the field names.
// These are the data only: reading them never fails on a bad value (a value that does not fit reads as the field's
// default), so a set read from outside is checked with the validator (LevelValidator.h) before it is trusted.
//
//   auto set = TamberJson::Deserialize<LevelsContracts::LevelCollection>(text);
//   for (const auto& level : *set._levels) ... level._boardDimension ...

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Tamber/Json/TamberJson.h"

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
