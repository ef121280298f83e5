#pragma once
// The deck controller every layout uses: a cell-holder controller (drag-target protocol "Deck") that implements the
// deck contract by forwarding to its layout's view while that view is open.
//
// While the view is not open, the operations that change the deck log "DeckViewController: <Operation> called when
// deck is not open!" and do nothing; the queries answer -1, 0, an empty set or list, the zero vector or false; the
// looks (hide, show, offset, reveal, undim, reset) do nothing at all, so a reveal's onComplete is not called.
//
// After every drop the pieces controller calls OnEndDrag on all four maneuvers; the deck then pulls waiting pieces
// forward (animated) when the drag left the deck for the board or the stock, or brought a board piece to the deck.
//
// Initialize opens the view at once (forced, queue priority 0), plays the entry fade and follows LevelCompleted at
// the order of the level-completed animation (the deck fades out) and the admin replay of entry animations.

#include <string>

#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/GameplayContracts/IDeckController.h"
#include "_Game/GlobalSignals/Animations/AnimationsSignals.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/Gameplay/Cell/CellHolderController.h"
#include "_Game/Gameplay/Deck/Base/DeckView.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Gameplay::Deck::Base {

template <class TView>
class ViewController : public CellHolderController<TView>,
                       public GameplayContracts::IDeckController,
                       public Kovrin::Quillon::ServiceLocator::IDismissible {
    static_assert(std::is_base_of_v<IView, TView>, "a deck layout's view contract extends the deck view contract");
    using Base = CellHolderController<TView>;

public:
    using IPiece = GameplayContracts::IPiece;
    using DragEndDirection = GameplayContracts::DragEndDirection;
    using PositionState = GameplayContracts::PositionState;

    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    PositionState HolderPositionState() const override { return PositionState::InDeck; }

    void Initialize() override {
        this->Open(true, 0);
        if (TView* view = DeckView()) view->PlayEntryAnimation();
        namespace SL = Kovrin::Quillon::ServiceLocator;
        SL::ContextExtensions::FollowEvent<GlobalSignals::Level::LevelCompleted>(
            this, ENGINE_CALLBACK(this, ViewController, OnLevelCompleted),
            GlobalSignals::Level::LevelCompletedPriorityOrder::PLAY_LEVEL_COMPLETED_ANIMATION);
        SL::ContextExtensions::FollowEvent<GlobalSignals::Animations::ReplayEntryAnimationsAdmin>(
            this, ENGINE_CALLBACK(this, ViewController, OnReplayEntryAnimations), 0);
    }

    void Dismiss() override {
        namespace SL = Kovrin::Quillon::ServiceLocator;
        try {
            SL::ContextExtensions::UnfollowEvent<GlobalSignals::Level::LevelCompleted>(
                this, ENGINE_CALLBACK(this, ViewController, OnLevelCompleted));
            SL::ContextExtensions::UnfollowEvent<GlobalSignals::Animations::ReplayEntryAnimationsAdmin>(
                this, ENGINE_CALLBACK(this, ViewController, OnReplayEntryAnimations));
        } catch (...) {
        }
    }

    void OnLevelCompleted() {
        if (TView* view = OpenView("OnLevelComplete")) view->Disappear();
    }
    void OnReplayEntryAnimations() {
        if (TView* view = OpenViewQuiet()) view->PlayEntryAnimation();
    }

    // ----- the deck contract -----
    void AddPiece(IPiece* piece) final {
        if (TView* view = OpenView("AddPiece")) view->AddPiece(piece);
    }
    void EmptyCellAndShift(int cellIndex) final {
        if (TView* view = OpenView("EmptyCellAndShift")) view->EmptyCellAndShift(cellIndex);
    }
    void DisplaceToFirstEmptyCell(int cellIndex) final {
        if (TView* view = OpenView("DisplaceToFirstEmptyCell")) view->DisplaceToFirstEmptyCell(cellIndex);
    }
    void AfterAllPiecesLoaded(int deckCount, int placedCount, const DeckLayout& layout) final {
        if (TView* view = OpenView("AfterAllPiecesLoaded")) view->AfterAllPiecesLoaded(deckCount, placedCount, layout);
    }
    void AfterAllPiecesSpawned(int deckCount, int placedCount, const DeckLayout& layout) final {
        if (TView* view = OpenView("AfterAllPiecesSpawned")) view->AfterAllPiecesSpawned(deckCount, placedCount, layout);
    }
    void PlacePieceInCell(IPiece* piece, int cellIndex) final {
        if (TView* view = OpenView("PlacePieceInCell")) view->PlacePieceInCell(piece, cellIndex);
    }
    int GetFirstEmptyCellIndex() final {
        TView* view = OpenViewQuiet();
        return view ? view->GetFirstEmptyCellIndex() : -1;
    }
    int VisibleCellCount() const final {
        TView* view = OpenViewQuiet();
        return view ? view->VisibleCellCount() : 0;
    }
    Engine::Vector3 GetCellWorldPosition(int cellIndex) final {
        TView* view = OpenViewQuiet();
        return view ? view->GetCellWorldPosition(cellIndex) : Engine::Vector3{};
    }
    // The maneuver's own query (the nearest-cell protocol) keeps the holder search.
    Engine::Vector3 GetCellWorldPosition(int cellIndex) const override { return Base::GetCellWorldPosition(cellIndex); }
    IndexSet GetVisibleDeckPieceSolutionIndices() final {
        TView* view = OpenViewQuiet();
        return view ? view->GetVisibleDeckPieceSolutionIndices() : IndexSet{};
    }
    std::vector<int> GetEmptyDeckCellIndicesColumnFirst() final {
        TView* view = OpenViewQuiet();
        return view ? view->GetEmptyDeckCellIndicesColumnFirst() : std::vector<int>{};
    }
    bool TryPrepareVisibleCellForHintReturn(BoardStateSnapshot boardSnapshot, int& targetDeckCellIndex) final {
        targetDeckCellIndex = -1;
        TView* view = OpenViewQuiet();
        return view ? view->TryPrepareVisibleCellForHintReturn(boardSnapshot, targetDeckCellIndex) : false;
    }
    void HideDeck() final {
        if (TView* view = OpenViewQuiet()) view->HideDeck();
    }
    void ShowDeck(bool animate, float duration, Engine::Ease ease) final {
        if (TView* view = OpenViewQuiet()) view->ShowDeck(animate, duration, ease);
    }
    void SetDeckOffset(float yOffset, bool animate, float duration, Engine::Ease ease) {
        if (TView* view = OpenViewQuiet()) view->SetDeckOffset(yOffset, animate, duration, ease);
    }
    void RevealPiecesFromTarget(int targetSolutionIndex, float targetAlpha, float othersAlpha, float revealDelay,
                                float fadeDuration, Engine::Ease ease, std::function<void()> onComplete) final {
        if (TView* view = OpenViewQuiet()) {
            view->RevealPiecesFromTarget(targetSolutionIndex, targetAlpha, othersAlpha, revealDelay, fadeDuration, ease,
                                         std::move(onComplete));
        }
    }
    void UndimAllPieces() final {
        if (TView* view = OpenViewQuiet()) view->UndimAllPieces();
    }
    void ClearForReset() final {
        if (TView* view = OpenViewQuiet()) view->ClearForReset();
    }

    // ----- the drag-target protocol -----
    void OnEndDrag(IPiece* piece, Engine::Vector2 position, DragEndDirection direction) override {
        TView* view = OpenView("OnEndDrag");
        if (!view) return;
        Base::OnEndDrag(piece, position, direction);
        if (PullsAfter(direction)) view->PullPiecesFront(true);
    }
    void CancelDrag(IPiece* piece) override {
        if (!OpenView("CancelDrag")) return;
        Base::CancelDrag(piece);
        if (piece) piece->SendBackToDeck();
    }
    void SnapPiece(IPiece* piece, int cellIndex) override {
        if (!OpenView("SnapPiece")) return;
        Base::SnapPiece(piece, cellIndex);
        if (piece) piece->SendBackToDeck();
    }

    // A drag that left the deck for the board or the stock, or brought a board piece to the deck.
    static constexpr bool PullsAfter(DragEndDirection direction) {
        return direction == DragEndDirection::DeckToBoard || direction == DragEndDirection::DeckToStock ||
               direction == DragEndDirection::BoardToDeck;
    }

protected:
    // The layout's view while the controller is open in the framework's sense; tests may answer it themselves.
    virtual TView* DeckView() const { return this->view(); }

    TView* OpenViewQuiet() const { return this->IsHolderOpen() ? DeckView() : nullptr; }
    TView* OpenView(const char* operation) const {
        TView* view = OpenViewQuiet();
        if (!view) {
            Utilities::MyLog::LogError(std::string("DeckViewController: ") + operation +
                                       " called when deck is not open!");
        }
        return view;
    }
};

}  // namespace Lexaline::Gameplay::Deck::Base
