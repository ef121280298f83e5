#pragma once
// The full deck (deck type 1): every deck piece on screen. The grid has one row per row of the level's full-deck
// layout and as many columns as its first row has entries; the pieces stand where the layout puts them, and each row
// that is not full is centred (its k pieces start at column floor((C - k) / 2)). Nothing moves on its own during
// play: a piece dragged out leaves its cell empty, pieces coming back fill the cell they are dropped on or the first
// empty cell row by row. A restore puts pieces back into their stored cells without centring.
//
// The grid keeps the template's constraint (the full template's is a fixed column count, set to the first row's
// length). Layout entries beyond the first row's length get no cell; their pieces take the first empty cell (or stay only in
// the piece list when the grid is full), with a warning naming the level.

#include "Quillon/Views/ViewSource.h"
#include "_Game/Gameplay/Deck/Base/DeckView.h"
#include "_Game/Gameplay/Deck/Base/DeckViewController.h"

namespace Lexaline::Gameplay::Deck::Full {

class IView : public virtual Base::IView {};

class View : public Base::View, public virtual IView {
public:
    void PullPiecesFront(bool) override {}
    void EmptyCellAndShift(int) override {}
    GameplayContracts::IndexSet GetVisibleDeckPieceSolutionIndices() override;

protected:
    void InitializeGrid(int rows, int columns) override;
    void ArrangePiecesInitially() override;
};

class ViewController : public Base::ViewController<IView> {};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

}  // namespace Lexaline::Gameplay::Deck::Full
