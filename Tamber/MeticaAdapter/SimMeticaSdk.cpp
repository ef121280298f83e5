/*
 * Turns each load into a timed entry in one pending queue, which Update() drains. A due load ends
 * in Fill or FailLoad, which raise the events of its format. Show uses up the readiness that Fill
 * recorded, pays the revenue at once and leaves the closing events to EndSimulatedShow, which
 * schedules through the same queue.
 */
#include "Tamber/MeticaAdapter/SimMeticaSdk.h"

#include <cmath>
#include <utility>

#include "Tamber/SimAds/SimAdPanel.h"

namespace Kovrin::Tamber::Monetization::Internal::Metica {

namespace {

Max::MaxFormatEvents& MaxEventsOf(SimMeticaSdk::Format format) {
    switch (format) {
        case SimMeticaSdk::Format::Banner: return Max::MaxSdkCallbacks::Banner;
        case SimMeticaSdk::Format::Interstitial: return Max::MaxSdkCallbacks::Interstitial;
        case SimMeticaSdk::Format::Rewarded: break;
    }
    return Max::MaxSdkCallbacks::Rewarded;
}

}  // namespace

MeticaFormatEvents& SimMeticaSdk::Events(Format format) {
    switch (format) {
        case Format::Banner: return _banner;
        case Format::Interstitial: return _interstitial;
        case Format::Rewarded: break;
    }
    return _rewarded;
}

const SimAdsScript& SimMeticaSdk::ScriptOf(Format format) const {
    switch (format) {
        case Format::Banner: return bannerScript;
        case Format::Interstitial: return interstitialScript;
        case Format::Rewarded: break;
    }
    return rewardedScript;
}

void SimMeticaSdk::Initialize(const MeticaInitConfig& config, const MeticaMediationInfo& mediation,
                              std::function<void(const MeticaInitResponse&)> onInitialized) {
    ++state.initializeCalls;
    state.config = config;
    state.mediation = mediation;
    // Only stored: nothing is reported until CompleteInit runs, and a second Initialize replaces
    // the first callback.
    _onInitialized = std::move(onInitialized);
}

void SimMeticaSdk::CompleteInit(const MeticaInitResponse& response) {
    if (_onInitialized) _onInitialized(response);
}

void SimMeticaSdk::CreateBanner(const std::string& unit, const std::string& position) {
    state.bannerPositions[unit] = position;
}

void SimMeticaSdk::DestroyBanner(const std::string& unit) {
    state.bannerPositions.erase(unit);
    state.bannersShown.erase(unit);
}

void SimMeticaSdk::Fill(Format format, const MeticaAd& ad) {
    _filled[ad.adUnitId] = ad;
    // Recorded before the event, so a listener that checks readiness or shows the ad from
    // LoadSuccess finds it ready. Banners never enter this set.
    if (format != Format::Banner) state.ready.insert(ad.adUnitId);
    Events(format).LoadSuccess.Invoke(ad);
}

void SimMeticaSdk::FailLoad(Format format, const std::string& unit, const std::string& message) {
    Events(format).LoadFailed.Invoke(MeticaError{unit, message});
}

void SimMeticaSdk::PayRevenue(Format format, const MaybeMeticaAd& ad) {
    Events(format).RevenuePaid.Invoke(ad);
    // An absent record reaches only this SDK's own event; the MAX callback needs a unit and is not
    // raised.
    if (!ad) return;
    Max::AdInfo info;
    info.AdUnitIdentifier = ad->adUnitId;
    info.NetworkName = ad->networkName;
    info.Placement = ad->placementTag;
    info.CreativeIdentifier = ad->creativeId.value_or("");
    info.Revenue = ad->revenue.value_or(0);
    MaxEventsOf(format).RevenuePaid.Invoke(ad->adUnitId, info);
}

void SimMeticaSdk::Load(Format format, const std::string& unit) {
    ++state.loads[unit];
    // Copied, so changing the format's script later does not alter a load already queued. With
    // ecpm 5 and latency 0.25, the fill carries revenue 0.005 and a latency of 250 ms.
    const SimAdsScript script = ScriptOf(format);
    _pending.push_back({SimAds::Now() + script.latency, [this, format, unit, script] {
                            if (!script.fill) return FailLoad(format, unit);
                            Fill(format, {unit, script.ecpm / 1000, script.network, "sim", "sim-creative",
                                          static_cast<std::int64_t>(std::llround(script.latency * 1000))});
                        }});
}

void SimMeticaSdk::Show(Format format, const std::string& unit) {
    state.shows.push_back(unit);
    const auto filled = _filled.find(unit);
    // The erase both tests and consumes readiness: a second show of the unit fails until another
    // fill arrives.
    if (!state.ready.erase(unit) || filled == _filled.end()) {
        Events(format).ShowFailed.Invoke(MeticaAd{unit, {}, "", "", {}, {}}, MeticaError{unit, "Ad not ready"});
        return;
    }
    // A copy, because a listener called below may fill the unit again and overwrite the map entry,
    // while the later events must still carry the ad that was shown.
    const MeticaAd ad = filled->second;
    Events(format).ShowSuccess.Invoke(ad);
    PayRevenue(format, ad);
    const SimAdsScript script = ScriptOf(format);
    const bool rewarded = format == Format::Rewarded;
    EndSimulatedShow({script.network, rewarded ? "Rewarded" : "Interstitial",
                      unit.empty() ? (rewarded ? "sim-metica-rewarded" : "sim-metica-interstitial") : unit, rewarded,
                      script.reward, SimAdPanel::DefaultRewardSeconds,
                      [this, format, ad] { Events(format).Rewarded.Invoke(ad); },
                      [this, format, ad] { Events(format).Hidden.Invoke(ad); }},
                     script.showSeconds, [this](double seconds, std::function<void()> action) {
                         _pending.push_back({SimAds::Now() + seconds, std::move(action)});
                     });
}

void SimMeticaSdk::Update() {
    const double now = SimAds::Now();
    // Due entries are moved out before any runs, since a delivery may queue a new load and so
    // change _pending. Such a load waits for a later Update, even with zero latency. Entries due
    // together run in the order they were queued, not by due time.
    std::vector<Due> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& item : due) item.deliver();
}

}  // namespace Kovrin::Tamber::Monetization::Internal::Metica
