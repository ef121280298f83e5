#pragma once
// The ad manager of the second ad network ("admob"), over that network's SDK seam (GmaSdk.h), without an interpreter,
// an eCPM flow or pre-bids. InitializeSDK starts the SDK once per manager: a request configuration that leaves the
// child-directed and under-age treatments unspecified, then the start; its completion (on any thread) is handed to
// the main thread, where IsInitialized turns true, the waiting OnSdkInitialized listeners run (guarded) and are
// dropped, and each adapter's state is logged. A listener added once the SDK runs is run at once instead.
// OpenTestPanel opens the SDK's ad inspector; an inspector error is only logged.
//
// Revenue. The SDK does not always report what an impression paid, so each ad's revenue is estimated from its
// waterfall: the adapter responses are walked from the last to the first, and the first instance name that splits
// at "_" into two or more parts whose last part is a number gives revenue = number / 1000 USD (eCPM = the number),
// "x_2.5" -> 0.0025. Accepted number forms, whatever the device's language: optional surrounding blanks, an optional
// leading sign, digits with optional "," group separators, one optional "." with digits, an optional exponent
// ("1e3"). Hexadecimal, infinities, "NaN", currency signs and parentheses are not numbers here.
//
// LogRevenueEvents reports one impression: "Ad_Revenue" (ad_platform "AdMob", ad_source, ad_unit_name, ad_format,
// value, currency, precision, then screen and reason only when a screen is given), the analytics ad impression and
// the attribution revenue, whose extra map holds "Country" only when the user's location is IP-based.
//
// Main thread only, except where a member says otherwise.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Tamber/Ads/AdManager.h"
#include "Tamber/AdmobAdapter/GmaSdk.h"
#include "Tamber/Core/Listener.h"

namespace Kovrin::Tamber::Monetization::Internal::Admob {

// What the adapter knows of a loaded ad. Built once per ad and never changed, so that a record may be handed to
// another thread.
struct AdmobLoadInfo {
    std::string NetworkName = "unknown";
    std::string PlacementName = "unknown";
    double Revenue = 0;  // estimated USD per impression
    std::int64_t LatencyMillis = 0;
    std::string CreativeId;
};
using LoadInfoPtr = std::shared_ptr<const AdmobLoadInfo>;

// The number an instance name ends in after its last "_" (see above), or none.
std::optional<double> ParseInstanceNameNumber(const std::string& instanceName);

// A paid impression as the controllers report it: eCPM in single precision, currency and precision text. A zero
// (or absent) paid value gives the waterfall estimate: eCPM = estimated revenue x 1000, "USD", "WF_Estimated".
struct PaidImpression {
    float ecpm = 0;
    std::string currency;
    std::string precision;
};
PaidImpression ValuePaid(const MaybeGmaAdValue& value, double estimatedRevenue);

class AdmobAdManager : public BaseAdManager {
public:
    // On this build's SDK: the process's simulated one (AdmobModule.h).
    AdmobAdManager();
    explicit AdmobAdManager(std::shared_ptr<IGmaSdk> sdk);

    void InitializeSDK() override;
    bool ActivateBannerComponent() override;
    bool ActivateInterstitialComponent() override;
    bool ActivateRewardedVideoComponent() override;
    void OpenTestPanel() override;
    std::string TypeName() const override { return "AdmobAdManager"; }

    static bool IsInitialized() { return _Initialized; }
    static void AddSdkInitializedListener(const Tools::Listener<>::Function& listener);
    static void RemoveSdkInitializedListener(const Tools::Listener<>::Function& listener);

    // A missing response or loaded adapter gives the "unknown" record and an error log line.
    static AdmobLoadInfo GetLoadInfoFromResponse(const MaybeGmaResponseInfo& responseInfo);
    // The two halves of it: the record alone (any thread), and its log lines.
    static AdmobLoadInfo ReadLoadInfo(const MaybeGmaResponseInfo& responseInfo);
    static void LogLoadInfo(const MaybeGmaResponseInfo& responseInfo, const AdmobLoadInfo& info);

    static void LogRevenueEvents(double revenue, const std::string& currency, const std::string& precision,
                                 const std::string& adUnitId, const std::string& networkName,
                                 const std::string& adFormat, const std::optional<std::string>& screen,
                                 const std::optional<std::string>& reason);

    static void ResetForTesting();

private:
    static inline bool _Initialized = false;
    static inline Tools::Listener<> _OnSdkInitialized;

    std::shared_ptr<IGmaSdk> _sdk;
};

}  // namespace Kovrin::Tamber::Monetization::Internal::Admob
