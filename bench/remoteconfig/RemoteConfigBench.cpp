// Reads of one key through the layered look-up with about 200 keys loaded (a plain stored value, a conditional
// default, a stored variant text with conditions on user properties), and the start-up load with a 500-entry defaults
// resource, 20 conditions and a stored set of about 100 KB.

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/RemoteConfig/ConditionSource.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "tests/support/TestDriver.h"

namespace {

namespace Sdk = Kovrin::Tamber::Core;

// Fixed answers that the conditions and variant texts below are written against: app id "app",
// version 2.3.1, level 42, tier gold. Changing one can change which variant matches, and so what
// the conditional and variant benchmarks measure.
struct BenchSource : Sdk::ConditionSource {
    std::optional<std::string> GetAppId() const override { return "app"; }
    // Every name other than "level" gets "gold", so a look-up never comes back empty.
    std::optional<std::string> GetUserProperty(std::string_view name) const override {
        return name == "level" ? std::optional<std::string>("42") : std::optional<std::string>("gold");
    }
    bool IsLocationConfident() const override { return true; }
    std::string GetLocationCountryCode() const override { return "de"; }
    std::string GetRegion() const override { return "DE"; }
    std::string GetAppVersion() const override { return "2.3.1"; }
    int GetTamberVersion() const override { return 14; }
    int GetTamberEdition() const override { return 1; }
};

// Stands between key and value in both the defaults resource and the stored text; entries
// themselves are parted by a newline.
const std::string Sep = "\xE2\x88\xAB";

// The three condition names must be among the c0 to c19 that both set-ups define. In Loaded they
// ask for versions 2.3, 2.7 and 2.11, so against 2.3.1 only c3's version bound is met.
std::string ConditionalDefault(int i) {
    return R"({"defaultValue":{"value":)" + std::to_string(i) + R"(},"conditionalValues":{"c3":{"value":1},"c7":{"value":2},"c11":{"value":3}}})";
}

// A player, the conditions and the layers: 200 stored keys (every tenth with a variant text), 200 defaults (every
// fifth conditional).
class Loaded {
public:
    // Fills the manager's static maps directly, with no parsing or fetch. The reset comes first,
    // so nothing from an earlier benchmark remains among the entries.
    Loaded() {
        Sdk::StaticState::ResetAllForTesting();
        Sdk::Log::SetLogRate(Sdk::LogLevel::Suppress);
        Sdk::ConditionSource::Set(std::make_shared<BenchSource>());
        for (int c = 0; c < 20; ++c) {
            const std::string name = "c" + std::to_string(c);
            Sdk::BaseRemoteConfigManager::_Conditions.emplace(
                name, Sdk::RemoteConfigsDefaultCondition(
                          name, "app.id == 'app' && app.version.>=(['2." + std::to_string(c) +
                                    "']) && device.country in ['US', 'CA', 'FR', 'DE']"));
        }
        for (int i = 0; i < 200; ++i) {
            const std::string key = "stored_" + std::to_string(i);
            Sdk::BaseRemoteConfigManager::_LastFetched[key] = std::to_string(i);
            // Adds a second entry beside the plain one, under the key with "_adv": 20 of them, so
            // _LastFetched is given 220 entries. Level 42 fails "<10" and version 14 is not 15, so
            // the matching variant is the last of the three.
            if (i % 10 == 0) {
                Sdk::BaseRemoteConfigManager::_LastFetched[key + "_adv"] =
                    R"({"default":"0","variants":[{"value":1,"conditions":{"level":"<10","tier":"silver||bronze"}},)"
                    R"({"value":2,"conditions":{"tamber_version":"15"}},{"value":3,"conditions":{"level":">40||1||2","tier":"gold"}}]})";
            }
            const std::string fallback = "default_" + std::to_string(i);
            Sdk::BaseRemoteConfigManager::_Defaults[fallback] = i % 5 == 0 ? ConditionalDefault(i) : std::to_string(i);
        }
        Sdk::RemoteConfigManager::FetchStatus = false;
    }
    // The maps are static and would outlive this object. The body runs before _driver is
    // destroyed, so the reset happens while the driver still exists.
    ~Loaded() { Sdk::StaticState::ResetAllForTesting(); }

private:
    Engine::Testing::TestDriver _driver;
};

// 123 is not a multiple of 10, so the key has no "_adv" entry and its stored text is just "123".
void BM_GetIntValuePlain(benchmark::State& state) {
    Loaded loaded;
    for (auto _ : state) benchmark::DoNotOptimize(Sdk::RemoteConfigManager::GetIntValue("stored_123", -1));
}
BENCHMARK(BM_GetIntValuePlain);

// No stored key has this name, so the value has to come from the defaults; 15 is a multiple of 5,
// which makes it a conditional one.
void BM_GetIntValueConditionalDefault(benchmark::State& state) {
    Loaded loaded;
    for (auto _ : state) benchmark::DoNotOptimize(Sdk::RemoteConfigManager::GetIntValue("default_15", -1));
}
BENCHMARK(BM_GetIntValueConditionalDefault);

// 120 is a multiple of 10, so this key has both a plain value and a variant text.
void BM_GetIntValueVariant(benchmark::State& state) {
    Loaded loaded;
    for (auto _ : state) benchmark::DoNotOptimize(Sdk::RemoteConfigManager::GetIntValue("stored_120", -1));
}
BENCHMARK(BM_GetIntValueVariant);

// Times the load alone: no key is read in the loop, and nothing is reset between iterations, so
// each later load runs over the maps the one before left.
void BM_EarlyInit(benchmark::State& state) {
    Engine::Testing::TempDir resources;
    {
        // The inner block closes both streams, which writes their buffers out before the driver is
        // given the folder.
        std::ofstream defaults(resources.Path() / "TamberRemoteDefaults.txt");
        for (int i = 0; i < 500; ++i) {
            if (i) defaults << '\n';
            defaults << "key_" << i << Sep << (i % 5 == 0 ? ConditionalDefault(i) : R"({"a":1,"b":[1,2,3],"c":"text"})");
        }
        std::ofstream conditions(resources.Path() / "TamberRemoteConfigConditions.json");
        conditions << '[';
        for (int c = 0; c < 20; ++c) {
            conditions << (c ? "," : "") << R"({"name":"c)" << c
                       << R"(","expression":"app.id == 'app' && app.version.>=(['2.0']) && device.country in ['US', 'DE']"})";
        }
        conditions << ']';
    }
    Engine::Testing::TestDriver::Options options;
    options.resourceDirectory = resources.String();
    Engine::Testing::TestDriver driver(options);
    Sdk::StaticState::ResetAllForTesting();
    Sdk::Log::SetLogRate(Sdk::LogLevel::Suppress);
    std::string stored;
    // Whole entries are added until the text reaches 102400 bytes, so the last is never cut: 1523
    // entries, 102453 bytes.
    for (int i = 0; stored.size() < 100 * 1024; ++i) {
        if (i) stored += '\n';
        stored += "stored_" + std::to_string(i) + Sep + R"({"value":[1,2,3,4,5],"text":"some remote value text"})";
    }
    Engine::PlayerPrefs::SetString(Sdk::BaseRemoteConfigManager::LAST_FETCHED_KEY, stored);
    for (auto _ : state) {
        Sdk::RemoteConfigManager::EarlyInit();
        benchmark::DoNotOptimize(Sdk::BaseRemoteConfigManager::_Defaults.size());
    }
    // Both sizes are taken before the reset below.
    state.counters["defaults"] = static_cast<double>(Sdk::BaseRemoteConfigManager::_Defaults.size());
    state.counters["stored"] = static_cast<double>(Sdk::BaseRemoteConfigManager::_LastFetched.size());
    Sdk::StaticState::ResetAllForTesting();
}
BENCHMARK(BM_EarlyInit)->Unit(benchmark::kMicrosecond);

}  // namespace
