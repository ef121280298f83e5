// The simulated network behind the facade: scripted fill, latency and revenue on a manual clock, shows with and
// without a reward, a failure to show, and two simulated networks competing by eCPM.

#include <string>
#include <vector>

#include "Engine/Runtime/Application.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/SimAds/SimAds.h"
#include "tests/tamber_ads/AdsFixture.h"

namespace {

using namespace AdsTesting;
using Ad::AdAttemptResult;
using Ad::Ads;
using Ad::RewardedAttemptResult;
using AdI::SimAds;

class SimAdsTest : public AdsTest {
protected:
    SimAdsTest() {
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Sdk::ConnectionListener::Init();
        SimAds::Register();
        SetProgress(12);
    }
    ~SimAdsTest() override { SimAds::Unregister(); }
    static AdI::SimAdsManager& Manager(const char* name) {
        return dynamic_cast<AdI::SimAdsManager&>(*Ads::GetAdManager(name));
    }
};

TEST_F(SimAdsTest, AScriptedFillArrivesAfterItsLatencyAndAShowEndsWithTheScriptedOutcome) {
    std::vector<float> loads;
    int dismissed = 0;
    Ad::AdCallbacks::AddPersistentInterstitialAdLoadListener(
        Ad::AdCallbacks::RevenueFunction::Lambda([&](float r) { loads.push_back(r); }));
    Ad::AdCallbacks::AddPersistentInterstitialAdDismissedListener(
        Ad::AdCallbacks::DismissFunction::Lambda([&] { ++dismissed; }));
    Ads::EarlyInit();
    Manager("max").interstitialScript = {true, 2.0, 5.0, false, true};
    Ads::Init();
    const auto inter = Ads::Interstitial();
    EXPECT_EQ(inter, Manager("max").interstitial);
    EXPECT_EQ(inter->CanShow(), AdAttemptResult::NoFillFirstRequest) << "still loading";
    driver.Step(1, 5.1);
    EXPECT_EQ(inter->CanShow(), AdAttemptResult::Success);
    EXPECT_DOUBLE_EQ(inter->LoadedAdEcpm(), 2.0);
    EXPECT_EQ(loads, (std::vector<float>{0.002f})) << "announced once";
    AdAttemptResult result = AdAttemptResult::NotReady;
    inter->Show(AdI::ScreenInternal("game"), "level_complete", [&](AdAttemptResult r) { result = r; });
    EXPECT_EQ(result, AdAttemptResult::NotReady) << "the caller hears when the ad is dismissed";
    EXPECT_EQ(Ads::LastShownFullscreenAdType, Ad::AdType::Inter);
    EXPECT_TRUE(Sdk::AppPauseTracker::IsPaused());
    driver.Step(2);
    EXPECT_EQ(result, AdAttemptResult::Success);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(Sdk::AppPauseTracker::IsPaused());
    EXPECT_EQ(Manager("max").interstitial->SessionInterCount(), 1);
    EXPECT_EQ(Manager("max").interstitial->sim.requests, 2) << "the next ad is requested at the dismissal";
}

TEST_F(SimAdsTest, RewardedOutcomesAndNoFill) {
    struct Case {
        AdI::SimAdsScript script;
        RewardedAttemptResult result;
    };
    AdI::SimAdsScript after{true, 1, 0, false, true};
    after.rewardBeforeClose = false;
    after.rewardDelay = 0.5;
    AdI::SimAdsScript late = after;
    late.rewardDelay = 1.5;
    for (const Case& c : {Case{{true, 1, 0, false, true}, RewardedAttemptResult::Success},
                          Case{after, RewardedAttemptResult::Success}, Case{late, RewardedAttemptResult::Aborted},
                          Case{{true, 1, 0, false, false}, RewardedAttemptResult::Aborted},
                          Case{{true, 1, 0, true, true}, RewardedAttemptResult::FailedToPlay},
                          Case{{false, 1, 0, false, true}, RewardedAttemptResult::NoFillFirstRequest}}) {
        Ads::ResetForTesting();
        Manager("max").rewardedScript = c.script;
        Ads::InitAdManagers();
        driver.Step(2);
        std::vector<RewardedAttemptResult> results;
        Ads::RewardedVideo()->Show(AdI::ScreenInternal("shop"), "coins",
                                   [&](RewardedAttemptResult r) { results.push_back(r); });
        driver.Step(3);
        driver.Step(3, 1.0);
        EXPECT_EQ(results, (std::vector<RewardedAttemptResult>{c.result})) << static_cast<int>(c.result);
    }
}

TEST_F(SimAdsTest, TwoSimulatedNetworksCompeteByMultipliedEcpmAndEachIsReloaded) {
    SimAds::RegisterSecond();
    settings->ApplovinIOSInterstitialMultiMediationAdUnitId = "max-multi";
    settings->AdMobIOSInterstitialMultiMediationAdUnitId = "admob-multi";
    Rules(R"({"i":[{"n":"max"},{"n":"admob","l":"-50","m":5}]})");
    Ads::InitAdManagers();
    Manager("max").interstitialScript.ecpm = 2.0;
    Manager("admob").interstitialScript.ecpm = 0.5;
    driver.Step(2);
    EXPECT_EQ(Ads::Interstitial(), Manager("admob").interstitial) << "0.5 x 5 beats 2";
    EXPECT_EQ(Manager("admob").interstitial->sim.requests, 1) << "the second network's own check ran";
    Manager("admob").interstitialScript.ecpm = 0.3;
    Manager("admob").interstitial->OnInterstitialLoaded("again", "SimAds", 0.0003, 0, "", true, "");
    EXPECT_EQ(Ads::Interstitial(), Manager("max").interstitial);
}

TEST_F(SimAdsTest, TheBannerTakesOverTheWishRecordedByThePlaceholder) {
    Ads::EarlyInit();
    Ads::Banner()->Create();
    Ads::Banner()->Hide();
    Ads::Init();
    EXPECT_EQ(Ads::Banner(), Manager("max").banner);
    EXPECT_FALSE(Ads::Banner()->OnScreen()) << "hidden until the game calls Show";
    Ads::Banner()->Show();
    EXPECT_TRUE(Ads::Banner()->OnScreen());
}

}  // namespace
