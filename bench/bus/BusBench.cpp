// One event delivered to 1, 10 and 100 followers through the event bus, against a plain loop over the same callbacks
// kept in a vector, and the same sent through a context as the game sends it (a payload given by value). Every benchmark counts the heap allocations made inside its timed loop (allocs_per_send). The
// last ones run after a second thread has been started, as in the game (saves and network run on threads): from then
// on the standard library counts shared references with atomic operations.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "Engine/Core/Callback.h"
#include "Quillon/Bus/EventBus.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Installer.h"

#include "bench/AllocationCounter.h"

namespace {

// Allocations per iteration of the timed loop, as a counter of the benchmark.
class AllocationCount {
public:
    explicit AllocationCount(benchmark::State& state) : _state(state) {}
    void Start() { _before = BenchSupport::Allocations(); }
    ~AllocationCount() {
        const long made = BenchSupport::Allocations() - _before;
        _state.counters["allocs_per_send"] =
            _state.iterations() ? static_cast<double>(made) / static_cast<double>(_state.iterations()) : 0.0;
    }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

private:
    benchmark::State& _state;
    long _before = 0;
};

using namespace Kovrin::Quillon::ServiceLocator;

struct Tick : Event {
    int value = 1;
};

struct Counter {
    long total = 0;
    void OnTick(const Tick& tick) { total += tick.value; }
};

void BM_EventBusTrySend(benchmark::State& state) {
    const auto followers = static_cast<std::size_t>(state.range(0));
    std::vector<Counter> counters(followers);
    auto bus = EventBus::Create();
    bus->Register<Tick>();
    for (auto& counter : counters) bus->Follow<Tick>(ENGINE_CALLBACK(&counter, Counter, OnTick));
    auto payload = std::make_shared<Tick>();
    AllocationCount count(state);
    count.Start();
    for (auto _ : state) {
        bus->TrySend<Tick>(payload);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters.front().total);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(followers));
}

// The same, with a new payload made for every send, as senders usually write it.
void BM_EventBusTrySendNewPayload(benchmark::State& state) {
    const auto followers = static_cast<std::size_t>(state.range(0));
    std::vector<Counter> counters(followers);
    auto bus = EventBus::Create();
    bus->Register<Tick>();
    for (auto& counter : counters) bus->Follow<Tick>(ENGINE_CALLBACK(&counter, Counter, OnTick));
    AllocationCount count(state);
    count.Start();
    for (auto _ : state) {
        bus->TrySend<Tick>(Tick{});
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters.front().total);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(followers));
}

void BM_PlainCallbackLoop(benchmark::State& state) {
    const auto followers = static_cast<std::size_t>(state.range(0));
    std::vector<Counter> counters(followers);
    std::vector<Engine::Callback<void(const Tick&)>> callbacks;
    for (auto& counter : counters) callbacks.push_back(ENGINE_CALLBACK(&counter, Counter, OnTick));
    Tick payload;
    AllocationCount count(state);
    count.Start();
    for (auto _ : state) {
        for (const auto& callback : callbacks) callback(payload);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters.front().total);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(followers));
}

// Registers the benchmark's event on the context it installs.
class TickInstaller : public AssetInstaller {
public:
    void Install(Context& context) override { context.RegisterEvent<Tick>(); }
};

// A send through a context, the payload given by value (what ContextExtensions::SendEvent does for the game).
void BM_ContextSendEvent(benchmark::State& state) {
    const auto followers = static_cast<std::size_t>(state.range(0));
    std::vector<Counter> counters(followers);
    Context context("Bench");
    context.AssetInstallers().push_back(std::make_shared<TickInstaller>());
    context.Register();
    context.Initialize();
    for (auto& counter : counters) context.FollowEvent<Tick>(ENGINE_CALLBACK(&counter, Counter, OnTick), nullptr);
    {
        AllocationCount count(state);
        count.Start();
        for (auto _ : state) {
            context.SendEvent<Tick>(Tick{}, nullptr);
            benchmark::ClobberMemory();
        }
    }
    benchmark::DoNotOptimize(counters.front().total);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(followers));
    context.Teardown();
}

// The process becomes multi-threaded for good once one thread has been started.
void StartAThread() {
    static const bool started = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)started;
}

void BM_EventBusTrySendThreaded(benchmark::State& state) {
    StartAThread();
    BM_EventBusTrySend(state);
}
void BM_PlainCallbackLoopThreaded(benchmark::State& state) {
    StartAThread();
    BM_PlainCallbackLoop(state);
}

BENCHMARK(BM_EventBusTrySend)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_EventBusTrySendNewPayload)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_PlainCallbackLoop)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_ContextSendEvent)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_EventBusTrySendThreaded)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_PlainCallbackLoopThreaded)->Arg(1)->Arg(10);

}  // namespace
