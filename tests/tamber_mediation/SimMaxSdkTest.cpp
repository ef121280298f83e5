/*
 * Drives the simulated MAX and Amazon SDKs directly, without controllers, and compares the events
 * they raise with an expected list. Instance calls such as a load, a show or the start only note a
 * request, and SimMaxSdk::Update delivers what is due on the clock. The static calls Fill,
 * Display, Reward, Hide and PayRevenue raise their events at once. State, scripts and listeners
 * are static and shared by the instances, so the fixture resets them around each test. Time stands
 * still unless a test moves `now`.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Runtime/Screen.h"
#include "Engine/Core/Debug.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/Mediation/SimMaxSdk.h"
#include "Tamber/SimAds/SimAdPanel.h"
#include "tests/support/TestDriver.h"

namespace {

namespace AdI = Kovrin::Tamber::Monetization::Internal;
using AdI::Max::MaybeAdInfo;
using AdI::Max::SimMaxSdk;
using Format = SimMaxSdk::Format;

// Replaces the clock of the simulated ads with the member `now`, so that latencies and show times
// are exact and no test has to wait.
class SimMaxSdkTest : public ::testing::Test {
protected:
    SimMaxSdkTest() {
        SimMaxSdk::ResetForTesting();
        AdI::SimAmazonSdk::ResetForTesting();
        saved = AdI::SimAds::Now;
        // The lambda holds a pointer to this fixture, so the destructor must put the old clock
        // back before the object goes.
        AdI::SimAds::Now = [this] { return now; };
    }
    ~SimMaxSdkTest() override {
        AdI::SimAds::Now = saved;
        SimMaxSdk::ResetForTesting();
    }
    double now = 0;
    AdI::SimAds::Clock saved;
};

TEST_F(SimMaxSdkTest, InstancesShareOneSdkAndEveryListenerHearsEachEvent) {
    SimMaxSdk first, second;
    first.SetHasUserConsent(false);
    second.SetSdkKey("key");
    // Read from the static state after being set through an instance: consent came from the first,
    // the key from the second.
    EXPECT_EQ(SimMaxSdk::State().consent, false);
    EXPECT_EQ(SimMaxSdk::State().sdkKey, "key");
    EXPECT_FALSE(second.IsInitialized());
    SimMaxSdk::CompleteInit();
    EXPECT_TRUE(first.IsInitialized());

    std::vector<std::string> heard;
    SimMaxSdk::Interstitial.Loaded.Add([&](const std::string& unit, const MaybeAdInfo& info) {
        heard.push_back("a " + unit + " " + info->NetworkName);
    });
    SimMaxSdk::Interstitial.Loaded.Add(
        [&](const std::string& unit, const MaybeAdInfo&) { heard.push_back("b " + unit); });
    // Fill needs no load before it and no Update after it; both listeners are called inside, in
    // the order they were added.
    SimMaxSdk::Fill(Format::Interstitial, "inter", 0.004, "Net");
    EXPECT_EQ(heard, (std::vector<std::string>{"a inter Net", "b inter"}));
    EXPECT_TRUE(second.IsInterstitialReady("inter"));
    EXPECT_FALSE(second.IsRewardedAdReady("rewarded"));
    // A filled unit answers any key with its revenue; a unit that was never filled answers with
    // empty text.
    EXPECT_EQ(first.GetAdValue("inter", "anything"), std::to_string(0.004));
    EXPECT_EQ(first.GetAdValue("unknown", "revenue"), "");
}

TEST_F(SimMaxSdkTest, AShownAdIsNoLongerReadyAndASecondShowFailsToDisplay) {
    SimMaxSdk sdk;
    std::vector<std::string> heard;
    SimMaxSdk::Rewarded.Displayed.Add([&](const std::string& unit, const MaybeAdInfo& info) {
        heard.push_back("shown " + unit + " " + std::to_string(info->Revenue));
    });
    SimMaxSdk::Rewarded.DisplayFailed.Add([&](const std::string& unit, const AdI::Max::ErrorInfo&,
                                              const MaybeAdInfo&) { heard.push_back("failed " + unit); });
    SimMaxSdk::Rewarded.ReceivedReward.Add(
        [&](const std::string& unit, const MaybeAdInfo&) { heard.push_back("reward " + unit); });
    SimMaxSdk::Rewarded.Hidden.Add(
        [&](const std::string& unit, const MaybeAdInfo&) { heard.push_back("hidden " + unit); });
    SimMaxSdk::Fill(Format::Rewarded, "r", 0.5);
    // Display uses up the fill. Reward and Hide then only raise their events, and nothing makes
    // the unit ready again without a new fill.
    SimMaxSdk::Display(Format::Rewarded, "r");
    SimMaxSdk::Reward("r");
    SimMaxSdk::Hide(Format::Rewarded, "r");
    EXPECT_FALSE(sdk.IsRewardedAdReady("r"));
    // With no ad left this raises DisplayFailed in place of Displayed, so "failed r" ends the
    // list.
    SimMaxSdk::Display(Format::Rewarded, "r");
    EXPECT_EQ(heard, (std::vector<std::string>{"shown r " + std::to_string(0.5), "reward r", "hidden r", "failed r"}));
}

TEST_F(SimMaxSdkTest, LoadsAreAnsweredByTheScriptAfterItsLatency) {
    SimMaxSdk sdk;
    // The figures come back converted: an ecpm of 3 is paid per thousand, so the revenue is 3 /
    // 1000 = 0.003, and a latency of 2 s is reported as 2000 ms.
    SimMaxSdk::InterstitialScript.latency = 2;
    SimMaxSdk::InterstitialScript.ecpm = 3;
    SimMaxSdk::InterstitialScript.network = "Net";
    SimMaxSdk::RewardedScript.fill = false;
    std::vector<std::string> heard;
    SimMaxSdk::Interstitial.Loaded.Add([&](const std::string& unit, const MaybeAdInfo& info) {
        heard.push_back(unit + " " + info->NetworkName + " " + std::to_string(info->Revenue) + " " +
                        std::to_string(info->LatencyMillis) + " ms");
    });
    SimMaxSdk::Rewarded.LoadFailed.Add([&](const std::string& unit, const AdI::Max::ErrorInfo& error) {
        heard.push_back(unit + " failed " + std::to_string(error.Code));
    });
    sdk.LoadInterstitial("i");
    sdk.LoadRewardedAd("r");
    // Each format follows its own script: the rewarded failure is already due, while the
    // interstitial has half a second to go.
    now = 1.5;
    SimMaxSdk::Update();
    EXPECT_EQ(heard, (std::vector<std::string>{"r failed 204"}));
    EXPECT_FALSE(sdk.IsInterstitialReady("i"));
    // A load is due at exactly its latency, not only after it. The second Update shows that an
    // answer is delivered once.
    now = 2;
    SimMaxSdk::Update();
    SimMaxSdk::Update();
    EXPECT_EQ(heard, (std::vector<std::string>{"r failed 204", "i Net " + std::to_string(0.003) + " 2000 ms"}));
    EXPECT_TRUE(sdk.IsInterstitialReady("i"));
    EXPECT_EQ(SimMaxSdk::State().loads["i"], 1);
}

// What the development option runs per frame: the start, a scripted load and a show, each when due on the clock.
TEST_F(SimMaxSdkTest, UpdateDeliversTheStartThenAScriptedShowWithItsImpressionRewardAndClose) {
    SimMaxSdk sdk;
    SimMaxSdk::RewardedScript.showSeconds = 5;
    std::vector<std::string> heard;
    SimMaxSdk::SdkInitialized.Add([&] { heard.push_back("initialized"); });
    SimMaxSdk::Rewarded.Loaded.Add(
        [&](const std::string& unit, const MaybeAdInfo&) { heard.push_back("loaded " + unit); });
    SimMaxSdk::Rewarded.Displayed.Add([&](const std::string&, const MaybeAdInfo&) { heard.push_back("displayed"); });
    SimMaxSdk::Rewarded.RevenuePaid.Add([&](const std::string&, const MaybeAdInfo& info) {
        heard.push_back("paid " + std::to_string(info->Revenue));
    });
    SimMaxSdk::Rewarded.ReceivedReward.Add([&](const std::string&, const MaybeAdInfo&) { heard.push_back("reward"); });
    SimMaxSdk::Rewarded.Hidden.Add([&](const std::string&, const MaybeAdInfo&) { heard.push_back("hidden"); });
    // The start is only asked for here; IsInitialized stays false until an Update delivers it.
    sdk.InitializeSdk({});
    EXPECT_FALSE(sdk.IsInitialized());
    SimMaxSdk::Update();
    EXPECT_TRUE(sdk.IsInitialized());
    sdk.LoadRewardedAd("r");
    // The clock has not moved, yet the load is answered: this script's latency is left as it is
    // and already counts as due.
    SimMaxSdk::Update();
    sdk.ShowRewardedAd("r", "1.0", "");
    // One Update brings both the display and the paid impression; the reward and the close wait
    // for the 5 s to pass.
    SimMaxSdk::Update();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"initialized", "loaded r", "displayed", "paid " + std::to_string(0.001)}));
    now = 5;
    SimMaxSdk::Update();
    EXPECT_EQ(heard.back(), "hidden");
    // The reward comes directly before the close, so a listener that settles the show on Hidden
    // already knows about it.
    EXPECT_EQ(heard[heard.size() - 2], "reward");
    // The call list holds the load and the show but not the start. It is compared before
    // CreateBanner is called.
    EXPECT_EQ(SimMaxSdk::State().calls, (std::vector<std::string>{"LoadRewardedAd r", "ShowRewardedAd r"}));

    // A created banner loads by itself.
    bool bannerLoaded = false;
    SimMaxSdk::Banner.Loaded.Add([&](const std::string&, const MaybeAdInfo&) { bannerLoaded = true; });
    sdk.CreateBanner("b", "BottomCenter", "");
    SimMaxSdk::Update();
    EXPECT_TRUE(bannerLoaded);
}

TEST_F(SimMaxSdkTest, ARevenueEventMayComeWithoutAdInformation) {
    std::vector<bool> withInfo;
    SimMaxSdk::Banner.RevenuePaid.Add(
        [&](const std::string&, const MaybeAdInfo& info) { withInfo.push_back(info.has_value()); });
    SimMaxSdk::Fill(Format::Banner, "b", 0.001);
    SimMaxSdk::PayRevenue(Format::Banner, "b");
    // The last argument leaves the ad information out, so a revenue listener has to test the
    // optional before reading it.
    SimMaxSdk::PayRevenue(Format::Banner, "b", true);
    EXPECT_EQ(withInfo, (std::vector<bool>{true, false}));
}

TEST_F(SimMaxSdkTest, PrebidRequestsTakeTheSizeAndTagOfTheirSlotAndAnswerTheCallback) {
    // Video requests take their size from the screen, which exists only once a player has booted.
    Engine::Testing::TestDriver driver;  // the screen size
    driver.Boot();
    AdI::SimAmazonSdk amazon;
    amazon.Initialize("app");
    EXPECT_TRUE(amazon.IsInitialized());
    std::vector<std::string> answers;
    auto callback = [&](const std::string& unit, const std::string& key, const std::any&) {
        answers.push_back(unit + " " + key);
    };
    using Mediations = Kovrin::Tamber::GameData::Mediations;
    // The flag picks the size: true gives 728 x 90, false 320 x 50.
    amazon.RequestBanner("b1", "slot1", callback, true, Mediations::Max);
    amazon.RequestBanner("b2", "slot2", callback, false, Mediations::LevelPlay);
    amazon.RequestVideoAd("v", "slot3", callback, Mediations::Max);
    // Affects only requests made after it. The first three have been decided by now, so the fourth
    // alone answers with the error key.
    AdI::SimAmazonSdk::State().fail = true;
    amazon.RequestVideoAd("v2", "slot4", callback, Mediations::Admob);

    struct Expected {
        const char* kind;
        const char* network;
        int width, height;
    };
    // One row per request, in the order made. The last was made for Admob and is still named MAX;
    // only the LevelPlay request carries another name.
    const Expected expected[] = {{"banner", "MAX", 728, 90},
                                 {"banner", "LEVELPLAY", 320, 50},
                                 {"video", "MAX", Engine::Screen::Width(), Engine::Screen::Height()},
                                 {"video", "MAX", Engine::Screen::Width(), Engine::Screen::Height()}};
    const auto& requests = AdI::SimAmazonSdk::State().requests;
    // Must hold before the loop, which runs over the requests and would otherwise read past the
    // four expected rows.
    ASSERT_EQ(requests.size(), 4u);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[i].kind, expected[i].kind);
        EXPECT_EQ(requests[i].network, expected[i].network);
        EXPECT_EQ(requests[i].width, expected[i].width);
        EXPECT_EQ(requests[i].height, expected[i].height);
    }
    // A failed request is recorded like the others, and its callback still runs, with the error
    // key in place of the response.
    EXPECT_EQ(answers, (std::vector<std::string>{"b1 amazon_ad_response", "b2 amazon_ad_response",
                                                 "v amazon_ad_response", "v2 amazon_ad_error"}));
}

// A build without unit ids: each format is a unit of its own, so an interstitial's events say it is one.
TEST_F(SimMaxSdkTest, WithoutUnitIdsEachFormatHasItsOwnUnitAndItsEventsNameIt) {
    SimMaxSdk sdk;
    std::vector<std::string> heard;
    for (const Format format : {Format::Interstitial, Format::Rewarded}) {
        // The unit is read from the ad information and not from the event's first argument, since
        // the information is what has to name the format.
        SimMaxSdk::Events(format).Loaded.Add([&](const std::string&, const MaybeAdInfo& info) {
            heard.push_back("loaded " + info->AdUnitIdentifier + " " + info->AdFormat);
        });
        SimMaxSdk::Events(format).RevenuePaid.Add([&](const std::string&, const MaybeAdInfo& info) {
            heard.push_back("paid " + info->AdUnitIdentifier + " " + info->AdFormat);
        });
    }
    // Both formats are asked for under the same id, so ready ads cannot be told apart by that id
    // alone; each gets a default unit named after its format.
    sdk.LoadInterstitial("");
    sdk.LoadRewardedAd("");
    SimMaxSdk::Update();
    EXPECT_TRUE(sdk.IsInterstitialReady(""));
    EXPECT_TRUE(sdk.IsRewardedAdReady(""));
    sdk.ShowInterstitial("", "", "");
    SimMaxSdk::Update();
    EXPECT_TRUE(sdk.IsRewardedAdReady("")) << "the interstitial's show leaves the rewarded ad ready";
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded sim-max-interstitial INTER", "loaded sim-max-rewarded REWARDED",
                                               "paid sim-max-interstitial INTER"}));
}

// In the window a show is a panel that says what it is and stays until it is closed; a rewarded ad closed before its
// count ends pays nothing, one watched to the end pays.
TEST_F(SimMaxSdkTest, InTheWindowAShowIsAPanelThatTheTesterCloses) {
    Engine::Testing::TestDriver driver;
    driver.Boot();
    Engine::LogCapture log;
    // A static switch: from here a show opens a panel, and the close comes from its button instead
    // of the script's time.
    AdI::SimAdPanel::Enabled = true;
    SimMaxSdk sdk;
    std::vector<std::string> heard;
    for (const Format format : {Format::Interstitial, Format::Rewarded}) {
        SimMaxSdk::Events(format).Hidden.Add(
            [&](const std::string&, const MaybeAdInfo& info) { heard.push_back("hidden " + info->AdFormat); });
    }
    SimMaxSdk::Rewarded.ReceivedReward.Add([&](const std::string&, const MaybeAdInfo&) { heard.push_back("reward"); });
    SimMaxSdk::InterstitialScript.showSeconds = 2;  // the timing of headless runs; the panel waits for the tester

    sdk.LoadInterstitial("inter-unit");
    SimMaxSdk::Update();
    sdk.ShowInterstitial("inter-unit", "", "");
    // Far past the 2 s of the script, so a show that still followed the timing would have closed
    // during these frames.
    now = 60;
    for (int i = 0; i < 10; ++i) {
        SimMaxSdk::Update();
        driver.Step();
    }
    AdI::SimAdPanel* panel = AdI::SimAdPanel::Current();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Heading()->GetText(), "Simulated interstitial");
    EXPECT_EQ(panel->Details()->GetText(), "Network: SimAds\nFormat: Interstitial\nUnit: inter-unit");
    EXPECT_TRUE(heard.empty()) << "it stays until closed";
    // The click raises Hidden with no further Update called here; the panel is looked for again
    // after one more frame.
    panel->CloseButton()->onClick.Invoke();
    driver.Step();
    EXPECT_EQ(AdI::SimAdPanel::Current(), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"hidden INTER"}));

    struct Case {
        double watched;
        std::vector<std::string> heard;
    };
    // The count runs for 5 s: closing after 2 s gives only the close, after 6 s the reward and
    // then the close.
    for (const Case& c : {Case{2, {"hidden REWARDED"}}, Case{6, {"reward", "hidden REWARDED"}}}) {
        heard.clear();
        // Each case loads anew, as the show before it used up the ad.
        sdk.LoadRewardedAd("");
        SimMaxSdk::Update();
        sdk.ShowRewardedAd("", "", "");
        SimMaxSdk::Update();
        const double start = now;
        panel = AdI::SimAdPanel::Current();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Details()->GetText(), "Network: SimAds\nFormat: Rewarded\nUnit: sim-max-rewarded");
        EXPECT_EQ(panel->Countdown()->GetText(), "Reward in 5 s (closing now gives none)");
        // The clock and the frames go on together. Steps of 0.25 are exact in binary, so the loop
        // makes 8 or 24 of them and stops at the very time given.
        while (now < start + c.watched) {
            now += 0.25;
            driver.Step();
        }
        panel->CloseButton()->onClick.Invoke();
        SimMaxSdk::Update();
        EXPECT_EQ(heard, c.heard) << "watched " << c.watched << " s";
    }
    // The capture spans both cases, so the message of the early close and that of the full one are
    // both found here.
    EXPECT_TRUE(log.Contains("Simulated rewarded ad closed early: no reward"));
    EXPECT_TRUE(log.Contains("Simulated rewarded ad watched to the end: reward granted"));
    // The switch is static and the fixture does not touch it, so it is turned off here to keep
    // later tests without panels.
    AdI::SimAdPanel::Enabled = false;
}

}  // namespace
