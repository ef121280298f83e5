#pragma once
// The program's start-up wiring: the load-time hooks of the SDK's phases and load timer, the framework's root
// contexts with the game's templates for them ("BootstrapContext", "ProjectContext"), the safe-area measurement after
// the first scene has loaded, and the launch scene, the first scene of the build. Called once per player, before
// Player::Boot.

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Player.h"

namespace Lexaline::Shell {

void RegisterBoot(Engine::Player& player);

// The name of the first scene of the build.
inline constexpr const char* LaunchSceneName = "Launch";
// The built-in template of the launch scene's context.
inline constexpr const char* LaunchContextTemplateName = "LaunchContext";

// The launch scene's controller: it uses no project service while the start-up hold is in force, and polls the
// hold; once the hold has ended (the project context is then made), it builds the scene's context below the project
// context.
class LaunchController : public Engine::Component {
public:
    bool SceneContextBuilt() const { return _sceneContextBuilt; }

protected:
    void Update() override;

private:
    bool _sceneContextBuilt = false;
};

}  // namespace Lexaline::Shell
