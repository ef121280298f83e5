// Lifetime revenue: stored totals per format and suffix, day factors, milestone crossing with cents in 32-bit floats,
// recurring steps, milestones that wait for rewarded revenue, equalised milestones, the first-purchase event and the
// listeners.

#include <string>
#include <tuple>
#include <vector>

#include "Tamber/Revenue/RevenueTracker.h"
#include "tests/tamber_revenue/RevenueFixture.h"

namespace {

using namespace Kovrin::Tamber::GameData;
using Engine::PlayerPrefs;
using RevenueTesting::EventParamText;
using RevenueTesting::RevenueTest;

// Ad amounts are given in thousandths and purchase amounts in whole units: AddAdRevenue(500) adds
// 0.5 and AddIAPRevenue(2.0f) adds 2. The settings object is shared by all runs of a test, so
// levels and factors set at the top still apply after a Restart.
class RevenueTrackerTest : public RevenueTest {};

TEST_F(RevenueTrackerTest, CentsAreFormedInFloatsAndRoundedToEven) {
    // The ties show the rounding: 12.5 becomes 12, 37.5 becomes 38 and 62.5 becomes 62. Rounding
    // halves up would give 13 and 63, and with them other event names.
    const std::vector<std::pair<float, std::string>> cases{
        {0.01f, "1"}, {0.05f, "5"}, {0.125f, "12"}, {0.045f, "4"}, {0.375f, "38"}, {0.625f, "62"}, {1.0f, "100"},
    };
    for (const auto& [level, cents] : cases) EXPECT_EQ(RevenueTracker::CentsText(level), cents) << level;
}

TEST_F(RevenueTrackerTest, LevelsFireWhenCrossedOrReachedAndOnlyOnce) {
    // Each service has its own list of levels, so one addition can send different events to each.
    // Here 0.05 goes to Firebase and Facebook, 0.01 to Firebase and AppsFlyer.
    settings->FirebaseRevenueEventLevels = {0.01f, 0.05f};
    settings->FacebookRevenueEventLevels = {0.05f};
    settings->AppsflyerRevenueEventLevels = {0.01f};

    RevenueTracker::AddAdRevenue(9, AdType::Inter);  // 0.009: below both
    EXPECT_TRUE(With("event:Revenue_Reached").empty());
    RevenueTracker::AddAdRevenue(51, AdType::Inter);  // 0.009 -> 0.06 crosses both in one addition
    EXPECT_EQ(With("event:Revenue_Reached"),
              (std::vector<std::string>{"event:Revenue_Reached_1()", "event:Revenue_Reached_5()"}));
    EXPECT_EQ(Count("fb:Revenue_Reached_5"), 1);
    EXPECT_EQ(Count("af:Revenue_Reached_1()"), 1);
    RevenueTracker::AddAdRevenue(100, AdType::Inter);
    EXPECT_EQ(With("event:Revenue_Reached").size(), 2u);
}

TEST_F(RevenueTrackerTest, ATotalLandingExactlyOnALevelSendsItOnce) {
    settings->FirebaseRevenueEventLevels = {0.05f};
    // A level fires when the total before is below it and the total after is at or above it. Going
    // from 0 to 0.05 fires; going from 0.05 to 0.06 does not, because the total already stood on
    // the level.
    RevenueTracker::AddIAPRevenue(0.05f);
    EXPECT_EQ(RevenueTracker::GetTotalRevenue(), 0.05f);
    EXPECT_EQ(Count("event:Revenue_Reached_5()"), 1);
    RevenueTracker::AddIAPRevenue(0.01f);
    EXPECT_EQ(Count("event:Revenue_Reached_5()"), 1);
}

TEST_F(RevenueTrackerTest, RecurringStepsFireOncePerAdditionWithTheTotal) {
    // A step of 0 has no multiples to pass and must send nothing. The exact list expected below
    // would show any event from it.
    settings->FirebaseRecurringRevenueEventLevels = {1.0f, 0.0f};
    settings->AppsflyerRecurringRevenueEventLevels = {1.0f};
    RevenueTracker::AddIAPRevenue(0.9f);
    EXPECT_TRUE(With("event:Revenue_Recurred").empty());
    RevenueTracker::AddIAPRevenue(2.3f);  // 0.9 -> 3.2 passes three multiples
    const std::string total = EventParamText(RevenueTracker::GetTotalRevenue());
    // Passing 1, 2 and 3 in one addition still gives a single event. Its name carries the step in
    // cents, 100, and its parameter the total after the addition. AppsFlyer gets the name without
    // a parameter.
    EXPECT_EQ(With("event:Revenue_Recurred"),
              std::vector<std::string>{"event:Revenue_Recurred_100(revenue=" + total + ")"});
    EXPECT_NEAR(RevenueTracker::GetTotalRevenue(), 3.2f, 1e-5f);
    EXPECT_EQ(With("af:Revenue_Recurred"), std::vector<std::string>{"af:Revenue_Recurred_100()"});
}

TEST_F(RevenueTrackerTest, RewardedMilestonesWaitForRewardedRevenue) {
    settings->FirebaseRevenueWithRewardedEventLevels = {0.01f, 0.03f};
    settings->AppsflyerRevenueWithRewardedEventLevels = {0.03f};
    // The total passes 0.01 while rewarded revenue is still zero, and that level is then lost. The
    // rewarded addition that follows does not send it late, since it only looks at levels between
    // 0.015 and 0.025.
    RevenueTracker::AddAdRevenue(15, AdType::Inter);  // crosses 0.01 without rewarded revenue
    EXPECT_TRUE(With("event:Revenue_Reached").empty());
    RevenueTracker::AddAdRevenue(10, AdType::Rewarded);  // 0.025: nothing new crossed
    EXPECT_TRUE(With("event:Revenue_Reached").empty());
    RevenueTracker::AddAdRevenue(10, AdType::Rewarded);  // 0.035 crosses 0.03
    EXPECT_EQ(With("event:Revenue_Reached"), std::vector<std::string>{"event:Revenue_Reached_3_Rwd()"});
    EXPECT_EQ(With("af:Revenue_Reached"), std::vector<std::string>{"af:Revenue_Reached_3_Rwd()"});
}

TEST_F(RevenueTrackerTest, TotalsAreStoredPerFormatAndSuffixWithTheDayFactors) {
    // The factors are indexed by day: "_Eq0" takes its factor from the first array and "_Eq3" from
    // the filtered one. On day 0 the 0.005 is therefore stored as 0.010 and 0.020 next to the
    // plain total.
    settings->RevenueEqualizerFactors = {2.0f, 3.0f};
    settings->FilteredRevenueEqualizerFactors = {4.0f};
    RevenueTracker::AddAdRevenue(5, AdType::Banner);  // day 0
    EXPECT_FLOAT_EQ(RevenueTracker::GetBannerRevenueRecorded(""), 0.005f);
    EXPECT_FLOAT_EQ(RevenueTracker::GetBannerRevenueRecorded("_Eq0"), 0.010f);
    EXPECT_FLOAT_EQ(RevenueTracker::GetBannerRevenueRecorded("_Eq3"), 0.020f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DUZ.AdRevenue.Banner"), 0.005f);

    Restart(5 * 86400.0);  // day 5: beyond both arrays, factor 1
    EXPECT_FLOAT_EQ(RevenueTracker::GetZerothDayEqualizedRevenue(1), 1.0f);
    RevenueTracker::AddIAPRevenue(1.0f);
    EXPECT_FLOAT_EQ(RevenueTracker::GetTotalPurchasedRecorded("_Eq0"), 1.0f);
    EXPECT_FLOAT_EQ(RevenueTracker::GetTotalPurchasedRecorded("_Eq3"), 1.0f);
    // Earlier amounts keep the factor of the day they were added. The plain total is 0.005 + 1 and
    // the "_Eq0" total 0.010 + 1; the old banner revenue is not scaled again on day 5.
    EXPECT_FLOAT_EQ(RevenueTracker::GetTotalRevenue(), 1.005f);
    EXPECT_FLOAT_EQ(RevenueTracker::GetTotalRevenueZerothDayEqualized(), 1.010f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("DUZ.TotalMoneySpent"), 1.0f);

    // A stored negative total counts as 0 when added to.
    PlayerPrefs::SetFloat("DUZ.AdRevenue.Inter", -3.0f);
    // Adds 1.0 to the stored -3. The result is 1.0 and not -2.0, because the negative start is
    // raised to 0 first.
    RevenueTracker::AddAdRevenue(1000, AdType::Inter);
    EXPECT_FLOAT_EQ(RevenueTracker::GetInterRevenue(), 1.0f);
}

TEST_F(RevenueTrackerTest, EqualizedMilestonesUseTheirOwnTotalsAndNames) {
    settings->RevenueEqualizerFactors = {2.0f};
    // Only the doubled total of 0.02 passes 0.015, so the event proves that the plain 0.01 is not
    // used. The filtered array is empty, which means factor 1, and 0.01 lands exactly on the
    // "late" level. The event names use the given label instead of cents.
    settings->FirebaseEqualizedRevenueEventLevels = {{"early", 0.015f}};
    settings->AppsflyerEqualizedFilteredRevenueEventLevels = {{"late", 0.01f}};
    RevenueTracker::AddAdRevenue(10, AdType::Rewarded);  // plain 0.01, "_Eq0" 0.02, "_Eq3" 0.01
    EXPECT_EQ(Count("event:Revenue_Reached_early_Eq0()"), 1);
    EXPECT_EQ(Count("af:Revenue_Reached_late_Eq3()"), 1);
}

TEST_F(RevenueTrackerTest, TheFirstPurchaseOfAnEligibleUserIsTimedOnce) {
    // Init has to run before the first purchase, as it settles whether this user is eligible for
    // the timing event.
    RevenueTracker::Init();  // a new user
    EXPECT_TRUE(RevenueTracker::GetFirstPurchaseEligibility());
    EXPECT_TRUE(RevenueTracker::IsFirstPurchase());
    driver.Step(1, 5400.0);  // an hour and a half of active time
    RevenueTracker::AddIAPRevenue(0.99f);
    const auto first = With("event:time_to_first_purchase");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], "event:time_to_first_purchase(SinceFirstOpen=0,SinceFirstOpenActive=1.50)");
    // The expected text is built from the float widened to double, so it has the same digits as a
    // value that went through a 32-bit float.
    EXPECT_EQ(Count("prop:totalPurchased=" + EventParam("", static_cast<double>(0.99f)).ValueText()), 1);
    RevenueTracker::AddIAPRevenue(0.99f);
    EXPECT_EQ(With("event:time_to_first_purchase").size(), 1u);
    EXPECT_FALSE(RevenueTracker::IsFirstPurchase());
}

TEST_F(RevenueTrackerTest, ListenersHearEveryAdditionChangedFirst) {
    struct Heard {
        std::vector<std::string> calls;
        void Changed(RevenueType type, float total, float added) {
            calls.push_back(std::string("changed ") + ToString(type) + " " + EventParamText(total) + " " +
                            EventParamText(added));
        }
        void Added(RevenueType type, float added) {
            calls.push_back(std::string("added ") + ToString(type) + " " + EventParamText(added));
        }
    } heard;
    RevenueTracker::AddRevenueChangedListener(ENGINE_CALLBACK(&heard, Heard, Changed));
    RevenueTracker::AddRevenueAddedListener(ENGINE_CALLBACK(&heard, Heard, Added));
    RevenueTracker::AddAdRevenue(-1, AdType::Banner);  // ignored
    RevenueTracker::AddAdRevenue(500, AdType::Banner);
    RevenueTracker::AddIAPRevenue(2.0f);
    // The total given to the first listener covers all revenue types: the purchase reports 2.5,
    // which is the banner's 0.5 plus 2. The negative amount leaves no entry in either listener.
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"changed Banner 0.5 0.5", "added Banner 0.5", "changed IAP 2.5 2",
                                                     "added IAP 2"}));
    // Removal works with a newly built callback, as it is matched by object and method. The call
    // count then stays at 4 after another purchase.
    RevenueTracker::RemoveRevenueChangedListener(ENGINE_CALLBACK(&heard, Heard, Changed));
    RevenueTracker::RemoveRevenueAddedListener(ENGINE_CALLBACK(&heard, Heard, Added));
    RevenueTracker::AddIAPRevenue(1.0f);
    EXPECT_EQ(heard.calls.size(), 4u);
}

TEST_F(RevenueTrackerTest, TotalsAreReadBackInTheNextRun) {
    RevenueTracker::AddAdRevenue(2000, AdType::Rewarded);
    RevenueTracker::AddIAPRevenue(3.0f);
    Restart(60);
    // No Init runs after the restart; the getters alone bring back the stored totals. The log adds
    // them up as 2 + 3 = 5.
    EXPECT_FLOAT_EQ(RevenueTracker::GetRewardedRevenue(), 2.0f);
    EXPECT_FLOAT_EQ(RevenueTracker::GetTotalPurchased(), 3.0f);
    EXPECT_FLOAT_EQ(RevenueTracker::GetTotalAdRevenue(), 2.0f);
    EXPECT_NE(RevenueTracker::GetServiceLog().find("total revenue: 5\nad revenue: 2\niap revenue: 3"),
              std::string::npos);
}

}  // namespace
