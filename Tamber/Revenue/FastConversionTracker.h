#pragma once
// Early signs of a valuable user. On every platform the analytics, social app-events and attribution services get
// "first_iap_completed" once the purchase revenue reaches the purchase milestone. On iOS, with conversion-value
// measurement on ("TamberData" IsSKANActive), the install's conversion value also grows: 1 for the progress
// milestone, 2 for the purchase milestone, 4 for every total-revenue milestone crossed; each new value goes to the
// platform's tracking service (NativeConsentManager::UpdateConversionValue).
//
// The milestones are copied from the settings record into the preferences the first time and never refreshed from
// later settings. A milestone already reached at start-up is not watched again, so nothing is added twice across
// restarts. The progress milestone counts when the progress reaches or passes it (the game raises the progress
// from 0 straight to 2 on the first win, so a skipped value must still count). Static, main thread only.

#include <vector>

namespace Kovrin::Tamber::GameData {

enum class RevenueType : int;

}  // namespace Kovrin::Tamber::GameData

namespace Kovrin::Tamber::GameData::Internal {

class FastConversionTracker {
public:
    FastConversionTracker() = delete;

    static constexpr const char* PROGRESS_KEY = "DUZ.SKAdNetworkProgress";
    static constexpr const char* IAP_REVENUE_KEY = "DUZ.SKAdNetworkIAPRevenue";
    static constexpr const char* TOTAL_REVENUE_KEY = "DUZ.SKAdNetworkTotalRevenue";
    static constexpr const char* CONVERSION_VALUE_KEY = "DUZ.SKAdConversionValue";

    // Late start-up step.
    static void Init();

    // Progress listener of the progress milestone.
    static void CheckProgress(int progress);
    // Revenue-changed listeners of the purchase and total-revenue milestones.
    static void CheckIAPPurchase(RevenueType type, float totalRevenue, float newRevenue);
    static void CheckTotalRevenue(RevenueType type, float newTotalRevenue, float revenueAdded);
    static void AddConversionValue(int addition);

    static bool HasKeyProgressLevel();
    static void SaveProgressLevel(int level);
    static int GetProgressLevel();
    static bool HasKeyIAPRevenueThreshold();
    static void SaveIAPRevenueThreshold(float threshold);
    static float GetIAPRevenueThreshold();
    static bool HasKeyTotalRevenueThresholds();
    static void SaveTotalRevenueThresholds(const std::vector<float>& thresholds);
    static std::vector<float> GetTotalRevenueThresholds();
    static int GetConversionValue();
    static void SetConversionValue(int value);

    // Listeners removed, milestones forgotten. For tests (the stored entries stay).
    static void ResetForTesting();

private:
    static void SetUpProgress();
    static void SetUpTotalRevenue();
    static void SetUpPurchase();
};

}  // namespace Kovrin::Tamber::GameData::Internal
