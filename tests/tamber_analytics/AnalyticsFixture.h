/*
 * Lets tests of the analytics facades check what leaves them and in which order. The AnalyticsTest
 * constructor installs factories for the three back-ends, and every recorder they build appends to
 * the one list in the fixture, so calls to different services can be compared in sequence. The
 * analytics recorder inherits the queueing of its base class and overrides the send steps at its
 * end, so a test calls Ready once it wants the back-end up. Remote values, group and milestones
 * are read through lambdas at call time and can be changed in the middle of a test.
 */
#pragma once
// Analytics on a fresh SDK core with a recording back-end that starts not ready (MarkReady brings it up), remote
// values from a map (and the remote configuration's placeholder back-end), a settable user group, fixed milestone lists, and recording attribution and social back-ends.
// Every call that reaches a service is one line in `sent`, in order: "id:<id>", "prop:<name>=<value>" ("prop:<name>"
// when cleared), "event:<name>(k=v,...)", "key:<k>=<v>", "log:<line>", "exception:<what>", "af:<name>", "fb:<name>".

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/AnalyticsEnvironment.h"
#include "Tamber/Analytics/AttributionFacades.h"
#include "Tamber/Analytics/EventRate.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace AnalyticsTesting {

using namespace Kovrin::Tamber::GameData;
using Internal::EventRate;

// Parameters keep their order, with a comma before each but the first: level=12 and win=1 on event
// end give end(level=12,win=1), and an empty list gives end().
inline std::string Describe(const std::string& name, const std::vector<EventParam>& parameters) {
    std::string line = name + "(";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        line += (i ? "," : "") + parameters[i].Key + "=" + parameters[i].ValueText();
    }
    return line + ")";
}

class FakeBackend : public Internal::QueueingAnalyticsManager {
public:
    explicit FakeBackend(std::vector<std::string>& sent) : _sent(sent) {}
    void InitInternal() override {}
    std::string GetServiceLog() override { return "Fake analytics"; }
    std::string GetAppId() override { return "fake-app"; }

protected:
    void SendEvent(const std::string& name, const Parameters& parameters) override {
        _sent.push_back("event:" + Describe(name, parameters));
    }
    void SendUserProperty(const std::string& name, const std::optional<std::string>& value) override {
        // A cleared property has no equals sign, while an empty text keeps it: no value gives
        // prop:a, an empty one prop:a=.
        _sent.push_back("prop:" + name + (value ? "=" + *value : ""));
    }
    void SendUserId(const std::string& id) override { _sent.push_back("id:" + id); }
    void SendCustomKey(const std::string& key, const std::string& value) override {
        _sent.push_back("key:" + key + "=" + value);
    }
    void SendLog(const std::string& message) override { _sent.push_back("log:" + message); }
    void SendException(const std::exception_ptr& exception) override {
        try {
            // An exception_ptr gives access to its object only by rethrowing. The pointer must not
            // be null, and a type outside std::exception is not caught here and passes on to the
            // caller.
            std::rethrow_exception(exception);
        } catch (const std::exception& e) {
            _sent.push_back(std::string("exception:") + e.what());
        }
    }

private:
    std::vector<std::string>& _sent;
};

class RecordingAttribution : public Internal::AttributionManagerPlaceholder {
public:
    explicit RecordingAttribution(std::vector<std::string>& sent) : _sent(sent) {}
    void LogEvent(const std::string& name) override { _sent.push_back("af:" + name); }
    // The parameters are dropped, so both overloads record the same line.
    void LogEvent(const std::string& name, const Parameters&) override { LogEvent(name); }

private:
    std::vector<std::string>& _sent;
};

class RecordingSocial : public Internal::FacebookManagerPlaceholder {
public:
    explicit RecordingSocial(std::vector<std::string>& sent) : _sent(sent) {}
    void LogEvent(const std::string& name) override { _sent.push_back("fb:" + name); }

private:
    std::vector<std::string>& _sent;
};

class AnalyticsTest : public Testing::SdkTest {
protected:
    AnalyticsTest() {
        Analytics::InstallBackend([this] {
            auto backend = std::make_unique<FakeBackend>(sent);
            // Taken before the ownership moves to the facade; the pointer is valid as long as the
            // facade keeps this back-end.
            fake = backend.get();
            return backend;
        });
        AppsFlyer::InstallBackend([this] { return std::make_unique<RecordingAttribution>(sent); });
        FacebookSDK::InstallBackend([this] { return std::make_unique<RecordingSocial>(sent); });
        // The remote configuration that starts with the fake service settles without a service of its own.
        Kovrin::Tamber::Core::RemoteConfigManager::SetBackendFactory(
            [] { return std::make_unique<Kovrin::Tamber::Core::RemoteConfigManagerPlaceholder>(); });
        AnalyticsEnvironment& env = AnalyticsEnvironment::Current();
        env.RemoteText = [this](std::string_view key) {
            auto it = remote.find(std::string(key));
            return it == remote.end() ? std::string() : it->second;
        };
        // Group 0 is included from rate 1 up, and rate 0 includes nobody; group 50 needs a rate of
        // at least 51.
        env.GroupIncludes = [this](int rate) { return group < rate; };
        env.Milestones = [this] { return milestones; };
        env.IsDebugBuild = [] { return false; };
        env.GetProgress = [] { return 12; };
    }

    FakeBackend& Backend() {
        // Makes sure the factory has run, which sets fake; without this call the pointer could
        // still be null.
        Analytics::Backend();
        return *fake;
    }
    void Ready() { Backend().MarkReady(); }

    std::vector<std::string> sent;
    std::map<std::string, std::string> remote;
    int group = 0;
    MilestoneLevels milestones;
    FakeBackend* fake = nullptr;
};

}  // namespace AnalyticsTesting
