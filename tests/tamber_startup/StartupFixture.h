#pragma once
// A start-up test on a fresh, booted engine (the lifecycle test's engine: scenes "A" and "B", a manual clock, an
// engine-log capture, a release build at the Info level), with the process-wide state of the start-up and of the
// user-fact services emptied before and after, besides that of the SDK core and the lifecycle services. Also the
// helpers that the start-up, user-data and boot tests share: a recorder of analytics events, a recorder of listener
// calls, and a count of log lines.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Privacy/PrivacyManager.h"
#include "Tamber/Privacy/PrivacyManager.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Startup/Initializer.h"
#include "Tamber/Startup/LoadTimer.h"
#include "Tamber/UserData/ReengagementManager.h"
#include "Tamber/UserData/SessionTracker.h"
#include "Tamber/UserData/UserData.h"
#include "tests/tamber_lifecycle/LifecycleFixture.h"

namespace StartupTesting {

// The state of the start-up and of the user-fact services (with every other static service), and the stand-ins they
// read, before start-up.
inline void ResetStartupServices() {
    using namespace Kovrin::Tamber::Core;
    StaticState::ResetAllForTesting();
    RemoteConfigManager::FetchStatus.reset();
    Kovrin::Tamber::Privacy::PrivacyManager::IsFirstRequest = true;
}

// The process-wide state of a new process, as far as these tests touch it (the analytics sinks aside).
inline void ResetAll() {
    ResetStartupServices();
    LifecycleTesting::ResetAll();
}

// How many entries of the engine log contain `fragment`.
inline int CountLines(const Engine::LogCapture& log, const std::string& fragment) {
    int n = 0;
    for (const auto& text : log.AllTexts()) n += text.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

// The analytics events logged while it lives.
class EventRecorder {
public:
    struct Event {
        std::string name;
        std::vector<Kovrin::Tamber::GameData::EventParam> parameters;
        double at = 0;  // real seconds since the run's start

        // The value of a parameter, as text ("<none>" when the event has no such parameter).
        std::string Param(const std::string& key) const {
            for (const auto& p : parameters) {
                if (p.Key != key) continue;
                return std::visit(
                    [](const auto& v) -> std::string {
                        using V = std::decay_t<decltype(v)>;
                        if constexpr (std::is_same_v<V, std::string>) return v;
                        else if constexpr (std::is_same_v<V, bool>) return v ? "True" : "False";
                        else if constexpr (std::is_same_v<V, std::monostate>) return "";
                        else if constexpr (std::is_same_v<V, Kovrin::Tamber::Tools::JsonObject>) return v.ToString();
                        else return Kovrin::Tamber::Core::ToLogText(v);
                    },
                    p.Data);
            }
            return "<none>";
        }
    };

    EventRecorder() {
        Kovrin::Tamber::GameData::Analytics::EventSink =
            [this](std::string_view name, const std::vector<Kovrin::Tamber::GameData::EventParam>& parameters) {
                events.push_back(Event{std::string(name), parameters, Engine::Time::RealtimeSinceStartup()});
            };
    }
    ~EventRecorder() { Kovrin::Tamber::GameData::Analytics::EventSink = nullptr; }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.name == name ? 1 : 0;
        return n;
    }
    // The first event of that name, or null.
    const Event* Find(const std::string& name) const {
        for (const auto& e : events) {
            if (e.name == name) return &e;
        }
        return nullptr;
    }

    std::vector<Event> events;
};

// A listener object that keeps the arguments of its calls: ENGINE_CALLBACK(&heard, Heard<bool>, On).
template <class A = void>
struct Heard {
    void On(A value) { calls.push_back(value); }
    std::vector<A> calls;
};
template <>
struct Heard<void> {
    void On() { ++count; }
    int count = 0;
};

class StartupTest : public LifecycleTesting::LifecycleTest {
protected:
    // The base resets the core and lifecycle services around the engine's life; these come on top.
    StartupTest() { ResetStartupServices(); }
    ~StartupTest() override { ResetStartupServices(); }

    int Count(const std::string& fragment) const { return CountLines(log, fragment); }
};

}  // namespace StartupTesting
