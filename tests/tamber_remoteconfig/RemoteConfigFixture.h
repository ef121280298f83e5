#pragma once
// Shared set-up of the remote-configuration tests: a player on the manual clock, every SDK service reset, a condition
// source the test sets field by field, and a scripted back-end that fetches like a remote one (its Init starts the
// settling routine and the fallback; the test decides when and how the fetch settles).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/RemoteConfig/ConditionSource.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "tests/support/EngineLogWrapper.h"
#include "tests/support/TestDriver.h"

namespace RemoteConfigTesting {

namespace Sdk = Kovrin::Tamber::Core;

struct FakeSource : Sdk::ConditionSource {
    std::optional<std::string> appId;
    std::map<std::string, std::string, std::less<>> properties;
    bool confident = false;
    std::string country;
    std::string region;
    std::string appVersion = "1.0.0";
    int tamberVersion = 14;
    int tamberEdition = 1;

    std::optional<std::string> GetAppId() const override { return appId; }
    std::optional<std::string> GetUserProperty(std::string_view name) const override {
        const auto it = properties.find(name);
        if (it == properties.end()) return std::nullopt;
        return it->second;
    }
    bool IsLocationConfident() const override { return confident; }
    std::string GetLocationCountryCode() const override { return country; }
    std::string GetRegion() const override { return region; }
    std::string GetAppVersion() const override { return appVersion; }
    int GetTamberVersion() const override { return tamberVersion; }
    int GetTamberEdition() const override { return tamberEdition; }
};

// A back-end with a value set of its own; Init and Fetch start the settling as a remote back-end does.
class ScriptedBackend : public Sdk::BaseRemoteConfigManager {
public:
    std::map<std::string, std::string, std::less<>> fetched;
    bool throwOnRead = false;
    int fetchCount = 0;

    void Init() override {
        StartSettling();
        StartFallback();
    }
    void Fetch() override {
        ++fetchCount;
        StartSettling();
    }
    std::string GetValueInternal(std::string_view key) override {
        if (throwOnRead) throw std::runtime_error("service not ready");
        const auto it = fetched.find(key);
        return it == fetched.end() ? std::string() : it->second;
    }
    std::string SerializeLastFetchedValues() override {
        Sdk::ValueSet values(fetched.begin(), fetched.end());
        return Sdk::ValueSetText::Write(values);
    }
    void PeriodicFetch(bool) override {}
};

// Counts the calls of a listener and keeps the flags it was given.
struct Heard {
    int calls = 0;
    std::vector<bool> flags;
    void OnSucceeded() { ++calls; }
    void OnCompleted(bool success) {
        ++calls;
        flags.push_back(success);
    }
};

class RemoteConfigTest : public ::testing::Test {
protected:
    RemoteConfigTest() {
        Sdk::StaticState::ResetAllForTesting();
        Sdk::ConditionSource::Set(source);
        Sdk::Log::SetLogRate(Sdk::LogLevel::Verbose);
        Kovrin::Tamber::GameData::Analytics::CrashLogSink = [this](std::string_view line) { crashLines.emplace_back(line); };
    }
    ~RemoteConfigTest() override {
        Kovrin::Tamber::GameData::Analytics::CrashLogSink = nullptr;
        Sdk::RemoteConfigManager::SetBackendFactory(nullptr);
        Sdk::StaticState::ResetAllForTesting();
    }

    // Makes the scripted back-end the one in force and gives it.
    ScriptedBackend& UseScriptedBackend() {
        Sdk::RemoteConfigManager::SetBackendFactory([] { return std::make_unique<ScriptedBackend>(); });
        return dynamic_cast<ScriptedBackend&>(Sdk::RemoteConfigManager::Backend());
    }

    Engine::Testing::TestDriver driver;
    std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
    std::vector<std::string> crashLines;
    Engine::LogCapture log;
};

// U+222B, the separator between key and value.
inline const std::string Sep = "\xE2\x88\xAB";

}  // namespace RemoteConfigTesting
