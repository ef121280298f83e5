// The double-ad-unit managers and controllers over the simulated SDK: the choice of controllers, the
// post-initialisation parameters, the bid-floor and main requests, the Dxmax floors and revenue history, which ad is
// shown, and which events reach the flow; the normalisation of the shared double-unit settings.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Ads/FullscreenAdConfig.h"
#include "Tamber/Ads/MediationRules.h"
#include "Tamber/Mediation/DmaxAdManagers.h"
#include "Tamber/Mediation/DmaxControllers.h"
#include "Tamber/Mediation/DmaxHistory.h"
#include "Tamber/Tools/DeviceClassifier.h"
#include "tests/tamber_mediation/MaxControllersFixture.h"

namespace {

using namespace MaxTesting;
namespace Max = AdI::Max;
namespace Tools = Kovrin::Tamber::Tools;
using AdI::MediationConfig;
using Tools::DeviceClass;

// Makes the controllers' inner steps and stored revenues public, so a test can send a request or
// show an ad without going through the flow's own timing. The inherited constructors let Started
// build it with the same arguments as the plain controller.
template <class Controller>
class Open : public Controller {
public:
    using Controller::Controller;
    using Controller::HasActiveRequest;
    using Controller::RequestInternal;
    using Controller::ShowInternal;
    using Controller::_bidFloorLoadedAdRevenue;
    using Controller::_mainLoadedAdRevenue;
};
using DmaxInter = Open<Max::DmaxInterstitialController>;
using DxmaxInter = Open<Max::DxmaxInterstitialController>;
using DxmaxRewarded = Open<Max::DxmaxRewardedController>;

// Pins the device tier. GetDeviceClass is overridden directly, so the score of 0 has no say in the
// answer.
class FixedClassifier : public Tools::Internal::BaseDeviceClassifier {
public:
    explicit FixedClassifier(DeviceClass c) : _c(c) {}
    double CalculateScoreInternal() override { return 0; }
    DeviceClass GetDeviceClass() override { return _c; }

private:
    DeviceClass _c;
};

// Loads stay unanswered until a test fills or fails them.
class DmaxTest : public MaxControllersTest {
protected:
    // The shared settings and the preferences outlive a test, so they are cleared here and again
    // in the destructor. A revenue history left by another test would give a Dxmax controller a
    // floor on its very first request.
    DmaxTest() {
        SimMaxSdk::InterstitialScript.latency = 1e6;
        SimMaxSdk::RewardedScript.latency = 1e6;
        // The position in the list matters: Dmax takes the first entry as its bid-floor unit,
        // Dxmax the second. A list with one entry therefore serves Dmax but leaves Dxmax without a
        // bid-floor unit.
        settings->ApplovinIOSInterstitialABTestAdUnitId = "inter-ab0,inter-ab1";
        settings->ApplovinIOSRewardedABTestAdUnitId = "rewarded-ab0,rewarded-ab1";
        MediationConfig::ResetSharedValuesForTesting();
        Engine::PlayerPrefs::DeleteAll();
    }
    ~DmaxTest() override {
        MediationConfig::ResetSharedValuesForTesting();
        Tools::DeviceClassifier::ResetForTesting();
        Engine::PlayerPrefs::DeleteAll();
    }
    // The SDK finishes its initialisation before the controller starts, so Initialize sends the
    // first requests at once and a test can read Loads() right after this returns.
    template <class Controller>
    std::shared_ptr<Controller> Started() {
        SimMaxSdk::CompleteInit();
        auto controller = std::make_shared<Controller>(max, amazon);
        controller->Initialize();
        return controller;
    }
    // Keeps the order of the calls, which the tests rely on to see which unit was asked first.
    // Pass the size of the call log taken earlier as the start to see only the loads made since
    // then.
    static std::vector<std::string> Loads(std::size_t from = 0) {
        std::vector<std::string> loads;
        for (const auto& call : CallsSince(from)) {
            if (call.rfind("Load", 0) == 0) loads.push_back(call);
        }
        return loads;
    }
    static std::string Extra(const std::string& unit, const std::string& key) {
        const auto& extras = SimMaxSdk::State().unitExtras;
        const auto found = extras.find(unit);
        if (found == extras.end() || !found->second.count(key)) return "<none>";
        return found->second.at(key);
    }
    static void Classify(DeviceClass c) {
        Tools::DeviceClassifier::SetInstanceForTesting(std::make_shared<FixedClassifier>(c));
    }
};

TEST_F(DmaxTest, TheModeTableChoosesDoubleOrPlainControllersAndTheBidFloorParameters) {
    struct Case {
        const char* name;
        bool dxmax;
        const char* interAbList;
        DeviceClass device;
        // The limit is inclusive: tier 2 at limit 2 still gets double controllers, tier 3 does
        // not. 100 lies above every tier used here, so in those rows only the unit lists decide.
        int maxTier;
        bool doubleInter;
        const char* b2b;  // the SDK-wide "disable_b2b_ad_unit_ids"
        const char* rewardedAbList = "rewarded-ab0,rewarded-ab1";
    };
    // The back-to-back parameter follows the unit lists and not the device: the tier 3 rows get
    // plain controllers and still name both bid-floor units. In "dxmax, one unit" the interstitial
    // list has no second entry, so only rewarded-ab1 is left. An entry equal to the main unit
    // counts as no bid-floor unit, as the last row shows.
    const std::vector<Case> cases = {
        {"dmax, two units", false, "inter-ab0,inter-ab1", DeviceClass::Tier1, 100, true, "inter-ab0,rewarded-ab0"},
        {"dxmax, two units", true, "inter-ab0,inter-ab1", DeviceClass::Tier1, 100, true, "inter-ab1,rewarded-ab1"},
        {"dmax, one unit", false, "inter-ab0", DeviceClass::Tier2, 100, true, "inter-ab0,rewarded-ab0"},
        {"dxmax, one unit", true, "inter-ab0", DeviceClass::Tier2, 100, false, "rewarded-ab1"},
        {"dxmax, one unit of each type", true, "inter-ab0", DeviceClass::Tier2, 100, false, "", "rewarded-ab0"},
        {"dmax, no unit", false, "", DeviceClass::Tier1, 100, false, "rewarded-ab0"},
        {"dmax, tier 3 above 2", false, "inter-ab0,inter-ab1", DeviceClass::Tier3, 2, false, "inter-ab0,rewarded-ab0"},
        {"dxmax, tier 3 above 2", true, "inter-ab0,inter-ab1", DeviceClass::Tier3, 2, false, "inter-ab1,rewarded-ab1"},
        {"dmax, tier 2 at 2", false, "inter-ab0", DeviceClass::Tier2, 2, true, "inter-ab0,rewarded-ab0"},
        // The bid-floor entry is the main unit itself (a store whose list holds only the main unit).
        {"dmax, bid floor = main", false, "inter-unit", DeviceClass::Tier1, 100, false, "rewarded-ab0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, so the simulated SDK and the manager's static state start
        // afresh for each. The lists, the tier and the limit are set before the manager is built
        // and initialised.
        SimMaxSdk::ResetForTesting();
        Max::MaxAdManager::ResetForTesting();
        settings->ApplovinIOSInterstitialABTestAdUnitId = c.interAbList;
        settings->ApplovinIOSRewardedABTestAdUnitId = c.rewardedAbList;
        Classify(c.device);
        MediationConfig::DoubleAdUnitMaxDeviceTier = c.maxTier;
        std::unique_ptr<Max::DoubleUnitAdManager> manager;
        if (c.dxmax) {
            manager = std::make_unique<Max::DxmaxAdManager>(max, amazon);
        } else {
            manager = std::make_unique<Max::DmaxAdManager>(max, amazon);
        }
        manager->InitializeSDK();
        ASSERT_TRUE(manager->ActivateInterstitialComponent());
        ASSERT_TRUE(manager->ActivateRewardedVideoComponent());
        const auto inter = manager->Interstitial();
        const bool isDouble =
            std::dynamic_pointer_cast<Max::DoubleUnitController<AdI::BaseInterstitialController>>(inter) != nullptr;
        EXPECT_EQ(isDouble, c.doubleInter);
        // The interstitial is either a double-unit controller or the plain one, never both and
        // never neither.
        EXPECT_EQ(std::dynamic_pointer_cast<Max::MaxInterstitialController>(inter) != nullptr, !c.doubleInter);
        // The rewarded expectation is worked out instead of tabled. Tier 3 appears only with limit
        // 2 and so means plain. Otherwise Dmax is double, and Dxmax is double only when the list
        // has a comma, that is, a second entry: "rewarded-ab0" alone gives the plain controller.
        EXPECT_EQ(std::dynamic_pointer_cast<Max::DoubleUnitController<AdI::BaseRewardedController>>(
                      manager->RewardedVideo()) != nullptr,
                  c.device != DeviceClass::Tier3 && (!c.dxmax || std::string(c.rewardedAbList).find(',') !=
                                                                     std::string::npos));
        EXPECT_EQ(SimMaxSdk::State().extraParameters.at("disable_b2b_ad_unit_ids"), c.b2b);
        EXPECT_EQ(Extra("inter-unit", "disable_auto_retries"), "<none>") << "the main unit keeps its retries";
        manager.reset();
        Tools::DeviceClassifier::ResetForTesting();
    }
}

TEST_F(DmaxTest, WithTheModeOffThePlainInterstitialOverwritesTheBackToBackUnits) {
    // The remote value has to be in place before the plain controller initialises, as it makes
    // that controller write the back-to-back parameter itself.
    AdsTesting::Sdk::RemoteConfigManager::Values[Kovrin::Tamber::Monetization::InterConfig::RC_KEY] =
        R"({"disable_b2b":true})";
    Classify(DeviceClass::Tier3);
    MediationConfig::DoubleAdUnitMaxDeviceTier = 2;
    SimMaxSdk::CompleteInit();
    Max::DmaxAdManager manager(max, amazon);
    manager.InitializeSDK();
    EXPECT_EQ(SimMaxSdk::State().extraParameters.at("disable_b2b_ad_unit_ids"), "inter-ab0,rewarded-ab0");
    manager.ActivateInterstitialComponent();
    const auto plain = std::dynamic_pointer_cast<Max::MaxInterstitialController>(manager.Interstitial());
    ASSERT_NE(plain, nullptr);
    plain->Initialize();
    // The parameter is one value for the whole SDK, so the later write replaces the earlier one.
    // The rewarded bid-floor unit drops out of it as well, not just the interstitial one.
    EXPECT_EQ(SimMaxSdk::State().extraParameters.at("disable_b2b_ad_unit_ids"), "inter-unit");
}

TEST_F(DmaxTest, DmaxAsksForTheBidFloorFirstThenTheMainUnitAndAgainAfterTheThreshold) {
    Engine::LogCapture log;
    MediationConfig::DoubleAdUnitRequestThreshold = 2;
    auto inter = Started<DmaxInter>();
    EXPECT_EQ(Loads(), (std::vector<std::string>{"LoadInterstitial inter-ab0", "LoadInterstitial inter-unit"}));
    // A bid-floor request restarts the count and the main request that follows it adds one, so the
    // first round ends at 1.
    EXPECT_EQ(inter->MainAdUnitRequestCount(), 1);
    EXPECT_EQ(Extra("inter-ab0", "jC7Fp"), "<none>") << "Dmax sets no floor of its own";
    EXPECT_TRUE(log.Contains("[Dmax] Requesting BidFloor (inter-ab0); threshold=2"));
    EXPECT_TRUE(log.Contains("[Dmax] Requesting Main (inter-unit); mainRequestCount=1"));

    // The bid floor fails; the main unit's ad is shown twice: the second main request reaches the threshold.
    SimMaxSdk::FailLoad(Format::Interstitial, "inter-ab0");
    // Each unit's load is tracked on its own: the bid floor has failed, but the main load is still
    // unanswered and keeps the request active.
    EXPECT_TRUE(inter->HasActiveRequest());
    const std::size_t from = SimMaxSdk::State().calls.size();
    // A unit is asked for again only once its ad is gone, so the main ad is filled and displayed
    // before the next request.
    const auto showMainAndRequest = [&] {
        SimMaxSdk::Fill(Format::Interstitial, "inter-unit", 0.001);
        SimMaxSdk::Display(Format::Interstitial, "inter-unit");
        inter->RequestInternal();
    };
    showMainAndRequest();
    EXPECT_EQ(Loads(from), (std::vector<std::string>{"LoadInterstitial inter-unit"})) << "count 1 < 2: main only";
    EXPECT_EQ(inter->MainAdUnitRequestCount(), 2);
    // The count is now 2 and meets the threshold of 2. The bid floor is asked again ahead of the
    // main unit, and the count goes back to 1.
    showMainAndRequest();
    EXPECT_EQ(Loads(from), (std::vector<std::string>{"LoadInterstitial inter-unit", "LoadInterstitial inter-ab0",
                                                     "LoadInterstitial inter-unit"}));
    EXPECT_EQ(inter->MainAdUnitRequestCount(), 1);

    // A bid-floor load puts the count back above any threshold, so the next request after its show asks again.
    SimMaxSdk::Fill(Format::Interstitial, "inter-ab0", 0.002);
    EXPECT_EQ(inter->MainAdUnitRequestCount(), Max::DmaxInterstitialController::MAIN_REQUEST_COUNT_FORCE_BID_FLOOR);
    EXPECT_TRUE(log.Contains("[Dmax] BidFloor loaded (inter-ab0); revenue=0.002, network=SimAds"));
    SimMaxSdk::Display(Format::Interstitial, "inter-ab0");
    const std::size_t again = SimMaxSdk::State().calls.size();
    inter->RequestInternal();
    EXPECT_EQ(Loads(again), (std::vector<std::string>{"LoadInterstitial inter-ab0"})) << "the main one is under way";
}

TEST_F(DmaxTest, AnAnswerWhileInactiveKeepsListeningForTheOtherUnit) {
    auto inter = Started<DmaxInter>();
    // Both loads are under way at this point. The bid floor answers first, and if that answer
    // ended the listening, the main unit's answer would be lost and its request would look active
    // for good.
    inter->Deactivate();
    SimMaxSdk::Fill(Format::Interstitial, "inter-ab0", 0.002);
    SimMaxSdk::Fill(Format::Interstitial, "inter-unit", 0.003);
    EXPECT_FALSE(inter->HasActiveRequest()) << "the main unit's answer was heard";
    EXPECT_EQ(inter->_mainLoadedAdRevenue, 0.003);
    inter->Activate();
    SimMaxSdk::Display(Format::Interstitial, "inter-unit");
    const std::size_t from = SimMaxSdk::State().calls.size();
    inter->RequestInternal();
    // The bid-floor ad that arrived while inactive has not been shown, so only the displayed main
    // ad is replaced.
    EXPECT_EQ(Loads(from), (std::vector<std::string>{"LoadInterstitial inter-unit"}));
}

TEST_F(DmaxTest, DxmaxFloorsFollowTheBestRecentMainRevenueAndFallingMultipliers) {
    Engine::LogCapture log;
    // Saved before the controller starts, because the history is read from the preferences on the
    // way to the first request.
    Engine::PlayerPrefs::SetString(DxmaxInter::LAST_AD_REVENUES_KEY, "[0.002,0.004,0.003]");
    MediationConfig::DoubleAdUnitRequestThreshold = 1;
    auto inter = Started<DxmaxInter>();
    EXPECT_EQ(Loads(), (std::vector<std::string>{"LoadInterstitial inter-ab1", "LoadInterstitial inter-unit"}));
    // The floor is the best saved revenue times the multiplier, per thousand impressions: 0.004 *
    // 1.5 * 1000 = 6. The newest entry, 0.003, would have given 4.5.
    EXPECT_EQ(Extra("inter-ab1", "jC7Fp"), "6");
    EXPECT_EQ(Extra("inter-unit", "jC7Fp"), "<none>");
    EXPECT_TRUE(log.Contains("[Dxmax] Requesting BidFloor (inter-ab1); threshold=1; floor=0.006; "
                             "prevRevs=[0.002,0.004,0.003]"));

    SimMaxSdk::FailLoad(Format::Interstitial, "inter-ab1");
    // The count stands at 1 and meets the threshold of 1, so the bid floor is asked again, now
    // with the second multiplier: 0.004 * 1.25 * 1000 = 5. The main unit is not asked, so the
    // count stays at 0 afterwards.
    inter->RequestInternal();  // second bid-floor request; the main request is still under way
    EXPECT_EQ(Extra("inter-ab1", "jC7Fp"), "5");
    SimMaxSdk::FailLoad(Format::Interstitial, "inter-ab1");
    SimMaxSdk::FailLoad(Format::Interstitial, "inter-unit");
    inter->RequestInternal();  // main only: the count was 0
    // The main request just before brought the count back to 1, so this is the third bid-floor
    // request, with the third multiplier.
    inter->RequestInternal();
    EXPECT_EQ(Extra("inter-ab1", "jC7Fp"), "4.400000095367432") << "the single-precision 1.1, widened";
    // Both units are still under way, so nothing new is sent and no multiplier is used up.
    inter->RequestInternal();
    SimMaxSdk::FailLoad(Format::Interstitial, "inter-ab1");
    SimMaxSdk::FailLoad(Format::Interstitial, "inter-unit");
    inter->RequestInternal();
    inter->RequestInternal();
    // Counted: one at the start, one after the first failure, then one in each of the two later
    // rounds. There are three multipliers, so the fourth request stays on the last.
    EXPECT_EQ(inter->BidFloorTotalRequestCount(), 4);
    EXPECT_EQ(Extra("inter-ab1", "jC7Fp"), "4.400000095367432") << "the last multiplier from then on";
}

TEST_F(DmaxTest, DxmaxWithoutHistoryWaitsForAMainLoadThenKeepsTheHistoryAcrossARestart) {
    MediationConfig::Parse(R"({"dcw":0})");  // raised to 1
    {
        // The inner scope destroys this controller before the SDK is reset below, so only the
        // preferences carry anything over to the next one.
        auto rewarded = Started<DxmaxRewarded>();
        EXPECT_EQ(Loads(), (std::vector<std::string>{"LoadRewardedAd rewarded-unit"})) << "no revenue to floor from";
        // Starting without a history writes nothing; the key first appears with a main load.
        EXPECT_EQ(Engine::PlayerPrefs::GetString(DxmaxRewarded::LAST_AD_REVENUES_KEY, "absent"), "absent");
        SimMaxSdk::Fill(Format::Rewarded, "rewarded-unit", 0.002);
        SimMaxSdk::Fill(Format::Rewarded, "rewarded-unit", 0.005);
        // The window is 1, so the second fill pushes out 0.002 and only the newest revenue is kept
        // and saved.
        EXPECT_EQ(rewarded->MainLastAdRevenues(), Max::RevenueHistory{0.005});
        EXPECT_EQ(Engine::PlayerPrefs::GetString(DxmaxRewarded::LAST_AD_REVENUES_KEY), "[0.005]");
        const std::size_t from = SimMaxSdk::State().calls.size();
        rewarded->RequestInternal();
        EXPECT_EQ(Loads(from), (std::vector<std::string>{"LoadRewardedAd rewarded-ab1"})) << "the main ad is ready";
        // No bid-floor request was sent before this one, so the first multiplier still applies:
        // 0.005 * 1.5 * 1000 = 7.5.
        EXPECT_EQ(Extra("rewarded-ab1", "jC7Fp"), "7.5");
    }
    // A new process: the history comes back from the preferences, the multiplier index starts again.
    SimMaxSdk::ResetForTesting();
    // Set again after the reset, so that the loads stay unanswered here too.
    SimMaxSdk::RewardedScript.latency = 1e6;
    auto restarted = Started<DxmaxRewarded>();
    EXPECT_EQ(restarted->MainLastAdRevenues(), Max::RevenueHistory{0.005});
    // The index is not saved with the history. Had it been carried over, the floor would be 0.005
    // * 1.25 * 1000 = 6.25.
    EXPECT_EQ(Extra("rewarded-ab1", "jC7Fp"), "7.5");
    EXPECT_EQ(Loads(), (std::vector<std::string>{"LoadRewardedAd rewarded-ab1", "LoadRewardedAd rewarded-unit"}));
}

TEST_F(DmaxTest, TheHigherLoadedRevenueIsShownTheMainUnitOnATie) {
    struct Case {
        double main, bidFloor;
        const char* shown;
    };
    // A negative revenue competes as 0: -1 against 0.0 is a tie, and the main unit wins it.
    for (const Case& c : {Case{0.01, 0.01, "inter-unit"}, Case{0.01, 0.02, "inter-ab0"},
                          Case{0.02, 0.01, "inter-unit"}, Case{-1, 0.0, "inter-unit"}}) {
        SCOPED_TRACE(std::to_string(c.main) + " / " + std::to_string(c.bidFloor));
        SimMaxSdk::ResetForTesting();
        SimMaxSdk::InterstitialScript.latency = 1e6;
        auto inter = Started<DmaxInter>();
        SimMaxSdk::Fill(Format::Interstitial, "inter-unit", c.main);
        SimMaxSdk::Fill(Format::Interstitial, "inter-ab0", c.bidFloor);
        // Revenue is per impression and eCPM per thousand, so 0.02 reads as 20. The 0.0 in the
        // maximum covers the row with -1, which reads as 0.
        EXPECT_DOUBLE_EQ(inter->LoadedAdEcpm(), std::max({c.main, c.bidFloor, 0.0}) * 1000);
        inter->ShowInternal();
        ASSERT_EQ(SimMaxSdk::State().shows.size(), 1u);
        // A recorded show holds fields parted by '|': the unit id comes first and the custom data
        // last, so a record ending in '|' carries no custom data.
        EXPECT_EQ(SimMaxSdk::State().shows[0].substr(0, SimMaxSdk::State().shows[0].find('|')), c.shown);
        EXPECT_EQ(SimMaxSdk::State().shows[0].substr(SimMaxSdk::State().shows[0].rfind('|')), "|")
            << "no custom data";
    }
    // A shown ad's revenue no longer competes; nor does one the SDK no longer holds.
    auto inter = Started<DmaxInter>();
    SimMaxSdk::Display(Format::Interstitial, "inter-ab0");
    EXPECT_EQ(inter->_bidFloorLoadedAdRevenue, 0);
    SimMaxSdk::State().ready.erase("inter-unit");
    EXPECT_FALSE(inter->IsReady());
    EXPECT_EQ(inter->_mainLoadedAdRevenue, 0);
}

TEST_F(DmaxTest, OnlyMainUnitEventsReachTheFlow) {
    // A failed load the flow hears of resets its ceiling, which is written on the main unit.
    auto inter = Started<DmaxInter>();
    // Matches up to the equals sign, so a write counts whatever ceiling it sets.
    const auto ceilingWrites = [] {
        return Count(SimMaxSdk::State().calls, "SetInterstitialExtraParameter inter-unit mCv4b=");
    };
    // Measured after the start, so writes made while initialising do not count. The three
    // bid-floor events below, a failure, a load and a display, must add none, while one main
    // failure adds exactly one.
    const int before = ceilingWrites();
    SimMaxSdk::FailLoad(Format::Interstitial, "inter-ab0");
    SimMaxSdk::Fill(Format::Interstitial, "inter-ab0", 0.5);
    SimMaxSdk::Display(Format::Interstitial, "inter-ab0");
    EXPECT_EQ(ceilingWrites(), before) << "bid-floor events pass flow = false";
    SimMaxSdk::FailLoad(Format::Interstitial, "inter-unit");
    EXPECT_EQ(ceilingWrites(), before + 1);
    EXPECT_TRUE(inter->FlowSupported("inter-unit"));
    EXPECT_FALSE(inter->FlowSupported("inter-ab0"));
    EXPECT_FALSE(inter->FlowSupported("other"));
}

TEST_F(DmaxTest, TheSharedDoubleUnitSettingsAreNormalisedWhenRead) {
    struct Case {
        const char* text;
        int threshold, window;
        std::vector<float> multipliers;
        bool warned;
    };
    // An empty multiplier list falls back to the three defaults, and a threshold or window below 1
    // is raised to 1. Either correction logs a warning. Valid values, as in the last row, pass
    // unchanged and silently.
    const std::vector<Case> cases = {
        {R"({"dxm":[]})", 5, 5, {1.5f, 1.25f, 1.1f}, true},
        {R"({"drt":0,"dcw":-3})", 1, 1, {1.5f, 1.25f, 1.1f}, true},
        {R"({"drt":2,"dcw":1,"dxm":[3]})", 2, 1, {3.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The values are shared by the whole process. The first row names neither threshold nor
        // window and counts on this reset for its 5 and 5.
        MediationConfig::ResetSharedValuesForTesting();
        Engine::LogCapture log;
        ASSERT_TRUE(MediationConfig::Parse(c.text).has_value());
        EXPECT_EQ(MediationConfig::DoubleAdUnitRequestThreshold, c.threshold);
        EXPECT_EQ(MediationConfig::DoubleAdUnitComparisonWindow, c.window);
        EXPECT_EQ(MediationConfig::DoubleAdUnitMultipliers, c.multipliers);
        EXPECT_EQ(log.Contains("Double ad unit"), c.warned);
    }
    // With the defaults back in place a Dxmax bid-floor request floors at 1.5 times the best revenue.
    MediationConfig::Parse(R"({"dxm":[],"drt":0})");
    Engine::PlayerPrefs::SetString(DxmaxInter::LAST_AD_REVENUES_KEY, "[0.01]");
    auto inter = Started<DxmaxInter>();
    EXPECT_EQ(Extra("inter-ab1", "jC7Fp"), "15");
}

TEST(DmaxHistoryTest, ASavedHistoryReadsOnlyAsAnArrayOfRevenues) {
    namespace Sdk = Kovrin::Tamber::Core;
    // The log level is process-wide and no fixture restores it here, so it is saved now and put
    // back at the end. Verbose lets the expected warnings through.
    const Sdk::LogLevel level = Sdk::Log::Level();
    Sdk::Log::SetLogRate(Sdk::LogLevel::Verbose);
    struct Case {
        const char* text;
        Max::RevenueHistory history;
        bool warned;
    };
    // One bad entry discards the whole history: [0.1,"x"] reads as empty, not as {0.1}. Zero is a
    // valid revenue, a negative number is not, and an empty array is valid and gives no warning.
    const std::vector<Case> cases = {
        {"[]", {}, false},
        {"[0.002,0.004,0.003]", {0.002, 0.004, 0.003}, false},
        {"[0,1]", {0, 1}, false},
        {"", {}, true},
        {"{\"a\":1}", {}, true},
        {"0.5", {}, true},
        {"[0.1,\"x\"]", {}, true},
        {"[0.1,null]", {}, true},
        {"[[0.1]]", {}, true},
        {"[-0.1]", {}, true},
        {"[0.1", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Engine::LogCapture log;
        EXPECT_EQ(Max::ReadRevenueHistory(c.text, "key"), c.history);
        EXPECT_EQ(log.Contains("key ignored"), c.warned);
    }
    const Max::RevenueHistory history{0.002, 0.004, 0.003, 5};
    EXPECT_EQ(Max::WriteRevenueHistory(history), "[0.002,0.004,0.003,5]");
    // What is written must read back equal, since this text is how a history survives a restart.
    // The whole number 5 is written without a decimal point and still reads as a revenue.
    EXPECT_EQ(Max::ReadRevenueHistory(Max::WriteRevenueHistory(history)), history);
    EXPECT_EQ(Max::WriteRevenueHistory({}), "[]");
    Sdk::Log::SetLogRate(level);
}

TEST(DmaxHistoryTest, TrimmingKeepsTheNewestEntriesAndAtLeastOne) {
    // The newest entry is at the back, so trimming drops from the front: window 2 turns {1, 2, 3}
    // into {2, 3}. A window of 0 or less acts as 1, and one larger than the history leaves it
    // alone.
    for (const auto& [window, kept] : {std::pair{0, Max::RevenueHistory{3}}, std::pair{-2, Max::RevenueHistory{3}},
                                       std::pair{2, Max::RevenueHistory{2, 3}},
                                       std::pair{5, Max::RevenueHistory{1, 2, 3}}}) {
        Max::RevenueHistory history{1, 2, 3};
        Max::TrimRevenueHistory(history, window);
        EXPECT_EQ(history, kept) << window;
    }
}

}  // namespace
