/*
 * Connects the SDK's analytics, crash, installation, remote-config and messaging back-ends to
 * in-memory fakes and lets a test play the services' side. The fixture's constructor installs one
 * FakeClients object in several roles beside a FakeCrash that writes into the same list, so calls
 * to both keep one common order. Requests that are answered later leave their callback in the
 * fake, and the test runs it when it wants the answer. Sent and LogCount then read the results.
 * After a reset of the SDK core, Install has to run again.
 */
#pragma once
// The service back-ends on a fresh SDK core with scriptable client fakes. Every call that reaches a client is one
// line in `sent`, in order: "event:<name>(k=v,...)", "prop:<name>=<value>" ("prop:<name>" when cleared),
// "id:<id>" (analytics), "crash-id:<id>", "key:<k>=<v>", "log:<line>", "exception", "installation-id?",
// "rc:settings(<timeout>,<interval>)", "rc:fetch", "push:follow". The dependency check, the installation-id request
// and each fetch wait until the test completes them.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/AnalyticsEnvironment.h"
#include "Tamber/Firebase/FirebaseClients.h"
#include "Tamber/Firebase/FirebaseRemoteConfigManager.h"
#include "Tamber/Firebase/FirebaseSDK.h"
#include "Tamber/PushNotifications/PushNotificationManager.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace FirebaseTesting {

using namespace Kovrin::Tamber::Data;
using Kovrin::Tamber::Core::RemoteConfigManager;
using Kovrin::Tamber::GameData::Analytics;
using Kovrin::Tamber::GameData::AnalyticsEnvironment;
using Kovrin::Tamber::GameData::EventParam;

// Text values are used as they are; other types go through EventParam, so numbers in the expected
// lines are written the way ValueText writes them. The name passed to EventParam is left empty
// because only the value's text is used.
inline std::string Describe(const FirebaseParameter& p) {
    return p.key + "=" + std::visit(
                             [](const auto& v) -> std::string {
                                 using V = std::decay_t<decltype(v)>;
                                 if constexpr (std::is_same_v<V, std::string>) return v;
                                 else return EventParam("", v).ValueText();
                             },
                             p.value);
}

// Crash reporting, its user id told apart by the prefix.
struct FakeCrash : ICrashReportingClient {
    // Keeps a reference to the list of FakeClients and not a copy, so that list has to live as
    // long as this object is used.
    explicit FakeCrash(std::vector<std::string>& s) : sent(s) {}
    std::vector<std::string>& sent;
    // The analytics client has a SetUserId with the same parameter. One class implementing both
    // interfaces would answer both calls with a single override, so crash reporting has its own
    // class.
    void SetUserId(const std::string& id) override { sent.push_back("crash-id:" + id); }
    void SetCustomKey(const std::string& key, const std::string& value) override {
        sent.push_back("key:" + key + "=" + value);
    }
    void Log(const std::string& line) override { sent.push_back("log:" + line); }
    void RecordException(const std::exception_ptr&) override { sent.push_back("exception"); }
};

struct FakeClients : IFirebaseAppClient, IFirebaseAnalyticsClient, IInstallationsClient, IRemoteConfigClient,
                     Kovrin::Tamber::Core::IMessagingClient {
    std::vector<std::string> sent;

    // app
    std::function<void(DependencyStatus)> pendingCheck;
    // Holds one callback; a second check before completion replaces the first.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override { pendingCheck = std::move(done); }
    std::string DeviceIdentifier() override { return "device-1"; }
    // The slot is emptied before the callback runs, so the callback may start another check
    // without losing it. A check must be pending: calling an empty std::function throws.
    void CompleteDependencyCheck(DependencyStatus status) { std::exchange(pendingCheck, nullptr)(status); }

    // analytics
    void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) override {
        std::string line = "event:" + name + "(";
        for (std::size_t i = 0; i < parameters.size(); ++i) line += (i ? "," : "") + Describe(parameters[i]);
        sent.push_back(line + ")");
    }
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override {
        // A cleared property and an empty one stay distinguishable: no value gives "prop:level",
        // an empty string gives "prop:level=".
        sent.push_back("prop:" + name + (value ? "=" + *value : ""));
    }
    void SetUserId(const std::string& id) override { sent.push_back("id:" + id); }

    // installations
    std::function<void(const InstallationIdResult&)> pendingId;
    void GetId(std::function<void(const InstallationIdResult&)> done) override {
        sent.push_back("installation-id?");
        // The test answers by calling pendingId with a result of its choice. The callback is not
        // cleared by that and stays until the next request.
        pendingId = std::move(done);
    }

    // remote config
    FetchInfo info;
    std::vector<std::pair<std::string, std::string>> values;
    // Fetches wait in the order they were started, and CompleteFetch finishes the oldest one.
    std::deque<std::function<void()>> pendingFetches;
    bool infoThrows = false;
    // Completes inside the call, unlike a fetch, so code that chains the fetch to the settings
    // reaches it without help from the test.
    void SetConfigSettings(std::int64_t timeout, std::int64_t interval, std::function<void()> done) override {
        sent.push_back("rc:settings(" + std::to_string(timeout) + "," + std::to_string(interval) + ")");
        done();
    }
    void FetchAndActivate(std::function<void()> done) override {
        sent.push_back("rc:fetch");
        pendingFetches.push_back(std::move(done));
    }
    FetchInfo Info() override {
        // Lets a test make reading the fetch record fail, apart from a fetch that merely reports
        // failure.
        if (infoThrows) throw std::runtime_error("no record");
        return info;
    }
    std::string GetValue(const std::string& key) override {
        for (const auto& [k, v] : values) {
            if (k == key) return v;
        }
        // An unknown key gives an empty string and so looks the same as a key whose value is
        // empty. With a repeated key the first entry wins.
        return {};
    }
    std::vector<std::pair<std::string, std::string>> AllValues() override { return values; }
    void CompleteFetch(LastFetchStatus status, FetchFailureReason reason = FetchFailureReason::Error) {
        // The record is written before the callback runs, because the callback may read it through
        // Info(). The reason is set on success too, with Error as its default.
        info.lastFetchStatus = status;
        info.lastFetchFailureReason = reason;
        // Taken off the queue before it is called, so a callback that starts another fetch adds it
        // to a queue without the finished one. At least one fetch must be pending, since front()
        // on an empty deque is undefined.
        auto done = std::move(pendingFetches.front());
        pendingFetches.pop_front();
        done();
    }

    // messaging
    Events followers;
    void Follow(Events events) override {
        // Checked before the move below empties the argument. Following with no token handler
        // replaces the handlers but leaves no line.
        if (events.tokenReceived) sent.push_back("push:follow");
        followers = std::move(events);
    }
    void Subscribe(const std::string& topic) override { sent.push_back("push:subscribe:" + topic); }
    void Unsubscribe(const std::string& topic) override { sent.push_back("push:unsubscribe:" + topic); }
};

class FirebaseTest : public Testing::SdkTest {
protected:
    // The members are initialised before this body runs, so Install can already use fakes and
    // crash.
    FirebaseTest() { Install(); }
    // Back to the build's back-end for the next test.
    ~FirebaseTest() override {
        // The factory set by Install captures this fixture, so it must be replaced before the
        // fixture is gone.
        RemoteConfigManager::SetBackendFactory([] { return std::make_unique<FirebaseRemoteConfigManager>(); });
    }

    // The fakes as the clients of every back-end (again after a reset of the SDK core).
    void Install() {
        // The third place takes crash, which keeps the crash lines apart from the analytics lines.
        FirebaseSDK::SetClients({fakes, fakes, crash, fakes, fakes});
        Analytics::InstallBackend([] { return std::make_unique<FirebaseAnalyticsManager>(); });
        RemoteConfigManager::SetBackendFactory(
            [this] { return std::make_unique<FirebaseRemoteConfigManager>(fakes); });
        AnalyticsEnvironment& env = AnalyticsEnvironment::Current();
        // Looks into remote at each call, so a test can change the map after Install. A missing
        // key gives an empty text. The key is copied because this map cannot be searched with a
        // string_view.
        env.RemoteText = [this](std::string_view key) {
            auto it = remote.find(std::string(key));
            return it == remote.end() ? std::string() : it->second;
        };
        env.IsDebugBuild = [this] { return debugBuild; };
        Kovrin::Tamber::Core::PushNotificationManager::SetMessagingClient(fakes);
    }

    // The lines of `sent` that start with `prefix`.
    std::vector<std::string> Sent(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const auto& line : fakes->sent) {
            // True only for a match at the very start: "id:" finds "id:7" but not "crash-id:7".
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        }
        return lines;
    }
    // How many engine-log entries contain `fragment`.
    int LogCount(const std::string& fragment) const {
        int n = 0;
        // Counts entries, so a fragment that occurs twice in one entry adds 1.
        for (const auto& text : log.AllTexts()) n += text.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    // Declared before crash, whose initialiser needs fakes->sent.
    std::shared_ptr<FakeClients> fakes = std::make_shared<FakeClients>();
    std::shared_ptr<FakeCrash> crash = std::make_shared<FakeCrash>(fakes->sent);
    std::map<std::string, std::string> remote;
    bool debugBuild = false;
};

}  // namespace FirebaseTesting
