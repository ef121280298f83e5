// The MAX interstitial and rewarded controllers over the simulated SDK: requests and retries, revenue, the
// back-to-back parameter, ceilings as invariant text, units, pre-bids, the events and their thread.

#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <thread>
#include <vector>

#include "Tamber/Ads/Ads.h"
#include "Tamber/Ads/AdCallbacks.h"
#include "Tamber/Ads/FullscreenAdConfig.h"
#include "Tamber/Mediation/MaxControllerSupport.h"
#include "Tamber/Mediation/MaxFullscreenControllers.h"
#include "tests/tamber_mediation/MaxControllersFixture.h"

namespace {

using namespace MaxTesting;
using AdI::Max::MaxInterstitialController;
using AdI::Max::MaxRewardedController;
namespace Ad = Kovrin::Tamber::Monetization;

// The adapters' operations, reachable by the tests.
template <class Controller>
class Open : public Controller {
public:
    using Controller::Controller;
    using Controller::RequestInternal;
    using Controller::SetCeilingInternal;
};
using OpenInterstitial = Open<MaxInterstitialController>;
using OpenRewarded = Open<MaxRewardedController>;

// Adds the common start to the shared fixture, whose simulated SDK objects `max` and `amazon` are
// handed to each controller made here.
class MaxFullscreenTest : public MaxControllersTest {
protected:
    // Starts a controller on an SDK that has started: it activates and requests at once.
    template <class Controller>
    std::shared_ptr<Controller> Started() {
        // The SDK has to be started first: Initialize then finds it running and sends the first
        // load within the call, which is why the tests can count a load straight after Started.
        SimMaxSdk::CompleteInit();
        auto controller = std::make_shared<Controller>(max, amazon);
        controller->Initialize();
        return controller;
    }
};

// The interval after round n is 5 + 2^n seconds: 5 + 2 = 7 for the first, 5 + 64 = 69 for the
// sixth, and 5 + 128 = 133 from the seventh on, where it stops growing.
TEST(MaxRetryIntervalTest, DoublesPerRoundOfUnitsUpTo133Seconds) {
    const std::vector<float> oneUnit = {7, 9, 13, 21, 37, 69, 133, 133, 133};
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(AdI::Max::MaxRetryIntervalSeconds(k, 1), oneUnit[k - 1]) << k;
    struct Case {
        int failures, units;
        float seconds;
    };
    // With several units a wait comes only when a round ends, that is when the failures divide
    // evenly by the units; in between the next unit is tried at once (0). Six failures over three
    // units end round 2, so 5 + 4 = 9, while the fifth is mid-round and gives 0.
    for (const Case& c : {Case{1, 2, 0}, Case{2, 2, 7}, Case{3, 2, 0}, Case{4, 2, 9}, Case{5, 3, 0}, Case{6, 3, 9}}) {
        EXPECT_EQ(AdI::Max::MaxRetryIntervalSeconds(c.failures, c.units), c.seconds) << c.failures << "/" << c.units;
    }
}

TEST_F(MaxFullscreenTest, AFailedLoadIsRetriedAfterTheIntervalAndARequestUnderWayLoadsNothing) {
    // Set before Started, since the first load goes out inside it.
    SimMaxSdk::InterstitialScript.fill = false;
    auto inter = Started<OpenInterstitial>();
    EXPECT_EQ(SimMaxSdk::State().loads["inter-unit"], 1);
    // The first load has no answer until Update runs, so a second request is refused and the load
    // count stays at 1.
    EXPECT_FALSE(inter->RequestInternal()) << "a request is under way";
    EXPECT_EQ(SimMaxSdk::State().loads["inter-unit"], 1);

    // The retry interval runs from the failure, which the next Update delivers, so the time is
    // taken here and not when the load was sent.
    const double failedAt = Engine::Time::RealtimeSinceStartup();
    SimMaxSdk::Update();  // the failure
    EXPECT_EQ(inter->RequestCount(), 1);
    // The two steps bracket the 7 s of the first round: at 6.5 s nothing new is loaded, at 7.5 s
    // the second load is out.
    StepTo(failedAt + 6.5);
    EXPECT_EQ(SimMaxSdk::State().loads["inter-unit"], 1) << "not before 7 s";
    StepTo(failedAt + 7.5);
    EXPECT_EQ(SimMaxSdk::State().loads["inter-unit"], 2);
}

TEST_F(MaxFullscreenTest, ARevenueBelowZeroReachesTheBaseAsZero) {
    std::vector<float> announced;
    Ad::AdCallbacks::AddPersistentRewardedAdLoadListener(
        Ad::AdCallbacks::RevenueFunction::Lambda([&](float revenue) { announced.push_back(revenue); }));
    auto rewarded = Started<MaxRewardedController>();
    // Fill delivers the loaded event at once, here with a revenue of -1.
    SimMaxSdk::Fill(Format::Rewarded, "rewarded-unit", -1);
    EXPECT_TRUE(rewarded->IsReady());
    EXPECT_EQ(rewarded->LoadedAdEcpm(), 0);
    // The listener is told once, and with the same zero that the controller reports, not with the
    // raw -1.
    EXPECT_EQ(announced, (std::vector<float>{0}));
}

TEST_F(MaxFullscreenTest, OnlyTheInterstitialTurnsOffBackToBackAdsForItsUnit) {
    struct Case {
        bool interstitial;
        bool disableB2B;
        bool set;
    };
    // The third case is the one that separates the types: the rewarded controller sees the same
    // config switched on and still sets nothing.
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(std::to_string(c.interstitial) + std::to_string(c.disableB2B));
        // The extra parameters are static state of the SDK; without the reset the first case's
        // entry would still be counted in the second.
        SimMaxSdk::ResetForTesting();
        AdsTesting::Sdk::RemoteConfigManager::Values[Ad::InterConfig::RC_KEY] =
            std::string(R"({"disable_b2b":)") + (c.disableB2B ? "true}" : "false}");
        // A shared_ptr<void> can hold either controller type and still runs the right destructor,
        // as make_shared stored the deleter. It also keeps the controller alive until the checks
        // are done.
        std::shared_ptr<void> controller;
        if (c.interstitial) {
            controller = Started<MaxInterstitialController>();
        } else {
            controller = Started<MaxRewardedController>();
        }
        const auto& extras = SimMaxSdk::State().extraParameters;
        EXPECT_EQ(extras.count("disable_b2b_ad_unit_ids"), c.set ? 1u : 0u);
        if (c.set) {
            // The value is the unit id itself, so other units keep their back-to-back ads.
            EXPECT_EQ(extras.at("disable_b2b_ad_unit_ids"), "inter-unit");
        }
    }
}

// A locale that writes numbers with a decimal comma.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_F(MaxFullscreenTest, FloorsAndCeilingsAreWrittenWithAPointWhateverTheLocale) {
    // The global locale is what newly made streams pick up, so text written with a plain stream
    // would now read "12,5". The locale object owns the facet made with new and deletes it.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    OpenInterstitial inter(max, amazon);
    // The ceiling is written to the unit's extras within the call; the controller needs neither
    // Initialize nor a started SDK for it.
    inter.SetCeilingInternal(12.5);
    OpenRewarded rewarded(max, amazon);
    rewarded.SetCeilingInternal(1000);
    // The old locale is put back before the checks, so that a failing one cannot carry the comma
    // into later tests.
    std::locale::global(saved);
    EXPECT_EQ(SimMaxSdk::State().unitExtras["inter-unit"]["mCv4b"], "12.5");
    EXPECT_EQ(SimMaxSdk::State().unitExtras["rewarded-unit"]["mCv4b"], "1000");
    // 0.1 has no exact binary form; the text must be the short decimal and not the digits of the
    // stored value.
    EXPECT_EQ(AdI::Max::InvariantNumber(0.1), "0.1");
}

TEST_F(MaxFullscreenTest, EachTypeTakesItsMultiMediationUnitWhenItHasSeveralMediations) {
    for (bool multiple : {false, true}) {
        // The two flags are kept opposite, so a controller that read the other type's flag would
        // pick the wrong unit in both rounds.
        Ad::Ads::InterstitialMultipleMediation = multiple;
        Ad::Ads::RewardedMultipleMediation = !multiple;
        MaxInterstitialController inter(max, amazon);
        MaxRewardedController rewarded(max, amazon);
        // Nothing has been loaded, so this is the unit chosen at construction. The flags therefore
        // have to be set before the controllers are made.
        EXPECT_EQ(inter.LoadedAdUnitId(), multiple ? "inter-multi" : "inter-unit");
        EXPECT_EQ(rewarded.LoadedAdUnitId(), multiple ? "rewarded-unit" : "rewarded-multi");
    }
}

// A pre-bid SDK that never becomes ready: the interstitial waits 5 times (26 s), the rewarded 10 (1013 s), then asks.
TEST_F(MaxFullscreenTest, TheVideoPrebidWaitsForTheSdkThenRequestsAnyway) {
    struct Case {
        bool interstitial;
        // Wait n, counted from 0, is 2^n - 1 seconds. The five add up to 0 + 1 + 3 + 7 + 15 = 26,
        // the ten to 1013.
        std::vector<double> waits;
        const char* slot;
    };
    const std::vector<Case> cases = {{true, {0, 1, 3, 7, 15}, "inter-slot"},
                                     {false, {0, 1, 3, 7, 15, 31, 63, 127, 255, 511}, "rewarded-slot"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // The record of checks is shared by both cases; it is emptied so that ExpectWaits sees
        // only this controller's.
        prebidChecks.clear();
        AdI::SimAmazonSdk::ResetForTesting();
        // The pre-bid starts with construction: neither Initialize nor a start of the MAX SDK is
        // needed here.
        std::shared_ptr<void> controller;
        if (c.interstitial) {
            controller = std::make_shared<MaxInterstitialController>(max, amazon);
        } else {
            controller = std::make_shared<MaxRewardedController>(max, amazon);
        }
        // 1100 s lies beyond the longer total of 1013 s, so both types have given up waiting by
        // then.
        StepTo(Engine::Time::RealtimeSinceStartup() + 1100);
        ExpectWaits(c.waits);
        const auto& requests = AdI::SimAmazonSdk::State().requests;
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].slotId, c.slot);
        EXPECT_EQ(requests[0].kind, "video");
    }
}

// The pre-bid SDK becomes ready at 3 s: the pre-bid asks at its next check (4 s), and its answer is on the unit before
// the load that follows the first failure (7 s).
TEST_F(MaxFullscreenTest, APrebidAnswerReachesTheUnitBeforeTheNextLoad) {
    // The waits of 0, 1 and 3 s put checks at 0, 1 and 4 s, so an SDK ready at 3 s is first
    // noticed at 4 s.
    prebidReadyAt = Engine::Time::RealtimeSinceStartup() + 3;
    SimMaxSdk::InterstitialScript.fill = false;
    auto inter = Started<MaxInterstitialController>();
    // The script is read when a load is called, not when it is answered. The load sent by Started
    // still fails, and only the retry at 7 s is filled.
    SimMaxSdk::InterstitialScript.fill = true;
    StepTo(Engine::Time::RealtimeSinceStartup() + 10);
    std::vector<std::string> sequence;
    for (const auto& call : SimMaxSdk::State().calls) {
        // Other calls may be recorded too; only loads and the pre-bid's extras matter for the
        // order.
        if (call.rfind("LoadInterstitial", 0) == 0 || call.find("amazon_ad") != std::string::npos) {
            sequence.push_back(call);
        }
    }
    EXPECT_EQ(sequence, (std::vector<std::string>{"LoadInterstitial inter-unit",
                                                  "SetInterstitialLocalExtraParameter inter-unit amazon_ad_response",
                                                  "LoadInterstitial inter-unit"}));
    EXPECT_TRUE(inter->IsReady());
}

TEST_F(MaxFullscreenTest, AShowReachesTheCallerThroughTheDisplayAndCloseEvents) {
    SimMaxSdk::RewardedScript.showSeconds = 2;
    auto rewarded = Started<MaxRewardedController>();
    SimMaxSdk::Update();
    ASSERT_TRUE(rewarded->IsReady());
    std::vector<Ad::RewardedAttemptResult> results;
    rewarded->Show(AdI::ScreenInternal("shop"), "coins", [&](Ad::RewardedAttemptResult r) { results.push_back(r); });
    // A recorded show is the unit, the application version and an empty last field, joined by "|".
    EXPECT_EQ(SimMaxSdk::State().shows, (std::vector<std::string>{"rewarded-unit|" + Engine::Application::Version() +
                                                                  "|"}));
    // 3 s outlasts the 2 s on screen, and the callback must have run exactly once.
    StepTo(Engine::Time::RealtimeSinceStartup() + 3);
    EXPECT_EQ(results, (std::vector<Ad::RewardedAttemptResult>{Ad::RewardedAttemptResult::Success}));

    // A display that fails (the ad went meanwhile) ends the show with the failure.
    SetProgress(50);
    auto inter = Started<MaxInterstitialController>();
    SimMaxSdk::Update();
    ASSERT_TRUE(inter->IsReady());
    std::vector<Ad::AdAttemptResult> interResults;
    inter->Show(AdI::ScreenInternal("game"), "level_end", [&](Ad::AdAttemptResult r) { interResults.push_back(r); });
    ASSERT_EQ(SimMaxSdk::State().shows.size(), 2u);
    // Show only hands the request to the SDK and the display is tried in Update. Emptying the
    // ready set between the two makes an ad that was ready fail to display.
    SimMaxSdk::State().ready.clear();
    SimMaxSdk::Update();
    EXPECT_EQ(interResults, (std::vector<Ad::AdAttemptResult>{Ad::AdAttemptResult::FailedToPlay}));

    rewarded->Deactivate();
    inter->Deactivate();
    // Both controllers are still alive here, so it is Deactivate and not the destructor that
    // removes the listeners.
    EXPECT_EQ(SimMaxSdk::Rewarded.Displayed.Count() + SimMaxSdk::Interstitial.Displayed.Count(), 0u)
        << "the listeners go with the deactivation";
}

#ifndef NDEBUG
TEST_F(MaxFullscreenTest, AnEventDeliveredOffTheMainThreadStopsADebugBuild) {
    // The "threadsafe" style runs the test again in a fresh process for the death statement, which
    // suits a body that starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The controller has to exist, as its listener on Hidden holds the thread check that is to
    // fire.
    auto inter = Started<MaxInterstitialController>();
    EXPECT_DEATH(
        {
            std::thread sdk([] { SimMaxSdk::Interstitial.Hidden.Invoke("inter-unit", std::nullopt); });
            sdk.join();
        },
        "main thread");
}
#endif

}  // namespace
