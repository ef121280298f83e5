// The meta widgets in an SDL window: `metawidgets_window_demo FOLDER`. Shows an unlocked card (harbour) and a locked
// card (forest) side by side over the page indicator of eight pages, whose highlight and window slide from page 2 to
// page 3. Saves FOLDER/meta-widgets-demo-sliding.png in the middle of the slide and FOLDER/meta-widgets-demo.png once
// it has ended, and prints the indicator's window start and progress at each picture.
// Exit 0 when the window showed both pictures and the slide ended on page 3, 1 otherwise, 2 for a bad command line.

#include <cstdio>
#include <string>

#include "Engine/Render/DrawPass.h"
#include "Engine/Sdl/SdlBackend.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "tests/game_metawidgets/DemoScene.h"
#include "tests/support/TestDriver.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: metawidgets_window_demo FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    Engine::Sdl::SdlBackend window;
    if (!window.Open("Lexaline meta widgets", 400, 800)) {
        std::fprintf(stderr, "metawidgets_window_demo: %s\n", window.Error().c_str());
        return 1;
    }
    Engine::Testing::TestDriver::Options options;
    options.screenWidth = window.PixelWidth();
    options.screenHeight = window.PixelHeight();
    options.frameSeconds = 1.0 / 64.0;
    Engine::Testing::TestDriver driver(options);
    driver.Boot();
    Engine::Render::FrameRenderer& frame = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
    frame.Enable();

    Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<Engine::Canvas>();
    MetaWidgetsDemo::DemoScene scene(Engine::RectTransform::Of(canvasObject));
    Lexaline::Meta::Popup::PageIndicator* indicator = scene.indicator;
    indicator->SetCurrentPage(2, 0);
    indicator->SetProgress(2);

    bool ok = true;
    const auto step = [&] {
        window.PumpEvents(driver.GetPlayer());
        driver.Step();
        window.Present(frame.Frame());
    };
    const auto shot = [&](const char* name) {
        if (!window.SaveScreenshot(folder + "/" + name, frame.Frame())) {
            std::fprintf(stderr, "metawidgets_window_demo: %s\n", window.Error().c_str());
            ok = false;
        }
        std::printf("saved %s: window start %d, progress %.2f, sliding %s\n", name, indicator->WindowStart(),
                    indicator->CurrentProgress(), indicator->IsAnimating() ? "yes" : "no");
    };

    for (int i = 0; i < 3; ++i) step();  // the window is shown and sized
    // The player swipes from page 2 to page 3: the highlight follows the swipe while the window slides one step.
    indicator->SetCurrentPage(3);
    constexpr int swipeFrames = 24;
    for (int i = 1; i <= swipeFrames; ++i) {
        indicator->SetProgress(2 + static_cast<float>(i) / swipeFrames);
        step();
        if (i == swipeFrames / 2) shot("meta-widgets-demo-sliding.png");
    }
    for (int i = 0; i < 120 && indicator->IsAnimating(); ++i) step();
    step();
    shot("meta-widgets-demo.png");
    const bool ended = !indicator->IsAnimating() && indicator->CurrentProgress() == 3;
    return ok && ended ? 0 : 1;
}
