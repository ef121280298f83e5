/*
 * Builds the board of a level and shows its pieces, hint letters, colours and fades.
 * ViewController opens the view, has it build the grid for the current level, starts the entry
 * fade and then forwards calls and level events to the view while it is open. View creates the
 * cells from a template; a Cell takes a piece, reports changes to the notation tracker and puts
 * hint letters into its slots. Odd and even cells share two materials, which are recoloured when
 * the place changes. The installers at the end choose the controller variant and register the
 * view's factory.
 */
#include "_Game/Gameplay/Board/Board.h"
#include "_Game/Gameplay/Board/NotationTracker.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/Layout.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "_Game/Common/DeviceScreenController.h"
#include "_Game/Gameplay/_Context/GameplaySizeConstants.h"
#include "_Game/GameplayContracts/GameplayInfo.h"
#include "_Game/GlobalSignals/Animations/AnimationsSignals.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/Gameplay/Tutorial/FirstLevelRules.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Gameplay::Board {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Utilities::MyLog;
using GameplayContracts::BoardStateSnapshot;
using GameplayContracts::IPiece;
using GameplayContracts::PositionState;
using GameplayContracts::SolutionState;

const Engine::TypeRegistrar<BoardInstaller, SL::Installer> boardInstallerType{
    "Lexaline.Gameplay.Board.BoardInstaller", "Lexaline"};
const Engine::TypeRegistrar<BoardComponentInstaller, SL::ComponentInstaller> boardComponentInstallerType{
    "Lexaline.Gameplay.Board.BoardComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

// The id under which BoardInstaller binds the controller as IHasTransform and IPieceManeuver; the
// IBoardController binding has no id.
constexpr const char* BoardId = "Board";
constexpr Engine::Color White{1, 1, 1, 1};

// One pair serves all cells, so a colour set on either material shows on every cell that uses it.
struct SharedMaterials {
    Engine::MaterialPtr odd, even;
};
SharedMaterials& Shared() {
    static SharedMaterials materials;
    return materials;
}

}  // namespace

// ---- Cell ----

int Cell::FILL_COLOR_ID() {
    // The static makes the name lookup happen once, at the first call.
    static const int id = Engine::Shader::PropertyToID("_FillColor");
    return id;
}

int Cell::BORDER_COLOR_ID() {
    static const int id = Engine::Shader::PropertyToID("_BorderColor");
    return id;
}

const Engine::MaterialPtr& Cell::OddMaterial() { return Shared().odd; }
const Engine::MaterialPtr& Cell::EvenMaterial() { return Shared().even; }
// Drops the shared references; the next EnsureMaterialsCreated builds a new pair. A cell that
// already has an old material keeps it until its SetChangeableView runs again.
void Cell::ResetSharedMaterialsForTesting() { Shared() = SharedMaterials{}; }

// The position in letterParents is the letterIndex of the Show and GetLetterWorldPosition calls.
// An entry may be null; the cell itself then stands in for the slot.
void Cell::SetLetterSlots(std::vector<Engine::RectTransform*> letterParents, Engine::GridLayoutGroup* letterGrid) {
    _letterParents = std::move(letterParents);
    _letterGridLayoutGroup = letterGrid;
}

void Cell::Awake() {
    Gameplay::Cell::Awake();
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, Cell, SetChangeableView));
    // Remembers that the handler was added, so that OnDestroy removes it just when Awake has run.
    _following = true;
}

void Cell::OnDestroy() {
    if (_following) MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, Cell, SetChangeableView));
    _following = false;
    Gameplay::Cell::OnDestroy();
}

// Creates the two materials once but sets their colours on every call, because the current place
// may have changed since. The source is the configured remap material or, without one, the
// material the cell's image owns.
void Cell::EnsureMaterialsCreated() {
    SharedMaterials& shared = Shared();
    if (!shared.odd) {
        Engine::MaterialPtr source = _looks.cellRemapMaterial;
        if (!source && CellImage() && CellImage()->HasOwnMaterial()) source = CellImage()->GetMaterial();
        // Without a source that has a shader other than the default one, no pair is made and
        // SetChangeableView leaves the image's material alone.
        if (!source || !source->GetShader() || source->GetShader()->Name() == Engine::Shader::DefaultName) return;
        // Copies are coloured instead of the source, which therefore keeps its own colours. Both
        // are made together, so testing odd alone is enough above.
        shared.odd = std::make_shared<Engine::Material>(*source);
        shared.even = std::make_shared<Engine::Material>(*source);
    }
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    // The fill of odd cells is the same in every place; the other three colours are looked up by
    // place index.
    shared.odd->SetColor(FILL_COLOR_ID(), ODD_CELL_FILL_COLOR);
    shared.odd->SetColor(BORDER_COLOR_ID(), _looks.oddCellBorderColors[place]);
    shared.even->SetColor(FILL_COLOR_ID(), _looks.evenCellFillColors[place]);
    shared.even->SetColor(BORDER_COLOR_ID(), _looks.evenCellBorderColors[place]);
}

void Cell::SetChangeableView() {
    Engine::Image* image = CellImage();
    if (!image) return;
    EnsureMaterialsCreated();
    if (const SharedMaterials& shared = Shared(); shared.odd) image->SetMaterial(IsOdd() ? shared.odd : shared.even);
    // White is the neutral tint that lets the material's colours through; Select replaces it with
    // the highlight colour.
    image->SetColor(White);
    _highlightColor = _looks.cellHighlightColors[MetaContracts::MetaPlaceData::CurrentPlaceIndex];
}

// Places a piece and ties both sides together: the base class stores the piece in the cell, then
// the piece gets this cell's index. A null piece is ignored.
void Cell::Set(IPiece* piece) {
    if (!piece) return;
    // A different piece blocks the cell only while it also names this cell as its place. If cell 4
    // still refers to a piece whose BoardPlacedIndex is already 7, that reference is stale and the
    // new piece may replace it.
    if (IPiece* inside = InsidePiece(); HasPiece() && inside && inside != piece &&
                                        inside->BoardPlacedIndex() == Index()) {
        MyLog::LogError("Board cell " + std::to_string(Index()) + " already holds piece " +
                        std::to_string(inside->SolutionIndex()) + "; piece " + std::to_string(piece->SolutionIndex()) +
                        " was not placed.");
        return;
    }
    Gameplay::Cell::Set(piece);
    piece->SetBoardPlacedIndex(Index());
    // Pieces that belong to the starting position are not a move of the player, so they add no
    // notation and keep their scale.
    if (piece->GetPositionState() != PositionState::InitiallyPlacedOnBoard) {
        if (GameplayContracts::INotationTracker* tracker = NotationTracker()) {
            tracker->AddNotation(Index(), piece->SolutionIndex());
        }
        piece->ResetScale();
    }
}

void Cell::Clear() {
    Gameplay::Cell::Clear();
    // A solution index of -1 records that the cell was emptied. The entry is added even if the
    // cell held nothing, so callers test HasPiece first.
    if (GameplayContracts::INotationTracker* tracker = NotationTracker()) tracker->AddNotation(Index(), -1);
}

void Cell::Select() {
    Gameplay::Cell::Select();
    if (Engine::Image* image = CellImage()) image->SetColor(_highlightColor);
    // A piece that cannot move keeps its look; just the cell behind it is tinted. Deselect applies
    // the same test, so the two calls undo each other.
    if (IPiece* piece = InsidePiece(); HasPiece() && piece && piece->CanMove()) piece->SetShadowedView();
}

void Cell::Deselect() {
    Gameplay::Cell::Deselect();
    if (Engine::Image* image = CellImage()) image->SetColor(White);
    if (IPiece* piece = InsidePiece(); HasPiece() && piece && piece->CanMove()) piece->SetNormalView();
}

// Sizes the 3 by 3 letter grid at first use, when the cell's own size is needed. The flag is set
// at the very end, so a call that finds no rectangle leaves the work to a later one.
void Cell::EnsureLetterGridSized() {
    if (_isSizeSet || !_letterGridLayoutGroup) return;
    Engine::RectTransform* rect = RectTransform();
    if (!rect) return;
    const Engine::Rect bounds = rect->GetRect();
    // A cell of 90 by 90 units gives letter slots of 30 by 30.
    _letterGridLayoutGroup->SetCellSize({bounds.width / 3, bounds.height / 3});
    // The layout is rebuilt at once because the callers use the slots' positions right after this.
    if (Engine::RectTransform* gridRect = Engine::RectTransform::Of(_letterGridLayoutGroup->GetGameObject())) {
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(gridRect);
    }
    _isSizeSet = true;
}

// The common path of ShowLetter and ShowRestoredLetter, which differ just in the reveal step. A
// bad index, a missing pool or a failed spawn gives null, and the view then has nothing to track.
template <class Reveal>
HintLetter* Cell::SpawnLetter(int letterIndex, HintLetterPool* pool, Reveal reveal) {
    if (letterIndex < 0 || letterIndex >= LetterSlotCount() || !pool) return nullptr;
    EnsureLetterGridSized();
    Engine::RectTransform* slot = _letterParents[static_cast<std::size_t>(letterIndex)];
    HintLetter* letter = pool->Spawn(slot ? slot->GetGameObject() : GetGameObject());
    if (letter) reveal(*letter);
    return letter;
}

HintLetter* Cell::ShowLetter(int letterIndex, const std::string& letter,
                             const AnimationConstants::HintAnimationConstants& animationConstants,
                             HintLetterPool* hintLetterPool) {
    return SpawnLetter(letterIndex, hintLetterPool,
                       [&](HintLetter& spawned) { spawned.Show(letter, animationConstants); });
}

HintLetter* Cell::ShowRestoredLetter(int letterIndex, const std::string& letter,
                                     const AnimationConstants::GameplayPlayAreaEntryAnimationConstants& entryConstants,
                                     HintLetterPool* hintLetterPool) {
    return SpawnLetter(letterIndex, hintLetterPool,
                       [&](HintLetter& spawned) { spawned.ShowRestored(letter, entryConstants); });
}

// Sizes the letter grid first, since an unsized grid would give wrong slot positions. A bad index
// or a null slot yields the position of the cell itself.
Engine::Vector3 Cell::GetLetterWorldPosition(int letterIndex) {
    if (letterIndex >= 0 && letterIndex < LetterSlotCount()) {
        EnsureLetterGridSized();
        if (Engine::RectTransform* slot = _letterParents[static_cast<std::size_t>(letterIndex)]) {
            return slot->GetGameObject()->WorldPosition();
        }
    }
    return Transform()->WorldPosition();
}

// ---- View ----

void View::SetParts(Parts parts) {
    _parts = std::move(parts);
    if (_parts.gridLayoutGroup) SetCellContainer(Engine::RectTransform::Of(_parts.gridLayoutGroup->GetGameObject()));
    // Awake may have run before the parts were known, and then it found no background to colour.
    ApplyBackgroundColor();
}

void View::Awake() {
    ApplyBackgroundColor();
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyBackgroundColor));
    _following = true;
}

void View::OnDestroy() {
    if (_following) MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyBackgroundColor));
    _following = false;
    KillTweens();
}

void View::ApplyBackgroundColor() {
    if (_parts.boardBg) _parts.boardBg->SetColor(_parts.boardBackgroundColors[MetaContracts::MetaPlaceData::CurrentPlaceIndex]);
}

void View::KillTweens() {
    _levelEndDisappearTween.Kill();
    _entryFadeTween.Kill();
}

void View::Dismiss() {
    // An exception from killing a tween ends here, so the caller's teardown can go on.
    try {
        KillTweens();
    } catch (...) {
    }
}

// The board stands at its anchor (0.62 of the height) where it fits there; otherwise it moves into the room between
// the tray's panel and the band of the gameplay banner (under the level's top bar), and where that room is lower than
// the board, it shrinks to it (a 15x15 board over the full tray at 1080x1920). Canvas units; the tray's panel stands
// on the screen's bottom edge, the top bar's buttons are centred at 0.95 of the height under the safe area's top.
void View::FitBetweenTrayAndBanner(int dimension, float boardHeight) {
    constexpr float TrayBottom = 24, TopBarAnchor = 0.95f, TopBarHalfHeight = 30, Gap = 6;
    namespace Info = Feedback::GameplayInfo;
    // The fit of an earlier board is reset first, so that the scale factor read below does not
    // include it. It also leaves 1 in force when a missing measure ends the method early.
    Common::DeviceScreenController::SetBoardFit(1.0f);
    Engine::RectTransform* board = _parts.boardRectTransform;
    Engine::RectTransform* root = Engine::RectTransform::Of(GetGameObject());
    const float height = root ? root->GetRect().height : 0;
    if (!board || height <= 0 || Engine::Screen::Height() <= 0) return;
    float deckPieceSize = 0, deckHeight = 0;
    Engine::Vector2 deckSpacing{};
    Installers::GameplaySizeConstants::GetDeckSizeData(dimension, deckPieceSize, deckHeight, deckSpacing);
    const Engine::Rect safe = Engine::Screen::SafeArea();
    // Converts screen pixels to canvas units: a canvas height of 1920 on a screen of 2400 pixels
    // gives 0.8, so a safe area starting at pixel 100 starts at unit 80.
    const float unitsPerPixel = height / static_cast<float>(Engine::Screen::Height());
    // An empty safe area counts as the whole screen height.
    const float safeTop = safe.height > 0 ? (safe.y + safe.height) * unitsPerPixel : height;
    const float safeBottom = safe.height > 0 ? safe.y * unitsPerPixel : 0;
    // With no inset at the bottom and a deck 400 high, the room starts at 0 + 24 + 400 + 6 = 430.
    const float bottom = safeBottom + TrayBottom + deckHeight + Gap;
    // On a height of 1920 without insets this is 1824 - 30 - 6 = 1788, the lower edge of the top
    // bar's buttons less the gap.
    const float topBar = safeBottom + (safeTop - safeBottom) * TopBarAnchor - TopBarHalfHeight - Gap;
    const float banner = height * Info::BannerAnchorY - Info::BannerBandHeight * 0.5f - Gap;
    // Whichever of the two hangs lower limits the room.
    const float top = std::min(topBar, banner);
    const float drawn = boardHeight * Common::DeviceScreenController::GetBoardScaleFactor();
    const float anchor = height * BoardAnchorY;
    float centre = anchor;
    // For a room from 430 to 1700 and a drawn height of 1400, the fit becomes 1270 / 1400, about
    // 0.907, and the board is centred at 1065.
    if (top - bottom < drawn) {
        Common::DeviceScreenController::SetBoardFit((top - bottom) / drawn);
        centre = (top + bottom) * 0.5f;
    } else {
        // The room is at least as high as the board here, so the lower bound cannot exceed the
        // upper one, as std::clamp requires. With the same room, a drawn height of 1100 and an
        // anchor at 1190.4, the bounds are 980 and 1150 and the centre becomes 1150.
        centre = std::clamp(anchor, bottom + drawn * 0.5f, top - drawn * 0.5f);
    }
    // The position is relative to the anchor, so a centre of 1150 is stored as -40.4 and a board
    // that fits at its anchor as 0.
    board->SetAnchoredPositionY(centre - anchor);
}

void View::InitializeGrid(int rows, int columns) {
    // The arguments count letters, and a cell covers 3 by 3 of them: 15 rows give 5 rows of cells.
    // A remainder is dropped by the integer division.
    const int cellRowCount = rows / 3, cellColumnCount = columns / 3;
    Engine::Vector2 boardSize{}, spacing{};
    float cellSize = 0;
    Installers::GameplaySizeConstants::GetBoardSizeData(cellRowCount, cellColumnCount, boardSize, cellSize, spacing);
    if (Engine::RectTransform* board = _parts.boardRectTransform) {
        board->SetSizeDelta(boardSize);
        // Must run before the scale is read on the next line, because it sets the fit that the
        // scale factor takes in.
        FitBetweenTrayAndBanner(std::max(cellRowCount, cellColumnCount), boardSize.y);
        board->SetLocalScale(Common::DeviceScreenController::GetBoardScaleFactor());
    }
    if (Engine::GridLayoutGroup* grid = _parts.gridLayoutGroup) {
        grid->SetCellSize({cellSize, cellSize});
        grid->SetSpacing(spacing);
        grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
        // Keeps the column constraint at 1 or more when the board has no columns.
        grid->SetConstraintCount(std::max(1, cellColumnCount));
    }
    // Negative counts are raised to 0 before the cast, which would otherwise turn them into huge
    // sizes.
    std::vector<std::vector<GameplayContracts::ICell*>> cells(
        static_cast<std::size_t>(std::max(0, cellRowCount)),
        std::vector<GameplayContracts::ICell*>(static_cast<std::size_t>(std::max(0, cellColumnCount)), nullptr));
    Engine::GameObject* container = Transform();
    if (rows >= 3 && _parts.cellTemplate) {
        for (int r = 0; r < cellRowCount; ++r) {
            for (int c = 0; c < cellColumnCount; ++c) {
                Engine::GameObject* copy = _parts.cellTemplate->Instantiate(container);
                Cell* cell = copy ? copy->GetComponent<Cell>() : nullptr;
                if (!cell) {
                    MyLog::LogError("Failed to cast spawned cell to ICell.");
                    continue;
                }
                // The cell needs its row, column and tracker before SetChangeableView below, which
                // asks IsOdd to choose the material.
                cell->Set(r, c, cellRowCount, _notationTracker);
                cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = cell;
                cell->SetChangeableView();
            }
        }
    }
    SetGrid(std::move(cells), cellRowCount, cellColumnCount);
    // Rebuilding now gives the cells their final places, so world positions can be read as soon as
    // the grid is built.
    if (Engine::RectTransform* containerRect = container ? Engine::RectTransform::Of(container) : nullptr) {
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(containerRect);
    }
}

// Gives null when there is no such cell or it is of another type; the callers test for it.
Cell* View::BoardCell(int cellIndex) const { return dynamic_cast<Cell*>(GetCell(cellIndex)); }

// Gives one entry per cell, in the order of GetCells, with -1 for a cell without a piece. Cells
// holding pieces 2, none and 0 give {2, -1, 0}.
std::vector<int> View::GetCellsSolutionIndices() const {
    std::vector<int> indices;
    indices.reserve(GetCells().size());
    for (const GameplayContracts::ICell* cell : GetCells()) {
        indices.push_back(cell->HasPiece() && cell->InsidePiece() ? cell->InsidePiece()->SolutionIndex() : -1);
    }
    return indices;
}

std::vector<int> View::GetEmptyCellsIndices() const {
    std::vector<int> indices;
    for (const GameplayContracts::ICell* cell : GetCells()) {
        if (!cell->HasPiece()) indices.push_back(cell->Index());
    }
    // Callers get ascending indices whatever the order in which GetCells lists the cells.
    std::sort(indices.begin(), indices.end());
    return indices;
}

// The piece names its own target, so its BoardPlacedIndex must be set before the call. An index
// without a cell is ignored.
void View::SetPiece(IPiece* piece) {
    if (!piece) return;
    if (GameplayContracts::ICell* cell = GetCell(piece->BoardPlacedIndex())) cell->Set(piece);
}

void View::ShowLetterInPiece(int pieceIndex, int letterIndex, const std::string& letter) {
    Cell* cell = BoardCell(pieceIndex);
    if (!cell || !_hintAnimationConstants) return;
    if (HintLetter* shown = cell->ShowLetter(letterIndex, letter, *_hintAnimationConstants, _hintLetterPool)) {
        // Remembered so that ReturnToPool can give the letter back to the pool.
        _activeHintLetters.push_back(shown);
    }
}

void View::ShowRestoredLetterInPiece(int pieceIndex, int letterIndex, const std::string& letter) {
    Cell* cell = BoardCell(pieceIndex);
    // Restored letters take their timing from the entry animation's constants, not from the
    // hint's, so this is the asset that must be present.
    if (!cell || !_openAnimation) return;
    if (HintLetter* shown = cell->ShowRestoredLetter(letterIndex, letter, *_openAnimation, _hintLetterPool)) {
        _activeHintLetters.push_back(shown);
    }
}

void View::ClearAllCells() {
    for (GameplayContracts::ICell* cell : GetCells()) {
        // Skipping empty cells avoids a needless -1 notation for each of them.
        if (cell->HasPiece()) cell->Clear();
    }
}

void View::RemovePiece(IPiece* piece) {
    if (!piece) return;
    for (GameplayContracts::ICell* cell : GetCells()) {
        // Compares the piece itself instead of its BoardPlacedIndex, so the cell is found even if
        // that index has already changed. The search ends at the first match.
        if (cell->HasPiece() && cell->InsidePiece() == piece) {
            cell->Clear();
            return;
        }
    }
}

void View::ReturnToPool() {
    if (_hintLetterPool) {
        for (HintLetter* letter : _activeHintLetters) _hintLetterPool->Despawn(letter);
    }
    // Emptying the list keeps a second call from despawning the same letters again.
    _activeHintLetters.clear();
}

// Fills three parallel arrays, one slot per cell in the order of GetCells; a board of 5 by 5 cells
// has 25 slots. Slots without a piece read false, false and -1.
BoardStateSnapshot View::GetBoardStateSnapshot() const {
    BoardStateSnapshot snapshot;
    snapshot.RowCount = RowCount();
    snapshot.ColumnCount = ColumnCount();
    const std::size_t size = static_cast<std::size_t>(std::max(0, RowCount() * ColumnCount()));
    std::vector<bool> hasPiece(size, false), isCorrect(size, false);
    std::vector<int> solutions(size, -1);
    std::size_t i = 0;
    for (const GameplayContracts::ICell* cell : GetCells()) {
        // Guards the arrays in case there are more cells than rows times columns.
        if (i >= size) break;
        const IPiece* piece = cell->HasPiece() ? cell->InsidePiece() : nullptr;
        hasPiece[i] = piece != nullptr;
        isCorrect[i] = piece && piece->GetSolutionState() == SolutionState::CorrectlyPlaced;
        solutions[i] = piece ? piece->SolutionIndex() : -1;
        ++i;
    }
    snapshot.CellHasPiece = std::move(hasPiece);
    snapshot.CellIsCorrect = std::move(isCorrect);
    snapshot.CellSolutionIndices = std::move(solutions);
    return snapshot;
}

Engine::Vector3 View::GetCellWorldPosition(int cellIndex) const {
    const GameplayContracts::ICell* cell = GetCell(cellIndex);
    const Engine::RectTransform* rect = cell ? cell->RectTransform() : nullptr;
    // An unknown cell gives a default vector, which a caller cannot tell from a real position of
    // the same value.
    return rect ? rect->GetGameObject()->WorldPosition() : Engine::Vector3{};
}

Engine::Vector3 View::GetLetterWorldPosition(int cellIndex, int charIndex) const {
    if (Cell* cell = BoardCell(cellIndex)) return cell->GetLetterWorldPosition(charIndex);
    // Reached when the index has no Cell of this type; the position of the whole cell is used if
    // there is one.
    return GetCellWorldPosition(cellIndex);
}

void View::PlayEntryAnimation() {
    Engine::CanvasGroup* group = _parts.viewCanvasGroup;
    if (!group) return;
    // A replay may come during the first fade; two tweens would otherwise drive the same opacity.
    _entryFadeTween.Kill();
    group->SetAlpha(0);
    // Without the constants the fade has no delay and no duration, so the board still ends up
    // visible.
    const float delay = _openAnimation ? _openAnimation->BoardFadeDelay() : 0;
    const float duration = _openAnimation ? _openAnimation->BoardFadeDuration() : 0;
    const Engine::Ease ease = _openAnimation ? _openAnimation->BoardFadeEase() : Engine::Ease::Linear;
    _entryFadeTween = Engine::TweenAlpha(group, 1, duration).SetDelay(delay).SetEase(ease);
}

void View::OnLevelWinAnimation() {
    // A won level takes input away from the board but leaves it visible; the fade out belongs to
    // OnLevelEndToMainMenuAnimation.
    if (_parts.viewCanvasGroup) _parts.viewCanvasGroup->SetBlocksRaycasts(false);
}

void View::OnLevelEndToMainMenuAnimation() {
    _levelEndDisappearTween.Kill();
    Engine::CanvasGroup* group = _parts.viewCanvasGroup;
    if (!group) return;
    const auto* c = _levelEndDisappearAnimation;
    _levelEndDisappearTween = Engine::TweenAlpha(group, 0, c ? c->GameplayLevelEndUiDisappearDuration() : 0)
                                  .SetEase(c ? c->GameplayLevelEndUiDisappearEase() : Engine::Ease::Linear)
                                  .SetDelay(c ? c->GameplayLevelEndUiDisappearDelay() : 0);
}

// ---- ViewController ----

void ViewController::Initialize() {
    // The view has to be open and its grid built before the entry fade starts, and the events are
    // followed last, so their handlers find a finished board.
    Open(true, 0);
    SetGrid();
    if (IView* board = OpenView()) board->PlayEntryAnimation();
    _levelCompleted = SL::ScopedFollow::Event<GlobalSignals::Level::LevelCompleted>(
        this, ENGINE_CALLBACK(this, ViewController, OnLevelCompleted),
        GlobalSignals::Level::LevelCompletedPriorityOrder::PLAY_LEVEL_COMPLETED_ANIMATION);
    _levelEndToMainMenu = SL::ScopedFollow::Event<Signals::LevelEndToMainMenuClicked>(
        this, ENGINE_CALLBACK(this, ViewController, OnLevelEndToMainMenuClicked), 0);
    _replayEntry = SL::ScopedFollow::Event<GlobalSignals::Animations::ReplayEntryAnimationsAdmin>(
        this, ENGINE_CALLBACK(this, ViewController, OnReplayEntryAnimations), 0);
}

void ViewController::Dismiss() {
    try {
        // Ends the three subscriptions made in Initialize, so no event reaches the controller
        // afterwards.
        _levelCompleted.Reset();
        _levelEndToMainMenu.Reset();
        _replayEntry.Reset();
    } catch (...) {
    }
}

void ViewController::SetGrid() {
    IView* board = BoardView();
    if (!board) return;
    // If either provider is missing, a default BoardSize is passed on instead of the level's.
    const Levels::BoardSize size = _levelDataProvider && _playerLevelDataProvider
                                       ? _levelDataProvider->GetBoardDimension(_playerLevelDataProvider->CurrentLevelIndex())
                                       : Levels::BoardSize{};
    board->InitializeGrid(size.rows, size.columns);
}

// Measured in cells, not letters, like the grid that View builds. Without both providers the
// result is a default dimension.
GameplayContracts::BoardDimension ViewController::BoardDimension() const {
    if (!_levelDataProvider || !_playerLevelDataProvider) return {};
    const Levels::BoardSize size = _levelDataProvider->GetBoardDimension(_playerLevelDataProvider->CurrentLevelIndex());
    return {size.rows / CELLS_PER_GROUP, size.columns / CELLS_PER_GROUP};
}

void ViewController::SetPiece(IPiece* piece) {
    // Returning the void call skips the error line below, which is thus logged just for a closed
    // board. The other forwarding methods use the same form.
    if (IView* board = OpenView()) return board->SetPiece(piece);
    MyLog::LogError("Trying to set piece on closed BoardView");
}

std::vector<int> ViewController::GetCellsSolutionIndices() const {
    if (const IView* board = OpenView()) return board->GetCellsSolutionIndices();
    MyLog::LogError("Trying to get cells solution indices on closed BoardView");
    return {};
}

std::vector<int> ViewController::GetEmptyCellsIndices() const {
    if (const IView* board = OpenView()) return board->GetEmptyCellsIndices();
    MyLog::LogError("Trying to get empty cells indices on closed BoardView");
    return {};
}

void ViewController::ShowLetterInPiece(int pieceIndex, int letterIndex, const std::string& letter) {
    if (IView* board = OpenView()) return board->ShowLetterInPiece(pieceIndex, letterIndex, letter);
    MyLog::LogError("Trying to show letter in piece on closed BoardView");
}

void ViewController::ShowRestoredLetterInPiece(int pieceIndex, int letterIndex, const std::string& letter) {
    if (IView* board = OpenView()) return board->ShowRestoredLetterInPiece(pieceIndex, letterIndex, letter);
    MyLog::LogError("Trying to show restored letter in piece on closed BoardView");
}

void ViewController::ClearAllCells() {
    // Clearing a closed board is accepted silently, unlike setting or removing a piece.
    if (IView* board = OpenView()) board->ClearAllCells();
}

void ViewController::RemovePiece(IPiece* piece) {
    if (IView* board = OpenView()) return board->RemovePiece(piece);
    MyLog::LogError("BoardViewController: RemovePiece called when board is not open!");
}

void ViewController::ReturnToPool() {
    if (IView* board = OpenView()) board->ReturnToPool();
}

void ViewController_Tutorial::RemovePiece(IPiece* piece) {
    // Tests the board before the base method does, so a closed board is reported with this
    // variant's own message and not with the general one.
    if (IsBoardOpen() && BoardView()) return ViewController::RemovePiece(piece);
    MyLog::LogError(RemoveOnClosedError);
}

BoardStateSnapshot ViewController::GetBoardStateSnapshot() const {
    if (const IView* board = OpenView()) return board->GetBoardStateSnapshot();
    MyLog::LogError("Trying to get board state snapshot on closed BoardView");
    return {};
}

Engine::Vector3 ViewController::GetCellWorldPosition(int cellIndex) const {
    const IView* board = OpenView();
    return board ? board->GetCellWorldPosition(cellIndex) : Engine::Vector3{};
}

Engine::Vector3 ViewController::GetLetterWorldPosition(int cellIndex, int charIndex) const {
    const IView* board = OpenView();
    return board ? board->GetLetterWorldPosition(cellIndex, charIndex) : Engine::Vector3{};
}

void ViewController::OnLevelCompleted() {
    if (IView* board = OpenView()) return board->OnLevelWinAnimation();
    MyLog::LogError(LevelCompleteOnClosedError());
}

void ViewController::OnLevelEndToMainMenuClicked() {
    if (IView* board = OpenView()) return board->OnLevelEndToMainMenuAnimation();
    MyLog::LogError("BoardViewController: OnLevelEndToMainMenuClick called when board is not open!");
}

void ViewController::OnReplayEntryAnimations() {
    if (IView* board = OpenView()) board->PlayEntryAnimation();
}

// ---- factory and installers ----

IView* IViewFactory::Spawn(Engine::RectTransform* parent) {
    IView* spawned = Kovrin::Quillon::View::ViewFactory<IView, View>::Spawn(parent);
    // IView is an interface, so the cast across to Component is what leads to the game object; a
    // view that is no component leaves the handle empty.
    auto* component = dynamic_cast<Engine::Component*>(spawned);
    _view = Engine::WeakHandle<Engine::GameObject>(component ? component->GetGameObject() : nullptr);
    return spawned;
}

void IViewFactory::Despawn(IView* view) {
    // The handle is emptied before the view goes, so Transform gives null from here on.
    _view = Engine::WeakHandle<Engine::GameObject>();
    Kovrin::Quillon::View::ViewFactory<IView, View>::Despawn(view);
}

Engine::GameObject* IViewFactory::Transform() const { return _view.Get(); }

void BoardInstaller::Install(SL::Context& context) {
    // Both variants are bound in the same way, so users of the interfaces need not know which one
    // runs. The type cannot be deduced from an argument, hence the explicit operator() calls
    // below.
    auto bind = [&context]<class TController>() {
        context.Register<TController>()
            .FromNew()
            .ToSelf()
            .template To<GameplayContracts::IBoardController>()
            .template To<GameplayContracts::IHasTransform>(BoardId)
            .template To<GameplayContracts::IPieceManeuver>(BoardId)
            .NonLazy();
    };
    if (!Tutorial::PlaysFirstLevelRules(context)) {
        bind.template operator()<ViewController>();
    } else {
        bind.template operator()<ViewController_Tutorial>();
    }
    // The tracker is registered in both modes.
    context.Register<NotationTracker>().FromNew().To<GameplayContracts::INotationTracker>().NonLazy();
}

void BoardComponentInstaller::Install(SL::Context& context) {
    SL::RegisterFactory<View, IViewFactory>(context, _boardViewTemplate).To<Kovrin::Quillon::View::IViewSource<IView>>();
}

}  // namespace Lexaline::Gameplay::Board
