#pragma once
// The player's lifetime revenue in US dollars: ad revenue per ad format and purchase revenue, each kept three times
// in the engine's preferences (plain, "_Eq0" zeroth-day equalised, "_Eq3" third-day equalised). An addition is
// multiplied, for the equalised totals, by the factor of the day since the first open (factor 1 beyond the end of
// the settings' arrays). When a total crosses a milestone of the "TamberData" settings record, milestone events go
// to analytics, the attribution service and the social app-events service; every addition is told to the listeners
// (changed-listeners first, then added-listeners), each guarded.
//
// A milestone L is crossed by an addition when total - added < L <= total (all in 32-bit floats); its name carries
// L in cents, L * 100 formed in 32-bit floats and rounded to the nearest integer with ties to even (0.125 -> "12",
// 0.045 -> "4"). A recurring step S fires once per addition whose total passes a multiple of S.
//
// Totals only grow; they are written at every addition and read once per run, before first use. Static, main
// thread only.
//
//   RevenueTracker::AddAdRevenue(ecpm, AdType::Inter);      // the ad flow, per impression (eCPM in dollars)
//   RevenueTracker::AddIAPRevenue(0.99f);                   // the purchase flow, per completed purchase
//   RevenueTracker::AddRevenueAddedListener(ENGINE_STATIC_CALLBACK(Summary::OnRevenue));

#include <string>

#include "Engine/Core/Callback.h"
#include "Tamber/Analytics/Analytics.h"

namespace Kovrin::Tamber::GameData {

// What a revenue came from; ad revenue carries the number of its ad type.
enum class RevenueType : int { Unknown = -1, Banner = 0, Inter = 1, Rewarded = 2, IAP = 10 };

const char* ToString(RevenueType type);

class RevenueTracker {
public:
    RevenueTracker() = delete;

    static constexpr const char* DEFAULT_REVENUE_TYPE = "";
    static constexpr const char* EQUALIZED_ZEROTH_DAY_REVENUE_TYPE = "_Eq0";
    static constexpr const char* EQUALIZED_THIRD_DAY_REVENUE_TYPE = "_Eq3";
    static constexpr const char* TOTAL_MONEY_SPENT_KEY = "DUZ.TotalMoneySpent";
    static constexpr const char* AD_REVENUE_PREFIX = "DUZ.AdRevenue.";
    static constexpr const char* FIRST_PURCHASE_ELIGIBILITY_KEY = "DUZ.FirstPurchaseEligibility";

    // (type, new plain total revenue, added amount) and (type, added amount).
    using RevenueChangedListener = Engine::Callback<void(RevenueType, float, float)>;
    using RevenueAddedListener = Engine::Callback<void(RevenueType, float)>;

    // Early start-up step: a new user becomes eligible for the first-purchase event (nothing resets it).
    static void Init();

    // One ad impression: revenue eCPM / 1000 for its format. A negative eCPM is ignored.
    static void AddAdRevenue(float eCPM, AdType adType);
    // One completed purchase, in US dollars.
    static void AddIAPRevenue(float revenue);

    static void AddRevenueChangedListener(const RevenueChangedListener& listener);
    static void RemoveRevenueChangedListener(const RevenueChangedListener& listener);
    static void AddRevenueAddedListener(const RevenueAddedListener& listener);
    static void RemoveRevenueAddedListener(const RevenueAddedListener& listener);

    // Plain totals.
    static float GetTotalRevenue();  // banner + interstitial + rewarded + purchases
    static float GetTotalAdRevenue();
    static float GetTotalPurchased();
    static float IAPRevenue() { return GetTotalPurchased(); }
    static float GetBannerRevenue();
    static float GetInterRevenue();
    static float GetRewardedRevenue();
    // The same sums over the equalised totals.
    static float GetTotalRevenueZerothDayEqualized();
    static float GetTotalRevenueThirdDayEqualized();
    // The amount times today's factor.
    static float GetZerothDayEqualizedRevenue(float amount);
    static float GetThirdDayEqualizedRevenue(float amount);

    // The stored total of that suffix ("", "_Eq0", "_Eq3"); 0 when absent.
    static float GetBannerRevenueRecorded(const std::string& suffix);
    static float GetInterRevenueRecorded(const std::string& suffix);
    static float GetRewardedRevenueRecorded(const std::string& suffix);
    static float GetTotalPurchasedRecorded(const std::string& suffix);

    // The stored plain purchase total is 0.
    static bool IsFirstPurchase();
    static bool GetFirstPurchaseEligibility();
    static void SetFirstPurchaseEligibility(bool eligible);

    // The admin summary: totals, eligibility and today's factors, one labelled line each.
    static std::string GetServiceLog();

    // The milestone name of a level: its cents in decimal ("12" for 0.125).
    static std::string CentsText(float level);

    // Nothing loaded, no listeners. For tests (the stored entries stay).
    static void ResetForTesting();

private:
    static void CheckRevenueEvents(float total, float added);
    static void CheckEqualizedZerothDayRevenueEvents(float total, float added);
    static void CheckEqualizedThirdDayRevenueEvents(float total, float added);
};

}  // namespace Kovrin::Tamber::GameData
