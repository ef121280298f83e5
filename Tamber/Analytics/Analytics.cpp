/*
 * Gives the game one static entry point for events, user properties, crash keys and exceptions,
 * and passes them to a single backend created on first use. Typed methods build a parameter list
 * and go through LogEvent, which shows the event to an optional sink before the backend gets it.
 * Impression events also raise a counter kept by ad type name, which feeds a "Seen" property and
 * the milestone events for the backend, Facebook and AppsFlyer. Without a factory that yields a
 * backend, a placeholder takes the calls and writes log lines instead. Progress reports take a
 * detour through the backend and come back to this facade.
 */
#include "Tamber/Analytics/Analytics.h"

#include <algorithm>

#include "Tamber/Analytics/AnalyticsEnvironment.h"
#include "Tamber/Analytics/AttributionFacades.h"
#include "Tamber/Analytics/ServiceStartup.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"

namespace Kovrin::Tamber::GameData {

using Core::Log;
using Core::Internal::Tag;
using Internal::BaseAnalyticsManager;

namespace {

const Core::StaticStateReset analyticsReset{&Analytics::ResetForTesting};
// A failed listener callback is reported to crash analytics (the core's guarded invocation reaches up only here).
const bool crashReportSet =
    (Tools::Internal::ListenerControlExtensions::SetCrashReport(&Analytics::LogException), true);

// Extras go after the fixed parameters. Names are not compared, so an extra called "id" would
// stand beside the fixed "id" rather than replace it.
void AppendExtra(Analytics::Parameters& parameters, const Analytics::Parameters& extra) {
    parameters.insert(parameters.end(), extra.begin(), extra.end());
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

MilestoneLevels Milestones() {
    // The hook is asked on every call, so its lists may change while the game runs. An unset hook
    // gives a default-constructed MilestoneLevels.
    const auto& hook = AnalyticsEnvironment::Current().Milestones;
    return hook ? hook() : MilestoneLevels{};
}

// Rewarded with "_Attempt" gives "Rewarded_Attempt".
std::string AdEventName(AdType type, const char* ending) { return std::string(ToString(type)) + ending; }

}  // namespace

// These texts are part of event names, of the "Seen" property names and of the impression counter
// keys. Changing one renames the events and makes the counter start under a new key.
const char* ToString(AdType type) {
    switch (type) {
        case AdType::Banner: return "Banner";
        case AdType::Inter: return "Inter";
        case AdType::Rewarded: return "Rewarded";
        case AdType::RewardedInter: return "RewardedInter";
        case AdType::Unknown: break;
    }
    // Reached for Unknown and also for a number outside the enum.
    return "Unknown";
}

std::string RedactedId(std::string_view id) {
    // An id of up to four characters comes back whole, as there is nothing to cut; "abcdefgh"
    // becomes "abcd...".
    if (id.size() <= 4) return std::string(id);
    return std::string(id.substr(0, 4)) + "...";
}

// ---- placeholder ----

void AnalyticsManagerPlaceholder::InitInternal() {
    // Set before Run, so whatever starts there already finds the manager initialized.
    _isInitializedInternal = true;
    // Nothing to wait for: what starts with the service starts now.
    AnalyticsServiceStartup::Run();
}
void AnalyticsManagerPlaceholder::SetUserProperty(const std::string& name, const std::string&) {
    Log::Info(Tag::DATA, "User property " + name + " cannot be set. Reason: AnalyticsPlaceholder");
}
void AnalyticsManagerPlaceholder::SetUserId(const std::string&) {
    Log::Info(Tag::DATA, "User ID cannot be set. Reason: AnalyticsPlaceholder");
}
void AnalyticsManagerPlaceholder::SetCustomKey(const std::string& key, const std::string&) {
    Log::Info(Tag::DATA, "Custom key " + key + " cannot be set. Reason: AnalyticsPlaceholder");
}
void AnalyticsManagerPlaceholder::LogException(const std::exception_ptr& exception) {
    // The exception itself still reaches the log, whereas the event and property calls of the
    // placeholder only note that they could not be done.
    Log::Exception(Tag::EXECUTION, exception);
}
void AnalyticsManagerPlaceholder::CrashlyticsLog(const std::string&) {
    Log::Info(Tag::DATA, "Message cannot be logged. Reason: AnalyticsPlaceholder");
}
void AnalyticsManagerPlaceholder::LogEvent(const std::string& name) {
    Log::Info(Tag::DATA, "Event " + name + " cannot be logged. Reason: AnalyticsPlaceholder");
}
// The parameters are dropped; the log line names only the event.
void AnalyticsManagerPlaceholder::LogEvent(const std::string& name, const Parameters&) { LogEvent(name); }
void AnalyticsManagerPlaceholder::LogIAPEvent(const std::string&, const std::string&, float, const std::string&,
                                              float, std::int32_t) {
    Log::Info(Tag::DATA, "IAP Event cannot be logged. Reason: AnalyticsPlaceholder");
}
void AnalyticsManagerPlaceholder::LogAdImpressionEvent(const std::string&, const std::string&, const std::string&,
                                                       const std::string&, std::optional<double>,
                                                       const std::string&) {
    Log::Info(Tag::DATA, "Ad Impression Event cannot be logged. Reason: AnalyticsPlaceholder");
}

// ---- facade ----

void Analytics::InstallBackend(BackendFactory factory) { _factory = std::move(factory); }

// Kept apart from _factory, which ResetForTesting clears. The build's own backend therefore comes
// back on the next use after a reset.
Analytics::BackendFactory& Analytics::BuildFactory() {
    static BackendFactory factory;  // filled before main, so a function-local static
    return factory;
}

void Analytics::SetBuildBackend(BackendFactory factory) { BuildFactory() = std::move(factory); }

// An installed factory comes first, then the build's factory, then the placeholder; a factory that
// returns null lets the next one try, so the result is never null. The choice is made once, and a
// factory set later has no effect until a reset. A factory must not call methods that need the
// backend, because _instance is still empty and it would be run again.
BaseAnalyticsManager& Analytics::Backend() {
    if (!_instance) {
        if (_factory) _instance = _factory();
        if (!_instance && BuildFactory()) _instance = BuildFactory()();
        if (!_instance) _instance = std::make_unique<AnalyticsManagerPlaceholder>();
    }
    return *_instance;
}

void Analytics::ResetForTesting() {
    _instance.reset();
    _factory = nullptr;
    AppsFlyer::ResetForTesting();
    FacebookSDK::ResetForTesting();
}

void Analytics::Init() { Backend().Init(); }

void Analytics::LogEvent(std::string_view name) {
    // The sink sees the event even when the backend is the placeholder.
    if (EventSink) EventSink(name, {});
    Backend().LogEvent(std::string(name));
}

void Analytics::LogEvent(std::string_view name, const Parameters& parameters) {
    if (EventSink) EventSink(name, parameters);
    Backend().LogEvent(std::string(name), parameters);
}

void Analytics::SetUserProperty(std::string_view name, std::string_view value) {
    if (PropertySink) PropertySink(name, value);
    Backend().SetUserProperty(std::string(name), std::string(value));
}

void Analytics::SetUserProperty(std::string_view name, std::int64_t value) {
    // The temporary string lives until the whole call has returned, so the view stays valid
    // throughout.
    SetUserProperty(name, std::string_view(std::to_string(value)));
}

void Analytics::SetUserProperty(std::string_view name, double value) {
    // The EventParam is built only for its ValueText, which gives a double property the same text
    // form as a double event parameter.
    SetUserProperty(name, std::string_view(EventParam("", value).ValueText()));
}

std::optional<std::string> Analytics::GetUserProperty(std::string_view name) {
    return Backend().GetUserProperty(std::string(name));
}

void Analytics::SetCustomKey(std::string_view key, std::optional<std::string_view> value) {
    // A missing value is sent as the text "null", while an empty one stays empty, so the two can
    // be told apart.
    const std::string text = value ? std::string(*value) : std::string("null");
    if (CustomKeySink) CustomKeySink(key, text);
    Backend().SetCustomKeyChecked(std::string(key), text);
}

// Creating the backend is inside the try as well. Without the catch, an exception leaving this
// noexcept function would end the process, and failed listener callbacks are reported through
// here.
void Analytics::LogException(const std::exception_ptr& exception) noexcept {
    try {
        Backend().LogException(exception);
    } catch (...) {
        // A report never fails towards its caller.
    }
}

void Analytics::CrashlyticsLog(std::string_view message) {
    if (CrashLogSink) CrashLogSink(message);
    Backend().CrashlyticsLog(std::string(message));
}

void Analytics::LogIAPEvent(const std::string& transactionId, const std::string& productName, float localRevenue,
                            const std::string& localCurrency, float usdRevenue, std::int32_t purchaseCount) {
    Backend().LogIAPEvent(transactionId, productName, localRevenue, localCurrency, usdRevenue, purchaseCount);
}

void Analytics::LogAdImpressionEvent(const std::string& platform, const std::string& source,
                                     const std::string& adUnitName, const std::string& format,
                                     std::optional<double> value, const std::string& currency) {
    Backend().LogAdImpressionEvent(platform, source, adUnitName, format, value, currency);
}

std::string Analytics::GetServiceLog() {
    std::string log = Backend().GetServiceLog();
    // Dropped-queue entries are kept statically, outside the backend's own log, and are added on a
    // new line only if there are some.
    const std::string drops = BaseAnalyticsManager::QueueDropLog();
    if (!drops.empty()) log += "\n" + drops;
    return log;
}

std::string Analytics::GetAppId() { return Backend().GetAppId(); }

void Analytics::AddEventSentListener(const std::string& name,
                                     const BaseAnalyticsManager::EventSentListener::Function& callback) {
    // Called only so that a backend exists; the listener list is static and needs no instance.
    // Removal below therefore does without this call.
    Backend();
    BaseAnalyticsManager::AddEventSentListener(name, callback);
}

void Analytics::RemoveEventSentListener(const std::string& name,
                                        const BaseAnalyticsManager::EventSentListener::Function& callback) {
    BaseAnalyticsManager::RemoveEventSentListener(name, callback);
}

void Analytics::AddUserPropertyChangeListener(const Tools::Listener<const std::string&>::Function& callback) {
    BaseAnalyticsManager& backend = Backend();
    // Add returns the changed listener, so the result must be stored back or the callback is lost.
    // The list belongs to the backend instance and goes with it on ResetForTesting.
    backend.OnUserPropertyChanged = backend.OnUserPropertyChanged.Add(callback);
}

void Analytics::RemoveUserPropertyChangeListener(const Tools::Listener<const std::string&>::Function& callback) {
    BaseAnalyticsManager& backend = Backend();
    // As with Add, the returned listener has to be stored. The callback must be comparable to the
    // one that was added for the two to match.
    backend.OnUserPropertyChanged = backend.OnUserPropertyChanged.Remove(callback);
}

void Analytics::SubmitQueuedObjects() { Backend().SubmitQueuedObjects(); }

int Analytics::GetImpressionCount(AdType type) {
    // Reads the same key that the impression events raise, so both sides must use the ToString
    // text.
    return BaseAnalyticsManager::GetImpressionCountByName(ToString(type));
}

// ---- typed events ----

void Analytics::LogLevelStartEvent(std::string_view mode, std::int32_t levelId, const Parameters& extra) {
    Parameters p{EventParam("mode", std::string(mode)), EventParam("id", levelId)};
    AppendExtra(p, extra);
    LogEvent("level_start", p);
}

// Failure is sent as status -1, not 0. Level 12 lost after 30.5 seconds gives id 12, status -1 and
// a duration of 30.5.
void Analytics::LogLevelEndEvent(std::string_view mode, std::int32_t levelId, bool success, float duration,
                                 const Parameters& extra) {
    Parameters p{EventParam("mode", std::string(mode)), EventParam("id", levelId),
                 EventParam("status", std::int32_t{success ? 1 : -1}), EventParam(LEVEL_DURATION_PARAM_KEY, duration)};
    AppendExtra(p, extra);
    LogEvent("level_advanced", p);
}

// Sends the same "level_advanced" event as the overload above but without "mode", so readers of
// the event must accept both forms.
void Analytics::LogLevelEndEvent(std::int32_t levelId, bool success, float duration, const Parameters& extra) {
    Parameters p{EventParam("id", levelId), EventParam("status", std::int32_t{success ? 1 : -1}),
                 EventParam(LEVEL_DURATION_PARAM_KEY, duration)};
    AppendExtra(p, extra);
    LogEvent("level_advanced", p);
}

void Analytics::LogLastLevelPlayedEvent(const Parameters& extra) {
    const auto& progress = AnalyticsEnvironment::Current().GetProgress;
    // Without a progress hook the level is reported as 0.
    Parameters p{EventParam("level", std::int32_t{progress ? progress() : 0})};
    AppendExtra(p, extra);
    LogEvent("last_level_played", p);
    // AppsFlyer gets its own spelling of the name and none of the parameters, extras included.
    AppsFlyer::LogEvent("Last_Level_Played");
}

void Analytics::LogGameCurrencyChangeEvent(std::string_view screen, std::string_view currency, std::int32_t value,
                                           std::string_view reason, const Parameters& extra) {
    Parameters p{EventParam("screen", std::string(screen)), EventParam("cur", std::string(currency)),
                 EventParam("value", value), EventParam("reason", std::string(reason))};
    AppendExtra(p, extra);
    LogEvent("game_currency_change", p);
}

// The change goes under "value", as in the shorter overload, and the balance is added as "final".
// A caller passing -30 and 70 sends value -30 and final 70; nothing here checks that the two
// agree.
void Analytics::LogGameCurrencyChangeEvent(std::string_view screen, std::string_view currency, std::int32_t diffValue,
                                           std::int32_t finalValue, std::string_view reason, const Parameters& extra) {
    Parameters p{EventParam("screen", std::string(screen)), EventParam("cur", std::string(currency)),
                 EventParam("value", diffValue), EventParam("final", finalValue),
                 EventParam("reason", std::string(reason))};
    AppendExtra(p, extra);
    LogEvent("game_currency_change", p);
}

// The event name follows the type, so Inter gives "Inter_Attempt" and Rewarded gives
// "Rewarded_Attempt". The result number is sent as it comes.
void Analytics::LogFullscreenAdAttemptEvent(AdType type, std::string_view screenName, std::string_view reason,
                                            std::int32_t result) {
    LogEvent(AdEventName(type, "_Attempt"), {EventParam("screen", std::string(screenName)),
                                              EventParam("reason", std::string(reason)), EventParam("status", result)});
}

// The type argument is passed on unchecked; it, not the name of this method, decides the event
// name. The same holds for the rewarded variant.
void Analytics::LogInterAdAttemptEvent(AdType type, std::string_view screenName, std::string_view reason,
                                       std::int32_t result) {
    LogFullscreenAdAttemptEvent(type, screenName, reason, result);
}

void Analytics::LogRewardedAdAttemptEvent(AdType type, std::string_view screenName, std::string_view reason,
                                          std::int32_t result) {
    LogFullscreenAdAttemptEvent(type, screenName, reason, result);
}

void Analytics::LogAdRequestEvent(AdType type, double ceiling) {
    LogEvent(AdEventName(type, "_Request"), {EventParam("ceiling", ceiling)});
}

void Analytics::LogAdLoadedEvent(AdType type, std::string_view network, double revenue, double latencyMillis) {
    LogEvent(AdEventName(type, "_Loaded"), {EventParam("network", std::string(network)),
                                             EventParam("revenue", revenue), EventParam("latency", latencyMillis)});
}

void Analytics::LogBannerImpressionEvent(float cpm, std::int64_t latencyMillis) {
    // The cpm is a price per thousand impressions, so the revenue of this one is a thousandth of
    // it: a cpm of 2.5 gives 0.0025.
    LogEvent("Banner_Impression",
             {EventParam("cpm", cpm), EventParam("revenue", cpm / 1000.0f), EventParam("latency", latencyMillis)});
    // The key must equal ToString(AdType::Banner), since GetImpressionCount looks the count up by
    // that text.
    const int count = BaseAnalyticsManager::IncreaseImpressionCount("Banner");
    SetUserProperty("BannerSeen", std::string_view(std::to_string(count)));
}

void Analytics::LogFullscreenAdImpressionEvent(AdType type, float cpm, std::string_view screen,
                                               std::string_view reason) {
    LogEvent(AdEventName(type, "_Impression"), {EventParam("cpm", cpm), EventParam("screen", std::string(screen)),
                                                 EventParam("reason", std::string(reason))});
    // Counted after the impression event and before the milestones, so the property and the
    // milestone checks both see the number including this impression.
    const int count = BaseAnalyticsManager::IncreaseImpressionCount(ToString(type));
    SetUserProperty(std::string(ToString(type)) + "Seen", std::string_view(std::to_string(count)));
    const MilestoneLevels m = Milestones();
    const std::string number = std::to_string(count);
    // The count must equal a listed level exactly; a level that was already passed is not made up
    // for. With 10 in all three rewarded lists, the tenth impression sends "Rewarded_Reached_10"
    // to the backend and "rewarded_reached_10" to Facebook and AppsFlyer. Types other than
    // Rewarded and Inter are counted but have no milestones.
    if (type == AdType::Rewarded) {
        if (Contains(m.FirebaseRewardedEventLevels, count)) LogEvent("Rewarded_Reached_" + number);
        if (Contains(m.FacebookRewardedEventLevels, count)) FacebookSDK::LogEvent("rewarded_reached_" + number);
        if (Contains(m.AppsflyerRewardedEventLevels, count)) AppsFlyer::LogEvent("rewarded_reached_" + number);
    } else if (type == AdType::Inter) {
        if (Contains(m.FirebaseInterstitialEventLevels, count)) LogEvent("Inter_Reached_" + number);
        if (Contains(m.FacebookInterstitialEventLevels, count)) FacebookSDK::LogEvent("inter_reached_" + number);
        if (Contains(m.AppsflyerInterstitialEventLevels, count)) AppsFlyer::LogEvent("inter_reached_" + number);
    }
}

void Analytics::LogBannerClickEvent(std::string_view network, std::string_view placement, std::string_view creative,
                                    double revenue) {
    LogEvent("Banner_Clicked", {EventParam("network", std::string(network)),
                                EventParam("placement", std::string(placement)),
                                EventParam("creative", std::string(creative)), EventParam("revenue", revenue)});
}

// Unlike an impression, a click raises no counter and sets no property.
void Analytics::LogFullscreenAdClickEvent(AdType type, std::string_view network, std::string_view placement,
                                          std::string_view creative, double revenue) {
    LogEvent(AdEventName(type, "_Clicked"), {EventParam("network", std::string(network)),
                                              EventParam("placement", std::string(placement)),
                                              EventParam("creative", std::string(creative)),
                                              EventParam("revenue", revenue)});
}

void Analytics::LogIAPAttemptEvent(std::string_view productId, std::int32_t result) {
    const auto& store = AnalyticsEnvironment::Current().StoreName;
    LogEvent("IAP_Attempt", {EventParam("productId", std::string(productId)), EventParam("status", result),
                             EventParam("store", store ? store() : std::string())});
}

void Analytics::LogUserIdSetEvent(std::string_view id, std::string_view source) {
    LogEvent("user_id_set", {EventParam("id", std::string(id)), EventParam("source", std::string(source))});
}

void Analytics::LogUserIdAttemptEvent(std::int32_t result, std::string_view type) {
    LogEvent("user_id_attempt", {EventParam("result", result), EventParam("type", std::string(type))});
}

void Analytics::LogUserDataAttemptEvent(std::int32_t result, std::string_view type) {
    LogEvent("user_data_attempt", {EventParam("result", result), EventParam("type", std::string(type))});
}

void Analytics::LogUserDataEvent(std::string_view action, std::string_view result, const Parameters& extra) {
    // The action travels under the key "type", not "action".
    Parameters p{EventParam("type", std::string(action)), EventParam("result", std::string(result))};
    AppendExtra(p, extra);
    LogEvent("user_data_report", p);
}

// The work is left to the backend; the base implementation below sends its events through
// Analytics again, so the sinks see them too.
void Analytics::LogUserMadeProgressEvent(int progress) { Backend().LogUserMadeProgressEvent(progress); }

}  // namespace Kovrin::Tamber::GameData

namespace Kovrin::Tamber::GameData::Internal {

// The three plain lists need an exact match with the progress value, while the recurring list
// works by divisibility. AppsFlyer and Facebook are called directly, so their events bypass
// EventSink.
void BaseAnalyticsManager::LogUserMadeProgressEvent(int progress) {
    const MilestoneLevels m = Milestones();
    const std::string number = std::to_string(progress);
    if (Contains(m.AppsflyerProgressEventLevels, progress)) AppsFlyer::LogEvent("level_reached_" + number);
    if (Contains(m.FirebaseProgressEventLevels, progress)) Analytics::LogEvent("level_reached_" + number);
    for (int n : m.FirebaseRecurringProgressEventLevels) {
        // A step of zero or less names no milestone (and would divide by zero).
        if (n <= 0) continue;
        // With steps 5 and 10, progress 15 sends only "level_recurred_5" with level 15, and
        // progress 20 sends both. Progress 0 is divisible by every positive step, so it sends one
        // event for each.
        if (progress % n == 0) {
            Analytics::LogEvent("level_recurred_" + std::to_string(n), {EventParam("level", std::int32_t{progress})});
        }
    }
    if (Contains(m.FacebookProgressEventLevels, progress)) FacebookSDK::LogEvent("level_reached_" + number);
    // Set on every report, milestone or not, and after the events, which therefore go out before
    // the property changes.
    Analytics::SetUserProperty("currentLevel", std::string_view(number));
}

}  // namespace Kovrin::Tamber::GameData::Internal
