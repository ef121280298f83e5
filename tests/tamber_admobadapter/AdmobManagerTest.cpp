// The second ad network's manager and controllers over the simulated SDK: the start and its listeners, the ad
// inspector, banner sizes, the banner and fullscreen flows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Tamber/AdmobAdapter/AdmobModule.h"
#include "tests/tamber_admobadapter/AdmobFixture.h"

namespace {

using namespace AdmobTesting;
using AdI::Admob::AdmobBannerController;
using AdI::Admob::AdmobInterstitialController;
using AdI::Admob::AdmobRewardedController;
using AdI::Admob::ChooseBannerSize;
using AdI::Admob::GmaAdError;
using AdI::Admob::GmaBannerSize;
using Kind = GmaBannerSize::Kind;

// Runs the manager and its banner, interstitial and rewarded controllers against a simulated SDK.
// A test scripts the SDK's answers through `sdk`, starts it, steps frames so that pending
// callbacks can run, and then reads the SDK's recorded state, the log or the controller's own
// getters. Because callbacks need frames, a check placed before the step sees the old state and
// one placed after it sees the new. The helper here builds listeners that append a text to the
// caller's vector; they hold it by reference, so the vector has to outlive them.
Kovrin::Tamber::Tools::Listener<>::Function Record(std::vector<std::string>& into, const std::string& text) {
    return Kovrin::Tamber::Tools::Listener<>::Function::Lambda([&into, text] { into.push_back(text); }, "Record");
}

TEST_F(AdmobTest, TheSdkStartsOnceAndLateListenersRunAtOnce) {
    std::vector<std::string> ran;
    const auto early = Record(ran, "early");
    AdmobAdManager::AddSdkInitializedListener(early);
    const auto removed = Record(ran, "removed");
    AdmobAdManager::AddSdkInitializedListener(removed);
    // The same Function object goes to the add and the remove call, and it is removed before the
    // start, so "removed" must not show up in `ran`.
    AdmobAdManager::RemoveSdkInitializedListener(removed);
    manager.InitializeSDK();
    // The second start has to be ignored; a repeated SDK call would raise the count below to 2.
    manager.InitializeSDK();
    EXPECT_EQ(sdk->State().initializeCalls, 1);
    ASSERT_TRUE(sdk->State().configuration);
    EXPECT_EQ(sdk->State().configuration->childDirected, AdI::Admob::TagTreatment::Unspecified);
    EXPECT_EQ(sdk->State().configuration->underAgeOfConsent, AdI::Admob::TagTreatment::Unspecified);
    // The start has only been requested here. The initialized state and the early listener's call
    // come with the frames that follow.
    EXPECT_FALSE(AdmobAdManager::IsInitialized());
    Frames(2);
    EXPECT_TRUE(AdmobAdManager::IsInitialized());
    EXPECT_EQ(ran, (std::vector<std::string>{"early"}));

    // No frame is stepped between this call and the check, so the listener has to run inside the
    // add call itself once the SDK is initialized.
    AdmobAdManager::AddSdkInitializedListener(Record(ran, "late"));
    EXPECT_EQ(ran.back(), "late") << "run at once";
    Frames(2);
    EXPECT_EQ(ran.size(), 2u) << "the early listener ran once and was dropped";
}

TEST_F(AdmobTest, AnInspectorErrorIsOnlyLogged) {
    // The inspector hands this error to its callback. It may end only as a log line carrying the
    // SDK's message, not as an exception.
    sdk->inspectorError = GmaAdError{2, "inspector unavailable"};
    Engine::LogCapture logs;
    EXPECT_NO_THROW(manager.OpenTestPanel());
    Frames(2);
    EXPECT_EQ(sdk->State().inspectorOpens, 1);
    EXPECT_TRUE(logs.Contains("Failed to open AdMob Ad Inspector: inspector unavailable"));
}

TEST_F(AdmobTest, BannerSizeFollowsTheAdaptiveFlagThenTheDeviceClass) {
    struct Case {
        bool adaptive, tablet;
        GmaBannerSize size;
    };
    // The adaptive flag is decided first, so the tablet flag makes no difference while it is set.
    // Only with it off does the device class choose between 728x90 and 320x50.
    const std::vector<Case> cases = {
        {true, false, sdk->adaptiveSize},
        {true, true, sdk->adaptiveSize},
        {false, true, {Kind::Leaderboard, 728, 90}},
        {false, false, {Kind::Standard, 320, 50}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseBannerSize(c.adaptive, c.tablet, *sdk), c.size) << c.adaptive << c.tablet;
    }
}

TEST_F(AdmobTest, ABannerLoadsAtTheBottomReportsItsNetworkAndIsDestroyedWithItsRecord) {
    sdk->bannerScript.network = "Net";
    sdk->bannerScript.ecpm = 2;
    StartSdk();
    AdmobBannerController banner(sdk);
    EXPECT_EQ(banner.AdUnitId(), "banner-unit");
    // This static switch outlives the controller. It is put back and the units are refreshed again
    // below, because the revenue check expects the fill under "banner-unit".
    Kovrin::Tamber::Monetization::Ads::BannerMultipleMediation = true;
    banner.RefreshAdUnitIds();
    EXPECT_EQ(banner.AdUnitId(), "banner-multi");
    Kovrin::Tamber::Monetization::Ads::BannerMultipleMediation = false;
    banner.RefreshAdUnitIds();

    banner.Initialize();
    banner.Activate();
    Frames(3);
    // Holding the view here keeps it readable after the controller lets go of it, which the checks
    // after Deactivate need.
    const auto view = sdk->LatestBanner();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Size(), sdk->adaptiveSize) << "the default banner record asks for adaptive banners";
    EXPECT_TRUE(banner.IsLoaded());
    ASSERT_TRUE(banner.LoadInfo());
    EXPECT_EQ(banner.LoadInfo()->NetworkName, "Net");
    // The fill's paid impression went out with the banner's unit and format.
    const auto revenues = Revenues();
    // One fill gives one paid impression. The scripted eCPM of 2 is a price per thousand
    // impressions, so a single one is worth 2 / 1000 = 0.002.
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_NE(revenues[0].find("ad_source=Net,ad_unit_name=banner-unit,ad_format=Banner,value=0.002,currency=USD"),
              std::string::npos)
        << revenues[0];

    // Deactivating destroys the view, detaches its events and clears the load record together, so
    // no late SDK event can reach the controller through the old view.
    banner.Deactivate();
    Frames(1);
    EXPECT_TRUE(view->Destroyed());
    EXPECT_FALSE(view->HasEvents());
    EXPECT_FALSE(banner.LoadInfo());
}

TEST_F(AdmobTest, AFullscreenAdLoadsShowsAndIsDestroyedWhenItCloses) {
    sdk->rewardedScript.network = "Net";
    sdk->rewardedScript.showSeconds = 1;
    StartSdk();
    auto rewarded = std::make_shared<AdmobRewardedController>(sdk);
    rewarded->Initialize();
    Frames(2);
    EXPECT_EQ(sdk->State().loads["rewarded-unit"], 1);
    ASSERT_TRUE(rewarded->IsReady());
    // The test keeps its own reference, as the controller moves on to the next ad after the close
    // and LatestAd would then return that one.
    const auto ad = sdk->LatestAd(SimGmaSdk::Format::Rewarded);

    std::vector<Kovrin::Tamber::Monetization::RewardedAttemptResult> results;
    rewarded->Show(AdI::ScreenInternal("shop"), "coins",
                   [&](Kovrin::Tamber::Monetization::RewardedAttemptResult result) { results.push_back(result); });
    // These frames have to cover the scripted one-second show, the close, the reward callback and
    // the next request.
    Frames(6);
    EXPECT_EQ(sdk->State().shows, 1);
    EXPECT_TRUE(ad->Destroyed()) << "closed";
    EXPECT_FALSE(ad->HasEvents());
    ASSERT_TRUE(rewarded->LoadInfo()) << "the rewarded controller keeps the record until the next load";
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], Kovrin::Tamber::Monetization::RewardedAttemptResult::Success);
    EXPECT_EQ(sdk->State().loads["rewarded-unit"], 2) << "the base requests the next ad";
}

// Makes ShowInternal callable from the test, so that a show can be attempted directly, without
// going through Show.
class OpenInterstitial : public AdmobInterstitialController {
public:
    using AdmobInterstitialController::AdmobInterstitialController;
    using AdmobInterstitialController::ShowInternal;
};

TEST_F(AdmobTest, ALoadFailureReachesTheBaseWithTheSdkMessageAndAFailedShowDestroysTheAd) {
    Engine::LogCapture logs;
    // With no fill the first request fails. It still counts as a request, and it leaves no load
    // record behind.
    sdk->interstitialScript.fill = false;
    StartSdk();
    auto inter = std::make_shared<OpenInterstitial>(sdk);
    inter->Initialize();
    Frames(2);
    EXPECT_EQ(inter->RequestCount(), 1);
    EXPECT_TRUE(logs.Contains("Failed to load: No fill.")) << "the SDK's message";
    EXPECT_FALSE(inter->LoadInfo());

    sdk->interstitialScript.fill = true;
    // Set before the retry, so the next ad loads normally and fails only when it is shown.
    sdk->interstitialScript.failToShow = true;
    Frames(16);  // the retry after 7 s
    ASSERT_TRUE(inter->IsReady());
    const auto ad = sdk->LatestAd(SimGmaSdk::Format::Interstitial);
    // Taken just before the show, so the check below counts only the request that the failed show
    // causes, whatever the earlier retries added.
    const int loads = sdk->State().loads["inter-unit"];
    inter->ShowInternal();
    Frames(2);
    EXPECT_TRUE(ad->Destroyed());
    EXPECT_EQ(sdk->State().loads["inter-unit"], loads + 1) << "the base requests again";
    // A different object shows that the failed ad was replaced rather than offered again.
    EXPECT_NE(sdk->LatestAd(SimGmaSdk::Format::Interstitial), ad);
}

TEST_F(AdmobTest, TheFlowMakesTheManagerByItsMediationName) {
    AdI::Admob::AdmobModule::Register();
    registered.push_back("Admob");
    // The type is registered as "Admob" and asked for as "admob", so the lookup must not depend on
    // case.
    auto* made = Kovrin::Tamber::Monetization::Ads::InitAdManagerInstance("admob");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->TypeName(), "AdmobAdManager");
}

}  // namespace
