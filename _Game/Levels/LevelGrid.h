#pragma once
// Reading a level's board: the "RxC" size, the letter rows of "da" split into characters (UTF-8, one string per
// character, so Cyrillic and Turkish letters count once), the 3x3 piece texts in piece order, and the piece index
// lists of "ope", "de" and "de1". Pure functions without logging; the validator and the level catalogue share them.
//
// Piece k of a board with R letter rows lies in piece column k / (R/3) and piece row k % (R/3): pieces are numbered
// down the first piece column, then down the next. A piece's text is its nine characters read row by row.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lexaline::Levels {

struct BoardSize {
    int rows = 0;
    int columns = 0;
    friend bool operator==(const BoardSize&, const BoardSize&) = default;
};

// The board sizes (letter rows x letter columns) the gameplay size table lays out: square 6, 9, 12, 15 and the four
// oblong ones.
inline constexpr std::array<BoardSize, 8> PlayableBoardSizes{{
    {6, 6}, {9, 9}, {12, 12}, {15, 15}, {9, 6}, {6, 9}, {12, 9}, {9, 12}}};
bool IsPlayableBoardSize(BoardSize size);

// "RxC" with decimal digits and a lower-case x, nothing else; none otherwise. The values are not range-checked.
std::optional<BoardSize> ParseBoardDimension(std::string_view text);

// The characters of a UTF-8 text. A byte that does not start a well-formed sequence is one character of its own.
std::vector<std::string> SplitCharacters(std::string_view text);
// The length in bytes of the first character of a non-empty text, in the same sense.
std::size_t CharacterLength(std::string_view text);

using LetterRows = std::vector<std::vector<std::string>>;
// "da" split at "|" into letter rows of characters.
LetterRows SplitBoardData(std::string_view boardData);

// The piece texts in piece order. Every row must have `size.columns` characters and there must be `size.rows` rows.
std::vector<std::string> PieceTexts(const LetterRows& rows, BoardSize size);

// A text split at `separator`; an empty text gives no parts.
std::vector<std::string_view> SplitList(std::string_view text, char separator);
// A piece index: optional "-" and decimal digits that fit an int; none for anything else.
std::optional<int> ParseIndex(std::string_view part);

}  // namespace Lexaline::Levels
