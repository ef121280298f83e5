// One tween pass over 5000 running tweens (the capacity the game sets): the cost per tween, alone and inside a whole
// player frame, for plain tweeners and for tweens nested in sequences. The counter "allocs/frame" counts heap
// allocations made while the frames run (global operator new), after the tweens were made.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenEngine.h"

#include "bench/AllocationCounter.h"

namespace {

constexpr int Count = 5000;
constexpr double Frame = 1.0 / 60.0;

struct World {
    Engine::ManualClock clock;
    std::unique_ptr<Engine::Player> player;
    std::vector<float> values = std::vector<float>(Count, 0.0f);

    World() {
        Engine::PlayerOptions options;
        options.clock = &clock;
        player = std::make_unique<Engine::Player>(options);
        player->Boot();
        Engine::Tweens::Init({false, true, Engine::TweenLogBehaviour::Default});
        Engine::Tweens::SetCapacity(Count, 250);
    }

    Engine::Tween MakeTween(int i) {
        float* value = &values[static_cast<std::size_t>(i)];
        return Engine::Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 100.0f,
                                  1.0f + static_cast<float>(i % 7) * 0.25f)
            .SetEase(static_cast<Engine::Ease>(1 + i % 31))
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }

    void MakeTweeners() {
        for (int i = 0; i < Count; ++i) MakeTween(i);
    }

    // 250 sequences of 20 tweens, each sequence looping for ever.
    void MakeSequences() {
        for (int s = 0; s < 250; ++s) {
            Engine::Sequence sequence = Engine::Tweens::NewSequence();
            for (int k = 0; k < 20; ++k) {
                Engine::Tween t = MakeTween(s * 20 + k).SetLoops(1);
                if (k % 2 == 0) {
                    sequence.Append(t);
                } else {
                    sequence.Join(t);
                }
            }
            sequence.SetLoops(-1, Engine::LoopType::Yoyo);
        }
    }
};

void Report(benchmark::State& state, long allocationsDuringRun) {
    state.SetItemsProcessed(state.iterations() * Count);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocationsDuringRun) / static_cast<double>(state.iterations()));
    state.counters["ns/tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * Count,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The tween pass alone.
void RunPass(benchmark::State& state, bool sequences) {
    World world;
    if (sequences) {
        world.MakeSequences();
    } else {
        world.MakeTweeners();
    }
    auto& engine = world.player->Extension<Engine::TweenEngine>();
    std::int64_t frame = 1;
    engine.Update(static_cast<float>(Frame), static_cast<float>(Frame), frame++);  // every tween started
    const long before = BenchSupport::Allocations();
    for (auto _ : state) {
        engine.Update(static_cast<float>(Frame), static_cast<float>(Frame), frame++);
        benchmark::ClobberMemory();
    }
    Report(state, BenchSupport::Allocations() - before);
    if (engine.ActiveTweeners() != Count) state.SkipWithError("tweens ended early");
}

void BM_TweenPass5000Tweeners(benchmark::State& state) { RunPass(state, false); }
void BM_TweenPass5000InSequences(benchmark::State& state) { RunPass(state, true); }

// A whole player frame (clock, systems, routines, end of frame) with the 5000 tweens in it.
void BM_PlayerFrameWith5000Tweeners(benchmark::State& state) {
    World world;
    world.MakeTweeners();
    world.clock.Advance(Frame);
    world.player->Step();
    const long before = BenchSupport::Allocations();
    for (auto _ : state) {
        world.clock.Advance(Frame);
        world.player->Step();
    }
    Report(state, BenchSupport::Allocations() - before);
}

// The same frame without tweens: what the runtime itself costs.
void BM_PlayerFrameEmpty(benchmark::State& state) {
    World world;
    const long before = BenchSupport::Allocations();
    for (auto _ : state) {
        world.clock.Advance(Frame);
        world.player->Step();
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
}

BENCHMARK(BM_TweenPass5000Tweeners);
BENCHMARK(BM_TweenPass5000InSequences);
BENCHMARK(BM_PlayerFrameWith5000Tweeners);
BENCHMARK(BM_PlayerFrameEmpty);

}  // namespace
