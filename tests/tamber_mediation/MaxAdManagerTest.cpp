/*
 * Starts MAX managers on the simulated SDK and checks both directions: the consent, mute and
 * debugging settings that InitializeSDK() hands over, and the analytics events and registry
 * entries that come back when the SDK reports fills, payments and displays. The SDK's state and
 * callbacks are shared by the whole process, whichever manager or SimMaxSdk object is used. Since
 * the SDK starts only once per process, tests that loop over cases reset both MaxAdManager and
 * SimMaxSdk before each start. The last test goes through the start-up phases instead and checks
 * that the SDK waits for the consent flow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Build.h"
#include "Engine/Core/Debug.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Core/DevelopmentFlag.h"
#include "Tamber/Mediation/MaxAdManager.h"
#include "Tamber/Mediation/SimMaxSdk.h"
#include "Tamber/Privacy/GdprManager.h"
#include "Tamber/Startup/Initializer.h"
#include "tests/tamber_ads/AdsFixture.h"

namespace {

namespace AdI = Kovrin::Tamber::Monetization::Internal;
using AdI::Max::MaxAdManager;
using AdI::Max::MaxRevenueRegistry;
using AdI::Max::SimMaxSdk;
using Format = SimMaxSdk::Format;
using Kovrin::Tamber::Privacy::ConsentStatus;
using Kovrin::Tamber::Privacy::GdprManager;

// A pre-bid SDK whose start throws.
class ThrowingAmazon : public AdI::SimAmazonSdk {
public:
    // The text matters: the test looks for "no network" at the end of the logged failure.
    void Initialize(const std::string&) override { throw std::runtime_error("no network"); }
};

class MaxAdManagerTest : public AdsTesting::AdsTest {
protected:
    // The sink captures `this` and writes to `logs`, so it must not stay installed longer than the
    // fixture lives.
    MaxAdManagerTest() {
        SimMaxSdk::ResetForTesting();
        Engine::Debug::SetSink([this](const Engine::LogEntry& entry) { logs.push_back(entry.text); });
    }
    // Removes the sink while `logs` still exists, as members are destroyed only after this body.
    // The debug flag and the build information are process-wide and go back to their defaults,
    // because tests here switch admin mode on and set the platform to Android.
    ~MaxAdManagerTest() override {
        Engine::Debug::SetSink(nullptr);
        SimMaxSdk::ResetForTesting();
        Kovrin::Tamber::Core::DevelopmentFlag::IsDebug = false;
        Engine::BuildInfo::Current() = Engine::BuildInfo{};
    }
    // A null pre-bid SDK means the simulated one. Each manager gets its own SimMaxSdk object, but
    // the state behind it is static, so two managers made here still act on one SDK.
    static std::unique_ptr<MaxAdManager> Make(std::shared_ptr<AdI::BaseAmazonInterpreter> amazon = nullptr) {
        if (!amazon) amazon = std::make_shared<AdI::SimAmazonSdk>();
        return std::make_unique<MaxAdManager>(std::make_shared<SimMaxSdk>(), std::move(amazon));
    }
    int Count(const std::string& prefix) const {
        int count = 0;
        // rfind with position 0 can match only at the start of the text, which makes it a prefix
        // test; the bool adds 0 or 1.
        for (const auto& event : events) count += event.rfind(prefix, 0) == 0;
        return count;
    }
    bool Logged(const std::string& text) const {
        for (const auto& line : logs) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> logs;
};

// Three InitializeSDK() calls on two managers must lead to one SDK start. The second manager still
// has to finish its own part, which InitInvoked shows.
TEST_F(MaxAdManagerTest, TheSdkStartsOncePerProcessAndASecondFamilyManagerOnlyPostInitializes) {
    auto max = Make();
    max->InitializeSDK();
    max->InitializeSDK();
    auto dmax = Make();
    dmax->InitializeSDK();
    EXPECT_EQ(SimMaxSdk::State().initializeCalls, 1);
    EXPECT_TRUE(SimMaxSdk::State().initUnits.empty());
    EXPECT_EQ(SimMaxSdk::State().extraParameters["enable_autorotate_crash_fix"], "true");
    EXPECT_TRUE(dmax->InitInvoked);
    EXPECT_TRUE(Logged("Max SDK is initialized."));
}

TEST_F(MaxAdManagerTest, ConsentIsGivenUnlessTheStoredStatusIsDenied) {
    struct Case {
        std::optional<ConsentStatus> stored;
        bool consent;
    };
    // Only a stored denial withholds consent. A player with no stored status and one stored as
    // Unknown both count as consenting.
    const Case cases[] = {{ConsentStatus::Denied, false},
                          {std::nullopt, true},
                          {ConsentStatus::Unknown, true},
                          {ConsentStatus::Consented, true},
                          {ConsentStatus::TCFHandled, true}};
    for (const Case& c : cases) {
        // 99 is only the trace label for the case with nothing stored.
        SCOPED_TRACE(c.stored ? static_cast<int>(*c.stored) : 99);
        // Without these resets the once-per-process start would already be used up after the first
        // case, and later cases would read the consent left by an earlier one.
        MaxAdManager::ResetForTesting();
        SimMaxSdk::ResetForTesting();
        // Clears the status stored by the case before, otherwise the nullopt case would still see
        // Denied.
        Engine::PlayerPrefs::DeleteKey(GdprManager::GDPR_STATUS_KEY);
        if (c.stored) GdprManager::SetStatus(*c.stored);
        // The manager is a temporary and is gone after this statement; the check can still read
        // the result because the SDK state is static.
        Make()->InitializeSDK();
        EXPECT_EQ(SimMaxSdk::State().consent, c.consent);
    }
}

// The default is muted. "TRUE " counts as true, so surrounding space and case are ignored; "on"
// and "1" count too, while "yes" does not and leaves the ads audible.
TEST_F(MaxAdManagerTest, AdsAreMutedUnlessTheRemoteFlagSaysOtherwise) {
    struct Case {
        std::optional<std::string> remote;
        bool muted;
    };
    const Case cases[] = {{std::nullopt, true}, {"TRUE ", true}, {"on", true}, {"1", true}, {"yes", false},
                          {"false", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote.value_or("absent"));
        MaxAdManager::ResetForTesting();
        SimMaxSdk::ResetForTesting();
        // Erased first so that the absent case really has no value and no case inherits the one
        // before.
        Kovrin::Tamber::Core::RemoteConfigManager::Values.erase("DUZ_max_ads_muted");
        if (c.remote) Kovrin::Tamber::Core::RemoteConfigManager::Values["DUZ_max_ads_muted"] = *c.remote;
        Make()->InitializeSDK();
        EXPECT_EQ(SimMaxSdk::State().muted, c.muted);
    }
}

TEST_F(MaxAdManagerTest, DebuggingAidsOnlyInAdminMode) {
    for (bool admin : {false, true}) {
        SCOPED_TRACE(admin);
        MaxAdManager::ResetForTesting();
        SimMaxSdk::ResetForTesting();
        // Set before the start, because the manager passes the debugging settings on during
        // InitializeSDK().
        Kovrin::Tamber::Core::DevelopmentFlag::IsDebug = admin;
        Make()->InitializeSDK();
        EXPECT_EQ(SimMaxSdk::State().creativeDebugger, admin);
        EXPECT_EQ(SimMaxSdk::State().verboseLogging, admin);
    }
}

TEST_F(MaxAdManagerTest, APrebidStartThatThrowsIsLoggedAndTheSdkStillReportsStarted) {
    // Both platforms get an id, so the test does not depend on which platform's setting is read.
    settings->AmazonAndroidAppId = settings->AmazonIOSAppId = "amazon-app";
    // The exception must be caught inside InitializeSDK(); if it escaped, the test would fail here
    // and the SDK would not be reported as initialized.
    Make(std::make_shared<ThrowingAmazon>())->InitializeSDK();
    EXPECT_TRUE(Logged("Failed to initialize Amazon Max SDK: no network"));
    EXPECT_TRUE(Logged("Max SDK is initialized."));
}

TEST_F(MaxAdManagerTest, EachPaidImpressionIsReportedWithItsFormatsParameters) {
    auto manager = Make();
    manager->InitializeSDK();
    // Screen and reason are static per controller kind. Different values for each show that an
    // interstitial payment takes Gameplay/level_end and a rewarded one Shop/coins.
    AdI::BaseInterstitialController::ScreenName = "Gameplay";
    AdI::BaseInterstitialController::Reason = "level_end";
    AdI::BaseRewardedController::ScreenName = "Shop";
    AdI::BaseRewardedController::Reason = "coins";
    // The fill sets the network and value that the later payment reports: unit "b" filled with 0.5
    // from NetB comes back as ad_source=NetB,value=0.5. The values are exact binary fractions, so
    // their text form has no rounding.
    SimMaxSdk::Fill(Format::Banner, "b", 0.5, "NetB");
    SimMaxSdk::Fill(Format::Interstitial, "i", 0.25, "NetI");
    SimMaxSdk::Fill(Format::Rewarded, "r", 0.125, "NetR");
    // The last shown fullscreen type decides the format label of an interstitial payment. Unit "i"
    // is paid twice, first as RewardedInter and then, after the change to Inter, as Fullscreen.
    Kovrin::Tamber::Monetization::Ads::LastShownFullscreenAdType = Kovrin::Tamber::GameData::AdType::RewardedInter;
    SimMaxSdk::PayRevenue(Format::Banner, "b");
    SimMaxSdk::PayRevenue(Format::Interstitial, "i");
    Kovrin::Tamber::Monetization::Ads::LastShownFullscreenAdType = Kovrin::Tamber::GameData::AdType::Inter;
    SimMaxSdk::PayRevenue(Format::Interstitial, "i");
    SimMaxSdk::PayRevenue(Format::Rewarded, "r");
    SimMaxSdk::PayRevenue(Format::Rewarded, "r", true);  // no ad information: ignored

    std::vector<std::string> revenue;
    for (const auto& event : events) {
        if (event.rfind("Ad_Revenue(", 0) == 0) revenue.push_back(event);
    }
    const std::string tail = ",currency=USD,precision=exact";
    // Comparing the whole list also checks order and number: five payments give four events. The
    // banner event carries no screen or reason.
    EXPECT_EQ(revenue, (std::vector<std::string>{
                           "Ad_Revenue(ad_platform=Max,ad_source=NetB,ad_unit_name=b,ad_format=Banner,value=0.5" +
                               tail + ",creative_id=creative-b)",
                           "Ad_Revenue(ad_platform=Max,ad_source=NetI,ad_unit_name=i,ad_format=RewardedInter,"
                           "value=0.25" + tail + ",screen=Gameplay,reason=level_end,creative_id=creative-i)",
                           "Ad_Revenue(ad_platform=Max,ad_source=NetI,ad_unit_name=i,ad_format=Fullscreen,"
                           "value=0.25" + tail + ",screen=Gameplay,reason=level_end,creative_id=creative-i)",
                           "Ad_Revenue(ad_platform=Max,ad_source=NetR,ad_unit_name=r,ad_format=Rewarded Ad,"
                           "value=0.125" + tail + ",screen=Shop,reason=coins,creative_id=creative-r)"}));
}

// Two family managers live at once (one for banners, one for fullscreen ads) on the process-wide SDK callbacks.
TEST_F(MaxAdManagerTest, WithTwoFamilyManagersAnImpressionIsReportedOnce) {
    auto max = Make();
    auto dmax = Make();
    max->InitializeSDK();
    dmax->InitializeSDK();
    SimMaxSdk::Fill(Format::Banner, "b", 0.5);
    SimMaxSdk::PayRevenue(Format::Banner, "b");
    EXPECT_EQ(Count("Ad_Revenue("), 1);
    // Both managers are subscribed to the banner payment, hence two listeners, yet the count above
    // stays at one event. Reporting must therefore be guarded apart from the subscriptions.
    EXPECT_EQ(SimMaxSdk::Banner.RevenuePaid.Count(), 2u);
}

TEST_F(MaxAdManagerTest, TheRegistryKeepsALoadedAdsRevenueUntilItIsDisplayed) {
    // This manager is destroyed at once, but the fills below must still reach the registry, so its
    // bookkeeping may not depend on a living manager.
    Make()->InitializeSDK();
    SimMaxSdk::Fill(Format::Interstitial, "i", -1);
    SimMaxSdk::Fill(Format::Rewarded, "r", 0.75);
    SimMaxSdk::Fill(Format::Rewarded, "gone", 0.5);
    // Starts at a value that no fill uses, so the 0 expected below must have been written by the
    // lookup. It stands for the fill of -1: negative revenue is stored as 0.
    double revenue = -5;
    ASSERT_TRUE(MaxRevenueRegistry::TryGetInterstitialRevenue("i", revenue));
    EXPECT_EQ(revenue, 0);
    ASSERT_TRUE(MaxRevenueRegistry::TryGetRewardedRevenue("r", revenue));
    EXPECT_EQ(revenue, 0.75);
    // Interstitial and rewarded entries are kept apart: "i" was loaded only as an interstitial.
    EXPECT_FALSE(MaxRevenueRegistry::TryGetRewardedRevenue("i", revenue));

    SimMaxSdk::Display(Format::Interstitial, "i");
    SimMaxSdk::Display(Format::Rewarded, "gone");
    SimMaxSdk::Display(Format::Rewarded, "gone");  // display failed: not ready any more
    SimMaxSdk::Fill(Format::Rewarded, "late", 0.5);
    // Raises the failure event directly, without a display attempt. A failed display must drop the
    // entry just as a successful one does, while "r", which was never displayed, keeps its value.
    SimMaxSdk::Rewarded.DisplayFailed.Invoke("late", {-1, "failed", ""}, std::nullopt);
    EXPECT_FALSE(MaxRevenueRegistry::TryGetInterstitialRevenue("i", revenue));
    EXPECT_FALSE(MaxRevenueRegistry::TryGetRewardedRevenue("gone", revenue));
    EXPECT_FALSE(MaxRevenueRegistry::TryGetRewardedRevenue("late", revenue));
    EXPECT_TRUE(MaxRevenueRegistry::TryGetRewardedRevenue("r", revenue));
}

// A family manager on the simulated SDKs, as the flow creates it by name.
class SimMaxManager : public MaxAdManager {
public:
    // The default constructor lets the registered factory create the manager without arguments.
    SimMaxManager() : MaxAdManager(std::make_shared<SimMaxSdk>(), std::make_shared<AdI::SimAmazonSdk>()) {}
};

// Consent Unknown counts as consent, so the SDK must not start before the consent flow has answered: on a phone the
// start-up phases leave the ads to the post-consent phase.
TEST_F(MaxAdManagerTest, TheSdkNeverStartsBeforeTheConsentFlowHasAnswered) {
    // Set before the first phase runs, since the phases behave differently by platform.
    Engine::BuildInfo::Current().platform = Engine::RuntimePlatform::Android;
    registered.push_back("Max");  // unregistered by the fixture at the end
    Kovrin::Tamber::Core::Initializer::EarlyInitializeSystems();
    // In place of the build's own registration, made by the early phase.
    Kovrin::Tamber::Monetization::Ads::RegisterAdManagerType("Max", [] { return std::make_unique<SimMaxManager>(); });
    // Names "max" in all three entries before the late phase, so an ad start in that phase would
    // reach the manager registered above and be counted.
    Rules(R"({"b":[{"n":"max"}],"i":[{"n":"max"}],"r":[{"n":"max"}]})");
    Kovrin::Tamber::Core::Initializer::LateInitializeSystems();
    // The checks below mean something only while the last phase is still to come.
    ASSERT_FALSE(Kovrin::Tamber::Core::Initializer::PostPrivacySystemsInitialized());
    EXPECT_EQ(SimMaxSdk::State().initializeCalls, 0);
    EXPECT_FALSE(SimMaxSdk::State().consent.has_value());

    // Offline, the consent flow answers within a few frames (no consent tool to load) and starts the last phase.
    for (int frame = 0; frame < 30 && !Kovrin::Tamber::Core::Initializer::PostPrivacySystemsInitialized(); ++frame) {
        // Checked before each step, so a start in an earlier frame than the consent answer is
        // caught. The frame that completes the last phase ends the loop and is judged afterwards.
        EXPECT_EQ(SimMaxSdk::State().initializeCalls, 0) << "frame " << frame;
        driver.Step();
    }
    // Tells a finished consent flow from a loop that merely ran out of its 30 frames.
    ASSERT_TRUE(Kovrin::Tamber::Core::Initializer::PostPrivacySystemsInitialized());
    EXPECT_EQ(SimMaxSdk::State().initializeCalls, 1);
    EXPECT_EQ(SimMaxSdk::State().consent, true);
}

}  // namespace
