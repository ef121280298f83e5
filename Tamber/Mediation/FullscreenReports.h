#pragma once
// What a fullscreen controller over a MAX-family SDK tells the ad flow, said once for interstitials and rewarded
// videos: each Report* calls the interstitial or the rewarded callback of the flow's base by the controller's type,
// with the same arguments. The messages of a failed load ("<unit> <message> <failure info>") and of a failed show
// ("<unit> <network> <message> <failure info>") are built here for the SDKs that report those fields.
//
// UnitBannerState is what a banner controller over one MAX-family unit list keeps: the units, the one loaded last,
// the pre-bid's unit and a flag that lives as long as the controller (for SDK events that outlive it).

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Tamber/Ads/InterstitialController.h"
#include "Tamber/Ads/RewardedController.h"

namespace Kovrin::Tamber::Monetization::Internal::Max {

template <class Controller>
inline constexpr bool IsInterstitialController = std::is_base_of_v<BaseInterstitialController, Controller>;

struct LoadedAd {
    const std::string& unit;
    const std::string& network;
    double revenue;
    long long latencyMillis;
    const std::string& creative;
};

template <class Controller>
void ReportLoaded(Controller& controller, const LoadedAd& ad, bool flow, const std::string& mediation) {
    if constexpr (IsInterstitialController<Controller>) {
        controller.OnInterstitialLoaded(ad.unit, ad.network, ad.revenue, ad.latencyMillis, ad.creative, flow,
                                        mediation);
    } else {
        controller.OnRewardedVideoLoaded(ad.unit, ad.network, ad.revenue, ad.latencyMillis, ad.creative, flow,
                                         mediation);
    }
}

template <class Controller>
void ReportLoadFailed(Controller& controller, bool flow, const std::string& message) {
    if constexpr (IsInterstitialController<Controller>) {
        controller.OnInterstitialFailedToLoad(flow, message);
    } else {
        controller.OnRewardedVideoFailedToLoad(flow, message);
    }
}

template <class Controller>
void ReportShown(Controller& controller, const std::string& unit, const std::string& network, bool flow,
                 const std::string& mediation) {
    if constexpr (IsInterstitialController<Controller>) {
        controller.OnInterstitialShown(unit, flow, network);
    } else {
        controller.OnRewardedVideoShown(unit, network, flow, mediation);
    }
}

template <class Controller>
void ReportImpression(Controller& controller, float ecpm) {
    if constexpr (IsInterstitialController<Controller>) {
        controller.OnInterstitialImpressionTracked(ecpm);
    } else {
        controller.OnRewardedVideoImpressionTracked(ecpm);
    }
}

template <class Controller>
void ReportClicked(Controller& controller, const std::string& network, const std::string& placement,
                   const std::string& creative, double revenue) {
    if constexpr (IsInterstitialController<Controller>) {
        controller.OnInterstitialClicked(network, placement, creative, revenue);
    } else {
        controller.OnRewardedVideoClicked(network, placement, creative, revenue);
    }
}

template <class Controller>
void ReportHidden(Controller& controller, const std::string& network) {
    if constexpr (IsInterstitialController<Controller>) {
        controller.OnInterstitialDismissed(network);
    } else {
        controller.OnRewardedVideoClosed(network);
    }
}

template <class Controller>
void ReportFailedToPlay(Controller& controller, const std::string& unit, bool flow, const std::string& message) {
    if constexpr (IsInterstitialController<Controller>) {
        controller.OnInterstitialFailedToPlay(unit, flow, message);
    } else {
        controller.OnRewardedVideoFailedToPlay(unit, flow, message);
    }
}

inline std::string LoadFailureMessage(const std::string& unit, const std::string& message,
                                      const std::string& failureInfo) {
    return unit + " " + message + " " + failureInfo;
}

inline std::string ShowFailureMessage(const std::string& unit, const std::string& network, const std::string& message,
                                      const std::string& failureInfo) {
    return unit + " " + network + " " + message + " " + failureInfo;
}

struct UnitBannerState {
    std::vector<std::string> adUnitIds;
    std::string loadedAdUnitId;
    std::string amazonAdUnitId;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    // The unit of the request-count-th request: the units in turn.
    const std::string& ActiveUnit(int requestCount) const {
        return adUnitIds[static_cast<std::size_t>(requestCount) % adUnitIds.size()];
    }
};

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
