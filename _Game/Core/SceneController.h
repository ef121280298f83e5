#pragma once
// The only scene loads of the game: the main menu and the gameplay scene, each replacing the current scene (the
// launch scene is the first scene of the build and is never loaded by name). Every load clears the home start-button
// block and every cover of the home interface (MainMenuAnimationGate::ResetAll) and sets the crash-report keys
// "prev_scene" (the active scene's name) and "current_scene" (the scene being loaded). The load itself happens at the
// start of the next frame. Main thread.

#include <string>

namespace Lexaline::Core {

class SceneController {
public:
    static constexpr const char* MainMenuSceneName = "MainMenu";
    static constexpr const char* GameplaySceneName = "Gameplay";
    static constexpr const char* PreviousSceneKey = "prev_scene";
    static constexpr const char* CurrentSceneKey = "current_scene";

    static std::string CurrentSceneName();
    static bool IsGameplayScene();
    static void LoadMainMenu();
    static void LoadGameplayScene();

private:
    static void Load(const char* sceneName);
};

}  // namespace Lexaline::Core
