#pragma once
// The meta widget tests' world: a booted player on a 400 x 800 screen stepped in frames of 1/64 s (exact in binary)
// and an overlay canvas of scale 1, so canvas units are screen pixels. Rectangles are placed by their bottom-left
// corner in pixels from the canvas's bottom-left corner.

#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "tests/support/TestDriver.h"

namespace MetaWidgetsTest {

class MetaWidgetsFixture : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 64.0;

    MetaWidgetsFixture() : driver(Options()) {
        driver.Boot();
        Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<Engine::Canvas>();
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
    Engine::Testing::TestDriver driver;
    Engine::RectTransform* root = nullptr;
};

}  // namespace MetaWidgetsTest
