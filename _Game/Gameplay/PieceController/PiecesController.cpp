/*
 * Runs the pieces of one level from spawn to completion. SpawnPieces restores the stored positions
 * if they fit the level and otherwise lays the pieces out afresh, and both ways end in
 * FinishSpawn. A drag is passed on to the board, deck, stock and dragging layer; when it ends,
 * ResolveDrop settles the target, seats the piece, tells the holders, saves and checks a full
 * board. The holders are looked up by id at each use and may be absent. The pieces' own holder
 * indices say where a dragged piece came from, so they must stay untouched until it is seated.
 */
#include "_Game/Gameplay/PieceController/PiecesController.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Ui/Camera.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Gameplay/Piece/GameplayEffects.h"
#include "_Game/Gameplay/PieceController/RandomDeckToBoardPlacement.h"
#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/Gameplay/_Context/GameplaySizeConstants.h"
#include "_Game/GlobalSignals/Animations/AnimationsSignals.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Gameplay::PieceController {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Audio::EffectTypes;
using Core::PersistentDataService;
using GameplayContracts::CellHolderType;
using GameplayContracts::DragEndDirectionExtensions;
using GameplayContracts::IPieceManeuver;
using GameplayContracts::PositionState;
using GameplayContracts::SolutionState;
using Utilities::MyLog;

const Engine::TypeRegistrar<PiecesController> piecesControllerType{
    "Lexaline.Gameplay.PieceController.PiecesController", "Lexaline"};

constexpr const char* BoardId = "Board";
constexpr const char* DeckId = "Deck";
constexpr const char* StockId = "Stock";
// Must match the id under which PiecesControllerInstaller binds the dragging layer; the other
// three ids name the holders.
constexpr const char* LayerId = "PieceController";

}  // namespace

const char* PiecesController::DirectionName(DragEndDirection d) {
    // The place in this list is the enum's numeric value, so value 3 gives DeckToBoard. A new
    // direction needs a name here and a higher bound below, otherwise it is logged as None.
    static const char* const names[] = {"None",        "DeckToDeck",  "DeckToStock", "DeckToBoard",  "StockToDeck",
                                        "StockToStock", "StockToBoard", "BoardToDeck", "BoardToStock", "BoardToBoard"};
    const auto v = static_cast<int>(d);
    return v >= 0 && v < 10 ? names[v] : "None";
}

bool PiecesController::LevelSpawnData::IsOpened(int k) const {
    return std::find(opened.begin(), opened.end(), k) != opened.end();
}

std::function<int(int)>& PiecesController::RandomSourceForTesting() {
    // One source shared by all controllers and empty until a test fills it. It is given the
    // largest allowed number and has to answer within 0 and that number, both included.
    static std::function<int(int)> source;
    return source;
}

PiecesController::~PiecesController() = default;

// ---- scene look-ups ----

IPieceManeuver* PiecesController::SceneManeuver(const char* id) const {
    // Looked up afresh on each call and not cached, so a holder that is replaced is picked up at
    // once. The callers check the result for null.
    return SL::ContextExtensions::Resolve<IPieceManeuver>(this, id, false);
}

Engine::GameObject* PiecesController::SceneHolderTransform(const char* id) const {
    auto* holder = SL::ContextExtensions::Resolve<GameplayContracts::IHasTransform>(this, id, false);
    return holder ? holder->Transform() : nullptr;
}

GameplayContracts::IBoardController* PiecesController::SceneBoard() const {
    return SL::ContextExtensions::Resolve<GameplayContracts::IBoardController>(this, false);
}

GameplayContracts::IDeckController* PiecesController::SceneDeck() const {
    return SL::ContextExtensions::Resolve<GameplayContracts::IDeckController>(this, false);
}

IGameplayTimer* PiecesController::SceneTimer() const {
    return SL::ContextExtensions::Resolve<IGameplayTimer>(this, false);
}

void PiecesController::SendSignal(Signal signal) {
    switch (signal) {
        case Signal::PieceDragEnded:
            SL::ContextExtensions::SendEvent<Signals::PieceDragEnded>(this, Signals::PieceDragEnded{});
            break;
        case Signal::LevelCompleted:
            SL::ContextExtensions::SendEvent<GlobalSignals::Level::LevelCompleted>(this,
                                                                                GlobalSignals::Level::LevelCompleted{});
            break;
        case Signal::LevelNotCompletedCheck:
            SL::ContextExtensions::SendEvent<Signals::LevelNotCompletedCheck>(this, Signals::LevelNotCompletedCheck{});
            break;
    }
}

float PiecesController::ScreenHeightOf(const IPiece& piece) const {
    const Engine::GameObject* object = piece.Transform();
    // A piece without an object reports 0, which InLowestScreenQuarter takes as the bottom of the
    // screen.
    if (!object) return 0;
    const Engine::Vector3 world = object->WorldPosition();
    return Engine::RectTransformUtility::WorldToScreenPoint(Engine::Camera::Main(), world).y;
}

// ---- life ----

void PiecesController::Initialize() {
    _pieces.clear();
    _incorrectMoveCount = 0;
    // Old subscriptions are dropped before the new ones are made, so a second Initialize does not
    // leave an event handled twice.
    _randomFill.Reset();
    _replayEntry.Reset();
    _randomFill = SL::ScopedFollow::Event<GlobalSignals::Level::RandomlyFillBoardFromDeckAdmin>(
        this, ENGINE_CALLBACK(this, PiecesController, RandomlyPlaceDeckPiecesOnEmptyBoard), 0);
    _replayEntry = SL::ScopedFollow::Event<GlobalSignals::Animations::ReplayEntryAnimationsAdmin>(
        this, ENGINE_CALLBACK(this, PiecesController, ReplayEntryAnimations), 0);
    SpawnPieces();
}

void PiecesController::Dismiss() {
    // An exception from dropping the subscriptions is swallowed here, so Dismiss does not pass it
    // on to its caller.
    try {
        _randomFill.Reset();
        _replayEntry.Reset();
    } catch (...) {
    }
}

// ---- spawn ----

PiecesController::LevelSpawnData PiecesController::ReadLevel() const {
    LevelSpawnData level;
    // Without the data providers the level stays as constructed, and the caller goes on with that
    // instead of failing.
    if (!_levelDataProvider || !_playerLevelDataProvider) return level;
    const int index = _playerLevelDataProvider->CurrentLevelIndex();
    int rows = 0, columns = 0;
    level.texts = _levelDataProvider->GetPieces(index, rows, columns);
    level.opened = _levelDataProvider->GetInitiallyOpenedPieceIndices(index, false);
    level.deckLayout = _levelDataProvider->GetDeckLayout(index);
    level.size = _levelDataProvider->GetBoardDimension(index);
    // Board dimensions count letter cells and a piece covers 3 by 3 of them: a board of 9 by 12 is
    // sized by its longer side, 12 / 3 = 4 pieces.
    Installers::GameplaySizeConstants::GetPieceSizeData(std::max(level.size.rows, level.size.columns) / 3,
                                                        level.boardPieceSize, level.deckPieceSize);
    return level;
}

std::optional<SerializableData> PiecesController::LoadStoredRecord() const {
    if (!PersistentDataService::DataExists(SAVE_KEY, PersistentDataService::InLevelDataDomain)) return std::nullopt;
    try {
        return PersistentDataService::GetData<SerializableData>(SAVE_KEY, PersistentDataService::InLevelDataDomain);
    } catch (const std::exception& error) {
        MyLog::LogWarning(std::string("PiecesController: the stored positions cannot be read: ") + error.what());
        // An unreadable record becomes an empty one rather than none, so SpawnPieces puts it
        // through the same check and warning as a record that does not fit.
        return SerializableData{};
    }
}

void PiecesController::SpawnPieces() {
    // Hint feedback stays off while the pieces are being seated, since seating is not a move of
    // the player. FinishSpawn turns it on again, so a new way through spawning has to end there
    // too.
    Piece::SuppressHintFeedback();
    const LevelSpawnData level = ReadLevel();
    if (std::optional<SerializableData> stored = LoadStoredRecord()) {
        _loadableData = std::move(stored);
        LevelLayout layout;
        layout.pieceCount = level.Count();
        // Counted in pieces, not letters: 9 rows and 12 columns give 3 * 4 = 12 cells.
        layout.boardCellCount = (level.size.rows / 3) * (level.size.columns / 3);
        layout.initiallyOpened = level.opened;
        // Checked as a whole before the first piece is made, so a refused record leaves no
        // half-filled board to clear away.
        const std::optional<std::string> mismatch = FindRecordMismatch(*_loadableData, layout);
        if (!mismatch) {
            RestoreFrom(*_loadableData, level);
            return;
        }
        if (static_cast<int>(_loadableData->PiecesData().size()) != level.Count()) {
            MyLog::LogWarning(CountMismatchWarning);
        } else {
            MyLog::LogWarning("PiecesController: stored positions refused: " + *mismatch + ". Spawning pieces initially.");
        }
    }
    SpawnInitially(level);
}

PiecesController::IPiece* PiecesController::MakePiece(Engine::GameObject* parent, int solutionIndex, const std::string& text,
                                    float boardSize, float deckSize) {
    if (!_piecePool) return nullptr;
    // The callbacks capture this controller, so it has to outlive the pieces' use of them. The
    // position index of a drag is not passed; the piece itself is handed back and carries its
    // indices.
    return _piecePool->CreatePiece(
        parent, solutionIndex, text, boardSize, deckSize, [this](IPiece* p) { OnPieceDragBegin(p); },
        [this](IPiece* p, Engine::Vector2 at) { OnPieceDrag(p, at); },
        [this](IPiece* p, Engine::Vector2 at) { OnPieceEndDrag(p, at); },
        [this](const std::string& text, InfoSize size, InfoType type) { ShowInfoMessage(text, size, type); });
}

void PiecesController::SpawnInitially(const LevelSpawnData& level) {
    LayOutInitially(level, nullptr);
    FinishSpawn(level);
}

// Fills board and deck in the order of the solution indices. The optional callback runs for a deck
// piece after the deck has taken it, so it may rely on the piece being there.
void PiecesController::LayOutInitially(const LevelSpawnData& level, const std::function<void(IPiece*)>& onDeckPiece) {
    GameplayContracts::IBoardController* board = SceneBoard();
    GameplayContracts::IDeckController* deck = SceneDeck();
    for (int k = 0; k < level.Count(); ++k) {
        const bool opened = level.IsOpened(k);
        IPiece* piece = MakePiece(SceneHolderTransform(opened ? BoardId : DeckId), k,
                                  level.texts[static_cast<std::size_t>(k)], level.boardPieceSize, level.deckPieceSize);
        if (!piece) continue;
        if (opened) {
            piece->SetBoardScale();
        } else {
            piece->SetDeckScale();
        }
        _pieces.push_back(piece);
        if (opened) {
            // An opened piece sits in its solved place, so its solution index k is also its board
            // cell. Index and state are set before the board receives the piece.
            piece->SetBoardPlacedIndex(k);
            piece->SetPositionState(PositionState::InitiallyPlacedOnBoard);
            if (board) board->SetPiece(piece);
        } else {
            if (deck) deck->AddPiece(piece);
            if (onDeckPiece) onDeckPiece(piece);
        }
    }
    // The deck hears the totals after the last piece: with 12 pieces of which 3 are opened it gets
    // 9 and 3. The sum holds as long as the opened list names no piece twice.
    const int m = static_cast<int>(level.opened.size());
    if (deck) deck->AfterAllPiecesSpawned(level.Count() - m, m, level.deckLayout);
}

// Rebuilds the stored layout and must be called only with a record that FindRecordMismatch
// accepted: the entry found for a piece is used without testing whether there is one.
void PiecesController::RestoreFrom(const SerializableData& record, const LevelSpawnData& level) {
    GameplayContracts::IBoardController* board = SceneBoard();
    GameplayContracts::IDeckController* deck = SceneDeck();
    for (int k = 0; k < level.Count(); ++k) {
        const auto entry = std::find_if(record.PiecesData().begin(), record.PiecesData().end(),
                                        [k](const SerializablePieceData& e) { return e.SolutionIndex() == k; });
        // The record was checked whole: every piece has exactly one entry with a supported state.
        const PositionState state = entry->Position();
        // A state other than InDeck is seated on the board at its stored index.
        const bool onBoard = state != PositionState::InDeck;
        IPiece* piece = MakePiece(SceneHolderTransform(onBoard ? BoardId : DeckId), k,
                                  level.texts[static_cast<std::size_t>(k)], level.boardPieceSize, level.deckPieceSize);
        if (!piece) continue;
        _pieces.push_back(piece);
        if (onBoard) {
            piece->SetBoardScale();
            piece->SetBoardPlacedIndex(entry->CurrentIndex());
            piece->SetPositionState(state);
            if (board) board->SetPiece(piece);
        } else {
            piece->SetDeckScale();
            piece->SetPositionState(PositionState::InDeck);
            // The stored cell is written before AddPiece, so the deck receives a piece that
            // already knows its place. In a fresh layout no cell is set here and the deck is left
            // to deal with it.
            piece->SetDeckPlacedIndex(entry->CurrentIndex());
            if (deck) deck->AddPiece(piece);
        }
    }
    const int m = static_cast<int>(level.opened.size());
    if (deck) deck->AfterAllPiecesLoaded(level.Count() - m, m, level.deckLayout);
    FinishSpawn(level);
}

void PiecesController::FinishSpawn(const LevelSpawnData& level) {
    // Needs the complete piece list, because the deck layout names pieces by solution index and
    // they are searched for there.
    AssignInitialDeckPositions(level.deckLayout, level.DeckCount());
    Piece::EnableHintFeedback();
    ReplayEntryAnimations();
}

void PiecesController::ReplayEntryAnimations() {
    if (!_openAnimation) return;
    for (IPiece* piece : _pieces) {
        // The entry animation belongs to the concrete Piece and not to the interface; another
        // implementation is passed over.
        if (auto* real = dynamic_cast<Piece*>(piece)) real->PlayEntryAnimation(*_openAnimation);
    }
}

void PiecesController::AssignInitialDeckPositions(const GameplayContracts::DeckLayout& deckLayoutRowIndices,
                                                  int deckPiecesCount) {
    if (deckPiecesCount <= 0 || deckLayoutRowIndices.empty()) return;
    // Up to 4 pieces form one row numbered 0, 1, 2, 3. More are split over two rows with the
    // larger half first, and numbered column by column: 7 pieces give 4 per row and a stride of 2,
    // so the first row gets 0, 2, 4, 6 and the second 1, 3, 5.
    const int perRow = deckPiecesCount <= 4 ? deckPiecesCount : (deckPiecesCount + 1) / 2;
    std::vector<int> flat;
    // The layout's own row breaks are lost here; the rows used below follow from the piece count
    // alone.
    for (const std::vector<int>& row : deckLayoutRowIndices) flat.insert(flat.end(), row.begin(), row.end());
    const int stride = deckPiecesCount > 4 ? 2 : 1;
    for (int i = 0; i < static_cast<int>(flat.size()) && i < deckPiecesCount; ++i) {
        const int solution = flat[static_cast<std::size_t>(i)];
        const auto found = std::find_if(_pieces.begin(), _pieces.end(),
                                        [solution](const IPiece* p) { return p->SolutionIndex() == solution; });
        // An index without a piece is skipped but keeps its number, so the pieces after it do not
        // move up.
        if (found == _pieces.end()) {
            MyLog::LogWarning("PiecesController: AssignInitialDeckPositions could not find piece for solutionIndex=" +
                              std::to_string(solution));
            continue;
        }
        (*found)->SetInitialDeckPositionIndex(i / perRow + (i % perRow) * stride);
    }
}

// ---- queries, pool, respawn ----

GameplayContracts::IPieceData* PiecesController::GetPieceBySolutionIndex(int solutionIndex) const {
    for (IPiece* piece : _pieces) {
        if (piece->SolutionIndex() == solutionIndex) return dynamic_cast<GameplayContracts::IPieceData*>(piece);
    }
    return nullptr;
}

bool PiecesController::ControlSolutionState() const {
    // With an empty piece list the answer is true, as all_of finds nothing that contradicts it.
    return std::all_of(_pieces.begin(), _pieces.end(),
                       [](const IPiece* p) { return p->GetSolutionState() == SolutionState::CorrectlyPlaced; });
}

void PiecesController::ReturnToPool() {
    if (!_piecePool) return;
    // The list keeps its pointers to the returned pieces until Initialize or Respawn clears it, so
    // it should not be used in between.
    for (IPiece* piece : _pieces) {
        if (auto* real = dynamic_cast<Piece*>(piece)) _piecePool->Despawn(real);
    }
    _draggedPiece = nullptr;
}

// Starts the level again from its initial layout. It does not hand the old pieces back to the
// pool; that is the task of ReturnToPool, which has to come first because the list is emptied
// here.
void PiecesController::Respawn() {
    _pieces.clear();
    _incorrectMoveCount = 0;
    _draggedPiece = nullptr;
    if (_loadableData) _loadableData->Clear();
    // Overwrites the stored positions with an empty record. SpawnPieces then reads a record whose
    // count does not fit the level and lays the pieces out afresh; without this step it would
    // restore the old positions.
    Save();
    SpawnPieces();
}

// ---- drag fan-out and drop resolution ----

void PiecesController::OnPieceDragBegin(IPiece* piece) {
    // The holders hear of the lift before the dragging layer does. During the drag and at its end
    // the order is reversed and the layer comes first.
    for (const char* id : {BoardId, DeckId, StockId, LayerId}) {
        if (IPieceManeuver* maneuver = SceneManeuver(id)) maneuver->OnDragBegin(piece);
    }
    _draggedPiece = piece;
}

void PiecesController::OnPieceDrag(IPiece* piece, Engine::Vector2 position) {
    for (const char* id : {LayerId, BoardId, DeckId, StockId}) {
        if (IPieceManeuver* maneuver = SceneManeuver(id)) maneuver->OnDrag(piece, position);
    }
}

void PiecesController::OnPieceEndDrag(IPiece* piece, Engine::Vector2 position) {
    // Lets one drop through per drag: the pointer is cleared when the drop is resolved, so a
    // second end for the same piece, or one without a begin, does nothing.
    if (piece != _draggedPiece) return;
    // A piece that can no longer move was stopped by the input lock mid-drag: it goes back where it came from.
    ResolveDrop(piece, position, !piece->CanMove());
}

IPieceManeuver* PiecesController::SourceManeuver(const IPiece& piece) const {
    // An index of -1 means not held there. A piece with neither a board nor a deck index is taken
    // to come from the stock.
    if (piece.BoardPlacedIndex() != -1) return SceneManeuver(BoardId);
    if (piece.DeckPlacedIndex() != -1) return SceneManeuver(DeckId);
    return SceneManeuver(StockId);
}

PiecesController::DropTargets PiecesController::ReadDropTargets(const IPiece& piece, bool forceReturn) const {
    DropTargets drop;
    drop.board = SceneManeuver(BoardId);
    drop.deck = SceneManeuver(DeckId);
    drop.stock = SceneManeuver(StockId);
    // A forced return hides the highlighted cells, so the drop has no target and the piece goes
    // back even if the finger was over a free cell.
    drop.onBoard = !forceReturn && drop.board && drop.board->AnyCellHighlighted();
    drop.onDeck = !forceReturn && drop.deck && drop.deck->AnyCellHighlighted();
    drop.inStock = !forceReturn && drop.stock && drop.stock->AnyCellHighlighted();
    drop.from = piece.BoardPlacedIndex() != -1  ? CellHolderType::Board
                : piece.DeckPlacedIndex() != -1 ? CellHolderType::Deck
                                                : CellHolderType::Stock;
    return drop;
}

bool PiecesController::InLowestScreenQuarter(const IPiece& piece) const {
    // On a screen 1920 pixels high, a piece below 480 counts as dropped near the deck.
    return ScreenHeightOf(piece) < static_cast<float>(Engine::Screen::Height()) / 4.0f;
}

void PiecesController::LogDrop(DragEndDirection direction, bool invalidInput) {
    MyLog::LogDebug([&] {
        return std::string("Drag direction: ") + DirectionName(direction) +
               ", Invalid input: " + (invalidInput ? "True" : "False");
    });
}

void PiecesController::EndDragOnManeuvers(IPiece* piece, Engine::Vector2 position, DragEndDirection direction) {
    // Cleared before the holders are told, so an end-drag raised while they react is refused by
    // OnPieceEndDrag.
    _draggedPiece = nullptr;
    for (const char* id : {LayerId, BoardId, DeckId, StockId}) {
        if (IPieceManeuver* maneuver = SceneManeuver(id)) maneuver->OnEndDrag(piece, position, direction);
    }
}

void PiecesController::ResolveDrop(IPiece* piece, Engine::Vector2 position, bool forceReturn) {
    const DropTargets drop = ReadDropTargets(*piece, forceReturn);
    IPieceManeuver* board = drop.board;
    DragEndDirection direction = DragEndDirectionExtensions::GetDragEndDirection(drop.from, drop.To());
    if (direction == DragEndDirection::None) MyLog::LogError("Unable to determine DragEndDirection.");
    bool invalid = drop.Invalid();
    int overrideDeckCell = -1;
    // A piece from the board or stock let go over no cell, but low on the screen, is sent to the
    // deck. At height 400 of 1920 with deck cell 5 free, the direction becomes BoardToDeck or
    // StockToDeck with target 5. A deck piece is excluded as it returns to its own cell, and with
    // a full deck the drop stays invalid.
    if (invalid && !forceReturn && piece->DeckPlacedIndex() == -1 && InLowestScreenQuarter(*piece)) {
        if (GameplayContracts::IDeckController* deckController = SceneDeck()) {
            const int first = deckController->GetFirstEmptyCellIndex();
            if (first != -1) {
                invalid = false;
                overrideDeckCell = first;
                direction = DragEndDirectionExtensions::GetDragEndDirection(
                    piece->BoardPlacedIndex() != -1 ? CellHolderType::Board : CellHolderType::Stock,
                    CellHolderType::Deck);
            }
        }
    }
    LogDrop(direction, invalid);
    // Seating comes before the end-drag calls because it reads the selected cells and pieces from
    // the holders. Saving follows both, so the record shows the piece where it landed.
    PlacePiece(direction, piece, invalid, overrideDeckCell);
    EndDragOnManeuvers(piece, position, direction);
    Save();
    SendSignal(Signal::PieceDragEnded);
    // Runs after a returned piece as well, so a drop that changes nothing on a full board repeats
    // the check.
    if (board && board->EmptyCellCount() == 0) CheckLevelCompletionIfBoardIsFull();
}

void PiecesController::PlacePiece(DragEndDirection direction, IPiece* piece, bool invalidInput, int overrideDeckCell) {
    IPieceManeuver* board = SceneManeuver(BoardId);
    IPieceManeuver* deck = SceneManeuver(DeckId);
    IPieceManeuver* stock = SceneManeuver(StockId);
    // Read before anything is snapped, because seating the piece changes the indices that tell its
    // origin.
    IPieceManeuver* from = SourceManeuver(*piece);
    if (invalidInput) {
        GameplayEffects::Play(EffectTypes::PieceRelease);
        ReturnToOrigin(piece, from);
        return;
    }
    // A board piece dropped on an occupied deck cell does not swap: the occupant moves to the
    // first empty deck cell and the newcomer takes its place, so nothing is sent to the board. An
    // override cell is known to be empty and needs no such move.
    if (direction == DragEndDirection::BoardToDeck) {
        const int target = overrideDeckCell != -1 ? overrideDeckCell : (deck ? deck->SelectedCellIndex() : -1);
        GameplayEffects::Play(EffectTypes::PieceRelease);
        if (deck && overrideDeckCell == -1) {
            if (IPiece* occupant = deck->SelectedPiece()) {
                occupant->SetNormalView();
                if (GameplayContracts::IDeckController* deckController = SceneDeck()) {
                    // Has to happen before SnapPiece, which puts the new piece into this same
                    // cell.
                    deckController->DisplaceToFirstEmptyCell(target);
                }
            }
        }
        if (deck) deck->SnapPiece(piece, target);
        return;
    }
    // Within the deck an occupied cell is no target either; the piece flies back instead of
    // trading places.
    if (direction == DragEndDirection::DeckToDeck && deck && deck->SelectedPiece()) {
        GameplayEffects::Play(EffectTypes::PieceRelease);
        ReturnToOrigin(piece, deck);
        return;
    }
    if (DragEndDirectionExtensions::IsPlacedOnBoard(direction) && board) {
        OnPlacement(direction, piece, board->SelectedPiece(), from, board, board->SelectedCellIndex());
    } else if (DragEndDirectionExtensions::IsPlacedOnDeck(direction) && deck) {
        // The override applies to a stock piece dropped low on the screen, when no deck cell is
        // highlighted that could be read.
        const int cell = overrideDeckCell != -1 ? overrideDeckCell : deck->SelectedCellIndex();
        OnPlacement(direction, piece, deck->SelectedPiece(), from, deck, cell);
    } else if (DragEndDirectionExtensions::IsPlacedInStock(direction) && stock) {
        OnPlacement(direction, piece, stock->SelectedPiece(), from, stock, stock->SelectedCellIndex());
    }
}

// Seats the piece in its old cell first and then shows the way there. CancelDrag decides the end
// point, so the start is measured before it and the target after it.
void PiecesController::ReturnToOrigin(IPiece* piece, IPieceManeuver* origin) {
    if (!origin) return;
    Engine::GameObject* object = piece->Transform();
    const Engine::Vector3 start = object ? object->WorldPosition() : Engine::Vector3{};
    origin->CancelDrag(piece);
    if (!object) return;
    const Engine::Vector3 target = object->WorldPosition();
    const Engine::Vector3 d = target - start;
    // Compares squared lengths: 1e-6 corresponds to a distance of 0.001.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-6f) return;  // let go on its own cell: nothing to fly
    const auto* swap = _swapAnimationConstants;
    if (_inAnimationPiecesAttacher) {
        _inAnimationPiecesAttacher->AttachPiece(piece, swap ? swap->sortingLayerName : std::string(),
                                                swap ? swap->sortingOrder : 0);
    }
    // Set after the move into the animation layer, so the flight begins where the finger let go
    // and not in the cell.
    object->SetWorldPosition(start);
    const PositionState seated = piece->GetPositionState();
    piece->AnimateSwapMoveTo(target, DropReturnDuration, swap ? swap->ease : Engine::Ease::OutQuad,
                             [origin, piece, seated] {
                                 // A state other than the one at the start of the flight means the
                                 // piece was picked up or moved meanwhile; reseating it now would
                                 // pull it out of that drag.
                                 if (piece->GetPositionState() != seated) return;
                                 origin->CancelDrag(piece);
                             });
}

void PiecesController::CountIfWrong(const IPiece* piece) {
    // Needs the solution state after seating. A swap checks both pieces and can therefore add 2,
    // while a piece that returns to its origin is not counted.
    if (piece->GetSolutionState() == SolutionState::IncorrectlyPlaced) ++_incorrectMoveCount;
}

void PiecesController::OnPlacement(DragEndDirection direction, IPiece* movingPiece, IPiece* replacedPiece,
                                   IPieceManeuver* from, IPieceManeuver* to, int highlightedCellIndex) {
    GameplayEffects::Play(DragEndDirectionExtensions::IsPlacedOnBoard(direction) ? EffectTypes::PlacePiece
                                                                                  : EffectTypes::PieceRelease);
    if (replacedPiece && replacedPiece != movingPiece && from) {
        // Taken before the moving piece is snapped, since that changes its index. With a piece
        // from board cell 2 dropped on an occupied cell 7, the piece from 7 goes to 2.
        const int cell = movingPiece->BelongingHolderIndex();
        const Engine::Vector3 start =
            replacedPiece->Transform() ? replacedPiece->Transform()->WorldPosition() : Engine::Vector3{};
        replacedPiece->ResetHintFeedbackColor();
        replacedPiece->SetNormalView();
        // The replaced piece is seated at once and the flight is just for show, so counting,
        // saving and the completion check need not wait for it.
        from->SnapPiece(replacedPiece, cell);
        CountIfWrong(replacedPiece);
        if (Engine::GameObject* object = replacedPiece->Transform()) {
            const Engine::Vector3 target = object->WorldPosition();
            const auto* swap = _swapAnimationConstants;
            if (_inAnimationPiecesAttacher) {
                _inAnimationPiecesAttacher->AttachPiece(replacedPiece, swap ? swap->sortingLayerName : std::string(),
                                                        swap ? swap->sortingOrder : 0);
            }
            object->SetWorldPosition(start);
            const float minDuration = swap ? swap->minDuration : 0;
            const Engine::Vector3 d = target - start;
            const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            // With a speed of 12, a distance of 6 takes 0.5. A distance of 1 would take about 0.08
            // and is raised to a minimum of, say, 0.2. A speed of 0 falls back to the minimum and
            // avoids the division.
            float duration = swap && swap->speed > 0 ? distance / swap->speed : minDuration;
            if (duration < minDuration) duration = minDuration;
            // The landing seats the piece in the cell it holds by then: the holder may have moved it meanwhile (the
            // scrollable deck shifts its rows left after the drop), and its old cell may have another piece. A
            // piece lifted again during the flight is left to that drag.
            const PositionState seated = replacedPiece->GetPositionState();
            replacedPiece->AnimateSwapMoveTo(target, duration, swap ? swap->ease : Engine::Ease::Linear,
                                             [from, replacedPiece, seated] {
                                                 if (replacedPiece->GetPositionState() != seated) return;
                                                 from->SnapPiece(replacedPiece, replacedPiece->BelongingHolderIndex());
                                             });
        }
    }
    // Comes after the replaced piece has left, so the target cell is free when the moving piece is
    // put into it.
    if (to) to->SnapPiece(movingPiece, highlightedCellIndex);
    CountIfWrong(movingPiece);
}

void PiecesController::CheckLevelCompletionIfBoardIsFull() {
    IPieceManeuver* board = SceneManeuver(BoardId);
    // Tested again here because the random fill calls this without looking at the board first.
    if (!board || board->EmptyCellCount() != 0) return;
    if (ControlSolutionState()) {
        GameplayEffects::Play(EffectTypes::LevelEndWin);
        for (IPiece* piece : _pieces) piece->PlayLevelWinAnimation();
        SendSignal(Signal::LevelCompleted);
    } else {
        GameplayEffects::Play(EffectTypes::LevelEndFail);
        SendSignal(Signal::LevelNotCompletedCheck);
    }
}

// ---- save, lock, admin fill ----

void PiecesController::Save() {
    if (!_loadableData) _loadableData = SerializableData{};
    // The record is rebuilt with blank entries when the count differs; the loop below then fills
    // them all, so no old entry survives.
    if (_loadableData->PiecesData().size() != _pieces.size()) {
        _loadableData->Clear();
        for (std::size_t i = 0; i < _pieces.size(); ++i) _loadableData->AddPieceData({});
    }
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        const IPiece* piece = _pieces[i];
        PositionState state = piece->GetPositionState();
        if (state == PositionState::Dragging) {
            // Saved where it was lifted from; it goes back there if the drag never ends.
            state = piece->BoardPlacedIndex() != -1  ? PositionState::PlacedOnBoard
                    : piece->DeckPlacedIndex() != -1 ? PositionState::InDeck
                                                     : PositionState::InStock;
        }
        // Entries follow the order of the piece list and carry the solution index, by which
        // RestoreFrom finds them again whatever their order.
        _loadableData->_piecesData[i].UpdateData(piece->SolutionIndex(), state, piece->BelongingHolderIndex());
    }
    PersistentDataService::SaveData(SAVE_KEY, *_loadableData, PersistentDataService::InLevelDataDomain);
    if (IGameplayTimer* timer = SceneTimer()) timer->Save();
}

void PiecesController::ShowInfoMessage(const std::string& text, InfoSize size, InfoType type) {
    if (_feedbackController) _feedbackController->OpenWithCustomMessage(text, size, type, InfoMessageDuration);
}

void PiecesController::RandomlyPlaceDeckPiecesOnEmptyBoard() {
    // A fill that placed pieces is followed by the same steps as a drop: save, drag-ended event,
    // completion check. If nothing was placed, none of them happens.
    if (!PlaceDeckPiecesRandomly("PiecesController: No deck pieces or empty board cells for random fill.")) return;
    Save();
    SendSignal(Signal::PieceDragEnded);
    CheckLevelCompletionIfBoardIsFull();
}

bool PiecesController::PlaceDeckPiecesRandomly(const char* nothingToPlaceMessage) {
    std::vector<IPiece*> deckPieces;
    for (IPiece* piece : _pieces) {
        if (piece->GetPositionState() == PositionState::InDeck) deckPieces.push_back(piece);
    }
    GameplayContracts::IBoardController* board = SceneBoard();
    const std::vector<int> empty = board ? board->GetEmptyCellsIndices() : std::vector<int>{};
    // A copy, so the fallback below fills the local function and leaves the shared test source
    // empty.
    RandomDeckToBoardPlacementPlanner::Random random = RandomSourceForTesting();
    if (!random) {
        // Held by a shared pointer so that copies of the function draw from one sequence; a
        // generator captured by value would repeat its numbers in each copy.
        auto generator = std::make_shared<std::mt19937>(std::random_device{}());
        random = [generator](int maxInclusive) {
            return std::uniform_int_distribution<int>(0, maxInclusive)(*generator);
        };
    }
    const auto plan = RandomDeckToBoardPlacementPlanner::BuildPlan(&deckPieces, &empty, &random);
    IPieceManeuver* deck = SceneManeuver(DeckId);
    IPieceManeuver* boardManeuver = SceneManeuver(BoardId);
    // Checked before the first piece moves, so false means that the board and deck are unchanged.
    if (plan.empty() || !deck || !boardManeuver) {
        MyLog::Log(nothingToPlaceMessage);
        return false;
    }
    RandomDeckToBoardPlacementExecutor::Place(plan, *deck, *boardManeuver);
    return true;
}

}  // namespace Lexaline::Gameplay::PieceController
