#pragma once
// The deck's shared parts: the deck cell, the view contract every deck layout extends, and the base view that the
// full, static and scrollable views derive from.
//
// The base view is a cell holder (CellHolder) whose grid exists only once the pieces controller has handed over
// the level's pieces: before AfterAllPiecesSpawned/AfterAllPiecesLoaded pieces only enter the piece list, there is
// no empty cell and nothing is visible. The base grid is 1 x n up to 4 deck pieces, else 2 x ceil(n/2); cells are
// numbered column-major and walked "row by row" in GetCellsRowFirst order.
//
// The piece list holds every piece handed to the deck since the last reset (AddPiece, SetPieceBackToDeck and
// PlacePieceInCell append; only PlacePieceInCell checks for a duplicate). A piece dragged out to the board stays in
// the list; RemovePiece and ClearForReset take pieces out. Operations on the pieces now in the deck filter by
// PositionState::InDeck or walk the cells.
//
// Inputs the level validator refuses (a deck layout naming fewer pieces than the deck holds, a solution index no
// deck piece has, a restored cell index out of range or taken twice) never lose a piece: every piece of the list
// ends in exactly one cell, or only in the list when no cell is free, and a warning names the level.
//
// Running fades and the offset move are kept in fields so a new start, a reset or the view's destruction kills them
// first; the reveal routine likewise. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Routine.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/LayoutGroups.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/AnimationConstants/GameplayPlayAreaEntryAnimationConstants.h"
#include "_Game/AnimationConstants/Interfaces.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/GameplayContracts/IDeckController.h"
#include "_Game/Gameplay/Cell/Cell.h"
#include "_Game/Gameplay/Cell/CellHolder.h"
#include "_Game/Levels/LevelDataInterfaces.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::Gameplay::Deck::Base {

using GameplayContracts::BoardStateSnapshot;
using GameplayContracts::DeckLayout;
using GameplayContracts::ICell;
using GameplayContracts::IndexSet;
using GameplayContracts::IPiece;

// A deck cell: taking a piece records the cell's index as the piece's deck index.
class Cell : public Gameplay::Cell {
public:
    using Gameplay::Cell::Set;
    void Set(IPiece* piece) override;
};

// The view contract shared by the three deck layouts.
class IView {
public:
    virtual ~IView() = default;
    virtual void PlayEntryAnimation() = 0;
    virtual void Disappear() = 0;
    virtual void AddPiece(IPiece* piece) = 0;
    virtual void EmptyCellAndShift(int cellIndex) = 0;
    virtual void DisplaceToFirstEmptyCell(int cellIndex) = 0;
    virtual void AfterAllPiecesLoaded(int initiallyDeckPiecesCount, int initiallyPlacedPiecesCount,
                                      const DeckLayout& deckLayout) = 0;
    virtual void AfterAllPiecesSpawned(int initiallyDeckPiecesCount, int initiallyPlacedPiecesCount,
                                       const DeckLayout& deckLayout) = 0;
    virtual void RemovePiece(IPiece* piece) = 0;
    virtual void SetPieceBackToDeck(IPiece* piece) = 0;
    virtual void PullPiecesFront(bool animate) = 0;
    virtual bool PieceExistsInDeck(IPiece* piece) const = 0;
    virtual int GetFirstEmptyCellIndex() = 0;
    virtual void HideDeck() = 0;
    virtual void ShowDeck(bool animate, float duration, Engine::Ease ease) = 0;
    virtual void SetDeckOffset(float yOffset, bool animate, float duration, Engine::Ease ease) = 0;
    virtual void RevealPiecesFromTarget(int targetSolutionIndex, float targetAlpha, float othersAlpha,
                                        float revealDelay, float fadeDuration, Engine::Ease ease,
                                        std::function<void()> onComplete) = 0;
    virtual void UndimAllPieces() = 0;
    virtual void ClearForReset() = 0;
    virtual IndexSet GetVisibleDeckPieceSolutionIndices() = 0;
    virtual std::vector<int> GetEmptyDeckCellIndicesColumnFirst() = 0;
    virtual Engine::Vector3 GetCellWorldPosition(int cellIndex) = 0;
    virtual void PlacePieceInCell(IPiece* piece, int cellIndex) = 0;
    virtual bool TryPrepareVisibleCellForHintReturn(const BoardStateSnapshot& boardSnapshot,
                                                    int& targetDeckCellIndex) = 0;
    virtual int VisibleCellCount() const = 0;
};

class View : public CellHolder,
             public virtual IView,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    // The scene-side parts the view template provides; any pointer may be null.
    struct Parts {
        Art::ViewTypeColorDict viewTypeColorDict;
        Engine::Image* deckTintImage = nullptr;
        Engine::Image* baseImage = nullptr;
        Art::PlaceIndexColorDict baseColors;
        Engine::CanvasGroup* canvasGroup = nullptr;
        Engine::RectTransform* scrollRectTransform = nullptr;
        Engine::GridLayoutGroup* gridLayoutGroup = nullptr;
        Engine::RectTransform* viewport = nullptr;
        Engine::RectTransform* deckTransform = nullptr;
        Engine::RectTransform* contentTransform = nullptr;
        // Cells are made from this template under the cell container.
        Engine::TemplatePtr cellTemplate;
        Engine::RectTransform* cellContainer = nullptr;
    };
    // The injected services (Resolve fills them; tests may set them directly). Any may be null: without the level
    // services the size key is 0, without the animation constants the fades take zero times.
    struct Services {
        Levels::ILevelDataProvider* levelDataProvider = nullptr;
        Player::IPlayerLevelDataProvider* playerLevelDataProvider = nullptr;
        GameplayContracts::INotationTracker* notationTracker = nullptr;
        AnimationConstants::IDeckDisappearAnimation* disappearAnimationConstants = nullptr;
        AnimationConstants::GameplayPlayAreaEntryAnimationConstants* openAnimation = nullptr;
    };

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in);
    void SetParts(Parts parts);
    void SetServices(const Services& services) { _services = services; }
    const Parts& GetParts() const { return _parts; }

    // Framework lifecycle: tints the deck for the view theme and the meta place, starts an empty piece list.
    void Initialize() override;
    void Dismiss() override;

    void PlayEntryAnimation() override;
    void Disappear() override;
    void AddPiece(IPiece* piece) override;
    void EmptyCellAndShift(int cellIndex) override;
    void DisplaceToFirstEmptyCell(int cellIndex) override;
    void AfterAllPiecesLoaded(int initiallyDeckPiecesCount, int initiallyPlacedPiecesCount,
                              const DeckLayout& deckLayout) override;
    void AfterAllPiecesSpawned(int initiallyDeckPiecesCount, int initiallyPlacedPiecesCount,
                               const DeckLayout& deckLayout) override;
    void RemovePiece(IPiece* piece) override;
    void SetPieceBackToDeck(IPiece* piece) override;
    void PullPiecesFront(bool animate) override;
    bool PieceExistsInDeck(IPiece* piece) const override;
    int GetFirstEmptyCellIndex() override;
    void HideDeck() override;
    void ShowDeck(bool animate, float duration, Engine::Ease ease) override;
    void SetDeckOffset(float yOffset, bool animate, float duration, Engine::Ease ease) override;
    void RevealPiecesFromTarget(int targetSolutionIndex, float targetAlpha, float othersAlpha, float revealDelay,
                                float fadeDuration, Engine::Ease ease, std::function<void()> onComplete) override;
    void UndimAllPieces() override;
    void ClearForReset() override;
    IndexSet GetVisibleDeckPieceSolutionIndices() override { return {}; }
    std::vector<int> GetEmptyDeckCellIndicesColumnFirst() override;
    Engine::Vector3 GetCellWorldPosition(int cellIndex) override;
    void PlacePieceInCell(IPiece* piece, int cellIndex) override;
    bool TryPrepareVisibleCellForHintReturn(const BoardStateSnapshot& boardSnapshot,
                                            int& targetDeckCellIndex) override;
    int VisibleCellCount() const override;

    // Transient view of the piece list (valid until the next deck call; do not store).
    const std::vector<IPiece*>& Pieces() const { return _pieces; }
    int InitiallyDeckPiecesCount() const { return initiallyDeckPiecesCount; }
    const DeckLayout& DeckLayoutIndices() const { return deckLayoutIndices; }
    bool HasGrid() const { return _gridBuilt; }

protected:
    void OnDestroy() override;

    virtual void ArrangePiecesInitially();
    // Builds the grid; the arguments are the current counts and are not used.
    virtual void InitializeGrid(int rows, int columns);
    // The layout's first empty cell for an added or released piece: row by row over all cells here.
    virtual ICell* GetFirstEmptyCell();

    // The base grid of n deck pieces (steps shared by the static and scrollable layouts).
    void InitializeBaseGrid();
    // Instantiates rows x columns cells row by row under the cell container and hands them to the holder.
    void BuildCells(int rows, int columns);
    // The deck size record for the level's longer board side in pieces: panel height, cell size and spacing.
    void ApplyDeckSize();
    // The longer side of the current level's board in pieces; 0 without the level services.
    int BoardSizeKey() const;
    void RowColumnProcess(int initiallyDeckPiecesCount, int initiallyPlacedPiecesCount, const DeckLayout& deckLayout);
    // The first piece of the list with that solution index, logging an error when there is none.
    IPiece* GetPieceWithSolutionIndex(int solutionIndex) const;
    // Clears every cell, puts each piece of `assignment` (cell, solution index; -1 for none) into its cell, then
    // places every listed piece that got no cell into the first empty cell (or leaves it only in the list), with a
    // warning naming the level for each.
    void PlaceByAssignment(const std::vector<std::pair<ICell*, int>>& assignment);
    // Puts every piece of the list that no cell holds into the layout's first empty cell, warning for each.
    void PlaceStrayPieces(const char* why);
    // "level <n>" for warnings; "level ?" without the player's level service.
    std::string LevelName() const;
    // Moves the piece of every cell outside the viewport into the next empty cell column-major (the base pull).
    void PullHiddenPiecesForward(bool animate);
    struct WaitingPiece {
        IPiece* piece;
        ICell* source;
    };
    // Walks the cells column-major; every empty cell that `accepts` takes the next waiting piece (its source cell
    // cleared), which plays its appear animation with `animate`.
    void FillEmptyCells(const std::vector<WaitingPiece>& waiting, bool animate,
                        const std::function<bool(const ICell*)>& accepts);
    // Whether the cell's rectangle overlaps the viewport (a missing rectangle or viewport counts as overlapping).
    bool OverlapsViewport(const ICell* cell) const;
    void KillDeckTweens();
    void StopReveal(bool killPieceFades);

    Parts _parts;
    Services _services;
    std::vector<IPiece*> _pieces;
    int initiallyDeckPiecesCount = 0;
    int initiallyPlacedPiecesCount = 0;
    DeckLayout deckLayoutIndices;
    Engine::Tween _disappearTween, _showDeckTween, _deckOffsetTween, _entryFadeTween;
    Engine::RoutineHandle _revealRoutine;

private:
    bool _gridBuilt = false;
    Engine::Routine RevealPiecesRoutine(std::vector<IPiece*> sorted, std::vector<int> distances, float revealDelay,
                                        float fadeDuration, Engine::Ease ease, std::function<void()> onComplete);
    // Destroys the cells' objects and drops the grid.
    void DestroyCells();
    // Row-first position of the cell holding the piece; -1 when no cell holds it.
    int RowFirstPositionOf(const IPiece* piece) const;
};

}  // namespace Lexaline::Gameplay::Deck::Base
