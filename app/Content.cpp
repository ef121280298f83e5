#include "app/Content.h"

#include "_Game/Shell/Boot.h"

namespace Lexaline::App {

void RegisterContent(Engine::Player& player) {
    // The game's start-up: the SDK's load-time phases, the framework's root contexts and the launch scene.
    Lexaline::Shell::RegisterBoot(player);
}

}  // namespace Lexaline::App
