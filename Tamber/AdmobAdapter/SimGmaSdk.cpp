/*
 * Plays the network's side of loads and shows from scripts, with a queue in place of real traffic.
 * A load or show counts itself, then queues its outcome through Later with a due time; Deliver
 * takes out what is due and runs it, which raises an ad object's events or calls a completion. Ad
 * objects hold a plain reference to the SDK, so it must outlive them, while LatestBanner and
 * LatestAd look through weak pointers that keep no ad alive. The SDK and each ad object have their
 * own mutex, and this code holds neither while a handler runs.
 */
#include "Tamber/AdmobAdapter/SimGmaSdk.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "Tamber/SimAds/SimAdPanel.h"

namespace Kovrin::Tamber::Monetization::Internal::Admob {

namespace {

std::string NumberText(double value) {
    char text[32];
    // to_chars writes the shortest text that reads back as the same value, whatever the locale:
    // 4.0 gives "4" and 2.5 gives "2.5". It adds no terminating zero, so the string is cut at
    // result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Calls one event of a snapshot taken under the lock, outside it: a handler may take other locks.
template <class Member, class... Args>
bool Raise(const GmaAdEvents& events, Member member, const Args&... args) {
    if (!(events.*member)) return false;
    (events.*member)(args...);
    return true;
}

}  // namespace

// ---- ad objects ----

void SimGmaAdObject::SetEventsLocked(GmaAdEvents events) {
    // The helpers named Locked take the mutex themselves, and it is not recursive, so a caller
    // must not already hold it.
    std::lock_guard lock(_mutex);
    _events = std::move(events);
    _hasEvents = true;
}

void SimGmaAdObject::ClearEventsLocked() {
    std::lock_guard lock(_mutex);
    _events = {};
    _hasEvents = false;
}

MaybeGmaResponseInfo SimGmaAdObject::ResponseLocked() const {
    std::lock_guard lock(_mutex);
    return _response;
}

void SimGmaAdObject::SetResponse(MaybeGmaResponseInfo response) {
    std::lock_guard lock(_mutex);
    _response = std::move(response);
}

void SimGmaAdObject::DestroyLocked() {
    std::lock_guard lock(_mutex);
    _destroyed = true;
}

bool SimGmaAdObject::HasEvents() const {
    std::lock_guard lock(_mutex);
    return _hasEvents;
}

bool SimGmaAdObject::Destroyed() const {
    std::lock_guard lock(_mutex);
    return _destroyed;
}

GmaAdEvents SimGmaAdObject::Events() const {
    std::lock_guard lock(_mutex);
    // Returns a copy, so a handler may replace or clear the set while it runs without destroying
    // the function being called.
    return _events;
}

bool SimGmaAdObject::RaiseLoaded() { return Raise(Events(), &GmaAdEvents::loaded); }
bool SimGmaAdObject::RaiseLoadFailed(const MaybeGmaAdError& error) { return Raise(Events(), &GmaAdEvents::loadFailed, error); }
bool SimGmaAdObject::RaiseClicked() { return Raise(Events(), &GmaAdEvents::clicked); }
bool SimGmaAdObject::RaiseOpened() { return Raise(Events(), &GmaAdEvents::opened); }
bool SimGmaAdObject::RaiseClosed() { return Raise(Events(), &GmaAdEvents::closed); }
bool SimGmaAdObject::RaiseFailedToShow(const MaybeGmaAdError& error) {
    return Raise(Events(), &GmaAdEvents::failedToShow, error);
}
bool SimGmaAdObject::RaisePaid(const MaybeGmaAdValue& value) { return Raise(Events(), &GmaAdEvents::paid, value); }

void SimGmaBannerView::Load() {
    _sdk.CountLoad(_unit);
    const SimAdsScript script = _sdk.bannerScript;
    _sdk.Later(script.latency, [this, script] {
        // Tested at delivery, so a view destroyed while its load was waiting raises nothing.
        if (Destroyed()) return;
        if (!script.fill) {
            RaiseLoadFailed(GmaAdError{3, "No fill."});
            return;
        }
        // The response has to be in place before loaded is raised, because a handler may read it
        // at once.
        SetResponse(_sdk.FillResponse(script));
        RaiseLoaded();
        RaisePaid(_sdk.PaidValue(script));
    });
}

void SimGmaBannerView::Show() {
    std::lock_guard lock(_mutex);
    _visible = true;
}

void SimGmaBannerView::Hide() {
    std::lock_guard lock(_mutex);
    _visible = false;
}

bool SimGmaBannerView::Visible() const {
    std::lock_guard lock(_mutex);
    // Destroy leaves _visible as it was, hence the test of both flags.
    return _visible && !_destroyed;
}

bool SimGmaFullscreenAd::CanShowAd() const {
    std::lock_guard lock(_mutex);
    return !_shown && !_destroyed;
}

void SimGmaFullscreenAd::Show(std::function<void()> onReward) {
    {
        std::lock_guard lock(_mutex);
        // An ad shows once: a second call, or one after Destroy, ends here uncounted and raises
        // nothing. The test and the set share one lock, so of two threads calling together only
        // one goes on.
        if (_shown || _destroyed) return;
        _shown = true;
    }
    _sdk.CountShow();
    if (_script.failToShow) {
        // On this path onReward is dropped, and opened, paid and closed are not queued.
        _sdk.Later(0, [this] { RaiseFailedToShow(GmaAdError{1, "The ad failed to show."}); });
        return;
    }
    _sdk.Later(0, [this] {
        RaiseOpened();
        RaisePaid(_sdk.PaidValue(_script));
    });
    // The reward and the close event go in as callbacks and Later as the timer, so whatever is
    // scheduled through it waits in the same queue.
    EndSimulatedShow({_script.network, _rewarded ? "Rewarded" : "Interstitial",
                      _unit.empty() ? (_rewarded ? "sim-admob-rewarded" : "sim-admob-interstitial") : _unit,
                      _rewarded, _script.reward, SimAdPanel::DefaultRewardSeconds, std::move(onReward),
                      [this] { RaiseClosed(); }},
                     _script.showSeconds,
                     [this](double seconds, std::function<void()> action) { _sdk.Later(seconds, std::move(action)); });
}

// ---- the SDK ----

SimGmaSdk::Recorded SimGmaSdk::State() const {
    std::lock_guard lock(_mutex);
    return _recorded;
}

std::shared_ptr<SimGmaBannerView> SimGmaSdk::LatestBanner() const {
    std::lock_guard lock(_mutex);
    return _banner.lock();
}

std::shared_ptr<SimGmaFullscreenAd> SimGmaSdk::LatestAd(Format format) const {
    std::lock_guard lock(_mutex);
    return (format == Format::Rewarded ? _rewarded : _interstitial).lock();
}

std::size_t SimGmaSdk::Pending() const {
    std::lock_guard lock(_mutex);
    return _pending.size();
}

void SimGmaSdk::Later(double seconds, std::function<void()> deliver) {
    const double due = SimAds::Now() + seconds;
    std::lock_guard lock(_mutex);
    _pending.push_back({due, std::move(deliver)});
}

void SimGmaSdk::Deliver(double until) {
    std::vector<Due> due;
    {
        std::lock_guard lock(_mutex);
        for (auto it = _pending.begin(); it != _pending.end();) {
            // Items run in the order they were queued, not by due time: with items due at 5 and
            // then 3, and until at 6, the one due at 5 runs first.
            if (it->due <= until) {
                due.push_back(std::move(*it));
                it = _pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    // What is delivered may queue more; that waits for the next delivery.
    for (const auto& item : due) item.deliver();
}

void SimGmaSdk::Update() { Deliver(SimAds::Now()); }
void SimGmaSdk::DeliverAll() { Deliver(std::numeric_limits<double>::infinity()); }

void SimGmaSdk::CountLoad(const std::string& unit) {
    std::lock_guard lock(_mutex);
    ++_recorded.loads[unit];
}

void SimGmaSdk::CountShow() {
    std::lock_guard lock(_mutex);
    ++_recorded.shows;
}

GmaResponseInfo SimGmaSdk::FillResponse(const SimAdsScript& script) {
    int serial = 0;
    {
        std::lock_guard lock(_mutex);
        // One counter serves all formats, so the ids run "sim-1", "sim-2" and on over every fill.
        serial = ++_serial;
    }
    const auto latency = static_cast<std::int64_t>(std::llround(script.latency * 1000));
    GmaAdapterResponse served{script.network, "sim-" + std::to_string(serial),
                              script.network + "_" + NumberText(script.ecpm), latency};
    GmaAdapterResponse unfilled{"Backfill", "sim-backfill", "Backfill_none", 0};
    return {served, {unfilled, served}};
}

GmaAdValue SimGmaSdk::PaidValue(const SimAdsScript& script) const {
    if (!reportPaidValue) return {0, "USD", "Unknown"};
    // eCPM is the price of 1000 impressions, so one impression is worth a thousandth of it: an
    // eCPM of 4 gives 4000 micros, which is 0.004 USD.
    return {static_cast<std::int64_t>(std::llround(script.ecpm * 1000)), "USD", "Precise"};
}

void SimGmaSdk::SetRequestConfiguration(const GmaRequestConfiguration& configuration) {
    std::lock_guard lock(_mutex);
    _recorded.configuration = configuration;
}

void SimGmaSdk::Initialize(InitCompletion onComplete) {
    {
        std::lock_guard lock(_mutex);
        ++_recorded.initializeCalls;
    }
    // adapterStates is read when the completion is delivered, so a change made in between is seen.
    Later(0, [this, onComplete = std::move(onComplete)] { onComplete(adapterStates); });
}

void SimGmaSdk::OpenAdInspector(std::function<void(const MaybeGmaAdError&)> onClosed) {
    {
        std::lock_guard lock(_mutex);
        ++_recorded.inspectorOpens;
    }
    Later(0, [this, onClosed = std::move(onClosed)] { onClosed(inspectorError); });
}

std::shared_ptr<IGmaBannerView> SimGmaSdk::CreateBannerView(const std::string& adUnitId, const GmaBannerSize& size) {
    auto view = std::make_shared<SimGmaBannerView>(*this, adUnitId, size);
    std::lock_guard lock(_mutex);
    _banner = view;
    return view;
}

void SimGmaSdk::LoadInterstitial(const std::string& adUnitId, LoadCompletion onComplete) {
    LoadFullscreen(Format::Interstitial, adUnitId, std::move(onComplete));
}

void SimGmaSdk::LoadRewarded(const std::string& adUnitId, LoadCompletion onComplete) {
    LoadFullscreen(Format::Rewarded, adUnitId, std::move(onComplete));
}

void SimGmaSdk::LoadFullscreen(Format format, const std::string& unit, LoadCompletion onComplete) {
    CountLoad(unit);
    const bool rewarded = format == Format::Rewarded;
    const SimAdsScript script = rewarded ? rewardedScript : interstitialScript;
    Later(script.latency, [this, rewarded, script, unit, onComplete = std::move(onComplete)] {
        // No ad object is made here, so LatestAd still answers with the previous ad while that one
        // lives.
        if (!script.fill) return onComplete(nullptr, GmaAdError{3, "No fill."});
        auto ad = std::make_shared<SimGmaFullscreenAd>(*this, rewarded, script, unit);
        ad->SetResponse(FillResponse(script));
        {
            // Stored before the completion runs, so LatestAd finds the ad from inside it. The slot
            // is weak: unless something keeps the pointer, the ad is gone once this delivery
            // returns.
            std::lock_guard lock(_mutex);
            (rewarded ? _rewarded : _interstitial) = ad;
        }
        onComplete(ad, std::nullopt);
    });
}

}  // namespace Kovrin::Tamber::Monetization::Internal::Admob
