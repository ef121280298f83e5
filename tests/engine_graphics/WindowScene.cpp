// Draws the golden scene in an SDL window and saves what the window shows: `graphics_window_scene FILE.png`.
// Exit 0 when saved, 1 when the window or the picture fails, 2 for a bad command line.

#include <cstdio>

#include "Engine/Render/DrawPass.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Sdl/SdlBackend.h"
#include "tests/engine_graphics/GoldenScene.h"
#include "tests/support/TestDriver.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: graphics_window_scene FILE.png\n");
        return 2;
    }
    Engine::Sdl::SdlBackend window;
    if (!window.Open("Lexaline scene", GraphicsTests::SceneWidth, GraphicsTests::SceneHeight)) {
        std::fprintf(stderr, "graphics_window_scene: %s\n", window.Error().c_str());
        return 1;
    }
    std::fprintf(stderr, "graphics_window_scene: drawing through %s\n", window.RendererName().c_str());
    Engine::Testing::TestDriver::Options options;
    options.screenWidth = window.PixelWidth();
    options.screenHeight = window.PixelHeight();
    Engine::Testing::TestDriver driver(options);
    driver.Boot();
    window.PumpEvents(driver.GetPlayer());
    GraphicsTests::BuildGoldenScene();
    Engine::Render::FrameRenderer& frame = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
    frame.Enable();
    // A few frames, so that the window has been shown and sized before the picture is taken.
    for (int i = 0; i < 3; ++i) {
        window.PumpEvents(driver.GetPlayer());
        driver.Step();
        if (window.DrawsGeometry()) {
            window.PresentDrawn();
        } else {
            window.Present(frame.Frame());
        }
    }
    const bool saved =
        window.DrawsGeometry() ? window.SaveDrawnScreenshot(argv[1]) : window.SaveScreenshot(argv[1], frame.Frame());
    if (!saved) {
        std::fprintf(stderr, "graphics_window_scene: %s\n", window.Error().c_str());
        return 1;
    }
    return 0;
}
