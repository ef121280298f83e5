// The place carousel over a story of 200 unlocked places on the headless player (400 x 800, scale-1 canvas), the
// view tree as the template builds it. One iteration scrolls the content from the first page to the last and back in
// moves of an eighth of a page, calling the view's scroll handler after each move as the scroll view does during a
// drag (scale, dim and glow of the pooled cards, recycling, the indicator, the colour blend, the information's fade
// and its text at every midpoint). Reported: the
// time of one move, the card objects made, the material copies they made, the card set-ups against the number of
// times a pooled slot changed page, and the heap allocations of a move.
//
// For repeatable figures run it under callgrind and count the instructions of the handler:
//   valgrind --tool=callgrind --toggle-collect='*CarouselView::OnScrollValueChanged*'
//       build/<dir>/bench/metacarousel/bench_metacarousel --benchmark_filter=BM_ScrollEndToEnd
//       --benchmark_min_time=0
// (one command line).
// The Ir total divided by the moves counter (plus one first move of BM_MoveWithinPage) is the instruction count of one
// move; --benchmark_min_time=0 runs one iteration.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/AnimationConstants/MetaPlaceCardBorderAnimationConstants.h"
#include "_Game/AnimationConstants/MetaPopupAnimationConstants.h"
#include "_Game/MetaCarousel/CarouselViewTemplate.h"
#include "_Game/MetaWidgets/PlaceCard.h"
#include "bench/AllocationCounter.h"
#include "tests/game_metacarousel/StoryProvider.h"
#include "tests/support/TestDriver.h"

namespace {

constexpr int Pages = 200;
constexpr int MovesPerPage = 8;

struct World {
    World() : driver(Options()), provider(player, CarouselTest::StoryProvider::StoriesOf({std::vector<int>(Pages, 0)})) {
        driver.Boot();
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::Canvas::ForceUpdateCanvases();
        auto tree = Lexaline::Meta::Popup::BuildCarouselViewTree(canvas);
        view = tree.root->AddComponent<Lexaline::Meta::Popup::CarouselView>();
        view->SetParts(tree.parts);
        tree.snapHelper->SetView(view);
        view->SetAnimationConstants(&anim, &border);
        view->SetPlayerLevelDataProvider(&player);
        view->Initialize();
        player.level = 1000;
        provider.currentPlace = 1;
        // The shipped harbour pictures, in turn, so that every set-up loads real artwork.
        int next = 0;
        for (const auto& place : *provider.GetStory(1)->Places) {
            place->BackgroundName = "harbour_" + std::to_string(next++ % 4 + 1);
            place->FrameName = "harbour_frame";
        }
        view->SpawnCards(&provider, 0, 1);
        driver.Step(2);
        for (auto* card : view->CardPool()) slots.push_back(card->DataIndex());
    }
    static Engine::Testing::TestDriver::Options Options() {
        Engine::Testing::TestDriver::Options o;
        o.screenWidth = 400;
        o.screenHeight = 800;
        o.frameSeconds = 1.0 / 64.0;
        return o;
    }
    void MoveTo(float page) {
        view->GetParts().content->SetAnchoredPositionX(-view->Layout().StepWidth * page);
        view->OnScrollValueChanged({});
        const auto& pool = view->CardPool();
        for (std::size_t i = 0; i < pool.size(); ++i) {
            if (pool[i]->DataIndex() != slots[i]) ++slotChanges;
            slots[i] = pool[i]->DataIndex();
        }
    }
    int MaterialCopies() const {
        int copies = 0;
        for (auto* card : view->CardPool()) copies += card->MaterialCopiesMade();
        return copies;
    }

    Engine::Testing::TestDriver driver;
    Lexaline::AnimationConstants::MetaPopupAnimationConstants anim;
    Lexaline::AnimationConstants::MetaPlaceCardBorderAnimationConstants border;
    CarouselTest::FakePlayer player;
    CarouselTest::StoryProvider provider;
    Lexaline::Meta::Popup::CarouselView* view = nullptr;
    std::vector<int> slots;
    long slotChanges = 0;
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_ScrollEndToEnd(benchmark::State& state) {
    World& world = TheWorld();
    world.view->OnBeginDragFromScroll();  // as under a finger: the information follows the scroll
    const int setupsBefore = world.view->CardSetups();
    const long changesBefore = world.slotChanges;
    long moves = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = BenchSupport::Allocations();
        for (int step = 1; step <= (Pages - 1) * MovesPerPage; ++step, ++moves)
            world.MoveTo(static_cast<float>(step) / MovesPerPage);
        for (int step = (Pages - 1) * MovesPerPage - 1; step >= 0; --step, ++moves)
            world.MoveTo(static_cast<float>(step) / MovesPerPage);
        allocations += BenchSupport::Allocations() - before;
    }
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["move_ns"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate |
                                                                                 benchmark::Counter::kInvert);
    state.counters["cards_made"] = world.view->CardsInstantiated();
    state.counters["material_copies"] = world.MaterialCopies();
    state.counters["setups"] = world.view->CardSetups() - setupsBefore;
    state.counters["slot_page_changes"] = static_cast<double>(world.slotChanges - changesBefore);
    state.counters["allocs_per_move"] = moves ? static_cast<double>(allocations) / static_cast<double>(moves) : 0;
}
BENCHMARK(BM_ScrollEndToEnd)->Unit(benchmark::kMillisecond);

// A thousand moves that keep the centre page (no card changes page): the steady cost of a move.
void BM_MoveWithinPage(benchmark::State& state) {
    World& world = TheWorld();
    world.MoveTo(100);
    const int setupsBefore = world.view->CardSetups();
    long moves = 0;
    const long before = BenchSupport::Allocations();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i, ++moves) world.MoveTo(100 + 0.05f * static_cast<float>(moves % 8));
    }
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["allocs_per_move"] = static_cast<double>(BenchSupport::Allocations() - before) /
                                        static_cast<double>(std::max(1L, moves));
    state.counters["setups"] = world.view->CardSetups() - setupsBefore;
}
BENCHMARK(BM_MoveWithinPage)->Unit(benchmark::kMillisecond);

// One frame of the idle carousel (the cards' rounded masks, the parallax, the border phase tweens), for scale.
void BM_IdleFrame(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) world.driver.Step();
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
