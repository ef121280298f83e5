// User data: start-up facts, progress, rights on the server clock, the grant queues, activity ticks, and the lenient
// reading of damaged entries.

#include "Tamber/Settings/ResourceData.h"
#include "tests/tamber_userdata/UserDataFixture.h"

namespace {

using namespace Kovrin::Tamber::Core;
using Kovrin::Tamber::Tools::DateTimeAPI;
using Engine::PlayerPrefs;
using UserDataTesting::UserDataTest;

// The fixture leaves the clock device-based, also after each Restart, so a test that needs rights
// applied at once switches the server clock on itself.
class UserDataFacts : public UserDataTest {};

TEST_F(UserDataFacts, FirstRunWritesItsFactsAndASecondRunWithTheSameScreenReportsNoResolution) {
    EXPECT_EQ(PlayerPrefs::GetString(UserData::FIRST_VERSION_KEY), Engine::Application::Version());
    EXPECT_TRUE(PlayerPrefs::HasKey(UserData::GROUP_KEY));
    EXPECT_GE(UserData::GetGroup(), 0);
    EXPECT_LT(UserData::GetGroup(), 100);
    EXPECT_EQ(PlayerPrefs::GetString(UserData::SCREEN_RESOLUTION_KEY), "1080x1920");
    const auto* resolution = recorded.Find("screen_resolution");
    ASSERT_NE(resolution, nullptr);
    EXPECT_EQ(resolution->Param("x"), "1080");
    EXPECT_EQ(resolution->Param("y"), "1920");
    EXPECT_EQ(recorded.Count("unknown_store"), 0);  // the shipped settings name the store this build sells through
    EXPECT_TRUE(UserData::IsNewUser());
    // Kept to compare after the restart: the group is drawn once per install, and a new value
    // would move the player to another group.
    const int group = UserData::GetGroup();

    Restart(60);
    // The stored resolution still equals the screen, so nothing is reported; the recorder was
    // emptied by Restart.
    EXPECT_EQ(recorded.Count("screen_resolution"), 0);
    EXPECT_EQ(UserData::GetGroup(), group);
    EXPECT_TRUE(UserData::IsNewUser());

    Engine::BuildInfo::Current().version = "9.9.9";  // an update
    // The answer changes without a restart, so it compares the first version with the running one
    // at the time of the call.
    EXPECT_FALSE(UserData::IsNewUser());
    EXPECT_NE(UserData::GetFirstVersion(), "9.9.9");
}

TEST_F(UserDataFacts, ABuildNamingNoStoreReportsTheInstaller) {
    // Set before the restart because the store is checked when the services start, and the
    // fixture's first start is already over.
    ResourceData::Require().BuildStore = Store::Unknown;
    Restart(60);
    EXPECT_EQ(recorded.Count("unknown_store"), 1);
    const auto* unknown = recorded.Find("unknown_store");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->Param("installer_package_name"), "");  // Linux names no installer
}

TEST_F(UserDataFacts, ProgressOnlyRisesOutsideAdminMode) {
    UserDataTesting::Heard<int> progress;
    UserData::AddProgressListener(ENGINE_CALLBACK(&progress, UserDataTesting::Heard<int>, On));
    UserData::SetProgress(5);
    UserData::SetProgress(5);
    UserData::SetProgress(3);
    EXPECT_EQ(UserData::GetProgress(), 5);
    Initializer::IsDebug = true;  // admin mode is on in a development build
    UserData::SetProgress(2);
    EXPECT_EQ(UserData::GetProgress(), 2);
    // Four calls give two notifications: the repeated 5 and the lower 3 change nothing, and 2 is
    // accepted only in admin mode.
    EXPECT_EQ(progress.calls, (std::vector<int>{5, 2}));
}

TEST_F(UserDataFacts, PermanentAndTemporaryRights) {
    // On the server clock a grant takes effect at once; otherwise it would go to the pending
    // queue.
    DateTimeAPI::SetServerBasedForTesting(true);
    UserDataTesting::Heard<bool> noAds;
    UserData::AddNoAdsStatusListener(ENGINE_CALLBACK(&noAds, UserDataTesting::Heard<bool>, On));

    UserData::SetTempNoAds(2, NoAdsReason::Default);
    EXPECT_TRUE(UserData::HasTempNoAds());
    driver.Clock().Advance(86400);
    UserData::SetTempNoAds(3, NoAdsReason::Reengagement);  // extends from the current end
    Engine::DateTime end;
    NoAdsReason reason = NoAdsReason::Default;
    UserData::ParseTempNoAdsStorage(end, reason);
    EXPECT_EQ(reason, NoAdsReason::Reengagement);
    // The first grant runs from 2 to 4 March. The second, made on 3 March, adds its 3 days to 4
    // March and gives 7 March; counting from the moment of the grant would give 6 March and lose a
    // day. The later reason replaces the earlier one.
    EXPECT_EQ(end, Engine::DateTime(2026, 3, 7, 0, 0, 0, 0, Engine::DateTimeKind::Utc));
    EXPECT_EQ(recorded.Count("temp_no_ads_granted"), 2);

    UserData::SetNoAds();  // no change of the effective status: no-ads listeners not called
    EXPECT_TRUE(UserData::HasPermanentNoAds());
    EXPECT_EQ(noAds.calls, (std::vector<bool>{true}));

    // The right expires on its own: the delayed check runs 10 s after the end.
    UserData::RevokeNoAds();
    // The clock stood at 3 March, so four days bring it exactly to the end on 7 March, and the 11
    // s frame then passes the 10 s delay.
    driver.Clock().Advance(4 * 86400.0);
    driver.Step(1, 11.0);
    EXPECT_FALSE(UserData::HasTempNoAds());
    EXPECT_EQ(LogCount("TAMBER/ADS: Temporary no ads status expired"), 1);
    EXPECT_EQ(noAds.calls, (std::vector<bool>{true, false}));

    UserData::SetPro();
    EXPECT_TRUE(UserData::HasPro());
    // Pro includes no-ads. With the temporary right expired and the permanent one revoked, pro is
    // the only source left, so revoking it ends both.
    EXPECT_TRUE(UserData::HasNoAds());
    UserData::RevokePro();
    EXPECT_FALSE(UserData::HasNoAds());
}

TEST_F(UserDataFacts, TemporaryProTellsTheProAndNoAdsListenersAtItsGrantAndItsExpiry) {
    UserDataTesting::Heard<bool> pro;
    UserDataTesting::Heard<bool> noAds;
    UserData::AddProStatusListener(ENGINE_CALLBACK(&pro, UserDataTesting::Heard<bool>, On));
    UserData::AddNoAdsStatusListener(ENGINE_CALLBACK(&noAds, UserDataTesting::Heard<bool>, On));

    // Queued while the clock is device-based, applied with the days left once the server clock answers.
    UserData::SetTempPro(2);
    EXPECT_FALSE(UserData::HasPro());
    EXPECT_EQ(LogCount("Temp pro grant queued (server time pending): 2d"), 1);
    driver.Clock().Advance(0.5 * 86400);
    DateTimeAPI::SetServerBasedForTesting(true);
    UserData::DrainPendingProGrants();
    EXPECT_TRUE(UserData::HasTempPro());
    EXPECT_TRUE(UserData::HasNoAds());
    // Half a day of waiting is taken off the 2 days. The right therefore ends 2 days after it was
    // queued, not 2 days after the server clock answered.
    EXPECT_EQ(LogCount("Draining pending pro grant: queuedAt=03/02/2026 00:00:00, originalDays=2, remainingDays=1.5"), 1);
    EXPECT_EQ(pro.calls, (std::vector<bool>{true}));
    EXPECT_EQ(noAds.calls, (std::vector<bool>{true}));

    // Together with the half day above this reaches the end of the 2 days exactly.
    driver.Clock().Advance(1.5 * 86400);
    driver.Step(1, 11.0);  // the delayed check, 10 s after the end
    EXPECT_FALSE(UserData::HasPro());
    EXPECT_EQ(LogCount("TAMBER/ADS: Temporary pro status expired"), 1);
    EXPECT_EQ(LogCount("TAMBER/ADS: Status changed: Temp Pro status removed"), 1);
    EXPECT_EQ(pro.calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(noAds.calls, (std::vector<bool>{true, false}));
}

TEST_F(UserDataFacts, QueuedGrantsCountTheWaitAgainstTheirDays) {
    struct Case {
        double waitDays;
        bool granted;
    };
    // Offline, the clock answers its callers after their 4 s wait, still not server-based: the start-up's answer first.
    constexpr int answerSeconds = 5;
    // Uses up the answer to the start-up's own request, so that inside the loop only the answer to
    // the new grant is logged.
    driver.Step(answerSeconds, 1.0);
    for (const Case c : {Case{1, true}, Case{4, false}}) {
        SCOPED_TRACE(c.waitDays);
        // The first case leaves a granted right behind, which would make the second one start with
        // no-ads already active.
        PlayerPrefs::DeleteKey(UserData::TEMP_NO_ADS_KEY);
        log.Clear();
        DateTimeAPI::SetServerBasedForTesting(false);
        UserData::SetTempNoAds(3, NoAdsReason::Default);
        EXPECT_FALSE(UserData::HasTempNoAds());
        EXPECT_EQ(LogCount("Temp no-ads grant queued (server time pending): 3d, reason=Default"), 1);
        driver.Step(answerSeconds, 1.0);
        EXPECT_EQ(LogCount("Server time unavailable; 1 pending no-ads grant(s) kept for later retry."), 1);
        // A clock that stays device-based must not cost the player the grant, so it remains in the
        // queue for a later drain.
        ASSERT_EQ(UserData::LoadPendingNoAdsGrants().size(), 1u);

        // Takes off the seconds already stepped since the grant was queued, so the total wait is
        // exactly the days of the case.
        driver.Clock().Advance(c.waitDays * 86400 - answerSeconds);
        DateTimeAPI::SetServerBasedForTesting(true);
        UserData::DrainPendingNoAdsGrants();
        // The queue is emptied in both cases; an expired grant is dropped, not tried again.
        EXPECT_TRUE(UserData::LoadPendingNoAdsGrants().empty());
        EXPECT_EQ(UserData::HasTempNoAds(), c.granted);
        if (c.granted) {
            Engine::DateTime end;
            NoAdsReason reason;
            UserData::ParseTempNoAdsStorage(end, reason);
            // 3 days minus 1 day of waiting leaves 2. The tolerance is about 8.6 s.
            EXPECT_NEAR((end - Engine::Time::UtcNow()).TotalDays(), 2.0, 1e-4);
            EXPECT_EQ(LogCount("remainingDays=2, reason=Default"), 1);
        } else {
            EXPECT_EQ(LogCount("Pending no-ads grant expired before drain (days=3, queuedAt="), 1);
        }
    }
    // A queue date that cannot be read takes nothing off, so the full 3 days remain.
    EXPECT_FLOAT_EQ(UserData::ComputeRemainingDays(3, "garbage", Engine::Time::UtcNow()), 3.f);
}

TEST_F(UserDataFacts, ActivityTicksGoOutAtTheirLevelsInTheFirstRunOnly) {
    // One-second frames, ending just after the last tick expected at 200 s.
    driver.Step(205, 1.0);
    std::vector<double> at;
    std::vector<std::string> durations;
    for (const auto& e : recorded.events) {
        if (e.name != "activity_tick") continue;
        at.push_back(e.at);
        durations.push_back(e.Param("dur"));
    }
    // Three ticks at each level: 5 s steps at 10, 15 and 20, 10 s steps up to 50, 20 s steps up to
    // 110 and 30 s steps up to 200. The duration sent is the step of the level, not the total
    // time.
    EXPECT_EQ(at, (std::vector<double>{10, 15, 20, 30, 40, 50, 70, 90, 110, 140, 170, 200}));
    EXPECT_EQ(durations, (std::vector<std::string>{"5", "5", "5", "10", "10", "10", "20", "20", "20", "30", "30",
                                                   "30"}));
    EXPECT_TRUE(UserData::GetActivityTickEventSend());
    Restart(60);
    driver.Step(30, 1.0);
    // In the first run four ticks had gone out by 30 s, so this stretch is long enough to show
    // that the second run stays silent.
    EXPECT_EQ(recorded.Count("activity_tick"), 0);
}

TEST_F(UserDataFacts, DamagedEntriesNeitherBreakTheStartNorGrantRightsForEver) {
    // Three kinds of damage: a word in place of a date, a bad date followed by a reason number,
    // and JSON cut off in the middle.
    PlayerPrefs::SetString(UserData::TEMP_PRO_KEY, "forever");
    PlayerPrefs::SetString(UserData::TEMP_NO_ADS_KEY, "tomorrow|7");
    PlayerPrefs::SetString(UserData::TEMP_NO_ADS_PENDING_KEY, "[{\"d\":");
    Restart(10);
    driver.Step(250);  // the queue is read when the clock answers, offline after its 4 s wait
    // An unreadable end date must count as past; read as having no end, it would give the right
    // for good.
    EXPECT_FALSE(UserData::HasPro());
    EXPECT_FALSE(UserData::HasTempNoAds());
    EXPECT_EQ(LogCount("TAMBER/ADS: Unreadable temporary pro entry, treated as expired: forever"), 1);
    EXPECT_EQ(LogCount("TAMBER/ADS: Temporary pro status expired"), 1);
    EXPECT_EQ(LogCount("TAMBER/ADS: Failed to parse pending no-ads queue, resetting: "), 1);
    // The broken queue is deleted, so a later grant starts from an empty one.
    EXPECT_FALSE(PlayerPrefs::HasKey(UserData::TEMP_NO_ADS_PENDING_KEY));
    Restart(10);
    // Restart cleared the log, so zero means the earlier start left no damaged entry to complain
    // about again.
    EXPECT_EQ(LogCount("Unreadable"), 0);
    EXPECT_EQ(LogCount("Failed to parse"), 0);
}

}  // namespace
