#pragma once
// The piece tests' world: a booted player on a manual clock, a stand-in piece that records what holders do to it, a
// holder of plain cells laid out at positions given directly in world units, and a holder controller that is open or
// closed on request.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "_Game/Gameplay/Cell/Cell.h"
#include "_Game/Gameplay/Cell/CellHolder.h"
#include "_Game/Gameplay/Cell/CellHolderController.h"
#include "tests/support/FakePiece.h"
#include "tests/support/TestDriver.h"

namespace PiecesTest {

using namespace Lexaline::GameplayContracts;
using Lexaline::Gameplay::Cell;
using Lexaline::Gameplay::CellHolder;

using FakePiece = GameTesting::FakePiece;

// A cell that counts its selections.
class CountingCell : public Cell {
public:
    void Select() override {
        ++selects;
        Cell::Select();
    }
    int selects = 0;
};

class GridHolder : public CellHolder {
public:
    // rows x columns cells; cell (r, c) at world (c * step, -r * step).
    void Layout(int rows, int columns, float step = 10) {
        std::vector<std::vector<ICell*>> grid(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                auto* object = Engine::GameObject::Create("Cell", GetGameObject());
                object->SetWorldPosition({c * step, -r * step, 0});
                auto* cell = object->AddComponent<CountingCell>();
                cell->Set(r, c, rows, nullptr);
                grid[static_cast<std::size_t>(r)].push_back(cell);
            }
        }
        SetGrid(std::move(grid), rows, columns);
    }
    CountingCell* At(int index) const { return dynamic_cast<CountingCell*>(GetCell(index)); }
};

class TestController : public Lexaline::Gameplay::CellHolderController<ICellHolder> {
public:
    explicit TestController(PositionState state) : _state(state) {}
    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    void Initialize() override {}
    PositionState HolderPositionState() const override { return _state; }

    bool open = true;
    ICellHolder* holder = nullptr;

protected:
    bool IsHolderOpen() const override { return open; }
    ICellHolder* HolderView() const override { return holder; }

private:
    PositionState _state;
};

class PiecesFixture : public ::testing::Test {
protected:
    PiecesFixture() { driver.Boot(); }

    GridHolder* MakeHolder(int rows, int columns, float step = 10) {
        auto* holder = Engine::GameObject::Create("Holder")->AddComponent<GridHolder>();
        holder->Layout(rows, columns, step);
        return holder;
    }
    FakePiece* MakePiece(Engine::Vector3 at = {}) {
        auto* object = Engine::GameObject::Create("Piece");
        object->SetWorldPosition(at);
        return object->AddComponent<FakePiece>();
    }

    Engine::LogCapture logs;
    Engine::Testing::TestDriver driver;
};

}  // namespace PiecesTest
