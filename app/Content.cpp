#include "app/Content.h"

#include "Quillon/Example/ExampleScene.h"
#include "_Game/GameplaySession/GameplaySession.h"
#include "_Game/Shell/Boot.h"

namespace Lexaline::App {

bool IsContentScene(std::string_view scene) { return scene == "examples"; }

void RegisterContent(Engine::Player& player, std::string_view scene, std::optional<int> level) {
    if (scene == "examples") {
        Kovrin::Quillon::Example::RegisterExampleScene();
        return;
    }
    // The game's start-up: the SDK's load-time phases, the framework's root contexts and the launch scene.
    Lexaline::Shell::RegisterBoot(player);
    Lexaline::GameplaySession::SetStartLevel(level);
}

std::optional<std::string> StartLevelRefusal() { return Lexaline::GameplaySession::StartLevelRefusal(); }

}  // namespace Lexaline::App
