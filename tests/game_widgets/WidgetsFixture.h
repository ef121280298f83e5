#pragma once
// The widget tests' world: the shared canvas world (a booted 400 x 800 player stepped in frames of 1/64 s and an
// overlay canvas of scale 1, rectangles placed by their bottom-left corner in pixels) with a raycaster on the canvas,
// an event system and the game's routine runner.

#include "Engine/EventSystem/EventSystem.h"
#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/EventSystem/PointerScript.h"
#include "Engine/Graphics/Image.h"
#include "_Game/Core/RoutineRunner.h"
#include "tests/support/CanvasFixture.h"

namespace WidgetsTest {

class WidgetsFixture : public Engine::Testing::CanvasFixture {
protected:
    WidgetsFixture() {
        root->GetGameObject()->AddComponent<Engine::GraphicRaycaster>();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        runner = Engine::GameObject::Create("RoutineRunner")->AddComponent<Lexaline::Core::RoutineRunner>();
    }

    void Play(Engine::PointerScript& script) { script.Run([this] { Frames(1); }); }

    Lexaline::Core::RoutineRunner* runner = nullptr;
};

}  // namespace WidgetsTest
