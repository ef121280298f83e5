// Re-engagement on the server clock: off by default, the first evaluation only starts the clock, a long absence is
// rewarded once, holders of permanent rights are left alone.

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/Runtime/Application.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "tests/tamber_userdata/UserDataFixture.h"

namespace {

using namespace Kovrin::Tamber::Core;
using Kovrin::Tamber::Tools::DateTimeAPI;
using Engine::PlayerPrefs;
using UserDataTesting::UserDataTest;

class ReengagementTest : public UserDataTest {
protected:
    ReengagementTest() { DateTimeAPI::SetServerBasedForTesting(true); }

    void Enable() {
        RemoteConfigManager::Values[ReengagementManager::RC_KEY] =
            R"({"enabled":True,"min_inactive_days":30,"no_ads_days":3})";
    }
    // A new run after `days` away, with re-engagement evaluated at its start.
    void ComeBackAfter(double days) {
        Restart(days * 86400);
        DateTimeAPI::SetServerBasedForTesting(true);
        Enable();
        ReengagementManager::Init();
    }
};

TEST_F(ReengagementTest, OffByDefaultWritesNothing) {
    ReengagementManager::Init();
    EXPECT_FALSE(PlayerPrefs::HasKey(ReengagementManager::LAST_SEEN_KEY));
    EXPECT_EQ(LogCount("[Reengagement] Evaluate config=enabled=False, min_inactive_days=30.0000, no_ads_days=0.0000"),
              1);
    EXPECT_EQ(LogCount("[Reengagement] Skip: config disabled or null."), 1);
}

TEST_F(ReengagementTest, LongAbsenceIsRewardedOnce) {
    Enable();
    ReengagementManager::Init();
    EXPECT_EQ(LogCount("Skip: bootstrapping LastSeen for first time"), 1);
    EXPECT_EQ(PlayerPrefs::GetString(ReengagementManager::LAST_SEEN_KEY), "03/02/2026 00:00:00");

    ComeBackAfter(29.9);
    EXPECT_EQ(recorded.Count("reengagement_granted"), 0);
    EXPECT_EQ(LogCount("[Reengagement] Skip: inactive=29.9000d < threshold=30.0000d."), 1);
    EXPECT_EQ(PlayerPrefs::GetString(ReengagementManager::LAST_SEEN_KEY), "03/31/2026 21:36:00");

    ComeBackAfter(30);
    const auto* grant = recorded.Find("reengagement_granted");
    ASSERT_NE(grant, nullptr);
    EXPECT_EQ(grant->Param("inactive_days"), "30");
    EXPECT_EQ(grant->Param("no_ads_days"), "3");
    EXPECT_TRUE(UserData::HasTempNoAds());
    EXPECT_EQ(UserData::GetTempNoAdsReason(), NoAdsReason::Reengagement);
    EXPECT_EQ(LogCount("[Reengagement] GRANT: inactive=30.0000d, granting 3.0000 no-ads day(s)."), 1);

    // A listener added after the grant in the same run is called at once.
    UserDataTesting::Heard<> granted;
    ReengagementManager::AddReengagementGrantedListener(ENGINE_CALLBACK(&granted, UserDataTesting::Heard<>, On));
    EXPECT_EQ(granted.count, 1);

    // A second evaluation in the same absence grants nothing more.
    ReengagementManager::Evaluate();
    EXPECT_EQ(recorded.Count("reengagement_granted"), 1);
}

TEST_F(ReengagementTest, HoldersOfPermanentRightsAreNeverGrantedNorSeen) {
    for (void (*grantRight)() : {&UserData::SetNoAds, &UserData::SetPro}) {
        PlayerPrefs::DeleteKey(ReengagementManager::LAST_SEEN_KEY);
        UserData::RevokeNoAds();
        UserData::RevokePro();
        ReengagementManager::ResetForTesting();
        Enable();
        ReengagementManager::Init();
        const std::string seen = PlayerPrefs::GetString(ReengagementManager::LAST_SEEN_KEY);
        grantRight();
        ComeBackAfter(60);
        EXPECT_EQ(recorded.Count("reengagement_granted"), 0);
        EXPECT_EQ(LogCount("[Reengagement] Skip: user has permanent no-ads or pro."), 1);
        EXPECT_EQ(PlayerPrefs::GetString(ReengagementManager::LAST_SEEN_KEY), seen);
    }
}

TEST_F(ReengagementTest, SuccessfulCloudFetchEvaluatesARestoredLastSeenAtOnce) {
    Enable();
    // The cloud brings back the last-seen date of an earlier install, 60 days ago; only a successful fetch evaluates.
    for (const CloudFetchStatus status : {CloudFetchStatus::Fail, CloudFetchStatus::Success}) {
        PlayerPrefs::SetString(ReengagementManager::LAST_SEEN_KEY, "01/01/2026 00:00:00");
        ReengagementManager::OnCloudDataChanged({}, status);
    }
    EXPECT_EQ(LogCount("[Reengagement] Cloud fetch status=Fail, LastSeen=01/01/2026 00:00:00, LastGrant=<empty>"), 1);
    EXPECT_EQ(LogCount("[Reengagement] Cloud fetch status=Success"), 1);
    EXPECT_EQ(recorded.Count("reengagement_granted"), 1);
    EXPECT_EQ(LogCount("[Reengagement] GRANT: inactive=60.0000d, granting 3.0000 no-ads day(s)."), 1);
    EXPECT_EQ(UserData::GetTempNoAdsReason(), NoAdsReason::Reengagement);
}

TEST_F(ReengagementTest, WithoutAServerClockNothingIsDecided) {
    DateTimeAPI::SetServerBasedForTesting(false);
    Enable();
    ReengagementManager::Init();
    EXPECT_EQ(LogCount("Defer Evaluate: DateTimeAPI not server-based yet"), 1);
    driver.Step(250);  // offline, the clock answers after its 4 s wait, still not server-based
    EXPECT_EQ(LogCount("Defer Evaluate: DateTimeAPI not server-based yet"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey(ReengagementManager::LAST_SEEN_KEY));
}

TEST_F(ReengagementTest, AServerClockThatFailsAtOnceIsAskedAgainOnlyAfterTheTimeOut) {
    // Online with no time server listed, every request fails in its first frames.
    const std::vector<std::string> servers = std::exchange(DateTimeAPI::Settings().NtpServers, {});
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ConnectionListener::Init();
    DateTimeAPI::SetServerBasedForTesting(false);
    Enable();
    ReengagementManager::Init();
    // 10 s: requests at 0, 4 and 8 s, not one a frame. Each request fails on a thread of its own, so every frame
    // also lasts a millisecond of real time: a fast build would otherwise run its 4 s of frames before the thread
    // of the first request is scheduled.
    for (int frame = 0; frame < 600; ++frame) {
        driver.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(LogCount("Failed to get server time"), 2);
    EXPECT_LE(LogCount("Failed to get server time"), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey(ReengagementManager::LAST_SEEN_KEY));
    DateTimeAPI::Settings().NtpServers = servers;
}

}  // namespace
