#pragma once
// Revenue, class, conversion and penalty tests across simulated restarts: each run is a new engine on the same data
// folder and the same manual clock (Monday 2026-03-02 00:00:00 UTC, local offset zero), with the process-wide state
// of the SDK emptied as a new process would have it and the pause tracker, sessions and user data started as the
// early phase starts them. The settings record is the fixture's own (empty until a test fills it). Every call that
// reaches a service is one line in `sent`, exceptions reported to analytics go to `exceptions`, in order: "event:<name>(k=v,...)", "prop:<name>=<value>",
// "af:<name>(k=v,...)", "fb:<name>".

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Build.h"
#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/AttributionFacades.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/DevelopmentFlag.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/OnlineServices/DateTimeAPI.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/UserData/SessionTracker.h"
#include "Tamber/UserData/UserData.h"
#include "tests/support/TestDriver.h"

namespace RevenueTesting {

namespace Sdk = Kovrin::Tamber::Core;
namespace Data = Kovrin::Tamber::GameData;

inline std::string Describe(const std::string& name, const std::vector<Data::EventParam>& parameters) {
    std::string line = name + "(";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        line += (i ? "," : "") + parameters[i].Key + "=" + parameters[i].ValueText();
    }
    return line + ")";
}

// A float as event parameters write it.
inline std::string EventParamText(float value) { return Data::EventParam("", value).ValueText(); }

// The analytics placeholder, keeping the messages of the reported exceptions.
class RecordingAnalytics : public Data::AnalyticsManagerPlaceholder {
public:
    explicit RecordingAnalytics(std::vector<std::string>& exceptions) : _exceptions(exceptions) {}
    void LogException(const std::exception_ptr& exception) override {
        try {
            std::rethrow_exception(exception);
        } catch (const std::exception& e) {
            _exceptions.emplace_back(e.what());
        } catch (...) {
            _exceptions.emplace_back("?");
        }
    }

private:
    std::vector<std::string>& _exceptions;
};

class RecordingAttribution : public Data::Internal::AttributionManagerPlaceholder {
public:
    explicit RecordingAttribution(std::vector<std::string>& sent) : _sent(sent) {}
    void LogEvent(const std::string& name) override { _sent.push_back("af:" + Describe(name, {})); }
    void LogEvent(const std::string& name, const Parameters& parameters) override {
        _sent.push_back("af:" + Describe(name, parameters));
    }

private:
    std::vector<std::string>& _sent;
};

class RecordingSocial : public Data::Internal::FacebookManagerPlaceholder {
public:
    explicit RecordingSocial(std::vector<std::string>& sent) : _sent(sent) {}
    void LogEvent(const std::string& name) override { _sent.push_back("fb:" + name); }

private:
    std::vector<std::string>& _sent;
};

class RevenueTest : public ::testing::Test {
protected:
    RevenueTest() {
        driver.Clock().SetLocalOffset(Engine::TimeSpan(0));
        driver.Clock().SetUtcNow(Engine::DateTime(2026, 3, 2, 0, 0, 0, 0, Engine::DateTimeKind::Utc));
        NewProcess();
        driver.Boot();
        StartServices();
        sent.clear();
    }
    ~RevenueTest() override {
        ResetAll();
        Sdk::TamberData::SetInstance(nullptr);
    }

    static void ResetAll() {
        Sdk::StaticState::ResetAllForTesting();
        Sdk::BaseCallbackHost::OnUpdate = {};
        Sdk::BaseCallbackHost::OnAppPause = {};
        Sdk::BaseCallbackHost::OnAppQuit = {};
        Sdk::BaseCallbackHost::OnAppFocus = {};
        Sdk::RoutineManager::ConnectionReachable = nullptr;
        Sdk::DevelopmentFlag::IsDebug = false;
        Engine::BuildInfo::Current() = Engine::BuildInfo{};
        Sdk::RemoteConfigManager::Values.clear();
        Data::AppsFlyer::ResetForTesting();
        Data::FacebookSDK::ResetForTesting();
        Data::Analytics::EventSink = nullptr;
        Data::Analytics::PropertySink = nullptr;
        Data::Analytics::CrashLogSink = nullptr;
        Kovrin::Tamber::Tools::DateTimeAPI::SetServerBasedForTesting(false);
    }

    // The process-wide state of a new process, with the fixture's settings, recorders and scenes.
    void NewProcess() {
        ResetAll();
        Engine::BuildInfo::Current().platform = platform;
        Sdk::TamberData::SetInstance(settings);
        Engine::SceneManager::RegisterScene("A", [](const Engine::Scene&) {});
        Engine::SceneManager::RegisterScene("B", [](const Engine::Scene&) {});
        Sdk::Log::SetLogRate(Sdk::LogLevel::Info);
        Data::Analytics::EventSink = [this](std::string_view name, const std::vector<Data::EventParam>& parameters) {
            sent.push_back("event:" + Describe(std::string(name), parameters));
        };
        Data::Analytics::PropertySink = [this](std::string_view name, std::string_view value) {
            sent.push_back("prop:" + std::string(name) + "=" + std::string(value));
        };
        Data::Analytics::InstallBackend([this] { return std::make_unique<RecordingAnalytics>(exceptions); });
        Data::AppsFlyer::InstallBackend([this] { return std::make_unique<RecordingAttribution>(sent); });
        Data::FacebookSDK::InstallBackend([this] { return std::make_unique<RecordingSocial>(sent); });
    }

    // What the early phase starts for these services.
    static void StartServices() {
        Sdk::AppPauseTracker::Init();
        Sdk::SessionTracker::Init();
        Sdk::UserData::Init();
    }

    // Ends the run with a pause, lets `away` seconds pass and starts the next one (nothing of this tracker's Init
    // runs: the test starts what it measures).
    void Restart(double away) {
        driver.Pause(true);
        driver.Step(1, 0.0);
        driver.Restart();
        driver.Clock().Advance(away);
        NewProcess();
        driver.Boot();
        StartServices();
        sent.clear();
    }

    // A background stay of `seconds`, then the resume reaching the services.
    void Background(double seconds) {
        driver.Pause(true);
        driver.Clock().Advance(seconds);
        driver.Pause(false);
        driver.Step(2, 0.0);
    }

    int Count(const std::string& line) const { return static_cast<int>(std::count(sent.begin(), sent.end(), line)); }
    // The lines that start with `prefix`, in order.
    std::vector<std::string> With(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const auto& line : sent) {
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        }
        return lines;
    }

    Engine::RuntimePlatform platform = Engine::BuildInfo{}.platform;
    std::shared_ptr<Sdk::TamberData> settings = std::make_shared<Sdk::TamberData>();
    std::vector<std::string> sent;
    std::vector<std::string> exceptions;  // the messages of reported exceptions, in order
    Engine::Testing::TestDriver driver;
    Engine::LogCapture log;
};

}  // namespace RevenueTesting
