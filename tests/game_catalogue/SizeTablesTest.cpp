// The deck type preference, the size table of board, deck, stock and pieces, and the board scale by screen aspect.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "_Game/Common/DeckTypeController.h"
#include "_Game/Common/DeviceScreenController.h"
#include "_Game/Gameplay/_Context/GameplaySizeConstants.h"
#include "tests/game_shell/ShellFixture.h"

namespace {

using Engine::Vector2;
using Lexaline::Common::DeckType;
using Lexaline::Common::DeckTypeController;
using Lexaline::Common::DeviceScreenController;
using Lexaline::Gameplay::Installers::GameplaySizeConstants;

// Checks the layout numbers by asking the static look-ups directly, with no gameplay context. The
// stored deck type is a hidden input to the deck and stock look-ups, and the simulated screen is
// the input to the board scale, so a test sets these before it asks. Look-ups answer through
// output parameters, which start at -1 so that one left unwritten differs from a real zero answer.
class SizeTablesTest : public ShellTesting::ShellTest {
protected:
    void UseDeck(DeckType deck) { DeckTypeController::SetDeckType(deck); }
};

TEST_F(SizeTablesTest, TheDeckPreferenceReadsAbsentAsFullAndUnknownValuesAsStatic) {
    // Has to run before a value is stored, since an absent preference and a stored 0 give
    // different answers: Full and Static.
    EXPECT_EQ(DeckTypeController::GetDeckType(), DeckType::Full);
    const struct {
        int stored;
        DeckType expected;
    } rows[] = {{0, DeckType::Static}, {1, DeckType::Full}, {2, DeckType::Static}, {3, DeckType::Static},
                {4, DeckType::Scrollable}, {5, DeckType::Static}, {-1, DeckType::Static}};
    for (const auto& row : rows) {
        // Writes the raw number past the setter, which is how values outside the enum, such as 5
        // or -1, can be tried. Only 1 and 4 lead away from Static.
        Engine::PlayerPrefs::SetInt(DeckTypeController::SAVE_KEY, row.stored);
        EXPECT_EQ(DeckTypeController::GetDeckType(), row.expected) << "stored " << row.stored;
    }
    DeckTypeController::SetDeckType(DeckType::Scrollable);
    // Reads by literal key and number, so renaming the key or renumbering the enum, which would
    // misread stored choices, fails here.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("DeckType"), 4);
}

TEST_F(SizeTablesTest, BoardRowsForSquareAndOblongBoardsKeyedColumnsFirst) {
    // Width comes from the columns and height from the rows. Where the cell is 76, a side is its
    // cells, the gaps of 2 between them and 6.5 more: four columns give 4 * 76 + 3 * 2 + 6.5 =
    // 316.5, three rows give 238.5.
    const struct {
        int rows, columns;
        Vector2 board;
        float cell;
    } rows[] = {
        {2, 2, {230.6f, 230.6f}, 107.2f}, {3, 3, {238.5f, 238.5f}, 76}, {4, 4, {316.5f, 316.5f}, 76},
        {5, 5, {329.5f, 329.5f}, 61},     {3, 4, {316.5f, 238.5f}, 76},  // key "4x3": wider than high
        {4, 3, {238.5f, 316.5f}, 76},     {3, 2, {160.5f, 238.5f}, 76}, {2, 3, {238.5f, 160.5f}, 76},
    };
    for (const auto& row : rows) {
        Vector2 board{-1, -1}, spacing{-1, -1};
        float cell = -1;
        GameplaySizeConstants::GetBoardSizeData(row.rows, row.columns, board, cell, spacing);
        EXPECT_EQ(board, row.board) << row.rows << " rows, " << row.columns << " columns";
        EXPECT_EQ(cell, row.cell);
        EXPECT_EQ(spacing, (Vector2{2, 2}));
    }
    EXPECT_EQ(LogCount("No board size data"), 0);
}

TEST_F(SizeTablesTest, ABoardWithoutARowIsLoggedWithItsColumnsFirstKeyAndAnsweredWithZeros) {
    // Sizes count pieces, not letters, so 6x6 here is larger than the biggest row of the table.
    // The oblong case shows the order of the key: 2 rows and 5 columns are logged as 5x2.
    for (const auto& [rows, columns, key] : std::vector<std::tuple<int, int, std::string>>{{6, 6, "6x6"}, {2, 5, "5x2"}}) {
        Vector2 board{-1, -1}, spacing{-1, -1};
        float cell = -1;
        GameplaySizeConstants::GetBoardSizeData(rows, columns, board, cell, spacing);
        EXPECT_EQ(board, Vector2{});
        EXPECT_EQ(cell, 0);
        EXPECT_EQ(spacing, Vector2{});
        EXPECT_EQ(LogCount("GameplaySizeConstants: No board size data found for " + key), 1) << key;
    }
}

TEST_F(SizeTablesTest, DeckStockAndPieceRowsFollowTheDeckType) {
    // Two relations hold across the rows. The deck piece equals the deck cell, and the board piece
    // ignores the deck type, being the board cell plus one spacing of 2: 76 gives 78, 107.2 gives
    // 109.2 and 61 gives 63. Change the tables together.
    const struct {
        DeckType deck;
        int dimension;
        float deckCell, deckHeight;
        Vector2 deckSpacing;
        float stockCell, stockSpacing, boardPiece, deckPiece;
    } rows[] = {
        // A 12x12-letter level (4x4 pieces) with each deck.
        {DeckType::Full, 4, 58.685f, 210, {11, 11}, 0, 0, 78, 58.685f},
        {DeckType::Static, 4, 70.42f, 166, {14, 14}, 69.35f, 9, 78, 70.42f},
        {DeckType::Scrollable, 4, 70.42f, 166, {14, 14}, 69.35f, 9, 78, 70.42f},
        // A 6x6-letter level (2x2 pieces).
        {DeckType::Full, 2, 92.648f, 180, {14, 0}, 0, 0, 109.2f, 92.648f},
        {DeckType::Static, 2, 92.648f, 115, {14, 0}, 91.24f, 14, 109.2f, 92.648f},
        {DeckType::Static, 3, 74.126f, 166, {14, 11}, 73, 11, 78, 74.126f},
        {DeckType::Full, 3, 74.126f, 200, {14, 14}, 0, 0, 78, 74.126f},
        {DeckType::Full, 5, 36.584f, 242, {14, 14}, 0, 0, 63, 36.584f},
        {DeckType::Scrollable, 5, 57.94f, 166, {14, 14}, 57.06f, 9, 63, 57.94f},
    };
    for (const auto& row : rows) {
        // The look-ups take only the dimension and read the deck type from the preference, so it
        // must be stored first.
        UseDeck(row.deck);
        const std::string where = "deck " + std::to_string(static_cast<int>(row.deck)) + ", dimension " +
                                  std::to_string(row.dimension);
        float deckCell = -1, deckHeight = -1, stockCell = -1, stockSpacing = -1, boardPiece = -1, deckPiece = -1;
        Vector2 deckSpacing{-1, -1};
        GameplaySizeConstants::GetDeckSizeData(row.dimension, deckCell, deckHeight, deckSpacing);
        GameplaySizeConstants::GetStockSizeData(row.dimension, stockCell, stockSpacing);
        GameplaySizeConstants::GetPieceSizeData(row.dimension, boardPiece, deckPiece);
        EXPECT_EQ(deckCell, row.deckCell) << where;
        EXPECT_EQ(deckHeight, row.deckHeight) << where;
        EXPECT_EQ(deckSpacing, row.deckSpacing) << where;
        EXPECT_EQ(stockCell, row.stockCell) << where;
        EXPECT_EQ(stockSpacing, row.stockSpacing) << where;
        EXPECT_EQ(boardPiece, row.boardPiece) << where;
        EXPECT_EQ(deckPiece, row.deckPiece) << where;
    }
    // The full deck has no stock, which is no error.
    EXPECT_EQ(LogCount("No stock size data"), 0);
}

TEST_F(SizeTablesTest, AMissingDimensionIsLoggedPerTableAndAnsweredWithZeros) {
    // Static has a stock, so a missing stock row is an error for this deck and gets logged.
    UseDeck(DeckType::Static);
    float a = -1, b = -1;
    Vector2 spacing{-1, -1};
    GameplaySizeConstants::GetPieceSizeData(6, a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(LogCount("GameplaySizeConstants: No piece size data found for dimension 6"), 1);
    GameplaySizeConstants::GetDeckSizeData(1, a, b, spacing);
    EXPECT_EQ(spacing, Vector2{});
    EXPECT_EQ(LogCount("GameplaySizeConstants: No deck size data found for dimension 1"), 1);
    GameplaySizeConstants::GetStockSizeData(6, a, b);
    EXPECT_EQ(a + b, 0);
    EXPECT_EQ(LogCount("GameplaySizeConstants: No stock size data found for dimension 6"), 1);
    // The full deck answers its missing stock silently.
    UseDeck(DeckType::Full);
    GameplaySizeConstants::GetStockSizeData(6, a, b);
    // Still 1, the line logged for the static deck above; the same question under the full deck
    // added none.
    EXPECT_EQ(LogCount("No stock size data"), 1);
}

TEST_F(SizeTablesTest, TheBoardScaleGrowsLinearlyFromTheNarrowToTheSquareAspect) {
    // The scale follows width over height. From 0.5625 to 0.625 it gains 0.0271, and over the next
    // 0.125, up to 0.75, about twice that, so the slope is constant. Outside the range it is held:
    // 0.45 gives 1 and 1.33 still gives 1.125. Of these screens, those at 0.75 and above count as
    // wide.
    const struct {
        int width, height;
        float scale;
        bool wide;
    } rows[] = {
        {1080, 2400, 1.0f, false},    {1080, 2340, 1.0001f, false}, {1080, 1920, 1.0438f, false},
        {1200, 1920, 1.0709f, false}, {1536, 2048, 1.125f, true},   {2048, 1536, 1.125f, true},
    };
    for (const auto& row : rows) {
        // The screen changes between rows within one run, so the scale has to be worked out from
        // the current size and not kept from an earlier call.
        driver.SetScreen(row.width, row.height);
        EXPECT_NEAR(DeviceScreenController::GetBoardScaleFactor(), row.scale, 0.0001f)
            << row.width << "x" << row.height;
        EXPECT_EQ(DeviceScreenController::IsWideScreen(), row.wide) << row.width << "x" << row.height;
    }
}

}  // namespace
