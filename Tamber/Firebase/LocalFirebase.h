#pragma once
// The local client set of the Linux product: nothing is sent anywhere.
//   - app: the dependency check succeeds at once; the device identifier is a random text generated once per
//     installation and kept in the preference "DUZ.LocalDeviceId".
//   - analytics and crash reporting: LocalAnalyticsLog, one line per event, user property, user id (first 4
//     characters only), custom key, crash-log line and exception, in a file of the data folder that never grows past
//     its cap (the oldest lines are dropped).
//   - installations: an id generated once and kept in the preference "DUZ.LocalInstallationId".
//   - remote config: HttpRemoteConfigClient (HttpRemoteConfigClient.h), whose address is empty by default.
// Main thread only.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "Tamber/Firebase/FirebaseClients.h"

namespace Kovrin::Tamber::Data {

class LocalAnalyticsLog : public IFirebaseAnalyticsClient, public ICrashReportingClient {
public:
    static constexpr const char* FILE_NAME = "LocalAnalytics.log";
    static constexpr std::size_t DEFAULT_CAPACITY = 256 * 1024;

    // The log file under the folder `folder()` names at each line (no file while it names none: lines are kept in
    // memory only), at most `capacity` bytes. Lines already in the file are kept; when the folder changes, the log
    // goes on with the file of the new folder.
    explicit LocalAnalyticsLog(std::function<std::string()> folder, std::size_t capacity = DEFAULT_CAPACITY);

    void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override;
    void SetUserId(const std::string& id) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void Log(const std::string& line) override;
    void RecordException(const std::exception_ptr& exception) override;

    // The lines held, oldest first.
    const std::deque<std::string>& Lines() {
        Open();
        return _lines;
    }
    const std::string& Path() {
        Open();
        return _path;
    }

private:
    void Append(std::string line);
    void Rewrite();
    // Follows the folder named now, reading the lines of its file.
    void Open();

    std::function<std::string()> _folder;
    std::string _path;
    std::size_t _capacity;
    std::deque<std::string> _lines;
    std::size_t _bytes = 0;  // of the lines held, with their line feeds
};

class LocalFirebaseApp : public IFirebaseAppClient {
public:
    static constexpr const char* DEVICE_ID_KEY = "DUZ.LocalDeviceId";
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
        done(DependencyStatus::Available);
    }
    std::string DeviceIdentifier() override;
};

class LocalInstallations : public IInstallationsClient {
public:
    static constexpr const char* INSTALLATION_ID_KEY = "DUZ.LocalInstallationId";
    void GetId(std::function<void(const InstallationIdResult&)> done) override;
};

// The local set, its log in the app's data folder.
FirebaseClients LocalFirebaseClients();

}  // namespace Kovrin::Tamber::Data
