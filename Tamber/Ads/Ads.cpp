/*
 * Builds and keeps the ad managers and, for each ad type, the list of alternatives that the
 * getters choose from. Early start-up fills the lists with placeholder entries; the full start-up
 * then reads the mediation rules, checks them against the configured ad units, rebuilds the lists
 * and reloads the components. After that, level, day, no-ads, Pro and admin changes all lead to
 * the same reload. Managers are created on demand by name, one per name, from factories that
 * network modules register. The last part words the reasons why a fullscreen ad was not shown.
 */
#include "Tamber/Ads/Ads.h"

#include <algorithm>
#include <cctype>

#include "Tamber/Analytics/Analytics.h"
#include "Tamber/BottomArea/BannerConfig.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Ads/FullscreenAdConfig.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/SuperUser/SuperUser.h"
#include "Tamber/UserData/SessionTracker.h"
#include "Tamber/UserData/UserData.h"

namespace Kovrin::Tamber::Monetization {

namespace {
using namespace Internal;
using Core::Log;
using Core::Internal::Tag;
using Core::TamberData;
using Core::UserData;

// The registry owns the managers. They sit behind unique_ptr, so the raw pointers handed out by
// the lookups stay valid when the vector grows; they end only when the managers are cleared in the
// test reset.
struct Registry {
    std::vector<std::pair<std::string, std::unique_ptr<IAdManager>>> managers;
    std::vector<std::pair<std::string, Ads::ManagerFactory>> types;
    std::vector<BannerWrapper> banners;
    std::vector<InterstitialWrapper> interstitials;
    std::vector<RewardedWrapper> rewarded;

    Registry() { AddPlaceholder(); }
    // The name is stored as it stands while lookups compare normalised names, so DEFAULT_MEDIATION
    // must already have the form that NormaliseName gives.
    void AddPlaceholder() { managers.emplace_back(Ads::DEFAULT_MEDIATION, std::make_unique<AdManagerPlaceholder>()); }
};

// Built on first use, so a network module can register its factory from its own static
// initialiser, whichever source file is initialised first.
Registry& State() {
    static Registry registry;
    return registry;
}

const Core::StaticStateReset adsReset{&Ads::ResetForTesting};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// One key is overwritten each time, so it holds only the latest start-up step reached.
void SetLastEvent(const char* value) { GameData::Analytics::SetCustomKey("last_tamber_event", value); }

void ReloadForSuperUser() { Ads::ReloadAdComponents(); }

// The admin mode's forced-ads switch reaches the ad flow through its hook.
const bool forcedAdsHookSet = [] {
    // Runs while this file's statics are initialised, so no start-up call has to set the hook.
    Admin::SuperUser::ForcedAdsChangedHook = &ReloadForSuperUser;
    return true;
}();

// A list of one alternative per rule (null entries skipped).
template <class W>
void Rebuild(std::vector<W>& list, const MediationRule::List& rules) {
    // Entries from an earlier build, including the early start-up's placeholder entry, are dropped
    // rather than merged.
    list.clear();
    for (const auto& rule : rules) {
        if (rule) list.emplace_back(*rule);
    }
}

// Holds functions instead of values, so an ad unit is read only when the rules name the network it
// belongs to.
struct UnitGetters {
    const char* type;
    std::string (*networkMulti)();
    std::string (*admobMulti)();
    std::string (*admobPlain)();
    const char* admobWord;
};

// Checks one ad type's rules against the configured ad units and replaces the whole list with the
// defaults when they do not fit. More than one mediation is accepted only if both "max" and
// "admob" are named and each has its multi-mediation unit. For example, max plus admob with an
// empty AdMob multi unit gives maxReady true and admobReady false, so the defaults take over and
// the flag is cleared.
void Validate(MediationRule::List& rules, const MediationRule::List& defaults, const UnitGetters& units,
              bool& multipleFlag) {
    const std::vector<std::string> names = MediationRule::GetUniqueMediations(rules);
    const auto has = [&names](const char* n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    if (names.size() > 1) {
        const bool maxReady = has("max") && !units.networkMulti().empty();
        const bool admobReady = has("admob") && !units.admobMulti().empty();
        if (maxReady && admobReady) {
            multipleFlag = true;
            return;
        }
        Log::Verbose(Tag::ADS, std::string(units.type) +
                                   " multi mediation ad units not properly configured, reverting to default mediation. "
                                   "Max ready: " +
                                   (maxReady ? "True" : "False") + ", AdMob ready: " +
                                   (admobReady ? "True" : "False"));
        rules = defaults;
        multipleFlag = false;
        return;
    }
    multipleFlag = false;
    // A single mediation needs only its plain unit, and only AdMob is checked for it; any other
    // single name is kept as it is.
    if (names.size() == 1 && names[0] == "admob" && units.admobPlain().empty()) {
        Log::Verbose(Tag::ADS, std::string("AdMob ") + units.admobWord +
                                   " ad units not configured, reverting to default mediation.");
        rules = defaults;
    }
}

// Gives a list that is never empty, provided that the defaults are not. For two rules of which
// GetMainRule picks none, a banner gets just the defaults, while a fullscreen type keeps both and
// gains the first default as a third.
MediationRule::List Normalised(const std::optional<MediationRule::List>& rules, const MediationRule::List& defaults,
                               bool banner) {
    if (!rules || rules->empty()) return defaults;
    const MediationRule* main = MediationRule::GetMainRule(*rules);
    if (banner) {
        if (!main) return defaults;
        // A banner uses one alternative, so of two or more rules only the main one is kept.
        return rules->size() >= 2 ? MediationRule::List{*main} : *rules;
    }
    MediationRule::List result = *rules;
    if (!main) result.push_back(defaults.front());
    return result;
}
}  // namespace

// The lambdas ask the trackers at each call, so the values are current and nothing is read while
// the static User below is being built. Replacing a member of User redirects the gates and checks
// that read it.
Ads::UserState Ads::DefaultUserState() {
    return {[] { return UserData::GetProgress(); }, [] { return Core::SessionTracker::DaysSinceFirstOpen(); },
            [] { return Core::SessionTracker::IsFirstSessionEver(); }};
}

Ads::UserState Ads::User = Ads::DefaultUserState();

std::shared_ptr<IBannerController> Ads::Banner() { return GetBestAdController(State().banners, "Banner"); }
std::shared_ptr<IInterstitialController> Ads::Interstitial() {
    return GetBestAdController(State().interstitials, "Interstitial");
}
std::shared_ptr<IRewardedController> Ads::RewardedVideo() {
    return GetBestAdController(State().rewarded, "Rewarded");
}

// These limits are fetched from the configs at each call and not cached here, so a refreshed
// config counts from the next check on.
int Ads::BannerMinimumLevel() { return BannerConfig::BannerMinLevel(); }
int Ads::BannerMinimumDays() { return BannerConfig::BannerMinDays(); }
bool Ads::IsBannerConstraintLogicOr() { return IsOrText(BannerConfig::ConstraintConfig()); }
int Ads::InterstitialMinimumLevel() { return FullscreenAdConfig::InterstitialConfig().MinLevel(); }
int Ads::InterstitialMinimumDays() { return FullscreenAdConfig::InterstitialConfig().MinRequiredDays(); }
bool Ads::IsInterConstraintLogicOr() { return IsOrText(FullscreenAdConfig::InterstitialConfig().ConstraintLogic()); }

void Ads::EarlyInit() {
    InitPlaceholderAdManager();
    SetLastEvent("ads_early_init");
}

// Adds one placeholder alternative per type, so the getters have an entry to choose from before
// the mediation rules are read. The entries are appended, and Rebuild removes them later.
void Ads::InitPlaceholderAdManager() {
    MediationRule rule;
    rule.mediationName = DEFAULT_MEDIATION;
    rule.multiplier = 0;
    Registry& s = State();
    s.banners.emplace_back(rule);
    s.interstitials.emplace_back(rule);
    s.rewarded.emplace_back(rule);
    ReloadAdComponents();
}

void Ads::Init() {
    // Both configs are refreshed first because the limits compared below, and those in the
    // managers' gates, come from them.
    BannerConfig::Refresh();
    FullscreenAdConfig::Refresh();
    InitAdManagers();
    // Later fetches refresh these two configs only; the listeners do not read the mediation rules
    // again.
    Core::RemoteConfigManager::AddFetchListener(ENGINE_STATIC_CALLBACK(BannerConfig::Refresh));
    Core::RemoteConfigManager::AddFetchListener(ENGINE_STATIC_CALLBACK(FullscreenAdConfig::Refresh));
    const int progress = User.Progress();
    const int days = User.DaysSinceFirstOpen();
    // Listens only while the level is still short: with a minimum of 5, progress 4 gives 1 and
    // subscribes, progress 5 gives 0 and does not.
    if (BannerMinimumLevel() - progress >= 1) UserData::AddProgressListener(ENGINE_STATIC_CALLBACK(BannerLowLevelCheck));
    if (BannerMinimumDays() - days >= 1) Core::SessionTracker::AddNewDayListener(ENGINE_STATIC_CALLBACK(BannerNewDayCheck));
    // The limit is 2 because the interstitial gate opens one level early. With a minimum of 5,
    // progress 3 gives 2 and subscribes, while at progress 4 the gate's level condition already
    // holds.
    if (InterstitialMinimumLevel() - progress >= 2 && !LowLevelInterstitialPreparation) {
        UserData::AddProgressListener(ENGINE_STATIC_CALLBACK(InterstitialLowLevelCheck));
    }
    if (InterstitialMinimumDays() - days >= 1) {
        Core::SessionTracker::AddNewDayListener(ENGINE_STATIC_CALLBACK(InterstitialNewDayCheck));
    }
    UserData::AddNoAdsStatusListener(ENGINE_STATIC_CALLBACK(NoAdsOrProCheck));
    UserData::AddProStatusListener(ENGINE_STATIC_CALLBACK(NoAdsOrProCheck));
    SetLastEvent("ads_init");
}

void Ads::InitAdManagers() {
    const std::optional<std::string> text = Core::RemoteConfigManager::GetStringValue(MediationConfig::RC_KEY);
    // Missing text and text that cannot be parsed end the same way, in a default-constructed
    // config.
    MediationConfig config = (text ? MediationConfig::Parse(*text) : std::nullopt).value_or(MediationConfig{});
    MediationRule defaultRule;
    defaultRule.mediationName = MediationOrder[0];
    const MediationRule::List defaults{defaultRule};
    // The new list is complete before it is assigned, so the field can serve as its own source.
    // After these three lines each rule list is set and not empty.
    config.BannerRules = Normalised(config.BannerRules, defaults, true);
    config.InterstitialRules = Normalised(config.InterstitialRules, defaults, false);
    config.RewardedRules = Normalised(config.RewardedRules, defaults, false);
    // Has to come before the lists are rebuilt, since it may still replace the rules.
    ValidateAdUnitIds(config, defaults);
    Registry& s = State();
    Rebuild(s.banners, *config.BannerRules);
    Rebuild(s.interstitials, *config.InterstitialRules);
    Rebuild(s.rewarded, *config.RewardedRules);
    // Compares managers with the new alternatives, so it must follow the rebuilds. Running it
    // before the reload retires components that are no longer named before the current ones are
    // loaded.
    DeactivateOrphanedAdManagers();
    ReloadAdComponents();
}

void Ads::ValidateAdUnitIds(MediationConfig& config, const MediationRule::List& defaults) {
    const UnitGetters banner{"Banner", &TamberData::GetApplovinBannerMultiMediationAdUnit,
                             &TamberData::GetAdMobBannerMultiMediationAdUnit, &TamberData::GetAdMobBannerAdUnit,
                             "banner"};
    const UnitGetters inter{"Interstitial", &TamberData::GetApplovinInterstitialMultiMediationAdUnit,
                            &TamberData::GetAdMobInterstitialMultiMediationAdUnit,
                            &TamberData::GetAdMobInterstitialAdUnit, "interstitial"};
    const UnitGetters rewarded{"Rewarded", &TamberData::GetApplovinRewardedMultiMediationAdUnit,
                               &TamberData::GetAdMobRewardedMultiMediationAdUnit, &TamberData::GetAdMobRewardedAdUnit,
                               "rewarded"};
    // Validate works on the lists themselves, so an unset one is filled with the defaults before
    // it is dereferenced.
    if (!config.BannerRules) config.BannerRules = defaults;
    if (!config.InterstitialRules) config.InterstitialRules = defaults;
    if (!config.RewardedRules) config.RewardedRules = defaults;
    // Each type is judged alone: interstitials can fall back to the defaults while rewarded ads
    // keep several mediations.
    Validate(*config.BannerRules, defaults, banner, BannerMultipleMediation);
    Validate(*config.InterstitialRules, defaults, inter, InterstitialMultipleMediation);
    Validate(*config.RewardedRules, defaults, rewarded, RewardedMultipleMediation);
}

// Works per ad type: a manager named only for rewarded ads loses its banner and interstitial but
// keeps its rewarded component. The manager itself stays registered and can be named again.
void Ads::DeactivateOrphanedAdManagers() {
    const Registry& s = State();
    const auto named = [](const auto& list, const IAdManager* manager) {
        return std::any_of(list.begin(), list.end(), [manager](const auto& w) { return w.AdManager() == manager; });
    };
    for (const auto& [name, manager] : s.managers) {
        if (!named(s.banners, manager.get())) manager->DeactivateBannerComponent();
        if (!named(s.interstitials, manager.get())) manager->DeactivateInterstitialComponent();
        if (!named(s.rewarded, manager.get())) manager->DeactivateRewardedComponent();
    }
}

void Ads::ReloadAdComponents() {
    const Registry& s = State();
    ReloadAllControllers(s.banners);
    ReloadAllControllers(s.interstitials);
    ReloadAllControllers(s.rewarded);
}

// The new status is ignored because the gates read the user's rights themselves, so gaining and
// losing a right take the same path.
void Ads::NoAdsOrProCheck(bool) { ReloadAdComponents(); }

// Waits for the level to be reached, reloads once and then stops listening. The limit is read
// again on each call, so a config refreshed in the meantime is respected.
void Ads::BannerLowLevelCheck(int progress) {
    if (BannerMinimumLevel() - progress > 0) return;
    ReloadAdComponents();
    UserData::RemoveProgressListener(ENGINE_STATIC_CALLBACK(BannerLowLevelCheck));
}

void Ads::InterstitialLowLevelCheck(int progress) {
    // Uses the gate's early level: with a minimum of 5, progress 3 gives 2 and waits, progress 4
    // gives 1 and reloads.
    if (InterstitialMinimumLevel() - progress > 1) return;
    ReloadAdComponents();
    UserData::RemoveProgressListener(ENGINE_STATIC_CALLBACK(InterstitialLowLevelCheck));
}

// The day counterpart of the level check. Under AND logic either check may reload while the other
// condition still fails; the remaining one then brings the next reload.
void Ads::BannerNewDayCheck() {
    if (BannerMinimumDays() - User.DaysSinceFirstOpen() > 0) return;
    ReloadAdComponents();
    Core::SessionTracker::RemoveNewDayListener(ENGINE_STATIC_CALLBACK(BannerNewDayCheck));
}

void Ads::InterstitialNewDayCheck() {
    if (InterstitialMinimumDays() - User.DaysSinceFirstOpen() > 0) return;
    ReloadAdComponents();
    Core::SessionTracker::RemoveNewDayListener(ENGINE_STATIC_CALLBACK(InterstitialNewDayCheck));
}

// Opens the level side of the interstitial gate ahead of time. It does nothing when already done
// or when the user is within one level of the minimum, where the gate's level condition holds
// anyway.
void Ads::PrepareForLowLevelInterstitial() {
    if (LowLevelInterstitialPreparation || InterstitialMinimumLevel() - User.Progress() <= 1) return;
    // Set before the reload so that the gate sees it. If this happens before Init, Init reads the
    // flag and does not add the level listener.
    LowLevelInterstitialPreparation = true;
    UserData::RemoveProgressListener(ENGINE_STATIC_CALLBACK(InterstitialLowLevelCheck));
    ReloadAdComponents();
}

// Finds the first manager whose name contains the text in any letter case, so "max" matches "Max".
// Only managers already created are searched, and without a match nothing happens.
void Ads::ShowTestSuite(std::string_view mediation) {
    const std::string wanted = Lower(std::string(mediation));
    for (const auto& [name, manager] : State().managers) {
        if (Lower(name).find(wanted) != std::string::npos) {
            manager->OpenTestPanel();
            return;
        }
    }
}

// Tries the requested mediation, then the fixed order, then the built-in one. The search has side
// effects: the first name that can be served has its manager created and its SDK started if that
// has not happened yet.
IAdManager* Ads::GetAdManager(std::string_view mediation) {
    if (IAdManager* manager = InitAdManagerInstance(mediation)) return manager;
    for (const char* name : MediationOrder) {
        if (IAdManager* manager = InitAdManagerInstance(name)) return manager;
    }
    return InitAdManagerInstance(DEFAULT_MEDIATION);
}

// Gives the one spelling used as a key: "MAX" becomes "Max" and "adMob" becomes "Admob". An empty
// name stays empty.
std::string Ads::NormaliseName(std::string_view name) {
    std::string n = Lower(std::string(name));
    if (!n.empty()) n[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
    return n;
}

// Returns the manager of that name, creating it on first request. Null means that the name is
// empty or unregistered, its factory is empty or gave nothing, or its keys are missing;
// GetAdManager then moves on to the next name.
IAdManager* Ads::InitAdManagerInstance(std::string_view mediationName) {
    const std::string n = NormaliseName(mediationName);
    if (n.empty()) return nullptr;
    Registry& s = State();
    // Existing managers are looked up first, which keeps one manager per name and starts its SDK
    // from here only once.
    for (const auto& [name, manager] : s.managers) {
        if (name == n) return manager.get();
    }
    const auto type = std::find_if(s.types.begin(), s.types.end(), [&n](const auto& t) { return t.first == n; });
    if (type == s.types.end() || !type->second) return nullptr;
    // Both keys are needed. They are read on each attempt, so a later request can succeed once
    // they are set.
    if (n == "Metica" && (TamberData::GetMeticaAPIKey().empty() || TamberData::GetMeticaAppId().empty())) {
        return nullptr;
    }
    std::unique_ptr<IAdManager> manager = type->second();
    if (!manager) return nullptr;
    IAdManager* created = manager.get();
    // Stored before the SDK starts, so a lookup of the same name made during InitializeSDK finds
    // this manager and does not create a second one.
    s.managers.emplace_back(n, std::move(manager));
    created->InitializeSDK();
    return created;
}

// The name must already be in NormaliseName's form, as lookups compare it exactly. Registering a
// name again replaces the factory, but a manager already created from the old one stays in use.
void Ads::RegisterAdManagerType(const std::string& normalisedName, ManagerFactory factory) {
    auto& types = State().types;
    for (auto& [name, f] : types) {
        if (name == normalisedName) {
            f = std::move(factory);
            return;
        }
    }
    types.emplace_back(normalisedName, std::move(factory));
}

// Only stops future creation; a manager made earlier remains registered and is still returned by
// lookups.
void Ads::UnregisterAdManagerType(const std::string& normalisedName) {
    auto& types = State().types;
    std::erase_if(types, [&normalisedName](const auto& t) { return t.first == normalisedName; });
}

// These return the live lists, so iterators and element references do not survive a rebuild by
// InitAdManagers.
const std::vector<BannerWrapper>& Ads::BannerAlternatives() { return State().banners; }
const std::vector<InterstitialWrapper>& Ads::InterstitialAlternatives() { return State().interstitials; }
const std::vector<RewardedWrapper>& Ads::RewardedAlternatives() { return State().rewarded; }

// Names come in order of creation, with the built-in placeholder first.
std::vector<std::string> Ads::AdManagerNames() {
    std::vector<std::string> names;
    for (const auto& entry : State().managers) names.push_back(entry.first);
    return names;
}

// Alternatives are cleared before the managers they refer to. Registered factories are kept, so
// networks can be created again without registering anew.
void Ads::ResetForTesting() {
    Registry& s = State();
    s.banners.clear();
    s.interstitials.clear();
    s.rewarded.clear();
    s.managers.clear();
    // The registry's constructor does not run a second time, so the built-in manager has to be put
    // back by hand.
    s.AddPlaceholder();
    LastShownFullscreenAdType = AdType::Unknown;
    LowLevelInterstitialPreparation = false;
    BannerMultipleMediation = InterstitialMultipleMediation = RewardedMultipleMediation = false;
    User = DefaultUserState();
    MediationConfig::ResetSharedValuesForTesting();
    (void)forcedAdsHookSet;
}

namespace {
// Builds one line, such as "Interstitial not shown at Shop: the cooldown has not passed", logs it
// and leaves it for the admin mode, which holds only the latest. Any type other than Rewarded is
// worded as an interstitial.
void NoteNotShown(AdType type, const std::string& screen, const std::string& why) {
    const std::string line = std::string(type == AdType::Rewarded ? "Rewarded ad" : "Interstitial") +
                             " not shown at " + (screen.empty() ? std::string("(no screen)") : screen) + ": " + why;
    Core::Log::Info(type == AdType::Rewarded ? Core::Internal::Tag::RWD : Core::Internal::Tag::INT, line);
    Admin::SuperUser::LastFullscreenNotShown = line;
}
}  // namespace

// Each text is written to follow the colon in that line. The switch has no default, so a value
// outside the enum falls through to the last line, where -5 reads "result -5".
std::string Ads::NotShownReason(AdAttemptResult result) {
    switch (result) {
        case AdAttemptResult::Success: return "it was shown";
        case AdAttemptResult::FailedToPlay: return "the ad failed to play";
        case AdAttemptResult::SceneRestriction: return "ads are not shown in this scene";
        case AdAttemptResult::LowLevel: return "the player's level is under the minimum";
        case AdAttemptResult::NoAds: return "the player has no ads";
        case AdAttemptResult::Reengagement: return "a re-engaged player is spared";
        case AdAttemptResult::Cooldown: return "the cooldown has not passed";
        case AdAttemptResult::LevelCooldown: return "too few levels since the last one";
        case AdAttemptResult::BGTimeout: return "the time away was too long";
        case AdAttemptResult::NoConnection: return "no internet connection";
        case AdAttemptResult::NoConnectionWithFill: return "an ad is loaded but there is no internet connection";
        case AdAttemptResult::LowEcpm: return "the loaded ad's eCPM is under the minimum";
        case AdAttemptResult::InsufficientDays: return "too few days since the first start";
        case AdAttemptResult::SessionLimit: return "the session's limit is reached";
        case AdAttemptResult::NoAdFirstSession: return "no ads in the first session";
        case AdAttemptResult::NoFill: return "no ad is loaded (no fill)";
        case AdAttemptResult::NoFillFirstRequest: return "no ad is loaded yet (the first request)";
        case AdAttemptResult::NotReady: return "the ad component is not ready, or another ad is showing";
    }
    return "result " + std::to_string(static_cast<int>(result));
}

// Kept apart from the interstitial version because the enums differ: Aborted exists only here, and
// the level, day and session reasons only there.
std::string Ads::NotShownReason(RewardedAttemptResult result) {
    switch (result) {
        case RewardedAttemptResult::Success: return "it was shown";
        case RewardedAttemptResult::Aborted: return "the show was aborted";
        case RewardedAttemptResult::FailedToPlay: return "the ad failed to play";
        case RewardedAttemptResult::NoAds: return "the player has no ads";
        case RewardedAttemptResult::Cooldown: return "the cooldown has not passed";
        case RewardedAttemptResult::NoConnection: return "no internet connection";
        case RewardedAttemptResult::NoConnectionWithFill:
            return "an ad is loaded but there is no internet connection";
        case RewardedAttemptResult::NoFill: return "no ad is loaded (no fill)";
        case RewardedAttemptResult::NoFillFirstRequest: return "no ad is loaded yet (the first request)";
        case RewardedAttemptResult::NotReady: return "the ad component is not ready, or another ad is showing";
    }
    return "result " + std::to_string(static_cast<int>(result));
}

void Ads::ReportNotShown(AdType type, const std::string& screen, AdAttemptResult result) {
    NoteNotShown(type, screen, NotShownReason(result));
}

void Ads::ReportNotShown(AdType type, const std::string& screen, RewardedAttemptResult result) {
    NoteNotShown(type, screen, NotShownReason(result));
}

}  // namespace Kovrin::Tamber::Monetization
