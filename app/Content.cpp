#include "app/Content.h"

#include "Engine/Runtime/SceneManager.h"

namespace Lexaline::App {

void RegisterContent(Engine::Player& player) {
    (void)player;
    // The game's own start-up (SDK phases, framework contexts, the launch scene) is registered here. Until then the
    // engine boots an empty first scene.
    Engine::SceneManager::RegisterScene("Empty", [](const Engine::Scene&) {});
}

}  // namespace Lexaline::App
