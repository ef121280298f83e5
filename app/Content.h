#pragma once
// What the executable runs: the scenes and load-time hooks it registers before the player boots.

#include <optional>
#include <string>
#include <string_view>

#include "Engine/Runtime/Player.h"

namespace Lexaline::App {

// Registers the scenes (the first one registered is loaded at boot) and the load-time hooks of the program. With a
// scene name (--scene), that scene alone runs, without the game's start-up: "examples", the framework's samples.
// With a level (--level), the game opens that level instead of the main menu once it has started.
void RegisterContent(Engine::Player& player, std::string_view scene = {}, std::optional<int> level = std::nullopt);

// What is missing from the resources folder for the game to start (its SDK settings, its level sets), as one line
// naming the folder; none when the folder holds them, or for a content scene, which reads none of them.
std::optional<std::string> MissingResources(std::string_view scene);

// Why the game refused the level of --level (one past the level set's last), ending the run; none otherwise.
std::optional<std::string> StartLevelRefusal();

// Opens the admin panel over what runs (--admin): over the framework's samples, which run without the SDK, the
// framework's own admin overlay on its admin page, whose entries are logged in one line ("Admin page: ..."); over the
// game, the SDK's admin panel.
void OpenAdminPanel(std::string_view scene);

// The names --scene takes.
inline constexpr const char* ContentSceneNames = "examples";
bool IsContentScene(std::string_view scene);

}  // namespace Lexaline::App
