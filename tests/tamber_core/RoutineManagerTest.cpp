/*
 * Drives the static scheduling calls of RoutineManager frame by frame and checks when their
 * actions run. Frames pass only when a test steps the driver, so the frame of an action can be
 * pinned exactly: a test schedules, steps, then reads the run counter. Stopping, scene changes,
 * going online and a throwing action are checked in the same way.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/RoutineManager.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace {

using Kovrin::Tamber::Core::RoutineManager;

class RoutineManagerTest : public Testing::SdkTest {
protected:
    int runs = 0;
    std::function<void()> count = [this] { ++runs; };
};

TEST_F(RoutineManagerTest, AfterFramesCountsFrames) {
    struct Case {
        int frames;
        int runsAtOnce;
        int framesUntilRun;
    };
    // Zero and negative counts run the action inside the call. A count of 2 leaves runs at 0
    // before frames 1 and 2 and gives 1 after the second step; the extra step then shows that it
    // does not run again.
    for (const Case c : {Case{0, 1, 0}, Case{-3, 1, 0}, Case{1, 0, 1}, Case{2, 0, 2}}) {
        runs = 0;
        RoutineManager::InvokeAfterFrames(count, c.frames);
        EXPECT_EQ(runs, c.runsAtOnce) << c.frames;
        for (int f = 1; f <= c.framesUntilRun; ++f) {
            EXPECT_EQ(runs, 0) << c.frames << " before frame " << f;
            driver.Step();
        }
        EXPECT_EQ(runs, 1) << c.frames;
        driver.Step();
        EXPECT_EQ(runs, 1) << c.frames;
    }
}

TEST_F(RoutineManagerTest, TheFirstStepRunsInsideTheStartCall) {
    int started = 0;
    int calls = 0;
    auto body = [&]() -> Engine::Routine {
        ++started;
        co_await Engine::WaitForNextFrame{};
        ++started;
    };
    // calls counts how often the factory is asked for a routine, started how far the coroutine has
    // got: 1 up to its wait, 2 after the next frame.
    RoutineManager::Invoke([&] {
        ++calls;
        return body();
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(started, 1);
    EXPECT_NE(RoutineManager::Instance(), nullptr);
    EXPECT_EQ(RoutineManager::Instance()->GetGameObject()->Name(), "RoutineManager");
    driver.Step();
    EXPECT_EQ(started, 2);
}

TEST_F(RoutineManagerTest, RealTimeWaitsIgnoreTheTimeScale) {
    Engine::Time::SetTimeScale(0);
    RoutineManager::InvokeAfterSecondsRealtime(count, 1.0f);
    std::vector<int> values;
    RoutineManager::InvokeAfterSecondsRealtime<int>([&](int v) { values.push_back(v); }, 7, 0.5f);
    // Four steps of 0.1 make 0.4 s, short of both waits; two more make 0.6 s and pass the 0.5 s
    // wait; five more make 1.1 s and pass the 1.0 s one.
    driver.Step(4, 0.1);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(values.empty());
    driver.Step(2, 0.1);
    EXPECT_EQ(values, std::vector<int>{7});
    driver.Step(5, 0.1);
    EXPECT_EQ(runs, 1);
    // ResetSdkCore does not touch the time scale, so it is put back here.
    Engine::Time::SetTimeScale(1);
}

TEST_F(RoutineManagerTest, AStoppedRoutineNeverRunsItsAction) {
    auto handle = RoutineManager::InvokeAfterFrames(count, 2);
    driver.Step();
    RoutineManager::Stop(handle);
    driver.Step(3);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineManagerTest, SceneLoadsDoNotStopRoutines) {
    Engine::SceneManager::RegisterScene("First", nullptr);
    Engine::SceneManager::RegisterScene("Second", nullptr);
    driver.Boot();
    RoutineManager::InvokeAfterFrames(count, 3);
    Engine::SceneManager::LoadScene("Second");
    driver.Step(3);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(runs, 1);
}

TEST_F(RoutineManagerTest, AfterConnectionWaitsUntilOnline) {
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    RoutineManager::InvokeAfterConnection(count);
    driver.Step(3);
    EXPECT_EQ(runs, 0);
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    driver.Step();
    EXPECT_EQ(runs, 1);

    // The connection listener's own state takes the engine's place once installed.
    bool online = false;
    // This function refers to a local variable, so it must not stay installed after the test;
    // ResetSdkCore sets it back to nullptr.
    RoutineManager::ConnectionReachable = [&] { return online; };
    RoutineManager::InvokeAfterConnection(count);
    driver.Step(2);
    EXPECT_EQ(runs, 1);
    online = true;
    driver.Step();
    EXPECT_EQ(runs, 2);
}

TEST_F(RoutineManagerTest, AThrowingActionEndsOnlyItsRoutine) {
    RoutineManager::InvokeAfterFrames([] { throw std::runtime_error("action failure"); }, 1);
    RoutineManager::InvokeAfterFrames(count, 2);
    // The first step runs the throwing action; the second must still reach the counting one.
    driver.Step(2);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(log.Contains("action failure"));
}

}  // namespace
