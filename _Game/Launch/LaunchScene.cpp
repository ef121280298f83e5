/*
 * Builds the launch scene from code instead of from authored assets. RegisterLaunchScene registers
 * the sprites, the context template and a scene builder; when the scene is built, it makes the
 * camera and then a context creator from that template. The template adds the installers and hands
 * the view template to the component installer, which makes the view from it. The shared template
 * name ties registration, loading and the context assets together.
 */
#include "_Game/Launch/LaunchScene.h"

#include <memory>
#include <string>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Contexts/SceneContextCreator.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/Views/Viewer.h"
#include "_Game/Art/ArtData.h"
#include "_Game/Launch/LaunchInstallers.h"
#include "_Game/Logo/Logo.h"
#include "_Game/Utilities/RectLayout.h"
#include "_Game/_Context/Installers/ContextAssets.h"

namespace Lexaline::Launch {

namespace {

using Kovrin::Quillon::ServiceLocator::BoundContext;
using Kovrin::Quillon::ServiceLocator::Context;
using Kovrin::Quillon::ServiceLocator::SceneContextCreator;
using Utilities::CentredAt;

// Anchors at opposite corners with a zero size delta make the rectangle fill its parent and follow
// its size.
Engine::RectTransform* Stretched(const std::string& name, Engine::GameObject* parent) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

// The engine text must be added first, because MyText is constructed around it.
BetterComponents::MyText* Label(Engine::GameObject* on, int fontSize, Engine::FontStyle style) {
    auto* text = on->AddComponent<Engine::Text>();
    text->SetFontSize(fontSize);
    text->SetFontStyle(style);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    return on->AddComponent<BetterComponents::MyText>(text);
}

// The lambda holds the recipe and makes a new object under the given parent on each run, so
// contexts do not share components.
Engine::TemplatePtr ContextTemplate() {
    return Engine::MakeTemplate(ContextTemplateName, [](Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(ContextTemplateName, parent);
        object->AddComponent<Kovrin::Quillon::View::ViewerSettings>();
        auto* context = object->AddComponent<Context>();
        context->SetHasViewer(true);
        context->AddInstaller<LaunchInstaller>();
        context->ComponentInstallers().emplace_back(object->AddComponent<LaunchComponentInstaller>(LaunchViewTemplate()));
        // Looks the assets up by the template's name, so renaming the template also changes which
        // asset installers are requested.
        context->AssetInstallers() = Installers::ContextAssets::Create(ContextTemplateName);
        return object;
    });
}

}  // namespace

Engine::TemplatePtr LaunchViewTemplate() {
    return Engine::MakeTemplate("LaunchView", [](Engine::GameObject* parent) {
        const Art::ArtData& art = Art::ArtData::Shipped();
        Engine::GameObject* root = Stretched("LaunchView", parent)->GetGameObject();

        View::Fields fields;
        fields.backgroundImage = Stretched("Background", root)->GetGameObject()->AddComponent<Engine::Image>();
        fields.backgroundImage->SetSprite(Art::ArtData::GradientSprite(art.LaunchBackground()));
        fields.backgroundTintImage = Stretched("BackgroundTint", root)->GetGameObject()->AddComponent<Engine::Image>();
        Engine::Color tint = art.LaunchTint();
        // Half opacity is the starting value. View::Initialize applies it again when a meta
        // background shows, and the view controller's Build can replace it with the constants'
        // opacity.
        tint.a = 0.5f;
        fields.backgroundTintImage->SetColor(tint);
        // The logo is centred on an anchor at 60% of the height and the text below it at 20%, both
        // halfway across, so they keep their relative places on other screen sizes.
        fields.logo = MainMenu::Background::BuildLogoTiles(root, art, {.anchor = {0.5f, 0.6f}});
        fields.loadingText = Label(CentredAt("LoadingText", root, {0.5f, 0.2f}, {320, 48})->GetGameObject(), 24,
                                   Engine::FontStyle::Normal);
        fields.loadingText->SetText(LoadingText);
        // The view keeps shared ownership of this copy, so the colours outlive the local Fields.
        fields.loadingTextColors = std::make_shared<Art::PlaceIndexColorDict>(art.LoadingTextColors());
        root->AddComponent<View>(fields);
        return root;
    });
}

// Registration creates no scene objects; the lambda does that when the scene is built. The context
// template must be registered by then, since the lambda loads it by name.
void RegisterLaunchScene() {
    Art::ArtData::RegisterSprites();
    Engine::Resources::RegisterTemplate(ContextTemplate());
    Engine::SceneManager::RegisterScene(SceneName, [](const Engine::Scene&) {
        // The camera comes first because LaunchComponentInstaller binds the current main camera
        // while the context installs.
        Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>()->SetAsMain();
        Engine::GameObject::Create("LaunchScene")
            ->AddComponent<SceneContextCreator>(Engine::Resources::LoadTemplate(ContextTemplateName),
                                                BoundContext::Bootstrap);
    });
}

}  // namespace Lexaline::Launch
