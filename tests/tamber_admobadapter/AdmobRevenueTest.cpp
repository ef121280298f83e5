// Revenue of the second ad network: the waterfall estimate read from instance names, the paid value against the
// estimate, and the reported impression with its attribution.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/tamber_admobadapter/AdmobFixture.h"

namespace {

using namespace AdmobTesting;
using AdI::Admob::GmaAdapterResponse;
using AdI::Admob::GmaAdValue;
using AdI::Admob::GmaResponseInfo;
using AdI::Admob::ParseInstanceNameNumber;
using AdI::Admob::ValuePaid;

// Follows ad revenue from the text in an instance name to the reported events. The number after a
// name's last underscore is an eCPM; the load information keeps it divided by 1000 as the estimate
// for one impression, and the paid value falls back to that estimate when the SDK gives zero or
// nothing. The fixture tests at the end raise paid impressions on loaded ads and compare the
// analytics event and the attribution made from them. Those reports appear only after a frame,
// since the paid callback is first handed to the main thread.
TEST(AdmobInstanceNameTest, OnlyAPlainInvariantNumberAfterTheLastUnderscoreCounts) {
    struct Case {
        const char* name;
        std::optional<double> number;
    };
    // Commas after a digit are dropped as group separators, so "2,5" reads as 25 and not 2.5,
    // while a leading comma is refused. Spaces around the number, a sign, an exponent and a bare
    // trailing point are accepted; hex, inf, nan, currency signs and trailing letters are not.
    // "x_3_" has nothing after its last underscore, so the 3 is not found.
    const std::vector<Case> cases = {
        {"x_2.5", 2.5},       {"a_4", 4},          {"a_b_3", 3},        {"line_ 7 ", 7},
        {"x_1,000.5", 1000.5}, {"x_-1", -1},        {"x_+.5", 0.5},      {"x_1e3", 1000},
        {"x_5.", 5},          {"nounderscore", {}}, {"x_abc", {}},       {"x_", {}},
        {"x_2,5", 25},        {"x_,5", {}},         {"x_1.2.3", {}},     {"x_0x10", {}},
        {"x_inf", {}},        {"x_nan", {}},        {"x_$3", {}},        {"x_(3)", {}},
        {"x_3_", {}},         {"x_1e", {}},         {"x_.", {}},         {"x_4abc", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInstanceNameNumber(c.name), c.number) << c.name;
}

TEST(AdmobLoadInfoTest, TheWaterfallIsWalkedFromTheLastLineAndMissingInformationGivesUnknown) {
    const GmaAdapterResponse served{"Net", "creative-9", "Net_1", 120};
    // Puts each name on a line of the network "Other", while the loaded adapter stays "Net". The
    // checks can then tell which values come from the serving adapter and which from the waterfall
    // lines.
    auto response = [&](std::vector<std::string> names) {
        GmaResponseInfo info{served, {}};
        for (const auto& name : names) info.adapterResponses.push_back({"Other", "id", name, 0});
        return info;
    };
    // From the end, "nounderscore" has no number and is passed over, then "C_4" gives 4 / 1000 =
    // 0.004 and ends the walk. "A_1" is never used, although it is first in the list.
    auto info = AdmobAdManager::GetLoadInfoFromResponse(response({"A_1", "B_abc", "C_4", "nounderscore"}));
    EXPECT_EQ(info.NetworkName, "Net");
    EXPECT_EQ(info.CreativeId, "creative-9");
    EXPECT_EQ(info.LatencyMillis, 120);
    EXPECT_EQ(info.PlacementName, "C_4");
    EXPECT_DOUBLE_EQ(info.Revenue, 0.004);

    info = AdmobAdManager::GetLoadInfoFromResponse(response({"x_2.5"}));
    EXPECT_DOUBLE_EQ(info.Revenue, 0.0025);

    // When no line has a number, only the placement and the estimate are empty. The network still
    // comes from the loaded adapter.
    info = AdmobAdManager::GetLoadInfoFromResponse(response({"nounderscore", "x_abc"}));
    EXPECT_EQ(info.PlacementName, "");
    EXPECT_EQ(info.Revenue, 0);
    EXPECT_EQ(info.NetworkName, "Net");

    // An absent response and a present one without a loaded adapter must give the same result. The
    // creative id is then empty, not "unknown" like the two names.
    for (const auto& missing : {AdI::Admob::MaybeGmaResponseInfo{}, AdI::Admob::MaybeGmaResponseInfo{GmaResponseInfo{}}}) {
        info = AdmobAdManager::GetLoadInfoFromResponse(missing);
        EXPECT_EQ(info.NetworkName, "unknown");
        EXPECT_EQ(info.PlacementName, "unknown");
        EXPECT_EQ(info.Revenue, 0);
        EXPECT_EQ(info.CreativeId, "");
    }
}

TEST(AdmobPaidValueTest, AZeroOrAbsentValueFallsBackToTheWaterfallEstimate) {
    struct Case {
        std::optional<GmaAdValue> value;
        double estimate;
        float ecpm;
        const char* currency;
        const char* precision;
    };
    // Paid values are in micros for one impression: 1500 micros are 0.0015, an eCPM of 1.5. The
    // estimate 0.004 becomes 4. When the estimate is used, the currency and precision are replaced
    // along with the amount, so the EUR of a zero value is not kept; this holds even when the
    // estimate itself is 0.
    const std::vector<Case> cases = {
        {GmaAdValue{0, "EUR", "Precise"}, 0.004, 4.0f, "USD", "WF_Estimated"},
        {std::nullopt, 0.0025, 2.5f, "USD", "WF_Estimated"},
        {GmaAdValue{1500, "EUR", "Precise"}, 0.004, 1.5f, "EUR", "Precise"},
        {GmaAdValue{1, "USD", "Estimated"}, 0.004, 0.001f, "USD", "Estimated"},
        {GmaAdValue{0, "USD", "Unknown"}, 0, 0.0f, "USD", "WF_Estimated"},
    };
    for (const Case& c : cases) {
        const auto paid = ValuePaid(c.value, c.estimate);
        // EXPECT_EQ compares floats exactly, so a conversion that rounds differently in the last
        // bit fails here.
        EXPECT_EQ(paid.ecpm, c.ecpm);
        EXPECT_EQ(paid.currency, c.currency);
        EXPECT_EQ(paid.precision, c.precision);
    }
}

class AdmobRevenueTest : public AdmobTest {
protected:
    // A loaded interstitial whose serving line is named "<network>_<eCPM>".
    std::shared_ptr<AdI::Admob::AdmobInterstitialController> LoadedInterstitial(double ecpm) {
        // The script is filled in before Initialize, which requests the ad. The eCPM becomes part
        // of the line's name, so 4 on "Net" gives "Net_4", and the estimate is read back from that
        // text.
        sdk->interstitialScript.ecpm = ecpm;
        sdk->interstitialScript.network = "Net";
        StartSdk();
        auto inter = std::make_shared<AdI::Admob::AdmobInterstitialController>(sdk);
        inter->Initialize();
        Frames(2);
        return inter;
    }
};

TEST_F(AdmobRevenueTest, APaidImpressionReportsTheValueOrTheEstimateWithSevenParameters) {
    auto inter = LoadedInterstitial(4);
    ASSERT_TRUE(inter->LoadInfo());
    EXPECT_EQ(inter->LoadInfo()->PlacementName, "Net_4");
    auto ad = sdk->LatestAd(SimGmaSdk::Format::Interstitial);
    ASSERT_TRUE(ad);

    ad->RaisePaid(GmaAdValue{0, "EUR", "Precise"});
    // The zero value above falls back to 4 / 1000 = 0.004 USD, while this one is reported as paid,
    // 1500 micros being 0.0015 EUR. The two reports have to keep this order.
    ad->RaisePaid(GmaAdValue{1500, "EUR", "Precise"});
    EXPECT_TRUE(Revenues().empty()) << "handed to the main thread first";
    Frame();
    EXPECT_EQ(Revenues(), (std::vector<std::string>{
                              "Ad_Revenue(ad_platform=AdMob,ad_source=Net,ad_unit_name=inter-unit,ad_format=Fullscreen,"
                              "value=0.004,currency=USD,precision=WF_Estimated)",
                              "Ad_Revenue(ad_platform=AdMob,ad_source=Net,ad_unit_name=inter-unit,ad_format=Fullscreen,"
                              "value=0.0015,currency=EUR,precision=Precise)"}));
    // Without an IP-based location the attribution carries no country.
    ASSERT_EQ(attributions.size(), 2u);
    // The value is written with six decimals, and the last field stays empty because no country is
    // known.
    EXPECT_EQ(attributions[0], "Net|2|0.004000|USD|");
}

TEST_F(AdmobRevenueTest, TheAttributionNamesTheCountryOnlyForAnIpBasedLocation) {
    StoreIpLocation("DE");
    auto inter = LoadedInterstitial(2);
    // No value is passed, so the attribution uses the estimate from "Net_2", which is 2 / 1000 =
    // 0.002.
    sdk->LatestAd(SimGmaSdk::Format::Interstitial)->RaisePaid(std::nullopt);
    Frame();
    ASSERT_EQ(attributions.size(), 1u);
    EXPECT_EQ(attributions[0], "Net|2|0.002000|USD|Country=DE;");
}

TEST_F(AdmobRevenueTest, AnInterstitialAfterAChooserShowIsARewardedInterAndARewardedAdIsNamedSo) {
    auto inter = LoadedInterstitial(3);
    // The interstitial's format is taken from this static. It stays set for the rest of the test,
    // which shows that the rewarded controller does not use it for its own format.
    Kovrin::Tamber::Monetization::Ads::LastShownFullscreenAdType = Gd::AdType::RewardedInter;
    sdk->LatestAd(SimGmaSdk::Format::Interstitial)->RaisePaid(std::nullopt);
    sdk->rewardedScript.ecpm = 5;
    auto rewarded = std::make_shared<AdI::Admob::AdmobRewardedController>(sdk);
    rewarded->Initialize();
    // These frames also deliver the interstitial's report, so it is the first of the two revenues.
    Frames(2);
    sdk->LatestAd(SimGmaSdk::Format::Rewarded)->RaisePaid(std::nullopt);
    Frame();
    const auto revenues = Revenues();
    ASSERT_EQ(revenues.size(), 2u);
    EXPECT_NE(revenues[0].find("ad_format=RewardedInter,value=0.003"), std::string::npos) << revenues[0];
    EXPECT_NE(revenues[1].find("ad_unit_name=rewarded-unit,ad_format=Rewarded Ad,value=0.005"), std::string::npos)
        << revenues[1];
}

}  // namespace
