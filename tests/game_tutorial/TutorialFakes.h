/*
 * Stands in for the info banner by writing each message and close request as a line of text into
 * one list, so a test can compare both content and order. Close conditions are only stored, for
 * the test to evaluate itself. Nothing here raises the opened and closed notifications, so a test
 * that needs them must do it.
 */
#pragma once
// Fakes of the tutorial tests: the shared level services (player records, a level catalogue with a chosen piece
// count and opened pieces, a signal sender) and an info banner that records its calls.

#include <string>
#include <vector>

#include "_Game/GameplayContracts/GameplayInfo.h"
#include "tests/support/FakeLevelServices.h"

namespace TutorialTest {

using FakeLevelServices::FakeLevels;
using FakeLevelServices::FakePlayer;
using FakeLevelServices::Sender;

class FakeInfo : public Lexaline::Gameplay::Feedback::GameplayInfo::IGameplayInfo {
public:
    using InfoSize = Lexaline::Gameplay::Feedback::GameplayInfo::InfoSize;
    using InfoType = Lexaline::Gameplay::Feedback::GameplayInfo::InfoType;
    using ConditionCheck = Lexaline::Gameplay::Feedback::GameplayInfo::ConditionCheck;

    // Size and type are written as their enum numbers: "custom", "Hi", 0 and 1 give "custom Hi 0
    // 1".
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
        // Only the latest condition is kept; a second call replaces it.
        condition = std::move(c);
        // The returned function captures this fake, which must outlive it.
        return [this] { calls.push_back("closed by owner"); };
    }
    void UpdateMessage(const std::string& m, InfoSize s, InfoType t) override { calls.push_back(Line("update", m, s, t)); }
    void ShowTemporaryMessage(const std::string& m, InfoSize s, InfoType t, float d, std::function<void()>) override {
        // Three characters of the duration are kept: 1.5 is "1.500000", cut to "1.5". The
        // completion callback is dropped and never runs.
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

}  // namespace TutorialTest
