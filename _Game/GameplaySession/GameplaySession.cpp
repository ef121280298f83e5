/*
 * Registers how the gameplay scene and its context are built, and carries out an optional request
 * to start straight at a given level. The request and the reason for a refusal sit in
 * function-local statics shared by the public functions and the scene-load hook. SetStartLevel
 * stores the request; the hook uses it up at the first main-menu load and then either sets the
 * level and loads the gameplay scene, or gives up with an error. RegisterGameplayScene has to run
 * before that load, or the hook misses it.
 */
#include "_Game/GameplaySession/GameplaySession.h"

#include <string>

#include "Engine/EventSystem/EventSystem.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Ui/Camera.h"
#include "Quillon/Contexts/SceneContextCreator.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/Views/Viewer.h"
#include "_Game/Core/SceneController.h"
#include "_Game/GameplaySession/_Context/GameplayInstallers.h"
#include "_Game/Levels/LevelDataInterfaces.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/Utilities/MyLog.h"
#include "_Game/_Context/Installers/ContextAssets.h"

namespace Lexaline::GameplaySession {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Utilities::MyLog;

// The static is created on first use, so it can be called at any time without depending on the
// order in which globals are set up.
std::optional<int>& PendingLevel() {
    static std::optional<int> level;
    return level;
}

std::optional<std::string>& Refusal() {
    static std::optional<std::string> refusal;
    return refusal;
}

// One name serves as object name, context name, key of the context assets and, below, key of the
// template; using the constant for all of them keeps them in step.
Engine::GameObject* BuildGameplayContext(Engine::GameObject* parent) {
    namespace I = Gameplay::Installers;
    Engine::GameObject* object = Engine::GameObject::Create(GameplayContextTemplateName, parent);
    object->AddComponent<Kovrin::Quillon::View::ViewerSettings>();
    auto* context = object->AddComponent<SL::Context>(GameplayContextTemplateName);
    context->SetHasViewer(true);
    context->AddInstaller<I::GameplayInstaller>();
    context->AddInstaller<I::GameplaySignalsInstaller>();
    context->ComponentInstallers().emplace_back(
        object->AddComponent<I::GameplayComponentInstaller>(I::GameplayComponentInstaller::ShippedTemplates()));
    context->AssetInstallers() = Installers::ContextAssets::Create(GameplayContextTemplateName);
    return object;
}

// At quit the engine destroys root objects in the order they were made, so the project context (made before any
// scene) would go before the scene's pieces, which follow the project's input lock. The scene context is torn down
// first instead: its services are dismissed and its pieces destroyed while the project's services still exist.
class GameplaySceneLifetime : public Engine::Component {
protected:
    void OnApplicationQuit() override {
        SL::Context* scene = Kovrin::Quillon::ServiceLocator::SceneContextCreator::sceneContext();
        // DestroyImmediate finishes the teardown within this call, before the engine goes on to
        // the root objects. Without a scene context there is nothing to do.
        if (scene && scene->GetGameObject()) Engine::Object::DestroyImmediate(scene->GetGameObject());
    }
};

// Has no state of its own; it gives the scene-loaded callback an object to be bound to.
struct StartOptionHook {
    void OnSceneLoaded(const Engine::Scene& scene, Engine::LoadSceneMode) {
        // Loads of other scenes leave the request pending until the main menu comes.
        if (!PendingLevel() || scene.name != Core::SceneController::MainMenuSceneName) return;
        const int level = *PendingLevel();
        // Used up before anything else happens, so a later return to the main menu does not jump
        // into the level again. The value is copied out first because reset destroys it.
        PendingLevel().reset();
        Engine::GameObject* projectObject = Engine::GameObject::Find("ProjectContext");
        SL::Context* project = projectObject ? projectObject->GetComponent<SL::Context>() : nullptr;
        auto* setter = project ? project->Resolve<Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, false) : nullptr;
        // In this case the player simply stays in the main menu; the failure is logged but not
        // recorded as a refusal.
        if (!setter) {
            MyLog::LogError("Start option: no player level record to set level " + std::to_string(level));
            return;
        }
        // The set answers no level past its last one: such a start is refused and the run ends.
        auto* levels = project->Resolve<Levels::ILevelSetDataProvider>(nullptr, std::nullopt, false);
        // The last level itself is allowed: with a last level of 40, 40 opens and 41 is refused.
        // Without a level set provider last is 0, so a start at level 1 or above is refused.
        if (const int last = levels ? levels->GetMaximumLevelIndex() : 0; level > last) {
            Refusal() = "there is no level " + std::to_string(level) + ": the level set ends at level " +
                        std::to_string(last);
            MyLog::LogError("Start option: " + *Refusal());
            Engine::Application::Quit();
            // Quit only asks for the end of the run, so the return is what keeps the level from
            // being set and opened.
            return;
        }
        // Set before the scene is loaded, because the gameplay services read the current level
        // index as they start.
        setter->SetCurrentLevelIndex(level);
        MyLog::Log("Start option: opening level " + std::to_string(level));
        Core::SceneController::LoadGameplayScene();
    }
};

// The registered callback keeps pointing at this object, so it has to live as long as the program.
StartOptionHook& Hook() {
    static StartOptionHook hook;
    return hook;
}

}  // namespace

// A new request also drops the refusal of an earlier one; passing none cancels a pending start.
void SetStartLevel(std::optional<int> levelIndex) {
    PendingLevel() = levelIndex;
    Refusal().reset();
}
// Gives none again once the hook has used up the request.
std::optional<int> StartLevel() { return PendingLevel(); }
const std::optional<std::string>& StartLevelRefusal() { return Refusal(); }

void RegisterGameplayScene() {
    Engine::Resources::RegisterTemplate(GameplayContextTemplateName, &BuildGameplayContext);
    Engine::SceneManager::SceneLoaded().Add(ENGINE_CALLBACK(&Hook(), StartOptionHook, OnSceneLoaded));
    // The function runs when the scene is loaded, not here, so the template is looked up by name
    // only then.
    Engine::SceneManager::RegisterScene(Core::SceneController::GameplaySceneName, [](const Engine::Scene&) {
        Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>()->SetAsMain();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        Engine::GameObject* sceneObject = Engine::GameObject::Create("GameplayScene");
        sceneObject->AddComponent<GameplaySceneLifetime>();
        sceneObject->AddComponent<SL::SceneContextCreator>(Engine::Resources::LoadTemplate(GameplayContextTemplateName),
                                                           SL::BoundContext::Project);
    });
}

}  // namespace Lexaline::GameplaySession
