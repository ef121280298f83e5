#pragma once
// The program's start-up wiring: the load-time hooks of the SDK's phases and load timer, the framework's root
// contexts with the game's templates for them ("BootstrapContext", "ProjectContext"), the safe-area measurement after
// the first scene has loaded, the launch scene (the first scene of the build) and the placeholder main menu. Called
// once per player, before Player::Boot.

#include "Engine/Runtime/Player.h"
#include "_Game/Launch/LaunchScene.h"

namespace Lexaline::Shell {

void RegisterBoot(Engine::Player& player);

// The name of the first scene of the build.
inline constexpr const char* LaunchSceneName = Launch::SceneName;
// The built-in template of the launch scene's context.
inline constexpr const char* LaunchContextTemplateName = Launch::ContextTemplateName;

}  // namespace Lexaline::Shell
