// A headless run of the ad flow with the mediation rules naming "max" on the simulated SDKs, as the development
// option starts it: the manager made by name, its controllers filled by the SimAds scripts, a level-end interstitial
// and a rewarded ad shown, closed and rewarded, and the paid impressions (theirs and the banner's) in the analytics
// capture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tamber/Ads/Ads.h"
#include "Tamber/Mediation/MaxFullscreenControllers.h"
#include "Tamber/Mediation/MediationModules.h"
#include "tests/tamber_mediation/MaxControllersFixture.h"

namespace {

using namespace MaxTesting;
namespace Ad = Kovrin::Tamber::Monetization;

class MaxScriptedRunTest : public MaxControllersTest {
protected:
    MaxScriptedRunTest() { registered.push_back("Max"); }
    ~MaxScriptedRunTest() override { Ad::Mediation::MediationModules::SimulatedSdks = false; }
    std::vector<std::string> Revenue() const {
        std::vector<std::string> found;
        for (const auto& event : events) {
            if (event.rfind("Ad_Revenue(", 0) == 0) found.push_back(event);
        }
        return found;
    }
};

TEST_F(MaxScriptedRunTest, AnInterstitialAndARewardedAdAreFilledShownClosedAndReported) {
    Ad::Mediation::MediationModules::SimulatedSdks = true;
    Ad::Mediation::MediationModules::Register();
    SimMaxSdk::InterstitialScript = {true, 4.0, 1.0};
    SimMaxSdk::InterstitialScript.network = "SimNetI";
    SimMaxSdk::InterstitialScript.showSeconds = 3;
    SimMaxSdk::RewardedScript = {true, 8.0, 2.0};
    SimMaxSdk::RewardedScript.network = "SimNetR";
    SimMaxSdk::RewardedScript.showSeconds = 5;
    Rules(R"({"i":[{"n":"max"}],"r":[{"n":"max"}]})");
    SetProgress(30);
    Ad::Ads::EarlyInit();
    Ad::Ads::Init();
    ASSERT_EQ(Ad::Ads::AdManagerNames(), (std::vector<std::string>{"Placeholder", "Max"}));
    driver.Step(10, 0.5);  // the SDK's start, then both loads after their latencies
    const auto inter = Ad::Ads::Interstitial();
    const auto rewarded = Ad::Ads::RewardedVideo();
    ASSERT_TRUE(std::dynamic_pointer_cast<AdI::Max::MaxInterstitialController>(inter));
    ASSERT_TRUE(std::dynamic_pointer_cast<AdI::Max::MaxRewardedController>(rewarded));
    ASSERT_TRUE(inter->IsReady());
    ASSERT_TRUE(rewarded->IsReady());
    EXPECT_DOUBLE_EQ(inter->LoadedAdEcpm(), 4.0);

    std::vector<Ad::AdAttemptResult> interResults;
    inter->Show(AdI::ScreenInternal("Gameplay"), "level_end",
                [&](Ad::AdAttemptResult r) { interResults.push_back(r); });
    driver.Step(2, 0.5);
    EXPECT_TRUE(interResults.empty()) << "on screen for 3 s";
    driver.Step(6, 0.5);
    EXPECT_EQ(interResults, (std::vector<Ad::AdAttemptResult>{Ad::AdAttemptResult::Success}));

    std::vector<Ad::RewardedAttemptResult> rewardedResults;
    rewarded->Show(AdI::ScreenInternal("Shop"), "coins",
                   [&](Ad::RewardedAttemptResult r) { rewardedResults.push_back(r); });
    driver.Step(12, 0.5);
    EXPECT_EQ(rewardedResults, (std::vector<Ad::RewardedAttemptResult>{Ad::RewardedAttemptResult::Success}));

    const std::string tail = ",currency=USD,precision=exact";
    // The banner (the default rule names "max" too) was created, filled and paid once on the way.
    EXPECT_EQ(Revenue(), (std::vector<std::string>{
                             "Ad_Revenue(ad_platform=Max,ad_source=SimAds,ad_unit_name=banner-unit,ad_format=Banner,"
                             "value=0.001" + tail + ",creative_id=creative-banner-unit)",
                             "Ad_Revenue(ad_platform=Max,ad_source=SimNetI,ad_unit_name=inter-unit,"
                             "ad_format=Fullscreen,value=0.004" + tail +
                                 ",screen=Gameplay,reason=level_end,creative_id=creative-inter-unit)",
                             "Ad_Revenue(ad_platform=Max,ad_source=SimNetR,ad_unit_name=rewarded-unit,"
                             "ad_format=Rewarded Ad,value=0.008" + tail +
                                 ",screen=Shop,reason=coins,creative_id=creative-rewarded-unit)"}));
    EXPECT_EQ(SimMaxSdk::State().loads["inter-unit"], 2) << "the next ad is requested after the close";
}

}  // namespace
