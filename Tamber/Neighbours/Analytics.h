#pragma once
// The analytics facade and its neighbours, as far as the SDK core calls them until the analytics subsystem is
// built.
//
// Stand-in behaviour: there is no back-end. Events, user properties and custom keys go to the sinks below when a test
// sets them, else nowhere; an exception report only writes its "EXEC" line to the SDK log, as the placeholder crash
// back-end does. The Init steps do nothing, except CountryTierTracker::Init, which makes its platform implementation
// (a placeholder that does nothing).

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Tamber/Neighbours/PlatformService.h"

namespace Kovrin::Tamber::Core {

// One event parameter: a text key and a number, a text or a boolean.
struct EventParam {
    using Value = std::variant<std::int64_t, double, std::string, bool>;

    EventParam(std::string key, std::int64_t value) : Key(std::move(key)), Data(value) {}
    EventParam(std::string key, int value) : Key(std::move(key)), Data(std::int64_t{value}) {}
    EventParam(std::string key, double value) : Key(std::move(key)), Data(value) {}
    EventParam(std::string key, float value) : Key(std::move(key)), Data(double{value}) {}
    EventParam(std::string key, std::string value) : Key(std::move(key)), Data(std::move(value)) {}
    EventParam(std::string key, const char* value) : Key(std::move(key)), Data(std::string(value ? value : "")) {}
    EventParam(std::string key, bool value) : Key(std::move(key)), Data(value) {}

    std::string Key;
    Value Data;
};

class Analytics {
public:
    // Where events, user properties and custom keys go while there is no back-end (tests record them here).
    static inline std::function<void(std::string_view, const std::vector<EventParam>&)> EventSink;
    static inline std::function<void(std::string_view, std::string_view)> PropertySink;
    static inline std::function<void(std::string_view, std::string_view)> CustomKeySink;

    // The start-ups that wait for the analytics service's dependencies (the remote-configuration fetch). The
    // stand-in has nothing to wait for: Init reports the dependencies resolved at once and runs them in order.
    static std::vector<void (*)()>& DependenciesResolvedSteps() {
        static std::vector<void (*)()> steps;
        return steps;
    }
    static void Init() {
        for (void (*step)() : DependenciesResolvedSteps()) step();
    }
    // A line for the crash reports (goes to CrashLogSink while there is no back-end).
    static inline std::function<void(std::string_view)> CrashLogSink;
    static void CrashlyticsLog(std::string_view message) {
        if (CrashLogSink) CrashLogSink(message);
    }
    // Never fails towards the caller.
    static void LogEvent(std::string_view eventName, const std::vector<EventParam>& parameters = {}) {
        if (EventSink) EventSink(eventName, parameters);
    }
    // A caught failure, reported as a non-fatal crash report and written to the SDK log with tag "EXEC".
    static void LogException(const std::exception_ptr& exception) noexcept;
    static void SetUserProperty(std::string_view name, std::string_view value) {
        if (PropertySink) PropertySink(name, value);
    }
    static void SetUserProperty(std::string_view name, std::int64_t value) {
        SetUserProperty(name, std::string_view(std::to_string(value)));
    }
    static void SetCustomKey(std::string_view key, std::string_view value) {
        if (CustomKeySink) CustomKeySink(key, value);
    }
};

// Adds a start-up step to Analytics::DependenciesResolvedSteps, with one namespace-scope object beside the service.
class AnalyticsDependentStartup {
public:
    explicit AnalyticsDependentStartup(void (*step)()) { Analytics::DependenciesResolvedSteps().push_back(step); }
};

struct EventRate {
    static void Init() {}
};
struct RevenueTracker {
    static void Init() {}
};
struct FPSTracker {
    static void Init() {}
};
struct AppsFlyer {
    static void EarlyInit() {}
    static void Init() {}
};
struct FacebookSDK {
    static void Init() {}
};
struct FastConversionTracker {
    static void Init() {}
};
struct SessionSummarizer {
    static void Init() {}
};
struct UserClassification {
    static void Init() {}
};
struct NativeDataManager {
    static void Init() {}
};
struct ProgressiveReportLogger {
    static void Init() {}
};

namespace Internal {

// The country-tier service of the platform.
TAMBER_PLATFORM_SERVICE(BaseCountryTierTracker, CountryTierTrackerPlaceholder);

}  // namespace Internal

class CountryTierTracker {
public:
    // Makes the platform implementation and keeps it.
    static void Init();

private:
    static inline std::shared_ptr<Internal::BaseCountryTierTracker> _instance;
};

}  // namespace Kovrin::Tamber::Core
