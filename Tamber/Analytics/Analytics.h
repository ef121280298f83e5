#pragma once
// The analytics facade: events with typed parameters, user properties, the user id, crash-report custom keys and
// log lines, non-fatal exceptions, the typed SDK events with their impression and progress milestones, and the
// standard event records. Every call goes to one back-end, made at the first call and kept for the run: the factory
// installed with InstallBackend (the program installs its service back-end at start; tests install fakes), else
// the build's own back-end (SetBuildBackend), else the placeholder, which answers at once and queues nothing.
//
// Observation taps: EventSink, PropertySink, CustomKeySink and CrashLogSink, when set, see each call as it reaches
// the facade (before sampling or queueing); they never change what the back-end does.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tamber/Analytics/BaseAnalyticsManager.h"
#include "Tamber/Analytics/EventParam.h"

namespace Kovrin::Tamber::GameData {

class CommonEventBase;

// The ad kinds events are named after (their member names start the event names).
enum class AdType { Unknown = -1, Banner = 0, Inter = 1, Rewarded = 2, RewardedInter = 3 };
const char* ToString(AdType type);

// The do-nothing back-end: every operation acts at once, logging that it cannot.
class AnalyticsManagerPlaceholder : public Internal::BaseAnalyticsManager {
public:
    void InitInternal() override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& id) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void LogException(const std::exception_ptr& exception) override;
    void CrashlyticsLog(const std::string& message) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const Parameters& parameters) override;
    std::string GetServiceLog() override { return "AnalyticsPlaceholder"; }
    std::string GetAppId() override { return ""; }
    void LogIAPEvent(const std::string&, const std::string&, float, const std::string&, float, std::int32_t) override;
    void LogAdImpressionEvent(const std::string&, const std::string&, const std::string&, const std::string&,
                              std::optional<double>, const std::string&) override;
};

class Analytics {
public:
    using Parameters = std::vector<EventParam>;
    using BackendFactory = std::function<std::unique_ptr<Internal::BaseAnalyticsManager>()>;

    static constexpr const char* LEVEL_DURATION_PARAM_KEY = "dur";

    // The back-end factory; takes effect when no back-end has been made yet.
    static void InstallBackend(BackendFactory factory);
    // The build's own service back-end, made when no factory is installed; registered before main and kept across
    // test resets (which clear only the installed factory).
    static void SetBuildBackend(BackendFactory factory);
    static Internal::BaseAnalyticsManager& Backend();

    static inline std::function<void(std::string_view, const Parameters&)> EventSink;
    static inline std::function<void(std::string_view, std::string_view)> PropertySink;
    static inline std::function<void(std::string_view, std::string_view)> CustomKeySink;
    static inline std::function<void(std::string_view)> CrashLogSink;

    static void Init();
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, const Parameters& parameters);
    static void SetUserProperty(std::string_view name, std::string_view value);
    static void SetUserProperty(std::string_view name, std::int64_t value);
    static void SetUserProperty(std::string_view name, double value);
    static std::optional<std::string> GetUserProperty(std::string_view name);
    static void SetCustomKey(std::string_view key, std::optional<std::string_view> value);
    static void SetCustomKey(std::string_view key, const char* value) {
        SetCustomKey(key, value ? std::optional<std::string_view>(value) : std::nullopt);
    }
    static void SetCustomKey(std::string_view key, const std::string& value) {
        SetCustomKey(key, std::optional<std::string_view>(value));
    }
    // Never fails towards the caller.
    static void LogException(const std::exception_ptr& exception) noexcept;
    static void CrashlyticsLog(std::string_view message);
    static void LogIAPEvent(const std::string& transactionId, const std::string& productName, float localRevenue,
                            const std::string& localCurrency, float usdRevenue, std::int32_t purchaseCount);
    static void LogAdImpressionEvent(const std::string& platform, const std::string& source,
                                     const std::string& adUnitName, const std::string& format,
                                     std::optional<double> value, const std::string& currency);
    static std::string GetServiceLog();
    static std::string GetAppId();
    static void AddEventSentListener(const std::string& name,
                                     const Internal::BaseAnalyticsManager::EventSentListener::Function& callback);
    static void RemoveEventSentListener(const std::string& name,
                                        const Internal::BaseAnalyticsManager::EventSentListener::Function& callback);
    static void AddUserPropertyChangeListener(const Tools::Listener<const std::string&>::Function& callback);
    static void RemoveUserPropertyChangeListener(const Tools::Listener<const std::string&>::Function& callback);
    static void SubmitQueuedObjects();
    static int GetImpressionCount(AdType type);

    // The standard records: their fields in declaration order, then the extras.
    static void LogCommonEvent(const CommonEventBase& record, const Parameters& extraParameters = {});

    // Typed SDK events.
    static void LogLevelStartEvent(std::string_view mode, std::int32_t levelId, const Parameters& extra = {});
    static void LogLevelEndEvent(std::string_view mode, std::int32_t levelId, bool success, float duration,
                                 const Parameters& extra = {});
    static void LogLevelEndEvent(std::int32_t levelId, bool success, float duration, const Parameters& extra = {});
    static void LogLastLevelPlayedEvent(const Parameters& extra = {});
    static void LogGameCurrencyChangeEvent(std::string_view screen, std::string_view currency, std::int32_t value,
                                           std::string_view reason, const Parameters& extra = {});
    static void LogGameCurrencyChangeEvent(std::string_view screen, std::string_view currency, std::int32_t diffValue,
                                           std::int32_t finalValue, std::string_view reason,
                                           const Parameters& extra = {});
    static void LogFullscreenAdAttemptEvent(AdType type, std::string_view screenName, std::string_view reason,
                                            std::int32_t result);
    static void LogInterAdAttemptEvent(AdType type, std::string_view screenName, std::string_view reason,
                                       std::int32_t result);
    static void LogRewardedAdAttemptEvent(AdType type, std::string_view screenName, std::string_view reason,
                                          std::int32_t result);
    static void LogAdRequestEvent(AdType type, double ceiling);
    static void LogAdLoadedEvent(AdType type, std::string_view network, double revenue, double latencyMillis);
    static void LogBannerImpressionEvent(float cpm, std::int64_t latencyMillis);
    static void LogFullscreenAdImpressionEvent(AdType type, float cpm, std::string_view screen,
                                               std::string_view reason);
    static void LogBannerClickEvent(std::string_view network, std::string_view placement, std::string_view creative,
                                    double revenue);
    static void LogFullscreenAdClickEvent(AdType type, std::string_view network, std::string_view placement,
                                          std::string_view creative, double revenue);
    static void LogIAPAttemptEvent(std::string_view productId, std::int32_t result);
    static void LogUserIdSetEvent(std::string_view id, std::string_view source);
    static void LogUserIdAttemptEvent(std::int32_t result, std::string_view type);
    static void LogUserDataAttemptEvent(std::int32_t result, std::string_view type);
    static void LogUserDataEvent(std::string_view action, std::string_view result, const Parameters& extra = {});
    static void LogUserMadeProgressEvent(int progress);

    static void ResetForTesting();

private:
    static inline BackendFactory _factory;
    static BackendFactory& BuildFactory();
    static inline std::unique_ptr<Internal::BaseAnalyticsManager> _instance;
};

// Shows an identifier in a log line by its first four characters only.
std::string RedactedId(std::string_view id);

}  // namespace Kovrin::Tamber::GameData
