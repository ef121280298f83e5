#pragma once
// The pool of pieces, filled from the piece template and kept with at least 16 pieces; it grows on demand. A piece
// handed out for a level is set up at once (solution index, letters, sizes, the drag callbacks and where its hint
// messages go).

#include <string>

#include "Engine/Runtime/Template.h"
#include "Quillon/Pools/ObjectPool.h"
#include "_Game/Gameplay/Piece/Piece.h"

namespace Lexaline::Gameplay::PieceController {

class PiecePool : public Kovrin::Quillon::Pool::ObjectPool<Piece> {
public:
    static constexpr int MinimumCount = 16;

    GameplayContracts::IPiece* CreatePiece(Engine::GameObject* parentTransform, int solutionIndex,
                                           const std::string& pieceData, float boardPieceSize, float deckPieceSize,
                                           GameplayContracts::IPiece::PieceCallback onDragBegin,
                                           GameplayContracts::IPiece::PieceMoveCallback onDrag,
                                           GameplayContracts::IPiece::PieceMoveCallback onEndDrag,
                                           Piece::ShowInfoMessage onShowInfoMessage);

    // The procedural piece with the game's colours (letters, fixed pieces, hint colours by theme).
    static Engine::TemplatePtr PieceTemplate();
};

}  // namespace Lexaline::Gameplay::PieceController
