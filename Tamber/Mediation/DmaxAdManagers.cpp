/*
 * Chooses for each fullscreen ad type between a double-unit controller and the plain MAX one, and
 * tells the SDK about the bid-floor units. The activations and the post-initialisation both go
 * through BidFloorUnit, whose empty result means that the type has no usable bid-floor unit. The
 * variant and the controllers come from virtual methods, so the logic is written once for both
 * concrete managers.
 */
#include "Tamber/Mediation/DmaxAdManagers.h"

#include "Tamber/Ads/MediationRules.h"
#include "Tamber/Settings/TamberData.h"

namespace Kovrin::Tamber::Monetization::Internal::Max {

using Core::TamberData;

namespace {

// With the main unit "a" and the list {"a", "b"}, entry 0 gives the empty text and entry 1 gives
// "b"; with the list {"a"}, entry 1 is out of range and gives the empty text too.
std::string BidFloorUnit(const DoubleUnitKind& kind, const DoubleUnitVariant& variant) {
    const std::vector<std::string> units = kind.abTestUnits();
    if (variant.bidFloorEntry >= units.size()) return "";
    const std::string& unit = units[variant.bidFloorEntry];
    return unit == kind.max.unit() ? "" : unit;
}

}  // namespace

std::string DoubleUnitAdManager::InterstitialBidFloorUnit() const {
    return BidFloorUnit(DoubleUnitInterstitialKind(), Variant());
}

std::string DoubleUnitAdManager::RewardedBidFloorUnit() const {
    return BidFloorUnit(DoubleUnitRewardedKind(), Variant());
}

bool DoubleUnitAdManager::ActivateInterstitialComponent() {
    // The test has to come before the controller is made, because
    // DoubleUnitController::RefreshAdUnitIds accepts a missing list entry and just keeps an empty
    // bid-floor id.
    if (MediationConfig::DoubleAdUnitDisabled() || InterstitialBidFloorUnit().empty()) {
        return MaxAdManager::ActivateInterstitialComponent();
    }
    SetInterstitialComponent(MakeInterstitial());
    return true;
}

bool DoubleUnitAdManager::ActivateRewardedVideoComponent() {
    if (MediationConfig::DoubleAdUnitDisabled() || RewardedBidFloorUnit().empty()) {
        return MaxAdManager::ActivateRewardedVideoComponent();
    }
    SetRewardedVideoComponent(MakeRewarded());
    return true;
}

void DoubleUnitAdManager::PostInitialize() {
    MaxAdManager::PostInitialize();
    std::string joined;
    // The comma goes in front of each unit but the first: "x" and "y" join to "x,y", and a lone
    // "x" stays "x".
    const auto add = [&joined](const std::string& unit) { joined += (joined.empty() ? "" : ",") + unit; };
    if (const std::string unit = InterstitialBidFloorUnit(); !unit.empty()) {
        add(unit);
        instance->SetInterstitialExtraParameter(unit, "disable_auto_retries", "true");
    }
    if (const std::string unit = RewardedBidFloorUnit(); !unit.empty()) {
        add(unit);
        instance->SetRewardedAdExtraParameter(unit, "disable_auto_retries", "true");
    }
    instance->SetExtraParameter("disable_b2b_ad_unit_ids", joined);
}

std::shared_ptr<IInterstitialController> DmaxAdManager::MakeInterstitial() {
    return std::make_shared<DmaxInterstitialController>(instance, amazonInstance);
}

std::shared_ptr<IRewardedController> DmaxAdManager::MakeRewarded() {
    return std::make_shared<DmaxRewardedController>(instance, amazonInstance);
}

std::shared_ptr<IInterstitialController> DxmaxAdManager::MakeInterstitial() {
    return std::make_shared<DxmaxInterstitialController>(instance, amazonInstance);
}

std::shared_ptr<IRewardedController> DxmaxAdManager::MakeRewarded() {
    return std::make_shared<DxmaxRewardedController>(instance, amazonInstance);
}

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
