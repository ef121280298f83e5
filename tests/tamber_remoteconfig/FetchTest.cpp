// The fetch status and the three listener lists: settling, the 60-second fallback, listeners added before and after
// the status is set, the placeholder back-end, and the start of the fetch with the analytics service.

#include <gtest/gtest.h>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/RemoteConfig/BaseRemoteConfigManager.h"
#include "tests/tamber_remoteconfig/RemoteConfigFixture.h"

namespace {

using namespace RemoteConfigTesting;
using Sdk::BaseRemoteConfigManager;
using Sdk::RemoteConfigManager;

using FetchTest = RemoteConfigTest;

TEST_F(FetchTest, TheFallbackTellsCompletedListenersThenTheLateSuccessTellsEveryone) {
    ScriptedBackend& backend = UseScriptedBackend();
    Heard completed;
    Heard succeeded;
    RemoteConfigManager::AddFetchListener(ENGINE_CALLBACK(&completed, Heard, OnCompleted));
    RemoteConfigManager::AddFetchListener(ENGINE_CALLBACK(&succeeded, Heard, OnSucceeded));
    driver.Boot();
    RemoteConfigManager::Init();

    driver.Step(59, 1.0);
    EXPECT_EQ(completed.calls, 0);
    driver.Step(2, 1.0);  // 60 s of real time without a settled fetch
    EXPECT_EQ(completed.flags, std::vector<bool>{false});
    EXPECT_EQ(succeeded.calls, 0);
    EXPECT_FALSE(RemoteConfigManager::FetchStatus.has_value());

    backend.fetched = {{"k", "5"}};
    RemoteConfigManager::FetchStatus = true;
    driver.Step();
    EXPECT_EQ(completed.flags, (std::vector<bool>{false, true}));
    EXPECT_EQ(succeeded.calls, 1);
    // Settling stored the back-end's set for the next run.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(BaseRemoteConfigManager::LAST_FETCHED_KEY), "k" + Sep + "5");

    driver.Step(120, 1.0);  // the fallback ran once; nothing more
    EXPECT_EQ(completed.calls, 2);
    EXPECT_EQ(succeeded.calls, 1);
}

// An offline start (a failed fetch, the back-end holding nothing) keeps the set stored by the last successful one.
TEST_F(FetchTest, AFailedFetchKeepsTheStoredSet) {
    Engine::PlayerPrefs::SetString(BaseRemoteConfigManager::LAST_FETCHED_KEY, "k" + Sep + "5");
    ScriptedBackend& backend = UseScriptedBackend();
    driver.Boot();
    RemoteConfigManager::Init();
    backend.fetched = {};
    RemoteConfigManager::FetchStatus = false;
    driver.Step(3);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(BaseRemoteConfigManager::LAST_FETCHED_KEY), "k" + Sep + "5");
}

TEST_F(FetchTest, ListenersAddedAfterTheStatusIsSet) {
    ScriptedBackend& backend = UseScriptedBackend();
    driver.Boot();
    backend.Init();
    backend._FetchStatus = true;
    driver.Step(3);  // settled

    Heard completed;
    Heard succeeded;
    // A completed-listener is called at once with the status, and is not kept: removing it does nothing.
    RemoteConfigManager::AddFetchListener(ENGINE_CALLBACK(&completed, Heard, OnCompleted));
    EXPECT_EQ(completed.flags, std::vector<bool>{true});
    RemoteConfigManager::RemoveFetchListener(ENGINE_CALLBACK(&completed, Heard, OnCompleted));
    // A succeeded-listener waits for the next settling.
    RemoteConfigManager::AddFetchListener(ENGINE_CALLBACK(&succeeded, Heard, OnSucceeded));
    EXPECT_EQ(succeeded.calls, 0);

    RemoteConfigManager::Fetch();
    driver.Step(2);
    EXPECT_EQ(succeeded.calls, 1);
    EXPECT_EQ(completed.calls, 1);

    // A failed re-fetch tells the completed-listeners only, and the periodic listeners not at all.
    Heard periodic;
    RemoteConfigManager::AddPeriodicFetchListener(ENGINE_CALLBACK(&periodic, Heard, OnSucceeded));
    backend._FetchStatus = false;
    backend.InvokeCallbacks();
    backend.InvokePeriodicFetchCallbacks();
    EXPECT_EQ(succeeded.calls, 1);
    EXPECT_EQ(periodic.calls, 0);
    backend._FetchStatus = true;
    backend.InvokePeriodicFetchCallbacks();
    EXPECT_EQ(periodic.calls, 1);
    RemoteConfigManager::RemovePeriodicFetchListener(ENGINE_CALLBACK(&periodic, Heard, OnSucceeded));
    backend.InvokePeriodicFetchCallbacks();
    EXPECT_EQ(periodic.calls, 1);
}

TEST_F(FetchTest, ListenersAreCalledOneByOneUnderGuard) {
    ScriptedBackend& backend = UseScriptedBackend();
    Heard first;
    Heard second;
    RemoteConfigManager::AddFetchListener(ENGINE_CALLBACK(&first, Heard, OnSucceeded));
    RemoteConfigManager::AddFetchListener(
        Kovrin::Tamber::Tools::Listener<>::Function::Lambda([] { throw std::runtime_error("bad"); }, "OnBroken"));
    RemoteConfigManager::AddFetchListener(ENGINE_CALLBACK(&second, Heard, OnSucceeded));
    RemoteConfigManager::AddFetchListener(ENGINE_CALLBACK(&second, Heard, OnSucceeded));  // twice: runs twice
    RemoteConfigManager::RemoveFetchListener(ENGINE_CALLBACK(&first, Heard, OnSucceeded));
    backend._FetchStatus = true;
    backend.InvokeCallbacks();
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 2);
    EXPECT_TRUE(log.Contains("OnBroken method is broken."));
}

TEST_F(FetchTest, ThePlaceholderFailsAtOnceAndStartsNoSettling) {
    Heard before;
    RemoteConfigManager::AddFetchListener(ENGINE_CALLBACK(&before, Heard, OnCompleted));
    driver.Boot();
    RemoteConfigManager::Init();
    EXPECT_EQ(RemoteConfigManager::FetchStatus.value_or(true), false);
    driver.Step(70, 1.0);
    EXPECT_EQ(before.calls, 0);  // added before Init: never called

    Heard after;
    RemoteConfigManager::AddFetchListener(ENGINE_CALLBACK(&after, Heard, OnCompleted));
    EXPECT_EQ(after.flags, std::vector<bool>{false});
    EXPECT_EQ(RemoteConfigManager::GetServiceLog(), "fetch status: False\nlast successful fetch version: ");

    // Its values are the local defaults; its set is the stored one.
    BaseRemoteConfigManager::_Defaults = {{"k", "3"}};
    BaseRemoteConfigManager::_LastFetched = {{"s", "1"}};
    BaseRemoteConfigManager& backend = RemoteConfigManager::Backend();
    EXPECT_EQ(backend.GetValueInternal("k"), "3");
    EXPECT_EQ(backend.GetValueInternal("none"), "");
    EXPECT_EQ(backend.SerializeLastFetchedValues(), "s" + Sep + "1");
}

TEST_F(FetchTest, TheAnalyticsStartUpStartsTheFetch) {
    EXPECT_FALSE(RemoteConfigManager::FetchStatus.has_value());
    EXPECT_EQ(RemoteConfigManager::GetServiceLog(), "fetch status: \nlast successful fetch version: ");
    Kovrin::Tamber::GameData::Analytics::Init();
    EXPECT_TRUE(RemoteConfigManager::FetchStatus.has_value());
}

}  // namespace
