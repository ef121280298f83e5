// The ad flow on the placeholder manager alone and with a fake network: the gate placeholders and their codes, the
// banner wishes, the gate listeners, no-ads / re-engagement / forced-ads rules and the swap rule's calls.

#include <string>
#include <typeinfo>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Ads/FullscreenAdConfig.h"
#include "Tamber/BottomArea/BannerConfig.h"
#include "Tamber/SuperUser/SuperUser.h"
#include "tests/tamber_ads/AdsFixture.h"

namespace {

using namespace AdsTesting;
using Ad::AdAttemptResult;
using Ad::Ads;
using Ad::RewardedAttemptResult;
using Kovrin::Tamber::Admin::SuperUser;

// GoogleTest builds a new object of this fixture for each test, so edits to the record do not
// carry over. Tests set the gates they need before Start, because it makes the first choice
// between placeholder and real controller.
class PlaceholderFlowTest : public AdsTest {
protected:
    void Start() {
        Ads::EarlyInit();
        Ads::Init();
    }
    static AdAttemptResult InterCode() { return Ads::Interstitial()->CanShow(); }
    // Changes one field of the interstitial record where the ad flow reads it: the remote value.
    template <class V>
    void SetInter(V Ad::InterConfig::*field, V value) {
        // The record keeps earlier edits and is serialized whole, so successive calls add up:
        // after minLevel = 10 and then minRequiredDays = 2, the remote text carries both values.
        interRecord.*field = value;
        Sdk::RemoteConfigManager::Values[Ad::InterConfig::RC_KEY] =
            Kovrin::Tamber::Tools::TamberJson::Serialize(interRecord);
    }
    Ad::InterConfig interRecord;
    // The comparison is on the exact dynamic type, so an object of a derived class does not match
    // its base; this is what tells BannerLLPlaceholder and BannerPlaceholder apart. A null banner
    // answers false before the dereference.
    template <class T>
    static bool BannerIs() {
        const auto banner = Ads::Banner();
        return banner && typeid(*banner) == typeid(T);
    }
};

TEST_F(PlaceholderFlowTest, BeforeEarlyInitTheGettersAnswerNothingWithAnError) {
    Engine::LogCapture log;
    EXPECT_EQ(Ads::Banner(), nullptr);
    EXPECT_TRUE(log.Contains("No active Banner configurations found!"));
}

TEST_F(PlaceholderFlowTest, InterstitialCodesFollowTheGateThatHoldsAndAreNotReadyOnceTheyPass) {
    struct Case {
        const char* name;
        int minLevel, minDays, progress, day;
        bool firstSession, skip, reengagement;
        AdAttemptResult code;
    };
    // Progress 3 misses a minimum level of 10, and day 1 misses a minimum of 2. The last row
    // passes with progress 9 because the level gate opens one level early, and day 2 meets its
    // minimum exactly; NotReady remains since this test registers no network.
    const std::vector<Case> cases{
        {"low level", 10, 0, 3, 0, false, false, false, AdAttemptResult::LowLevel},
        {"too few days", 0, 2, 3, 1, false, false, false, AdAttemptResult::InsufficientDays},
        {"first session with the skip", 0, 0, 3, 0, true, true, false, AdAttemptResult::NoAdFirstSession},
        {"first session without the skip", 0, 0, 3, 0, true, false, false, AdAttemptResult::NotReady},
        {"re-engagement grant", 0, 0, 3, 0, false, false, true, AdAttemptResult::Reengagement},
        {"every gate passes", 10, 2, 9, 2, false, false, false, AdAttemptResult::NotReady},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ads::ResetForTesting();
        Ads::User.DaysSinceFirstOpen = [this] { return days; };
        Ads::User.FirstSessionEver = [this] { return firstSession; };
        // The wipe comes before this row's progress and grant are set, so it cannot remove them.
        // The last row expects no trace of the grant made in the row before it.
        Engine::PlayerPrefs::DeleteAll();
        SetInter(&Ad::InterConfig::minLevel, c.minLevel);
        SetInter(&Ad::InterConfig::minRequiredDays, c.minDays);
        SetInter(&Ad::InterConfig::firstSessionSkip, c.skip);
        SetProgress(c.progress);
        days = c.day;
        firstSession = c.firstSession;
        if (c.reengagement) Sdk::UserData::ApplyTempNoAds(3, Sdk::NoAdsReason::Reengagement);
        Start();
        EXPECT_EQ(InterCode(), c.code);
    }
}

TEST_F(PlaceholderFlowTest, PlaceholderShowsCallBackAtOnceAndLogTheAttempt) {
    SetInter(&Ad::InterConfig::minLevel, 10);
    Start();
    events.clear();
    // Success is not what the closed gate reports, so a callback that never runs leaves it in
    // place and fails the next check.
    AdAttemptResult interResult = AdAttemptResult::Success;
    Ads::Interstitial()->Show(AdI::ScreenInternal("game"), "level_complete",
                              [&](AdAttemptResult r) { interResult = r; });
    EXPECT_EQ(interResult, AdAttemptResult::LowLevel);
    EXPECT_EQ(SuperUser::InterStats.LowLevelCount, 1);

    ASSERT_TRUE(Ads::RewardedVideo()->IsReady()) << "the game may offer a rewarded placement";
    RewardedAttemptResult rewardedResult = RewardedAttemptResult::Success;
    Ads::RewardedVideo()->Show(AdI::ScreenInternal("game"), "coins", [&](RewardedAttemptResult r) { rewardedResult = r; });
    // IsReady answered true, yet the show reports NotReady: the placeholder's readiness is no
    // promise of an ad, and callers must rely on the result passed to the callback.
    EXPECT_EQ(rewardedResult, RewardedAttemptResult::NotReady);
    EXPECT_EQ(events, (std::vector<std::string>{"Inter_Attempt(screen=game,reason=level_complete,status=-90)",
                                                "Rewarded_Attempt(screen=game,reason=coins,status=-100)"}));
}

TEST_F(PlaceholderFlowTest, BannerPlaceholdersRecordTheLastWishAcrossSwaps) {
    Start();
    ASSERT_TRUE(BannerIs<AdI::BannerLLPlaceholder>()) << "banners start at level 10";
    EXPECT_TRUE(AdI::BannerPlaceholder::ManualHide);
    Ads::Banner()->Create();
    Ads::Banner()->Show();
    // The wishes are static members of BannerPlaceholder, so they belong to no instance. Create
    // and Show on the low-level placeholder are read back here, and the same flags serve after the
    // swap to another placeholder type.
    EXPECT_FALSE(AdI::BannerPlaceholder::ManualDestroy);
    EXPECT_FALSE(AdI::BannerPlaceholder::ManualHide);
    const auto before = Ads::Banner();
    Ads::ReloadAdComponents();
    EXPECT_EQ(Ads::Banner(), before) << "a gate that still holds keeps its placeholder instance";
    SetProgress(10);
    ASSERT_TRUE(BannerIs<AdI::BannerPlaceholder>());
    Ads::Banner()->Hide();
    Ads::Banner()->Destroy();
    EXPECT_TRUE(AdI::BannerPlaceholder::ManualHide);
    EXPECT_TRUE(AdI::BannerPlaceholder::ManualDestroy);
}

TEST_F(PlaceholderFlowTest, TheInterstitialLevelGateOpensOneLevelEarlyAndItsListenerGoes) {
    SetInter(&Ad::InterConfig::minLevel, 10);
    Kovrin::Tamber::Monetization::BannerConfig::Record().bannerMinLevel = 0;  // no banner listener that would reload too
    // With a minimum of 10 the gate needs progress 9, so 8 is the highest value that it still
    // refuses.
    SetProgress(8);
    Start();
    EXPECT_EQ(InterCode(), AdAttemptResult::LowLevel);
    SetProgress(9);
    EXPECT_EQ(InterCode(), AdAttemptResult::NotReady) << "reloaded one level early";
    Register("Max");
    // Were the listener still there, progress 10 would now reload into the low-level gate.
    SetInter(&Ad::InterConfig::minLevel, 20);
    SetProgress(10);
    // Against the new minimum of 20, progress 10 is below the 19 needed, so a reload would answer
    // LowLevel. NotReady also shows that the network registered after Start has not been picked
    // up, as its interstitial would answer Success.
    EXPECT_EQ(InterCode(), AdAttemptResult::NotReady);
}

TEST_F(PlaceholderFlowTest, LevelAndDayGatesWithAndLogic) {
    Register("Max");
    SetInter(&Ad::InterConfig::minLevel, 10);
    SetInter(&Ad::InterConfig::minRequiredDays, 2);
    struct Case {
        int progress, day;
        bool real;
        AdAttemptResult code;
    };
    // Both gates must pass. 9/1 clears the level but not the days, 8/2 clears the days but not the
    // level, and 9/2 clears both, so it alone reaches the network's controller.
    for (const Case c : {Case{9, 1, false, AdAttemptResult::InsufficientDays}, Case{9, 2, true, AdAttemptResult::Success},
                         Case{8, 2, false, AdAttemptResult::LowLevel}}) {
        SCOPED_TRACE(std::to_string(c.progress) + "/" + std::to_string(c.day));
        Ads::ResetForTesting();
        Ads::User.DaysSinceFirstOpen = [this] { return days; };
        Engine::PlayerPrefs::DeleteAll();
        SetProgress(c.progress);
        days = c.day;
        Start();
        EXPECT_EQ(InterCode(), c.code);
        EXPECT_EQ(Ads::Interstitial() == FakeAdManager::Made["Max"]->interstitial, c.real);
    }
}

TEST_F(PlaceholderFlowTest, NoAdsReengagementAndForcedAds) {
    Register("Max");
    SetProgress(12);
    Start();
    FakeAdManager& max = *FakeAdManager::Made["Max"];
    EXPECT_EQ(Ads::Banner(), max.banner);

    Sdk::UserData::ApplyTempNoAds(3, Sdk::NoAdsReason::Reengagement);
    EXPECT_EQ(Ads::Banner(), max.banner) << "a re-engagement grant keeps banners";
    EXPECT_EQ(InterCode(), AdAttemptResult::Reengagement);

    Sdk::UserData::RevokeTempNoAds();
    Sdk::UserData::SetNoAds();
    EXPECT_TRUE(BannerIs<AdI::BannerVipPlaceholder>());
    EXPECT_EQ(Ads::Interstitial(), max.interstitial) << "the real controller answers the no-ads right itself";

    Engine::PlayerPrefs::DeleteAll();
    SetProgress(0);
    SetInter(&Ad::InterConfig::minLevel, 10);
    SuperUser::ForceAds(true);
    EXPECT_EQ(Ads::Banner(), max.banner) << "forced ads pass every gate at level 0";
    EXPECT_EQ(Ads::Interstitial(), max.interstitial);
    SuperUser::ForceAds(false);
    // The low-level gate would hold at progress 0 too, but the no-ads placeholder is expected: for
    // banners that right ranks before the level.
    EXPECT_TRUE(BannerIs<AdI::BannerVipPlaceholder>());
    // The forced status is static, so it is withdrawn here and does not reach tests that run
    // later.
    SuperUser::RevokeForcedAdsStatus();
}

TEST_F(PlaceholderFlowTest, TheSwapRuleDeactivatesAndReinstatesTheStoredControllerWithoutANewInitialize) {
    Register("Max");
    SetProgress(12);
    Start();
    FakeAdManager& max = *FakeAdManager::Made["Max"];
    EXPECT_EQ(max.sdkStarts, 1);
    const Counts& c = max.interstitial->counts;
    EXPECT_EQ(c.initialize, 1);
    // The grant swaps in a placeholder: the stored controller is deactivated but kept, which is
    // why the revocation brings back the same object with one activate and one refresh while
    // initialize stays at 1.
    Sdk::UserData::ApplyTempNoAds(3, Sdk::NoAdsReason::Reengagement);
    EXPECT_EQ(c.deactivate, 1);
    Sdk::UserData::RevokeTempNoAds();
    EXPECT_EQ(Ads::Interstitial(), max.interstitial);
    EXPECT_EQ(c.activate, 1);
    EXPECT_EQ(c.refresh, 1);
    EXPECT_EQ(c.initialize, 1);
    Ads::NoAdsOrProCheck(false);
    EXPECT_EQ(c.refresh, 2) << "every check reinstates the stored controller and refreshes its units";
}

}  // namespace
