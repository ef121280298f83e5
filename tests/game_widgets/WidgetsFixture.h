#pragma once
// The widget tests' world: a booted player on a 400 x 800 screen stepped in frames of 1/64 s (exact in binary), an
// event system and an overlay canvas of scale 1 with a raycaster, so canvas units are screen pixels, and the game's
// routine runner. Rectangles are placed by their bottom-left corner in pixels from the canvas's bottom-left corner.

#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/EventSystem/EventSystem.h"
#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/EventSystem/PointerScript.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/Core/RoutineRunner.h"
#include "tests/support/TestDriver.h"

namespace WidgetsTest {

class WidgetsFixture : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 64.0;

    WidgetsFixture() : driver(Options()) {
        driver.Boot();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        runner = Engine::GameObject::Create("RoutineRunner")->AddComponent<Lexaline::Core::RoutineRunner>();
        Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::GraphicRaycaster>();
        Engine::Canvas::ForceUpdateCanvases();
        root = Engine::RectTransform::Of(canvasObject);
    }

    static Engine::Testing::TestDriver::Options Options() {
        Engine::Testing::TestDriver::Options o;
        o.screenWidth = 400;
        o.screenHeight = 800;
        o.frameSeconds = Frame;
        return o;
    }

    // A rectangle at `at` (bottom-left corner, pixels) of `size` under `parent` (null: the canvas).
    Engine::RectTransform* Place(const std::string& name, Engine::Vector2 at, Engine::Vector2 size,
                                 Engine::RectTransform* parent = nullptr) {
        Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent ? parent : root);
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return rect;
    }

    void Frames(int count) { driver.Step(count, Frame); }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / Frame + 0.5)); }
    void Play(Engine::PointerScript& script) { script.Run([this] { Frames(1); }); }

    Engine::LogCapture logs;
    Engine::Testing::TestDriver driver;
    Lexaline::Core::RoutineRunner* runner = nullptr;
    Engine::RectTransform* root = nullptr;
};

}  // namespace WidgetsTest
