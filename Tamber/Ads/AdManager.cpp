/*
 * Decides, per ad type, whether a manager hands out its real controller or a placeholder that
 * names the reason it does not. Each check goes from the strongest override to the weakest: the
 * admin switch, the user's rights, then the level and day gate. A check that passes ends in the
 * shared activation step, which reuses the stored controller or asks the network subclass for one.
 * All writes go through the component slots, so a real controller stays stored while a placeholder
 * stands in for it.
 */
#include "Tamber/Ads/AdManager.h"

#include "Tamber/Ads/Ads.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/SuperUser/SuperUser.h"
#include "Tamber/UserData/UserData.h"

namespace Kovrin::Tamber::Monetization::Internal {

namespace {
using Admin::SuperUser;
using Core::UserData;

// The gate of one ad type: passes with AND (or OR) of the level and day conditions.
bool GatePasses(bool levelOk, bool daysOk, bool isOr) { return isOr ? (levelOk || daysOk) : (levelOk && daysOk); }
}  // namespace

// Permanent no-ads and Pro outrank the grant: a user who holds either gets false here even while
// the temporary right runs.
bool BaseAdManager::IsReengagementNoAds() {
    return UserData::HasTempNoAds() && UserData::GetTempNoAdsReason() == Core::NoAdsReason::Reengagement &&
           !UserData::HasPermanentNoAds() && !UserData::HasPro();
}

// Does nothing when no real controller is stored or a placeholder is already active. Otherwise the
// slot calls Deactivate on the controller but keeps it stored, so a later check can bring it back.
void BaseAdManager::DeactivateBannerComponent() {
    if (_banner.Stored() && _banner.Active() == _banner.Stored()) _banner.Set(std::make_shared<BannerPlaceholder>());
}

void BaseAdManager::DeactivateInterstitialComponent() {
    if (_interstitial.Stored() && _interstitial.Active() == _interstitial.Stored()) {
        _interstitial.Set(std::make_shared<InterstitialPlaceholder>());
    }
}

void BaseAdManager::DeactivateRewardedComponent() {
    if (_rewarded.Stored() && _rewarded.Active() == _rewarded.Stored()) {
        _rewarded.Set(std::make_shared<RewardedPlaceholder>());
    }
}

bool BaseAdManager::CheckBannerComponent() {
    // The admin switch is tested before the user's rights, so forced ads reach even a user who has
    // bought no-ads.
    if (SuperUser::HasForcedAdsStatus()) {
        if (SuperUser::GetForcedAds()) return ActivateBannerComponentInternal();
        _banner.Install<BannerVipPlaceholder>();
        return false;
    }
    if (UserData::HasNoAds() && !IsReengagementNoAds()) {
        _banner.Install<BannerVipPlaceholder>();
        return false;
    }
    const int progress = Ads::User.Progress();
    const int days = Ads::User.DaysSinceFirstOpen();
    const int minDays = Ads::BannerMinimumDays();
    // With a minimum level of 5 and 2 days, a user at level 3 on day 2 passes under OR. Under AND
    // the gate fails and, as the days are met, the low-level placeholder is installed.
    if (GatePasses(progress >= Ads::BannerMinimumLevel(), days >= minDays, Ads::IsBannerConstraintLogicOr())) {
        return ActivateBannerComponentInternal();
    }
    // Days are tested first, so when both conditions fail the placeholder reports the days.
    if (days < minDays) {
        _banner.Install<BannerInsufficientDaysPlaceholder>();
    } else {
        _banner.Install<BannerLLPlaceholder>();
    }
    return false;
}

bool BaseAdManager::CheckInterstitialComponent() {
    const bool firstSessionSkipped = Ads::User.FirstSessionEver() && Core::TamberData::GetFirstSessionSkip();
    if (SuperUser::HasForcedAdsStatus()) {
        if (!firstSessionSkipped) return ActivateInterstitialComponentInternal();
        _interstitial.Install<InterstitialFirstSessionPlaceholder>();
        return false;
    }
    // Tested ahead of the first-session skip, so a user to whom both apply gets the re-engagement
    // placeholder.
    if (IsReengagementNoAds()) {
        _interstitial.Install<InterstitialReengagementPlaceholder>();
        return false;
    }
    if (firstSessionSkipped) {
        _interstitial.Install<InterstitialFirstSessionPlaceholder>();
        return false;
    }
    const int progress = Ads::User.Progress();
    const int days = Ads::User.DaysSinceFirstOpen();
    const int minDays = Ads::InterstitialMinimumDays();
    // With a minimum level of 5 the level condition holds from progress 4, which leaves one level
    // in which to get an ad loaded.
    const bool levelOk = progress >= Ads::InterstitialMinimumLevel() - 1 || Ads::LowLevelInterstitialPreparation;
    if (GatePasses(levelOk, days >= minDays, Ads::IsInterConstraintLogicOr())) {
        return ActivateInterstitialComponentInternal();
    }
    if (days < minDays) {
        _interstitial.Install<InterstitialInsufficientDaysPlaceholder>();
    } else {
        _interstitial.Install<InterstitialLLPlaceholder>();
    }
    return false;
}

bool BaseAdManager::CheckRewardedVideoComponent() { return ActivateRewardedVideoComponentInternal(); }

// Returns true only when the subclass's activation succeeded in this call; reinstating a stored
// controller returns false although it is then active.
template <class Slot, class Placeholder>
bool BaseAdManager::ActivateInternal(Slot& slot, bool (BaseAdManager::*activate)()) {
    if (const auto stored = slot.Stored()) {
        slot.Set(stored);
        // Runs even when the stored controller was already active, so a repeated check also picks
        // up changed ad units.
        stored->RefreshAdUnitIds();
        return false;
    }
    // The pointer names a virtual method, so the call lands in the network subclass.
    if ((this->*activate)()) {
        // The subclass may have installed something that is not a real controller; then nothing is
        // stored and Initialize is skipped.
        if (slot.Stored() && slot.Active() == slot.Stored()) slot.Stored()->Initialize();
        return true;
    }
    slot.template Install<Placeholder>();
    return false;
}

bool BaseAdManager::ActivateBannerComponentInternal() {
    return ActivateInternal<decltype(_banner), BannerPlaceholder>(_banner, &BaseAdManager::ActivateBannerComponent);
}

bool BaseAdManager::ActivateInterstitialComponentInternal() {
    return ActivateInternal<decltype(_interstitial), InterstitialPlaceholder>(
        _interstitial, &BaseAdManager::ActivateInterstitialComponent);
}

bool BaseAdManager::ActivateRewardedVideoComponentInternal() {
    return ActivateInternal<decltype(_rewarded), RewardedPlaceholder>(
        _rewarded, &BaseAdManager::ActivateRewardedVideoComponent);
}

void AdManagerPlaceholder::InitializeSDK() {
    if (InitInvoked) return;
    InitInvoked = true;
    Core::Log::Info(Core::Internal::Tag::ADS, "Ad manager placeholder initialized.");
}

// Writes a new instance each time it is asked, and returns true so that the shared step does not
// install a placeholder of its own.
bool AdManagerPlaceholder::ActivateBannerComponent() {
    SetBannerComponent(std::make_shared<BannerPlaceholder>());
    return true;
}

bool AdManagerPlaceholder::ActivateInterstitialComponent() {
    SetInterstitialComponent(std::make_shared<InterstitialPlaceholder>());
    return true;
}

bool AdManagerPlaceholder::ActivateRewardedVideoComponent() {
    SetRewardedVideoComponent(std::make_shared<RewardedPlaceholder>());
    return true;
}

}  // namespace Kovrin::Tamber::Monetization::Internal
