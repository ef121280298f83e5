/*
 * Moves a flying piece into a canvas layer: the controller sets the layer's sorting first and then
 * re-parents the piece, and does neither when there is no view.
 */
#include "_Game/Gameplay/InAnimationPieces/InAnimationPieces.h"

namespace Lexaline::Gameplay::InAnimationPieces {

void View::AttachPiece(GameplayContracts::IPiece* piece) {
    if (!piece || !piece->Transform()) return;
    piece->Transform()->SetParent(GetGameObject(), true);
}

void View::SetSorting(const std::string& sortingLayerName, int sortingOrder) {
    // Without a canvas the sorting is skipped, yet the controller still moves the piece in.
    if (!_canvas) return;
    _canvas->SetOverrideSorting(true);
    if (!sortingLayerName.empty()) _canvas->SetSortingLayerName(sortingLayerName);
    _canvas->SetSortingOrder(sortingOrder);
}

void ViewController::AttachPiece(GameplayContracts::IPiece* piece, const std::string& sortingLayerName,
                                 int sortingOrder) {
    IView* layer = view();
    if (!layer) return;
    layer->SetSorting(sortingLayerName, sortingOrder);
    layer->AttachPiece(piece);
}

}  // namespace Lexaline::Gameplay::InAnimationPieces
