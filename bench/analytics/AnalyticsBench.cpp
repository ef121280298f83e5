// LogEvent on a ready back-end whose service only counts, with 50 wildcard rate entries (none matching, so an event
// without an exact entry walks all of them before "default") and 10 configured user properties, each attached to
// level events and holding a stored value. Log lines are suppressed, as in a release run.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/AnalyticsEnvironment.h"
#include "Tamber/Analytics/EventRate.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "tests/support/TestDriver.h"

namespace {

namespace Sdk = Kovrin::Tamber::Core;
using namespace Kovrin::Tamber::GameData;

class CountingBackend : public Internal::QueueingAnalyticsManager {
public:
    void InitInternal() override {}
    std::string GetServiceLog() override { return "counting"; }
    std::string GetAppId() override { return ""; }
    std::size_t events = 0;

protected:
    void SendEvent(const std::string&, const Parameters& parameters) override { events += parameters.size(); }
    void SendUserProperty(const std::string&, const std::optional<std::string>&) override {}
    void SendUserId(const std::string&) override {}
    void SendCustomKey(const std::string&, const std::string&) override {}
    void SendLog(const std::string&) override {}
    void SendException(const std::exception_ptr&) override {}
};

class Ready {
public:
    Ready() {
        Sdk::StaticState::ResetAllForTesting();
        Sdk::Log::SetLogRate(Sdk::LogLevel::Suppress);
        std::string rates = R"({"default":100,"ad_exact":100)";
        for (int i = 0; i < 50; ++i) rates += ",\"feature" + std::to_string(i) + "_*\":50";
        rates += "}";
        std::string configs = "{";
        for (int i = 0; i < 10; ++i) {
            configs += (i ? "," : "") + std::string("\"prop") + std::to_string(i) +
                       R"(":{"isProperty":true,"targetEvents":["level_*","*_end"]})";
        }
        configs += "}";
        AnalyticsEnvironment& env = AnalyticsEnvironment::Current();
        env.RemoteText = [rates, configs](std::string_view key) -> std::string {
            if (key == "DUZ_event_sample_rate") return rates;
            if (key == "DUZ_user_property_configs") return configs;
            return {};
        };
        env.GroupIncludes = [](int rate) { return 7 < rate; };
        env.IsDebugBuild = [] { return false; };
        Analytics::InstallBackend([this] {
            auto made = std::make_unique<CountingBackend>();
            backend = made.get();
            return made;
        });
        Analytics::Init();
        Internal::EventRate::SetRates();
        backend->MarkReady();
        for (int i = 0; i < 10; ++i) Analytics::SetUserProperty("prop" + std::to_string(i), "value" + std::to_string(i));
    }
    ~Ready() { Sdk::StaticState::ResetAllForTesting(); }

    CountingBackend* backend = nullptr;

private:
    Engine::Testing::TestDriver _driver;
};

void LogEvent(benchmark::State& state, const char* name) {
    Ready ready;
    const std::vector<EventParam> parameters{EventParam("mode", "normal"), EventParam("id", 12),
                                             EventParam("dur", 31.5f)};
    for (auto _ : state) Analytics::LogEvent(name, parameters);
    benchmark::DoNotOptimize(ready.backend->events);
}

// 50 pattern entries walked, 10 properties attached (cached after the first event).
void BM_LogEvent_PatternWalk_TenProperties(benchmark::State& state) { LogEvent(state, "level_start"); }
// One exact entry, no properties attached.
void BM_LogEvent_ExactRate(benchmark::State& state) { LogEvent(state, "ad_exact"); }

BENCHMARK(BM_LogEvent_PatternWalk_TenProperties);
BENCHMARK(BM_LogEvent_ExactRate);

}  // namespace
