/*
 * Picks a letter to hint, clears a wrong piece out of its cell, plays the trail, then shows and
 * books the letter. The animated entry points and the rigged hint all run through Execute and
 * StartTrail, while the immediate forms pick, reveal and book in one call. Reveal leaves the cell
 * and letter index in two fields that Book reads, so a reveal has to come right before its
 * booking. Work that finishes later is guarded in two ways: the runner's own delays are cancelled,
 * and callbacks handed to other services check a weak reference to _alive.
 */
#include "_Game/HintGameplay/Logic/LogicRunner.h"

#include <algorithm>
#include <random>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Core/Utf8.h"
#include "_Game/Gameplay/Deck/Static/StaticAlgorithm.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Gameplay::Hint {

namespace SL = Kovrin::Quillon::ServiceLocator;
using GameplayContracts::IPiece;
using GameplayContracts::PositionState;
using GameplayContracts::SolutionState;
using Utilities::MyLog;

namespace {

const Engine::TypeRegistrar<LogicRunner> logicRunnerType{"Lexaline.Gameplay.Hint.LogicRunner", "Lexaline"};

constexpr char32_t Blank = U'.';

// The board takes text, not a code point, so one letter may become several bytes here.
std::string ToUtf8(char32_t letter) {
    std::string text;
    Engine::Utf8::Append(text, letter);
    return text;
}

}  // namespace

LogicRunner::LogicRunner() {
    // The engine is shared because std::function copies its callable: copies of the source then
    // advance one common sequence instead of each repeating the same numbers.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    _random = [engine](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*engine); };
}

// Cancelling in the body kills the waiting calls while the members they use through this still
// exist.
LogicRunner::~LogicRunner() { _delays.CancelAll(); }

GameplayContracts::Hint::IHintData& LogicRunner::HintData() {
    // Looked up on first use and then kept; a pointer given through SetServices takes precedence
    // over the lazy lookup.
    if (!_services.hintData) _services.hintData = _hintDataLazy.Value();
    return *_services.hintData;
}

void LogicRunner::Initialize() {
    // Covers the start of the level; the subscription below runs the same restore on each reset
    // click.
    RestorePlacedHints();
    _resetFollow = SL::ScopedFollow::Event<GlobalSignals::Level::ResetButtonClicked>(
        this, ENGINE_CALLBACK(this, LogicRunner, RestorePlacedHints),
        GlobalSignals::Level::ResetButtonClickedPriorityOrder::HINT_LOGIC_RUNNER);
}

void LogicRunner::Dismiss() {
    // Dropping the only strong reference expires the weak copies held by displacement and trail
    // callbacks, which _delays can't cancel. They may still be called, but then leave the services
    // alone.
    _alive.reset();
    _delays.CancelAll();
    _resetFollow.Reset();
}

int LogicRunner::RandomIndex(int count) {
    // Besides saving a draw, this keeps n at 1 or more for the distribution, whose range 0 .. n -
    // 1 would otherwise be invalid.
    if (count <= 1) return 0;
    // The clamp keeps an injected source that returns a number out of range from indexing past a
    // list; without a source the first entry is taken.
    return std::clamp(_random ? _random(count) : 0, 0, count - 1);
}

// Gives nullopt when there is no piece to read, which callers treat differently from a piece with
// no letters. Indices into the result count code points, the same unit as CharIndex and the placed
// hints.
std::optional<std::u32string> LogicRunner::PieceLetters(int solutionIndex) const {
    if (!_services.pieces) return std::nullopt;
    GameplayContracts::IPieceData* data = _services.pieces->GetPieceBySolutionIndex(solutionIndex);
    if (!data) return std::nullopt;
    const auto points = Engine::Utf8::Decode(data->PieceData());
    return std::u32string(points.begin(), points.end());
}

IPiece* LogicRunner::FindWrongOccupant(int cellIndex) const {
    if (!_services.pieces) return nullptr;
    for (IPiece* piece : _services.pieces->GetAllPieces()) {
        // The cell alone doesn't decide it: the piece must also be marked as incorrectly placed,
        // so a correct piece is never returned for displacement.
        if (piece && piece->BoardPlacedIndex() == cellIndex &&
            piece->GetSolutionState() == SolutionState::IncorrectlyPlaced) {
            return piece;
        }
    }
    return nullptr;
}

std::vector<LogicRunner::EligiblePiece> LogicRunner::BuildEligible(
    const GameplayContracts::BoardStateSnapshot& snapshot, bool& any) {
    any = false;
    std::vector<EligiblePiece> list;
    if (!snapshot.CellHasPiece) return list;
    const auto& hasPiece = *snapshot.CellHasPiece;
    // Limits the scan to the shorter of the grid and the flag list, so neither a short list nor a
    // larger one leads outside the board.
    const int count = std::min<int>(snapshot.RowCount * snapshot.ColumnCount, static_cast<int>(hasPiece.size()));
    const auto& placed = HintData().PlacedHints();
    for (int i = 0; i < count; ++i) {
        const bool has = hasPiece[static_cast<std::size_t>(i)];
        // Without correctness data, or past its end, an occupied cell counts as wrong rather than
        // correct.
        const bool correct = snapshot.CellIsCorrect && static_cast<std::size_t>(i) < snapshot.CellIsCorrect->size() &&
                             (*snapshot.CellIsCorrect)[static_cast<std::size_t>(i)];
        const bool clearing = _services.displacer && _services.displacer->IsCellBeingClearedByDisplace(i);
        if (has && correct && !clearing) continue;
        const bool wrong = has && !correct && !clearing;
        // Set before the letters are looked at, so a true value with an empty list means that
        // cells are open but none has a letter left to give. CheckUsability relies on this to tell
        // AllHintsUsed from NoEmptyCells.
        any = true;
        // The cell index doubles as the solution index: the letters are those of the piece that
        // belongs in cell i, not of the one lying there.
        auto letters = PieceLetters(i);
        if (!letters) continue;
        EligiblePiece candidate;
        candidate.CellIndex = i;
        for (int c = 0; c < static_cast<int>(letters->size()); ++c) {
            if ((*letters)[static_cast<std::size_t>(c)] != Blank && !HintData().IsHintPlaceUsed(i, c)) {
                candidate.AvailableCharIndices.push_back(c);
            }
        }
        if (candidate.AvailableCharIndices.empty()) continue;
        if (wrong) {
            candidate.WrongOccupant = FindWrongOccupant(i);
            // A wrong cell is offered only together with the piece to send back, since Execute
            // needs that pointer to clear it.
            if (!candidate.WrongOccupant) continue;
            candidate.HasWrongOccupant = true;
        }
        const auto it = placed.find(i);
        candidate.HintCount = it == placed.end() ? 0 : static_cast<int>(it->second.size());
        // Moved last, after the loop above has finished reading the letters.
        candidate.PieceData = std::move(*letters);
        list.push_back(std::move(candidate));
    }
    return list;
}

HintUsabilityStatus LogicRunner::CheckUsability() {
    if (!_services.board) return HintUsabilityStatus::NoEmptyCells;
    bool any = false;
    const auto list = BuildEligible(_services.board->GetBoardStateSnapshot(), any);
    if (!any) return HintUsabilityStatus::NoEmptyCells;
    if (list.empty()) return HintUsabilityStatus::AllHintsUsed;
    return HintUsabilityStatus::Usable;
}

bool LogicRunner::TryPickHintTarget(HintTarget& target) {
    if (!_services.board) return false;
    const auto snapshot = _services.board->GetBoardStateSnapshot();
    bool any = false;
    auto list = BuildEligible(snapshot, any);
    if (!any) {
        MyLog::LogWarning("No empty or wrong-occupied cells available for hint placement.");
        return false;
    }
    if (list.empty()) {
        MyLog::LogWarning("No suitable cells available for hint placement.");
        return false;
    }
    GameplayContracts::IndexSet adjacent;
    if (snapshot.CellHasPiece) {
        adjacent = Deck::Static::Algorithm::ComputeAdjacencyCandidates(
            snapshot.RowCount, snapshot.ColumnCount, snapshot.CellHasPiece ? &*snapshot.CellHasPiece : nullptr,
            snapshot.CellIsCorrect ? &*snapshot.CellIsCorrect : nullptr,
            snapshot.CellSolutionIndices ? &*snapshot.CellSolutionIndices : nullptr);
    }
    // Without a deck nothing counts as visible, so the candidates can only get TIER_IN_DECK or
    // TIER_FALLBACK.
    const GameplayContracts::IndexSet visible =
        _services.deck ? _services.deck->GetVisibleDeckPieceSolutionIndices() : GameplayContracts::IndexSet{};
    GameplayContracts::IndexSet inDeck;
    if (_services.pieces) {
        for (IPiece* piece : _services.pieces->GetAllPieces()) {
            if (piece && piece->GetPositionState() == PositionState::InDeck) inDeck.Add(piece->SolutionIndex());
        }
    }
    // Tests run from the worst tier upwards, so visibility matters only for pieces in the deck,
    // and adjacency only for visible ones.
    for (EligiblePiece& c : list) {
        if (!inDeck.Contains(c.CellIndex)) c.Tier = TIER_FALLBACK;
        else if (!visible.Contains(c.CellIndex)) c.Tier = TIER_IN_DECK;
        else c.Tier = adjacent.Contains(c.CellIndex) ? TIER_VISIBLE_ADJACENT : TIER_VISIBLE;
    }
    // Hint count outranks tier. With (count, tier) pairs (0,3), (1,1) and (0,2), the first filter
    // drops (1,1) despite its better tier, and the second leaves (0,2). The list isn't empty here,
    // and each filter keeps at least the element holding the minimum, so dereferencing min_element
    // is valid both times.
    const int fewest = std::min_element(list.begin(), list.end(), [](const auto& a, const auto& b) {
                           return a.HintCount < b.HintCount;
                       })->HintCount;
    std::erase_if(list, [fewest](const EligiblePiece& c) { return c.HintCount != fewest; });
    const int lowestTier = std::min_element(list.begin(), list.end(), [](const auto& a, const auto& b) {
                               return a.Tier < b.Tier;
                           })->Tier;
    std::erase_if(list, [lowestTier](const EligiblePiece& c) { return c.Tier != lowestTier; });

    // Two separate draws: the cell first, then its letter. A cell with many free letters is
    // therefore no likelier to be chosen than one with a single letter.
    const EligiblePiece& chosen = list[static_cast<std::size_t>(RandomIndex(static_cast<int>(list.size())))];
    const int charIndex = chosen.AvailableCharIndices[static_cast<std::size_t>(
        RandomIndex(static_cast<int>(chosen.AvailableCharIndices.size())))];
    target = HintTarget{chosen.CellIndex, charIndex, chosen.PieceData[static_cast<std::size_t>(charIndex)],
                        chosen.HasWrongOccupant, chosen.WrongOccupant};
    return true;
}

// Shows the letter and remembers its place for Book. The return value is the target's own letter,
// and callers take 0 as a reason not to book.
char32_t LogicRunner::Reveal(const HintTarget& target) {
    if (_services.board) _services.board->ShowLetterInPiece(target.CellIndex, target.CharIndex, ToUtf8(target.Letter));
    _lastHintCellIndex = target.CellIndex;
    _lastHintCharIndex = target.CharIndex;
    return target.Letter;
}

// Works on the place stored by the latest Reveal; the mode only selects which booking call of the
// hint data receives it.
void LogicRunner::Book(HintConsumeMode mode) {
    auto& data = HintData();
    switch (mode) {
        case HintConsumeMode::Spend: data.HintUsed(_lastHintCellIndex, _lastHintCharIndex); break;
        case HintConsumeMode::Free: data.MarkHintPlaceUsed(_lastHintCellIndex, _lastHintCharIndex); break;
        case HintConsumeMode::Rigged: data.RiggedHintUsed(_lastHintCellIndex, _lastHintCharIndex); break;
        case HintConsumeMode::Paid: data.PaidHintUsed(_lastHintCellIndex, _lastHintCharIndex); break;
    }
}

char32_t LogicRunner::Use() {
    if (HintData().HintAmount() <= 0) return 0;
    HintTarget target;
    // A target under a wrong piece is refused, because this immediate form has no step that would
    // send the piece back first.
    if (!TryPickHintTarget(target) || target.HasWrongOccupant) return 0;
    const char32_t letter = Reveal(target);
    if (letter != 0) Book(HintConsumeMode::Spend);
    return letter;
}

char32_t LogicRunner::UseFree() {
    // Unlike Use, no allowance is checked, so this also works with no hints left.
    HintTarget target;
    if (!TryPickHintTarget(target) || target.HasWrongOccupant) return 0;
    const char32_t letter = Reveal(target);
    if (letter != 0) Book(HintConsumeMode::Free);
    return letter;
}

void LogicRunner::Use(OnComplete onComplete, std::optional<HintTarget> prePicked) {
    // The allowance is checked here, before any piece moves, but the hint is spent only in
    // StartTrail once the letter has been revealed.
    if (HintData().HintAmount() <= 0) {
        if (onComplete) onComplete(0);
        return;
    }
    Execute(HintConsumeMode::Spend, std::move(onComplete), std::move(prePicked));
}

void LogicRunner::UseFree(OnComplete onComplete, std::optional<HintTarget> prePicked) {
    Execute(HintConsumeMode::Free, std::move(onComplete), std::move(prePicked));
}

void LogicRunner::UsePaid(OnComplete onComplete, std::optional<HintTarget> prePicked) {
    Execute(HintConsumeMode::Paid, std::move(onComplete), std::move(prePicked));
}

void LogicRunner::Execute(HintConsumeMode mode, OnComplete onComplete, std::optional<HintTarget> prePicked) {
    // Holds onComplete by reference, so it may be called only before onComplete is moved into the
    // delay or the trail below.
    auto finish = [&onComplete](char32_t letter) {
        if (onComplete) onComplete(letter);
    };
    HintTarget target;
    if (prePicked) {
        // A pre-picked target is used as it is, without a new pick, so it should still match the
        // board when it is passed in.
        target = *prePicked;
    } else if (!TryPickHintTarget(target)) {
        return finish(0);
    }
    auto* displacer = _services.displacer;
    if (target.HasWrongOccupant) {
        if (!displacer) {
            MyLog::LogError("LogicRunner: IBoardToDeckDisplacer not registered; cannot displace wrong piece for hint.");
            return finish(0);
        }
        // A cell whose piece is already on its way out needs no second displacement; it goes
        // straight on to the delay test.
        if (!displacer->IsCellBeingClearedByDisplace(target.CellIndex)) {
            // The flag is shared so that the callback can still write to it should it run after
            // Execute has returned.
            auto failed = std::make_shared<bool>(false);
            std::weak_ptr<int> alive = _alive;
            displacer->DisplaceIncorrectPieceForHint(target.WrongOccupant, [this, failed, alive](bool ok) {
                if (!ok) {
                    MyLog::LogError("LogicRunner: Wrong-piece displacement failed; hint will not be revealed or spent.");
                    *failed = true;
                } else if (!alive.expired() && _services.pieces) {
                    // Saves the board once the wrong piece has been moved. The liveness test comes
                    // first, so _services isn't touched after Dismiss.
                    _services.pieces->SaveCurrentState();
                }
            });
            if (*failed) return finish(0);
        }
    }
    const auto* k = _services.constants;
    // The wait applies just while the cell is being cleared, whether by the call above or by an
    // earlier displacement; an empty cell starts its trail at once.
    if (displacer && displacer->IsCellBeingClearedByDisplace(target.CellIndex) && k && k->HintTrailStartDelay() > 0) {
        // The target is captured by value because this call returns before the delay ends; mutable
        // allows the stored callback to be moved on.
        _delays.After(k->HintTrailStartDelay(), [this, mode, target, onComplete = std::move(onComplete)]() mutable {
            StartTrail(mode, target, std::move(onComplete));
        });
        return;
    }
    StartTrail(mode, target, std::move(onComplete));
}

void LogicRunner::StartTrail(HintConsumeMode mode, HintTarget target, OnComplete onComplete) {
    std::weak_ptr<int> alive = _alive;
    auto reveal = [this, alive, mode, target, onComplete = std::move(onComplete)] {
        // Checked on arrival, not at the start: an animator may call back after Dismiss, and then
        // nothing is shown or booked.
        if (alive.expired()) return;
        const char32_t letter = Reveal(target);
        if (letter != 0) Book(mode);
        if (onComplete) onComplete(letter);
    };
    if (_services.animator) {
        // The letter appears when the animator reports arrival; with no animator registered it is
        // revealed within this call.
        _services.animator->PlayBeforeReveal(target.CellIndex, target.CharIndex, std::move(reveal));
    } else {
        reveal();
    }
}

void LogicRunner::UseRigged(int solutionIndex, int charIndex) {
    const auto letters = PieceLetters(solutionIndex);
    if (!letters) {
        MyLog::LogWarning("No piece data found for rigged hint solution index " + std::to_string(solutionIndex) + ".");
        return;
    }
    if (charIndex < 0 || charIndex >= static_cast<int>(letters->size())) {
        MyLog::LogWarning("Invalid charIndex " + std::to_string(charIndex) +
                          " for rigged hint. PieceData length: " + std::to_string(letters->size()));
        return;
    }
    // A blank position moves to the piece's first real letter, not the nearest one: for "A.B",
    // index 1 becomes 0.
    if ((*letters)[static_cast<std::size_t>(charIndex)] == Blank) {
        const auto first = letters->find_first_not_of(Blank);
        if (first != std::u32string::npos) charIndex = static_cast<int>(first);
    }
    const auto snapshot = _services.board ? _services.board->GetBoardStateSnapshot()
                                          : GameplayContracts::BoardStateSnapshot{};
    const auto cell = static_cast<std::size_t>(solutionIndex);
    // The sign is tested before the converted index is used, as a negative solutionIndex would
    // turn into a huge unsigned value.
    const bool onBoard = snapshot.CellHasPiece && solutionIndex >= 0 && cell < snapshot.CellHasPiece->size();
    const bool has = onBoard && (*snapshot.CellHasPiece)[cell];
    const bool correct = has && snapshot.CellIsCorrect && cell < snapshot.CellIsCorrect->size() &&
                         (*snapshot.CellIsCorrect)[cell];
    HintTarget target;
    if (correct) {
        // The rigged cell is already solved, so a normal pick replaces it; the hint is still
        // booked as rigged.
        if (!TryPickHintTarget(target)) return;
    } else {
        target = HintTarget{solutionIndex, charIndex, (*letters)[static_cast<std::size_t>(charIndex)], false, nullptr};
        const bool clearing = _services.displacer && _services.displacer->IsCellBeingClearedByDisplace(solutionIndex);
        // A cell already being cleared keeps HasWrongOccupant false, so Execute won't ask for that
        // piece to be displaced again.
        if (has && !clearing) {
            target.WrongOccupant = FindWrongOccupant(solutionIndex);
            target.HasWrongOccupant = target.WrongOccupant != nullptr;
        }
    }
    auto* displacer = _services.displacer;
    // This step may send back misplaced pieces across the board, not just the one in the target
    // cell. Execute still runs afterwards and handles the target's own occupant if its cell isn't
    // being cleared by then.
    if (displacer && displacer->ShouldTriggerBeforeHint()) {
        const int rows = _services.board ? _services.board->GetBoardStateSnapshot().RowCount : 0;
        std::weak_ptr<int> alive = _alive;
        displacer->DisplaceIncorrectlyPlacedPieces(target.CellIndex, rows, [this, alive] {
            if (!alive.expired() && _services.pieces) _services.pieces->SaveCurrentState();
        });
        const auto* k = _services.constants;
        if (k && k->HintProceedDelayWhenEmptyingBoard() > 0) {
            // Execute checks the displacement state again after the wait, so it acts on the board
            // as it is then, though the target stays the one chosen now.
            _delays.After(k->HintProceedDelayWhenEmptyingBoard(),
                          [this, target] { Execute(HintConsumeMode::Rigged, nullptr, target); });
            return;
        }
    }
    Execute(HintConsumeMode::Rigged, nullptr, target);
}

void LogicRunner::RestorePlacedHints() {
    _delays.After(0, [this] { ShowPlacedHintsAgain(); });
}

void LogicRunner::ShowPlacedHintsAgain() {
    if (!_services.board) return;
    for (const auto& [cell, indices] : HintData().PlacedHints()) {
        const auto letters = PieceLetters(cell);
        if (!letters) continue;
        for (int index : indices) {
            // Stored indices are checked against the piece's current letters, and those that don't
            // fit are skipped while the rest are still shown.
            if (index < 0 || index >= static_cast<int>(letters->size())) continue;
            // Only displays the letter: nothing is booked, so repeating the restore after each
            // reset leaves the hint counts alone.
            _services.board->ShowRestoredLetterInPiece(cell, index, ToUtf8((*letters)[static_cast<std::size_t>(index)]));
        }
    }
}

}  // namespace Lexaline::Gameplay::Hint
