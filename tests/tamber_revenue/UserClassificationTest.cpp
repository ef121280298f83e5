// Early and eCPM classes: the first rewarded fill against the country's thresholds, purchases, the campaign name,
// the session limit, and the nine-day window of daily ad revenue.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "Tamber/Ads/AdCallbacks.h"
#include "Tamber/Purchasing/BasePurchaserController.h"
#include "Tamber/Revenue/RevenueTracker.h"
#include "Tamber/Revenue/UserClassification.h"
#include "Tamber/Tools/PreciseLocale.h"
#include "tests/tamber_revenue/RevenueFixture.h"

namespace {

using namespace Kovrin::Tamber::GameData;
using Engine::PlayerPrefs;
using Kovrin::Tamber::Monetization::AdCallbacks;
using RevenueTesting::RevenueTest;

// Every test follows the same path: settings or stored preferences are prepared,
// UserClassification::Init reads them, an ad callback, a purchase or a session start follows, and
// the resulting class is read back. Preparation has to come before Init, because the class at
// start is worked out there.
class UserClassificationTest : public RevenueTest {
protected:
    // Thresholds for the player's country (the device region while no geolocation is stored).
    void SetCountryThresholds(const std::string& list) {
        // The country key in the setting is lower case, so a region such as "US" has to be lowered
        // first. With the list "[0.05,0.2]" the setting then reads {"us":[0.05,0.2]}.
        std::string country = Kovrin::Tamber::Tools::PreciseLocale::GetRegion();
        // The lambda takes unsigned char because std::tolower is undefined for negative values,
        // which a plain char can hold.
        std::transform(country.begin(), country.end(), country.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // Replaces the whole setting, so no other country has thresholds afterwards.
        settings->EarlyClassRewardedLevels = "{\"" + country + "\":" + list + "}";
    }
};

TEST_F(UserClassificationTest, TheFirstRewardedFillGradesThePlayer) {
    struct Case {
        std::string thresholds;  // empty: none for the country
        EarlyUserClass before;
        float revenue;
        UserEcpmClass ecpm;
        float threshold;
        EarlyUserClass after;
    };
    // With [0.05,0.2], a fill of 0.1 lies between the two and gives Mid, 0.3 passes the upper one
    // and gives High, and 0.01 stays under both and gives Low. The early class depends on the
    // first threshold alone: with [0.04], a fill of 0.05 is still Low but already makes the player
    // Potential.
    const std::vector<Case> cases{
        {"[0.05,0.2]", EarlyUserClass::None, 0.1f, UserEcpmClass::Mid, 0.05f, EarlyUserClass::Potential},
        {"[0.05,0.2]", EarlyUserClass::Normal, 0.1f, UserEcpmClass::Mid, 0.05f, EarlyUserClass::Potential},
        {"[0.05,0.2]", EarlyUserClass::None, 0.3f, UserEcpmClass::High, 0.2f, EarlyUserClass::Potential},
        {"[0.05,0.2]", EarlyUserClass::None, 0.01f, UserEcpmClass::Low, 0.05f, EarlyUserClass::Normal},
        {"[0.04]", EarlyUserClass::None, 0.05f, UserEcpmClass::Low, 0.04f, EarlyUserClass::Potential},
        {"", EarlyUserClass::None, 0.05f, UserEcpmClass::Low, 0.072f, EarlyUserClass::Normal},
        {"", EarlyUserClass::Normal, 0.05f, UserEcpmClass::Low, 0.072f, EarlyUserClass::Normal},
    };
    for (const Case& c : cases) {
        // Both calls are needed for a fresh install: Restart begins a new run, and DeleteAll
        // removes the first fill stored by the previous case, which would otherwise make this
        // case's fill count as a later one.
        Restart(0);
        PlayerPrefs::DeleteAll();
        if (c.thresholds.empty()) {
            // The setting stays valid and filled but has no entry for the player's country, so the
            // row tests the fallback and not an empty setting.
            settings->EarlyClassRewardedLevels = "{\"zz\":[0.01,0.02]}";
        } else {
            SetCountryThresholds(c.thresholds);
        }
        // None is represented by a missing key, so nothing is written for it.
        if (c.before != EarlyUserClass::None) PlayerPrefs::SetInt(UserClassification::EARLY_CLASS_KEY, int(c.before));
        UserClassification::Init();
        // Drops what was recorded up to the end of Init, so the counts below cover the fills
        // alone.
        sent.clear();
        AdCallbacks::RaiseRewardedAdLoaded(c.revenue);
        const std::string label = c.thresholds + " " + std::to_string(c.revenue);
        EXPECT_EQ(UserClassification::EcpmClass(), c.ecpm) << label;
        EXPECT_EQ(UserClassification::EarlyClass(), c.after) << label;
        EXPECT_EQ(PlayerPrefs::GetInt(UserClassification::EARLY_CLASS_KEY), int(c.after)) << label;
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(UserClassification::FIRST_REWARDED_REVENUE_KEY), c.revenue) << label;
        EXPECT_EQ(Count("event:first_ad_fill(value=" + RevenueTesting::EventParamText(c.revenue) + ",type=Rewarded)"),
                  1)
            << label;
        // Once per install: the next fill changes nothing.
        AdCallbacks::RaiseRewardedAdLoaded(5.0f);
        // The search text leaves out the parameters, so a second event with the value 5 would be
        // found too; the exact text counted above would miss it.
        EXPECT_EQ(With("event:first_ad_fill").size(), 1u) << label;
    }
}

TEST_F(UserClassificationTest, APurchaserIsBuyerOrSubscriberWhateverTheFill) {
    SetCountryThresholds("[0.05,0.2]");
    // The purchase belongs to the run before Restart, so Buyer has to be derived at Init from
    // revenue that outlived that run.
    RevenueTracker::AddIAPRevenue(1.0f);
    Restart(60);
    UserClassification::Init();
    EXPECT_EQ(UserClassification::EarlyClass(), EarlyUserClass::Buyer);
    EXPECT_EQ(Count("prop:e_class=3"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(UserClassification::EARLY_CLASS_KEY));  // not stored
    // The fill of 0.3 is above 0.2 and still sets the eCPM class to High: a purchase fixes the
    // early class but leaves the eCPM class to the ads.
    AdCallbacks::RaiseRewardedAdLoaded(0.3f);
    EXPECT_EQ(UserClassification::EarlyClass(), EarlyUserClass::Buyer);
    EXPECT_EQ(UserClassification::EcpmClass(), UserEcpmClass::High);

    Restart(60);
    // The purchase of 1.0 is not removed here, so this also shows that a subscription ranks above
    // a plain purchase.
    PlayerPrefs::SetString(Kovrin::Tamber::IAP::BasePurchaserController::SUBSCRIPTIONS_KEY, "sub_monthly");
    UserClassification::Init();
    EXPECT_EQ(UserClassification::EarlyClass(), EarlyUserClass::Subscriber);
}

TEST_F(UserClassificationTest, APurchaseDuringTheRunMakesABuyer) {
    UserClassification::Init();
    RevenueTracker::AddIAPRevenue(0.99f);
    EXPECT_EQ(UserClassification::EarlyClass(), EarlyUserClass::Buyer);
    // A purchase made during the run is written to the preferences, unlike one found at start in
    // the test above.
    EXPECT_EQ(PlayerPrefs::GetInt(UserClassification::EARLY_CLASS_KEY), int(EarlyUserClass::Buyer));
}

TEST_F(UserClassificationTest, SessionCountsAtStartAndAtSessionStart) {
    PlayerPrefs::SetInt(UserClassification::EARLY_CLASS_KEY, int(EarlyUserClass::Potential));
    // 25 is above the limit of 20, so Init itself lowers the stored Potential to Normal, with no
    // session start needed.
    PlayerPrefs::SetInt(Kovrin::Tamber::Core::SessionTracker::SESSION_COUNT_KEY, 25);
    UserClassification::Init();
    EXPECT_EQ(UserClassification::EarlyClass(), EarlyUserClass::Normal);
    EXPECT_EQ(Count("prop:e_class=1"), 1);

    // Below the limit at start: the class holds until a session start finds more than 20 sessions.
    Restart(60);
    PlayerPrefs::SetInt(UserClassification::EARLY_CLASS_KEY, int(EarlyUserClass::Potential));
    // Starting from 19 puts both sides of the limit within two new sessions: 20 keeps the class
    // and 21 lowers it.
    PlayerPrefs::SetInt(Kovrin::Tamber::Core::SessionTracker::SESSION_COUNT_KEY, 19);
    UserClassification::Init();
    EXPECT_EQ(UserClassification::EarlyClass(), EarlyUserClass::Potential);
    Background(2000);  // a new session: 20, not above the limit
    EXPECT_EQ(UserClassification::EarlyClass(), EarlyUserClass::Potential);
    Background(2000);  // 21
    EXPECT_EQ(UserClassification::EarlyClass(), EarlyUserClass::Normal);
}

TEST_F(UserClassificationTest, OnlyACampaignNameWithLowerCasePurchaseMakesAPotentialPayer) {
    // The order of the rows matters. Init runs once for all of them and the class carries over, so
    // the two names that must leave None come before the one that raises it to Potential.
    const std::vector<std::pair<std::string, EarlyUserClass>> cases{
        {"", EarlyUserClass::None},
        {"summer_Purchase", EarlyUserClass::None},
        {"summer_purchase_us", EarlyUserClass::Potential},
    };
    UserClassification::Init();
    for (const auto& [campaign, expected] : cases) {
        UserClassification::CheckCampaign(campaign);
        EXPECT_EQ(UserClassification::EarlyClass(), expected) << campaign;
    }
}

TEST_F(UserClassificationTest, DailyRevenueCoversTheLastNineDays) {
    // Active on days 3, 4, 10 and then 12 since the first open.
    const std::vector<std::pair<double, std::vector<int>>> days{
        {3, {3}},
        {1, {3, 4}},
        {6, {3, 4, 10}},
        {2, {4, 10, 12}},
    };
    for (const auto& [gap, expected] : days) {
        // The gap is in days and Restart takes seconds, hence the 86400.
        Restart(gap * 86400.0);
        UserClassification::Init();
        EXPECT_EQ(UserClassification::Days(), expected) << gap;
        // An assertion, because back() below is undefined on an empty vector.
        ASSERT_EQ(UserClassification::Revenues().size(), expected.size());
        RevenueTracker::AddAdRevenue(1000, AdType::Inter);  // one dollar on this day
        EXPECT_FLOAT_EQ(UserClassification::Revenues().back(), 1.0f);
    }
    // One dollar each for days 4, 10 and 12. The first two values had to survive the restarts, and
    // the dollar of day 3 left together with its day.
    EXPECT_EQ(UserClassification::Revenues(), (std::vector<float>{1.0f, 1.0f, 1.0f}));
    EXPECT_NE(UserClassification::GetServiceLog().find("daily revenues: [1,1,1]"), std::string::npos);
}

TEST_F(UserClassificationTest, TheFirstInterstitialFillIsStoredAndReportedOnce) {
    UserClassification::Init();
    AdCallbacks::RaiseInterstitialAdLoaded(0.02f);
    AdCallbacks::RaiseInterstitialAdLoaded(0.04f);
    // Comparing the whole list checks two things at once: there is one event, and it carries 0.02
    // and not the later 0.04.
    EXPECT_EQ(With("event:first_ad_fill"),
              std::vector<std::string>{"event:first_ad_fill(value=" + RevenueTesting::EventParamText(0.02f) +
                                       ",type=Inter)"});
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(UserClassification::FIRST_INTERSTITIAL_REVENUE_KEY), 0.02f);
    // The preferences are kept here, so the stored first fill has to silence the event in the next
    // run. The check below also relies on Restart emptying the record of sent events.
    Restart(60);
    UserClassification::Init();
    AdCallbacks::RaiseInterstitialAdLoaded(0.04f);
    EXPECT_TRUE(With("event:first_ad_fill").empty());
}

}  // namespace
