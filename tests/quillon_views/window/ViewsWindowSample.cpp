// Opens and closes the sample popup in an SDL window: `views_window_sample FOLDER`. Saves FOLDER/mid-opening.png
// (half-way through the opening), FOLDER/opened.png and FOLDER/closed.png (after the Close button was clicked with
// the scripted pointer and the view despawned), and prints what happened, one event a line.
// Exit 0 when it all happened in order, 1 when the window, a picture or a step fails, 2 for a bad command line.

#include <cstdio>
#include <functional>
#include <string>

#include "Engine/EventSystem/EventSystem.h"
#include "Engine/EventSystem/PointerScript.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Sdl/SdlBackend.h"
#include "Engine/Ui/Canvas.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/Tamber/NativeData.h"
#include "tests/quillon_views/window/SamplePopup.h"
#include "tests/support/TestDriver.h"

namespace Kovrin::Quillon::Tamber {
// The device facts of this program: the engine screen's.
class NativeDataWrapper final : public NativeDataPlaceholder {
public:
    Engine::Rect SafeArea() override { return Engine::Screen::SafeArea(); }
    Engine::Vector2Int ScreenSize() override { return {Engine::Screen::Width(), Engine::Screen::Height()}; }
};
const Engine::TypeRegistrar<NativeDataWrapper, INativeDataWrapper> sampleNativeData{
    "Kovrin.Quillon.Tamber.NativeDataWrapper", "Quillon.Tamber"};
}  // namespace Kovrin::Quillon::Tamber

namespace {

using namespace ViewsSample;
using Kovrin::Quillon::ServiceLocator::AssetInstaller;
using Kovrin::Quillon::ServiceLocator::Context;

class SampleInstaller final : public AssetInstaller {
public:
    void Install(Context& context) override {
        Kovrin::Quillon::ServiceLocator::RegisterFactory<SamplePopupView, SamplePopupFactory>(context,
                                                                                            SamplePopupTemplate())
            .To<View::IViewSource<ISamplePopupView>>();
        context.Register<SamplePopupController>().FromNew();
    }
};

// The scene behind the popup: a background and a heading on a canvas of its own.
void BuildBackground() {
    GameObject* object = GameObject::Create("Background");
    object->AddComponent<Canvas>()->SetSortingOrder(-1);
    auto* scaler = object->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    scaler->SetReferenceResolution({375, 667});
    RectTransform* root = RectTransform::Of(object);
    Image* fill = RectTransform::Create("Fill", root)->GetGameObject()->AddComponent<Image>();
    RectTransform::Of(fill->GetGameObject())->SetAnchors({0, 0}, {1, 1});
    RectTransform::Of(fill->GetGameObject())->SetSizeDelta({0, 0});
    fill->SetColor({0.18f, 0.42f, 0.36f, 1});
    RectTransform* heading = RectTransform::Create("Heading", root);
    heading->SetAnchors({0, 1}, {1, 1});
    heading->SetPivot({0.5f, 1});
    heading->SetSizeDelta({0, 60});
    heading->SetAnchoredPosition({0, -60});
    Label(heading, "Lexaline views", 28);
}

Vector2 ScreenCentre(RectTransform* rect) {
    const auto corners = rect->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: views_window_sample FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    Engine::Sdl::SdlBackend window;
    if (!window.Open("Lexaline views", 450, 800)) {
        std::fprintf(stderr, "views_window_sample: %s\n", window.Error().c_str());
        return 1;
    }
    Engine::Testing::TestDriver::Options options;
    options.screenWidth = window.PixelWidth();
    options.screenHeight = window.PixelHeight();
    Engine::Testing::TestDriver driver(options);
    driver.Boot();
    // A notch of 40 pixels at the top and a home bar of 30 at the bottom: the popup keeps inside the rest.
    Engine::Screen::SetSafeArea({0, 30, static_cast<float>(options.screenWidth),
                                 static_cast<float>(options.screenHeight - 70)});
    Engine::Render::FrameRenderer& frame = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
    frame.Enable();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    BuildBackground();

    GameObject* sceneObject = GameObject::Create("SampleScene");
    sceneObject->AddComponent<View::ViewerSettings>()->properties.renderSpace = View::RenderSpace::Overlay;
    Context* scene = sceneObject->AddComponent<Context>();
    scene->SetHasViewer(true);
    scene->AssetInstallers().push_back(std::make_shared<SampleInstaller>());
    scene->Register();
    scene->Initialize();
    auto* popup = scene->Resolve<SamplePopupController>(nullptr, std::nullopt, true);

    bool ok = true;
    const auto step = [&] {
        window.PumpEvents(driver.GetPlayer());
        driver.Step();
        window.Present(frame.Frame());
    };
    const auto shot = [&](const char* name) {
        const std::string path = folder + "/" + name;
        if (!window.SaveScreenshot(path, frame.Frame())) {
            std::fprintf(stderr, "views_window_sample: %s\n", window.Error().c_str());
            ok = false;
        }
        std::printf("saved %s\n", name);
    };
    const auto stepUntil = [&](const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) step();
        if (!done()) ok = false;
    };

    for (int i = 0; i < 3; ++i) step();  // the window is shown and sized
    popup->Open(true, 0);
    std::printf("open\n");
    stepUntil([&] { return popup->viewOperator()->Progress() >= 0.5f; }, 60);
    std::printf("progress %.2f\n", popup->viewOperator()->Progress());
    shot("mid-opening.png");
    stepUntil([&] { return popup->viewOperator()->State() == View::ViewState::Opened; }, 60);
    step();
    shot("opened.png");

    const Engine::WeakHandle<GameObject> viewObject(dynamic_cast<Component*>(popup->view())->GetGameObject());
    Engine::PointerScript click;
    click.Press(ScreenCentre(RectTransform::Of(popup->view()->CloseButton().GetGameObject()))).Release();
    click.Run(step);
    stepUntil([&] { return !popup->isOpen() && !viewObject; }, 60);
    std::printf("despawned %s\n", viewObject ? "no" : "yes");
    step();
    shot("closed.png");
    for (const std::string& event : popup->events) std::printf("%s\n", event.c_str());
    const bool inOrder = popup->events == std::vector<std::string>{"opened", "close clicked", "closing", "closed"};
    return ok && inOrder ? 0 : 1;
}
