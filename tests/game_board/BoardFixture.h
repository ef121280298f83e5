/*
 * Builds a board and its surroundings for one test and takes them down again, so that the game's
 * own view, cells and pieces run against stubbed level data. A test makes a view, then a
 * controller over it for the same letter size, then pieces to place. Cells write their moves to
 * the fixture's tracker, and the controller gets its board size from the Levels stub. Game state
 * held in statics is reset before and after the test, because it outlives the fixture's objects.
 */
#pragma once
// The board tests' world: a booted player on a manual clock, a level catalogue and player record that answer one
// board size, a context holding a hint-letter pool, real pieces made from the piece template, a board view built
// from its template under a canvas, and a board controller that is open or closed on request.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/Canvas.h"
#include "Quillon/Pools/PoolRegistration.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "_Game/Gameplay/Board/Board.h"
#include "_Game/Gameplay/Board/NotationTracker.h"
#include "_Game/Gameplay/DraggingPieces/PieceDragOffsetValues.h"
#include "_Game/Gameplay/Piece/Piece.h"
#include "_Game/GameplayContracts/GameplayInputLock.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "tests/support/TestDriver.h"

namespace BoardTest {

using namespace Lexaline::GameplayContracts;
namespace Board = Lexaline::Gameplay::Board;
using Lexaline::Gameplay::Piece;

class Levels : public Lexaline::Levels::ILevelDataProvider {
public:
    const std::string& LevelCollectionName() const override { return name; }
    // The level index is ignored: one size answers for all levels until MakeController or a test
    // changes it.
    Lexaline::Levels::BoardSize GetBoardDimension(int) override { return size; }
    std::vector<std::string> GetPieces(int, int& rows, int& columns) override {
        rows = size.rows;
        columns = size.columns;
        return {};
    }
    int GetInitiallyOpenedPiecesCount(int, bool) override { return 0; }
    std::vector<int> GetInitiallyOpenedPieceIndices(int, bool) override { return {}; }
    std::vector<std::vector<int>> GetDeckLayout(int) override { return {}; }
    int GetFirstLevelIndexWithBoardSize(int) override { return -1; }

    std::string name = "Test";
    // Counted in letters, three to a cell each way: 6 x 6 letters make a board of 2 x 2 cells.
    Lexaline::Levels::BoardSize size{6, 6};
};

class PlayerLevel : public Lexaline::Player::IPlayerLevelDataProvider {
public:
    int CurrentLevelIndex() const override { return 1; }
    const std::string& LastPlayedSetName() const override { return name; }
    bool First9x9Completed() const override { return false; }
    bool First12x12Completed() const override { return false; }
    bool JustCompletedFirstLevel() const override { return false; }
    int LevelStreakAfter12x12() const override { return 0; }
    void ClearJustCompletedFirstLevel() override {}
    std::string name = "Test";
};

class FunctionInstaller : public Kovrin::Quillon::ServiceLocator::AssetInstaller {
public:
    explicit FunctionInstaller(std::function<void(Kovrin::Quillon::ServiceLocator::Context&)> install)
        : _install(std::move(install)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override { _install(context); }

private:
    std::function<void(Kovrin::Quillon::ServiceLocator::Context&)> _install;
};

// A board controller whose openness and view the test decides.
class TestBoard : public Board::ViewController {
public:
    // One flag answers for both the board and the holder, so a test cannot close one without the
    // other.
    bool open = true;
    Board::View* boardView = nullptr;

protected:
    bool IsBoardOpen() const override { return open; }
    Board::IView* BoardView() const override { return boardView; }
    bool IsHolderOpen() const override { return open; }
    ICellHolder* HolderView() const override { return boardView; }
};

class BoardFixture : public ::testing::Test {
protected:
    BoardFixture() {
        driver.Boot();
        Lexaline::MetaContracts::MetaPlaceData::ResetForTesting();
        Board::Cell::ResetSharedMaterialsForTesting();
        Lexaline::Gameplay::PieceDragOffsetValues::ResetForTesting();
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        hintConstants.showLetterDuration = 0.2f;
        hintConstants.showLetterScaleDuration = 0.1f;
        hintConstants.showLetterScaleTarget = 1.2f;
        hintConstants.showLetterScaleReturnDuration = 0.1f;
    }
    ~BoardFixture() override {
        // The canvas goes first and takes its children along, views included, while the pool they
        // point to still exists.
        Engine::Object::DestroyImmediate(canvas);
        // The handles are weak: a piece that went with the canvas reads as null here and is not
        // destroyed a second time.
        for (const auto& piece : pieces) {
            if (Engine::GameObject* object = piece.Get()) Engine::Object::DestroyImmediate(object);
        }
        if (poolObject) Engine::Object::DestroyImmediate(poolObject);
        Piece::ResetForTesting();
        Board::Cell::ResetSharedMaterialsForTesting();
        Lexaline::MetaContracts::MetaPlaceData::ResetForTesting();
        Lexaline::Gameplay::PieceDragOffsetValues::ResetForTesting();
    }

    // A hint-letter pool owned by a context of its own.
    Board::HintLetterPool* MakeHintPool() {
        namespace SL = Kovrin::Quillon::ServiceLocator;
        // Call this at most once in a test: poolObject remembers a single object for the
        // destructor. The returned pool belongs to the context and dies with that object.
        poolObject = Engine::GameObject::Create("HintPool");
        // The object stays inactive while the context is added and given its installer, so it goes
        // active only when the context is complete.
        poolObject->SetActive(false);
        auto* context = poolObject->AddComponent<SL::Context>();
        context->AssetInstallers().push_back(std::make_shared<FunctionInstaller>([](SL::Context& c) {
            Kovrin::Quillon::ServiceLocator::RegisterPool<Board::HintLetter, Board::HintLetterPool>(
                c, Board::HintLetter::CreateTemplate())
                .WithMinimumCount(5)
                .NonLazy();
        }));
        poolObject->SetActive(true);
        context->Register(nullptr);
        context->Initialize();
        return context->Resolve<Board::HintLetterPool>(nullptr, std::nullopt, true);
    }

    // The board view for a level of `rows` x `columns` letters, under the canvas.
    Board::View* MakeView(int rows, int columns, Board::HintLetterPool* pool = nullptr) {
        Engine::GameObject* object = Board::View::CreateTemplate()->Instantiate(canvas);
        auto* view = object->GetComponent<Board::View>();
        // The services go in before the grid is built. All views of a test share one tracker, so
        // their moves end up in the same notation string.
        view->SetServices(&tracker, pool, &hintConstants, &entryConstants, nullptr);
        view->InitializeGrid(rows, columns);
        return view;
    }
    // A controller over `view` for a level of that size.
    std::unique_ptr<TestBoard> MakeController(Board::View* view, int rows, int columns) {
        // The size must match the one given to MakeView, in letters. Controllers share this stub,
        // so a later call also changes what an earlier controller is told.
        levels.size = {rows, columns};
        auto controller = std::make_unique<TestBoard>();
        controller->boardView = view;
        controller->SetLevelServices(&levels, &player);
        return controller;
    }

    // Makes a piece whose right place is the cell numbered solutionIndex, with nine letters and no
    // drag callbacks. The sizes 76 and 60 give it a deck scale of 60 / 76, about 0.79. It has no
    // board index yet: set one with SetBoardPlacedIndex before passing the piece to SetPiece,
    // which takes no cell of its own.
    Piece* MakePiece(int solutionIndex, PositionState state = PositionState::InDeck) {
        Piece* piece = Piece::CreateTemplate(canvas);
        piece->SetServices(nullptr, &hintConstants, &lock);
        piece->Initialize();
        piece->OnSpawn();
        piece->Set(solutionIndex, "ABCDEFGHI", 76, 60, nullptr, nullptr, nullptr);
        piece->SetPositionState(state);
        pieces.emplace_back(piece->GetGameObject());
        return piece;
    }

    // Declared first, so it exists before the driver boots and is destroyed after it.
    Engine::LogCapture logs;
    Engine::Testing::TestDriver driver;
    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* poolObject = nullptr;
    Board::NotationTracker tracker;
    Lexaline::AnimationConstants::HintAnimationConstants hintConstants;
    Lexaline::AnimationConstants::GameplayPlayAreaEntryAnimationConstants entryConstants;
    // Shared by the pieces of a test: acquiring it disables their drag handlers and ends a running
    // drag.
    Lexaline::Gameplay::InputLock::GameplayInputLock lock;
    Levels levels;
    PlayerLevel player;
    std::vector<Engine::WeakHandle<Engine::GameObject>> pieces;
};

}  // namespace BoardTest
