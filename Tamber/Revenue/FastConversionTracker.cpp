/*
 * Watches a progress, a purchase and a total-revenue milestone and turns each one reached into
 * events or a higher conversion value. Each set-up method stores the milestone if no entry exists,
 * loads it into the shared state and subscribes a listener only while the milestone is still
 * ahead. The listeners unsubscribe themselves once they have nothing left to watch. Additions meet
 * in AddConversionValue, which builds on the value kept in the preferences.
 */
#include "Tamber/Revenue/FastConversionTracker.h"

#include <string>
#include <vector>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/AttributionFacades.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/Privacy/NativeConsentManager.h"
#include "Tamber/Revenue/RevenueSettings.h"
#include "Tamber/Revenue/RevenueTracker.h"
#include "Tamber/UserData/UserData.h"

namespace Kovrin::Tamber::GameData::Internal {

namespace {

using Core::TamberData;
using Engine::PlayerPrefs;

// Loaded copies of the stored milestones. The listeners compare against these, so a revenue change
// doesn't parse the stored list again.
struct ConversionState {
    int progressLevel = 0;
    float iapRevenueThreshold = 0;
    std::vector<float> totalRevenueThresholds;
};

ConversionState& State() {
    static ConversionState state;
    return state;
}

bool IsIos() { return Engine::Application::Platform() == Engine::RuntimePlatform::IPhonePlayer; }

}  // namespace

// The platform is tested here and in CheckIAPPurchase, but not in AddConversionValue, so a new
// caller of that method has to test it too.
void FastConversionTracker::Init() {
    if (IsIos() && RevenueSettings().IsSKANActive) {
        SetUpProgress();
        SetUpTotalRevenue();
    }
    SetUpPurchase();
}

void FastConversionTracker::SetUpProgress() {
    // Presence of the key decides, not its value: a stored 0 is kept as well.
    if (!HasKeyProgressLevel()) SaveProgressLevel(RevenueSettings().SKAdNetworkProgressThreshold);
    State().progressLevel = GetProgressLevel();
    if (Core::UserData::GetProgress() < State().progressLevel) {
        Core::UserData::AddProgressListener(ENGINE_STATIC_CALLBACK(FastConversionTracker::CheckProgress));
    }
}

void FastConversionTracker::CheckProgress(int progress) {
    // Reaching or passing the milestone counts: progress may jump over it.
    if (progress < State().progressLevel) return;
    AddConversionValue(1);
    // The listener leaves during its own call, which keeps the 1 from being added again on later
    // progress.
    Core::UserData::RemoveProgressListener(ENGINE_STATIC_CALLBACK(FastConversionTracker::CheckProgress));
}

void FastConversionTracker::SetUpTotalRevenue() {
    if (!HasKeyTotalRevenueThresholds()) SaveTotalRevenueThresholds(RevenueSettings().SKAdNetworkRevenueLevels);
    ConversionState& s = State();
    s.totalRevenueThresholds = GetTotalRevenueThresholds();
    // The last entry is taken as the highest, so the list has to be ascending. The empty test
    // comes first because back() needs at least one element.
    if (!s.totalRevenueThresholds.empty() && RevenueTracker::GetTotalRevenue() < s.totalRevenueThresholds.back()) {
        RevenueTracker::AddRevenueChangedListener(ENGINE_STATIC_CALLBACK(FastConversionTracker::CheckTotalRevenue));
    }
}

void FastConversionTracker::CheckTotalRevenue(RevenueType, float newTotalRevenue, float revenueAdded) {
    const std::vector<float> thresholds = State().totalRevenueThresholds;
    const float previous = newTotalRevenue - revenueAdded;
    for (float threshold : thresholds) {
        // The old total is included and the new one is not. With thresholds 1, 5 and 10, going
        // from 0.5 to 6 adds 4 twice. Going from 4 to exactly 5 adds nothing yet; the next step,
        // from 5 to 6, does.
        if (previous <= threshold && threshold < newTotalRevenue) AddConversionValue(4);
    }
    // Strictly greater, to match the loop: a total equal to the last threshold has not counted it
    // yet, so the listener stays.
    if (thresholds.empty() || newTotalRevenue > thresholds.back()) {
        RevenueTracker::RemoveRevenueChangedListener(ENGINE_STATIC_CALLBACK(FastConversionTracker::CheckTotalRevenue));
    }
}

void FastConversionTracker::SetUpPurchase() {
    if (!HasKeyIAPRevenueThreshold()) SaveIAPRevenueThreshold(RevenueSettings().SKAdNetworkIAPRevenueThreshold);
    State().iapRevenueThreshold = GetIAPRevenueThreshold();
    if (RevenueTracker::IAPRevenue() < State().iapRevenueThreshold) {
        RevenueTracker::AddRevenueChangedListener(ENGINE_STATIC_CALLBACK(FastConversionTracker::CheckIAPPurchase));
    }
}

// The amounts passed in are ignored in favour of the tracker's purchase total, which AddIAPRevenue
// updates before it notifies. With a milestone of 10, purchases of 4 and 7 send the events at the
// second.
void FastConversionTracker::CheckIAPPurchase(RevenueType type, float, float) {
    if (type != RevenueType::IAP || RevenueTracker::IAPRevenue() < State().iapRevenueThreshold) return;
    Analytics::LogEvent("first_iap_completed");
    FacebookSDK::LogEvent("first_iap_completed");
    AppsFlyer::LogEvent("first_iap_completed");
    if (IsIos() && RevenueSettings().IsSKANActive) AddConversionValue(2);
    RevenueTracker::RemoveRevenueChangedListener(ENGINE_STATIC_CALLBACK(FastConversionTracker::CheckIAPPurchase));
}

void FastConversionTracker::AddConversionValue(int addition) {
    if (!RevenueSettings().IsSKANActive) return;
    // The sum stays readable: a value of 10 means the purchase milestone (2) and two revenue
    // thresholds (8), without the progress milestone.
    const int value = GetConversionValue() + addition;
    Privacy::NativeConsentManager::UpdateConversionValue(value);
    SetConversionValue(value);
    Core::Log::Info(Core::Internal::Tag::DATA, "New SKAN value is: " + std::to_string(value));
}

bool FastConversionTracker::HasKeyProgressLevel() { return PlayerPrefs::HasKey(PROGRESS_KEY); }
void FastConversionTracker::SaveProgressLevel(int level) { PlayerPrefs::SetInt(PROGRESS_KEY, level); }
int FastConversionTracker::GetProgressLevel() { return PlayerPrefs::GetInt(PROGRESS_KEY, 0); }

bool FastConversionTracker::HasKeyIAPRevenueThreshold() { return PlayerPrefs::HasKey(IAP_REVENUE_KEY); }
void FastConversionTracker::SaveIAPRevenueThreshold(float threshold) {
    PlayerPrefs::SetFloat(IAP_REVENUE_KEY, threshold);
}
float FastConversionTracker::GetIAPRevenueThreshold() { return PlayerPrefs::GetFloat(IAP_REVENUE_KEY, 0); }

bool FastConversionTracker::HasKeyTotalRevenueThresholds() { return PlayerPrefs::HasKey(TOTAL_REVENUE_KEY); }
// The whole list is kept as JSON text in one string entry, which GetTotalRevenueThresholds parses
// back.
void FastConversionTracker::SaveTotalRevenueThresholds(const std::vector<float>& thresholds) {
    PlayerPrefs::SetString(TOTAL_REVENUE_KEY, Tools::TamberJson::Serialize(thresholds));
}
std::vector<float> FastConversionTracker::GetTotalRevenueThresholds() {
    try {
        return Tools::TamberJson::Deserialize<std::vector<float>>(PlayerPrefs::GetString(TOTAL_REVENUE_KEY, ""));
    } catch (...) {
        // A damaged entry watches nothing, as an empty list does.
        return {};
    }
}

int FastConversionTracker::GetConversionValue() { return PlayerPrefs::GetInt(CONVERSION_VALUE_KEY, 0); }
void FastConversionTracker::SetConversionValue(int value) { PlayerPrefs::SetInt(CONVERSION_VALUE_KEY, value); }

// The removals run whether or not each listener is subscribed, since some may never have been
// added or may have left by themselves.
void FastConversionTracker::ResetForTesting() {
    Core::UserData::RemoveProgressListener(ENGINE_STATIC_CALLBACK(FastConversionTracker::CheckProgress));
    RevenueTracker::RemoveRevenueChangedListener(ENGINE_STATIC_CALLBACK(FastConversionTracker::CheckTotalRevenue));
    RevenueTracker::RemoveRevenueChangedListener(ENGINE_STATIC_CALLBACK(FastConversionTracker::CheckIAPPurchase));
    State() = ConversionState{};
}

namespace {
const Core::StaticStateReset resetForTesting{&FastConversionTracker::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::GameData::Internal
