// A level's own answers: its board size with the three failure texts, its piece texts in column-major order, the
// opened pieces and the deck rows for each deck type, with bad indices logged and skipped.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "_Game/Common/DeckTypeController.h"
#include "_Game/Levels/Level.h"
#include "tests/game_shell/ShellFixture.h"

namespace {

using Lexaline::Common::DeckType;
using Lexaline::Common::DeckTypeController;
using Lexaline::LevelsContracts::Level;

class LevelRecordTest : public ShellTesting::ShellTest {};

Level WithSize(std::string di) {
    Level level;
    level._boardDimension = std::move(di);
    return level;
}

TEST_F(LevelRecordTest, TheBoardSizeIsRowsByColumnsOrOneOfThreeFailures) {
    const struct {
        const char* di;
        int rows, columns;
        const char* failure;
    } rows[] = {
        {"12x9", 12, 9, nullptr},
        {"15x15", 15, 15, nullptr},
        {"1x1", 1, 1, nullptr},
        {"16x9", 0, 0, "Board dimensions out of bounds: 16x9"},
        {"0x9", 0, 0, "Board dimensions out of bounds: 0x9"},
        {"9x16", 0, 0, "Board dimensions out of bounds: 9x16"},
        {"9x", 0, 0, "Invalid board dimension values: 9x"},
        {"ax9", 0, 0, "Invalid board dimension values: ax9"},
        {"9X9", 0, 0, "Invalid board dimension format: 9X9"},
        {"9x9x9", 0, 0, "Invalid board dimension format: 9x9x9"},
        {"", 0, 0, "Invalid board dimension format: "},
    };
    for (const auto& row : rows) {
        const Level level = WithSize(row.di);
        if (!row.failure) {
            const auto size = level.GetBoardDimension();
            EXPECT_EQ(size.rows, row.rows) << row.di;
            EXPECT_EQ(size.columns, row.columns) << row.di;
            continue;
        }
        try {
            (void)level.GetBoardDimension();
            ADD_FAILURE() << row.di << " was read";
        } catch (const std::runtime_error& failure) {
            EXPECT_EQ(std::string(failure.what()), row.failure);
        }
    }
}

TEST_F(LevelRecordTest, PiecesRunDownEachPieceColumnThenAcross) {
    // 12 letter rows, 9 columns: 4 piece rows by 3 piece columns. Each 3x3 block holds one letter repeated.
    // Block (piece row r, piece column c) holds the letter 'A' + c * 4 + r.
    std::string da;
    for (int row = 0; row < 12; ++row) {
        if (row) da += '|';
        for (int column = 0; column < 9; ++column) da += static_cast<char>('A' + (column / 3) * 4 + row / 3);
    }
    Level level = WithSize("12x9");
    level._boardData = da;
    const auto pieces = level.GetPieces();
    ASSERT_EQ(pieces.size(), 12u);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(pieces[k], std::string(9, static_cast<char>('A' + k))) << k;

    // A piece's text reads its nine letters row by row; characters are UTF-8 letters, not bytes.
    Level small = WithSize("3x3");
    small._boardData = "ABÇ|DEF|ĞHİ";
    EXPECT_EQ(small.GetPieces(), (std::vector<std::string>{"ABÇDEFĞHİ"}));

    // Fewer than three columns: no pieces; missing letters are logged and skipped.
    EXPECT_TRUE(WithSize("9x2").GetPieces().empty());
    Level shortRows = WithSize("3x3");
    shortRows._boardData = "ABC|DE";
    EXPECT_EQ(shortRows.GetPieces(), (std::vector<std::string>{"ABCDE"}));
    EXPECT_EQ(LogCount("Error for globalRow: 1 globalCol: 2 rows.Length: 2 rows[globalRow].Length: 2"), 1);
    EXPECT_EQ(LogCount("Error for globalRow: 2 globalCol: 0 rows.Length: 2 rows[globalRow].Length: none"), 1);
}

TEST_F(LevelRecordTest, OpenedPiecesKeepTheIntegersInOrder) {
    Level level;
    EXPECT_TRUE(level.GetInitiallyOpenedPieces().empty());
    level._initiallyOpenedPieces = "4,x,1,,-2";
    EXPECT_EQ(level.GetInitiallyOpenedPieces(), (std::vector<int>{4, 1, -2}));
    EXPECT_EQ(LogCount("Invalid piece index in initially opened pieces: x"), 1);
    EXPECT_EQ(LogCount("Invalid piece index in initially opened pieces: "), 2);
}

TEST_F(LevelRecordTest, TheDeckRowsComeFromTheLayoutOfTheDeckType) {
    using Rows = std::vector<std::vector<int>>;
    const struct {
        DeckType deck;
        const char* de;
        const char* de1;
        Rows expected;
    } rows[] = {
        {DeckType::Full, "3,1;2", "2,3,1", {{3, 1}, {2}}},
        {DeckType::Static, "3,1;2", "2,3,1", {{2, 3, 1}}},
        {DeckType::Scrollable, "3,1;2", "2;3,1", {{2}, {3, 1}}},
        {DeckType::Static, "3,1;2", "", {{3, 1}, {2}}},  // an empty two-row order uses the full one
        {DeckType::Full, "", "2,3,1", {{}}},              // an empty full order: one empty row
        {DeckType::Static, "", "2;3,1", {{}, {}}},        // ... and empty rows for the other decks too
    };
    for (const auto& row : rows) {
        DeckTypeController::SetDeckType(row.deck);
        Level level;
        level._deckLayout = row.de;
        level._deckLayout2Row = row.de1;
        EXPECT_EQ(level.GetDeckLayout(), row.expected) << "de " << row.de << ", de1 " << row.de1;
    }

    DeckTypeController::SetDeckType(DeckType::Full);
    Level bad;
    bad._deckLayout = "1,b;2,,3";
    EXPECT_EQ(bad.GetDeckLayout(), (Rows{{1}, {2, 3}}));
    EXPECT_EQ(LogCount("Invalid piece index in deck layout at row 0, column 1: b"), 1);
    EXPECT_EQ(LogCount("Invalid piece index in deck layout at row 1, column 1: "), 1);
}

}  // namespace
