/*
 * Each fake answers reads from public fields that a test sets beforehand and appends each write
 * call it cares about to a vector or counter that the test compares afterwards. The recording
 * calls do not feed back into the readable state, except in the hint allowance, where a booking
 * also changes what later queries return. Pieces and board are not linked: a piece made by the
 * fixture joins the pieces controller, while the board snapshot changes only through its own
 * layout call, so a test has to keep the two in step. Time moves only when a test steps the
 * driver.
 */
#pragma once
// Fakes for the hint engine: a board built from snapshot arrays that records the letters it shows, a deck with a
// list of free cells that records where pieces land, a pieces controller over fake pieces and their texts, a hint
// allowance that records its bookings, and a player on a manual clock for the tweens and delayed calls.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/GameObject.h"
#include "_Game/GameplayContracts/GameplayInputLock.h"
#include "_Game/GameplayContracts/HintContracts/IHintData.h"
#include "_Game/GameplayContracts/IBoardController.h"
#include "_Game/GameplayContracts/IDeckController.h"
#include "_Game/GameplayContracts/IPiecesController.h"
#include "tests/support/FakePiece.h"
#include "tests/support/TestDriver.h"

namespace HintTesting {

using namespace Lexaline::GameplayContracts;

// The shared recording piece with what the hint engine reads besides: its solution state, its initial deck cell, its
// text, and the dim flag set alone.
class HintPiece : public GameTesting::FakePiece, public IPieceData {
public:
    int InitialDeckPositionIndex() const override { return initialDeck; }
    void SetInitialDeckPositionIndex(int v) override { initialDeck = v; }
    SolutionState GetSolutionState() const override { return solutionState; }
    void SetTutorialDimmedFlagOnly(bool v) override { dimmed = v; }
    const std::string& PieceData() const override { return text; }

    // -1 stands for no deck cell set yet; MakeWrongPiece uses the same default.
    int initialDeck = -1;
    SolutionState solutionState = SolutionState::NotPlaced;
    // Nine letters, so character indices 0 to 8 are valid; index 4 gives 'E'.
    std::string text = "ABCDEFGHI";
};

// Every query about cells reads the snapshot, and showing a letter or removing a piece leaves the
// snapshot as it was. A test that needs the board to look different after a removal has to lay it
// out again.
class FakeBoard : public IBoardController {
public:
    // Both kinds of reveal go into one list, so their relative order can be checked; `restored`
    // tells them apart.
    struct Shown {
        int cell, charIndex;
        std::string letter;
        bool restored;
    };
    // The return type is written out in full because inside this class the plain name means the
    // method itself.
    Lexaline::GameplayContracts::BoardDimension BoardDimension() const override { return {snapshot.RowCount, snapshot.ColumnCount}; }
    // The longer side counts: 4 rows by 3 columns gives 4.
    int BoardSize() const override { return std::max(snapshot.RowCount, snapshot.ColumnCount); }
    void SetPiece(IPiece*) override {}
    // Gives an empty list as long as the snapshot holds no solution indices, so callers must not
    // index it before Layout has run.
    std::vector<int> GetCellsSolutionIndices() const override { return snapshot.CellSolutionIndices.value_or(std::vector<int>{}); }
    // Stays empty even when the layout contains '.' cells; the empty cells can be found only
    // through the snapshot.
    std::vector<int> GetEmptyCellsIndices() const override { return {}; }
    void ShowLetterInPiece(int cell, int charIndex, const std::string& letter) override {
        shown.push_back({cell, charIndex, letter, false});
    }
    void ShowRestoredLetterInPiece(int cell, int charIndex, const std::string& letter) override {
        shown.push_back({cell, charIndex, letter, true});
    }
    void ClearAllCells() override {}
    void RemovePiece(IPiece* piece) override { removed.push_back(piece); }
    void ReturnToPool() override {}
    BoardStateSnapshot GetBoardStateSnapshot() const override { return snapshot; }
    // Cell n lies at (n, 0, 0), so its distance from the origin equals its index. The trail tests
    // derive their flight times from this.
    Engine::Vector3 GetCellWorldPosition(int cell) const override { return {static_cast<float>(cell), 0, 0}; }
    // The character index is ignored: all letters of a cell share one point.
    Engine::Vector3 GetLetterWorldPosition(int cell, int) const override { return {static_cast<float>(cell), 0, 0}; }

    // A board of `rows` x `columns` cells; `cells` per cell: '.' empty, 'C' correct piece, 'W' wrong piece.
    void Layout(int rows, int columns, const std::string& cells) {
        snapshot.RowCount = rows;
        snapshot.ColumnCount = columns;
        std::vector<bool> has, correct;
        std::vector<int> solution;
        // "C.W" gives has {true, false, true}, correct {true, false, false} and solution {0, -1,
        // 99}. A correct piece carries its own cell index, and every wrong piece carries the same
        // 99. The string length is not checked against rows times columns.
        for (std::size_t i = 0; i < cells.size(); ++i) {
            has.push_back(cells[i] != '.');
            correct.push_back(cells[i] == 'C');
            solution.push_back(cells[i] == '.' ? -1 : cells[i] == 'C' ? static_cast<int>(i) : 99);
        }
        // The three lists are replaced as a whole, so a second Layout keeps nothing of the first.
        snapshot.CellHasPiece = has;
        snapshot.CellIsCorrect = correct;
        snapshot.CellSolutionIndices = solution;
    }

    BoardStateSnapshot snapshot;
    std::vector<Shown> shown;
    std::vector<IPiece*> removed;
};

class FakeDeck : public IDeckController {
public:
    void AddPiece(IPiece*) override {}
    void EmptyCellAndShift(int) override {}
    void DisplaceToFirstEmptyCell(int) override {}
    void AfterAllPiecesLoaded(int, int, const DeckLayout&) override {}
    void AfterAllPiecesSpawned(int, int, const DeckLayout&) override {}
    int GetFirstEmptyCellIndex() override { return emptyCells.empty() ? -1 : emptyCells.front(); }
    void HideDeck() override {}
    void ShowDeck(bool, float, Engine::Ease) override {}
    void RevealPiecesFromTarget(int, float, float, float, float, Engine::Ease, std::function<void()>) override {}
    void UndimAllPieces() override {}
    void ClearForReset() override {}
    IndexSet GetVisibleDeckPieceSolutionIndices() override { return visible; }
    std::vector<int> GetEmptyDeckCellIndicesColumnFirst() override { return emptyCells; }
    // Deck cells lie at y = -10 and board cells at y = 0, so a recorded position shows which of
    // the two it came from.
    Engine::Vector3 GetCellWorldPosition(int cell) override { return {static_cast<float>(cell), -10, 0}; }
    // The cell is not taken out of emptyCells, so a later query still offers it as free.
    void PlacePieceInCell(IPiece* piece, int cell) override { placed.emplace_back(piece, cell); }
    int VisibleCellCount() const override { return visibleCellCount; }
    // The output is written in both cases: with the default of -1 the call returns false and
    // leaves -1 in `cell`.
    bool TryPrepareVisibleCellForHintReturn(BoardStateSnapshot, int& cell) override {
        cell = preparedCell;
        return preparedCell >= 0;
    }

    std::vector<int> emptyCells;
    int visibleCellCount = 4;
    int preparedCell = -1;
    IndexSet visible;
    std::vector<std::pair<IPiece*, int>> placed;
};

class FakePieces : public IPiecesController {
public:
    // The first piece with the index wins. The cast crosses from one interface to the other and
    // gives null for a piece that does not also implement IPieceData, so only pieces like
    // HintPiece can be found here.
    IPieceData* GetPieceBySolutionIndex(int solutionIndex) const override {
        for (IPiece* p : all) {
            if (p->SolutionIndex() == solutionIndex) return dynamic_cast<IPieceData*>(p);
        }
        return nullptr;
    }
    const std::vector<IPiece*>& GetAllPieces() const override { return all; }
    void ReturnToPool() override {}
    void Respawn() override {}
    void RandomlyPlaceDeckPiecesOnEmptyBoard() override {}
    void SaveCurrentState() override { ++saves; }

    std::vector<IPiece*> all;
    int saves = 0;
};

class FakeAttacher : public IInAnimationPiecesAttacher {
public:
    void AttachPiece(IPiece* piece, const std::string& layer, int order) override {
        attached.push_back(piece);
        lastLayer = layer;
        lastOrder = order;
    }
    std::vector<IPiece*> attached;
    // Only the latest call's layer and order are kept, while `attached` keeps every piece.
    std::string lastLayer;
    int lastOrder = -1;
};

// A hint allowance in memory: the balance, the placed hints and one line per booking ("spend 4:0", "free 4:7",
// "rigged 1:1", "paid 2:3").
class FakeHintData : public Hint::IHintData {
public:
    bool IsEnabled() const override { return enabled; }
    int UnlockLevel() const override { return unlockLevel; }
    const PlacedHintMap& PlacedHints() override { return placedHints; }
    ChangedHandlers& HintAmountChanged() override { return handlers; }
    int HintAmount() const override { return amount; }
    // At a balance of zero nothing happens, not even a booking. With amount 1, two calls leave
    // amount 0 and one "spend" line. The other kinds of booking never touch the balance.
    void HintUsed(int cell, int c) override {
        if (amount <= 0) return;
        --amount;
        Book("spend", cell, c);
    }
    void RiggedHintUsed(int cell, int c) override { Book("rigged", cell, c); }
    void AddHintFromRewardedVideo() override {}
    // Finds a place whatever kind of booking put it there, since they all go through Book. The
    // lookup uses find so that a mere question does not add an empty entry for the cell.
    bool IsHintPlaceUsed(int cell, int c) override {
        const auto it = placedHints.find(cell);
        return it != placedHints.end() && std::find(it->second.begin(), it->second.end(), c) != it->second.end();
    }
    void MarkHintPlaceUsed(int cell, int c) override { Book("free", cell, c); }
    void PaidHintUsed(int cell, int c) override { Book("paid", cell, c); }
    // Balance changes are silent: the handlers in HintAmountChanged are not called from here.
    void SetHintAmount(int value) override { amount = value; }
    void AddHints(int value) override { amount += value; }
    bool ShouldShowHintTutorialReward() const override { return tutorialReward; }
    void SetHintTutorialRewardFlag() override { tutorialReward = true; }
    void ClearHintTutorialRewardFlag() override { tutorialReward = false; }
    bool ShouldShowD6HintReward() const override { return false; }
    int D6HintRewardAmount() const override { return 0; }
    void SetD6HintRewardFlag() override {}
    void ClearD6HintRewardFlag() override {}
    void AddD6HintReward() override {}

    // Repeated bookings of one place are kept as duplicates, so a hint booked twice shows up in
    // both the map and the lines.
    void Book(const char* what, int cell, int c) {
        placedHints[cell].push_back(c);
        bookings.push_back(std::string(what) + " " + std::to_string(cell) + ":" + std::to_string(c));
    }

    bool enabled = true, tutorialReward = false;
    int unlockLevel = 0, amount = 3;
    PlacedHintMap placedHints;
    ChangedHandlers handlers;
    std::vector<std::string> bookings;
};

// Sets one stored float field of an animation-constants asset by its stored name.
struct FloatFieldSetter {
    const char* name;
    float value;
    // VisitFields offers each field in turn. A float field picks this overload and every other
    // type falls to the template below.
    void operator()(const char* field, float& target) const {
        // The std::string makes this a comparison of contents; two plain char pointers would be
        // compared by address.
        if (std::string(field) == name) target = value;
    }
    template <class T>
    void operator()(const char*, T&) const {}
};
template <class TConstants>
void SetStoredField(TConstants& constants, const char* name, float value) {
    // A name that matches no float field changes nothing and raises no error, so a misspelt name
    // shows only as a test running on the default value.
    FloatFieldSetter setter{name, value};
    constants.VisitFields(setter);
}

// A player on a manual clock (tweens and delayed calls) with a log capture, and helpers to make pieces.
class HintEngineTest : public ::testing::Test {
protected:
    static constexpr double Frame = 0.01;

    // The piece is put into pieces.all here, which makes it visible to lookups by solution index.
    // It starts as not placed until a test changes its state.
    HintPiece* MakePiece(int solution, const std::string& text = "ABCDEFGHI") {
        auto* object = Engine::GameObject::Create("Piece" + std::to_string(solution));
        auto* piece = object->AddComponent<HintPiece>();
        piece->solution = solution;
        piece->text = text;
        pieces.all.push_back(piece);
        return piece;
    }
    // A piece of solution `solution` lying wrongly in board cell `cell`.
    HintPiece* MakeWrongPiece(int solution, int cell, int initialDeck = -1) {
        HintPiece* piece = MakePiece(solution);
        // Only the piece learns that it lies on the board. The snapshot still needs a 'W' at the
        // same cell.
        piece->board = cell;
        piece->state = PositionState::PlacedOnBoard;
        piece->solutionState = SolutionState::IncorrectlyPlaced;
        piece->initialDeck = initialDeck;
        return piece;
    }
    void Step(int frames = 1) { driver.Step(frames, Frame); }
    // Rounds to the nearest frame. 0.3 / 0.01 comes out just under 30 in floating point, and a
    // plain cast would step 29 frames.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / Frame + 0.5)); }

    // Members are destroyed in reverse order, so the log capture and the driver outlive all the
    // fakes below them.
    Engine::LogCapture log;
    Engine::Testing::TestDriver driver;
    FakeBoard board;
    FakeDeck deck;
    FakePieces pieces;
    FakeAttacher attacher;
    FakeHintData hintData;
    Lexaline::Gameplay::InputLock::GameplayInputLock inputLock;
};

}  // namespace HintTesting
