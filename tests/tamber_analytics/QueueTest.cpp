/*
 * Checks how analytics calls made before the backend is ready are held and then delivered. Ready()
 * replays them into `sent` grouped by kind, and sample rates and listeners are applied at that
 * moment, not when the call was made. Tests of the queue therefore act first and call Ready()
 * later, while tests of listeners, attached properties and id logging call it early to see direct
 * delivery.
 */
#include <gtest/gtest.h>

#include "Engine/Runtime/PlayerPrefs.h"
#include "tests/tamber_analytics/AnalyticsFixture.h"

namespace {

using namespace AnalyticsTesting;
using Engine::PlayerPrefs;
using Internal::BaseAnalyticsManager;
using Listener = BaseAnalyticsManager::EventSentListener::Function;

class QueueTest : public AnalyticsTest {};

TEST_F(QueueTest, QueuedCallsDrainInTheFixedOrderWithOnlyTheLastUserId) {
    remote["DUZ_user_property_configs"] = R"({"mode":{"isProperty":true}})";
    Analytics::Init();
    Analytics::SetCustomKey("scene", "menu");
    Analytics::SetUserProperty("mode", "dark");
    Analytics::LogEvent("opened");
    Backend().SetUserId("first-user");
    // User ids do not line up in the queue: the later one replaces the earlier, so first-user
    // never reaches the backend.
    Backend().SetUserId("second-user");
    Analytics::CrashlyticsLog("step one");
    Analytics::LogException(std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_TRUE(sent.empty());
    // A queued property cannot be read back yet; the getter answers with the value only after the
    // replay.
    EXPECT_EQ(Analytics::GetUserProperty("mode"), std::nullopt);

    Ready();
    // The replay order is user id, properties, events, custom keys, log lines, exceptions. The
    // calls above began with the custom key and set the id after the event, so a replay in call
    // order would fail here.
    EXPECT_EQ(sent, (std::vector<std::string>{"id:second-user", "prop:mode=dark", "event:opened()", "key:scene=menu",
                                              "log:step one", "exception:boom"}));
    EXPECT_EQ(Analytics::GetUserProperty("mode"), "dark");
}

TEST_F(QueueTest, SamplingAndListenersApplyAtReplayTime) {
    int heard = 0;
    Analytics::AddEventSentListener("kept", Listener::Lambda([&](const auto&) { ++heard; }));
    Analytics::AddEventSentListener("dropped", Listener::Lambda([&](const auto&) { ++heard; }));
    Analytics::LogEvent("kept", {EventParam("n", 1)});
    Analytics::LogEvent("dropped");
    EXPECT_EQ(heard, 0);  // still queued
    // The rate arrives after both events were logged and still stops "dropped", because sampling
    // looks at the table during the replay.
    remote["DUZ_event_sample_rate"] = R"({"dropped":0})";
    EventRate::SetRates();

    Ready();
    EXPECT_EQ(sent, std::vector<std::string>{"event:kept(n=1)"});
    // One and not two: an event removed by sampling does not call its listener either.
    EXPECT_EQ(heard, 1);
}

TEST_F(QueueTest, TheLastTamberEventRingKeepsTheNewestThreeNewestFirst) {
    // Four steps go into a ring of three, so the oldest, ads_init, falls out.
    for (const char* step : {"ads_init", "inter_start", "inter_end", "rwd_end"}) {
        Analytics::SetCustomKey("last_tamber_event", step);
    }
    Ready();
    std::map<std::string, std::string> keys;
    for (const std::string& line : sent) {
        const auto eq = line.find('=');
        // A line looks like "key:last_tamber_event_1=rwd_end". Position 4 skips "key:", and eq - 4
        // is the length of the name up to the equals sign. The map makes the check independent of
        // the order in which the slots are sent.
        keys[line.substr(4, eq - 4)] = line.substr(eq + 1);
    }
    EXPECT_EQ(keys, (std::map<std::string, std::string>{
                        {"last_tamber_event_1", "rwd_end"},
                        {"last_tamber_event_2", "inter_end"},
                        {"last_tamber_event_3", "inter_start"}}));
}

TEST_F(QueueTest, AStoredPropertyReplayedAtStartLogsItsChangeWithoutAnOldValue) {
    // The store must be filled before Init(). "level" is configured and is sent again with its
    // change event, while "gone" has no configuration and is sent without a value, which clears
    // it.
    PlayerPrefs::SetString(BaseAnalyticsManager::USER_PROPERTIES_KEY, R"({"level":"7","gone":"x"})");
    remote["DUZ_user_property_configs"] = R"({"level":{"isProperty":true,"logChanges":true}})";
    std::vector<std::string> heardOld;
    Analytics::AddEventSentListener("UP_changed_level", Listener::Lambda([&](const auto& parameters) {
                                        // The second parameter is the old value. It is in the list
                                        // but empty here, which is why the event text shows
                                        // value=7 alone.
                                        heardOld.push_back(parameters.at(1).HasValue() ? "value" : "none");
                                    }));
    Analytics::Init();
    Ready();

    EXPECT_EQ(sent, (std::vector<std::string>{"event:UP_changed_level(value=7)", "prop:level=7", "prop:gone"}));
    EXPECT_EQ(heardOld, std::vector<std::string>{"none"});
    // The unconfigured property left the store.
    EXPECT_EQ(PlayerPrefs::GetString(BaseAnalyticsManager::USER_PROPERTIES_KEY), R"({"level":"7"})");
}

TEST_F(QueueTest, AttachedPropertiesFollowTheConfigurationsAfterAFetch) {
    // "tier" has target events but no isProperty, so setting it sends no "prop:" line; it only
    // travels as UP_tier on events whose name matches.
    remote["DUZ_user_property_configs"] = R"({"tier":{"targetEvents":["level_*"]}})";
    Analytics::Init();
    Ready();
    Analytics::SetUserProperty("tier", "gold");
    Analytics::LogEvent("level_start");
    remote["DUZ_user_property_configs"] = R"({"tier":{"targetEvents":["shop_*"]}})";
    // This call takes up the new remote value. The pattern is now shop_*, so the second
    // level_start goes out without the parameter.
    Backend().ConfigureUserProperties();
    Analytics::LogEvent("level_start");
    EXPECT_EQ(sent, (std::vector<std::string>{"event:level_start(UP_tier=gold)", "event:level_start()"}));
}

TEST_F(QueueTest, AThrowingListenerReachesNeitherTheCallerNorTheOtherListeners) {
    Ready();
    int heard = 0;
    // The throwing listener is added first, so the count of the second one proves that delivery
    // went on after the exception.
    Analytics::AddEventSentListener("tap", Listener::Lambda([](const auto&) { throw std::runtime_error("bad"); }));
    Analytics::AddEventSentListener("tap", Listener::Lambda([&](const auto&) { ++heard; }));
    EXPECT_NO_THROW(Analytics::LogEvent("tap"));
    EXPECT_EQ(heard, 1);
}

TEST_F(QueueTest, RemovingTheLastListenerOfANameDeletesItsEntry) {
    Ready();
    int heard = 0;
    // One object is used for adding and removing, so that a removal can find the listener it was
    // given.
    const Listener once = Listener::Lambda([&](const auto&) { ++heard; });
    Analytics::RemoveEventSentListener("unknown", once);  // nothing happens
    Analytics::AddEventSentListener("tap", once);
    Analytics::AddEventSentListener("tap", once);
    Analytics::LogEvent("tap");
    Analytics::RemoveEventSentListener("tap", once);
    Analytics::LogEvent("tap");
    Analytics::RemoveEventSentListener("tap", once);
    Analytics::LogEvent("tap");
    // Two registrations, then one, then none: 2 + 1 + 0 = 3. The same listener can be added twice,
    // and each removal takes away one registration.
    EXPECT_EQ(heard, 3);
}

TEST_F(QueueTest, AFullQueueDropsItsOldestEntryAndCountsIt) {
    const std::size_t cap = BaseAnalyticsManager::QUEUE_CAPACITY;
    // The bound is inclusive, so this logs one event more than fits: e0 is pushed out and e1 up to
    // e<cap> remain.
    for (std::size_t i = 0; i <= cap; ++i) Analytics::LogEvent("e" + std::to_string(i));
    EXPECT_NE(Analytics::GetServiceLog().find("events 1,"), std::string::npos) << Analytics::GetServiceLog();
    Ready();
    // Stops the test on a wrong size, since front() and back() need a vector that is not empty.
    ASSERT_EQ(sent.size(), cap);
    EXPECT_EQ(sent.front(), "event:e1()");
    EXPECT_EQ(sent.back(), "event:e" + std::to_string(cap) + "()");
}

TEST_F(QueueTest, UserIdsAreLoggedByTheirFirstFourCharacters) {
    Ready();
    Backend().SetUserId("0123456789abcdef");
    EXPECT_EQ(sent, std::vector<std::string>{"id:0123456789abcdef"});
    // These digits lie beyond the first four characters, so finding them would mean that more than
    // the prefix was logged. The backend itself still receives the full id.
    EXPECT_FALSE(log.Contains("456789")) << "the whole id reached the log";
    EXPECT_TRUE(log.Contains("0123..."));
}

TEST_F(QueueTest, ThePlaceholderAnswersAtOnceAndStoresNothing) {
    // The fixture has already set up a backend, so the state is reset before the placeholder's
    // factory is installed.
    Analytics::ResetForTesting();
    Analytics::InstallBackend([] { return std::make_unique<AnalyticsManagerPlaceholder>(); });
    remote["DUZ_user_property_configs"] = R"({"mode":{"isProperty":true}})";
    Analytics::Init();
    // There is no Ready() in this test: the placeholder counts as initialized by itself, and a
    // logged event ends in a log line with the reason.
    EXPECT_TRUE(Analytics::Backend().IsInitialized());
    Analytics::SetUserProperty("mode", "dark");
    Analytics::LogEvent("opened");
    EXPECT_EQ(Analytics::GetUserProperty("mode"), std::nullopt);
    EXPECT_EQ(Analytics::GetServiceLog(), "AnalyticsPlaceholder");
    EXPECT_TRUE(log.Contains("Event opened cannot be logged. Reason: AnalyticsPlaceholder"));
}

}  // namespace
