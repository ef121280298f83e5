#pragma once
// The small client interfaces the analytics, crash-report and remote-configuration back-ends talk to, and the set of
// them a build installs (FirebaseSDK::SetClients). Every completion a client reports is delivered on the main thread
// (a client that works on a thread of its own posts it back); completions may also come at once, inside the call.
// The messaging client is the push module's IMessagingClient.
//
// The Linux product installs LocalFirebaseClients (LocalFirebase.h); tests install scriptable fakes.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Engine/Core/DateTime.h"

namespace Kovrin::Tamber::Data {

// The outcome of the client's dependency check; only Available lets the service start.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* ToString(DependencyStatus status);

class IFirebaseAppClient {
public:
    virtual ~IFirebaseAppClient() = default;
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // The device's unique identifier (hashed before any use).
    virtual std::string DeviceIdentifier() = 0;
};

// An event parameter as the analytics service takes it.
struct FirebaseParameter {
    std::string key;
    std::variant<std::int64_t, double, std::string> value;
};

class IFirebaseAnalyticsClient {
public:
    virtual ~IFirebaseAnalyticsClient() = default;
    virtual void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) = 0;
    // None clears the property.
    virtual void SetUserProperty(const std::string& name, const std::optional<std::string>& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;
};

class ICrashReportingClient {
public:
    virtual ~ICrashReportingClient() = default;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void Log(const std::string& line) = 0;
    virtual void RecordException(const std::exception_ptr& exception) = 0;
};

// The result of an asynchronous request: completed with a value, faulted, or cancelled.
struct InstallationIdResult {
    enum class Outcome { Completed, Faulted, Cancelled };
    Outcome outcome = Outcome::Faulted;
    std::string id;
};

class IInstallationsClient {
public:
    virtual ~IInstallationsClient() = default;
    virtual void GetId(std::function<void(const InstallationIdResult&)> done) = 0;
};

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
const char* ToString(FetchFailureReason reason);

struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Error;
    // UTC time of the last successful fetch (the zero date before any).
    Engine::DateTime fetchTime;
};

class IRemoteConfigClient {
public:
    virtual ~IRemoteConfigClient() = default;
    virtual void SetConfigSettings(std::int64_t fetchTimeoutMilliseconds, std::int64_t minimumFetchIntervalMilliseconds,
                                   std::function<void()> done) = 0;
    // Fetches and activates; afterwards Info() and the values reflect the fetch.
    virtual void FetchAndActivate(std::function<void()> done) = 0;
    // May throw when the record cannot be read.
    virtual FetchInfo Info() = 0;
    // Empty text when the service has no value.
    virtual std::string GetValue(const std::string& key) = 0;
    // Every key with its value, in the service's order.
    virtual std::vector<std::pair<std::string, std::string>> AllValues() = 0;
};

struct FirebaseClients {
    std::shared_ptr<IFirebaseAppClient> app;
    std::shared_ptr<IFirebaseAnalyticsClient> analytics;
    std::shared_ptr<ICrashReportingClient> crashReporting;
    std::shared_ptr<IInstallationsClient> installations;
    std::shared_ptr<IRemoteConfigClient> remoteConfig;
};

}  // namespace Kovrin::Tamber::Data
