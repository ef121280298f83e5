#pragma once
// The heart of a level. It builds the level's pieces from the level catalogue and lays them out (the initially opened
// pieces fixed in their own board cells, the rest in the deck), or restores the positions saved from an earlier visit;
// it takes every piece's begin, drag and end events and fans them out to the maneuvers "Board", "Deck", "Stock" and
// "PieceController" (the dragging layer); it resolves every drop (place, swap, return, send to the deck), counts the
// drops that leave a piece on a board cell not its own, saves the positions (and the timer) after every drop, sends
// PieceDragEnded, and judges a full board: LevelCompleted when every piece is home, else LevelNotCompletedCheck.
//
// Every drop ends in this order: placement, the end-drag notices (dragging layer, board, deck, stock), the save,
// PieceDragEnded, then the completion check when the board has no empty cell.
//
// Choices beyond the letter, each a mended fault:
// - A stored record is checked whole first (PiecesControllerData.h); any mismatch (count, state, cell range, a cell
//   used twice, a missing entry, unreadable text) logs a warning and the initial layout is built: one bad entry never
//   aborts the spawn or puts two pieces into one cell.
// - The input lock taken while a piece is dragged cancels the drag (the drag handler reports the end at once): the
//   piece goes back to the cell it was lifted from, as an invalid drop, so it is never left in no holder; a piece
//   still being dragged when the positions are saved is saved under the holder it was lifted from.
// - The lower-screen rule (a board piece dropped off every cell in the lowest quarter of the screen goes to the
//   deck's first empty cell) compares screen pixels with screen pixels: the piece's world position is taken to the
//   screen through the scene's camera first.
//
// The scene services (maneuvers, holder transforms, board, deck, timer) are looked up through the controller's
// context on every use; the protected virtual Scene* members are that look-up, which a test may answer itself.
// Main thread only; one piece is dragged at a time (multi-touch is off).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "_Game/AnimationConstants/GameplayPlayAreaEntryAnimationConstants.h"
#include "_Game/AnimationConstants/PieceSwapAnimationConstants.h"
#include "_Game/Gameplay/PieceController/GameplaySessionContracts.h"
#include "_Game/Gameplay/PieceController/PiecePool.h"
#include "_Game/Gameplay/PieceController/PiecesControllerData.h"
#include "_Game/GameplayContracts/IBoardController.h"
#include "_Game/GameplayContracts/IDeckController.h"
#include "_Game/GameplayContracts/IPiecesController.h"
#include "_Game/Levels/LevelDataInterfaces.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::Gameplay::PieceController {

class PiecesController : public GameplayContracts::IPiecesController,
                         public GameplayContracts::ISolutionChecker,
                         public GameplayContracts::IMoveCountData,
                         public Kovrin::Quillon::ServiceLocator::IInitializable,
                         public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    using IPiece = GameplayContracts::IPiece;
    using DragEndDirection = GameplayContracts::DragEndDirection;

    static constexpr const char* SAVE_KEY = "PiecesControllerData";
    static constexpr float InfoMessageDuration = 1.5f;
    static constexpr const char* CountMismatchWarning =
        "PiecesController: Loadable data pieces count does not match current level pieces count. Spawning pieces "
        "initially.";

    enum class Signal { PieceDragEnded, LevelCompleted, LevelNotCompletedCheck };

    PiecesController() = default;
    ~PiecesController() override;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_levelDataProvider);
        in(_playerLevelDataProvider);
        in(_piecePool);
        in.Optional(_feedbackController);
        in.Optional(_swapAnimationConstants);
        in.Optional(_inAnimationPiecesAttacher);
        in.Optional(_openAnimation);
    }

    void Initialize() override;
    void Dismiss() override;

    // ---- IPiecesController ----
    GameplayContracts::IPieceData* GetPieceBySolutionIndex(int solutionIndex) const override;
    const std::vector<IPiece*>& GetAllPieces() const override { return _pieces; }
    void ReturnToPool() override;
    void Respawn() override;
    void RandomlyPlaceDeckPiecesOnEmptyBoard() override;
    void SaveCurrentState() override { Save(); }
    bool ControlSolutionState() const override;
    int IncorrectMoveCount() const override { return _incorrectMoveCount; }

    // Up to 4 deck pieces take positions 0..3; with more, the first half of the flattened layout the even positions
    // and the rest the odd ones (the column-major order of a two-row deck).
    void AssignInitialDeckPositions(const GameplayContracts::DeckLayout& deckLayoutRowIndices, int deckPiecesCount);
    void CheckLevelCompletionIfBoardIsFull();

    // The piece callbacks (public so tests and the admin fill can drive them).
    void OnPieceDragBegin(IPiece* piece);
    void OnPieceDrag(IPiece* piece, Engine::Vector2 position);
    virtual void OnPieceEndDrag(IPiece* piece, Engine::Vector2 position);
    IPiece* DraggedPiece() const { return _draggedPiece; }

    // The generator of the admin fill; unset: a fresh generator seeded from the device's entropy.
    static std::function<int(int)>& RandomSourceForTesting();

protected:
    virtual GameplayContracts::IPieceManeuver* SceneManeuver(const char* id) const;
    virtual Engine::GameObject* SceneHolderTransform(const char* id) const;
    virtual GameplayContracts::IBoardController* SceneBoard() const;
    virtual GameplayContracts::IDeckController* SceneDeck() const;
    virtual IGameplayTimer* SceneTimer() const;
    virtual void SendSignal(Signal signal);
    // The piece's height on the screen in pixels (the scene camera's view of its world position).
    virtual float ScreenHeightOf(const IPiece& piece) const;

    virtual void SpawnPieces();
    // What a piece's own info message does: shown in the info banner for InfoMessageDuration.
    virtual void ShowInfoMessage(const std::string& text, InfoSize size, InfoType type);

    // The current level as the spawn reads it: piece texts, the pieces that start on the board, the deck rows, the
    // board size in letters and the piece sizes for it.
    struct LevelSpawnData {
        std::vector<std::string> texts;
        std::vector<int> opened;
        GameplayContracts::DeckLayout deckLayout;
        Levels::BoardSize size;
        float boardPieceSize = 0, deckPieceSize = 0;
        int Count() const { return static_cast<int>(texts.size()); }
        int DeckCount() const { return Count() - static_cast<int>(opened.size()); }
        bool IsOpened(int k) const;
    };
    LevelSpawnData ReadLevel() const;
    // A piece from the pool with this controller's drag callbacks; null without a pool.
    IPiece* MakePiece(Engine::GameObject* parent, int solutionIndex, const std::string& text, float boardSize,
                      float deckSize);
    // The level's initial layout: the opened pieces set on their own board cells, the others added to the deck (each
    // then handed to `onDeckPiece` when given), then the deck told that all pieces are spawned.
    void LayOutInitially(const LevelSpawnData& level, const std::function<void(IPiece*)>& onDeckPiece);
    static const char* DirectionName(DragEndDirection direction);
    // What a drop is over: the holders' maneuvers, which of them has a highlighted cell (none for a drop forced back)
    // and the holder the piece was lifted from.
    struct DropTargets {
        GameplayContracts::IPieceManeuver *board = nullptr, *deck = nullptr, *stock = nullptr;
        bool onBoard = false, onDeck = false, inStock = false;
        GameplayContracts::CellHolderType from = GameplayContracts::CellHolderType::Stock;
        // The holder dropped on: the board, else the stock, else the deck.
        GameplayContracts::CellHolderType To() const {
            return onBoard   ? GameplayContracts::CellHolderType::Board
                   : inStock ? GameplayContracts::CellHolderType::Stock
                             : GameplayContracts::CellHolderType::Deck;
        }
        bool Invalid() const { return !onBoard && !onDeck && !inStock; }
    };
    DropTargets ReadDropTargets(const IPiece& piece, bool forceReturn) const;
    // Whether the piece is in the lowest quarter of the screen (screen pixels, 0 at the bottom).
    bool InLowestScreenQuarter(const IPiece& piece) const;
    static void LogDrop(DragEndDirection direction, bool invalidInput);
    // The drag is over: no piece is dragged, and the dragging layer, board, deck and stock hear its end.
    void EndDragOnManeuvers(IPiece* piece, Engine::Vector2 position, DragEndDirection direction);
    void ReplayEntryAnimations();
    // The maneuver of the holder the piece was lifted from (board, deck, else stock).
    GameplayContracts::IPieceManeuver* SourceManeuver(const IPiece& piece) const;
    // Plays the placement effect, snaps the moving piece into the target cell (the replaced one, if any, into the
    // moving piece's old cell) and counts every piece left on a wrong board cell.
    void OnPlacement(DragEndDirection direction, IPiece* movingPiece, IPiece* replacedPiece,
                     GameplayContracts::IPieceManeuver* from, GameplayContracts::IPieceManeuver* to,
                     int highlightedCellIndex);
    // Puts a piece whose drop was refused back into the cell it was lifted from (`origin->CancelDrag`) and lets it fly
    // there from where it was let go: over the in-animation layer, for DropReturnDuration with the swap's ease, seated
    // in its cell again on landing (unless it was lifted again meanwhile).
    void ReturnToOrigin(IPiece* piece, GameplayContracts::IPieceManeuver* origin);
    // How long a refused piece flies back to its cell, in seconds.
    static constexpr float DropReturnDuration = 0.2f;
    // The admin fill's plan carried out from the deck to the board with the random source; false (after logging
    // `nothingToPlaceMessage`) when there is nothing to place.
    bool PlaceDeckPiecesRandomly(const char* nothingToPlaceMessage);
    IGameplayInfoBanner* InfoBanner() const { return _feedbackController; }
    Player::IPlayerLevelDataProvider* PlayerLevels() const { return _playerLevelDataProvider; }
    const AnimationConstants::GameplayPlayAreaEntryAnimationConstants* OpenAnimation() const { return _openAnimation; }
    std::vector<IPiece*>& Pieces() { return _pieces; }
    void ResetPieces() {
        _pieces.clear();
        _incorrectMoveCount = 0;
        _draggedPiece = nullptr;
    }

private:
    void SpawnInitially(const LevelSpawnData& level);
    void RestoreFrom(const SerializableData& record, const LevelSpawnData& level);
    void FinishSpawn(const LevelSpawnData& level);
    std::optional<SerializableData> LoadStoredRecord() const;
    void ResolveDrop(IPiece* piece, Engine::Vector2 position, bool forceReturn);
    void PlacePiece(DragEndDirection direction, IPiece* piece, bool invalidInput, int overrideDeckCell);
    void CountIfWrong(const IPiece* piece);
    void Save();

    Levels::ILevelDataProvider* _levelDataProvider = nullptr;
    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
    PiecePool* _piecePool = nullptr;
    IGameplayInfoBanner* _feedbackController = nullptr;
    AnimationConstants::PieceSwapAnimationConstants* _swapAnimationConstants = nullptr;
    GameplayContracts::IInAnimationPiecesAttacher* _inAnimationPiecesAttacher = nullptr;
    AnimationConstants::GameplayPlayAreaEntryAnimationConstants* _openAnimation = nullptr;

    std::vector<IPiece*> _pieces;
    int _incorrectMoveCount = 0;
    std::optional<SerializableData> _loadableData;
    IPiece* _draggedPiece = nullptr;
    Kovrin::Quillon::ServiceLocator::ScopedFollow _randomFill, _replayEntry;
};

}  // namespace Lexaline::Gameplay::PieceController
