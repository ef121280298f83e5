// The hint trail in the booted gameplay scene, on the headless player: the CPU of one frame while a trail flies from
// the hint button to a board letter (breadcrumb bursts, the flight along its sampled curve, the particles ageing and
// fading, the layout and draw-order work of the scene), beside an idle frame of the same scene. The SDK log is at
// its "Suppress" level, so the trail's colour diagnostics are not even formatted.
//
// The frame of a placed hint: the hint's record and balance saved (the placed hint on disk before the balance) and
// the frame stepped, on the machine's file system, wall and CPU time apart: the wall time holds any wait for the
// disk.
//
// Run with `--shot FILE` instead, under a display (xvfb-run), it opens the window, starts a hint and saves the
// window's picture while the trail is in flight.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "Engine/Render/DrawPass.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Sdl/SdlBackend.h"
#include "Tamber/Persistence/FileSystem.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/Persistence/PersistentDataPlatform.h"
#include "_Game/GameplayContracts/HintContracts/IHintData.h"
#include "Quillon/Contexts/SceneContextCreator.h"
#include "Tamber/Core/Log.h"
#include "_Game/GameplayContracts/IPiecesController.h"
#include "_Game/GameplaySession/GameplaySession.h"
#include "_Game/HintGameplay/Logic/HintContracts.h"
#include "_Game/HintGameplay/Trail/HintTrailController.h"
#include "_Game/Shell/Boot.h"
#include "tests/support/TestDriver.h"

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
namespace Hint = Lexaline::Gameplay::Hint;

constexpr int BenchLevel = 60;  // 15 x 15 letters, 25 pieces

// One booted program with the bench level open, made at first use and kept for the run.
struct World {
    explicit World(Engine::Testing::TestDriver::Options options = {}) : driver(std::move(options)) {
        ::setenv("LEXALINE_NTP_SERVERS", "", 1);
        ::setenv("LEXALINE_GEOLOCATION_URL", "", 1);
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Lexaline::Shell::RegisterBoot(driver.GetPlayer());
        Lexaline::GameplaySession::SetStartLevel(BenchLevel);
        driver.Boot();
        for (int i = 0; i < 600 && !Trail(); ++i) driver.Step(1, 0.05);
        driver.Step(120);
        Kovrin::Tamber::Core::Log::SetLogRate(Kovrin::Tamber::Core::LogLevel::Suppress);
    }
    // The hint context's trail controller; none until the gameplay scene is up with its hint screen.
    static Hint::HintTrailController* Trail() {
        if (Engine::SceneManager::GetActiveScene().name != "Gameplay") return nullptr;
        Engine::GameObject* object = Engine::GameObject::Find("HintContext");
        auto* context = object ? object->GetComponent<SL::Context>() : nullptr;
        auto* animator = context ? context->Resolve<Hint::IHintRevealAnimator>(nullptr, std::nullopt, false) : nullptr;
        return dynamic_cast<Hint::HintTrailController*>(animator);
    }
    static Hint::IHintLogicRunner* Logic() {
        auto* scene = SL::SceneContextCreator::sceneContext();
        return scene ? scene->Resolve<Hint::IHintLogicRunner>(nullptr, std::nullopt, false) : nullptr;
    }

    Engine::Testing::TestDriver driver;
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_GameplayFrameIdle(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) world.driver.Step();
}
BENCHMARK(BM_GameplayFrameIdle)->Unit(benchmark::kMicrosecond);

// A trail to the far corner cell is restarted whenever the last one has landed, so every measured frame has one in
// flight.
void BM_GameplayFrameHintInFlight(benchmark::State& state) {
    World& world = TheWorld();
    Hint::HintTrailController* trail = World::Trail();
    if (!trail) {
        state.SkipWithError("no hint trail in the gameplay scene");
        return;
    }
    int flights = 0, frames = 0;
    for (auto _ : state) {
        if (trail->TrailsInFlight() == 0) {
            trail->PlayBeforeReveal(24, 4, [] {});
            ++flights;
        }
        world.driver.Step();
        ++frames;
    }
    state.counters["flights"] = flights;
    state.counters["frames_per_flight"] = flights ? static_cast<double>(frames) / flights : 0;
}
BENCHMARK(BM_GameplayFrameHintInFlight)->Unit(benchmark::kMicrosecond);

// Each iteration places a hint (on a cell of the far corner, a letter not placed before) and steps one frame; the
// balance is topped up outside the timing. The run is 200 hints long, so the saved record stays small.
void BM_GameplayFramePlacedHint(benchmark::State& state) {
    World& world = TheWorld();
    Kovrin::Tamber::Core::PersistentDataPlatform platform;
    platform.files = std::make_shared<Kovrin::Tamber::Core::PosixFileSystem>();
    Kovrin::Tamber::Core::PersistentData::Configure(platform);
    auto* project = SL::SceneContextCreator::sceneContext();
    auto* data = project ? project->Resolve<Lexaline::GameplayContracts::Hint::IHintData>(nullptr, std::nullopt, false)
                         : nullptr;
    if (!data) {
        state.SkipWithError("no hint data in the gameplay scene");
        return;
    }
    int placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (data->HintAmount() < 1) data->AddHints(100);
        world.driver.Step();
        state.ResumeTiming();
        data->HintUsed(24, 1000 + placed % 200);
        world.driver.Step();
        ++placed;
    }
    Kovrin::Tamber::Core::PersistentData::WaitForSaves();
    state.counters["placed"] = placed;
}
BENCHMARK(BM_GameplayFramePlacedHint)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);

// The window picture of a hint in flight: the real hint (trail, then the letter), shot partway through the flight.
int TakeShot(const std::string& path) {
    Engine::Sdl::SdlBackend window;
    if (!window.Open("Lexaline", 450, 800)) {
        std::fprintf(stderr, "bench_hint: %s\n", window.Error().c_str());
        return 1;
    }
    Engine::Testing::TestDriver::Options options;
    options.screenWidth = window.PixelWidth();
    options.screenHeight = window.PixelHeight();
    World world(options);
    Engine::Render::FrameRenderer& frame = Engine::Render::FrameRenderer::Of(world.driver.GetPlayer());
    frame.Enable();
    Hint::IHintLogicRunner* logic = World::Logic();
    Hint::HintTrailController* trail = World::Trail();
    if (!logic || !trail) {
        std::fprintf(stderr, "bench_hint: the gameplay scene has no hint logic or trail\n");
        return 1;
    }
    logic->UseFree([](char32_t) {}, std::nullopt);
    world.driver.Step(20);  // a third of a second into the flight
    const bool saved = window.SaveScreenshot(path, frame.Frame());
    if (!saved) std::fprintf(stderr, "bench_hint: %s\n", window.Error().c_str());
    std::printf("trails in flight at the shot: %d\n", trail->TrailsInFlight());
    return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--shot") == 0) return TakeShot(argv[i + 1]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
