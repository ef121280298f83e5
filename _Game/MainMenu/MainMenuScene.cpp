#include "_Game/MainMenu/MainMenuScene.h"

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Contexts/SceneContextCreator.h"
#include "Quillon/ServiceLocator/Context.h"
#include "_Game/Art/ArtData.h"
#include "_Game/Core/SceneController.h"
#include "_Game/_Context/Installers/ContextAssets.h"

namespace Lexaline::MainMenu {

namespace {

using Kovrin::Quillon::ServiceLocator::BoundContext;
using Kovrin::Quillon::ServiceLocator::Context;
using Kovrin::Quillon::ServiceLocator::SceneContextCreator;

void BuildPlaceholder() {
    Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<Engine::Canvas>();
    Engine::RectTransform* root = Engine::RectTransform::Of(canvasObject);

    Engine::RectTransform* background = Engine::RectTransform::Create("Background", root);
    background->SetAnchors({0, 0}, {1, 1});
    background->SetSizeDelta({0, 0});
    background->GetGameObject()->AddComponent<Engine::Image>()->SetSprite(
        Art::ArtData::GradientSprite(Art::ArtData::Shipped().LaunchBackground()));

    Engine::RectTransform* title = Engine::RectTransform::Create("Title", root);
    title->SetAnchors({0, 0}, {1, 1});
    title->SetSizeDelta({0, 0});
    auto* text = title->GetGameObject()->AddComponent<Engine::Text>();
    text->SetFontSize(64);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetColor(Engine::Color::White());
    text->SetText(PlaceholderTitle);
}

}  // namespace

void RegisterMainMenuScene() {
    Engine::Resources::RegisterTemplate(MainMenuContextTemplateName, [](Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(MainMenuContextTemplateName, parent);
        Context* context = object->AddComponent<Context>();
        context->AssetInstallers() = Installers::ContextAssets::Create(MainMenuContextTemplateName);
        return object;
    });
    Engine::SceneManager::RegisterScene(Core::SceneController::MainMenuSceneName, [](const Engine::Scene&) {
        Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>()->SetAsMain();
        BuildPlaceholder();
        Engine::GameObject::Create("MainMenuScene")
            ->AddComponent<SceneContextCreator>(Engine::Resources::LoadTemplate(MainMenuContextTemplateName),
                                                BoundContext::Project);
    });
}

}  // namespace Lexaline::MainMenu
