#pragma once
// The board: the target grid of a level, one cell per piece position, cell k the home of piece k (column-major
// indices, row + column * rowCount).
//
// Board::Cell  a board cell: a checkerboard look from two materials shared by every board cell of the run (made once
//              from the cell template's remap material, never when that uses the default UI shader), recoloured for
//              the current meta place; a highlight while it is the drop target; the nine letter slots where hint
//              letters appear; and the move notation: taking a piece writes "|cell:solution" (not for an initially
//              placed piece), being emptied writes "|cell:-1". A cell whose piece still sits in it (that piece's
//              board index is the cell) refuses another piece with an error instead of orphaning the first.
// Board::View  builds the grid of cells from the level's letter size (rows / 3 by columns / 3, sized by the size
//              table and scaled by the screen's board scale), answers the board queries and the snapshot, keeps the
//              hint letters it shows and plays the board's fades.
// Board::ViewController  IBoardController and the maneuver "Board": opens the view when the gameplay scene starts,
//              builds the grid for the current level, fades the board in and follows the level-end signals. While
//              it is not open its members log the errors the contract lists and do nothing.
// Board::IViewFactory  the board view factory (a class, despite the name); it remembers the one view it spawned.
//
// Main thread only.

#include <string>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/LayoutGroups.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/GameplayPlayAreaEntryAnimationConstants.h"
#include "_Game/AnimationConstants/HintAnimationConstants.h"
#include "_Game/AnimationConstants/Interfaces.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/Gameplay/Board/HintLetter.h"
#include "_Game/Gameplay/Cell/Cell.h"
#include "_Game/Gameplay/Cell/CellHolder.h"
#include "_Game/Gameplay/Cell/CellHolderController.h"
#include "_Game/GameplayContracts/IBoardController.h"
#include "_Game/Levels/LevelDataInterfaces.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::Gameplay::Board {

class Cell : public Gameplay::Cell {
public:
    static constexpr Engine::Color ODD_CELL_FILL_COLOR{0.99607843f, 0.99607843f, 1, 1};
    static int FILL_COLOR_ID();
    static int BORDER_COLOR_ID();

    // The cell template's data.
    struct Looks {
        Engine::MaterialPtr cellRemapMaterial;
        Art::PlaceIndexColorDict oddCellBorderColors, evenCellFillColors, evenCellBorderColors, cellHighlightColors;
    };
    void SetLooks(Looks looks) { _looks = std::move(looks); }
    // The nine letter slots in the order of a piece's text (row by row) and the grid that lays them out 3 x 3.
    void SetLetterSlots(std::vector<Engine::RectTransform*> letterParents, Engine::GridLayoutGroup* letterGrid);

    using Gameplay::Cell::Set;
    void Set(GameplayContracts::IPiece* piece) override;
    void Clear() override;
    void Select() override;
    void Deselect() override;

    // A hint letter in slot letterIndex, from the pool; null (nothing shown) for a slot outside the nine or without
    // a pool.
    HintLetter* ShowLetter(int letterIndex, const std::string& letter,
                           const AnimationConstants::HintAnimationConstants& animationConstants,
                           HintLetterPool* hintLetterPool);
    HintLetter* ShowRestoredLetter(int letterIndex, const std::string& letter,
                                   const AnimationConstants::GameplayPlayAreaEntryAnimationConstants& entryConstants,
                                   HintLetterPool* hintLetterPool);
    // The world position of a letter slot; the cell's own position for a slot that does not exist.
    Engine::Vector3 GetLetterWorldPosition(int letterIndex);
    // The checkerboard look of the current meta place (run after placement and at every place change).
    void SetChangeableView();

    void Awake() override;
    void OnDestroy() override;

    bool IsOdd() const { return (RowIndex() + ColumnIndex()) % 2 == 1; }
    Engine::Color HighlightColor() const { return _highlightColor; }
    bool IsLetterGridSized() const { return _isSizeSet; }
    int LetterSlotCount() const { return static_cast<int>(_letterParents.size()); }

    // The two shared materials (null until a cell with a usable source made them).
    static const Engine::MaterialPtr& OddMaterial();
    static const Engine::MaterialPtr& EvenMaterial();
    static void ResetSharedMaterialsForTesting();

    // The procedural cell: a rounded-rect image with fill and border colours, nine letter slots under a 3 x 3 grid.
    static Engine::TemplatePtr CreateTemplate();

private:
    void EnsureMaterialsCreated();
    void EnsureLetterGridSized();
    template <class Reveal>
    HintLetter* SpawnLetter(int letterIndex, HintLetterPool* pool, Reveal reveal);

    Looks _looks;
    std::vector<Engine::RectTransform*> _letterParents;
    Engine::GridLayoutGroup* _letterGridLayoutGroup = nullptr;
    Engine::Color _highlightColor{1, 1, 1, 1};
    bool _isSizeSet = false;
    bool _following = false;
};

class IView {
public:
    virtual ~IView() = default;
    virtual void PlayEntryAnimation() = 0;
    virtual void OnLevelWinAnimation() = 0;
    virtual void OnLevelEndToMainMenuAnimation() = 0;
    virtual void InitializeGrid(int rows, int columns) = 0;
    virtual std::vector<int> GetCellsSolutionIndices() const = 0;
    virtual std::vector<int> GetEmptyCellsIndices() const = 0;
    virtual void SetPiece(GameplayContracts::IPiece* piece) = 0;
    virtual void ShowLetterInPiece(int pieceIndex, int letterIndex, const std::string& letter) = 0;
    virtual void ShowRestoredLetterInPiece(int pieceIndex, int letterIndex, const std::string& letter) = 0;
    virtual void ClearAllCells() = 0;
    virtual void RemovePiece(GameplayContracts::IPiece* piece) = 0;
    virtual void ReturnToPool() = 0;
    virtual GameplayContracts::BoardStateSnapshot GetBoardStateSnapshot() const = 0;
    virtual Engine::Vector3 GetCellWorldPosition(int cellIndex) const = 0;
    virtual Engine::Vector3 GetLetterWorldPosition(int cellIndex, int charIndex) const = 0;
};

class View : public CellHolder, public IView {
public:
    // The height share of the screen the board's centre is anchored at.
    static constexpr float BoardAnchorY = 0.62f;
    // The view template's parts.
    struct Parts {
        Engine::CanvasGroup* viewCanvasGroup = nullptr;
        Engine::RectTransform* boardRectTransform = nullptr;
        Engine::GridLayoutGroup* gridLayoutGroup = nullptr;
        Engine::Image* boardBg = nullptr;
        Art::PlaceIndexColorDict boardBackgroundColors;
        Engine::TemplatePtr cellTemplate;
    };

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in.Optional(_levelEndDisappearAnimation);
        in.Optional(_hintAnimationConstants);
        in.Optional(_openAnimation);
        in.Optional(_hintLetterPool);
        in.Optional(_notationTracker);
    }
    // The services the container would inject, for a view made outside a context (tests, benchmarks).
    void SetServices(GameplayContracts::INotationTracker* tracker, HintLetterPool* pool,
                     AnimationConstants::HintAnimationConstants* hint,
                     AnimationConstants::GameplayPlayAreaEntryAnimationConstants* entry,
                     AnimationConstants::IGameplayLevelEndDisappearAnimation* levelEnd) {
        _notationTracker = tracker;
        _hintLetterPool = pool;
        _hintAnimationConstants = hint;
        _openAnimation = entry;
        _levelEndDisappearAnimation = levelEnd;
    }
    void SetParts(Parts parts);
    void Initialize() {}
    void Dismiss();

    void PlayEntryAnimation() override;
    void OnLevelWinAnimation() override;
    void OnLevelEndToMainMenuAnimation() override;
    void InitializeGrid(int rows, int columns) override;
    std::vector<int> GetCellsSolutionIndices() const override;
    std::vector<int> GetEmptyCellsIndices() const override;
    void SetPiece(GameplayContracts::IPiece* piece) override;
    void ShowLetterInPiece(int pieceIndex, int letterIndex, const std::string& letter) override;
    void ShowRestoredLetterInPiece(int pieceIndex, int letterIndex, const std::string& letter) override;
    void ClearAllCells() override;
    void RemovePiece(GameplayContracts::IPiece* piece) override;
    void ReturnToPool() override;
    GameplayContracts::BoardStateSnapshot GetBoardStateSnapshot() const override;
    Engine::Vector3 GetCellWorldPosition(int cellIndex) const override;
    Engine::Vector3 GetLetterWorldPosition(int cellIndex, int charIndex) const override;

    void Awake() override;
    void OnDestroy() override;

    const std::vector<HintLetter*>& ActiveHintLetters() const { return _activeHintLetters; }
    Engine::CanvasGroup* ViewCanvasGroup() const { return _parts.viewCanvasGroup; }
    Engine::RectTransform* BoardRect() const { return _parts.boardRectTransform; }

    // The procedural board view: an opacity group over a centred board panel (rounded background, cell grid).
    static Engine::TemplatePtr CreateTemplate();

private:
    void ApplyBackgroundColor();
    void KillTweens();
    Cell* BoardCell(int cellIndex) const;
    void FitBetweenTrayAndBanner(int dimension, float boardHeight);

    Parts _parts;
    AnimationConstants::IGameplayLevelEndDisappearAnimation* _levelEndDisappearAnimation = nullptr;
    AnimationConstants::HintAnimationConstants* _hintAnimationConstants = nullptr;
    AnimationConstants::GameplayPlayAreaEntryAnimationConstants* _openAnimation = nullptr;
    HintLetterPool* _hintLetterPool = nullptr;
    GameplayContracts::INotationTracker* _notationTracker = nullptr;
    Engine::Tween _levelEndDisappearTween, _entryFadeTween;
    std::vector<HintLetter*> _activeHintLetters;
    bool _following = false;
};

class ViewController : public CellHolderController<IView>,
                       public GameplayContracts::IBoardController,
                       public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    using Base = CellHolderController<IView>;
    static constexpr int CELLS_PER_GROUP = 3;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_levelDataProvider);
        in(_playerLevelDataProvider);
        Base::Resolve(in);
    }
    // The services the container would inject (tests).
    void SetLevelServices(Levels::ILevelDataProvider* levels, Player::IPlayerLevelDataProvider* player) {
        _levelDataProvider = levels;
        _playerLevelDataProvider = player;
    }

    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    void Build() override {}
    GameplayContracts::PositionState HolderPositionState() const override {
        return GameplayContracts::PositionState::PlacedOnBoard;
    }
    void Initialize() override;
    void Dismiss() override;

    // ---- IBoardController ----
    GameplayContracts::BoardDimension BoardDimension() const override;
    int BoardSize() const override { return BoardDimension().MaxDimension(); }
    void SetPiece(GameplayContracts::IPiece* piece) override;
    std::vector<int> GetCellsSolutionIndices() const override;
    std::vector<int> GetEmptyCellsIndices() const override;
    void ShowLetterInPiece(int pieceIndex, int letterIndex, const std::string& letter) override;
    void ShowRestoredLetterInPiece(int pieceIndex, int letterIndex, const std::string& letter) override;
    void ClearAllCells() override;
    void RemovePiece(GameplayContracts::IPiece* piece) override;
    void ReturnToPool() override;
    GameplayContracts::BoardStateSnapshot GetBoardStateSnapshot() const override;
    // The board's own query (the maneuver's GetCellWorldPosition stays the holder search).
    Engine::Vector3 GetCellWorldPosition(int cellIndex) const override;
    Engine::Vector3 GetLetterWorldPosition(int cellIndex, int charIndex) const override;

    // Builds the view's grid from the current level's letter size.
    void SetGrid();

protected:
    // Open in the framework's sense; a seam for tests.
    virtual bool IsBoardOpen() const { return this->isOpen(); }
    virtual IView* BoardView() const { return this->view(); }
    // The error logged when the level is completed on a closed board.
    virtual const char* LevelCompleteOnClosedError() const {
        return "BoardViewController: OnLevelComplete called when board is not open!";
    }
    // LevelCompleted: the view's win animation, or the error on a closed board.
    void OnLevelCompleted();

private:
    IView* OpenView() const { return IsBoardOpen() ? BoardView() : nullptr; }
    void OnLevelEndToMainMenuClicked();
    void OnReplayEntryAnimations();

    Levels::ILevelDataProvider* _levelDataProvider = nullptr;
    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
    Kovrin::Quillon::ServiceLocator::ScopedFollow _levelCompleted, _levelEndToMainMenu, _replayEntry;
};

// The first-level board controller: the regular one, except that clearing all cells and returning the board's pieces
// to the pool do nothing (on the first level the pieces controller returns the pieces, and the level is never reset),
// and a removal or a completed level on a closed board logs under this controller's name.
class ViewController_Tutorial : public ViewController {
public:
    static constexpr const char* RemoveOnClosedError = "BoardViewController_Tutorial: RemovePiece called when board is not open!";
    static constexpr const char* CompleteOnClosedError =
        "BoardViewController_Tutorial: OnLevelComplete called when board is not open!";

    void ClearAllCells() override {}
    void ReturnToPool() override {}
    void RemovePiece(GameplayContracts::IPiece* piece) override;

protected:
    const char* LevelCompleteOnClosedError() const override { return CompleteOnClosedError; }
};

class IViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {
public:
    using Kovrin::Quillon::View::ViewFactory<IView, View>::Spawn;
    IView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IView* view) override;
    // The remembered view's object; null when there is none.
    Engine::GameObject* Transform() const;

private:
    Engine::WeakHandle<Engine::GameObject> _view;
};

// Binds the board controller (the tutorial one by FirstLevelRules.h) as itself, IBoardController,
// IHasTransform "Board" and IPieceManeuver "Board", then the notation tracker as INotationTracker; all non-lazy.
class BoardInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

// Binds the board view factory of the view template as IViewSource<IView>.
class BoardComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    BoardComponentInstaller() = default;
    explicit BoardComponentInstaller(Engine::TemplatePtr viewTemplate) : _boardViewTemplate(std::move(viewTemplate)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

    Engine::TemplatePtr _boardViewTemplate;
};

}  // namespace Lexaline::Gameplay::Board
