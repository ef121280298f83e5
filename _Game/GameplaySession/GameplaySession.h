#pragma once
// The "Gameplay" scene: a main camera, an event system and the scene context from the template "GameplayContext",
// bound to the project context. That context has a viewer (camera canvas, standard scaler), the plain installers
// GameplayInstaller and GameplaySignalsInstaller and, on its own object, GameplayComponentInstaller with the shipped
// child context templates (see _Context/GameplayInstallers.h), then the context assets registered for
// "GameplayContext". At quit the scene context is torn down first (see the .cpp).
//
// Start option: SetStartLevel(n) makes the first main-menu load set the player's current level to n and open the
// gameplay scene at once (the executable's --level N). A level past the set's last one is refused instead: nothing
// is set or opened, the run is asked to quit, and StartLevelRefusal says why.

#include <optional>
#include <string>

namespace Lexaline::GameplaySession {

inline constexpr const char* GameplayContextTemplateName = "GameplayContext";

// Registers the scene, its context template and the scene-load hook of the start option. Once per player.
void RegisterGameplayScene();
// The level the first main-menu load opens; none: the game starts as usual.
void SetStartLevel(std::optional<int> levelIndex);
std::optional<int> StartLevel();
// Why the start option was refused; none while it was not.
const std::optional<std::string>& StartLevelRefusal();

}  // namespace Lexaline::GameplaySession
