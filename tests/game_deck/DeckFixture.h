#pragma once
// The deck tests' world: a booted player on a manual clock stepped in frames of 1/64 s (exact in binary), a root
// canvas for deck views built from the deck's own view templates, stand-in level services that give the board's
// size, a stand-in board, and a stand-in piece that records what the deck does to it. Logs are captured.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Layout.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/Common/DeckTypeController.h"
#include "_Game/GameplayContracts/IBoardController.h"
#include "_Game/Gameplay/Deck/Base/DeckView.h"
#include "_Game/Gameplay/Deck/_Context/DeckInstallers.h"
#include "tests/support/FakePiece.h"
#include "tests/support/TestDriver.h"

namespace DeckTest {

using namespace Lexaline::GameplayContracts;
namespace Deck = Lexaline::Gameplay::Deck;
using Lexaline::Common::DeckType;
using Lexaline::Common::DeckTypeController;

using FakePiece = GameTesting::FakePiece;

// The level services: the board's letter size for every level, level 7.
class FakeLevels : public Lexaline::Levels::ILevelDataProvider, public Lexaline::Player::IPlayerLevelDataProvider {
public:
    const std::string& LevelCollectionName() const override { return name; }
    Lexaline::Levels::BoardSize GetBoardDimension(int) override { return size; }
    std::vector<std::string> GetPieces(int, int&, int&) override { return {}; }
    int GetInitiallyOpenedPiecesCount(int, bool) override { return 0; }
    std::vector<int> GetInitiallyOpenedPieceIndices(int, bool) override { return {}; }
    std::vector<std::vector<int>> GetDeckLayout(int) override { return {}; }
    int GetFirstLevelIndexWithBoardSize(int) override { return -1; }
    int CurrentLevelIndex() const override { return 7; }
    const std::string& LastPlayedSetName() const override { return name; }
    bool First9x9Completed() const override { return false; }
    bool First12x12Completed() const override { return false; }
    bool JustCompletedFirstLevel() const override { return false; }
    int LevelStreakAfter12x12() const override { return 0; }
    void ClearJustCompletedFirstLevel() override {}

    Lexaline::Levels::BoardSize size{12, 12};
    std::string name = "Test";
};

// A board of a given size in pieces whose snapshot the test writes.
class FakeBoard : public IBoardController {
public:
    Lexaline::GameplayContracts::BoardDimension BoardDimension() const override { return dimension; }
    int BoardSize() const override { return dimension.MaxDimension(); }
    void SetPiece(IPiece*) override {}
    std::vector<int> GetCellsSolutionIndices() const override { return {}; }
    std::vector<int> GetEmptyCellsIndices() const override { return {}; }
    void ShowLetterInPiece(int, int, const std::string&) override {}
    void ShowRestoredLetterInPiece(int, int, const std::string&) override {}
    void ClearAllCells() override {}
    void RemovePiece(IPiece*) override {}
    void ReturnToPool() override {}
    BoardStateSnapshot GetBoardStateSnapshot() const override { return snapshot; }
    Engine::Vector3 GetCellWorldPosition(int) const override { return {}; }
    Engine::Vector3 GetLetterWorldPosition(int, int) const override { return {}; }

    // Only the listed cells hold their own (correct) pieces.
    void SetCorrectCells(int rows, int columns, const std::vector<int>& correct) {
        dimension = {rows, columns};
        snapshot = {rows, columns, std::vector<bool>(static_cast<std::size_t>(rows * columns)),
                    std::vector<bool>(static_cast<std::size_t>(rows * columns)),
                    std::vector<int>(static_cast<std::size_t>(rows * columns), -1)};
        for (int cell : correct) {
            (*snapshot.CellHasPiece)[static_cast<std::size_t>(cell)] = true;
            (*snapshot.CellIsCorrect)[static_cast<std::size_t>(cell)] = true;
            (*snapshot.CellSolutionIndices)[static_cast<std::size_t>(cell)] = cell;
        }
    }

    Lexaline::GameplayContracts::BoardDimension dimension{4, 4};
    BoardStateSnapshot snapshot;
};

class DeckFixture : public ::testing::Test {
protected:
    DeckFixture() : driver(Options()) {
        driver.Boot();
        canvasObject = Engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<Engine::Canvas>();
        Engine::RectTransform::Ensure(canvasObject);
    }
    ~DeckFixture() override { DeckTypeController::SetDeckType(DeckType::Full); }

    static Engine::Testing::TestDriver::Options Options() {
        Engine::Testing::TestDriver::Options options;
        options.frameSeconds = 1.0 / 64.0;
        return options;
    }

    // A view from a template, with the stand-in level services, initialised.
    template <class TView>
    TView* MakeView(const Engine::TemplatePtr& viewTemplate) {
        Engine::GameObject* object = viewTemplate->Instantiate(canvasObject);
        auto* view = object->GetComponent<TView>();
        Deck::Base::View::Services services;
        services.levelDataProvider = &levels;
        services.playerLevelDataProvider = &levels;
        view->SetServices(services);
        view->Initialize();
        return view;
    }
    // A view with the base layout of the deck (no layout of its own).
    Deck::Base::View* MakeBase() {
        return MakeView<Deck::Base::View>(Deck::Installers::DeckViewTemplates::Build(
            "Base", [](Engine::GameObject* root) { return root->AddComponent<Deck::Base::View>(); }));
    }

    FakePiece* MakePiece(int solution) {
        Engine::RectTransform* rect = Engine::RectTransform::Create("Piece", Engine::RectTransform::Of(canvasObject));
        rect->SetSizeDelta({40, 40});  // smaller than every deck cell, so a cell's bounds are its own
        auto* piece = rect->GetGameObject()->AddComponent<FakePiece>();
        piece->solution = solution;
        return piece;
    }
    FakePiece* AddPiece(Deck::Base::View* view, int solution) {
        FakePiece* piece = MakePiece(solution);
        view->AddPiece(piece);
        return piece;
    }
    // Pieces with solution indices 0..count-1, each handed to the deck in order.
    std::vector<FakePiece*> AddPieces(Deck::Base::View* view, int count) {
        std::vector<FakePiece*> pieces;
        for (int i = 0; i < count; ++i) pieces.push_back(AddPiece(view, i));
        return pieces;
    }
    // Restored pieces 0..n-1 with their stored deck cells, handed to the deck in order.
    std::vector<FakePiece*> AddStored(Deck::Base::View* view, const std::vector<int>& stored) {
        std::vector<FakePiece*> pieces;
        for (std::size_t i = 0; i < stored.size(); ++i) {
            FakePiece* piece = MakePiece(static_cast<int>(i));
            piece->deck = stored[i];
            view->AddPiece(piece);
            pieces.push_back(piece);
        }
        return pieces;
    }
    // A new level of `count` pieces arranged by `layout`.
    template <class TView = Deck::Base::View>
    TView* Spawned(TView* view, int count, const DeckLayout& layout, std::vector<FakePiece*>* pieces = nullptr) {
        std::vector<FakePiece*> made = AddPieces(view, count);
        if (pieces) *pieces = made;
        view->AfterAllPiecesSpawned(count, 1, layout);
        return view;
    }
    static DeckLayout OneRow(int count) {
        DeckLayout layout(1);
        for (int i = 0; i < count; ++i) layout[0].push_back(i);
        return layout;
    }
    // Two rows: 0..ceil(n/2)-1, then the rest.
    static DeckLayout TwoRows(int count) {
        DeckLayout layout(2);
        const int first = (count + 1) / 2;
        for (int i = 0; i < count; ++i) layout[i < first ? 0 : 1].push_back(i);
        return layout;
    }

    // Solution index in each cell, column-major (-1 for an empty cell).
    static std::vector<int> CellContents(const Deck::Base::View* view) {
        std::vector<int> contents;
        for (const ICell* cell : view->GetCells()) {
            contents.push_back(cell->HasPiece() ? cell->InsidePiece()->SolutionIndex() : -1);
        }
        return contents;
    }
    // Solution index per cell, row by row (-1 for an empty cell).
    static std::vector<std::vector<int>> Rows(const Deck::Base::View* view) {
        std::vector<std::vector<int>> rows(static_cast<std::size_t>(view->RowCount()));
        for (const ICell* cell : view->GetCellsRowFirst()) {
            const auto* gameplayCell = dynamic_cast<const Lexaline::Gameplay::Cell*>(cell);
            rows[static_cast<std::size_t>(gameplayCell->RowIndex())].push_back(
                cell->HasPiece() ? cell->InsidePiece()->SolutionIndex() : -1);
        }
        return rows;
    }
    static int CellsHolding(const Deck::Base::View* view, const IPiece* piece) {
        int cells = 0;
        for (const ICell* cell : view->GetCells()) cells += cell->InsidePiece() == piece ? 1 : 0;
        return cells;
    }

    // Cells placed by hand (grid layout off): cell (r, c) is 90 x 90 at (100 c, -100 r) from the top left of a
    // viewport 400 wide, so columns 0 to 3 overlap it and column 4 touches its right edge only.
    static void PlaceCellsBehindAFourColumnViewport(Deck::Base::View* view) {
        view->GetParts().gridLayoutGroup->SetEnabled(false);
        Engine::RectTransform* viewport = view->GetParts().viewport;
        viewport->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        viewport->SetPivot({0, 1});
        viewport->SetSizeDelta({400, 200});
        viewport->SetAnchoredPosition({0, 0});
        for (const ICell* cell : view->GetCells()) {
            const auto* gameplayCell = dynamic_cast<const Lexaline::Gameplay::Cell*>(cell);
            Engine::RectTransform* rect = cell->RectTransform();
            rect->SetAnchors({0, 1}, {0, 1});
            rect->SetPivot({0, 1});
            rect->SetSizeDelta({90, 90});
            rect->SetAnchoredPosition({gameplayCell->ColumnIndex() * 100.0f, gameplayCell->RowIndex() * -100.0f});
        }
    }

    Engine::LogCapture logs;
    Engine::Testing::TestDriver driver;
    Engine::GameObject* canvasObject = nullptr;
    FakeLevels levels;
};

}  // namespace DeckTest
