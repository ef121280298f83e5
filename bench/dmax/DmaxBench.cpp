// 1000 main-unit loads of a started Dxmax interstitial controller on the simulated SDK (comparison window 5): each
// load goes through the controller's handler and the base's fill report and rewrites the revenue history in the
// preferences; a second case also saves the preferences file after every load. Log lines are suppressed, as in a
// release run.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Mediation/DmaxControllers.h"
#include "Tamber/Mediation/SimMaxSdk.h"
#include "Tamber/Settings/TamberData.h"
#include "tests/support/TestDriver.h"

namespace {

namespace Sdk = Kovrin::Tamber::Core;
namespace Max = Kovrin::Tamber::Monetization::Internal::Max;
using Max::SimMaxSdk;

constexpr int LOADS = 1000;

class Started {
public:
    Started() {
        Sdk::StaticState::ResetAllForTesting();
        SimMaxSdk::ResetForTesting();
        Sdk::Log::SetLogRate(Sdk::LogLevel::Suppress);
        _settings->ApplovinIOSInterstitialAdUnitId = "inter-unit";
        _settings->ApplovinIOSInterstitialABTestAdUnitId = "inter-ab0,inter-ab1";
        Sdk::TamberData::SetInstance(_settings);
        _driver.Boot();
        SimMaxSdk::InterstitialScript.latency = 1e9;  // requests stay unanswered; the loads are the bench's own
        SimMaxSdk::CompleteInit();
        controller = std::make_shared<Max::DxmaxInterstitialController>(std::make_shared<SimMaxSdk>(),
                                                                         std::make_shared<Kovrin::Tamber::Monetization::Internal::SimAmazonSdk>());
        controller->Initialize();
    }
    ~Started() {
        controller.reset();
        SimMaxSdk::ResetForTesting();
        Sdk::TamberData::SetInstance(nullptr);
        Sdk::StaticState::ResetAllForTesting();
    }

    std::shared_ptr<Max::DxmaxInterstitialController> controller;

private:
    Engine::Testing::TestDriver _driver;
    std::shared_ptr<Sdk::TamberData> _settings = std::make_shared<Sdk::TamberData>();
};

void Loads(benchmark::State& state, bool saveFile) {
    Started started;
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < LOADS; ++i) {
            SimMaxSdk::Fill(SimMaxSdk::Format::Interstitial, "inter-unit", 0.001 * (1 + (round + i) % 7));
            if (saveFile) Engine::PlayerPrefs::Save();
        }
        ++round;
    }
    benchmark::DoNotOptimize(started.controller->MainLastAdRevenues().size());
    state.counters["per_load"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * LOADS,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DxmaxMainLoads_1000(benchmark::State& state) { Loads(state, false); }
void BM_DxmaxMainLoads_1000_SavingTheFile(benchmark::State& state) { Loads(state, true); }

BENCHMARK(BM_DxmaxMainLoads_1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxmaxMainLoads_1000_SavingTheFile)->Unit(benchmark::kMillisecond);

}  // namespace
