/*
 * Drives the cloud save engine end to end against a fake HTTP service, a shared folder for
 * timestamps and two simulated devices. The usual path is StartDevice for a device's local state,
 * preference writes for its data, then StartSync, or Init followed by SettleSync where a test must
 * step in while a request is open. Results are read from the statuses heard by the listener, the
 * requests the fake recorded, and the preferences. The fake keeps its requests and stored entries
 * when the device changes within a test, so request counts add up across devices and rounds. The
 * last tests cover the address check, the date texts and the failure reports.
 */
#include <fstream>
#include <string>
#include <vector>

#include "tests/tamber_cloudsync/SyncFixture.h"

namespace CloudTesting {
namespace {

using Sdk::BaseUserDataSynchronizer;
using Sdk::CloudFetchStatus;
using Mode = CloudServiceFake::Mode;

// Returns the map by value, so it outlives the parsed temporary it is taken from.
JsonMap Body(const CloudServiceFake::Request& request) { return TamberJson::Deserialize(request.body).DictValue(); }

// Keeps the map's own iteration order, so a comparison with the result checks order as well as
// content. An expected list has to follow the engine's order; a sorted one would fail.
std::vector<std::string> Keys(const JsonMap& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

TEST_F(SyncTest, TwoDevicesShareTheServiceAndTheFileStoreAndConflictsFollowTheRules) {
    // Device A has never synced: no timestamps in the cloud, so it uploads its whole set. It has bought something,
    // so its copy wins as a whole on a device that has not.
    config->SelectByIAPAmount = true;
    // The configuration is changed before the device starts, so the engine never runs with the
    // other selection rule.
    StartDevice(deviceA);
    PlayerPrefs::SetFloat("DUZ.TotalMoneySpent", 0.99f);
    PlayerPrefs::SetInt("DUZ.SessionCount", 5);
    PlayerPrefs::SetInt("DUZ.Progress", 10);
    PlayerPrefs::SetInt("DeckType", 1);
    Sdk::PersistentData::Set("meta_user_data", std::string(R"({"place":3})"), "Meta");
    StartSync();
    // NoData is the outcome when no device has left a timestamp, and unlike Fail it still leads to
    // an upload.
    EXPECT_EQ(heard.Statuses(), std::vector<CloudFetchStatus>{CloudFetchStatus::NoData});
    ASSERT_EQ(service.Requests("PUT").size(), 1u);
    EXPECT_EQ(service.Requests("PUT")[0].contentType, "application/json");
    const JsonMap stored = service.Stored(ItemsPath);
    // Persistent data and preferences share one flat map in the cloud. A persistent entry is keyed
    // by its domain and name joined with a slash, here "Meta/meta_user_data", and its text is
    // stored unparsed.
    EXPECT_EQ(stored.find("DUZ.SessionCount")->second.LongValue(), 5);
    EXPECT_EQ(stored.find("Meta/meta_user_data")->second.ToString(), R"({"place":3})");
    EXPECT_EQ(stored.find(BaseUserDataSynchronizer::VERSION_ENTRY)->second.LongValue(), 1);
    // After a successful upload the same timestamp is in the device's preferences and in the
    // shared timestamps. Other devices compare against the shared copy to notice the change, and
    // the pending record is gone because nothing is left to send.
    const std::string timestampA = PlayerPrefs::GetString(BaseUserDataSynchronizer::LAST_DATA_CHANGE_KEY);
    EXPECT_NE(Timestamps().find(timestampA), std::string::npos);
    EXPECT_FALSE(PlayerPrefs::HasKey(BaseUserDataSynchronizer::LOCAL_DATA_SYNCED_VALUES_KEY));

    // Device B, an hour later, sees another timestamp, fetches and merges: the cloud's copy except the entries with
    // a combination rule, which follow it (counters by Higher).
    now = now.AddHours(1);
    StartDevice(deviceB);
    PlayerPrefs::SetInt("DUZ.SessionCount", 9);
    PlayerPrefs::SetInt("DUZ.Progress", 2);
    StartSync();
    ASSERT_EQ(heard.Statuses(), std::vector<CloudFetchStatus>{CloudFetchStatus::Success});
    // B spent nothing and A spent 0.99, so the cloud's copy wins as a whole, yet Higher still
    // applies per counter: SessionCount is max(9, 5) = 9 from the device and Progress is max(2,
    // 10) = 10 from the cloud.
    EXPECT_EQ(PlayerPrefs::GetInt("DUZ.SessionCount"), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("DUZ.Progress"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("DeckType"), 1);
    EXPECT_EQ(Sdk::PersistentData::Get<std::string>("meta_user_data", "", "Meta"), R"({"place":3})");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DUZ.TotalMoneySpent"), 0.99f);
    // The listener's map names the entries whose local value the merge altered. SessionCount kept
    // its 9 and is therefore absent.
    EXPECT_EQ(Keys(*heard.calls[0].first), (std::vector<std::string>{"DeckType", "Meta/meta_user_data",
                                                                     "DUZ.TotalMoneySpent", "DUZ.Progress"}));
    // Starts as false so that the test also fails when no conflict_resolution event was recorded;
    // the check of c0 inside the loop would then never run.
    bool cloudWon = false;
    for (const auto& e : recorded.events) {
        if (e.Param("type") == "conflict_resolution") {
            cloudWon = e.Param("result") == "cloud_won";
            // Each part reads entry, rule, winning side, local value and cloud value. Counters
            // that follow a rule are listed even when the losing side is the one that won overall.
            EXPECT_EQ(e.Param("c0"), "DUZ.SessionCount:Higher:local:L=9:C=5;DUZ.Progress:Higher:cloud:L=2:C=10");
        }
    }
    EXPECT_TRUE(cloudWon);
    // B writes its merged result back: only what the service does not hold yet.
    ASSERT_EQ(service.Requests("PUT").size(), 2u);
    // Progress is already 10 in the cloud and is left out, while SessionCount went from 5 to 9.
    // The version entry goes along although its value has not changed.
    EXPECT_EQ(Keys(Body(service.Requests("PUT")[1])),
              (std::vector<std::string>{"DUZ.SessionCount", BaseUserDataSynchronizer::VERSION_ENTRY}));
    EXPECT_EQ(service.Stored(ItemsPath).find("DUZ.SessionCount")->second.LongValue(), 9);
    EXPECT_NE(PlayerPrefs::GetString(BaseUserDataSynchronizer::LAST_DATA_CHANGE_KEY), timestampA);
}

// The first upload sets the baseline that later values are compared with. Progress stays at 4, so
// the second body carries SessionCount 6 and the version. Comparing the raw text also pins the
// order of the entries and the absence of spaces.
TEST_F(SyncTest, OneChangedCounterSendsThatEntryAndTheVersionOnly) {
    StartDevice(deviceA);
    PlayerPrefs::SetInt("DUZ.SessionCount", 5);
    PlayerPrefs::SetInt("DUZ.Progress", 4);
    StartSync();
    ASSERT_EQ(service.Requests("PUT").size(), 1u);
    PlayerPrefs::SetInt("DUZ.SessionCount", 6);
    Sdk::UserDataSynchronizer::SyncUserData(true);
    SettleSync();
    ASSERT_EQ(service.Requests("PUT").size(), 2u);
    EXPECT_EQ(service.Requests("PUT")[1].body, R"({"DUZ.SessionCount":6,"RAVED.CloudSave/LocalDataVersion":1})");
}

TEST_F(SyncTest, A404UploadsTheWholeSetAtOnce) {
    // A timestamp from another device is what makes the engine fetch. Without one it would end
    // with NoData, as in the first test, and the 404 would not be reached.
    OtherDeviceChangedTheCloud();
    StartDevice(deviceA);
    activeDays = 0;  // a forced upload does not ask the policy
    PlayerPrefs::SetInt("DUZ.SessionCount", 5);
    PlayerPrefs::SetString("DUZ.UserProperties", "{}");
    StartSync();
    EXPECT_EQ(heard.Statuses(), std::vector<CloudFetchStatus>{CloudFetchStatus::Empty});
    ASSERT_EQ(service.Requests("GET").size(), 1u);
    ASSERT_EQ(service.Requests("PUT").size(), 1u);
    // UserProperties comes first although it was set last: the upload follows the engine's order
    // of entries, not the order of the local writes.
    EXPECT_EQ(Keys(Body(service.Requests("PUT")[0])),
              (std::vector<std::string>{"DUZ.UserProperties", "DUZ.SessionCount",
                                        BaseUserDataSynchronizer::VERSION_ENTRY}));
}

// Local data must not go up while the cloud's copy is unknown, since it could overwrite better
// values. The four modes cover an error status, an unreadable body, valid JSON of the wrong shape
// and no answer in time.
TEST_F(SyncTest, AFailedFetchUploadsNothingInThatRun) {
    for (const Mode mode : {Mode::Status500, Mode::Garbage, Mode::NotAnObject, Mode::Hold}) {
        // The stored 50 would beat the local 5 under Higher, so a 5 that survives shows that
        // nothing was merged.
        service.Store(ItemsPath, {{"DUZ.SessionCount", JsonObject(50)}});
        service.SetMode(mode);
        OtherDeviceChangedTheCloud();
        StartDevice(deviceA);
        PlayerPrefs::SetInt("DUZ.SessionCount", 5);
        // Earlier rounds have left their GETs in the fake, so the wait below is for one more than
        // this count.
        const std::size_t gets = service.Requests("GET").size();
        // Init is called directly because the test has to act while the GET is open: the clock may
        // move past the time-out only after the request has reached the fake.
        Sdk::UserDataSynchronizer::Init();
        ASSERT_TRUE(AwaitRequests("GET", gets + 1)) << static_cast<int>(mode);
        // The held GET ends by the 5 s time-out of the engine's clock.
        Advance(mode == Mode::Hold ? 6 : 1);
        SettleSync();
        EXPECT_EQ(heard.Statuses(), std::vector<CloudFetchStatus>{CloudFetchStatus::Fail}) << static_cast<int>(mode);
        // No server data is kept after a failure, so later code cannot mistake a broken answer for
        // an empty cloud.
        EXPECT_FALSE(Sdk::UserDataSynchronizer::Instance().LatestServerData().has_value());
        EXPECT_EQ(PlayerPrefs::GetInt("DUZ.SessionCount"), 5);
        // An explicit request to sync is refused as well: the failed fetch blocks uploads for the
        // rest of the run, not just the one that would follow start-up.
        Sdk::UserDataSynchronizer::SyncUserData(true);
        SettleSync();
        EXPECT_TRUE(service.Requests("PUT").empty()) << static_cast<int>(mode);
        service.SetMode(Mode::Normal);
    }
}

// Both ways of losing an upload have to leave the same state: a cut connection and a time-out. The
// device may not claim success, and a later sync has to send the same entries without a new local
// change.
TEST_F(SyncTest, AFailedPutKeepsThePendingChangesAndTheTimestampsAndIsSentAgain) {
    for (const Mode mode : {Mode::CutPut, Mode::Hold}) {
        // Removing the shared folder drops the timestamps of the previous round, and the other
        // device has no synced state yet. Both rounds thus begin as a first sync that uploads the
        // whole set.
        std::filesystem::remove_all(cloud.Path());
        service.SetMode(mode);
        StartDevice(mode == Mode::CutPut ? deviceA : deviceB);
        PlayerPrefs::SetInt("DUZ.Progress", 3);
        // The fake keeps every request of the test: the cut PUT and its resend come before this round's PUT.
        const std::size_t expectedPuts = mode == Mode::CutPut ? 1u : 3u;
        Sdk::UserDataSynchronizer::Init();
        // The held PUT ends by the 10 s time-out of the engine's clock, once the fake holds it.
        ASSERT_TRUE(AwaitRequests("PUT", expectedPuts)) << static_cast<int>(mode);
        Advance(mode == Mode::Hold ? 11 : 1);
        SettleSync();
        EXPECT_EQ(service.Requests("PUT").size(), expectedPuts) << static_cast<int>(mode);
        // The pending record maps an entry to the value it had when last synced, not to its
        // current one. Nothing has been synced here, so both are null although Progress is 3
        // locally.
        EXPECT_EQ(PlayerPrefs::GetString(BaseUserDataSynchronizer::LOCAL_DATA_SYNCED_VALUES_KEY),
                  R"({"DUZ.Progress":null,"RAVED.CloudSave/LocalDataVersion":null})");
        // Timestamps are written after a successful PUT. Published earlier, they would send other
        // devices to fetch data that never arrived.
        EXPECT_FALSE(PlayerPrefs::HasKey(BaseUserDataSynchronizer::LAST_DATA_CHANGE_KEY));
        EXPECT_EQ(Timestamps(), "");
        // The log also runs through both rounds, one failure in each, hence 1 and then 2.
        EXPECT_EQ(LogCount("Failed to sync user data: "), mode == Mode::CutPut ? 1 : 2);

        service.SetMode(Mode::Normal);
        // No preference has changed since the failure, so the pending record alone brings about
        // this upload.
        Sdk::UserDataSynchronizer::SyncUserData(false);
        SettleSync();
        const auto puts = service.Requests("PUT");
        EXPECT_EQ(puts.back().body, R"({"DUZ.Progress":3,"RAVED.CloudSave/LocalDataVersion":1})");
        EXPECT_FALSE(PlayerPrefs::HasKey(BaseUserDataSynchronizer::LOCAL_DATA_SYNCED_VALUES_KEY));
        EXPECT_NE(Timestamps().find(PlayerPrefs::GetString(BaseUserDataSynchronizer::LAST_DATA_CHANGE_KEY)),
                  std::string::npos);
    }
}

// A change made while an upload is on its way waits for that upload, then goes up on its own; until then it stays in
// the pending record, also across a restart.
TEST_F(SyncTest, AChangeMadeDuringAnUploadIsSentAfterItAndStaysPendingUntilThen) {
    StartDevice(deviceA);
    StartSync();
    // Later counts are relative to this one, so they hold whatever start-up itself has sent.
    const std::size_t before = service.Requests("PUT").size();
    service.SetMode(Mode::Hold);
    PlayerPrefs::SetInt("DUZ.Progress", 6);
    Sdk::UserDataSynchronizer::SyncUserData(true);
    // The first PUT must have reached the fake before DeckType changes. Otherwise both changes
    // could travel in one upload and the test would show nothing.
    ASSERT_TRUE(AwaitRequests("PUT", before + 1));
    PlayerPrefs::SetInt("DeckType", 4);
    Sdk::UserDataSynchronizer::SyncUserData(true);
    // Lets the engine run once with both changes known; without a step the count below would be
    // checked before it had a chance to send.
    driver->Step(1, 0.0);
    EXPECT_EQ(service.Requests("PUT").size(), before + 1) << "no second upload while the first is on its way";
    EXPECT_NE(PlayerPrefs::GetString(BaseUserDataSynchronizer::LOCAL_DATA_SYNCED_VALUES_KEY).find("DeckType"),
              std::string::npos);

    // The held upload succeeds: the second one carries the change made meanwhile.
    service.SetMode(Mode::Normal);
    SettleSync();
    auto puts = service.Requests("PUT");
    // Exactly one follow-up is expected: the waiting change is sent without another call to
    // SyncUserData.
    ASSERT_EQ(puts.size(), before + 2);
    EXPECT_NE(puts.back().body.find("\"DeckType\":4"), std::string::npos) << puts.back().body;
    EXPECT_FALSE(PlayerPrefs::HasKey(BaseUserDataSynchronizer::LOCAL_DATA_SYNCED_VALUES_KEY));

    // When the second upload fails (or the app ends first), the change made meanwhile is still pending.
    service.SetMode(Mode::Hold);
    PlayerPrefs::SetInt("DUZ.Progress", 7);
    Sdk::UserDataSynchronizer::SyncUserData(true);
    ASSERT_TRUE(AwaitRequests("PUT", before + 3));
    PlayerPrefs::SetInt("DeckType", 3);
    Sdk::UserDataSynchronizer::SyncUserData(true);
    // The hook switches the fake between the success of the first PUT and the sending of the
    // second, so the first arrives and the second is cut. It has to be in place before the mode
    // goes back to Normal, because that releases the held PUT.
    BaseUserDataSynchronizer::AfterPutSucceededForTesting = [this] { service.SetMode(Mode::CutPut); };
    service.SetMode(Mode::Normal);
    SettleSync();
    // The hook is static and captures this fixture, so it must be cleared before the test ends,
    // and after SettleSync so that it has done its work.
    BaseUserDataSynchronizer::AfterPutSucceededForTesting = nullptr;
    puts = service.Requests("PUT");
    ASSERT_EQ(puts.size(), before + 4);
    const std::string pending = PlayerPrefs::GetString(BaseUserDataSynchronizer::LOCAL_DATA_SYNCED_VALUES_KEY);
    // DeckType went up as 4 in the first half and is now 3 locally; the record keeps the 4 as the
    // last synced value. Progress 7 arrived with the first PUT, so its entry has been removed.
    EXPECT_NE(pending.find(R"("DeckType":4)"), std::string::npos) << pending;
    EXPECT_EQ(pending.find("DUZ.Progress"), std::string::npos) << pending;
}

TEST_F(SyncTest, UploadPolicy) {
    StartDevice(deviceA);
    StartSync();
    auto& engine = Sdk::UserDataSynchronizer::Instance();
    // Writes the same binary UTC text that the engine stores, counted back from the test clock.
    const auto minutesAgo = [&](int minutes) {
        return std::to_string((now.AddMinutes(-minutes)).WithKind(Engine::DateTimeKind::Utc).ToBinary());
    };
    recorded.events.clear();
    // Rows sit on both sides of a limit: 300 and 299 minutes for a secondary change, 10 and 9 for
    // a primary one, 6 and 7 days since another device was active. The first row has waited 1000
    // minutes, so the active days alone refuse it. The last has waited long enough for a primary
    // change but not for a secondary one.
    const struct {
        int activeDays;
        int minutesSinceSync;
        int daysSinceOtherDevice;  // -1: never
        bool primary;
        bool sends;
    } rows[] = {
        {1, 1000, -1, true, false},  // fewer active days than the threshold
        {2, 300, -1, false, true},   // the secondary cooldown has passed
        {2, 299, -1, false, false},
        {2, 10, 6, true, true},      // a primary change while another device is active
        {2, 10, 7, true, false},
        {2, 9, 1, true, false},
        {2, 20, 1, false, false},
    };
    for (const auto& row : rows) {
        activeDays = row.activeDays;
        PlayerPrefs::SetString(BaseUserDataSynchronizer::LAST_DATA_CHANGE_KEY, minutesAgo(row.minutesSinceSync));
        if (row.daysSinceOtherDevice < 0) {
            PlayerPrefs::DeleteKey(BaseUserDataSynchronizer::LAST_CLOUD_DEVICE_CHANGE_KEY);
        } else {
            // The extra hour keeps the age clear of the day boundary: 6 days become 6 * 1440 + 60
            // = 8700 minutes, which is still six whole days.
            PlayerPrefs::SetString(BaseUserDataSynchronizer::LAST_CLOUD_DEVICE_CHANGE_KEY,
                                   minutesAgo(row.daysSinceOtherDevice * 1440 + 60));
        }
        EXPECT_EQ(engine.ShouldSendData(row.primary), row.sends)
            << row.activeDays << " " << row.minutesSinceSync << " " << row.daysSinceOtherDevice;
    }
    // The first row is also the first refusal, so its reason is the one found here. Clearing the
    // events before the loop keeps start-up reports out of the search.
    const auto* skip = recorded.Find("user_data_report");
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->Param("result"), "cooldown_skip");
    EXPECT_EQ(skip->Param("reason"), "active_day_threshold");
}

TEST_F(SyncTest, FixesOfTheFirstDesign) {
    StartDevice(deviceA);
    PlayerPrefs::SetInt("DUZ.SessionCount", 5);
    StartSync();
    ASSERT_EQ(service.Requests("PUT").size(), 1u);

    // A manual fetch runs set-up again: its callback hears one outcome, and one pause still makes one upload.
    std::vector<CloudFetchStatus> answers;
    // Two fetches with separate callbacks show whether an old one lingers: if the first callback
    // stayed registered, it would answer twice and the list would hold three entries.
    Sdk::UserDataSynchronizer::FetchUserData([&](CloudFetchStatus s) { answers.push_back(s); });
    SettleSync();
    Sdk::UserDataSynchronizer::FetchUserData([&](CloudFetchStatus s) { answers.push_back(s); });
    SettleSync();
    EXPECT_EQ(answers, (std::vector<CloudFetchStatus>{CloudFetchStatus::Empty, CloudFetchStatus::Empty}));
    PlayerPrefs::SetInt("DUZ.SessionCount", 6);
    PlayerPrefs::SetString(BaseUserDataSynchronizer::LAST_DATA_CHANGE_KEY, "0");  // long ago: the policy agrees
    // Set-up has run three times by now, once at start and once per manual fetch. Had it
    // subscribed to the pause event each time, this pause could send more than one PUT; the
    // expected total is the start-up upload plus one.
    driver->Pause(true);
    driver->Step(2);
    SettleSync();
    EXPECT_EQ(service.Requests("PUT").size(), 2u);
    driver->Pause(false);
    driver->Step(2);

    // Deletion over HTTP deletes the user's items and reports the outcome.
    bool deleted = false;
    Sdk::UserDataSynchronizer::DeleteUserData([&](bool ok) { deleted = ok; });
    SettleSync();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(service.Requests("DELETE").size(), 1u);
    EXPECT_TRUE(service.Stored(ItemsPath).empty());
    // The local timestamp goes too, so the device no longer counts as synced with data that has
    // been deleted.
    EXPECT_FALSE(PlayerPrefs::HasKey(BaseUserDataSynchronizer::LAST_DATA_CHANGE_KEY));
    EXPECT_EQ(recorded.Find("user_data_attempt")->Param("result"), "1");
}

TEST_F(SyncTest, ACloudVersionFarAheadIsSkippedLikeAnyNewerOne) {
    // The cloud's 8 would replace the local 2 in a merge, so the unchanged 2 proves that the
    // version was checked before any entry was applied.
    service.Store(ItemsPath, {{"DUZ.Progress", JsonObject(8)},
                              {BaseUserDataSynchronizer::VERSION_ENTRY, JsonObject(999)}});
    OtherDeviceChangedTheCloud();
    StartDevice(deviceA);
    PlayerPrefs::SetInt("DUZ.Progress", 2);
    StartSync();
    EXPECT_EQ(heard.Statuses(), std::vector<CloudFetchStatus>{CloudFetchStatus::NewDataSchema});
    EXPECT_EQ(PlayerPrefs::GetInt("DUZ.Progress"), 2) << "not merged";
    EXPECT_EQ(service.Stored(ItemsPath).find(BaseUserDataSynchronizer::VERSION_ENTRY)->second.LongValue(), 999)
        << "the cloud's version is not lowered";
    EXPECT_TRUE(service.Requests("PUT").empty());
    // Even 999 against this app's 1 counts as a newer schema, so no version_corrupt event may
    // appear.
    bool reported = false;
    for (const auto& e : recorded.events) reported |= e.Param("result") == "version_corrupt";
    EXPECT_FALSE(reported);

    // A newer but plausible version stops this app from applying or uploading, and the next run stops at set-up.
    service.Store(ItemsPath, {{"DUZ.Progress", JsonObject(20)},
                              {BaseUserDataSynchronizer::VERSION_ENTRY, JsonObject(3)}});
    OtherDeviceChangedTheCloud();
    StartDevice(deviceB);
    StartSync();
    EXPECT_EQ(heard.Statuses(), std::vector<CloudFetchStatus>{CloudFetchStatus::NewDataSchema});
    EXPECT_FALSE(PlayerPrefs::HasKey("DUZ.Progress"));
    // The detected version is saved on the device, which is how the next run can stop before it
    // contacts the service.
    EXPECT_EQ(Sdk::PersistentData::Get<int>(BaseUserDataSynchronizer::DETECTED_DATA_VERSION_PD_KEY, 0,
                                            BaseUserDataSynchronizer::CLOUD_SAVE_PD_DOMAIN),
              3);
    StartDevice(deviceB);
    int versionHeard = 0;
    StartSync();
    // The listener is added after the version was detected and still gets one call, so a late
    // subscriber does not miss it.
    Sdk::UserDataSynchronizer::AddNewDataVersionDetectedListener(
        Sdk::UserDataSynchronizer::VersionListener::Function::Lambda([&] { ++versionHeard; }, "T", this));
    EXPECT_EQ(heard.Statuses(), std::vector<CloudFetchStatus>{CloudFetchStatus::NewDataSchema});
    EXPECT_EQ(versionHeard, 1);
    // One GET comes from device A and one from B's first run; B's second run adds none.
    EXPECT_EQ(service.Requests("GET").size(), 2u);
}

TEST_F(SyncTest, AFetchThatEndsAfterTheHoldIsIgnoredUntilAManualFetch) {
    service.Store(ItemsPath, {{"DUZ.Progress", JsonObject(8)}});
    OtherDeviceChangedTheCloud();
    service.SetMode(Mode::Hold);
    StartDevice(deviceA);
    PlayerPrefs::SetInt("DUZ.Progress", 2);
    // Init is used without settling, because the GET has to stay open until the hold has ended.
    Sdk::UserDataSynchronizer::Init();
    driver->Step(10);
    ASSERT_TRUE(Sdk::UserDataSynchronizer::IsRequesting());
    // Ends the request as far as the app can tell, although the GET is still open at the fake.
    Sdk::UserDataSynchronizer::LockUserData();  // the start-up hold ends
    EXPECT_FALSE(Sdk::UserDataSynchronizer::IsRequesting());
    // Releases the GET, so its answer with Progress 8 arrives late. It must neither change the
    // local 2, nor reach a listener, nor start an upload.
    service.SetMode(Mode::Normal);
    SettleSync();
    EXPECT_EQ(PlayerPrefs::GetInt("DUZ.Progress"), 2);
    EXPECT_TRUE(heard.calls.empty());
    EXPECT_TRUE(service.Requests("PUT").empty());

    std::vector<CloudFetchStatus> answers;
    // A manual fetch lifts the lock and asks again; now the cloud's 8 replaces the 2.
    Sdk::UserDataSynchronizer::FetchUserData([&](CloudFetchStatus s) { answers.push_back(s); });
    SettleSync();
    EXPECT_EQ(answers, std::vector<CloudFetchStatus>{CloudFetchStatus::Success});
    EXPECT_EQ(PlayerPrefs::GetInt("DUZ.Progress"), 8);
}

TEST_F(SyncTest, ThePlatformPathSavesTheWholeSetInTheSharedFolder) {
    // With false the device uses the platform's own storage, so the HTTP fake must stay without
    // requests.
    StartDevice(deviceA, false);
    PlayerPrefs::SetInt("DUZ.SessionCount", 5);
    StartSync();
    EXPECT_TRUE(service.Requests().empty());
    std::ifstream in(cloud.Path() / (std::string(AppId) + ".cloudData"));
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration. A missing file yields an empty string, which fails the comparison below.
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(data, R"({"DUZ.SessionCount":5,"RAVED.CloudSave/LocalDataVersion":1})");

    StartDevice(deviceB, false);
    PlayerPrefs::SetInt("DUZ.SessionCount", 2);
    StartSync();
    EXPECT_EQ(heard.Statuses(), std::vector<CloudFetchStatus>{CloudFetchStatus::Success});
    // The merge rules are the same as over HTTP: Higher takes 5 from the file over the local 2.
    EXPECT_EQ(PlayerPrefs::GetInt("DUZ.SessionCount"), 5);
}

TEST_F(SyncTest, ThePlaceholderEndsTheStartUpRequestAtOnce) {
    StartDevice(deviceA);
    auto placeholder = std::make_shared<Sdk::UserDataSynchronizerPlaceholder>();
    placeholder->SetConfigForTesting(config);
    Sdk::UserDataSynchronizer::SetInstanceForTesting(placeholder);
    Sdk::UserDataSynchronizer::Init();
    // Checked straight after Init with no step in between: the placeholder has to end the request
    // itself, or start-up would wait for an answer that never comes.
    EXPECT_FALSE(Sdk::UserDataSynchronizer::IsRequesting());
    EXPECT_FALSE(placeholder->LatestServerData().has_value());
    EXPECT_TRUE(heard.calls.empty());
}

TEST_F(SyncTest, AnAddressOutsideTheAllowListIsRefused) {
    OtherDeviceChangedTheCloud();
    StartDevice(deviceA);
    // The fake is reached over plain HTTP on the loopback address, so clearing this flag turns its
    // own address into a refused one. The fetch then fails before a request is sent.
    Sdk::ServiceUrl::AllowLoopbackHttp = false;
    StartSync();
    EXPECT_EQ(heard.Statuses(), std::vector<CloudFetchStatus>{CloudFetchStatus::Fail});
    EXPECT_TRUE(service.Requests().empty());
    const std::vector<std::string> hosts{"cloud.example.test"};
    // Scheme and host are compared without regard to case, and the host has to match as a whole: a
    // longer name that begins with an allowed one is refused. User information or an explicit port
    // is refused even with the right host.
    EXPECT_TRUE(Sdk::ServiceUrl::IsAllowed("https://cloud.example.test/v1", hosts));
    EXPECT_TRUE(Sdk::ServiceUrl::IsAllowed("HTTPS://Cloud.Example.Test", hosts));
    EXPECT_FALSE(Sdk::ServiceUrl::IsAllowed("http://cloud.example.test/v1", hosts));
    EXPECT_FALSE(Sdk::ServiceUrl::IsAllowed("https://cloud.example.test.evil.test/", hosts));
    EXPECT_FALSE(Sdk::ServiceUrl::IsAllowed("https://user@cloud.example.test/", hosts));
    EXPECT_FALSE(Sdk::ServiceUrl::IsAllowed("https://cloud.example.test:8443/", hosts));
    EXPECT_FALSE(Sdk::ServiceUrl::IsAllowed("ftp://cloud.example.test/", hosts));
    EXPECT_FALSE(Sdk::ServiceUrl::IsAllowed("http://127.0.0.1:80/", hosts));
    Sdk::ServiceUrl::AllowLoopbackHttp = true;
    EXPECT_TRUE(Sdk::ServiceUrl::IsAllowed("http://127.0.0.1:8080/x", hosts));
    EXPECT_FALSE(Sdk::ServiceUrl::IsAllowed("http://127.0.0.2:8080/x", hosts));
}

// The text is the decimal form of a signed 64-bit number that holds the ticks together with the
// kind, so a round trip must bring back both.
TEST(CloudTexts, BinaryDatesAndNativeResults) {
    const Engine::DateTime utc(2026, 3, 2, 12, 30, 0, 0, Engine::DateTimeKind::Utc);
    const std::string text = Sdk::ToBinaryDateText(utc);
    const auto back = Sdk::FromBinaryDateText(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Ticks(), utc.Ticks());
    EXPECT_EQ(back->Kind(), Engine::DateTimeKind::Utc);
    EXPECT_EQ(Sdk::UtcTicksOfBinaryDateText(text), utc.Ticks());

    const std::string local = Sdk::NowBinaryDateText();
    EXPECT_EQ(local[0], '-');  // local kind: the top bit is set
    const auto localBack = Sdk::FromBinaryDateText(local);
    ASSERT_TRUE(localBack.has_value());
    EXPECT_EQ(localBack->Kind(), Engine::DateTimeKind::Local);
    EXPECT_EQ(localBack->ToUniversalTime().Ticks(), *Sdk::UtcTicksOfBinaryDateText(local));

    // "0" is a valid date at tick zero, not a parse failure, which is why other tests can use it
    // as a change made long ago. Trailing letters or an empty text give no value.
    EXPECT_EQ(Sdk::FromBinaryDateText("0")->Ticks(), 0);
    EXPECT_EQ(Sdk::FromBinaryDateText("0")->Kind(), Engine::DateTimeKind::Unspecified);
    EXPECT_FALSE(Sdk::FromBinaryDateText("12ab").has_value());
    EXPECT_FALSE(Sdk::UtcTicksOfBinaryDateText("").has_value());
}

TEST_F(SyncTest, NativeResultsReportFailuresOnly) {
    StartDevice(deviceA);
    recorded.events.clear();
    // UnknownItem on a get means that nothing has been saved yet and is not reported; the same
    // result on a set is a failure.
    BaseUserDataSynchronizer::LogNativeResult("data", "get", Sdk::CloudSaveResult::Success, "");
    BaseUserDataSynchronizer::LogNativeResult("data", "get", Sdk::CloudSaveResult::UnknownItem, "");
    EXPECT_EQ(recorded.Count("user_data_report"), 0);
    BaseUserDataSynchronizer::LogNativeResult("data", "set", Sdk::CloudSaveResult::UnknownItem, std::string(200, 'x'));
    ASSERT_EQ(recorded.Count("user_data_report"), 1);
    const auto* event = recorded.Find("user_data_report");
    EXPECT_EQ(event->Param("type"), "native_fail");
    EXPECT_EQ(event->Param("result"), "UnknownItem");
    EXPECT_EQ(event->Param("code"), "-4");
    // Long details are shortened to 90 characters: 88 of the original 200 and two dots.
    EXPECT_EQ(event->Param("info"), std::string(88, 'x') + "..");
}

}  // namespace
}  // namespace CloudTesting
