#pragma once
// Fakes of the tutorial tests: the player records, a level catalogue with a chosen piece count and opened pieces,
// an info banner that records its calls, and a service that sends scene signals.

#include <string>
#include <vector>

#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/GameplayContracts/GameplayInfo.h"
#include "_Game/Levels/LevelDataInterfaces.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace TutorialTest {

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

class FakeLevels : public Lexaline::Levels::ILevelDataProvider {
public:
    const std::string& LevelCollectionName() const override { return name; }
    Lexaline::Levels::BoardSize GetBoardDimension(int) override { return {9, 9}; }
    std::vector<std::string> GetPieces(int, int& rows, int& columns) override {
        rows = columns = 9;
        return std::vector<std::string>(static_cast<std::size_t>(pieceCount), "ABCDEFGHI");
    }
    int GetInitiallyOpenedPiecesCount(int, bool) override { return static_cast<int>(opened.size()); }
    std::vector<int> GetInitiallyOpenedPieceIndices(int, bool) override { return opened; }
    std::vector<std::vector<int>> GetDeckLayout(int) override { return {}; }
    int GetFirstLevelIndexWithBoardSize(int) override { return -1; }
    std::string name = "EN_LevelCollection_5";
    int pieceCount = 9;
    std::vector<int> opened;
};

class FakeInfo : public Lexaline::Gameplay::Feedback::GameplayInfo::IGameplayInfo {
public:
    using InfoSize = Lexaline::Gameplay::Feedback::GameplayInfo::InfoSize;
    using InfoType = Lexaline::Gameplay::Feedback::GameplayInfo::InfoType;
    using ConditionCheck = Lexaline::Gameplay::Feedback::GameplayInfo::ConditionCheck;

    static std::string Line(const char* what, const std::string& m, InfoSize s, InfoType t) {
        return std::string(what) + " " + m + " " + std::to_string(static_cast<int>(s)) + " " +
               std::to_string(static_cast<int>(t));
    }
    void OpenWithCustomMessage(const std::string& m, InfoSize s, InfoType t, float) override {
        calls.push_back(Line("custom", m, s, t));
    }
    void EnqueueChainedMessage(const std::string& m, InfoSize s, InfoType t, float) override {
        calls.push_back(Line("chain", m, s, t));
    }
    std::function<void()> OpenWithConditionalClose(const std::string& m, InfoSize s, InfoType t,
                                                   ConditionCheck c) override {
        calls.push_back(Line("conditional", m, s, t));
        condition = std::move(c);
        return [this] { calls.push_back("closed by owner"); };
    }
    void UpdateMessage(const std::string& m, InfoSize s, InfoType t) override { calls.push_back(Line("update", m, s, t)); }
    void ShowTemporaryMessage(const std::string& m, InfoSize s, InfoType t, float d, std::function<void()>) override {
        calls.push_back(Line("temporary", m, s, t) + " " + std::to_string(d).substr(0, 3));
    }
    void SetSuspendablePopup(const std::string& m, InfoSize s, InfoType t, ConditionCheck c) override {
        calls.push_back(Line("suspendable", m, s, t));
        suspendedCondition = std::move(c);
    }
    void CloseImmediate() override { calls.push_back("close"); }
    Engine::Notification<>& InfoOpened() override { return opened; }
    Engine::Notification<>& InfoClosed() override { return closed; }

    std::vector<std::string> calls;
    ConditionCheck condition, suspendedCondition;
    Engine::Notification<> opened, closed;
};

class Sender : public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    void Initialize() override {}
    template <class T>
    void Send(T signal = {}) {
        Kovrin::Quillon::ServiceLocator::ContextExtensions::SendEvent<T>(this, std::move(signal));
    }
};

}  // namespace TutorialTest
