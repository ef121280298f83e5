// The remote-config back-end over the client fake: the start-up fetch, the mapping of each outcome onto the fetch
// status and the crash-report keys, the settling and the fallback, and the re-fetch when the app goes to the
// background.

#include <gtest/gtest.h>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "tests/tamber_firebase/FirebaseFixture.h"

namespace {

using namespace FirebaseTesting;
using Kovrin::Tamber::Core::BaseRemoteConfigManager;
using Kovrin::Tamber::Tools::Listener;
using Strings = std::vector<std::string>;

// Plays the remote-config service by hand: Init sends the settings and a fetch, CompleteFetch
// supplies the outcome, and stepped frames let it settle. The outcome shows in two stages, first
// in FetchStatus and the crash keys, then a frame later at the fetch listeners. The fixture
// collects the keys through a static sink and the listener calls in completed. The background
// tests call PeriodicFetch directly instead of pausing the app.
class RemoteConfigAdapterTest : public FirebaseTest {
protected:
    RemoteConfigAdapterTest() { Observe(); }
    // The sink captures this, so it must be gone before the object is, or a later key would be
    // written into a dead map.
    ~RemoteConfigAdapterTest() override { Analytics::CustomKeySink = nullptr; }

    // Kept apart from the constructor because the table test resets the SDK core in each row and
    // then has to hook up again.
    void Observe() {
        // A fixed app version, since a successful fetch records it as the version of the last
        // success.
        Engine::BuildInfo::Current().version = "2.4.0";
        Analytics::CustomKeySink = [this](std::string_view key, std::string_view value) {
            // A string_view owns nothing, so both texts are copied for use after the call.
            keys[std::string(key)] = std::string(value);
        };
        RemoteConfigManager::AddFetchListener(
            Listener<bool>::Function::Lambda([this](bool ok) { completed.push_back(ok); }, "Completed"));
    }

    std::map<std::string, std::string> keys;
    std::vector<bool> completed;
};

TEST_F(RemoteConfigAdapterTest, EachFetchOutcomeSetsTheStatusAndTheCrashKeys) {
    using Keys = std::map<std::string, std::string>;
    // The fetch status and last_rc_fetch can disagree: a set of only empty values is a "success"
    // that stores version 2.4.0, yet its status is false and rc_fetch_empty is "true". A failure
    // writes its reason and leaves the stored version alone, so "throttled" still shows 2.3.9. A
    // pending outcome gives false and sets no keys.
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> values;
        LastFetchStatus status;
        FetchFailureReason reason;
        std::optional<std::string> storedVersion;
        bool fetchStatus;
        Keys keys;
        std::string versionAfter;
    } cases[] = {
        {"values", {{"a", "1"}, {"b", ""}}, LastFetchStatus::Success, FetchFailureReason::Error, std::nullopt, true,
         Keys{{"last_rc_fetch", "success"}, {"last_rc_fetch_version", "2.4.0"}, {"rc_fetch_empty", "false"}},
         "2.4.0"},
        {"only empty values", {{"a", ""}}, LastFetchStatus::Success, FetchFailureReason::Error, std::nullopt, false,
         Keys{{"last_rc_fetch", "success"}, {"last_rc_fetch_version", "2.4.0"}, {"rc_fetch_empty", "true"}},
         "2.4.0"},
        {"throttled", {}, LastFetchStatus::Failure, FetchFailureReason::Throttled, "2.3.9", false,
         Keys{{"last_rc_fetch", "Throttled"}, {"last_rc_fetch_version", "2.3.9"}}, "2.3.9"},
        {"failed, never fetched", {}, LastFetchStatus::Failure, FetchFailureReason::Error, std::nullopt, false,
         Keys{{"last_rc_fetch", "Error"}, {"last_rc_fetch_version", ""}}, ""},
        {"pending", {}, LastFetchStatus::Pending, FetchFailureReason::Error, std::nullopt, false, Keys{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes first, since it would undo what Install and Observe set up; the
        // collected keys and sent calls are then cleared so that no row sees those of the row
        // before.
        Testing::ResetSdkCore();
        Install();
        Observe();
        keys.clear();
        fakes->sent.clear();
        fakes->values = c.values;
        if (c.storedVersion) {
            Engine::PlayerPrefs::SetString(BaseRemoteConfigManager::LAST_SUCCESSFUL_FETCH_VERSION, *c.storedVersion);
        } else {
            // The rows that succeed store 2.4.0, which must not reach a row that expects no
            // earlier fetch.
            Engine::PlayerPrefs::DeleteKey(BaseRemoteConfigManager::LAST_SUCCESSFUL_FETCH_VERSION);
        }

        RemoteConfigManager::Init();
        EXPECT_EQ(fakes->sent, (Strings{"rc:settings(60000,0)", "rc:fetch"}));
        EXPECT_FALSE(RemoteConfigManager::FetchStatus.has_value());
        fakes->CompleteFetch(c.status, c.reason);

        const std::optional<bool> status = RemoteConfigManager::FetchStatus;
        EXPECT_EQ(status, std::optional<bool>(c.fetchStatus));
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(RemoteConfigManager::LastSuccessfulFetchVersion(), c.versionAfter);
    }
}

TEST_F(RemoteConfigAdapterTest, TheSettlingTellsTheListenersAndStoresTheFetchedSetWithoutEntriesItCannotHold) {
    // In sorted order a_last would come first, so its place at the end of the stored text shows
    // that the service's order is kept. The value of "broken" contains the separator that stands
    // between key and value in that text.
    fakes->values = {{"deck_type", "2"}, {"broken", "x\xE2\x88\xAB" "y"}, {"a_last", "z"}};
    RemoteConfigManager::Init();
    fakes->CompleteFetch(LastFetchStatus::Success);
    EXPECT_TRUE(completed.empty());  // the settling waits a frame
    driver.Step(2);
    EXPECT_EQ(completed, std::vector<bool>{true});
    EXPECT_EQ(RemoteConfigManager::GetIntValue("deck_type", 1), 2);
    // The literals are split after \xAB because a hex escape takes in every hex digit that
    // follows, here the 2 and the start of a_last's value would otherwise depend on it.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(BaseRemoteConfigManager::LAST_FETCHED_KEY, ""),
              "deck_type\xE2\x88\xAB" "2\na_last\xE2\x88\xAB" "z");  // in the service's order, without "broken"
    EXPECT_EQ(LogCount("left out of the stored set: broken"), 1);
}

TEST_F(RemoteConfigAdapterTest, AFetchEndingAfterTheFallbackStillSettlesWithItsOwnOutcome) {
    fakes->values = {{"a", "1"}};
    RemoteConfigManager::Init();
    // One step of 61 s passes the 60 s limit, and the next step lets the listeners be told.
    driver.Step(1, 61.0);  // the client has not answered within 60 s
    driver.Step(1);
    EXPECT_EQ(completed, std::vector<bool>{false});
    // The fallback tells the listeners false but leaves the status without a value, so a listener
    // call alone does not mean that the fetch has ended.
    EXPECT_FALSE(RemoteConfigManager::FetchStatus.has_value());

    fakes->CompleteFetch(LastFetchStatus::Success);
    driver.Step(2);
    // A listener can therefore be called twice for one start, and the later call carries the real
    // outcome.
    EXPECT_EQ(completed, (std::vector<bool>{false, true}));
}

TEST_F(RemoteConfigAdapterTest, GoingToTheBackgroundRefetchesOnlyWhenMoreHoursThanTheIntervalHavePassed) {
    // Whole hours are compared, and they must exceed the interval. With interval 0, 20 minutes
    // count as 0 hours and do not fetch, while 65 minutes count as 1 and do. 30 hours count as 30
    // and not as the 6 left after a full day, so they pass an interval of 12. A resume does not
    // fetch, however old the last fetch is.
    const struct {
        int interval;
        std::int64_t minutesSinceFetch;
        bool paused;
        bool refetch;
    } cases[] = {
        {12, 30 * 60, true, true}, {12, 5 * 60, true, false}, {0, 20, true, false},
        {0, 65, true, true},       {0, 30 * 60, false, false},
    };
    RemoteConfigManager::Init();
    fakes->CompleteFetch(LastFetchStatus::Success);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.interval) + " h interval, " + std::to_string(c.minutesSinceFetch) + " min, " +
                     (c.paused ? "pause" : "resume"));
        RemoteConfigManager::Values["DUZ_rc_fetch_interval"] = std::to_string(c.interval);
        fakes->info.fetchTime = Engine::Time::UtcNow().Add(Engine::TimeSpan::FromMinutes(-c.minutesSinceFetch));
        // A fetch started by an earlier row is not answered, so it is dropped before the next one.
        fakes->pendingFetches.clear();
        fakes->sent.clear();
        RemoteConfigManager::Backend().PeriodicFetch(c.paused);
        EXPECT_EQ(fakes->sent, c.refetch ? Strings{"rc:fetch"} : Strings{});
    }
}

TEST_F(RemoteConfigAdapterTest, AnUnreadableFetchRecordOnPauseIsLoggedAndRefetches) {
    RemoteConfigManager::Init();
    fakes->CompleteFetch(LastFetchStatus::Success);
    fakes->sent.clear();
    // Makes reading the fetch record throw. The age of the last fetch is then unknown, and the
    // back-end fetches instead of skipping; the exception is logged and does not reach the caller.
    fakes->infoThrows = true;
    RemoteConfigManager::Backend().PeriodicFetch(true);
    EXPECT_EQ(fakes->sent, Strings{"rc:fetch"});
    EXPECT_EQ(LogCount("Handled:"), 1);
}

}  // namespace
