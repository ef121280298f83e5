#pragma once
// User-data tests across simulated restarts: each run is a new engine on the same data folder and the same manual
// clock (starting Monday 2026-03-02 00:00:00 UTC, whole seconds, as the stored dates keep whole seconds), with the
// process-wide state of the SDK emptied as a new process would have it. Analytics events are recorded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Neighbours/Analytics.h"
#include "Tamber/Neighbours/OnlineServices.h"
#include "tests/tamber_startup/StartupFixture.h"

namespace UserDataTesting {

namespace Sdk = Kovrin::Tamber::Core;

struct Event {
    std::string name;
    std::vector<Sdk::EventParam> parameters;
    double at = 0;  // real seconds since the run's start

    // The value of a parameter, as text.
    std::string Param(const std::string& key) const {
        for (const auto& p : parameters) {
            if (p.Key != key) continue;
            return std::visit(
                [](const auto& v) -> std::string {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, std::string>) return v;
                    else if constexpr (std::is_same_v<V, bool>) return v ? "True" : "False";
                    else return Sdk::ToLogText(v);
                },
                p.Data);
        }
        return "<none>";
    }
};

class UserDataTest : public ::testing::Test {
protected:
    UserDataTest() {
        driver.Clock().SetLocalOffset(Engine::TimeSpan(0));
        driver.Clock().SetUtcNow(Engine::DateTime(2026, 3, 2, 0, 0, 0, 0, Engine::DateTimeKind::Utc));
        NewProcess();
        driver.Boot();
        StartServices();
    }
    ~UserDataTest() override {
        StartupTesting::ResetAll();
        Sdk::Analytics::EventSink = nullptr;
        Sdk::DateTimeAPI::ServerBased = false;
        Sdk::RemoteConfigManager::Values.clear();
    }

    // The process-wide state of a new process, with the event recorder on.
    void NewProcess() {
        StartupTesting::ResetAll();
        Sdk::DateTimeAPI::ServerBased = serverBased;
        Sdk::Analytics::EventSink = [this](std::string_view name, const std::vector<Sdk::EventParam>& parameters) {
            events.push_back(Event{std::string(name), parameters, Engine::Time::RealtimeSinceStartup()});
        };
        Engine::SceneManager::RegisterScene("A", [](const Engine::Scene&) {});
        Engine::SceneManager::RegisterScene("B", [](const Engine::Scene&) {});
        Sdk::Log::SetLogRate(Sdk::LogLevel::Info);
    }

    // What the Early phase starts for these services.
    void StartServices() {
        Sdk::AppPauseTracker::Init();
        Sdk::SessionTracker::Init();
        Sdk::UserData::Init();
    }

    // Ends the run (orderly when `pauseFirst`, else as a kill would, without a pause), lets `away` seconds pass and
    // starts the next one.
    void Restart(double away, bool pauseFirst = true) {
        if (pauseFirst) {
            driver.Pause(true);
            driver.Step(1, 0.0);
        }
        driver.Restart();
        driver.Clock().Advance(away);
        events.clear();
        log.Clear();
        NewProcess();
        driver.Boot();
        StartServices();
    }

    // A background stay of `seconds`, then the resume reaching the services.
    void Background(double seconds) {
        driver.Pause(true);
        driver.Clock().Advance(seconds);
        driver.Pause(false);
        driver.Step(2, 0.0);
    }

    int EventCount(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.name == name ? 1 : 0;
        return n;
    }
    const Event* Find(const std::string& name) const {
        for (const auto& e : events) {
            if (e.name == name) return &e;
        }
        return nullptr;
    }
    int LogCount(const std::string& fragment) const {
        int n = 0;
        for (const auto& text : log.AllTexts()) n += text.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    bool serverBased = false;
    Engine::Testing::TestDriver driver;
    Engine::LogCapture log;
    std::vector<Event> events;
};

}  // namespace UserDataTesting
