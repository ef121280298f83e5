/*
 * Sets up the shared ground for the attribution and social tests: text helpers, a fake client, and
 * a test base that wires the fake into the SDK's static facades. A test calls a facade, the
 * installed adapter passes the call to the fake, and the fake appends a line to the fixture's
 * list, which the test then compares; analytics takes a separate route through two static sinks.
 * The facades, settings and resources are shared by the whole process, so the constructor sets
 * them and the destructor clears the sinks and both records. The adapter is installed through a
 * factory, so a test can reset the facade and build a second adapter over the same client.
 */
#pragma once
// The attribution and social adapters on a fresh SDK core with recording client fakes. Every client call is one line
// in `sent`, in order; the analytics facade's events and properties are recorded through its taps in `analytics`
// ("event:<name>(k=v,...)", "prop:<name>=<value>"). A release build with the settings record's developer key "dev"
// and Apple app id "apple", and app version "3.1".

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Build.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/AnalyticsEnvironment.h"
#include "Tamber/Attribution/AppsflyerAttributionManager.h"
#include "Tamber/Attribution/FacebookSDKManager.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/TamberData.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace AttributionTesting {

using namespace Kovrin::Tamber::Data;
using Kovrin::Tamber::Core::ResourceData;
using Kovrin::Tamber::Core::Store;
using Kovrin::Tamber::Core::TamberData;
using Kovrin::Tamber::GameData::Analytics;
using Kovrin::Tamber::GameData::AppsFlyer;
using Kovrin::Tamber::GameData::EventParam;
using Kovrin::Tamber::GameData::FacebookSDK;
using Strings = std::vector<std::string>;

// Parameters keep the order in which they were passed, so a comparison checks that order too. Two
// parameters give "event:x(a=1,b=2)", none give "event:x()".
inline std::string Describe(const std::string& name, const std::vector<EventParam>& parameters) {
    std::string line = "event:" + name + "(";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        line += (i ? "," : "") + parameters[i].Key + "=" + parameters[i].ValueText();
    }
    return line + ")";
}

struct FakeAttributionClient : IAttributionClient {
    // Borrowed from the fixture, so the list must outlive the last call made on this client.
    Strings& sent;
    std::string id = "af-123456";
    explicit FakeAttributionClient(Strings& s) : sent(s) {}
    void SetHost(const std::string& prefix, const std::string& name) override {
        sent.push_back("host:" + prefix + "/" + name);
    }
    void SetIsDebug(bool debug) override { sent.push_back(std::string("debug:") + (debug ? "on" : "off")); }
    void Init(const std::string& key, const std::string& appleId, AppsFlyerCallbackHost* host) override {
        sent.push_back("init:" + key + "," + appleId + (host ? ",host" : ""));
    }
    void EnableTCFDataCollection(bool enabled) override { sent.push_back(enabled ? "tcf:on" : "tcf:off"); }
    void SetOutOfStore(const std::string& store) override { sent.push_back("out-of-store:" + store); }
    void WaitForATTUserAuthorization(int seconds) override { sent.push_back("att-wait:" + std::to_string(seconds)); }
    std::string GetAppsFlyerId() override { return id; }
    void Start() override { sent.push_back("start"); }
    // A missing map and an empty one read differently: "af:plain" against "af:plain()". Keys come
    // out in the map's sorted order, not in the order the caller gave them.
    void SendEvent(const std::string& name, const std::optional<std::map<std::string, std::string>>& values) override {
        std::string line = "af:" + name;
        if (values) {
            line += "(";
            for (const auto& [k, v] : *values) line += k + "=" + v + ";";
            line += ")";
        }
        sent.push_back(line);
    }
    void LogAdRevenue(const std::string& network, AttributionMediationNetwork mediation, const std::string& currency,
                      double revenue, const std::map<std::string, std::string>& extra) override {
        // The mediation is written as its enum number, and of the extra values only the count is
        // kept. The amount goes through ValueText, which gives "0.002" where std::to_string would
        // give "0.002000".
        sent.push_back("revenue:" + network + "," + std::to_string(static_cast<int>(mediation)) + "," + currency +
                       "," + EventParam("", revenue).ValueText() + "," + std::to_string(extra.size()));
    }
    void Log(const std::string& method, const std::string&) override { sent.push_back("log:" + method); }
    // Parses with the SDK's own JSON reader and records nothing, so tests can feed in raw payload
    // text.
    Kovrin::Tamber::GameData::ConversionMap ParseCallbackData(const std::string& json) override {
        return Kovrin::Tamber::Tools::TamberJson::Deserialize(json).DictValue();
    }
};

class AttributionTest : public Testing::SdkTest {
protected:
    AttributionTest() {
        Engine::BuildInfo::Current().version = "3.1";
        auto settings = std::make_shared<TamberData>();
        settings->AppsflyerDevKey = "dev";
        settings->AppleAppId = "apple";
        TamberData::SetInstance(settings);
        SetStore(Store::PlayStore);
        // Reads the member at each call, so a test can still switch debugBuild on after the
        // constructor has run.
        Kovrin::Tamber::GameData::AnalyticsEnvironment::Current().IsDebugBuild = [this] { return debugBuild; };
        Analytics::EventSink = [this](std::string_view name, const std::vector<EventParam>& parameters) {
            analytics.push_back(Describe(std::string(name), parameters));
        };
        Analytics::PropertySink = [this](std::string_view name, std::string_view value) {
            analytics.push_back("prop:" + std::string(name) + "=" + std::string(value));
        };
        AppsFlyer::InstallBackend([this] {
            auto adapter = std::make_unique<AppsflyerAttributionManager>(client);
            return adapter;
        });
    }
    ~AttributionTest() override {
        // Both sinks capture this fixture, so they are emptied before its lists are destroyed.
        Analytics::EventSink = nullptr;
        Analytics::PropertySink = nullptr;
        TamberData::SetInstance(nullptr);
        ResourceData::SetInstance(nullptr);
    }

    // Installs a fresh record instead of editing the current one, so a store chosen earlier in the
    // test leaves nothing behind.
    static void SetStore(Store store) {
        auto resources = std::make_shared<ResourceData>();
        resources->BuildStore = store;
        ResourceData::SetInstance(resources);
    }
    // The reference form of the cast throws std::bad_cast when the current backend is of another
    // type, so a wrong set-up stops the test instead of yielding a null pointer.
    AppsflyerAttributionManager& Adapter() { return dynamic_cast<AppsflyerAttributionManager&>(AppsFlyer::Backend()); }

    // Must stay above `client`, whose initialiser takes a reference to it: members are built in
    // declaration order and destroyed in reverse.
    Strings sent;
    Strings analytics;
    std::shared_ptr<FakeAttributionClient> client = std::make_shared<FakeAttributionClient>(sent);
    bool debugBuild = false;
};

}  // namespace AttributionTesting
