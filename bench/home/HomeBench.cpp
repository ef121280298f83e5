// A frame of the home screen on the headless player, fully built: every home row of the build, the remove-ads side
// button shown (its level list reached), the side buttons past their entry animation, no popup open. The benchmark
// reports the time of one frame in which nothing changes, the process CPU of such a frame as a share of a 60 Hz
// frame, and the heap allocations it makes.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Quillon/Contexts/SceneContextCreator.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Core/SceneController.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/Shell/Boot.h"
#include "bench/AllocationCounter.h"
#include "bench/FrameBudget.h"
#include "tests/support/TestDriver.h"

namespace {

// One booted program on the home screen, made at first use and kept for the run.
struct World {
    World() {
        ::setenv("LEXALINE_NTP_SERVERS", "", 1);
        ::setenv("LEXALINE_GEOLOCATION_URL", "", 1);
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        using Kovrin::Tamber::Core::RemoteConfigManager;
        RemoteConfigManager::Values["noads_offer"] = R"({"continueWithNoAds":[3,6],"continueWithAds":[]})";
        RemoteConfigManager::Values["rateus_config"] = R"({"offerOneTimeLevel":-1})";
        if (std::getenv("BENCH_HOME_NO_DAILY_GIFT")) {
            RemoteConfigManager::Values["daily_gift_config"] =
                R"({"enabled":false,"showPopupAuto":false,"defaultRewards":[{"type":"free","currency":"coin","amount":1}]})";
        }
        Lexaline::Shell::RegisterBoot(driver.GetPlayer());
        driver.Boot();
        driver.Step(120);
        Kovrin::Tamber::Core::UserData::SetProgress(7);
        auto* project = Engine::GameObject::Find("ProjectContext")->GetComponent<Kovrin::Quillon::ServiceLocator::Context>();
        project->Resolve<Lexaline::Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, true)->SetCurrentLevelIndex(8);
        Lexaline::Core::SceneController::LoadMainMenu();
        driver.Step(300);  // every entry animation ends
    }
    Engine::Testing::TestDriver driver;
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_HomeIdleFrame(benchmark::State& state) {
    World& world = TheWorld();
    world.driver.Step(10);
    const long before = BenchSupport::Allocations();
    long frames = 0;
    BenchSupport::FrameBudget budget;
    for (auto _ : state) {
        world.driver.Step();
        ++frames;
        budget.Frame();
    }
    budget.Report(state);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(BenchSupport::Allocations() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_HomeIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
