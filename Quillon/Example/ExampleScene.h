#pragma once
// The "Examples" scene: a camera, an event system and a scene context (not bound to the project context) whose
// object holds the sample installers, built from code-made templates. It runs on its own, without the game's
// start-up: the executable loads it with `--scene examples`.
//
//   Kovrin::Quillon::Example::RegisterExampleScene();   // registers the scene "Examples"

namespace Kovrin::Quillon::Example {

inline constexpr const char* ExampleSceneName = "Examples";

// Registers the scene (the first registered scene is the one a player boots into).
void RegisterExampleScene();

}  // namespace Kovrin::Quillon::Example
