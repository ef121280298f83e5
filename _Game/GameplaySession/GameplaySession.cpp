#include "_Game/GameplaySession/GameplaySession.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/EventSystem/EventSystem.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Contexts/SceneContextCreator.h"
#include "Quillon/Pools/PoolRegistration.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Quillon/Views/Viewer.h"
#include "_Game/Art/ArtData.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Core/SceneController.h"
#include "_Game/Gameplay/Board/Board.h"
#include "_Game/Gameplay/Deck/_Context/DeckInstallers.h"
#include "_Game/Gameplay/DraggingPieces/DraggingPieces.h"
#include "_Game/Gameplay/InAnimationPieces/InAnimationPieces.h"
#include "_Game/Gameplay/PieceController/PieceInstallers.h"
#include "_Game/Gameplay/PieceController/PiecePool.h"
#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/Gameplay/Stock/Stock.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/Neighbours/Meta.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/Utilities/MyLog.h"
#include "_Game/_Context/Installers/ContextAssets.h"

namespace Lexaline::GameplaySession {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using namespace GameplayContracts;
using Core::PersistentDataService;
using Utilities::MyLog;

const Engine::TypeRegistrar<GameplaySignalsInstaller, SL::Installer> signalsInstallerType{
    "Lexaline.GameplaySession.GameplaySignalsInstaller", "Lexaline"};
const Engine::TypeRegistrar<GameplayComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.GameplaySession.GameplayComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

constexpr int HintLetterMinimumCount = 5;
constexpr std::size_t NotationPieceLength = 100;

std::optional<int>& PendingLevel() {
    static std::optional<int> level;
    return level;
}

// A child context on an object of its own, filled by `fill` (installers and component installers).
template <class Fill>
Engine::TemplatePtr ChildContext(const char* name, Fill fill) {
    return Engine::MakeTemplate(name, [name, fill](Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        auto* context = object->AddComponent<SL::Context>(name);
        fill(*object, *context);
        return object;
    });
}

Engine::TemplatePtr InAnimationViewTemplate() {
    return Engine::MakeTemplate("InAnimationPiecesView", [](Engine::GameObject* parent) {
        Engine::RectTransform* rect = Engine::RectTransform::Create(
            "InAnimationPiecesView", parent ? Engine::RectTransform::Ensure(parent) : nullptr);
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        auto* canvas = rect->GetGameObject()->AddComponent<Engine::Canvas>();
        rect->GetGameObject()->AddComponent<Gameplay::InAnimationPieces::View>()->SetCanvas(canvas);
        return rect->GetGameObject();
    });
}

Engine::TemplatePtr StockViewTemplate() {
    return Engine::MakeTemplate("StockView", [](Engine::GameObject* parent) {
        Engine::RectTransform* rect =
            Engine::RectTransform::Create("StockView", parent ? Engine::RectTransform::Ensure(parent) : nullptr);
        rect->GetGameObject()->AddComponent<Gameplay::Stock::View>();
        return rect->GetGameObject();
    });
}

void RegisterChildContexts(SL::Context& context) {
    Engine::GameObject* under = context.GetGameObject();
    context.RegisterContext()
        .FromTemplate(ChildContext("BoardContext",
                                   [](Engine::GameObject& object, SL::Context& c) {
                                       c.AddInstaller<Gameplay::Board::BoardInstaller>();
                                       c.ComponentInstallers().emplace_back(
                                           object.AddComponent<Gameplay::Board::BoardComponentInstaller>(
                                               Gameplay::Board::View::CreateTemplate()));
                                   }))
        .WithParent(under)
        .Expose<IBoardController>()
        .Expose<IHasTransform>("Board")
        .Expose<IPieceManeuver>("Board")
        .Expose<INotationTracker>();
    context.RegisterContext()
        .FromTemplate(ChildContext("DeckContext",
                                   [](Engine::GameObject& object, SL::Context& c) {
                                       namespace Deck = Gameplay::Deck::Installers;
                                       c.AddInstaller<Deck::DeckInstaller>();
                                       c.ComponentInstallers().emplace_back(object.AddComponent<Deck::DeckComponentInstaller>(
                                           Deck::DeckViewTemplates::Full(), Deck::DeckViewTemplates::Static(),
                                           Deck::DeckViewTemplates::Scrollable()));
                                   }))
        .WithParent(under)
        .Expose<IDeckController>()
        .Expose<IHasTransform>("Deck")
        .Expose<IPieceManeuver>("Deck");
    context.RegisterContext()
        .FromTemplate(ChildContext("StockContext",
                                   [](Engine::GameObject& object, SL::Context& c) {
                                       c.AddInstaller<Gameplay::Stock::StockGameplayInstaller>();
                                       c.ComponentInstallers().emplace_back(
                                           object.AddComponent<Gameplay::Stock::StockComponentInstaller>(
                                               StockViewTemplate()));
                                   }))
        .WithParent(under)
        .Expose<IHasTransform>("Stock")
        .Expose<IPieceManeuver>("Stock");
    context.RegisterContext()
        .FromTemplate(ChildContext("PiecesContext",
                                   [](Engine::GameObject& object, SL::Context& c) {
                                       namespace P = Gameplay::PieceController::Installers;
                                       c.AddInstaller<P::PiecesControllerInstaller>();
                                       c.ComponentInstallers().emplace_back(
                                           object.AddComponent<P::PiecesControllerComponentInstaller>(
                                               Gameplay::DraggingPieces::View::CreateTemplate(),
                                               InAnimationViewTemplate()));
                                   }))
        .WithParent(under)
        .Expose<IPiecesController>()
        .Expose<ISolutionChecker>()
        .Expose<IMoveCountData>()
        .Expose<IPieceManeuver>("PieceController")
        .Expose<IDraggingPiecesAttacher>()
        .Expose<IInAnimationPiecesAttacher>();
}

Engine::GameObject* BuildGameplayContext(Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(GameplayContextTemplateName, parent);
    object->AddComponent<Kovrin::Quillon::View::ViewerSettings>();
    auto* context = object->AddComponent<SL::Context>(GameplayContextTemplateName);
    context->SetHasViewer(true);
    context->AddInstaller<GameplaySignalsInstaller>();
    context->ComponentInstallers().emplace_back(object->AddComponent<GameplayComponentInstaller>());
    context->AssetInstallers() = Installers::ContextAssets::Create(GameplayContextTemplateName);
    return object;
}

void BuildBackground() {
    Engine::GameObject* canvasObject = Engine::GameObject::Create("GameplayBackground");
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(-100);
    Engine::RectTransform* rect = Engine::RectTransform::Create("Background", Engine::RectTransform::Of(canvasObject));
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetColor(Art::ArtData::Shipped().GameplayBackgroundColors()[Meta::MetaPlaceData::CurrentPlaceIndex]);
    image->SetRaycastTarget(false);
}

// At quit the engine destroys root objects in the order they were made, so the project context (made before any
// scene) would go before the scene's pieces, which follow the project's input lock. The scene context is torn down
// first instead: its services are dismissed and its pieces destroyed while the project's services still exist.
class GameplaySceneLifetime : public Engine::Component {
protected:
    void OnApplicationQuit() override {
        Kovrin::Quillon::ServiceLocator::Context* scene = Kovrin::Quillon::ServiceLocator::SceneContextCreator::sceneContext();
        if (scene && scene->GetGameObject()) Engine::Object::DestroyImmediate(scene->GetGameObject());
    }
};

struct StartOptionHook {
    void OnSceneLoaded(const Engine::Scene& scene, Engine::LoadSceneMode) {
        if (!PendingLevel() || scene.name != Core::SceneController::MainMenuSceneName) return;
        const int level = *PendingLevel();
        PendingLevel().reset();
        Engine::GameObject* projectObject = Engine::GameObject::Find("ProjectContext");
        SL::Context* project = projectObject ? projectObject->GetComponent<SL::Context>() : nullptr;
        auto* setter = project ? project->Resolve<Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, false) : nullptr;
        if (!setter) {
            MyLog::LogError("Start option: no player level record to set level " + std::to_string(level));
            return;
        }
        setter->SetCurrentLevelIndex(level);
        MyLog::Log("Start option: opening level " + std::to_string(level));
        Core::SceneController::LoadGameplayScene();
    }
};

StartOptionHook& Hook() {
    static StartOptionHook hook;
    return hook;
}

}  // namespace

void SetStartLevel(std::optional<int> levelIndex) { PendingLevel() = levelIndex; }
std::optional<int> StartLevel() { return PendingLevel(); }

void RegisterGameplayScene() {
    Engine::Resources::RegisterTemplate(GameplayContextTemplateName, &BuildGameplayContext);
    Engine::SceneManager::SceneLoaded().Add(ENGINE_CALLBACK(&Hook(), StartOptionHook, OnSceneLoaded));
    Engine::SceneManager::RegisterScene(Core::SceneController::GameplaySceneName, [](const Engine::Scene&) {
        Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>()->SetAsMain();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        BuildBackground();
        Engine::GameObject* sceneObject = Engine::GameObject::Create("GameplayScene");
        sceneObject->AddComponent<GameplaySceneLifetime>();
        sceneObject->AddComponent<Kovrin::Quillon::ServiceLocator::SceneContextCreator>(
                Engine::Resources::LoadTemplate(GameplayContextTemplateName),
                Kovrin::Quillon::ServiceLocator::BoundContext::Project);
    });
}

// ---- installers ----

void GameplaySignalsInstaller::Install(SL::Context& context) {
    context.RegisterEvent<Gameplay::Signals::PieceDragEnded>(false);
    context.RegisterEvent<Gameplay::Signals::LevelNotCompletedCheck>(false);
    context.RegisterEvent<Gameplay::Signals::LevelEndToMainMenuClicked>(false);
}

void GameplayComponentInstaller::Install(SL::Context& context) {
    context.Register<Engine::Camera>().FromInstance(Engine::Camera::Main());
    context.Register<GameplayTimer>().FromNew().To<Gameplay::IGameplayTimer>().NonLazy();
    context.Register<GameplayInfoLog>().FromNew().To<Gameplay::IGameplayInfoBanner>();
    SL::RegisterPool<Gameplay::Piece, Gameplay::PieceController::PiecePool>(
        context, Gameplay::PieceController::PiecePool::PieceTemplate())
        .WithMinimumCount(Gameplay::PieceController::PiecePool::MinimumCount)
        .NonLazy();
    SL::RegisterPool<Gameplay::Board::HintLetter, Gameplay::Board::HintLetterPool>(
        context, Gameplay::Board::HintLetter::CreateTemplate())
        .WithMinimumCount(HintLetterMinimumCount)
        .NonLazy();
    RegisterChildContexts(context);
    context.Register<Controller>().FromNew().NonLazy();
}

// ---- timer, banner ----

void GameplayTimer::Initialize() {
    _storedSeconds = PersistentDataService::GetData<double>(TimerSaveKey, PersistentDataService::InLevelDataDomain);
    _startTime = Engine::Time::ScaledTime();
}

double GameplayTimer::ElapsedSeconds() const { return _storedSeconds + (Engine::Time::ScaledTime() - _startTime); }

void GameplayTimer::Save() {
    PersistentDataService::SaveData(TimerSaveKey, ElapsedSeconds(), PersistentDataService::InLevelDataDomain);
}

void GameplayInfoLog::OpenWithCustomMessage(const std::string& message, Gameplay::InfoSize, Gameplay::InfoType,
                                            float displayDuration) {
    MyLog::Log("[GameplayInfo] " + message + " (" + std::to_string(displayDuration) + " s)");
}

// ---- session controller ----

void Controller::Initialize() {
    _levelCompleted = SL::ScopedFollow::Event<GlobalSignals::Level::LevelCompleted>(
        this, ENGINE_CALLBACK(this, Controller, OnLevelCompleted), 10);
    _notCompleted = SL::ScopedFollow::Event<Gameplay::Signals::LevelNotCompletedCheck>(
        this, ENGINE_CALLBACK(this, Controller, OnLevelNotCompletedCheck), 0);
    _reset = SL::ScopedFollow::Event<GlobalSignals::Level::ResetButtonClicked>(
        this, ENGINE_CALLBACK(this, Controller, ResetLevel),
        GlobalSignals::Level::ResetButtonClickedPriorityOrder::CONTROLLER);
}

void Controller::Dismiss() {
    try {
        _levelCompleted.Reset();
        _notCompleted.Reset();
        _reset.Reset();
    } catch (...) {
    }
    // Leaving the level: the pieces go back to the pool.
    if (_piecesController) _piecesController->ReturnToPool();
}

void Controller::LogAnalytics(const char* result) {
    std::string snapshot;
    if (_boardController) {
        for (int index : _boardController->GetCellsSolutionIndices()) {
            snapshot += (snapshot.empty() ? "" : ",") + std::to_string(index);
        }
    }
    MyLog::Log(std::string("[GameplayAnalytics] ") + result + " incorrect_moves=" +
               std::to_string(_moveCount ? _moveCount->IncorrectMoveCount() : 0) + " level_snapshot=" + snapshot);
    const std::string notation = _notationTracker ? _notationTracker->CurrentNotation() : std::string();
    for (std::size_t start = 0, piece = 0; start < notation.size(); start += NotationPieceLength, ++piece) {
        MyLog::Log("[GameplayAnalytics] notation_" + std::to_string(piece) + "=" +
                   notation.substr(start, NotationPieceLength));
    }
}

void Controller::OnLevelCompleted() {
    if (_won) return;
    _won = true;
    LogAnalytics("level_end_win");
    PersistentDataService::DeleteDomainData(PersistentDataService::InLevelDataDomain);
}

void Controller::OnLevelNotCompletedCheck() { MyLog::Log("[GameplayInfo] The board is full but not solved yet."); }

void Controller::ResetLevel() {
    LogAnalytics("level_reset");
    if (_notationTracker) _notationTracker->ResetNotation();
    if (_piecesController) _piecesController->ReturnToPool();
    if (_boardController) {
        _boardController->ReturnToPool();
        _boardController->ClearAllCells();
    }
    if (_deckController) _deckController->ClearForReset();
    if (_piecesController) _piecesController->Respawn();
    MyLog::Log("[GameplayAnalytics] level_start");
}

}  // namespace Lexaline::GameplaySession
