/*
 * Keeps running revenue totals for ads and purchases in three variants: plain, and two weighted by
 * the days since the first open. AddAdRevenue and AddIAPRevenue follow one path: weight the
 * amount, add it to the preferences and the memory copy, compare the totals before and after with
 * the configured levels, then notify listeners. Loaded fills the memory copy on first use, so code
 * that reads totals goes through it, while listener handling uses State directly. The level checks
 * work out the old total as the new one minus the addition, so totals must be updated before them.
 */
#include "Tamber/Revenue/RevenueTracker.h"

#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Ads/AdFlowServices.h"
#include "Tamber/Analytics/AttributionFacades.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Lifecycle/LifecycleSupport.h"
#include "Tamber/Revenue/RevenueSettings.h"
#include "Tamber/UserData/SessionTracker.h"
#include "Tamber/UserData/UserData.h"

namespace Kovrin::Tamber::GameData {

namespace {

using Core::TamberData;
using Engine::PlayerPrefs;
using Internal::RevenueSettings;
using Tools::Internal::ListenerControlExtensions;
using Totals = std::map<AdType, float>;

// The formats that are loaded and summed. Unknown gets a map entry too, but no sum includes it.
constexpr AdType TrackedFormats[] = {AdType::Banner, AdType::Inter, AdType::Rewarded};

// The fullscreen ad controllers sit below this module and add their impressions through their hook.
const bool adRevenueHookSet = [] {
    // The bool exists only so that the lambda runs during static initialisation; setting the hook
    // needs no call to Init.
    Monetization::Internal::AdFlowServices::AddAdRevenue = &RevenueTracker::AddAdRevenue;
    return true;
}();

// The three ad maps and three purchase figures mirror preference entries, and loaded tells whether
// they have been read. The listener lists live here too, so replacing the whole state drops the
// subscriptions as well.
struct TrackerState {
    bool loaded = false;
    Totals adRevenue;
    Totals zerothDayAdRevenue;
    Totals thirdDayAdRevenue;
    float iapRevenue = 0;
    float zerothDayIapRevenue = 0;
    float thirdDayIapRevenue = 0;
    Tools::Listener<RevenueType, float, float> onRevenueChanged;
    Tools::Listener<RevenueType, float> onRevenueAdded;
};

TrackerState& State() {
    static TrackerState state;
    return state;
}

// The key is the prefix, the format's name and the variant's suffix. Changing any of them makes
// the stored total unreachable, and counting starts again from 0.
std::string AdRevenueKey(AdType type, const std::string& suffix) {
    return std::string(RevenueTracker::AD_REVENUE_PREFIX) + ToString(type) + suffix;
}

std::string PurchaseKey(const std::string& suffix) { return RevenueTracker::TOTAL_MONEY_SPENT_KEY + suffix; }

// Returns the entry as it stands, negative values included, unlike AddToStored.
float Recorded(const std::string& key) { return PlayerPrefs::GetFloat(key, 0); }

// Reads the entry (absent and negative count as 0), adds, writes back and gives the new total.
float AddToStored(const std::string& key, float amount) {
    float stored = PlayerPrefs::GetFloat(key, -1);
    if (stored < 0) stored = 0;
    const float total = stored + amount;
    PlayerPrefs::SetFloat(key, total);
    return total;
}

// Reads the preferences once. Later changes made to these entries by other code are not seen until
// the state is reset.
TrackerState& Loaded() {
    TrackerState& s = State();
    if (s.loaded) return s;
    s.loaded = true;
    const auto load = [](Totals& totals, const char* suffix) {
        totals.clear();
        for (AdType type : TrackedFormats) totals[type] = Recorded(AdRevenueKey(type, suffix));
        totals[AdType::Unknown] = 0;
    };
    load(s.adRevenue, RevenueTracker::DEFAULT_REVENUE_TYPE);
    load(s.zerothDayAdRevenue, RevenueTracker::EQUALIZED_ZEROTH_DAY_REVENUE_TYPE);
    load(s.thirdDayAdRevenue, RevenueTracker::EQUALIZED_THIRD_DAY_REVENUE_TYPE);
    s.iapRevenue = Recorded(PurchaseKey(RevenueTracker::DEFAULT_REVENUE_TYPE));
    s.zerothDayIapRevenue = Recorded(PurchaseKey(RevenueTracker::EQUALIZED_ZEROTH_DAY_REVENUE_TYPE));
    s.thirdDayIapRevenue = Recorded(PurchaseKey(RevenueTracker::EQUALIZED_THIRD_DAY_REVENUE_TYPE));
    return s;
}

// With factors 2.0 and 1.5, day 0 gives 2.0, day 1 gives 1.5 and any later day 1. A negative day
// counts as day 0, which also keeps the conversion to an unsigned index from producing a huge
// number.
float DayFactor(const std::vector<float>& factors) {
    int day = Core::SessionTracker::DaysSinceFirstOpen();
    if (day < 0) day = 0;
    return static_cast<std::size_t>(day) < factors.size() ? factors[static_cast<std::size_t>(day)] : 1.0f;
}

// Uses find because operator[] would insert a missing format and can't be called on a const map.
float SumAds(const Totals& totals) {
    float sum = 0;
    for (AdType type : TrackedFormats) {
        const auto it = totals.find(type);
        if (it != totals.end()) sum += it->second;
    }
    return sum;
}

float Format(const Totals& totals, AdType type) {
    const auto it = totals.find(type);
    return it == totals.end() ? 0.0f : it->second;
}

// The old total is excluded and the new one included. For level 5, going from 4 to 5 crosses it
// and going from 5 to 6 does not, so landing exactly on a level reports it at once and not again.
bool Crossed(float previous, float level, float total) { return previous < level && level <= total; }

// How often the step fits into the value, as the integer part of the 32-bit quotient.
long long Multiples(float value, float step) { return static_cast<long long>(std::trunc(value / step)); }

enum class Service { Analytics, Social, Attribution };

void Send(Service service, const std::string& name) {
    switch (service) {
        case Service::Analytics: Analytics::LogEvent(name); break;
        case Service::Social: FacebookSDK::LogEvent(name); break;
        case Service::Attribution: AppsFlyer::LogEvent(name); break;
    }
}

// "Revenue_Reached_<cents><ending>" for every crossed level of the list.
void SendReached(Service service, const std::vector<float>& levels, float previous, float total,
                 const char* ending = "") {
    // Each level is tested by itself, so the order of the list doesn't matter. Going from 0.4 to
    // 1.2 with levels 0.5, 1 and 2 sends "Revenue_Reached_50" and "Revenue_Reached_100".
    for (float level : levels) {
        if (Crossed(previous, level, total))
            Send(service, "Revenue_Reached_" + RevenueTracker::CentsText(level) + ending);
    }
}

// "Revenue_Reached_<name><suffix>" for every crossed entry of the map.
void SendEqualized(Service service, const Core::StrFloatDict& levels, float previous, float total, const char* suffix) {
    // The event takes the entry's name, not its amount, so a level can be changed in the settings
    // while the event name stays.
    for (const auto& [name, level] : levels) {
        if (Crossed(previous, level, total)) Send(service, "Revenue_Reached_" + name + suffix);
    }
}

// Callers must have updated the totals, because the changed listeners receive the new plain total.
// The added listeners run second and get just the amount.
void NotifyListeners(RevenueType type, float added) {
    const TrackerState& s = State();
    ListenerControlExtensions::SafeInvoke(s.onRevenueChanged, type, RevenueTracker::GetTotalRevenue(), added);
    ListenerControlExtensions::SafeInvoke(s.onRevenueAdded, type, added);
}

// to_chars ignores the locale, so the decimal separator is a point everywhere: 1.5 gives "1.50".
// The largest float needs 39 digits before the point, so 64 characters are enough.
std::string TwoDecimals(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

}  // namespace

const char* ToString(RevenueType type) {
    switch (type) {
        case RevenueType::Unknown: return "Unknown";
        case RevenueType::Banner: return "Banner";
        case RevenueType::Inter: return "Inter";
        case RevenueType::Rewarded: return "Rewarded";
        case RevenueType::IAP: return "IAP";
    }
    // Reached by a number outside the enum, which is possible because AddAdRevenue casts an ad
    // type to this type.
    return "Unknown";
}

// Only new users become eligible. Everyone else keeps the stored flag, and an absent flag reads as
// not eligible, so installs with an unknown purchase past send no first-purchase event.
void RevenueTracker::Init() {
    if (Core::UserData::IsNewUser()) SetFirstPurchaseEligibility(true);
}

void RevenueTracker::AddAdRevenue(float eCPM, AdType adType) {
    // A negative value changes nothing and notifies nobody; 0 passes through and still reaches the
    // listeners.
    if (eCPM < 0) return;
    TrackerState& s = Loaded();
    // eCPM is the revenue of a thousand impressions and this call stands for one: 12.5 gives
    // 0.0125.
    const float revenue = eCPM / 1000.0f;
    // The factor of the current day is applied once, at the time of adding. Amounts already stored
    // are not weighted again when the day changes.
    const float zeroth = GetZerothDayEqualizedRevenue(revenue);
    const float third = GetThirdDayEqualizedRevenue(revenue);
    s.adRevenue[adType] = AddToStored(AdRevenueKey(adType, DEFAULT_REVENUE_TYPE), revenue);
    s.zerothDayAdRevenue[adType] = AddToStored(AdRevenueKey(adType, EQUALIZED_ZEROTH_DAY_REVENUE_TYPE), zeroth);
    s.thirdDayAdRevenue[adType] = AddToStored(AdRevenueKey(adType, EQUALIZED_THIRD_DAY_REVENUE_TYPE), third);

    CheckRevenueEvents(GetTotalRevenue(), revenue);
    CheckEqualizedZerothDayRevenueEvents(GetTotalRevenueZerothDayEqualized(), zeroth);
    CheckEqualizedThirdDayRevenueEvents(GetTotalRevenueThirdDayEqualized(), third);
    // The cast needs both enums to give the ad formats the same numbers. Reordering one alone
    // would make listeners such as SessionSummarizer::AddSessionRevenue book revenue under the
    // wrong type.
    NotifyListeners(static_cast<RevenueType>(static_cast<int>(adType)), revenue);
}

void RevenueTracker::AddIAPRevenue(float revenue) {
    TrackerState& s = Loaded();
    // Must run before the purchase is stored: IsFirstPurchase tests whether the stored total is 0,
    // which the additions below change.
    if (IsFirstPurchase() && GetFirstPurchaseEligibility()) {
        Analytics::LogEvent(
            "time_to_first_purchase",
            {EventParam("SinceFirstOpen", static_cast<std::int32_t>(Core::SessionTracker::DaysSinceFirstOpen())),
             EventParam("SinceFirstOpenActive", TwoDecimals(Core::SessionTracker::TotalTimeSpent() / 3600.0f))});
    }
    const float zeroth = GetZerothDayEqualizedRevenue(revenue);
    const float third = GetThirdDayEqualizedRevenue(revenue);
    s.iapRevenue = AddToStored(PurchaseKey(DEFAULT_REVENUE_TYPE), revenue);
    s.zerothDayIapRevenue = AddToStored(PurchaseKey(EQUALIZED_ZEROTH_DAY_REVENUE_TYPE), zeroth);
    s.thirdDayIapRevenue = AddToStored(PurchaseKey(EQUALIZED_THIRD_DAY_REVENUE_TYPE), third);

    CheckRevenueEvents(GetTotalRevenue(), revenue);
    CheckEqualizedZerothDayRevenueEvents(GetTotalRevenueZerothDayEqualized(), zeroth);
    CheckEqualizedThirdDayRevenueEvents(GetTotalRevenueThirdDayEqualized(), third);
    // Comes after the total has been updated, so the property includes this purchase.
    Analytics::SetUserProperty("totalPurchased", static_cast<double>(s.iapRevenue));
    NotifyListeners(RevenueType::IAP, revenue);
}

void RevenueTracker::CheckRevenueEvents(float total, float added) {
    const TamberData& settings = RevenueSettings();
    const float previous = total - added;
    SendReached(Service::Analytics, settings.FirebaseRevenueEventLevels, previous, total);
    SendReached(Service::Social, settings.FacebookRevenueEventLevels, previous, total);
    SendReached(Service::Attribution, settings.AppsflyerRevenueEventLevels, previous, total);

    for (float step : settings.FirebaseRecurringRevenueEventLevels) {
        // At most one event goes out per step and addition. With a step of 0.5, going from 0.9 to
        // 1.6 raises the count from 1 to 3 but sends one event. A step of 0 is skipped because it
        // would be a divisor.
        if (step == 0 || Multiples(total, step) <= Multiples(previous, step)) continue;
        Analytics::LogEvent("Revenue_Recurred_" + CentsText(step), {EventParam("revenue", total)});
    }
    for (float step : settings.AppsflyerRecurringRevenueEventLevels) {
        if (step == 0 || Multiples(total, step) <= Multiples(previous, step)) continue;
        AppsFlyer::LogEvent("Revenue_Recurred_" + CentsText(step));
    }

    // The rewarded total already includes the current addition, so the first paid rewarded ad can
    // itself trigger these events. Levels passed while that total was still 0 are not made up for
    // later.
    if (GetRewardedRevenue() > 0) {
        SendReached(Service::Analytics, settings.FirebaseRevenueWithRewardedEventLevels, previous, total, "_Rwd");
        SendReached(Service::Attribution, settings.AppsflyerRevenueWithRewardedEventLevels, previous, total, "_Rwd");
    }
}

// Total and addition must both carry the zeroth-day weighting, since their difference serves as
// the old total.
void RevenueTracker::CheckEqualizedZerothDayRevenueEvents(float total, float added) {
    const TamberData& settings = RevenueSettings();
    SendEqualized(Service::Analytics, settings.FirebaseEqualizedRevenueEventLevels, total - added, total,
                  EQUALIZED_ZEROTH_DAY_REVENUE_TYPE);
    SendEqualized(Service::Attribution, settings.AppsflyerEqualizedRevenueEventLevels, total - added, total,
                  EQUALIZED_ZEROTH_DAY_REVENUE_TYPE);
}

// Uses the filtered level lists, matching the filtered factors that GetThirdDayEqualizedRevenue
// applies.
void RevenueTracker::CheckEqualizedThirdDayRevenueEvents(float total, float added) {
    const TamberData& settings = RevenueSettings();
    SendEqualized(Service::Analytics, settings.FirebaseEqualizedFilteredRevenueEventLevels, total - added, total,
                  EQUALIZED_THIRD_DAY_REVENUE_TYPE);
    SendEqualized(Service::Attribution, settings.AppsflyerEqualizedFilteredRevenueEventLevels, total - added, total,
                  EQUALIZED_THIRD_DAY_REVENUE_TYPE);
}

// A level of 0.99 gives "99", and 0.125 gives 12.5 and so "12". Levels that round to the same
// number of cents share one event name.
std::string RevenueTracker::CentsText(float level) {
    // The product stays a 32-bit float (volatile keeps any wider intermediate out), and the current rounding mode,
    // to nearest with ties to even, makes the integer.
    volatile float cents = level * 100.0f;
    return std::to_string(static_cast<long long>(std::nearbyint(cents)));
}

// The listener methods don't load the totals, so subscribing reads no preferences.
void RevenueTracker::AddRevenueChangedListener(const RevenueChangedListener& listener) {
    State().onRevenueChanged += listener;
}
void RevenueTracker::RemoveRevenueChangedListener(const RevenueChangedListener& listener) {
    State().onRevenueChanged -= listener;
}
void RevenueTracker::AddRevenueAddedListener(const RevenueAddedListener& listener) {
    State().onRevenueAdded += listener;
}
void RevenueTracker::RemoveRevenueAddedListener(const RevenueAddedListener& listener) {
    State().onRevenueAdded -= listener;
}

float RevenueTracker::GetTotalRevenue() { return GetTotalAdRevenue() + GetTotalPurchased(); }
float RevenueTracker::GetTotalAdRevenue() { return SumAds(Loaded().adRevenue); }
float RevenueTracker::GetTotalPurchased() { return Loaded().iapRevenue; }
float RevenueTracker::GetBannerRevenue() { return Format(Loaded().adRevenue, AdType::Banner); }
float RevenueTracker::GetInterRevenue() { return Format(Loaded().adRevenue, AdType::Inter); }
float RevenueTracker::GetRewardedRevenue() { return Format(Loaded().adRevenue, AdType::Rewarded); }

// Adds ads and purchases of the same weighting; mixing variants would spoil the old total that the
// level checks derive.
float RevenueTracker::GetTotalRevenueZerothDayEqualized() {
    const TrackerState& s = Loaded();
    return SumAds(s.zerothDayAdRevenue) + s.zerothDayIapRevenue;
}

float RevenueTracker::GetTotalRevenueThirdDayEqualized() {
    const TrackerState& s = Loaded();
    return SumAds(s.thirdDayAdRevenue) + s.thirdDayIapRevenue;
}

float RevenueTracker::GetZerothDayEqualizedRevenue(float amount) {
    return amount * DayFactor(RevenueSettings().RevenueEqualizerFactors);
}

float RevenueTracker::GetThirdDayEqualizedRevenue(float amount) {
    return amount * DayFactor(RevenueSettings().FilteredRevenueEqualizerFactors);
}

// The recorded getters bypass the memory copy and read the preferences, with the suffix choosing
// the variant.
float RevenueTracker::GetBannerRevenueRecorded(const std::string& suffix) {
    return Recorded(AdRevenueKey(AdType::Banner, suffix));
}
float RevenueTracker::GetInterRevenueRecorded(const std::string& suffix) {
    return Recorded(AdRevenueKey(AdType::Inter, suffix));
}
float RevenueTracker::GetRewardedRevenueRecorded(const std::string& suffix) {
    return Recorded(AdRevenueKey(AdType::Rewarded, suffix));
}
float RevenueTracker::GetTotalPurchasedRecorded(const std::string& suffix) { return Recorded(PurchaseKey(suffix)); }

// An absent entry reads as 0, so it counts as no purchase yet.
bool RevenueTracker::IsFirstPurchase() { return GetTotalPurchasedRecorded(DEFAULT_REVENUE_TYPE) == 0; }

bool RevenueTracker::GetFirstPurchaseEligibility() {
    return PlayerPrefs::GetInt(FIRST_PURCHASE_ELIGIBILITY_KEY, 0) == 1;
}

void RevenueTracker::SetFirstPurchaseEligibility(bool eligible) {
    PlayerPrefs::SetInt(FIRST_PURCHASE_ELIGIBILITY_KEY, eligible ? 1 : 0);
}

std::string RevenueTracker::GetServiceLog() {
    using Core::Internal::FloatText;
    std::string text;
    text += "total revenue: " + FloatText(GetTotalRevenue());
    text += "\nad revenue: " + FloatText(GetTotalAdRevenue());
    text += "\niap revenue: " + FloatText(GetTotalPurchased());
    text += "\nbanner revenue: " + FloatText(GetBannerRevenue());
    text += "\ninter revenue: " + FloatText(GetInterRevenue());
    text += "\nrewarded revenue: " + FloatText(GetRewardedRevenue());
    text += std::string("\nfirst purchase eligibility: ") + (GetFirstPurchaseEligibility() ? "True" : "False");
    text += "\nzeroth day equalized revenue: " + FloatText(GetTotalRevenueZerothDayEqualized());
    text += "\nthird day equalized revenue: " + FloatText(GetTotalRevenueThirdDayEqualized());
    // Weighting an amount of 1 gives the factor itself.
    text += "\ncurrent zeroth day factor: " + FloatText(GetZerothDayEqualizedRevenue(1));
    text += "\ncurrent third day factor: " + FloatText(GetThirdDayEqualizedRevenue(1));
    return text;
}

// Drops the listeners and the memory copy but not the preferences, so the next read loads the
// stored totals again. The ad revenue hook stays set, as it lies outside this state.
void RevenueTracker::ResetForTesting() { State() = TrackerState{}; }

namespace {
const Core::StaticStateReset resetForTesting{&RevenueTracker::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::GameData
