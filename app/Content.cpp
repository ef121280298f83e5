#include "app/Content.h"

#include <string>

#include "Engine/Core/Debug.h"
#include "Quillon/Admin/AdminOverlay.h"
#include "Quillon/Admin/AdminRegistry.h"
#include "Quillon/Example/ExampleScene.h"
#include "Tamber/Settings/UIElements.h"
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

void OpenAdminPanel(std::string_view scene) {
    if (scene != "examples") {
        Kovrin::Tamber::Core::UIElements::AdminPanel()->SetActive(true);
        return;
    }
    using namespace Kovrin::Quillon::Admin;
    AdminOverlay::Create(true);
    std::string entries;
    const auto add = [&entries](const std::string& path) { entries += (entries.empty() ? "" : ", ") + path; };
    for (const auto& [path, data] : AdminMethodRegistry::MethodData()) add(path);
    for (const auto& [member, data] : AdminValueRegistry::MemberData()) add(data.Path);
    Engine::Debug::Log("Admin page: " + (entries.empty() ? std::string("nothing registered") : entries));
}

}  // namespace Lexaline::App
