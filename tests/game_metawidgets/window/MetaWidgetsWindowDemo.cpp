// The meta widgets in an SDL window: `metawidgets_window_demo FOLDER`. Shows an unlocked card (harbour) and a locked
// card (forest) side by side over the page indicator of eight pages, whose highlight and window slide from page 2 to
// page 3. Saves FOLDER/meta-widgets-demo-sliding.png in the middle of the slide and FOLDER/meta-widgets-demo.png once
// it has ended, and prints the indicator's window start and progress at each picture.
// Exit 0 when the window showed both pictures and the slide ended on page 3, 1 otherwise, 2 for a bad command line.

#include <cstdio>

#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "tests/game_metawidgets/DemoScene.h"
#include "tests/support/WindowDemo.h"

namespace {

bool Run(Engine::Testing::WindowDemo& demo) {
    Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<Engine::Canvas>();
    MetaWidgetsDemo::DemoScene scene(Engine::RectTransform::Of(canvasObject));
    Lexaline::Meta::Popup::PageIndicator* indicator = scene.indicator;
    indicator->SetCurrentPage(2, 0);
    indicator->SetProgress(2);

    const auto shot = [&](const char* name) {
        demo.Shot(name);
        std::printf("saved %s: window start %d, progress %.2f, sliding %s\n", name, indicator->WindowStart(),
                    indicator->CurrentProgress(), indicator->IsAnimating() ? "yes" : "no");
    };

    for (int i = 0; i < 3; ++i) demo.Step();  // the window is shown and sized
    // The player swipes from page 2 to page 3: the highlight follows the swipe while the window slides one step.
    indicator->SetCurrentPage(3);
    constexpr int swipeFrames = 24;
    for (int i = 1; i <= swipeFrames; ++i) {
        indicator->SetProgress(2 + static_cast<float>(i) / swipeFrames);
        demo.Step();
        if (i == swipeFrames / 2) shot("meta-widgets-demo-sliding.png");
    }
    for (int i = 0; i < 120 && indicator->IsAnimating(); ++i) demo.Step();
    demo.Step();
    shot("meta-widgets-demo.png");
    return !indicator->IsAnimating() && indicator->CurrentProgress() == 3;
}

}  // namespace

int main(int argc, char** argv) {
    return Engine::Testing::RunWindowDemo(argc, argv, {"metawidgets_window_demo", "Lexaline meta widgets"}, Run);
}
