/*
 * Chooses between the game and the framework's samples by scene name, and carries that choice
 * through registration, the resource check and the admin panel. The samples take an early way out
 * in each, so they run without the SDK or the game's resources. Start-level handling is passed on
 * to the gameplay session, which keeps the level and any refusal.
 */
#include "app/Content.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Resources.h"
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
    // Passed on even when empty, in which case no start level is asked for.
    Lexaline::GameplaySession::SetStartLevel(level);
}

std::optional<std::string> MissingResources(std::string_view scene) {
    if (IsContentScene(scene)) return std::nullopt;
    namespace fs = std::filesystem;
    const fs::path root = Engine::Resources::Root();
    // Builds every refusal in the same form, so each one names the folder and the way to correct
    // it.
    const auto refusal = [&root](const std::string& what) {
        return "the resources folder '" + root.string() + "' " + what +
               "; set LEXALINE_RESOURCE_DIR to the folder that holds the game's resources, or install the game again";
    };
    std::error_code error;
    // The error_code overloads do not throw on a file system error, so an unreadable path is
    // reported as a refusal.
    if (root.empty() || !fs::is_directory(root, error)) return refusal("does not exist");
    // The SDK's settings records: without them the start-up has nothing to configure its services with.
    for (const char* record : {"Tamber/DeveloperData.json", "Tamber/ResourceData.json", "Tamber/TamberData.json"}) {
        if (!fs::is_regular_file(root / record, error)) return refusal(std::string("has no ") + record);
    }
    // At least one level set.
    bool levels = false;
    // If the levels folder cannot be opened, error is set, the loop is skipped and the refusal
    // below follows. Otherwise the search stops at the first match.
    for (fs::directory_iterator it(root / "levels", error), end; !error && it != end && !levels; it.increment(error)) {
        // Only regular files directly in the folder count, and the extension is compared
        // case-sensitively: "en.json" passes, "en.JSON" does not.
        levels = it->path().extension() == ".json" && it->is_regular_file(error);
    }
    if (!levels) return refusal("has no level set in levels/");
    return std::nullopt;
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
    // Methods are keyed by their path, while values are keyed by member and carry the path in
    // their data.
    for (const auto& [path, data] : AdminMethodRegistry::MethodData()) add(path);
    for (const auto& [member, data] : AdminValueRegistry::MemberData()) add(data.Path);
    Engine::Debug::Log("Admin page: " + (entries.empty() ? std::string("nothing registered") : entries));
}

}  // namespace Lexaline::App
