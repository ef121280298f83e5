#pragma once
// The simulated mobile-ads SDK of the second ad network, for tests and development runs. Loads are answered from the
// SimAds scripts of the simulator (one per format: fill, eCPM, latency, network, show failure, reward, time on
// screen) as they stood at the request, on the SimAds clock. A fill's waterfall has a line that did not fill
// ("Backfill_none") and the serving line, named "<network>_<eCPM>", so the adapter can estimate its revenue; its paid
// impression is worth eCPM x 1000 micros in USD ("Precise"), or 0 when `reportPaidValue` is off.
//
// Nothing is delivered while the SDK is called: Update() (main thread, once per frame in a development run) delivers
// what is due on SimAds::Now, and DeliverAll() delivers everything queued whatever the clock, on the calling thread,
// which may be any thread. The ad objects' Raise... members raise one event on the calling thread too, so a test can
// fire every callback from a background thread. Every member is safe to call from any thread, except that the
// scripts and settings are written before the SDK is used.
//
//   SimGmaSdk sdk;  sdk.interstitialScript.ecpm = 4;
//   ...;  sdk.Update();   // or, from a worker: sdk.LatestAd(SimGmaSdk::Format::Interstitial)->RaisePaid({})

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Tamber/AdmobAdapter/GmaSdk.h"
#include "Tamber/SimAds/SimAds.h"

namespace Kovrin::Tamber::Monetization::Internal::Admob {

// The event set, the response and the destroyed flag every simulated ad object has, behind one lock.
class SimGmaAdObject {
public:
    // Each answers whether a handler was attached to receive the event.
    bool RaiseLoaded();
    bool RaiseLoadFailed(const MaybeGmaAdError& error);
    bool RaiseClicked();
    bool RaiseOpened();
    bool RaiseClosed();
    bool RaiseFailedToShow(const MaybeGmaAdError& error);
    bool RaisePaid(const MaybeGmaAdValue& value);

    bool HasEvents() const;
    bool Destroyed() const;
    void SetResponse(MaybeGmaResponseInfo response);

protected:
    void SetEventsLocked(GmaAdEvents events);
    void ClearEventsLocked();
    MaybeGmaResponseInfo ResponseLocked() const;
    void DestroyLocked();
    GmaAdEvents Events() const;

    mutable std::mutex _mutex;
    GmaAdEvents _events;
    bool _hasEvents = false;
    MaybeGmaResponseInfo _response;
    bool _destroyed = false;
};

class SimGmaBannerView : public IGmaBannerView, public SimGmaAdObject {
public:
    SimGmaBannerView(class SimGmaSdk& sdk, std::string unit, GmaBannerSize size)
        : _sdk(sdk), _unit(std::move(unit)), _size(size) {}
    void SetEvents(GmaAdEvents events) override { SetEventsLocked(std::move(events)); }
    void ClearEvents() override { ClearEventsLocked(); }
    MaybeGmaResponseInfo GetResponseInfo() const override { return ResponseLocked(); }
    void Destroy() override { DestroyLocked(); }
    void Load() override;
    void Show() override;
    void Hide() override;
    const std::string& Unit() const { return _unit; }
    const GmaBannerSize& Size() const { return _size; }
    bool Visible() const;

private:
    SimGmaSdk& _sdk;
    std::string _unit;
    GmaBannerSize _size;
    bool _visible = false;
};

class SimGmaFullscreenAd : public IGmaFullscreenAd, public SimGmaAdObject {
public:
    SimGmaFullscreenAd(SimGmaSdk& sdk, bool rewarded, SimAdsScript script, std::string unit = {})
        : _sdk(sdk), _rewarded(rewarded), _script(std::move(script)), _unit(std::move(unit)) {}
    void SetEvents(GmaAdEvents events) override { SetEventsLocked(std::move(events)); }
    void ClearEvents() override { ClearEventsLocked(); }
    MaybeGmaResponseInfo GetResponseInfo() const override { return ResponseLocked(); }
    void Destroy() override { DestroyLocked(); }
    bool CanShowAd() const override;
    void Show(std::function<void()> onReward) override;

private:
    SimGmaSdk& _sdk;
    bool _rewarded;
    SimAdsScript _script;
    std::string _unit;
    bool _shown = false;
};

class SimGmaSdk : public IGmaSdk {
public:
    enum class Format { Banner, Interstitial, Rewarded };

    SimAdsScript bannerScript, interstitialScript, rewardedScript;
    bool reportPaidValue = true;
    std::map<std::string, std::string> adapterStates{{"SimAds", "Ready"}};
    MaybeGmaAdError inspectorError;
    GmaBannerSize adaptiveSize{GmaBannerSize::Kind::AnchoredAdaptiveFullWidth, 400, 62};

    // What the adapter asked.
    struct Recorded {
        std::optional<GmaRequestConfiguration> configuration;
        int initializeCalls = 0, inspectorOpens = 0;
        std::map<std::string, int> loads;  // unit -> fullscreen load requests and banner loads
        int shows = 0;
    };
    Recorded State() const;
    std::shared_ptr<SimGmaBannerView> LatestBanner() const;
    std::shared_ptr<SimGmaFullscreenAd> LatestAd(Format format) const;
    std::size_t Pending() const;

    void Update();
    void DeliverAll();

    void SetRequestConfiguration(const GmaRequestConfiguration& configuration) override;
    void Initialize(InitCompletion onComplete) override;
    void OpenAdInspector(std::function<void(const MaybeGmaAdError&)> onClosed) override;
    GmaBannerSize AnchoredAdaptiveFullWidthSize() override { return adaptiveSize; }
    std::shared_ptr<IGmaBannerView> CreateBannerView(const std::string& adUnitId, const GmaBannerSize& size) override;
    void LoadInterstitial(const std::string& adUnitId, LoadCompletion onComplete) override;
    void LoadRewarded(const std::string& adUnitId, LoadCompletion onComplete) override;

    // For the ad objects.
    void Later(double seconds, std::function<void()> deliver);
    void CountLoad(const std::string& unit);
    void CountShow();
    GmaResponseInfo FillResponse(const SimAdsScript& script);
    GmaAdValue PaidValue(const SimAdsScript& script) const;

private:
    void LoadFullscreen(Format format, const std::string& unit, LoadCompletion onComplete);
    void Deliver(double until);

    struct Due {
        double due;
        std::function<void()> deliver;
    };
    mutable std::mutex _mutex;
    Recorded _recorded;
    std::vector<Due> _pending;
    std::weak_ptr<SimGmaBannerView> _banner;
    std::weak_ptr<SimGmaFullscreenAd> _interstitial, _rewarded;
    int _serial = 0;
};

}  // namespace Kovrin::Tamber::Monetization::Internal::Admob
