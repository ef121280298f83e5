#pragma once
// The mediation rules read from the remote value "DUZ_mediation_rules" and the alternatives built from them.
//
// A rule names a mediation (resolved case-insensitively to an ad manager), a multiplier on the loaded ad's eCPM, a
// range of progress, a range of days since first open and how the two combine (AND, or OR for any other readable
// value). Keys are the short aliases "n", "m", "l", "c", "d" (the field names are read too); the config holds "b",
// "i", "r" and the four process-wide double-ad-unit values "dmt", "drt", "dcw", "dxm", which a read replaces only when
// the text carries them. Null entries in a rule array are skipped everywhere.
//
// Range text "a-b": split at every "-"; exactly two parts give the bounds (an empty part leaves that end open), any
// other text leaves both ends open; bounds are inclusive, open ends are the int limits. A bound that is not a decimal
// integer (or does not fit) makes the range invalid and the rule is dropped when the config is read, with a warning;
// normalisation still gives every type its unlimited rule. A range is unlimited when its text is empty or ends with
// "-" and starts with "-" or "0-".
//
// Each read of Ads.Banner / Interstitial / RewardedVideo walks the alternatives in rule order: among the active ones
// the first is the best whatever its effective eCPM (loaded eCPM times multiplier) and a later one replaces it only
// when strictly greater. ReloadAllControllers runs the load check once per manager type, guarded.

#include <array>
#include <tuple>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Tamber/Ads/AdManager.h"

namespace Kovrin::Tamber::Monetization::Internal {

class MediationRule {
public:
    std::string mediationName = "Placeholder";
    float multiplier = 1;
    std::string levelInterval;
    LogicalExpression constraintLogic = LogicalExpression::AND;
    std::string daysInterval;

    bool IsUnlimited() const;

    using List = std::vector<std::optional<MediationRule>>;
    // First non-null unlimited rule; none when there is none.
    static const MediationRule* GetMainRule(const List& rules);
    // Distinct names, lower-cased, first-seen order.
    static std::vector<std::string> GetUniqueMediations(const List& rules);
    static bool IsUnlimitedRange(std::string_view text);
};

class MediationConfig {
public:
    static constexpr const char* RC_KEY = "DUZ_mediation_rules";

    std::optional<MediationRule::List> BannerRules;
    std::optional<MediationRule::List> InterstitialRules;
    std::optional<MediationRule::List> RewardedRules;

    static inline int DoubleAdUnitMaxDeviceTier = 100;
    static inline int DoubleAdUnitRequestThreshold = 5;
    static inline int DoubleAdUnitComparisonWindow = 5;
    static inline std::vector<float> DoubleAdUnitMultipliers{1.5f, 1.25f, 1.1f};

    // The config of a JSON text; none when the text is not a JSON object. Rules with an invalid bound are dropped.
    static std::optional<MediationConfig> Parse(std::string_view text);
    // The text with the short keys (the shared values included).
    std::string ToJson() const;

    // Empty multipliers become the defaults, a request threshold or comparison window below 1 becomes 1 (each with a
    // warning). Every read runs it.
    static void NormaliseDoubleAdUnitValues();
    // The configured highest tier is below this device's class.
    static bool DoubleAdUnitDisabled();
    static MediationConfig GetSingleMediationConfig(const std::string& mediationName);
    static MediationConfig GetSampleMediationConfig(const std::string& primaryMediation,
                                                    const std::string& secondaryMediation);
    static void ResetSharedValuesForTesting();
};

// Inclusive bounds; open ends are the int limits. None for a bound that is not a decimal integer.
std::optional<std::pair<int, int>> ParseInterval(std::string_view text);

// One alternative: a rule bound to its manager.
class AdTypeWrapper {
public:
    explicit AdTypeWrapper(const MediationRule& rule, const char* typeWord);
    virtual ~AdTypeWrapper() = default;

    IAdManager* AdManager() const { return adManager; }
    bool IsActive() const;
    virtual double GetEffectiveCPM() const = 0;
    float Multiplier() const { return multiplier; }
    const char* TypeWord() const { return _typeWord; }

protected:
    IAdManager* adManager = nullptr;
    float multiplier = 1;
    int _minLevel = 0, _maxLevel = 0, _minDays = 0, _maxDays = 0;
    LogicalExpression _logic = LogicalExpression::AND;
    const char* _typeWord;
};

// The manager's type name without "AdManager" ("Max", "Placeholder"); "null" for none.
std::string ManagerWord(const IAdManager* manager);

template <class Controller>
class TypedAdTypeWrapper : public AdTypeWrapper {
public:
    using Getter = std::shared_ptr<Controller> (IAdManager::*)() const;
    using Loader = void (IAdManager::*)();

    TypedAdTypeWrapper(const MediationRule& rule, const char* typeWord, Getter getter, Loader loader)
        : AdTypeWrapper(rule, typeWord), _getter(getter), _loader(loader) {}

    std::shared_ptr<Controller> Controller_() const { return (adManager->*_getter)(); }
    void LoadController() const { (adManager->*_loader)(); }
    double GetEffectiveCPM() const override {
        const auto component = Controller_();
        return (component ? component->LoadedAdEcpm() : 0.0) * multiplier;
    }

private:
    Getter _getter;
    Loader _loader;
};

class BannerWrapper : public TypedAdTypeWrapper<IBannerController> {
public:
    explicit BannerWrapper(const MediationRule& rule)
        : TypedAdTypeWrapper(rule, "Banner", &IAdManager::Banner, &IAdManager::LoadBannerComponent) {}
};

class InterstitialWrapper : public TypedAdTypeWrapper<IInterstitialController> {
public:
    explicit InterstitialWrapper(const MediationRule& rule)
        : TypedAdTypeWrapper(rule, "Interstitial", &IAdManager::Interstitial,
                             &IAdManager::LoadInterstitialComponent) {}
};

class RewardedWrapper : public TypedAdTypeWrapper<IRewardedController> {
public:
    explicit RewardedWrapper(const MediationRule& rule)
        : TypedAdTypeWrapper(rule, "Rewarded", &IAdManager::RewardedVideo, &IAdManager::LoadRewardedComponent) {}
};

// The log lines of the selection (the verbose one is built only when verbose logging is on).
void LogBestAlternative(const AdTypeWrapper* best, double effective, const char* typeWord);
void LogNoActiveAlternative(const char* typeWord);
// Runs one load check, reporting a failure and going on.
void GuardedLoad(const std::function<void()>& load);

// The best active alternative's component; none (with an error line) when none is active.
template <class W>
auto GetBestAdController(const std::vector<W>& alternatives, const char* typeWord)
    -> decltype(alternatives.front().Controller_()) {
    const W* best = nullptr;
    double bestValue = 0;
    for (const W& alternative : alternatives) {
        if (!alternative.IsActive()) continue;
        const double value = alternative.GetEffectiveCPM();
        if (!best || value > bestValue) {
            best = &alternative;
            bestValue = value;
        }
    }
    if (!best) {
        LogNoActiveAlternative(typeWord);
        return nullptr;
    }
    LogBestAlternative(best, bestValue, typeWord);
    return best->Controller_();
}

// Runs each manager type's load check once, in rule order, guarded.
template <class W>
void ReloadAllControllers(const std::vector<W>& alternatives) {
    std::vector<const std::type_info*> handled;
    for (const W& alternative : alternatives) {
        const std::type_info& type = typeid(*alternative.AdManager());
        bool seen = false;
        for (const std::type_info* t : handled) seen = seen || *t == type;
        if (seen) continue;
        handled.push_back(&type);
        GuardedLoad([&alternative] { alternative.LoadController(); });
    }
}

}  // namespace Kovrin::Tamber::Monetization::Internal
