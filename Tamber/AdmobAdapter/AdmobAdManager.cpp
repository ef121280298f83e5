/*
 * Starts the AdMob SDK and turns what it reports into load records, eCPM values and revenue
 * events. The SDK's completion is passed to the main thread, where one static flag and one static
 * listener list, shared by all managers, tell waiting controllers that ads may be requested. On
 * the revenue path, a loaded ad's response becomes an AdmobLoadInfo with an estimate taken from
 * instance names, ValuePaid chooses between that estimate and the paid amount, and
 * LogRevenueEvents sends the result to analytics and attribution. Amounts change unit on the way:
 * eCPM is per thousand impressions, while records and events hold the value of one.
 */
#include "Tamber/AdmobAdapter/AdmobAdManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "Tamber/AdmobAdapter/AdmobControllers.h"
#include "Tamber/AdmobAdapter/AdmobModule.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/AttributionFacades.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/OnlineServices/GeoLocation.h"

namespace Kovrin::Tamber::Monetization::Internal::Admob {

using Core::Log;
using Core::MainThreadDispatcher;
using Core::Internal::Tag;
using GameData::Analytics;
using GameData::EventParam;

namespace {

const Core::StaticStateReset admobAdManagerReset{&AdmobAdManager::ResetForTesting};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with optional "," group separators between them; appends the digits to `out`. False when none.
bool ReadDigits(const std::string& text, std::size_t& i, std::string& out, bool groups) {
    // Progress is measured against the length on entry because `out` may already hold a sign,
    // point or exponent. With "-" in `out`, the text ",5" therefore reads nothing, as a comma
    // needs a digit of this same run before it.
    const std::size_t start = out.size();
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            out += text[i++];
        } else if (groups && text[i] == ',' && out.size() > start && i + 1 < text.size() && IsDigit(text[i + 1])) {
            // The separator is skipped, not copied: "1,250" appends "1250". In "1,,2" the first
            // comma has no digit after it, so reading stops there and the caller rejects the
            // leftover text.
            ++i;
        } else {
            break;
        }
    }
    return out.size() > start;
}

// to_chars gives the shortest text that reads back as the same double and ignores the locale, so
// the decimal mark is a point on every device. It writes no terminating zero, hence the string is
// built from the pointer range.
std::string InvariantText(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

// Checks the syntax by hand while building `normal`, a plain form that from_chars can read. "a_b_
// +1,250.5 " takes the part after the last "_", trims it to "+1,250.5" and builds "1250.5".
std::optional<double> ParseInstanceNameNumber(const std::string& instanceName) {
    const std::size_t underscore = instanceName.rfind('_');
    if (underscore == std::string::npos) return std::nullopt;
    const std::string part = instanceName.substr(underscore + 1);
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t i = 0, end = part.size();
    while (i < end && blank(part[i])) ++i;
    while (end > i && blank(part[end - 1])) --end;
    const std::string text = part.substr(i, end - i);
    std::string normal;
    i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // Only a minus is copied, since from_chars does not accept a leading plus.
        if (text[i] == '-') normal += '-';
        ++i;
    }
    bool digits = ReadDigits(text, i, normal, true);
    if (i < text.size() && text[i] == '.') {
        normal += text[i++];
        // ReadDigits stands first so that short-circuiting cannot skip it. Digits on one side of
        // the point are enough: ".5" and "5." both pass, "." alone does not.
        digits = ReadDigits(text, i, normal, false) || digits;
    }
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        normal += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal += text[i++];
        if (!ReadDigits(text, i, normal, false)) return std::nullopt;
    }
    // Leftover characters reject the whole name instead of giving the number before them, so
    // "2.5usd" is no price.
    if (i != text.size()) return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // A well-formed number can still be out of range for a double, such as "1e999"; from_chars
    // then reports an error and the name counts as having no number.
    if (result.ec != std::errc() || result.ptr != normal.data() + normal.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The paid amount is in millionths of a currency unit for one impression, so eCPM is micros /
// 1,000,000 * 1000, which is micros / 1000: 2500 micros give 2.5. The estimate is already in whole
// dollars and is multiplied by 1000 instead, so 0.0025 also gives 2.5.
PaidImpression ValuePaid(const MaybeGmaAdValue& value, double estimatedRevenue) {
    const float v = value ? static_cast<float>(value->valueMicros) : 0.0f;
    // The tolerance shrinks with the value, so an amount of even one micro is kept as paid. The
    // tiny floor keeps the tolerance above zero when the value is 0; without it 0 < 0 would be
    // false and an absent value would be dereferenced below.
    const float tolerance = std::max(0.000001f * std::fabs(v), 8 * std::numeric_limits<float>::denorm_min());
    if (std::fabs(v) < tolerance) return {static_cast<float>(estimatedRevenue * 1000), "USD", "WF_Estimated"};
    return {v / 1000.0f, value->currencyCode, value->precision};
}

AdmobAdManager::AdmobAdManager() : AdmobAdManager(AdmobModule::Sdk()) {}

AdmobAdManager::AdmobAdManager(std::shared_ptr<IGmaSdk> sdk) : _sdk(std::move(sdk)) {}

void AdmobAdManager::InitializeSDK() {
    if (InitInvoked) return;
    // Set before the SDK is called, so a second call returns early even while the first start is
    // still pending.
    InitInvoked = true;
    _sdk->SetRequestConfiguration({TagTreatment::Unspecified, TagTreatment::Unspecified});
    Log::InfoSilent(Tag::ADS, "AdMob SDK initialization invoked.");
    _sdk->Initialize([](const std::map<std::string, std::string>& adapterStates) {
        // The states are copied into the queued work because the callback's reference need not
        // outlive the callback.
        MainThreadDispatcher::Enqueue([adapterStates] {
            _Initialized = true;
            // The flag is already true and the list already emptied when the listeners run. One
            // that registers another listener therefore has it run at once, without changing the
            // list being walked.
            const Tools::Listener<> listeners = std::exchange(_OnSdkInitialized, {});
            Tools::Internal::ListenerControlExtensions::SafeInvoke(listeners);
            for (const auto& [adapter, state] : adapterStates) {
                Log::InfoSilent(Tag::ADS, "AdMob adapter " + adapter + ": " + state);
            }
        });
    });
}

bool AdmobAdManager::ActivateBannerComponent() {
    SetBannerComponent(std::make_shared<AdmobBannerController>(_sdk));
    return true;
}

bool AdmobAdManager::ActivateInterstitialComponent() {
    SetInterstitialComponent(std::make_shared<AdmobInterstitialController>(_sdk));
    return true;
}

bool AdmobAdManager::ActivateRewardedVideoComponent() {
    SetRewardedVideoComponent(std::make_shared<AdmobRewardedController>(_sdk));
    return true;
}

void AdmobAdManager::OpenTestPanel() {
    _sdk->OpenAdInspector([](const MaybeGmaAdError& error) {
        // No error means the inspector opened and closed normally, so nothing is queued.
        if (!error) return;
        MainThreadDispatcher::Enqueue([message = error->message] {
            Log::Error(Tag::ADS, "Failed to open AdMob Ad Inspector: " + message);
        });
    });
}

void AdmobAdManager::AddSdkInitializedListener(const Tools::Listener<>::Function& listener) {
    if (_Initialized) {
        // Wrapped in a temporary one-entry listener so that a late caller gets the same guarded
        // call as those that waited.
        Tools::Internal::ListenerControlExtensions::SafeInvoke(Tools::Listener<>(listener));
        return;
    }
    _OnSdkInitialized += listener;
}

void AdmobAdManager::RemoveSdkInitializedListener(const Tools::Listener<>::Function& listener) {
    _OnSdkInitialized -= listener;
}

AdmobLoadInfo AdmobAdManager::GetLoadInfoFromResponse(const MaybeGmaResponseInfo& responseInfo) {
    AdmobLoadInfo info = ReadLoadInfo(responseInfo);
    LogLoadInfo(responseInfo, info);
    return info;
}

// Touches no shared state and logs nothing, which lets the banner's load handler call it off the
// main thread. The network, latency and id come from the loaded adapter, while revenue and
// placement come from the waterfall walk. If no name there ends in a number, revenue stays 0 and
// the placement is empty, not "unknown".
AdmobLoadInfo AdmobAdManager::ReadLoadInfo(const MaybeGmaResponseInfo& responseInfo) {
    if (!responseInfo || !responseInfo->loadedAdapter) return {};
    const GmaAdapterResponse& loaded = *responseInfo->loadedAdapter;
    AdmobLoadInfo info{loaded.adSourceName, "", 0, loaded.latencyMillis, loaded.adSourceInstanceId};
    const auto& responses = responseInfo->adapterResponses;
    for (auto it = responses.rbegin(); it != responses.rend(); ++it) {
        if (auto number = ParseInstanceNameNumber(it->adSourceInstanceName)) {
            // The number is an eCPM and the record holds one impression: "x_2.5" gives 0.0025.
            info.Revenue = *number / 1000;
            info.PlacementName = it->adSourceInstanceName;
            break;
        }
    }
    return info;
}

void AdmobAdManager::LogLoadInfo(const MaybeGmaResponseInfo& responseInfo, const AdmobLoadInfo& info) {
    if (!responseInfo || !responseInfo->loadedAdapter) {
        Log::Error(Tag::ADS, std::string("AdMob ") + (responseInfo ? "AdapterResponseInfo" : "ResponseInfo") +
                                 " is null, cannot extract load info.");
        return;
    }
    // The level is tested first so that the text is built only when it will be wanted.
    if (Log::Level() == Core::LogLevel::Verbose) {
        Log::Any(Tag::ADS, "AdMob ad revenue parsed from placement name: " + info.PlacementName +
                               " | Revenue: " + InvariantText(info.Revenue));
    }
}

// `revenue` is for a single impression, so callers holding an eCPM divide it by 1000 first. The
// same amount and network name go to all three reports, which keeps their totals comparable.
void AdmobAdManager::LogRevenueEvents(double revenue, const std::string& currency, const std::string& precision,
                                      const std::string& adUnitId, const std::string& networkName,
                                      const std::string& adFormat, const std::optional<std::string>& screen,
                                      const std::optional<std::string>& reason) {
    // A loaded adapter can carry an empty source name, which the record's "unknown" default does
    // not cover.
    const std::string network = networkName.empty() ? "unknown" : networkName;
    std::vector<EventParam> parameters{{"ad_platform", "AdMob"}, {"ad_source", network},
                                       {"ad_unit_name", adUnitId}, {"ad_format", adFormat},
                                       {"value", revenue},         {"currency", currency},
                                       {"precision", precision}};
    if (screen) {
        parameters.emplace_back("screen", *screen);
        // `reason` is sent only along with a screen, as an empty text when it is absent; without a
        // screen it is ignored.
        parameters.emplace_back("reason", reason.value_or(""));
    }
    Analytics::LogEvent("Ad_Revenue", parameters);
    Analytics::LogAdImpressionEvent("AdMob", network, adUnitId, adFormat, revenue, currency);
    std::map<std::string, std::string> extra;
    const Tools::LocationData location = Tools::GeoLocation::GetLocationData();
    if (location.IsIPBased) extra["Country"] = location.CountryCode;
    GameData::AppsFlyer::LogAdRevenue(network, GameData::Mediations::Admob, revenue, currency, extra);
}

void AdmobAdManager::ResetForTesting() {
    _Initialized = false;
    _OnSdkInitialized = {};
}

}  // namespace Kovrin::Tamber::Monetization::Internal::Admob
