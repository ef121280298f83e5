/*
 * Decodes the text fields of one level record on request; nothing is cached, so each call parses
 * again. A bad board size throws, and GetPieces passes that on because it asks for the size first.
 * Bad list entries are logged and left out instead, so the lists can be shorter than the text
 * suggests. Splitting and number parsing come from the shared grid functions, which do not log.
 */
#include "_Game/Levels/Level.h"

#include <stdexcept>

#include "_Game/Common/DeckTypeController.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::LevelsContracts {

namespace {

using Utilities::MyLog;

// Split as the file's writers split: an empty text is one empty part.
std::vector<std::string_view> SplitParts(std::string_view text, char separator) {
    // SplitList gives no parts for an empty text. The deck layout needs the one part so that an
    // empty text still counts as one row.
    if (text.empty()) return {std::string_view{}};
    return Levels::SplitList(text, separator);
}

}  // namespace

Levels::BoardSize Level::GetBoardDimension() const {
    const auto parts = SplitParts(_boardDimension, 'x');
    // "9x6" has two parts; "9X6" has one and "9x6x1" has three, so both are refused here.
    if (parts.size() != 2) throw std::runtime_error("Invalid board dimension format: " + _boardDimension);
    const auto rows = Levels::ParseIndex(parts[0]);
    const auto columns = Levels::ParseIndex(parts[1]);
    if (!rows || !columns) throw std::runtime_error("Invalid board dimension values: " + _boardDimension);
    // ParseIndex accepts a minus sign, so "-3x6" passes the value check and is refused here as out
    // of bounds. A number too large for an int already failed above.
    if (*rows < 1 || *rows > MAX_ROW_COUNT || *columns < 1 || *columns > MAX_COLUMN_COUNT) {
        throw std::runtime_error("Board dimensions out of bounds: " + _boardDimension);
    }
    return {*rows, *columns};
}

std::vector<std::string> Level::GetPieces() const {
    const Levels::BoardSize size = GetBoardDimension();
    std::vector<std::string> pieces;
    if (size.columns <= 2) return pieces;
    const Levels::LetterRows rows = Levels::SplitBoardData(_boardData);
    // The outer loop walks piece columns and the inner one piece rows, which gives the
    // column-major order. On a 9x6 board, i = 0 yields pieces 0 to 2 and i = 1 yields 3 to 5. The
    // division drops leftover letters: 10 columns make 3 piece columns.
    for (int i = 0; i < size.columns / 3; ++i) {
        for (int k = 0; size.rows > 2 && k < size.rows / 3; ++k) {
            std::string text;
            for (int row = 3 * k; row < 3 * k + 3; ++row) {
                for (int column = 3 * i; column < 3 * i + 3; ++column) {
                    // The letter rows may be fewer or shorter than the declared size, so the row
                    // is tested before it is indexed.
                    const bool rowExists = row < static_cast<int>(rows.size());
                    if (rowExists && column < static_cast<int>(rows[row].size())) {
                        text += rows[row][column];
                        continue;
                    }
                    MyLog::LogError("Error for globalRow: " + std::to_string(row) +
                                    " globalCol: " + std::to_string(column) +
                                    " rows.Length: " + std::to_string(rows.size()) + " rows[globalRow].Length: " +
                                    (rowExists ? std::to_string(rows[row].size()) : std::string("none")));
                }
            }
            // Pushed even when letters were missing, so later pieces keep their indices.
            pieces.push_back(std::move(text));
        }
    }
    return pieces;
}

std::vector<int> Level::GetInitiallyOpenedPieces() const {
    std::vector<int> indices;
    // SplitList rather than SplitParts: an empty field means no opened pieces and logs nothing.
    // "3,,5" gives 3 and 5 with one warning. Indices are not checked against the board's piece
    // count.
    for (std::string_view part : Levels::SplitList(_initiallyOpenedPieces, ',')) {
        if (const auto index = Levels::ParseIndex(part)) {
            indices.push_back(*index);
        } else {
            MyLog::LogWarning("Invalid piece index in initially opened pieces: " + std::string(part));
        }
    }
    return indices;
}

std::vector<std::vector<int>> Level::GetDeckLayout() const {
    const bool full = Common::DeckTypeController::GetDeckType() == Common::DeckType::Full;
    const std::string& chosen = full || _deckLayout2Row.empty() ? _deckLayout : _deckLayout2Row;
    const auto rows = SplitParts(chosen, ';');
    // Sized from the chosen text before the check on "de", so the number of rows survives even
    // when all of them stay empty.
    std::vector<std::vector<int>> layout(rows.size());
    if (_deckLayout.empty()) return layout;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const auto parts = SplitParts(rows[row], ',');
        for (std::size_t column = 0; column < parts.size(); ++column) {
            // "0,1,2;3,x" gives the rows {0, 1, 2} and {3}, with a warning for row 1, column 1.
            // Spaces are not trimmed, so " 3" is skipped too.
            if (const auto index = Levels::ParseIndex(parts[column])) {
                layout[row].push_back(*index);
            } else {
                MyLog::LogWarning("Invalid piece index in deck layout at row " + std::to_string(row) + ", column " +
                                  std::to_string(column) + ": " + std::string(parts[column]));
            }
        }
    }
    return layout;
}

}  // namespace Lexaline::LevelsContracts
