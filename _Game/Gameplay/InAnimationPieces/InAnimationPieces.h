#pragma once
// The in-animation layer: a screen-wide container with a canvas of its own that a piece flying on its own (pushed out
// by a swap, sent back before a hint) is moved into for the flight, keeping its world position, so it draws above the
// rest with the chosen sorting. The sorting belongs to the whole layer: the last AttachPiece decides it for every
// piece inside. Pieces leave the layer when a cell takes them at the end of the flight.

#include <string>

#include "Engine/Ui/Canvas.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/GameplayContracts/GameplayContracts.h"

namespace Lexaline::Gameplay::InAnimationPieces {

class IView {
public:
    virtual ~IView() = default;
    virtual void AttachPiece(GameplayContracts::IPiece* piece) = 0;
    virtual void SetSorting(const std::string& sortingLayerName, int sortingOrder) = 0;
};

class View : public Engine::Component, public IView {
public:
    void SetCanvas(Engine::Canvas* canvas) { _canvas = canvas; }
    // Reparents the piece under the layer, keeping its world position.
    void AttachPiece(GameplayContracts::IPiece* piece) override;
    // Overrides the inherited sorting; an empty layer name keeps the canvas's layer; the order is always taken.
    void SetSorting(const std::string& sortingLayerName, int sortingOrder) override;

private:
    Engine::Canvas* _canvas = nullptr;
};

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public GameplayContracts::IInAnimationPiecesAttacher,
                       public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    void Build() override {}
    // Opens the layer at once (forced, queue priority 0).
    void Initialize() override { Open(true, 0); }
    void AttachPiece(GameplayContracts::IPiece* piece, const std::string& sortingLayerName,
                     int sortingOrder) override;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

}  // namespace Lexaline::Gameplay::InAnimationPieces
