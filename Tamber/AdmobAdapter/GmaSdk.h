#pragma once
// The calls and events the second ad network's adapter needs from that network's mobile-ads SDK, as an interface the
// adapter is written against (SimGmaSdk.h answers it in tests and development runs; no other SDK is linked).
//
// The SDK may call back on any thread: the completion of its start, the inspector's close, a fullscreen load's
// completion and every event of a banner view or fullscreen ad object. Events are attached with SetEvents (which
// replaces the whole set) and detached with ClearEvents; an implementation must make both safe against an event
// being raised at the same moment on another thread (an event already being raised may still arrive after
// ClearEvents has returned, so handlers must tolerate it).
// Response information is a snapshot copied out of the SDK, so it may be read on any thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kovrin::Tamber::Monetization::Internal::Admob {

enum class TagTreatment { Unspecified, False, True };

struct GmaRequestConfiguration {
    TagTreatment childDirected = TagTreatment::Unspecified;
    TagTreatment underAgeOfConsent = TagTreatment::Unspecified;
};

struct GmaAdError {
    int code = 0;
    std::string message;
};
using MaybeGmaAdError = std::optional<GmaAdError>;

// A paid impression's value: millionths of the currency unit.
struct GmaAdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
    std::string precision;  // the SDK's precision type name ("Precise", "Estimated", ...)
};
using MaybeGmaAdValue = std::optional<GmaAdValue>;

// One line of the mediation waterfall that was tried for an ad.
struct GmaAdapterResponse {
    std::string adSourceName;
    std::string adSourceInstanceId;
    std::string adSourceInstanceName;
    std::int64_t latencyMillis = 0;
};

struct GmaResponseInfo {
    std::optional<GmaAdapterResponse> loadedAdapter;
    std::vector<GmaAdapterResponse> adapterResponses;  // in waterfall order
};
using MaybeGmaResponseInfo = std::optional<GmaResponseInfo>;

struct GmaBannerSize {
    enum class Kind { AnchoredAdaptiveFullWidth, Leaderboard, Standard };
    Kind kind = Kind::Standard;
    int width = 320, height = 50;
    friend bool operator==(const GmaBannerSize&, const GmaBannerSize&) = default;
};

// The event set of a banner view (the first six) or of a fullscreen ad (paid, clicked, opened, closed,
// failedToShow). Members left empty are not raised.
struct GmaAdEvents {
    std::function<void()> loaded;
    std::function<void(const MaybeGmaAdError&)> loadFailed;
    std::function<void()> clicked;
    std::function<void()> opened;  // full-screen content opened
    std::function<void()> closed;  // full-screen content closed
    std::function<void(const MaybeGmaAdError&)> failedToShow;
    std::function<void(const MaybeGmaAdValue&)> paid;
};

class IGmaAdObject {
public:
    virtual ~IGmaAdObject() = default;
    virtual void SetEvents(GmaAdEvents events) = 0;
    virtual void ClearEvents() = 0;
    virtual MaybeGmaResponseInfo GetResponseInfo() const = 0;
    virtual void Destroy() = 0;
};

class IGmaBannerView : public IGmaAdObject {
public:
    virtual void Load() = 0;  // with a new ad request
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class IGmaFullscreenAd : public IGmaAdObject {
public:
    virtual bool CanShowAd() const = 0;
    // A rewarded ad calls onReward when the user earns the reward; an interstitial ignores it.
    virtual void Show(std::function<void()> onReward) = 0;
};

class IGmaSdk {
public:
    using InitCompletion = std::function<void(const std::map<std::string, std::string>& adapterStates)>;
    using LoadCompletion = std::function<void(std::shared_ptr<IGmaFullscreenAd> ad, const MaybeGmaAdError& error)>;

    virtual ~IGmaSdk() = default;
    virtual void SetRequestConfiguration(const GmaRequestConfiguration& configuration) = 0;
    virtual void Initialize(InitCompletion onComplete) = 0;
    virtual void OpenAdInspector(std::function<void(const MaybeGmaAdError&)> onClosed) = 0;
    // The anchored adaptive size at the full screen width, for the current orientation.
    virtual GmaBannerSize AnchoredAdaptiveFullWidthSize() = 0;
    // A banner view at the bottom of the screen; it loads when asked.
    virtual std::shared_ptr<IGmaBannerView> CreateBannerView(const std::string& adUnitId, const GmaBannerSize& size) = 0;
    // Loads with a new ad request.
    virtual void LoadInterstitial(const std::string& adUnitId, LoadCompletion onComplete) = 0;
    virtual void LoadRewarded(const std::string& adUnitId, LoadCompletion onComplete) = 0;
};

}  // namespace Kovrin::Tamber::Monetization::Internal::Admob
