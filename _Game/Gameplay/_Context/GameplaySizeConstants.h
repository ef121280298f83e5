#pragma once
// The fixed sizes (UI units of the gameplay canvas) of the board, the deck, the stock and the pieces, chosen by the
// deck type in use (DeckTypeController, read at every lookup) and the board's size in pieces. Square boards of 2 to 5
// pieces a side and the oblong 2x3, 3x4, 3x2 and 4x3 boards have rows; the stock has rows only for the static and
// scrollable decks (the full deck has no stock: zeros, nothing logged). A size without a row is logged as an error
// and answered with zeros, so the caller lays out an invisible part instead of failing. The tables are built on
// first use and never change.
//
// `dimension` is the larger board side in pieces (the larger of the letter rows and columns divided by 3).
//
//   Engine::Vector2 board, spacing; float cell;
//   GameplaySizeConstants::GetBoardSizeData(3, 4, board, cell, spacing);   // 3 piece rows, 4 columns: "4x3"

#include "Engine/Core/Math.h"

namespace Lexaline::Gameplay::Installers {

class GameplaySizeConstants {
public:
    struct BoardConstants {
        float _boardSize = 0;
        float _boardPieceSize = 0;
        Engine::Vector2 _boardLayoutSpacing{};
        float BoardSize() const { return _boardSize; }
        float BoardPieceSize() const { return _boardPieceSize; }
        Engine::Vector2 BoardLayoutSpacing() const { return _boardLayoutSpacing; }
    };
    struct RectBoardConstants {
        Engine::Vector2 _boardSize{};  // width, height
        float _boardPieceSize = 0;
        Engine::Vector2 _boardLayoutSpacing{};
        Engine::Vector2 BoardSize() const { return _boardSize; }
        float BoardPieceSize() const { return _boardPieceSize; }
        Engine::Vector2 BoardLayoutSpacing() const { return _boardLayoutSpacing; }
    };
    struct StockConstants {
        float _stockCellSize = 0;
        float _stockLayoutSpacing = 0;
        float StockCellSize() const { return _stockCellSize; }
        float StockLayoutSpacing() const { return _stockLayoutSpacing; }
    };
    struct DeckConstants {
        float _deckPieceSize = 0;
        float _deckHeight = 0;
        Engine::Vector2 _deckLayoutSpacing{};
        float DeckPieceSize() const { return _deckPieceSize; }
        float DeckHeight() const { return _deckHeight; }
        Engine::Vector2 DeckLayoutSpacing() const { return _deckLayoutSpacing; }
    };
    struct PieceConstants {
        float _boardPieceSize = 0;
        float _deckPieceSize = 0;
        float BoardPieceSize() const { return _boardPieceSize; }
        float DeckPieceSize() const { return _deckPieceSize; }
    };

    // Counts in pieces. A square board of a listed side uses the square table; anything else the oblong table under
    // the key "<columns>x<rows>".
    static void GetBoardSizeData(int rowCount, int columnCount, Engine::Vector2& boardSize, float& boardPieceSize,
                                 Engine::Vector2& spacing);
    static void GetDeckSizeData(int dimension, float& deckPieceSize, float& deckHeight, Engine::Vector2& spacing);
    static void GetStockSizeData(int dimension, float& stockCellSize, float& stockSpacing);
    static void GetPieceSizeData(int dimension, float& boardPieceSize, float& deckPieceSize);
};

}  // namespace Lexaline::Gameplay::Installers
