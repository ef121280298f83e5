#pragma once
// Fake level services for tests that build a small context around one gameplay feature: the player's level records,
// a level catalogue whose answers the test sets, and a service that sends scene signals from inside the context.
//
//   FakeLevelServices::FakePlayer player;   player.level = 2;
//   FakeLevelServices::FakeLevels levels;   levels.opened = {3}; levels.firstNineRow = 5;
//   c.Register<FakeLevelServices::Sender>().ToSelf().FromNew().NonLazy();
//
// Test programs using it link the game's contracts (game_playercontracts, game_levels, quillon_servicelocator).

#include <string>
#include <utility>
#include <vector>

#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/Levels/LevelDataInterfaces.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace FakeLevelServices {

// The current level and level set; no board size won yet.
class FakePlayer : public Lexaline::Player::IPlayerLevelDataProvider {
public:
    int CurrentLevelIndex() const override { return level; }
    const std::string& LastPlayedSetName() const override { return set; }
    bool First9x9Completed() const override { return false; }
    bool First12x12Completed() const override { return false; }
    bool JustCompletedFirstLevel() const override { return false; }
    int LevelStreakAfter12x12() const override { return 0; }
    void ClearJustCompletedFirstLevel() override {}
    int level = 1;
    std::string set = "EN_LevelCollection_5";
};

// Every level has `pieceCount` nine-letter pieces, `opened` of them starting on the board, and no deck rows. Boards
// are square: 9 letter rows from level `firstNineRow` on (the first such level, -1 or 0 for none), 6 before it.
class FakeLevels : public Lexaline::Levels::ILevelDataProvider {
public:
    const std::string& LevelCollectionName() const override { return name; }
    Lexaline::Levels::BoardSize GetBoardDimension(int level) override {
        const int rows = firstNineRow > 0 && level >= firstNineRow ? 9 : 6;
        return {rows, rows};
    }
    std::vector<std::string> GetPieces(int level, int& rows, int& columns) override {
        const Lexaline::Levels::BoardSize size = GetBoardDimension(level);
        rows = size.rows;
        columns = size.columns;
        return std::vector<std::string>(static_cast<std::size_t>(pieceCount), "ABCDEFGHI");
    }
    int GetInitiallyOpenedPiecesCount(int, bool) override { return static_cast<int>(opened.size()); }
    std::vector<int> GetInitiallyOpenedPieceIndices(int, bool) override { return opened; }
    std::vector<std::vector<int>> GetDeckLayout(int) override { return {}; }
    int GetFirstLevelIndexWithBoardSize(int) override { return firstNineRow; }
    std::string name = "EN_LevelCollection_5";
    int pieceCount = 9;
    std::vector<int> opened;
    int firstNineRow = 5;
};

// Sends a signal on the bus of the context it lives in.
class Sender : public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    void Initialize() override {}
    template <class T>
    void Send(T signal = {}) {
        Kovrin::Quillon::ServiceLocator::ContextExtensions::SendEvent<T>(this, std::move(signal));
    }
};

}  // namespace FakeLevelServices
