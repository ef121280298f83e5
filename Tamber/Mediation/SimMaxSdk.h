#pragma once
// The simulated mediation SDK and pre-bid SDK, for tests and the development option that plugs them in. Each class
// is an interpreter (the locators create a new instance per call) over one process-wide SDK: every instance reads
// and writes the same recorded state and reports through the SDK's process-wide callbacks (MaxSdkCallbacks.h).
//
// SimMaxSdk records what the adapters asked (consent, key, mute, extra parameters, debugging aids, banners, loads,
// shows, and every unit call in order in `calls`) and reports through its events. Update(), run once per frame by
// the development option (tests call it themselves), delivers what is due on the SimAds clock: the SDK start a frame
// after InitializeSdk; a load (a created banner loads by itself) answered by the SimAds script of its format as it
// stood at the request, after the script's latency (a fill with revenue = eCPM / 1000 and the script's network, then
// for a banner its paid impression; or a load failure); a show's display and paid impression at once, a rewarded
// ad's reward (when the script grants one) and the close after the script's `showSeconds`. Tests may also drive the SDK directly (CompleteInit, Fill, FailLoad, Display, Hide,
// Click, PayRevenue, Reward). Ad information is optional in every event, because the SDK may deliver an event without
// it. Events are delivered on the main thread; debug builds assert it.
//
//   SimMaxSdk::Interstitial.RevenuePaid.Add([](const std::string& unit, const MaybeAdInfo& info) { ... });
//   SimMaxSdk::Fill(SimMaxSdk::Format::Interstitial, "unit", 0.002);
//
// SimAmazonSdk builds each pre-bid request as the SDK would (network tag "MAX", or "LEVELPLAY" for that mediation; a
// banner 728 x 90 for a leader slot, else 320 x 50; a video at the screen size) and answers it at once: the callback
// gets (unit, "amazon_ad_response", the request record) or, with its failure switch on, "amazon_ad_error". Its
// start (Initialize) makes it ready at once unless a test holds it back (`holdStart`).

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Tamber/Mediation/Interpreters.h"
#include "Tamber/Mediation/MaxSdkCallbacks.h"
#include "Tamber/SimAds/SimAds.h"

namespace Kovrin::Tamber::Monetization::Internal::Max {

class SimMaxSdk : public BaseMaxInterpreter, public MaxSdkCallbacks {
public:
    enum class Format { Banner, Interstitial, Rewarded };

    // What the SDK was asked, process-wide.
    struct Recorded {
        std::optional<bool> consent;
        std::string sdkKey;
        std::optional<bool> muted;
        bool initialized = false;
        int initializeCalls = 0;
        std::vector<std::string> initUnits;
        bool creativeDebugger = false, verboseLogging = false;
        int testPanelOpens = 0;
        std::map<std::string, std::string> extraParameters;
        // Per unit: key -> value, for banners, interstitials and rewarded ads alike.
        std::map<std::string, std::map<std::string, std::string>> unitExtras;
        std::map<std::string, std::map<std::string, std::any>> unitLocalExtras;
        std::map<std::string, std::string> bannerPositions;  // unit -> position text or "x,y"
        std::set<std::string> bannersShown, bannersAutoRefresh;
        std::map<std::string, int> bannerWidths;
        std::map<std::string, int> loads;  // unit -> load requests
        std::map<std::string, AdInfo> filled;  // the last fill of each unit
        std::map<std::string, AdInfo> ready;   // loaded fullscreen ads
        std::map<std::string, double> revenue;  // unit -> last filled revenue
        std::vector<std::string> shows;  // "unit|placement|customData"
        // Every unit call in order: "<operation> <unit>[ <key>=<value>]" (a local extra parameter gives its key).
        std::vector<std::string> calls;
    };

    // The load scripts (fill, eCPM, latency, network), per format.
    static inline SimAdsScript BannerScript, InterstitialScript, RewardedScript;

    static Recorded& State();
    static MaxFormatEvents& Events(Format format);
    // Clears state, events, scripts and pending loads.
    static void ResetForTesting();

    // Driver: what a network would report.
    static void CompleteInit();
    static void Fill(Format format, const std::string& unit, double revenue, const std::string& network = "SimAds",
                     std::int64_t latencyMillis = 0);
    static void FailLoad(Format format, const std::string& unit, int code = 204);
    // A fullscreen display fails when the unit has no ready ad.
    static void Display(Format format, const std::string& unit);
    static void Hide(Format format, const std::string& unit);
    // A paid impression; info is the filled ad's unless `withoutInfo`.
    static void PayRevenue(Format format, const std::string& unit, bool withoutInfo = false);
    static void Reward(const std::string& unit);
    static void Click(Format format, const std::string& unit);
    // Delivers what is due on SimAds::Now (see above).
    static void Update();

    void SetHasUserConsent(bool consent) override;
    void SetSdkKey(const std::string& key) override;
    void SetMuted(bool muted) override;
    void InitializeSdk(const std::vector<std::string>& units) override;
    bool IsInitialized() override;
    void SetCreativeDebuggerEnabled(bool enabled) override;
    void SetVerboseLogging(bool enabled) override;
    void OpenTestPanel() override;
    void SetExtraParameter(const std::string& key, const std::string& value) override;
    std::string GetAdValue(const std::string& unit, const std::string& key) override;
    void CreateBanner(const std::string& unit, const std::string& position, const std::string& placement) override;
    void CreateBanner(const std::string& unit, float x, float y, const std::string& placement) override;
    void DestroyBanner(const std::string& unit) override;
    void LoadBanner(const std::string& unit) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void SetBannerWidth(const std::string& unit, int width) override;
    void SetBannerAutoRefresh(const std::string& unit, bool enabled) override;
    void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override;
    void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                      const std::any& value) override;
    bool IsInterstitialReady(const std::string& unit) override;
    void LoadInterstitial(const std::string& unit) override;
    void ShowInterstitial(const std::string& unit, const std::string& placement,
                          const std::string& customData) override;
    void SetInterstitialExtraParameter(const std::string& unit, const std::string& key,
                                       const std::string& value) override;
    void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                            const std::any& value) override;
    bool IsRewardedAdReady(const std::string& unit) override;
    void LoadRewardedAd(const std::string& unit) override;
    void ShowRewardedAd(const std::string& unit, const std::string& placement, const std::string& customData) override;
    void SetRewardedAdExtraParameter(const std::string& unit, const std::string& key,
                                     const std::string& value) override;
    void SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                          const std::any& value) override;
    void DelayedCloseFullscreenAd(int) override {}
};

}  // namespace Kovrin::Tamber::Monetization::Internal::Max

namespace Kovrin::Tamber::Monetization::Internal {

class SimAmazonSdk : public BaseAmazonInterpreter {
public:
    struct Request {
        std::string unit, slotId, kind, network;  // kind "banner" or "video"
        int width = 0, height = 0;
        GameData::Mediations mediation = GameData::Mediations::Max;
    };
    struct Recorded {
        std::string appKey;
        bool initialized = false;
        bool fail = false;       // answer "amazon_ad_error"
        bool holdStart = false;  // Initialize leaves it not ready
        std::vector<Request> requests;
    };
    static Recorded& State();
    static void ResetForTesting();

    void Initialize(const std::string& appKey) override;
    bool IsInitialized() override;
    void RequestBanner(const std::string& unit, const std::string& slotId, PrebidCallback callback, bool isLeader,
                       GameData::Mediations mediation) override;
    void RequestVideoAd(const std::string& unit, const std::string& slotId, PrebidCallback callback,
                        GameData::Mediations mediation) override;

private:
    static void Answer(const Request& request, const PrebidCallback& callback);
};

}  // namespace Kovrin::Tamber::Monetization::Internal
