#pragma once
// A test world with one overlay canvas: a booted player on a 400 x 800 screen stepped in frames of 1/64 s (exact in
// binary) and a canvas of scale 1, so canvas units are screen pixels. Rectangles are placed by their bottom-left
// corner in pixels from the canvas's bottom-left corner. Fixtures that need more (an event system, a raycaster on
// the canvas, runners) derive from it and add them in their own constructor; this one needs only engine_ui and
// engine_runtime, so modules that keep away from the game's core can use it.

#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "tests/support/TestDriver.h"

namespace Engine::Testing {

class CanvasFixture : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 64.0;

    CanvasFixture() : driver(Options()) {
        driver.Boot();
        Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<Engine::Canvas>();
        Engine::Canvas::ForceUpdateCanvases();
        root = Engine::RectTransform::Of(canvasObject);
    }

    static TestDriver::Options Options() {
        TestDriver::Options o;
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

    Engine::LogCapture logs;
    TestDriver driver;
    Engine::RectTransform* root = nullptr;
};

}  // namespace Engine::Testing
