// The simulated network behind the facade: scripted fill, latency and revenue on a manual clock, shows with and
// without a reward, a failure to show, and two simulated networks competing by eCPM.

#include <string>
#include <vector>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/Ads/FullscreenAdConfig.h"
#include "Tamber/AnalyticsEvents/AdEvents.h"
#include "Tamber/SimAds/SimAds.h"
#include "tests/tamber_ads/AdsFixture.h"

namespace {

using namespace AdsTesting;
using Ad::AdAttemptResult;
using Ad::Ads;
using Ad::RewardedAttemptResult;
using AdI::SimAds;

// Runs the flow against SimAds, whose fills, shows and rewards advance with driver.Step, so a test
// decides how much time has passed before each check. A script's first five values are fill, eCPM,
// latency, failure to show and reward.
class SimAdsTest : public AdsTest {
protected:
    SimAdsTest() {
        // The network is reported as reachable before the connection listener starts, so it begins
        // online. Progress 12 clears the banner minimum of 10, and the rules name the same network
        // for all three ad formats.
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Sdk::ConnectionListener::Init();
        SimAds::Register();
        Rules(R"({"b":[{"n":"simads"}],"i":[{"n":"simads"}],"r":[{"n":"simads"}]})");
        SetProgress(12);
    }
    ~SimAdsTest() override { SimAds::Unregister(); }
    static AdI::SimAdsManager& Manager(const char* name) {
        // The cast to a reference throws std::bad_cast for a manager of another type; the name
        // must belong to a registered network.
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
    // Init starts the first request, so the script is set before it. The 5 second latency keeps
    // the ad loading until the single 5.1 second frame below.
    Manager(SimAds::Name).interstitialScript = {true, 2.0, 5.0, false, true};
    Ads::Init();
    const auto inter = Ads::Interstitial();
    EXPECT_EQ(inter, Manager(SimAds::Name).interstitial);
    EXPECT_EQ(inter->CanShow(), AdAttemptResult::NoFillFirstRequest) << "still loading";
    driver.Step(1, 5.1);
    EXPECT_EQ(inter->CanShow(), AdAttemptResult::Success);
    EXPECT_DOUBLE_EQ(inter->LoadedAdEcpm(), 2.0);
    // The listener gets the revenue of one impression, while eCPM counts a thousand: 2.0 / 1000 =
    // 0.002.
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
    EXPECT_EQ(Manager(SimAds::Name).interstitial->SessionInterCount(), 1);
    EXPECT_EQ(Manager(SimAds::Name).interstitial->sim.requests, 2) << "the next ad is requested at the dismissal";
}

TEST_F(SimAdsTest, RewardedOutcomesAndNoFill) {
    struct Case {
        AdI::SimAdsScript script;
        RewardedAttemptResult result;
    };
    AdI::SimAdsScript after{true, 1, 0, false, true};
    after.rewardBeforeClose = false;
    after.rewardDelay = 0.5;
    // A copy of after, so the reward again arrives once the ad has closed. At 0.5 seconds it still
    // counts; at 1.5 seconds the show has already been reported as Aborted.
    AdI::SimAdsScript late = after;
    late.rewardDelay = 1.5;
    for (const Case& c : {Case{{true, 1, 0, false, true}, RewardedAttemptResult::Success},
                          Case{after, RewardedAttemptResult::Success}, Case{late, RewardedAttemptResult::Aborted},
                          Case{{true, 1, 0, false, false}, RewardedAttemptResult::Aborted},
                          Case{{true, 1, 0, true, true}, RewardedAttemptResult::FailedToPlay},
                          Case{{false, 1, 0, false, true}, RewardedAttemptResult::NoFillFirstRequest}}) {
        Ads::ResetForTesting();
        Manager(SimAds::Name).rewardedScript = c.script;
        Ads::InitAdManagers();
        driver.Step(2);
        // A list instead of a single value, so a second callback would show: the late reward must
        // not add a Success after the Aborted.
        std::vector<RewardedAttemptResult> results;
        Ads::RewardedVideo()->Show(AdI::ScreenInternal("shop"), "coins",
                                   [&](RewardedAttemptResult r) { results.push_back(r); });
        driver.Step(3);
        // Three frames of one second pass the 1.5 second reward delay, so a late reward has had
        // its chance to arrive before the check.
        driver.Step(3, 1.0);
        EXPECT_EQ(results, (std::vector<RewardedAttemptResult>{c.result})) << static_cast<int>(c.result);
    }
}

// The flow's multi-mediation rules pair "max" with "admob": the two simulated networks take those names here.
TEST_F(SimAdsTest, TwoSimulatedNetworksCompeteByMultipliedEcpmAndEachIsReloaded) {
    SimAds::Register("max");
    SimAds::RegisterSecond("admob");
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
    // A load reported by hand: revenue 0.0003 is an eCPM of 0.3, and 0.3 x 5 = 1.5 falls below the
    // 2 of max, so the choice turns back.
    Manager("admob").interstitial->OnInterstitialLoaded("again", "SimAds", 0.0003, 0, "", true, "");
    EXPECT_EQ(Ads::Interstitial(), Manager("max").interstitial);
}

TEST_F(SimAdsTest, ARewardedPlacementGoesToTheInterstitialOnlyWhenItPaysMoreThanTheWeightedRewarded) {
    struct Case {
        double interEcpm;
        bool rewardedFills;
        double rewardedEcpm;
        bool interstitialChosen;
    };
    // Coefficient 999: 2 > 0 x 999, but 2 is not greater than 0.5 x 999 = 499.5.
    for (const Case& c : {Case{2, false, 0, true}, Case{2, true, 0.5, false}}) {
        Ads::ResetForTesting();
        // The chooser is a single instance with state of its own, so it is reset apart from the
        // ads.
        Ad::Internal::RewardedInterController::ResetForTesting();
        Manager(SimAds::Name).interstitialScript = {true, c.interEcpm, 0, false, true};
        Manager(SimAds::Name).rewardedScript = {c.rewardedFills, c.rewardedEcpm, 0, false, true};
        Ads::InitAdManagers();
        driver.Step(2);
        EXPECT_FLOAT_EQ(Ads::RewardedInter().LoadedAdEcpm() > 0, true);
        Ad::Internal::RewardedInterController& chooser = Ad::Internal::RewardedInterController::Instance();
        EXPECT_FLOAT_EQ(chooser.InterCoefficient(), 999);
        EXPECT_EQ(chooser.ChoosesInterstitial(), c.interstitialChosen);
        std::vector<RewardedAttemptResult> results;
        Ads::RewardedInter().Show(AdI::ScreenInternal("wheel"), "spin",
                                  [&](RewardedAttemptResult r) { results.push_back(r); });
        // The type names the placement, not the ad that ran; the show counters below tell which
        // branch was taken.
        EXPECT_EQ(Ads::LastShownFullscreenAdType, Ad::AdType::RewardedInter);
        driver.Step(3);
        // A completed interstitial pays the reward as well, so both rows end in Success.
        EXPECT_EQ(results, (std::vector<RewardedAttemptResult>{RewardedAttemptResult::Success}));
        EXPECT_EQ(Manager(SimAds::Name).interstitial->sim.shows, c.interstitialChosen ? 1 : 0);
        EXPECT_EQ(Manager(SimAds::Name).rewarded->sim.shows, c.interstitialChosen ? 0 : 1);
    }
}

TEST_F(SimAdsTest, TheInterstitialBranchIgnoresTheCooldownButKeepsTheSessionCap) {
    // Placed in the remote values before EarlyInit, so that the controllers start with a cap of 2
    // and an interval of 600.
    Sdk::RemoteConfigManager::Values[Ad::InterConfig::RC_KEY] = R"({"max_inter_per_session":2,"default":600})";
    Ads::EarlyInit();
    Manager(SimAds::Name).interstitialScript = {true, 2, 0, false, true};
    Manager(SimAds::Name).rewardedScript = {false, 0, 0, false, true};
    Ads::Init();
    driver.Step(2);
    std::vector<RewardedAttemptResult> results;
    const auto record = [&](RewardedAttemptResult r) { results.push_back(r); };
    // The shows follow each other by a few frames, far less than the interval of 600, so the
    // second succeeds because the cooldown is ignored. The third exceeds the cap of 2.
    for (int i = 0; i < 3; ++i) {
        Ads::RewardedInter().Show(AdI::ScreenInternal("wheel"), "spin", record);
        driver.Step(3);
    }
    EXPECT_EQ(results, (std::vector<RewardedAttemptResult>{RewardedAttemptResult::Success,
                                                          RewardedAttemptResult::Success,
                                                          static_cast<RewardedAttemptResult>(-97)}))
        << "the session cap of the interstitial record still applies; its code reaches the rewarded caller";
    EXPECT_EQ(Ads::LastShownFullscreenAdType, Ad::AdType::RewardedInter) << "also after a refused show";
}

TEST_F(SimAdsTest, ReadinessAsksTheInterstitialFirstAndTheWheelMissedRecordCarriesIt) {
    Ads::EarlyInit();
    Manager(SimAds::Name).interstitialScript = {false, 2, 0, false, true};
    Manager(SimAds::Name).rewardedScript = {false, 1, 0, false, true};
    Ads::Init();
    driver.Step(2);
    EXPECT_FALSE(Ads::RewardedInter().IsReady());
    EXPECT_EQ(Kovrin::Tamber::GameData::WheelMissedEvent().isRewardedReady, -1);
    // Changing the script loads nothing by itself; the placement becomes ready after the failed
    // request is repeated, which the 7.5 second frame brings about.
    Manager(SimAds::Name).rewardedScript.fill = true;
    driver.Step(1, 7.5);  // the rewarded retry ...
    driver.Step(2);       // ... fills a frame later
    EXPECT_TRUE(Ads::RewardedInter().IsReady());
    events.clear();
    // The event reads the readiness when it is constructed, so it is built after the fill: -1
    // above, 1 here.
    Kovrin::Tamber::GameData::Analytics::LogCommonEvent(Kovrin::Tamber::GameData::WheelMissedEvent());
    EXPECT_EQ(events, (std::vector<std::string>{"wheel_missed(isRewardedReady=1)"}));
}

TEST_F(SimAdsTest, WithThePanelScriptTheUserEndsTheShowWithItsButtons) {
    // ASSERT_NE and FAIL return from the lambda only, so the test body goes on after a failed
    // press.
    const auto press = [](const char* name) {
        Engine::GameObject* panel = Engine::GameObject::Find("SimAdsPanel");
        ASSERT_NE(panel, nullptr);
        for (Engine::Button* button : panel->GetComponentsInChildren<Engine::Button>()) {
            // Returns at once, so the loop does not go on over the buttons of a panel that the
            // press may have closed.
            if (button->GetGameObject()->Name() == name) return button->Press();
        }
        FAIL() << "no button " << name;
    };
    Ads::EarlyInit();
    AdI::SimAdsScript script{true, 1, 0, false, true};
    script.panel = true;
    Manager(SimAds::Name).interstitialScript = script;
    Manager(SimAds::Name).rewardedScript = script;
    Ads::Init();
    driver.Step(2);

    std::vector<RewardedAttemptResult> rewarded;
    Ads::RewardedVideo()->Show(AdI::ScreenInternal("shop"), "coins",
                               [&](RewardedAttemptResult r) { rewarded.push_back(r); });
    driver.Step(3, 5.0);
    EXPECT_TRUE(rewarded.empty()) << "the panel stays until the user acts";
    press("Grant reward");
    press("Close");
    driver.Step(2);
    EXPECT_EQ(rewarded, (std::vector<RewardedAttemptResult>{RewardedAttemptResult::Success}));
    // The panel must be gone before the next show, because press looks it up by name and could
    // find the old one.
    EXPECT_EQ(Engine::GameObject::Find("SimAdsPanel"), nullptr);

    std::vector<AdAttemptResult> inter;
    Ads::Interstitial()->Show(AdI::ScreenInternal("game"), "level_end", [&](AdAttemptResult r) { inter.push_back(r); });
    driver.Step(2);
    press("Close");
    driver.Step(2);
    EXPECT_EQ(inter, (std::vector<AdAttemptResult>{AdAttemptResult::Success}));
}

TEST_F(SimAdsTest, TheBannerTakesOverTheWishRecordedByThePlaceholder) {
    Ads::EarlyInit();
    Ads::Banner()->Create();
    // Both calls reach the placeholder, since the network's banner is not chosen before Init. Init
    // then swaps that banner in, and it must apply the recorded create and hide.
    Ads::Banner()->Hide();
    Ads::Init();
    EXPECT_EQ(Ads::Banner(), Manager(SimAds::Name).banner);
    EXPECT_FALSE(Ads::Banner()->OnScreen()) << "hidden until the game calls Show";
    Ads::Banner()->Show();
    // Show changes the wish at once, but OnScreen also needs a loaded banner, which takes one more
    // step of the clock.
    EXPECT_FALSE(Ads::Banner()->OnScreen()) << "no banner has arrived yet";
    driver.Step();  // the simulated network answers the create
    EXPECT_TRUE(Ads::Banner()->OnScreen());
}

}  // namespace
