// Benchmarks of the gameplay scene on the headless player: the board's construction from a 15 x 15 level (view,
// 25 cells with their shared materials, the notation tracker handed to every cell), a frame of the booted gameplay
// scene with a piece held and moved by the pointer (and an idle frame), each with its process CPU as a share of a
// 60 Hz frame, and one drop through the pieces controller's
// drop resolution, save and completion check. The drop benchmark also counts the writes of the "InLevelData" domain
// file: saves gather changes for 100 ms, so a burst of drops should cost about one write.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Quillon/Contexts/SceneContextCreator.h"
#include "Tamber/Persistence/FileSystem.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/Persistence/PersistentDataPlatform.h"
#include "_Game/Gameplay/Board/Board.h"
#include "_Game/Gameplay/Board/NotationTracker.h"
#include "_Game/Gameplay/PieceController/PiecesController.h"
#include "_Game/GameplaySession/GameplaySession.h"
#include "_Game/GameplayContracts/IPiecesController.h"
#include "_Game/Shell/Boot.h"
#include "bench/FrameBudget.h"
#include "tests/support/TestDriver.h"

namespace {

using namespace Lexaline::GameplayContracts;
namespace Board = Lexaline::Gameplay::Board;

constexpr int BenchLevel = 60;  // 15 x 15 letters: 25 pieces, 7 of them fixed

// Counts whole-file writes of the in-level domain and passes everything on to the disk.
class CountingFileSystem : public Kovrin::Tamber::Core::IPersistentFileSystem {
public:
    explicit CountingFileSystem(std::shared_ptr<IPersistentFileSystem> inner) : _inner(std::move(inner)) {}
    bool FileExists(const std::string& p) override { return _inner->FileExists(p); }
    bool DirectoryExists(const std::string& p) override { return _inner->DirectoryExists(p); }
    void CreateDirectory(const std::string& p) override { _inner->CreateDirectory(p); }
    void DeleteDirectory(const std::string& p) override { _inner->DeleteDirectory(p); }
    Bytes ReadAllBytes(const std::string& p) override { return _inner->ReadAllBytes(p); }
    void WriteAllBytes(const std::string& p, const Bytes& b, const CancelCheck& c) override {
        if (p.find("InLevelData") != std::string::npos) ++inLevelWrites;
        _inner->WriteAllBytes(p, b, c);
    }
    void DeleteFile(const std::string& p) override { _inner->DeleteFile(p); }
    void Replace(const std::string& from, const std::string& to) override { _inner->Replace(from, to); }

    std::atomic<int> inLevelWrites{0};

private:
    std::shared_ptr<IPersistentFileSystem> _inner;
};

// One booted program with the bench level open, made at first use and kept for the run.
struct World {
    World() {
        ::setenv("LEXALINE_NTP_SERVERS", "", 1);
        ::setenv("LEXALINE_GEOLOCATION_URL", "", 1);
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Lexaline::Shell::RegisterBoot(driver.GetPlayer());
        Lexaline::GameplaySession::SetStartLevel(BenchLevel);
        driver.Boot();
        for (int i = 0; i < 600 && !Pieces(); ++i) driver.Step(1, 0.05);
        driver.Step(120);
    }
    static IPiecesController* Pieces() {
        if (Engine::SceneManager::GetActiveScene().name != "Gameplay") return nullptr;
        auto* scene = Kovrin::Quillon::ServiceLocator::SceneContextCreator::sceneContext();
        return scene ? scene->Resolve<IPiecesController>(nullptr, std::nullopt, false) : nullptr;
    }
    template <class T>
    static T* Find(std::optional<std::string> id = std::nullopt) {
        return Kovrin::Quillon::ServiceLocator::SceneContextCreator::sceneContext()->Resolve<T>(nullptr, id, false);
    }
    static Engine::Vector2 ScreenOf(Engine::Vector3 world) {
        const Engine::Vector3 p = Engine::Camera::Main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    IPiece* FirstDeckPiece() const {
        for (IPiece* piece : Pieces()->GetAllPieces()) {
            if (piece->GetPositionState() == PositionState::InDeck) return piece;
        }
        return nullptr;
    }

    Engine::Testing::TestDriver driver;
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_BuildBoard15x15(benchmark::State& state) {
    World& world = TheWorld();
    (void)world;
    Engine::GameObject* canvas = Engine::GameObject::Create("BenchCanvas");
    canvas->AddComponent<Engine::Canvas>();
    const Engine::TemplatePtr viewTemplate = Board::View::CreateTemplate();
    Board::NotationTracker tracker;
    for (auto _ : state) {
        Board::Cell::ResetSharedMaterialsForTesting();
        Engine::GameObject* object = viewTemplate->Instantiate(canvas);
        auto* view = object->GetComponent<Board::View>();
        view->SetServices(&tracker, nullptr, nullptr, nullptr, nullptr);
        view->InitializeGrid(15, 15);
        benchmark::DoNotOptimize(view->GetCells().size());
        state.PauseTiming();
        Engine::Object::DestroyImmediate(object);
        state.ResumeTiming();
    }
    Engine::Object::DestroyImmediate(canvas);
}
BENCHMARK(BM_BuildBoard15x15)->Unit(benchmark::kMicrosecond);

void BM_GameplayFrameIdle(benchmark::State& state) {
    World& world = TheWorld();
    BenchSupport::FrameBudget budget;
    for (auto _ : state) {
        world.driver.Step();
        budget.Frame();
    }
    budget.Report(state);
}
BENCHMARK(BM_GameplayFrameIdle)->Unit(benchmark::kMicrosecond);

// A piece held and moved by the pointer every frame (nearest-cell search on board, deck and stock, the drag lead and
// the jump, layout).
void BM_GameplayFrameDragging(benchmark::State& state) {
    World& world = TheWorld();
    IPiece* piece = world.FirstDeckPiece();
    const Engine::Vector2 from = World::ScreenOf(piece->CenterTransform()->WorldPosition());
    const Engine::Vector2 to = World::ScreenOf(World::Find<IBoardController>()->GetCellWorldPosition(12));
    world.driver.PointerDown(from);
    world.driver.Step();
    int frame = 0;
    BenchSupport::FrameBudget budget;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++ % 120) / 120.0f;
        const float u = t < 0.5f ? 2 * t : 2 - 2 * t;
        world.driver.PointerMove({from.x + (to.x - from.x) * u, from.y + (to.y - from.y) * u});
        world.driver.Step();
        budget.Frame();
    }
    budget.Report(state);
    // The frames measured are drag frames only if the piece follows the pointer.
    world.driver.PointerMove({(from.x + to.x) / 2, (from.y + to.y) / 2});
    world.driver.Step(10);
    const Engine::Vector2 held = World::ScreenOf(piece->CenterTransform()->WorldPosition());
    if (std::abs(held.x - from.x) + std::abs(held.y - from.y) < 1) state.SkipWithError("the piece was not dragged");
    world.driver.PointerUp(from);
    world.driver.Step(30);
}
BENCHMARK(BM_GameplayFrameDragging)->Unit(benchmark::kMicrosecond);

// One drop of a deck piece onto its own empty cell and back into the deck, through the pieces controller (placement,
// end-drag notices, save, PieceDragEnded, the check when the board is full).
void BM_DropThroughSaveAndCheck(benchmark::State& state) {
    World& world = TheWorld();
    auto counting =
        std::make_shared<CountingFileSystem>(std::make_shared<Kovrin::Tamber::Core::PosixFileSystem>());
    Kovrin::Tamber::Core::PersistentDataPlatform platform;
    platform.files = counting;
    Kovrin::Tamber::Core::PersistentData::Configure(platform);
    auto* controller = dynamic_cast<Lexaline::Gameplay::PieceController::PiecesController*>(World::Pieces());
    auto* deck = World::Find<IPieceManeuver>("Deck");
    IPiece* piece = world.FirstDeckPiece();
    const int home = piece->SolutionIndex();
    const Engine::Vector3 cell = World::Find<IBoardController>()->GetCellWorldPosition(home);
    const Engine::Vector3 deckCell = deck->GetCellWorldPosition(piece->DeckPlacedIndex());
    long drops = 0;
    for (auto _ : state) {
        controller->OnPieceDragBegin(piece);
        piece->CenterTransform()->SetWorldPosition(cell);
        controller->OnPieceDrag(piece, {});
        controller->OnPieceEndDrag(piece, {});
        controller->OnPieceDragBegin(piece);
        piece->CenterTransform()->SetWorldPosition(deckCell);
        controller->OnPieceDrag(piece, {});
        controller->OnPieceEndDrag(piece, {});
        drops += 2;
    }
    Kovrin::Tamber::Core::PersistentData::WaitForSaves();
    state.counters["drops"] = static_cast<double>(drops);
    state.counters["domain_writes"] = counting->inLevelWrites.load();
    state.SetItemsProcessed(drops);
}
BENCHMARK(BM_DropThroughSaveAndCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
