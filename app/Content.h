#pragma once
// What the executable runs: the scenes and load-time hooks it registers before the player boots.

#include "Engine/Runtime/Player.h"

namespace Lexaline::App {

// Registers the scenes (the first one registered is loaded at boot) and the load-time hooks of the program.
void RegisterContent(Engine::Player& player);

}  // namespace Lexaline::App
