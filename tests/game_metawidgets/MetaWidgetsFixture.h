#pragma once
// The meta widget tests' world: the shared canvas world (a booted 400 x 800 player stepped in frames of 1/64 s and an
// overlay canvas of scale 1, rectangles placed by their bottom-left corner in pixels). No event system: the meta
// widgets module keeps away from the game's core.

#include "tests/support/CanvasFixture.h"

namespace MetaWidgetsTest {

class MetaWidgetsFixture : public Engine::Testing::CanvasFixture {};

}  // namespace MetaWidgetsTest
