// The purchase milestone on every platform, and the conversion value of an iOS build (a forced platform) from the
// progress, purchase and total-revenue milestones, frozen in the preferences at the first start.

#include <memory>
#include <string>
#include <vector>

#include "Tamber/Privacy/NativeConsentManager.h"
#include "Tamber/Revenue/FastConversionTracker.h"
#include "Tamber/Revenue/RevenueTracker.h"
#include "tests/tamber_revenue/RevenueFixture.h"

namespace {

using namespace Kovrin::Tamber::GameData;
using Internal::FastConversionTracker;
using Kovrin::Tamber::Core::UserData;
using RevenueTesting::RevenueTest;

// The platform's tracking service, keeping the conversion values it is given.
class RecordingConsent : public Kovrin::Tamber::Privacy::Internal::NativeConsentPlaceholder {
public:
    explicit RecordingConsent(std::vector<int>& values) : _values(values) {}
    void UpdateConversionValue(int value) override { _values.push_back(value); }

private:
    std::vector<int>& _values;
};

class FastConversionTest : public RevenueTest {
protected:
    FastConversionTest() {
        settings->IsSKANActive = true;
        settings->SKAdNetworkProgressThreshold = 1;
        settings->SKAdNetworkIAPRevenueThreshold = 1.0f;
        settings->SKAdNetworkRevenueLevels = {0.01f, 0.02f, 5.0f};
    }
    void StartOn(Engine::RuntimePlatform runtime) {
        platform = runtime;
        Restart(60);
        Kovrin::Tamber::Privacy::NativeConsentManager::SetInstanceForTesting(
            std::make_shared<RecordingConsent>(updates));
        FastConversionTracker::Init();
    }
    std::vector<int> updates;
};

TEST_F(FastConversionTest, AndroidSendsOnlyTheFirstPurchaseEvent) {
    StartOn(Engine::RuntimePlatform::Android);
    UserData::SetProgress(2);
    RevenueTracker::AddAdRevenue(30, AdType::Rewarded);  // crosses two revenue levels
    RevenueTracker::AddIAPRevenue(0.5f);
    EXPECT_TRUE(With("event:first_iap_completed").empty());
    RevenueTracker::AddIAPRevenue(0.6f);  // purchase revenue reaches 1
    EXPECT_EQ(Count("event:first_iap_completed()"), 1);
    EXPECT_EQ(Count("fb:first_iap_completed"), 1);
    EXPECT_EQ(Count("af:first_iap_completed()"), 1);
    RevenueTracker::AddIAPRevenue(1.0f);
    EXPECT_EQ(Count("event:first_iap_completed()"), 1);
    EXPECT_EQ(FastConversionTracker::GetConversionValue(), 0);
    EXPECT_TRUE(updates.empty());
}

TEST_F(FastConversionTest, OnIosEachMilestoneAddsItsShareOnce) {
    StartOn(Engine::RuntimePlatform::IPhonePlayer);
    // The first win raises the progress from 0 straight to 2: a milestone of 1 still counts, once.
    UserData::SetProgress(2);
    UserData::SetProgress(3);
    EXPECT_EQ(FastConversionTracker::GetConversionValue(), 1);
    // One addition crossing two revenue milestones adds 4 for each.
    RevenueTracker::AddAdRevenue(30, AdType::Rewarded);
    EXPECT_EQ(FastConversionTracker::GetConversionValue(), 9);
    // The purchase milestone adds 2 (and the purchase crosses nothing else).
    RevenueTracker::AddIAPRevenue(1.0f);
    EXPECT_EQ(FastConversionTracker::GetConversionValue(), 11);
    EXPECT_EQ(updates, (std::vector<int>{1, 5, 9, 11}));
    EXPECT_TRUE(log.Contains("TAMBER/DATA: New SKAN value is: 11"));

    // Reached milestones are not watched again in the next run; the stored milestones outlive new settings.
    settings->SKAdNetworkRevenueLevels = {100.0f};
    settings->SKAdNetworkIAPRevenueThreshold = 50.0f;
    StartOn(Engine::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(FastConversionTracker::GetTotalRevenueThresholds(), (std::vector<float>{0.01f, 0.02f, 5.0f}));
    EXPECT_FLOAT_EQ(FastConversionTracker::GetIAPRevenueThreshold(), 1.0f);
    RevenueTracker::AddIAPRevenue(4.0f);  // total 5.03 crosses the last milestone
    EXPECT_EQ(FastConversionTracker::GetConversionValue(), 15);
    RevenueTracker::AddIAPRevenue(100.0f);
    EXPECT_EQ(FastConversionTracker::GetConversionValue(), 15);
    EXPECT_TRUE(With("event:first_iap_completed").empty());
}

TEST_F(FastConversionTest, APurchaseMilestoneOfZeroIsNeverWatched) {
    settings->SKAdNetworkIAPRevenueThreshold = 0.0f;
    StartOn(Engine::RuntimePlatform::Android);
    RevenueTracker::AddIAPRevenue(1.0f);
    EXPECT_TRUE(With("event:first_iap_completed").empty());
}

}  // namespace
