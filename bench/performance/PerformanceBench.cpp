// The frame-rate tracker's per-frame cost over a realistic frame-time trace: the hitch detector alone, and the
// tracker's frame step (detector, average, spikes) on a running engine in the game's scene. Each reports its heap
// allocations per frame: a trace of normal frames only must show zero; the mixed trace allocates only for the
// hitch log lines, which the tracker writes at the Info level.
//
//   build/default/bench/performance/bench_performance

#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Performance/FPSTracker.h"
#include "Tamber/Performance/HitchDetector.h"
#include "bench/AllocationCounter.h"
#include "tests/support/TestDriver.h"

namespace {

using Kovrin::Tamber::GameData::FPSTracker;
using Kovrin::Tamber::GameData::HitchDetector;

constexpr std::size_t TraceLength = 1 << 14;

// 60 frames a second with jitter; with `hitches`, one frame in 200 of 40-120 ms and one in 5000 of 1-3 s.
std::vector<double> Trace(bool hitches) {
    std::mt19937 random(42);
    std::normal_distribution<double> jitter(1.0 / 60.0, 0.0015);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<double> frames(TraceLength);
    for (double& frame : frames) {
        frame = std::max(0.004, jitter(random));
        if (!hitches) continue;
        const double roll = unit(random);
        if (roll < 1.0 / 5000) {
            frame = 1.0 + 2.0 * unit(random);
        } else if (roll < 1.0 / 200) {
            frame = 0.040 + 0.080 * unit(random);
        }
    }
    return frames;
}

void ReportAllocations(benchmark::State& state, long allocations) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_HitchDetectorPush(benchmark::State& state) {
    const std::vector<double> trace = Trace(state.range(0) != 0);
    HitchDetector detector;
    std::size_t i = 0;
    const long before = BenchSupport::Allocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(detector.Push(trace[i++ & (TraceLength - 1)]));
    }
    ReportAllocations(state, BenchSupport::Allocations() - before);
}
BENCHMARK(BM_HitchDetectorPush)->Arg(0)->Arg(1)->ArgNames({"hitches"});

void BM_FPSTrackerFrame(benchmark::State& state) {
    const std::vector<double> trace = Trace(state.range(0) != 0);
    Engine::Testing::TestDriver driver;
    Engine::SceneManager::RegisterScene("Launch", [](const Engine::Scene&) {});
    Engine::SceneManager::RegisterScene("Game", [](const Engine::Scene&) {});
    driver.Boot();
    Kovrin::Tamber::Core::Log::SetLogRate(Kovrin::Tamber::Core::LogLevel::Error);
    FPSTracker::Init();
    Engine::SceneManager::LoadScene("Game");
    driver.Step();
    std::size_t i = 0;
    const long before = BenchSupport::Allocations();
    for (auto _ : state) {
        FPSTracker::CountFPS(static_cast<float>(trace[i++ & (TraceLength - 1)]));
    }
    ReportAllocations(state, BenchSupport::Allocations() - before);
    state.counters["spikes"] = FPSTracker::SpikeCount();
    Kovrin::Tamber::Core::StaticState::ResetAllForTesting();
}
BENCHMARK(BM_FPSTrackerFrame)->Arg(0)->Arg(1)->ArgNames({"hitches"});

}  // namespace
