/*
 * Drives the player's classes from callbacks. Init restores the stored class and the daily lists,
 * then hooks the private handlers to ad loads, revenue additions, pauses, session starts and
 * attribution data. The handlers share one ClassificationState and change the classes through
 * SetEarlyClass and SetEcpmClass, which report only real changes. Init has to run before revenue
 * arrives, since it registers AddRevenue and opens the day entry that AddRevenue adds to.
 */
#include "Tamber/Revenue/UserClassification.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/AttributionFacades.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Lifecycle/LifecycleSupport.h"
#include "Tamber/Ads/AdCallbacks.h"
#include "Tamber/OnlineServices/GeoLocation.h"
#include "Tamber/Revenue/RevenueTracker.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/Tools/PreciseLocale.h"
#include "Tamber/UserData/SessionTracker.h"

namespace Kovrin::Tamber::GameData {

namespace {

using Core::SessionTracker;
using Engine::PlayerPrefs;

// days[i] and revenues[i] describe the same day, so both vectors must grow and be cut together.
// ecpmClass is not stored and starts as Low in every run, unlike earlyClass, which Init reads
// back.
struct ClassificationState {
    EarlyUserClass earlyClass = EarlyUserClass::None;
    UserEcpmClass ecpmClass = UserEcpmClass::Low;
    std::vector<int> days;
    std::vector<float> revenues;
};

ClassificationState& State() {
    static ClassificationState state;
    return state;
}

// Default for a missing first-fill entry. Being negative, it passes the < 0 test in Init, while a
// recorded fill of 0 does not, so an ad worth nothing still counts as the first one.
constexpr float AbsentRevenue = std::numeric_limits<float>::lowest();

template <class T>
std::vector<T> LoadList(const char* key) {
    if (!PlayerPrefs::HasKey(key)) return {};
    try {
        return Tools::TamberJson::Deserialize<std::vector<T>>(PlayerPrefs::GetString(key));
    } catch (...) {
        // A damaged list starts over rather than keeping the start-up step from finishing.
        return {};
    }
}

std::string Lower(std::string text) {
    // tolower is undefined for negative values other than EOF, so each byte goes through unsigned
    // char first.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The stored geolocation's country while it is fresh, else the device region.
std::string Country() {
    if (Tools::GeoLocation::IsFresh()) return Lower(Tools::GeoLocation::GetLocationData().CountryCode);
    return Lower(Tools::PreciseLocale::GetRegion());
}

bool HoldsSubscription() { return UserClassification::SubscriptionCheck && UserClassification::SubscriptionCheck(); }

}  // namespace

const char* ToString(EarlyUserClass value) {
    switch (value) {
        case EarlyUserClass::None: return "None";
        case EarlyUserClass::Normal: return "Normal";
        case EarlyUserClass::Potential: return "Potential";
        case EarlyUserClass::Buyer: return "Buyer";
        case EarlyUserClass::Subscriber: return "Subscriber";
    }
    return "None";
}

void UserClassification::Init() {
    ClassificationState& s = State();
    // Hooked only while no fill is recorded. The handler stores the revenue and removes itself, so
    // a later run that finds 0 or more does not evaluate again.
    if (PlayerPrefs::GetFloat(FIRST_REWARDED_REVENUE_KEY, AbsentRevenue) < 0) {
        Monetization::AdCallbacks::AddPersistentRewardedAdLoadListener(
            ENGINE_STATIC_CALLBACK(UserClassification::EvaluateFirstRewardedFill));
    }
    if (PlayerPrefs::GetFloat(FIRST_INTERSTITIAL_REVENUE_KEY, AbsentRevenue) < 0) {
        Monetization::AdCallbacks::AddPersistentInterstitialAdLoadListener(
            ENGINE_STATIC_CALLBACK(UserClassification::EvaluateFirstInterFill));
    }
    // The return leaves the lists empty and the revenue, pause, session and campaign handlers
    // unregistered. The fill listeners added above remain but cannot alter the early class,
    // because EvaluateFirstRewardedFill replaces only None and Normal.
    if (RevenueTracker::GetTotalPurchased() > 0) {
        // Not stored, and no daily revenue in this run.
        s.earlyClass = HoldsSubscription() ? EarlyUserClass::Subscriber : EarlyUserClass::Buyer;
        Analytics::SetUserProperty("e_class", std::to_string(static_cast<int>(s.earlyClass)));
        return;
    }
    s.days = LoadList<int>(DAYS_KEY);
    s.revenues = LoadList<float>(REVENUE_KEY);
    // The lists are kept in step; a pair of stored lists that are not (written by hand, damaged) is cut to the
    // shorter one, so that a day never meets the revenue of another.
    const std::size_t common = std::min(s.days.size(), s.revenues.size());
    s.days.resize(common);
    s.revenues.resize(common);
    // Assigned directly, so restoring the class neither rewrites the entry nor sends the property.
    s.earlyClass = static_cast<EarlyUserClass>(PlayerPrefs::GetInt(EARLY_CLASS_KEY, 0));
    RevenueTracker::AddRevenueAddedListener(ENGINE_STATIC_CALLBACK(UserClassification::AddRevenue));
    Core::AppPauseTracker::AddPersistentPauseStateChangedListener(
        ENGINE_STATIC_CALLBACK(UserClassification::SaveDataOrEvaluateNewDay));

    // With 19 sessions at start the handlers are hooked, and the class turns Normal at the session
    // start that finds a count of 21. With 20 it turns Normal right here, replacing even a stored
    // Potential.
    if (SessionTracker::GetSessionCount() < SESSION_LIMIT) {
        AppsFlyer::AddConversionListener(ENGINE_STATIC_CALLBACK(UserClassification::OnConversionData));
        SessionTracker::AddSessionStartListener(ENGINE_STATIC_CALLBACK(UserClassification::CheckSessionLimit));
    } else {
        SetEarlyClass(EarlyUserClass::Normal);
    }
    // Runs after the lists are restored, because it decides from their last day whether to
    // continue that entry or open a new one.
    EvaluateNewDay();
}

EarlyUserClass UserClassification::EarlyClass() { return State().earlyClass; }
UserEcpmClass UserClassification::EcpmClass() { return State().ecpmClass; }
const std::vector<int>& UserClassification::Days() { return State().days; }
const std::vector<float>& UserClassification::Revenues() { return State().revenues; }

// An unchanged value returns early, so repeated triggers cause no second write and no second
// property.
void UserClassification::SetEarlyClass(EarlyUserClass value) {
    ClassificationState& s = State();
    if (value == s.earlyClass) return;
    s.earlyClass = value;
    PlayerPrefs::SetInt(EARLY_CLASS_KEY, static_cast<int>(value));
    Analytics::SetUserProperty("e_class", std::to_string(static_cast<int>(value)));
}

void UserClassification::SetEcpmClass(UserEcpmClass value) {
    ClassificationState& s = State();
    if (value == s.ecpmClass) return;
    // The state starts as Low, so a first grade of Low never gets this far and sends no property.
    s.ecpmClass = value;
    Analytics::SetUserProperty("ecpm_class", std::to_string(static_cast<int>(value)));
}

void UserClassification::SetPurchaserClass() {
    SetEarlyClass(HoldsSubscription() ? EarlyUserClass::Subscriber : EarlyUserClass::Buyer);
}

void UserClassification::CheckCampaign(std::string_view campaignName) {
    if (!campaignName.empty() && campaignName.find("purchase") != std::string_view::npos) {
        SetEarlyClass(EarlyUserClass::Potential);
    }
}

void UserClassification::CheckSessionLimit() {
    if (SessionTracker::GetSessionCount() > SESSION_LIMIT) SetEarlyClass(EarlyUserClass::Normal);
}

// Only the first two thresholds are read, as low and high, so they must be in ascending order.
// With {0.05, 0.10}, a revenue of 0.03 grades Low and returns 0.05, 0.07 grades Mid and returns
// 0.05, and 0.12 grades High and returns 0.10. A single threshold is returned without touching the
// eCPM class.
float UserClassification::GetThreshold(float revenue, const std::vector<float>* thresholds) {
    if (!thresholds || thresholds->empty()) return DEFAULT_THRESHOLD;
    if (thresholds->size() == 1) return (*thresholds)[0];
    const float low = (*thresholds)[0];
    const float high = (*thresholds)[1];
    if (revenue >= high) {
        SetEcpmClass(UserEcpmClass::High);
        return high;
    }
    SetEcpmClass(revenue >= low ? UserEcpmClass::Mid : UserEcpmClass::Low);
    return low;
}

void UserClassification::EvaluateFirstRewardedFill(float revenue) {
    const std::optional<std::vector<float>> levels = Core::TamberData::GetEarlyClassRewardedLevels(Country());
    // The pointer refers into levels, which therefore has to outlive the call; null selects the
    // default threshold.
    const float threshold = GetThreshold(revenue, levels ? &*levels : nullptr);
    const EarlyUserClass current = State().earlyClass;
    // With a threshold of 0.05, a fill of 0.07 turns None or Normal into Potential, while 0.03
    // turns only None into Normal. A Buyer or Subscriber keeps the class either way.
    if (revenue > threshold) {
        if (current == EarlyUserClass::None || current == EarlyUserClass::Normal) {
            SetEarlyClass(EarlyUserClass::Potential);
        }
    } else if (current == EarlyUserClass::None) {
        SetEarlyClass(EarlyUserClass::Normal);
    }
    PlayerPrefs::SetFloat(FIRST_REWARDED_REVENUE_KEY, revenue);
    Analytics::LogEvent("first_ad_fill", {EventParam("value", revenue), EventParam("type", "Rewarded")});
    Monetization::AdCallbacks::RemovePersistentRewardedAdLoadListener(
        ENGINE_STATIC_CALLBACK(UserClassification::EvaluateFirstRewardedFill));
}

// Records and reports the fill without touching either class.
void UserClassification::EvaluateFirstInterFill(float revenue) {
    PlayerPrefs::SetFloat(FIRST_INTERSTITIAL_REVENUE_KEY, revenue);
    Analytics::LogEvent("first_ad_fill", {EventParam("value", revenue), EventParam("type", "Inter")});
    Monetization::AdCallbacks::RemovePersistentInterstitialAdLoadListener(
        ENGINE_STATIC_CALLBACK(UserClassification::EvaluateFirstInterFill));
}

void UserClassification::AddRevenue(RevenueType type, float amount) {
    if (type == RevenueType::IAP) {
        SetPurchaserClass();
        return;
    }
    std::vector<float>& revenues = State().revenues;
    // The newest entry takes the amount, so revenue earned after a day change still counts for the
    // earlier day until the next resume calls EvaluateNewDay.
    if (!revenues.empty()) revenues.back() += amount;
}

void UserClassification::SaveDataOrEvaluateNewDay(bool paused) {
    if (!paused) {
        EvaluateNewDay();
        return;
    }
    // The lists are written nowhere else, so revenue added after the last pause is lost if the
    // process ends without another one.
    const ClassificationState& s = State();
    PlayerPrefs::SetString(DAYS_KEY, Tools::TamberJson::Serialize(s.days));
    PlayerPrefs::SetString(REVENUE_KEY, Tools::TamberJson::Serialize(s.revenues));
}

void UserClassification::EvaluateNewDay() {
    ClassificationState& s = State();
    const int today = SessionTracker::DaysSinceFirstOpen();
    if (s.days.empty()) {
        s.days.push_back(today);
        s.revenues.push_back(0);
        return;
    }
    if (s.days.back() >= today) return;
    s.days.push_back(today);
    s.revenues.push_back(0);
    // Compacts both lists in place; keep never runs ahead of i, so no unread entry is overwritten.
    // With today 9 the cut-off is 1, and days {0, 1, 5, 9} become {1, 5, 9}. Today's entry always
    // survives.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < s.days.size(); ++i) {
        if (s.days[i] < today - DAY_WINDOW) continue;
        s.days[keep] = s.days[i];
        s.revenues[keep] = s.revenues[i];
        ++keep;
    }
    s.days.resize(keep);
    s.revenues.resize(keep);
}

std::string UserClassification::GetServiceLog() {
    using Core::Internal::FloatText;
    std::string text = std::string("early class: ") + ToString(State().earlyClass);
    // Until a fill is recorded, this line and the next show the AbsentRevenue value, not 0.
    text += "\nfirst rewarded fill: " + FloatText(PlayerPrefs::GetFloat(FIRST_REWARDED_REVENUE_KEY, AbsentRevenue));
    text +=
        "\nfirst interstitial fill: " + FloatText(PlayerPrefs::GetFloat(FIRST_INTERSTITIAL_REVENUE_KEY, AbsentRevenue));
    text += "\ndaily revenues: " + Tools::TamberJson::Serialize(State().revenues);
    return text;
}

// Mirrors every registration Init can make. A listener added there must be removed here too, or it
// would stay hooked and act on the fresh state.
void UserClassification::ResetForTesting() {
    Monetization::AdCallbacks::RemovePersistentRewardedAdLoadListener(
        ENGINE_STATIC_CALLBACK(UserClassification::EvaluateFirstRewardedFill));
    Monetization::AdCallbacks::RemovePersistentInterstitialAdLoadListener(
        ENGINE_STATIC_CALLBACK(UserClassification::EvaluateFirstInterFill));
    RevenueTracker::RemoveRevenueAddedListener(ENGINE_STATIC_CALLBACK(UserClassification::AddRevenue));
    Core::AppPauseTracker::RemovePersistentPauseStateChangedListener(
        ENGINE_STATIC_CALLBACK(UserClassification::SaveDataOrEvaluateNewDay));
    SessionTracker::RemoveSessionStartListener(ENGINE_STATIC_CALLBACK(UserClassification::CheckSessionLimit));
    AppsFlyer::RemoveConversionListener(ENGINE_STATIC_CALLBACK(UserClassification::OnConversionData));
    State() = ClassificationState{};
}

void UserClassification::OnConversionData(const ConversionData& data) { CheckCampaign(data.CampaignName); }

namespace {
const Core::StaticStateReset resetForTesting{&UserClassification::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::GameData
