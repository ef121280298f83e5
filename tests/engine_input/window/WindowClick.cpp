// A small program for the window test: opens the real window with one button drawn in its middle and waits for a
// click on it. Prints "ready" once the window shows, "clicked" when the button is clicked, and exits 0; exits 3 when
// no click came within ten seconds, 1 when the window cannot open.

#include <cstdio>

#include "Engine/EventSystem/EventSystem.h"
#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Sdl/SdlBackend.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"

int main() {
    Engine::Sdl::SdlBackend window;
    if (!window.Open("input-window-click", 300, 300)) {
        std::fprintf(stderr, "input-window-click: %s\n", window.Error().c_str());
        return 1;
    }
    Engine::PlayerOptions options;
    options.screenWidth = window.PixelWidth();
    options.screenHeight = window.PixelHeight();
    bool clicked = false;
    {
        Engine::Player player(options);
        Engine::Render::FrameRenderer& frame = Engine::Render::FrameRenderer::Of(player);
        frame.Enable();
        player.Boot();

        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::GraphicRaycaster>();
        Engine::RectTransform* rect = Engine::RectTransform::Create("Button", canvasObject);
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({120, 60});
        rect->GetGameObject()->AddComponent<Engine::Image>()->SetColor({0.2f, 0.6f, 0.9f, 1});
        auto* button = rect->GetGameObject()->AddComponent<Engine::Button>();
        button->onClick.AddLambda([&clicked] {
            clicked = true;
            std::printf("clicked\n");
            std::fflush(stdout);
            Engine::Application::Quit();
        });

        bool announced = false;
        player.Run(
            600, [&] { window.PumpEvents(player); },
            [&] {
                window.Present(frame.Frame());
                if (!announced) {
                    announced = true;
                    std::printf("ready\n");
                    std::fflush(stdout);
                }
            });
        player.SetPaused(true);
        player.Shutdown();
    }
    if (!clicked) std::fprintf(stderr, "input-window-click: no click reached the button\n");
    return clicked ? 0 : 3;
}
