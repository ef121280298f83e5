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
    void OnPieceEndDrag(IPiece* piece, Engine::Vector2 position);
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

    void SpawnPieces();

private:
    struct LevelSpawnData;
    LevelSpawnData ReadLevel() const;
    IPiece* MakePiece(Engine::GameObject* parent, int solutionIndex, const std::string& text, float boardSize,
                      float deckSize);
    void SpawnInitially(const LevelSpawnData& level);
    void RestoreFrom(const SerializableData& record, const LevelSpawnData& level);
    void FinishSpawn(const LevelSpawnData& level);
    std::optional<SerializableData> LoadStoredRecord() const;
    void ResolveDrop(IPiece* piece, Engine::Vector2 position, bool forceReturn);
    void PlacePiece(DragEndDirection direction, IPiece* piece, bool invalidInput, int overrideDeckCell);
    void OnPlacement(DragEndDirection direction, IPiece* movingPiece, IPiece* replacedPiece,
                     GameplayContracts::IPieceManeuver* from, GameplayContracts::IPieceManeuver* to,
                     int highlightedCellIndex);
    void CountIfWrong(const IPiece* piece);
    void Save();
    void ShowInfoMessage(const std::string& text, InfoSize size, InfoType type);
    void ReplayEntryAnimations();
    GameplayContracts::IPieceManeuver* SourceManeuver(const IPiece& piece) const;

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

// The first-level pieces controller. Until the first-level tutorial exists it behaves as the regular controller.
class PiecesController_Tutorial : public PiecesController {};

}  // namespace Lexaline::Gameplay::PieceController
