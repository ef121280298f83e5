// The UI's per-frame cost over a tree of 501 nodes (a screen canvas, 10 vertical groups of 7 horizontal rows of 6
// leaves): the layout pass and a whole frame when nothing changed, and when one leaf's size changes each frame.
// Counters per frame: "allocs" (calls of operator new while measured) and "rebuilds" (layout roots rebuilt).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/LayoutFitters.h"
#include "Engine/Ui/LayoutGroups.h"
#include "Engine/Ui/RectTransform.h"

#include "bench/AllocationCounter.h"

namespace {

using namespace Engine;

// A 1125 by 2436 screen with its own player and hand-driven clock, built anew for each benchmark
// run. It cannot be copied or moved safely, since the player is given the address of the clock
// member.
struct Tree {
    // Declared before the player, so it is destroyed after it.
    ManualClock clock;
    std::unique_ptr<Player> player;
    std::vector<RectTransform*> leaves;
    // Counted while building: 1 canvas + 10 groups + 70 rows + 420 leaves = 501.
    std::size_t nodes = 0;

    Tree() {
        PlayerOptions options;
        options.clock = &clock;
        options.screenWidth = 1125;
        options.screenHeight = 2436;
        player = std::make_unique<Player>(options);
        GameObject* root = GameObject::Create("canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        RectTransform* canvas = RectTransform::Of(root);
        auto* list = root->AddComponent<VerticalLayoutGroup>();
        list->SetSpacing(4);
        nodes = 1;
        for (int g = 0; g < 10; ++g) {
            RectTransform* group = RectTransform::Create("group", canvas);
            group->GetGameObject()->AddComponent<VerticalLayoutGroup>()->SetSpacing(2);
            ++nodes;
            for (int r = 0; r < 7; ++r) {
                RectTransform* row = RectTransform::Create("row", group);
                auto* h = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
                // With child control off, a leaf keeps the size delta set on it, which is what the
                // resize benchmarks change.
                h->SetChildControlWidth(false);
                h->SetChildControlHeight(false);
                h->SetSpacing(3);
                ++nodes;
                for (int l = 0; l < 6; ++l) {
                    RectTransform* leaf = RectTransform::Create("leaf", row);
                    leaf->SetSizeDelta({20, 10});
                    leaves.push_back(leaf);
                    ++nodes;
                }
            }
        }
        // Two frames run here so that the first layout of the new tree falls outside the measured
        // loop.
        Frame();
        Frame();
    }
    // The clock moves before the step, so each step sees 1/60 s of new time.
    void Frame() {
        clock.Advance(1.0 / 60.0);
        player->Step();
    }
};

// Both counters run on across benchmarks, so they are read before the loop and only the difference
// is reported, as a mean per iteration: 300 rebuilds in 300 iterations give 1. The tree must be
// built before this call.
template <class Body>
void Measure(benchmark::State& state, Tree& tree, Body body) {
    const std::uint64_t rebuilds = LayoutRebuilder::RebuildCount();
    const long allocations = BenchSupport::Allocations();
    for (auto _ : state) body();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(BenchSupport::Allocations() - allocations) / frames;
    state.counters["rebuilds"] = static_cast<double>(LayoutRebuilder::RebuildCount() - rebuilds) / frames;
    state.counters["nodes"] = static_cast<double>(tree.nodes);
}

// Takes a tree it does not use, to match the signature the templates' Pass parameter expects.
void LayoutPass(Tree&) { Canvas::ForceUpdateCanvases(); }
void WholeFrame(Tree& tree) { tree.Frame(); }

template <void (*Pass)(Tree&)>
void BM_NothingChanged(benchmark::State& state) {
    Tree tree;
    Measure(state, tree, [&] { Pass(tree); });
}

template <void (*Pass)(Tree&)>
void BM_OneLeafResized(benchmark::State& state) {
    Tree tree;
    // Index 210 of 420: with 42 leaves to a group, this is the first leaf of the sixth group.
    RectTransform* leaf = tree.leaves[tree.leaves.size() / 2];
    float width = 20;
    Measure(state, tree, [&] {
        // Alternates 24, 20, 24 and so on, so every iteration writes a width different from the
        // last.
        width = width == 20 ? 24 : 20;
        leaf->SetSizeDelta({width, 10});
        Pass(tree);
    });
}

// Both cases run with both passes; the gap between a Frame result and its LayoutPass partner is
// the cost of the rest of the frame.
BENCHMARK(BM_NothingChanged<LayoutPass>)->Name("LayoutPassNothingChanged");
BENCHMARK(BM_OneLeafResized<LayoutPass>)->Name("LayoutPassOneLeafResized");
BENCHMARK(BM_NothingChanged<WholeFrame>)->Name("FrameNothingChanged");
BENCHMARK(BM_OneLeafResized<WholeFrame>)->Name("FrameOneLeafResized");

}  // namespace
