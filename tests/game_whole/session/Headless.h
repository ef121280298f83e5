#pragma once
// The whole session headless, in the test process: the test driver as the script's host (a frame is one step of the
// manual clock, pointer events go straight onto the engine's input, no pictures) and the fixture that boots the game
// on it offline and restarts it as a new process on the same data folder would find it (process-wide state emptied,
// the stored domains read again).
//
//   class MyTest : public WholeSession::HeadlessTest {};
//   TEST_F(MyTest, ...) { Boot(); WholeSession::Script script(host); ... Restart(); Boot(); ... Restart(); }

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game_whole/session/WholeSession.h"
#include "tests/support/TestDriver.h"

namespace WholeSession {

class DriverHost : public SessionHost {
public:
    explicit DriverHost(Engine::Testing::TestDriver& driver) : _driver(driver) {}
    void Frame() override { _driver.Step(); }
    void Pointer(Engine::PointerEventKind kind, Engine::Vector2 screen) override {
        Engine::Input::QueuePointer({kind, 0, screen});
    }
    bool Picture(const std::string&) override { return false; }

private:
    Engine::Testing::TestDriver& _driver;
};

// The lines, one a line, for a failure message.
std::string Lines(const std::vector<std::string>& lines);

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest();
    ~HeadlessTest() override;

    // With the recording sound and haptic back-ends (FeedbackLog) installed first.
    void Boot();
    // As a new process on the same data folder would find it; with `newPlayer`, on the data folder emptied (a first
    // launch again).
    void Restart(bool newPlayer = false);

    // The window program's screen.
    static Engine::Testing::TestDriver::Options Screen();

    Engine::Testing::TestDriver driver{Screen()};
    DriverHost host{driver};
};

}  // namespace WholeSession
