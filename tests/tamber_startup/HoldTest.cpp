// The start-up hold on the manual clock: its time limit, the offline rule, paused frames, the limit's floor, and the
// hold-completed listeners (including those added while the listeners run, and a failing one in a development build).

#include <stdexcept>
#include <vector>

#include "Tamber/Privacy/PrivacyManager.h"
#include "Tamber/Privacy/TCFManager.h"
#include "tests/tamber_startup/StartupFixture.h"

namespace {

using namespace Kovrin::Tamber::Core;
using StartupTesting::StartupTest;

class HoldTest : public StartupTest {
protected:
    HoldTest() {
        // Online, and the remote-configuration fetch still running: only the clock can end the hold.
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        AppPauseTracker::Init();
        ConnectionListener::Init();
        RemoteConfigManager::FetchStatus.reset();
        // The consent services settled as on Linux (the placeholder CMP needs no form), and the run's first consent
        // request already made: only the hold's own rules are left.
        Kovrin::Tamber::Privacy::TCFManager::LoadCMP();
        Kovrin::Tamber::Privacy::PrivacyManager::IsFirstRequest = false;
    }
};

struct Journal {
    std::vector<std::string> calls;
    bool holdSeenDuringRun = false;
    void First() {
        calls.push_back("First");
        holdSeenDuringRun = Initializer::LoaderHoldRequired();
        // A listener added while the listeners run (as a service of the project context made by a hold listener
        // would) still runs in this release.
        Initializer::AddLoaderHoldCompletedListener(ENGINE_CALLBACK(this, Journal, Late));
    }
    void Second() { calls.push_back("Second"); }
    void Late() { calls.push_back("Late"); }
    void Removed() { calls.push_back("Removed"); }
    void RemovesSecond() {
        calls.push_back("RemovesSecond");
        Initializer::RemoveLoaderHoldCompletedListener(ENGINE_CALLBACK(this, Journal, Second));
    }
    void Fails() {
        calls.push_back("Fails");
        throw std::runtime_error("listener broke");
    }
};

TEST_F(HoldTest, LimitIsStrictAndCountsUnpausedRealTime) {
    Initializer::StartLoadingProcess();
    Initializer::StartLoadingProcess();  // before the release: no second routine counting the same time
    EXPECT_EQ(Count("TAMBER/PRV: Loading process started"), 1);
    driver.Step(12, 0.5);  // 6.0 s counted: not more than the limit
    EXPECT_FLOAT_EQ(Initializer::LoadingTime(), 6.0f);
    EXPECT_TRUE(Initializer::LoaderHoldRequired());
    driver.Step(1, 0.5);
    EXPECT_FALSE(Initializer::LoaderHoldRequired());
    EXPECT_FLOAT_EQ(Initializer::LoadingTime(), 6.5f);

    // Nothing starts a second routine, after the release as before it.
    Initializer::StartLoadingProcess();
    driver.Step(2, 0.5);
    EXPECT_EQ(Count("Loading process started"), 1);
    EXPECT_FLOAT_EQ(Initializer::LoadingTime(), 6.5f);
}

TEST_F(HoldTest, OfflineEndsTheHoldOnceMoreThanOneSecondIsCounted) {
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    ConnectionListener::Init();
    Initializer::StartLoadingProcess();
    driver.Step(4, 0.25);  // exactly 1 s
    EXPECT_TRUE(Initializer::LoaderHoldRequired());
    driver.Step(1, 0.25);
    EXPECT_FALSE(Initializer::LoaderHoldRequired());
}

TEST_F(HoldTest, SettledStartUpWorkEndsTheHoldInTheFirstFrame) {
    RemoteConfigManager::FetchStatus = false;  // a failed fetch counts as completed
    Initializer::StartLoadingProcess();
    EXPECT_TRUE(Initializer::LoaderHoldRequired());
    driver.Step(1, 0.1);
    EXPECT_FALSE(Initializer::LoaderHoldRequired());
}

TEST_F(HoldTest, PausedFramesNeverEndTheHoldAndAreNotCounted) {
    Initializer::StartLoadingProcess();
    driver.Step(4, 0.5);  // 2 s counted
    driver.Pause(true);
    driver.Step(200, 0.5);  // 100 s in the background
    EXPECT_TRUE(Initializer::LoaderHoldRequired());
    EXPECT_LE(Initializer::LoadingTime(), 2.5f);
    driver.Pause(false);
    driver.Step(2, 0.5);  // the resume reaches the pause tracker one frame late
    EXPECT_TRUE(Initializer::LoaderHoldRequired());
    driver.Step(10, 0.5);
    EXPECT_FALSE(Initializer::LoaderHoldRequired());
    EXPECT_LT(Initializer::LoadingTime(), 8.f);
}

TEST_F(HoldTest, WaitLimitHasAFloorOfFiveSeconds) {
    struct Case {
        float written, stored;
    };
    for (const Case c : {Case{3, 5}, Case{5, 5}, Case{8, 8}, Case{-1, 5}}) {
        Initializer::SetMaxInitialWaitTime(c.written);
        EXPECT_FLOAT_EQ(Initializer::MaxInitialWaitTime(), c.stored) << c.written;
    }
}

TEST_F(HoldTest, ListenersRunOnceAtTheReleaseWhileTheFlagStillReadsTrue) {
    Journal journal;
    Initializer::AddLoaderHoldCompletedListener(ENGINE_CALLBACK(&journal, Journal, First));
    Initializer::AddLoaderHoldCompletedListener(ENGINE_CALLBACK(&journal, Journal, Removed));
    Initializer::AddLoaderHoldCompletedListener(ENGINE_CALLBACK(&journal, Journal, Second));
    Initializer::AddLoaderHoldCompletedListener(ENGINE_CALLBACK(&journal, Journal, Second));
    Initializer::RemoveLoaderHoldCompletedListener(ENGINE_CALLBACK(&journal, Journal, Removed));
    Initializer::AddLoaderHoldCompletedListener({});

    RemoteConfigManager::FetchStatus = true;
    Initializer::StartLoadingProcess();
    EXPECT_TRUE(journal.calls.empty());
    driver.Step();
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"First", "Second", "Second", "Late"}));
    EXPECT_TRUE(journal.holdSeenDuringRun);
    EXPECT_FALSE(Initializer::LoaderHoldRequired());

    // After the release a new listener runs at once; the stored ones never run again.
    Initializer::AddLoaderHoldCompletedListener(ENGINE_CALLBACK(&journal, Journal, Second));
    driver.Step(3);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"First", "Second", "Second", "Late", "Second"}));
}

TEST_F(HoldTest, ListenerRemovedDuringTheReleaseStillRunsInThatPass) {
    Journal journal;
    Initializer::AddLoaderHoldCompletedListener(ENGINE_CALLBACK(&journal, Journal, RemovesSecond));
    Initializer::AddLoaderHoldCompletedListener(ENGINE_CALLBACK(&journal, Journal, Second));
    RemoteConfigManager::FetchStatus = true;
    Initializer::StartLoadingProcess();
    driver.Step();
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"RemovesSecond", "Second"}));
    EXPECT_FALSE(Initializer::LoaderHoldRequired());
}

TEST_F(HoldTest, FailingListenerNeitherStopsTheOthersNorKeepsTheHold) {
    for (const bool development : {false, true}) {
        SCOPED_TRACE(development ? "development build" : "release build");
        Initializer::ResetForTesting();
        Initializer::IsDebug = development;
        log.Clear();
        Journal journal;
        Initializer::AddLoaderHoldCompletedListener(ENGINE_CALLBACK(&journal, Journal, Fails));
        Initializer::AddLoaderHoldCompletedListener(ENGINE_CALLBACK(&journal, Journal, Second));
        RemoteConfigManager::FetchStatus = true;
        Initializer::StartLoadingProcess();
        driver.Step();
        EXPECT_EQ(journal.calls, (std::vector<std::string>{"Fails", "Second"}));
        EXPECT_FALSE(Initializer::LoaderHoldRequired());
        EXPECT_EQ(Count("TAMBER/EXEC: Fails method is broken."), 1);
        EXPECT_TRUE(log.Contains("listener broke"));
    }
}

}  // namespace
