/*
 * Answers layout size queries from constant tables by writing into the caller's out parameters.
 * Board sizes depend on the row and column counts alone; deck, stock and piece sizes go through
 * FindByDeck, which picks the current deck type first and the dimension second. The getters all
 * read the one table set held by SizeTables. Hits and misses alike write every out parameter, so a
 * caller's earlier values do not survive a call.
 */
#include "_Game/Gameplay/_Context/GameplaySizeConstants.h"

#include <map>
#include <string>

#include "_Game/Common/DeckTypeController.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Gameplay::Installers {

namespace {

using Common::DeckType;
using Engine::Vector2;
using Utilities::MyLog;

struct Tables {
    // Keyed by the side of a square board, whereas rectBoard is keyed by text with the columns
    // first.
    std::map<int, GameplaySizeConstants::BoardConstants> board;
    std::map<std::string, GameplaySizeConstants::RectBoardConstants> rectBoard;
    std::map<DeckType, std::map<int, GameplaySizeConstants::StockConstants>> stock;
    std::map<DeckType, std::map<int, GameplaySizeConstants::DeckConstants>> deck;
    std::map<DeckType, std::map<int, GameplaySizeConstants::PieceConstants>> piece;
};

Tables MakeTables() {
    Tables t;
    // A board must hold its pieces plus the gaps between them: side 3 needs 3 * 76 + 2 * 2 = 232
    // of its 238.5, which leaves 6.5 over.
    t.board = {{2, {230.6f, 107.2f, {2, 2}}},
               {3, {238.5f, 76, {2, 2}}},
               {4, {316.5f, 76, {2, 2}}},
               {5, {329.5f, 61, {2, 2}}}};
    // The size pair is width, then height, matching the columns-first key: "2x3" is 160.5 wide for
    // 2 columns and 238.5 high for 3 rows.
    t.rectBoard = {{"2x3", {{160.5f, 238.5f}, 76, {2, 2}}},
                   {"3x4", {{238.5f, 316.5f}, 76, {2, 2}}},
                   {"3x2", {{238.5f, 160.5f}, 76, {2, 2}}},
                   {"4x3", {{316.5f, 238.5f}, 76, {2, 2}}}};

    // The static and the scrollable decks share their rows.
    const std::map<int, GameplaySizeConstants::StockConstants> stock{
        {2, {91.24f, 14}}, {3, {73, 11}}, {4, {69.35f, 9}}, {5, {57.06f, 9}}};
    // Full is left out on purpose of the lookup order in GetStockSizeData, which returns before
    // searching this table for that deck type.
    t.stock = {{DeckType::Static, stock}, {DeckType::Scrollable, stock}};

    const std::map<int, GameplaySizeConstants::DeckConstants> twoRowDeck{{2, {92.648f, 115, {14, 0}}},
                                                                         {3, {74.126f, 166, {14, 11}}},
                                                                         {4, {70.42f, 166, {14, 14}}},
                                                                         {5, {57.94f, 166, {14, 14}}}};
    // The first number of each row, the deck piece size, appears again as the second number in the
    // piece table. Change both together, or GetDeckSizeData and GetPieceSizeData will disagree.
    t.deck = {{DeckType::Full,
               {{2, {92.648f, 180, {14, 0}}},
                {3, {74.126f, 200, {14, 14}}},
                {4, {58.685f, 210, {11, 11}}},
                {5, {36.584f, 242, {14, 14}}}}},
              {DeckType::Static, twoRowDeck},
              {DeckType::Scrollable, twoRowDeck}};

    // The board piece size here is the board table's piece size plus its spacing of 2, for example
    // 76 + 2 = 78 for side 3 and 61 + 2 = 63 for side 5.
    const std::map<int, GameplaySizeConstants::PieceConstants> twoRowPieces{
        {2, {109.2f, 92.648f}}, {3, {78, 74.126f}}, {4, {78, 70.42f}}, {5, {63, 57.94f}}};
    t.piece = {{DeckType::Full, {{2, {109.2f, 92.648f}}, {3, {78, 74.126f}}, {4, {78, 58.685f}}, {5, {63, 36.584f}}}},
               {DeckType::Static, twoRowPieces},
               {DeckType::Scrollable, twoRowPieces}};
    return t;
}

const Tables& SizeTables() {
    // A function-local static is initialized once, even with concurrent first calls, and lives
    // until program exit, so the row pointers handed out by FindByDeck stay valid.
    static const Tables tables = MakeTables();
    return tables;
}

// The row of the current deck type for `dimension`, or null after logging "<missing><dimension>".
template <class Row>
const Row* FindByDeck(const std::map<DeckType, std::map<int, Row>>& table, int dimension, const char* missing) {
    const auto deck = table.find(Common::DeckTypeController::GetDeckType());
    if (deck != table.end()) {
        const auto row = deck->second.find(dimension);
        if (row != deck->second.end()) return &row->second;
    }
    // Reached both when the deck type has no table and when its table lacks the dimension; the
    // message names only the dimension.
    MyLog::LogError(std::string(missing) + std::to_string(dimension));
    return nullptr;
}

}  // namespace

void GameplaySizeConstants::GetBoardSizeData(int rowCount, int columnCount, Vector2& boardSize, float& boardPieceSize,
                                             Vector2& spacing) {
    const Tables& tables = SizeTables();
    if (rowCount == columnCount) {
        // A square size without a row, such as 6 by 6, falls through to the text lookup, misses
        // there as "6x6" and ends in the error below.
        if (const auto square = tables.board.find(rowCount); square != tables.board.end()) {
            boardSize = {square->second._boardSize, square->second._boardSize};
            boardPieceSize = square->second._boardPieceSize;
            spacing = square->second._boardLayoutSpacing;
            return;
        }
    }
    // Columns go first, the reverse of the parameter order: 3 rows and 4 columns give "4x3", hence
    // a board of 316.5 by 238.5.
    const std::string key = std::to_string(columnCount) + "x" + std::to_string(rowCount);
    if (const auto rect = tables.rectBoard.find(key); rect != tables.rectBoard.end()) {
        boardSize = rect->second._boardSize;
        boardPieceSize = rect->second._boardPieceSize;
        spacing = rect->second._boardLayoutSpacing;
        return;
    }
    MyLog::LogError("GameplaySizeConstants: No board size data found for " + key);
    boardSize = {};
    boardPieceSize = 0;
    spacing = {};
}

void GameplaySizeConstants::GetDeckSizeData(int dimension, float& deckPieceSize, float& deckHeight,
                                            Vector2& spacing) {
    const DeckConstants* row =
        FindByDeck(SizeTables().deck, dimension, "GameplaySizeConstants: No deck size data found for dimension ");
    // A missing row becomes a default-constructed one, whose members are all zero, so the
    // assignments below need no second path.
    const DeckConstants values = row ? *row : DeckConstants{};
    deckPieceSize = values._deckPieceSize;
    deckHeight = values._deckHeight;
    spacing = values._deckLayoutSpacing;
}

void GameplaySizeConstants::GetStockSizeData(int dimension, float& stockCellSize, float& stockSpacing) {
    // Zeroed first, so both early returns below leave defined values.
    stockCellSize = 0;
    stockSpacing = 0;
    // Must precede FindByDeck, which would log an error for Full because the stock table has no
    // entry for it.
    if (Common::DeckTypeController::GetDeckType() == DeckType::Full) return;
    const StockConstants* row =
        FindByDeck(SizeTables().stock, dimension, "GameplaySizeConstants: No stock size data found for dimension ");
    if (!row) return;
    stockCellSize = row->_stockCellSize;
    stockSpacing = row->_stockLayoutSpacing;
}

void GameplaySizeConstants::GetPieceSizeData(int dimension, float& boardPieceSize, float& deckPieceSize) {
    // The deck type can change the result for the same dimension: 4 gives 78 and 58.685 for Full,
    // but 78 and 70.42 for Static or Scrollable.
    const PieceConstants* row =
        FindByDeck(SizeTables().piece, dimension, "GameplaySizeConstants: No piece size data found for dimension ");
    const PieceConstants values = row ? *row : PieceConstants{};
    boardPieceSize = values._boardPieceSize;
    deckPieceSize = values._deckPieceSize;
}

}  // namespace Lexaline::Gameplay::Installers
