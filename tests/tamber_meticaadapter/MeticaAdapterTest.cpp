// The ad-optimisation adapter over its simulated SDK and the simulated MAX SDK: the start in place of the MAX SDK
// with the user's real privacy choices, the start report and its listeners, the revenue events reported once, and
// the controllers' load and retry.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Tamber/Ads/AdCallbacks.h"
#include "Tamber/Ads/Ads.h"
#include "Tamber/MeticaAdapter/MeticaAdManager.h"
#include "Tamber/MeticaAdapter/MeticaControllers.h"
#include "Tamber/MeticaAdapter/MeticaModule.h"
#include "Tamber/MeticaAdapter/SimMeticaSdk.h"
#include "Tamber/Privacy/GdprManager.h"
#include "tests/tamber_mediation/MaxControllersFixture.h"

namespace {

using namespace MaxTesting;
namespace Ad = Kovrin::Tamber::Monetization;
namespace Me = AdI::Metica;
using Kovrin::Tamber::Privacy::ConsentStatus;
using Kovrin::Tamber::Privacy::GdprManager;
using Me::MeticaAdManager;
using Me::SimMeticaSdk;

// The members here are initialised after the base fixture and before this constructor's body, so
// the manager exists before the keys are written into the settings. The start test still finds the
// keys in the SDK's config, which means a test may change a key up to the call of InitializeSDK.
class MeticaTest : public MaxControllersTest {
protected:
    MeticaTest() {
        settings->MeticaAPIKey = "metica-key";
        settings->MeticaAppID = "metica-app";
        settings->ApplovinSDKKey = "max-key";
    }

    // Collects the logged events of one name, in the order they were logged. The search is
    // anchored at position 0 and includes the opening bracket, so "Ad_Revenue" does not pick up a
    // longer event name that merely begins with it.
    std::vector<std::string> Named(const std::string& name) const {
        std::vector<std::string> found;
        for (const auto& line : events) {
            if (line.rfind(name + "(", 0) == 0) found.push_back(line);
        }
        return found;
    }
    // Runs both halves of a start: the request, then the SDK's answer. Tests that look at the
    // state between the two call InitializeSDK alone. The default answer carries a user id and no
    // smart floors.
    void Start(const Me::MeticaInitResponse& response = {{}, "user-7"}) {
        manager.InitializeSDK();
        metica->CompleteInit(response);
    }

    // Declared before the manager because members are initialised in order of declaration and the
    // manager's initialiser takes this pointer.
    std::shared_ptr<SimMeticaSdk> metica = std::make_shared<SimMeticaSdk>();
    MeticaAdManager manager{metica, max, amazon};
};

// Consent is withheld for Denied alone; an Unknown status passes true. The sale choice comes from
// the third character of the US privacy string: "1NYN" has Y there and gives doNotSell true,
// "1YNN" has N and gives false, and an empty string gives false as well.
TEST_F(MeticaTest, TheStartPassesTheUsersRealConsentAndSaleChoices) {
    struct Case {
        ConsentStatus status;
        const char* usPrivacy;
        bool consent, doNotSell;
    };
    const std::vector<Case> cases = {
        {ConsentStatus::Denied, "1NYN", false, true},   {ConsentStatus::Denied, "1YNN", false, false},
        {ConsentStatus::Unknown, "1NYN", true, true},   {ConsentStatus::Unknown, "1YNN", true, false},
        {ConsentStatus::Consented, "1NYN", true, true}, {ConsentStatus::Consented, "1YNN", true, false},
        {ConsentStatus::Consented, "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.status)) + " " + c.usPrivacy);
        // The record of a started SDK is static and shared by both manager classes, so both are
        // reset. Without this the second case would find a family manager already started and its
        // SDK would receive nothing.
        AdI::Max::MaxAdManager::ResetForTesting();
        MeticaAdManager::ResetForTesting();
        GdprManager::SetStatus(c.status);
        GdprManager::SetCCPAString(c.usPrivacy);
        // A new simulated SDK for each case, so that a value left from the case before cannot
        // satisfy the checks.
        auto sdk = std::make_shared<SimMeticaSdk>();
        // The manager is a temporary that is gone at the end of this statement, while the shared
        // pointer keeps the SDK's state readable. No answer is completed here: both choices must
        // have reached the SDK by the time InitializeSDK returns.
        MeticaAdManager(sdk, max, amazon).InitializeSDK();
        EXPECT_EQ(sdk->state.consent, c.consent);
        EXPECT_EQ(sdk->state.doNotSell, c.doNotSell);
    }
}

// Two starts in two orders. First this manager starts with nothing before it and takes the place
// of the MAX start; then, after a reset, a plain MAX manager goes first and this adapter has to
// stay idle.
TEST_F(MeticaTest, TheSdkStartsInPlaceOfTheMaxSdkOnlyWhenNoFamilyManagerStartedFirst) {
    manager.InitializeSDK();
    EXPECT_EQ(metica->state.initializeCalls, 1);
    EXPECT_EQ(metica->state.logEnabled, true);
    ASSERT_TRUE(metica->state.config);
    EXPECT_EQ(metica->state.config->apiKey, "metica-key");
    EXPECT_EQ(metica->state.config->appId, "metica-app");
    // No user id is sent with the start; the id that gets reported is the one in the SDK's answer.
    EXPECT_FALSE(metica->state.config->userId);
    ASSERT_TRUE(metica->state.mediation);
    EXPECT_EQ(metica->state.mediation->sdkKey, "max-key");
    EXPECT_EQ(SimMaxSdk::State().initializeCalls, 0) << "the MAX SDK is not started itself";
    EXPECT_EQ(SimMaxSdk::State().sdkKey, "max-key") << "the MAX start's steps before the SDK start still run";

    AdI::Max::MaxAdManager::ResetForTesting();
    MeticaAdManager::ResetForTesting();
    AdI::Max::MaxAdManager(max, amazon).InitializeSDK();
    // A separate SDK object, because the fixture's one already counts a call from the first half.
    // Its count stays 0 since the MAX manager above has claimed the start.
    auto late = std::make_shared<SimMeticaSdk>();
    MeticaAdManager(late, max, amazon).InitializeSDK();
    EXPECT_EQ(late->state.initializeCalls, 0);
}

// Follows two listeners through two start reports. One added before the start is kept and runs at
// each report; one added afterwards runs inside the adding call and is not run by the next report.
TEST_F(MeticaTest, TheStartIsReportedWithOrWithoutSmartFloorsAndListenersAreKept) {
    std::vector<std::string> ran;
    MeticaAdManager::AddSDKInitalizedListener(
        Kovrin::Tamber::Tools::Listener<>::Function::Lambda([&] { ran.push_back("early"); }, "Early"));
    Start({Me::SmartFloors{Me::SmartFloorsGroup::HOLDOUT, true}, "user-7"});
    EXPECT_TRUE(MeticaAdManager::Initialized());
    // The group is written by its enumerator name and the flag as "True" with a capital, so the
    // expected text is exact in both.
    EXPECT_EQ(Named("metica_initialized"),
              (std::vector<std::string>{"metica_initialized(user_group=HOLDOUT,is_forced_holdout=True,user_id=user-7)"}));
    EXPECT_EQ(ran, (std::vector<std::string>{"early"}));

    MeticaAdManager::AddSDKInitalizedListener(
        Kovrin::Tamber::Tools::Listener<>::Function::Lambda([&] { ran.push_back("late"); }, "Late"));
    EXPECT_EQ(ran.back(), "late") << "runs at once";

    // A second start report (another SDK answer) runs the kept early listener again.
    events.clear();
    metica->CompleteInit({{}, "user-8"});
    // Without smart floors the event is still sent and both of their parameters stay in it with
    // empty values, so the set of parameters is the same in either case.
    EXPECT_EQ(Named("metica_initialized"),
              (std::vector<std::string>{"metica_initialized(user_group=,is_forced_holdout=,user_id=user-8)"}));
    // "late" appears once: it had its call when it was added, and the second report adds just
    // another "early".
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "late", "early"}));
}

// Pays three impressions and compares the whole list of revenue events, so a doubled report or an
// extra one fails as surely as a wrong value.
TEST_F(MeticaTest, EachImpressionIsReportedOnceWithoutPrecisionAndAMissingCreativeIdAsNull) {
    // These two are static and show up as screen and reason in the fullscreen event; the banner's
    // event has neither parameter.
    AdI::BaseInterstitialController::ScreenName = "Gameplay";
    AdI::BaseInterstitialController::Reason = "level_end";
    Start();
    // The ad was paid as an interstitial, but the event's ad_format follows the last shown
    // fullscreen type and therefore reads RewardedInter. It is set after the start and before the
    // revenue is paid.
    Ad::Ads::LastShownFullscreenAdType = Kovrin::Tamber::GameData::AdType::RewardedInter;
    metica->PayRevenue(SimMeticaSdk::Format::Interstitial, Me::MeticaAd{"inter-unit", 0.002, "Net", "tag", {}, {}});
    // An ad without revenue gives an empty "value=", unlike a missing creative id, which is
    // written as the word null.
    metica->PayRevenue(SimMeticaSdk::Format::Banner, Me::MeticaAd{"banner-unit", {}, "Net", "tag", "c-1", 5});
    // A revenue callback without an ad leaves no event, which is why the list below has two
    // entries for three calls.
    metica->PayRevenue(SimMeticaSdk::Format::Rewarded, std::nullopt);
    EXPECT_EQ(Named("Ad_Revenue"),
              (std::vector<std::string>{
                  "Ad_Revenue(ad_platform=Max,ad_source=Net,ad_unit_name=inter-unit,ad_format=RewardedInter,"
                  "value=0.002,currency=USD,screen=Gameplay,reason=level_end,creative_id=null)",
                  "Ad_Revenue(ad_platform=Max,ad_source=Net,ad_unit_name=banner-unit,ad_format=Banner,value=,"
                  "currency=USD,creative_id=c-1)"}))
        << "the MAX SDK's own callback for the same impressions reports nothing";
}

// A plain MAX manager made later in the same process (say for one ad kind) must not add the MAX revenue listeners
// beside the ad-optimisation SDK's own.
TEST_F(MeticaTest, AMaxManagerPostInitialisedAfterTheStartAddsNoSecondReport) {
    // The adapter has to start first: its start is what keeps the later MAX manager from starting
    // the SDK and from adding its listeners.
    Start();
    AdI::Max::MaxAdManager late(max, amazon);
    late.InitializeSDK();
    EXPECT_EQ(SimMaxSdk::State().initializeCalls, 0);
    // Paying revenue here also raises the MAX SDK's own callback for the same impression. Had the
    // late manager added its listeners, two events would be counted instead of one.
    metica->PayRevenue(SimMeticaSdk::Format::Interstitial, Me::MeticaAd{"inter-unit", 0.002, "Net", "tag", "c-1", {}});
    EXPECT_EQ(Named("Ad_Revenue").size(), 1u);

    // Reset as a new process: a MAX manager that starts the SDK itself reports through the MAX listeners again.
    AdI::Max::MaxAdManager::ResetForTesting();
    MeticaAdManager::ResetForTesting();
    // Drops the event of the first half, so the final count of 1 belongs to the MAX listeners
    // alone.
    events.clear();
    AdI::Max::MaxAdManager(max, amazon).InitializeSDK();
    SimMeticaSdk unstarted;  // the MAX callback alone, no ad-optimisation handlers
    unstarted.PayRevenue(SimMeticaSdk::Format::Interstitial, Me::MeticaAd{"inter-unit", 0.002, "Net", "tag", "c-1", {}});
    EXPECT_EQ(Named("Ad_Revenue").size(), 1u);
}

// Covers two rules of the load path: a negative revenue is turned into 0 before anything reads it,
// and a failed load is repeated after a delay and not at once.
TEST_F(MeticaTest, ALoadBelowZeroReachesTheBaseAsZeroAndFailuresAreRetriedOnTheMaxSchedule) {
    std::vector<float> announced;
    // Receives the value the base announces for a loaded rewarded ad, which shows whether the
    // correction is made before the announcement or merely in the getter.
    Ad::AdCallbacks::AddPersistentRewardedAdLoadListener(
        Ad::AdCallbacks::RevenueFunction::Lambda([&](float revenue) { announced.push_back(revenue); }));
    Start();
    auto rewarded = std::make_shared<Me::MeticaRewardedController>(metica, amazon);
    rewarded->Initialize();
    // Initialize asks for the first ad by itself; the test makes no load call.
    EXPECT_EQ(metica->state.loads["rewarded-unit"], 1);
    // The -1 must come out as 0 both from LoadedAdEcpm and in the announced list.
    metica->Fill(SimMeticaSdk::Format::Rewarded, {"rewarded-unit", -1, "Net", "tag", {}, {}});
    EXPECT_TRUE(rewarded->IsReady());
    EXPECT_EQ(rewarded->LoadedAdEcpm(), 0);
    EXPECT_EQ(announced, (std::vector<float>{0}));

    // Set before the controller is initialised, because Initialize issues the load that is meant
    // to fail.
    metica->interstitialScript.fill = false;
    auto inter = std::make_shared<Me::MeticaInterstitialController>(metica, amazon);
    inter->Initialize();
    // Read before Update lets the failure come in, so the retry delay is measured from this
    // moment.
    const double failedAt = Engine::Time::RealtimeSinceStartup();
    metica->Update();
    EXPECT_EQ(inter->RequestCount(), 1);
    while (Engine::Time::RealtimeSinceStartup() < failedAt + 6.5) driver.Step(1, 0.5);
    // The clock moves in half-second steps to 6.5 s after the failure and then to 7.5 s. The load
    // count must be 1 at the first stop and 2 at the second, which places the retry around 7 s
    // without relying on an exact frame.
    EXPECT_EQ(metica->state.loads["inter-unit"], 1) << "not before 7 s";
    while (Engine::Time::RealtimeSinceStartup() < failedAt + 7.5) driver.Step(1, 0.5);
    EXPECT_EQ(metica->state.loads["inter-unit"], 2);
}

// Redeclares two inherited methods in its public part so that tests can call them directly, and
// takes over the constructors. It adds no behaviour.
class OpenBanner : public Me::MeticaBannerController {
public:
    using MeticaBannerController::MeticaBannerController;
    using MeticaBannerController::CreateInternal;
    using MeticaBannerController::SetRefreshRateInternal;
};

// Calls the creation and refresh steps directly, with neither a start nor an activation. The rate
// reaches the SDK as text: the number 30 becomes "30" among the unit's extra parameters.
TEST_F(MeticaTest, TheBannerIsCreatedAtTheBottomCentreAndItsRefreshRateIsAnExtraParameter) {
    OpenBanner banner(metica, amazon);
    banner.CreateInternal();
    EXPECT_EQ(metica->state.bannerPositions["banner-unit"], "bottom_center");
    banner.SetRefreshRateInternal(30);
    EXPECT_EQ(metica->state.extras["banner-unit"]["ad_refresh_seconds"], "30");
}

TEST_F(MeticaTest, ATabletWithoutALeaderSlotAsksForALeaderboardPrebidOnTheBannerSlotIntoTheSdk) {
    // Overrides the device check for the whole process. It has to be set before the banner is
    // built.
    AdI::Max::MaxSdkUtils::Tablet = true;
    prebidReadyAt = 0;
    OpenBanner banner(metica, amazon);
    StepTo(Engine::Time::RealtimeSinceStartup() + 1);
    // Taken back before the first ASSERT: a failed ASSERT leaves the test at once, and the
    // override would then stay on for the tests that follow.
    AdI::Max::MaxSdkUtils::Tablet.reset();
    // A reference to the live list and not a copy, so the size check after the second banner sees
    // any request added by then.
    const auto& requests = AdI::SimAmazonSdk::State().requests;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].unit, "banner-unit");
    // The unit and slot are the banner's while the width of 728 is the leaderboard's: the size
    // follows the device even when there is no slot of its own for it.
    EXPECT_EQ(requests[0].slotId, "banner-slot");
    EXPECT_EQ(requests[0].width, 728) << "asked as a leader";
    EXPECT_EQ(metica->state.localExtras["banner-unit"].count("amazon_ad_response"), 1u)
        << "the answer is set on the unit inside the ad-optimisation SDK";
    OpenBanner again(metica, amazon);
    EXPECT_EQ(requests.size(), 1u) << "once per unit and process";
}

TEST_F(MeticaTest, BannerEventsReachTheBaseWithTheLoadedUnit) {
    Start();
    OpenBanner banner(metica, amazon);
    banner.Initialize();
    banner.Activate();
    // Filled after the start, Initialize and Activate, so the event meets a controller that is
    // already listening. The -1 is turned into 0, as for the fullscreen ads.
    metica->Fill(SimMeticaSdk::Format::Banner, {"banner-unit", -1, "Net", "tag", "c-1", 3});
    EXPECT_TRUE(banner.IsLoaded());
    EXPECT_EQ(banner.LoadedAdUnitId(), "banner-unit");
    EXPECT_EQ(banner.LoadedAdEcpm(), 0) << "a revenue below 0 counts as 0";
}

TEST_F(MeticaTest, TheModuleIsOfferedOnlyWithBothItsKeyAndItsAppId) {
    registered.push_back("Metica");
    // The app id from the fixture stays set, so the empty key alone makes Register return false,
    // and the factory then has nothing to offer under "metica".
    settings->MeticaAPIKey = "";
    EXPECT_FALSE(Me::MeticaModule::Register());
    EXPECT_EQ(Ad::Ads::InitAdManagerInstance("metica"), nullptr);
    settings->MeticaAPIKey = "metica-key";
    // An earlier refusal does not stick: once the key is back, registering again works in the same
    // process.
    EXPECT_TRUE(Me::MeticaModule::Register());
    // A plain pointer that the test does not delete. The ASSERT below guards the use of it.
    auto* made = Ad::Ads::InitAdManagerInstance("metica");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->TypeName(), "MeticaAdManager");
}

}  // namespace
