#pragma once
// The static front through which the game and the SDK reach advertising. Per ad type it holds the alternatives built
// from the mediation rules; Banner(), Interstitial() and RewardedVideo() answer the component of the best active one
// (after EarlyInit always a component, real or placeholder). It owns the registry of ad managers by normalised
// mediation name ("max" -> "Max"), which holds "Placeholder" from the start, and the level and day gates that decide
// when real controllers replace placeholders.
//
// Manager types are an explicit allow-list: a network module is linked and registered from the composition root with
// RegisterAdManagerType(name, factory). A rule's name is never used to reach anything else; an unknown or empty name
// ends on the fallback order "max", "dmax", "dxmax", "admob", then the placeholder manager. Managers are created at
// most once (InitializeSDK right after) and live until the process ends, only deactivated per ad type.
//
// Start-up: EarlyInit installs one placeholder-manager alternative per type; Init refreshes the ad configs, builds
// the alternatives from "DUZ_mediation_rules" (InitAdManagers), follows the config refreshes on remote fetches and
// adds the gate listeners (each removes itself once satisfied: banners at the minimum level, interstitials one level
// early, both at their minimum days) and the no-ads / pro listeners. Main thread only.
//
// User state (progress, days since first open, first session ever) is read through `User`, which tests may replace.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Tamber/Ads/MediationRules.h"

namespace Kovrin::Tamber::Monetization {

class Ads {
public:
    using ManagerFactory = std::function<std::unique_ptr<Internal::IAdManager>()>;

    struct UserState {
        std::function<int()> Progress;
        std::function<int()> DaysSinceFirstOpen;
        std::function<bool()> FirstSessionEver;
    };
    // Defaults: the user data's progress and the session tracker's days and first session.
    static UserState User;
    static UserState DefaultUserState();

    static constexpr const char* DEFAULT_MEDIATION = "Placeholder";
    static constexpr std::array<const char*, 4> MediationOrder{"max", "dmax", "dxmax", "admob"};

    static inline AdType LastShownFullscreenAdType = AdType::Unknown;

    // A fullscreen ad not shown, whoever decided it (the controllers' Show, or a caller that asked CanShow): one line
    // at Info, "<Interstitial|Rewarded ad> not shown at <screen>: <why>", kept for the admin ads page as
    // SuperUser::LastFullscreenNotShown.
    static void ReportNotShown(AdType type, const std::string& screen, AdAttemptResult result);
    static void ReportNotShown(AdType type, const std::string& screen, RewardedAttemptResult result);
    // Why, in words ("the cooldown has not passed", "no ad is loaded (no fill)", ...).
    static std::string NotShownReason(AdAttemptResult result);
    static std::string NotShownReason(RewardedAttemptResult result);
    static inline bool LowLevelInterstitialPreparation = false;
    static inline bool BannerMultipleMediation = false;
    static inline bool InterstitialMultipleMediation = false;
    static inline bool RewardedMultipleMediation = false;

    static std::shared_ptr<Internal::IBannerController> Banner();
    static std::shared_ptr<Internal::IInterstitialController> Interstitial();
    static std::shared_ptr<Internal::IRewardedController> RewardedVideo();
    // The rewarded-or-interstitial chooser every rewarded placement of the game uses (one per process, made on first
    // use; see RewardedController.h).
    static Internal::IRewardedInter& RewardedInter();

    static int BannerMinimumLevel();
    static int BannerMinimumDays();
    static bool IsBannerConstraintLogicOr();
    static int InterstitialMinimumLevel();
    static int InterstitialMinimumDays();
    static bool IsInterConstraintLogicOr();

    static void EarlyInit();
    static void Init();
    static void InitPlaceholderAdManager();
    static void InitAdManagers();
    // On the normalised rules: reverts a type to the default set when its multi-mediation (or AdMob-only) ad units
    // are not configured, and sets the multiple-mediation flags.
    static void ValidateAdUnitIds(Internal::MediationConfig& config, const Internal::MediationRule::List& defaults);
    static void DeactivateOrphanedAdManagers();
    static void ReloadAdComponents();
    static void NoAdsOrProCheck(bool isNoAdsOrPro);
    static void BannerLowLevelCheck(int progress);
    static void InterstitialLowLevelCheck(int progress);
    static void BannerNewDayCheck();
    static void InterstitialNewDayCheck();
    static void PrepareForLowLevelInterstitial();
    static void ShowTestSuite(std::string_view mediation);
    // Never null.
    static Internal::IAdManager* GetAdManager(std::string_view mediation);
    static Internal::IAdManager* InitAdManagerInstance(std::string_view mediationName);
    // First character upper-cased, the rest lower-cased; empty stays empty.
    static std::string NormaliseName(std::string_view name);

    // The allow-list of manager types, by normalised name (kept across test resets).
    static void RegisterAdManagerType(const std::string& normalisedName, ManagerFactory factory);
    static void UnregisterAdManagerType(const std::string& normalisedName);

    // Read-only views for the admin pages and tests.
    static const std::vector<Internal::BannerWrapper>& BannerAlternatives();
    static const std::vector<Internal::InterstitialWrapper>& InterstitialAlternatives();
    static const std::vector<Internal::RewardedWrapper>& RewardedAlternatives();
    // Registry names in creation order.
    static std::vector<std::string> AdManagerNames();

    // Empty lists, a registry of only the placeholder manager, no listeners, default flags and user state.
    static void ResetForTesting();
};

}  // namespace Kovrin::Tamber::Monetization
