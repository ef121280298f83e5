/*
 * Covers the path from the engine's reachability to the time totals. ConnectionListener polls the
 * engine at an interval taken from remote config and tells its listeners about changes;
 * ConnectionTracker turns these states into online and offline seconds kept in PlayerPrefs. User
 * pauses, reported by AppPauseTracker, interrupt the counting. Tests set the engine's state, step
 * the clock in whole seconds and read the result, so a change is visible no earlier than the next
 * poll.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "LifecycleFixture.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"

using namespace Kovrin::Tamber::Core;
using Kovrin::Tamber::GameData::Analytics;
using Engine::NetworkReachability;
using ::testing::ElementsAre;

namespace {

class ConnectionTest : public LifecycleTesting::LifecycleTest {
protected:
    // A test's analytics sink holds a reference to a vector local to that test, which is gone by
    // now, so the sink must be dropped before anything can report a key again. The remote values
    // are emptied so that an interval set by one test cannot reach the next.
    ~ConnectionTest() override {
        RemoteConfigManager::Values.clear();
        Analytics::CustomKeySink = nullptr;
    }

    // Changes the engine's answer and nothing else. The listener keeps its old state until it
    // polls again.
    void Online(bool online) {
        Engine::Application::SetInternetReachability(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                            : NetworkReachability::NotReachable);
    }
    void InitAll() {
        AppPauseTracker::Init();
        ConnectionListener::Init();
        ConnectionTracker::Init();
    }
    // Restarts the process on the same data folder and starts the services again.
    void Restart() {
        // The statics are emptied before the driver restarts, so totals read afterwards can come
        // from nowhere but the stored preferences. Scenes are registered again before Boot, in the
        // same order as in the fixture's constructor.
        LifecycleTesting::ResetAll();
        driver.Restart();
        LifecycleTesting::RegisterScenes();
        driver.Boot();
        InitAll();
    }
};

TEST_F(ConnectionTest, ChangesAreSeenAtTheCheckIntervalAndHeardSceneFirst) {
    Online(true);
    std::vector<std::string> heard;
    ConnectionListener::AddListener(
        ConnectionListener::StatusCallback::Lambda([&](bool r) { heard.push_back(r ? "scene up" : "scene down"); }));
    ConnectionListener::AddPersistentListener(ConnectionListener::StatusCallback::Lambda(
        [&](bool r) { heard.push_back(r ? "persistent up" : "persistent down"); }));
    ConnectionListener::Init();
    EXPECT_EQ(ConnectionListener::Params().interval, 5);
    EXPECT_TRUE(ConnectionListener::Reachable());
    // Both listeners were added before Init, so they hear the state that Init finds, not just
    // later changes.
    EXPECT_THAT(heard, ElementsAre("scene up", "persistent up"));

    heard.clear();
    Online(false);
    driver.Step(4, 1.0);
    EXPECT_TRUE(ConnectionListener::Reachable()) << "read only at the check interval";
    driver.Step(1, 1.0);
    EXPECT_FALSE(ConnectionListener::Reachable());
    EXPECT_THAT(heard, ElementsAre("scene down", "persistent down"));

    // The check goes on under an internal pause, and the scene-scoped listener is gone after a scene change.
    ChangeScene();
    AppPauseTracker::Init();
    AppPauseTracker::NotifyPause(PauseReason::RewardedVideo);
    heard.clear();
    Engine::Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    driver.Step(5, 1.0);
    EXPECT_THAT(heard, ElementsAre("persistent up"));
}

TEST_F(ConnectionTest, CheckIntervalComesFromTheRemoteValue) {
    // nullptr stands for no entry at all, while "null" is an entry whose JSON text is null. These
    // two, an object without the interval field and malformed text all fall back to 5 seconds.
    const std::pair<const char*, int> cases[] = {
        {nullptr, 5}, {R"({"interval":2})", 2}, {R"({"other":1})", 5}, {"null", 5}, {"{not json", 5},
    };
    for (const auto& [text, interval] : cases) {
        const std::string name = text ? text : "no value";
        // Starts the listener afresh for each case, so its interval counts from this Init. With an
        // interval of 2, one second changes nothing and the next one brings the check.
        ConnectionListener::ResetForTesting();
        RemoteConfigManager::Values.clear();
        if (text) RemoteConfigManager::Values[ConnectionListener::RemoteConfigKey] = text;
        Online(true);
        ConnectionListener::Init();
        EXPECT_EQ(ConnectionListener::Params().interval, interval) << name;
        Online(false);
        driver.Step(interval - 1, 1.0);
        EXPECT_TRUE(ConnectionListener::Reachable()) << name;
        driver.Step(1, 1.0);
        EXPECT_FALSE(ConnectionListener::Reachable()) << name << ": checked every " << interval << " s";
    }
    EXPECT_STREQ(ConnectionListener::RemoteConfigKey, "DUZ_network_connectivity");
}

TEST_F(ConnectionTest, TheRoutineHostWaitsForTheListenersState) {
    Online(false);
    ConnectionListener::Init();
    bool ran = false;
    RoutineManager::InvokeAfterConnection([&] { ran = true; });
    Online(true);
    driver.Step(4, 1.0);
    EXPECT_FALSE(ran) << "the engine is online, but the listener has not checked yet";
    // The fifth second brings the listener's check; the sixth leaves the waiting routine a frame
    // in which to notice it.
    driver.Step(2, 1.0);
    EXPECT_TRUE(ran);
}

// With nothing measured, dividing offline time by total time would be 0/0, which is NaN for
// floats. The ratio has to be a plain zero instead.
TEST_F(ConnectionTest, OfflineRatioIsZeroBeforeAnythingIsMeasured) {
    Online(true);
    InitAll();
    EXPECT_EQ(ConnectionTracker::GetOnlineTime(), 0.0f);
    EXPECT_EQ(ConnectionTracker::GetOfflineTime(), 0.0f);
    EXPECT_EQ(ConnectionTracker::GetOfflineRatio(), 0.0f);
    EXPECT_FALSE(std::isnan(ConnectionTracker::GetOfflineRatio()));
}

TEST_F(ConnectionTest, OfflineRatioAcrossARestart) {
    std::vector<std::string> keys;
    Analytics::CustomKeySink = [&](std::string_view key, std::string_view value) {
        // The views are copied into strings because they need not stay valid after the sink
        // returns. The sink is installed before InitAll, and the single entry expected later shows
        // that starting up online sends no key.
        keys.push_back(std::string(key) + "=" + std::string(value));
    };
    Online(true);
    InitAll();
    driver.Step(95, 1.0);
    Online(false);
    // The connection drops at 95 s but is polled at 100 s, so the five seconds in between are
    // credited as online.
    driver.Step(5, 1.0);  // the check at 100 s sees the change: 100 s online
    EXPECT_FLOAT_EQ(ConnectionTracker::GetTotalOnlineTime(), 100.0f);
    EXPECT_TRUE(log.Contains("ConnectionTracker: Online time increased by 100 seconds."));
    EXPECT_THAT(keys, ElementsAre("network_connection=not connected"));
    driver.Step(25, 1.0);
    driver.Pause(true);  // the user leaves: 25 s offline stored
    EXPECT_FLOAT_EQ(ConnectionTracker::GetTotalOfflineTime(), 25.0f);
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat(ConnectionTracker::TotalOnlineTimeKey), 100.0f);

    Restart();
    EXPECT_FLOAT_EQ(ConnectionTracker::GetTotalOnlineTime(), 100.0f);
    EXPECT_FLOAT_EQ(ConnectionTracker::GetTotalOfflineTime(), 25.0f);
    // 25 s offline out of 100 + 25 s measured gives 0.2.
    EXPECT_FLOAT_EQ(ConnectionTracker::GetOfflineRatio(), 0.2f);
}

TEST_F(ConnectionTest, TimeInTheBackgroundCountsAsNeither) {
    Online(true);
    InitAll();
    driver.Step(10, 1.0);
    driver.Pause(true);
    EXPECT_FLOAT_EQ(ConnectionTracker::GetTotalOnlineTime(), 10.0f);
    // Advancing the clock without a Step models the suspended app: time passes, but no update sees
    // it.
    driver.Clock().Advance(50.0);  // away; the engine runs no frames
    driver.Pause(false);
    driver.Step(1, 1.0);  // the resume goes out in this frame and starts a new stretch
    EXPECT_FALSE(AppPauseTracker::IsPaused());
    driver.Step(4, 1.0);
    // 10 s before the pause plus 4 s after the resume. The 50 s away are left out, and so is the
    // second of the frame that delivers the resume, because the new stretch starts at that frame's
    // time.
    EXPECT_FLOAT_EQ(ConnectionTracker::GetOnlineTime(), 14.0f);

    // Under an internal pause the time counts normally.
    AppPauseTracker::NotifyPause(PauseReason::Interstitial);
    driver.Step(6, 1.0);
    EXPECT_FLOAT_EQ(ConnectionTracker::GetOnlineTime(), 20.0f);
}

}  // namespace
