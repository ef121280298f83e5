/*
 * Loads the two named scenes through one private Load, which resets the home interface's gate and
 * records the scene change for crash reports before it asks the engine for the scene.
 */
#include "_Game/Core/SceneController.h"

#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Analytics/Analytics.h"
#include "_Game/Core/MainMenuAnimationGate.h"

namespace Lexaline::Core {

std::string SceneController::CurrentSceneName() { return Engine::SceneManager::GetActiveScene().name; }

bool SceneController::IsGameplayScene() { return CurrentSceneName() == GameplaySceneName; }

void SceneController::LoadMainMenu() { Load(MainMenuSceneName); }

void SceneController::LoadGameplayScene() { Load(GameplaySceneName); }

void SceneController::Load(const char* sceneName) {
    // Covers of the scene being left never outlive it.
    MainMenuAnimationGate::ResetAll();
    using Kovrin::Tamber::GameData::Analytics;
    // Read before LoadScene, while the active scene is still the one being left.
    Analytics::SetCustomKey(PreviousSceneKey, CurrentSceneName());
    Analytics::SetCustomKey(CurrentSceneKey, sceneName);
    Engine::SceneManager::LoadScene(sceneName);
}

}  // namespace Lexaline::Core
