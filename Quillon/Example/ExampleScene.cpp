/*
 * Builds the sample scene entirely in code. RegisterExampleScene stores a function that creates
 * the camera, the event system and an object that receives the scene context template. That
 * template carries the installers, and their template fields are filled from the other builders
 * here, so the sub-context, view and pooled objects are described before an installer asks for
 * them. The builders return templates and place nothing in the scene themselves; objects appear
 * when a template's function runs with a parent.
 */
#include "Quillon/Example/ExampleScene.h"

#include "Engine/EventSystem/EventSystem.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Contexts/SceneContextCreator.h"
#include "Quillon/Example/ExampleInstallers.h"
#include "Quillon/Example/ExampleSamples.h"
#include "Quillon/Example/ExampleViews.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/Views/Viewer.h"

namespace Kovrin::Quillon::Example {

namespace {

using ServiceLocator::Context;

// A template whose root is a new object carrying one component of type T.
template <class T>
Engine::TemplatePtr SingleComponentTemplate(const char* name) {
    // The lambda copies the pointer, not the characters, so name must outlive the template. The
    // callers here pass string literals, which last as long as the program.
    return Engine::MakeTemplate(name, [name](Engine::GameObject* parent) {
        Engine::GameObject* root = Engine::GameObject::Create(name, parent);
        root->AddComponent<T>();
        return root;
    });
}

Engine::TemplatePtr SubContextTemplate() {
    return Engine::MakeTemplate("ExampleSubContext", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Engine::GameObject::Create("ExampleSubContext", parent);
        root->AddComponent<Context>()->AddInstaller<ExampleInstaller>();
        // Created under root because ExampleInstaller looks for this component among the children
        // of the context's object; placed elsewhere, it would not be found.
        Engine::GameObject::Create("ExampleComponentInitializable", root)
            ->AddComponent<ExampleComponentInitializableClass>();
        return root;
    });
}

Engine::TemplatePtr ViewTemplate() {
    return Engine::MakeTemplate("ExampleView", [](Engine::GameObject* parent) {
        Engine::RectTransform* rect = Engine::RectTransform::Create("ExampleView", parent);
        // The anchors run from 0.1 to 0.9 across and from 0.3 to 0.7 in height, which is 80% of
        // the parent's width and 40% of its height. With a size delta of zero, a parent of 1000 by
        // 500 gives a view of 800 by 200.
        rect->SetAnchorMin({0.1f, 0.3f});
        rect->SetAnchorMax({0.9f, 0.7f});
        rect->SetSizeDelta({0, 0});
        Engine::GameObject* root = rect->GetGameObject();
        auto* exampleView = root->AddComponent<ExampleView>();

        Engine::RectTransform* passive = Engine::RectTransform::Create("PassiveView", root);
        passive->SetAnchorMin({0, 0});
        passive->SetAnchorMax({1, 1});
        passive->SetSizeDelta({0, 0});
        auto* view = passive->GetGameObject()->AddComponent<ExamplePassiveView>();
        // References are wired by hand while the tree is built, so the view created in one run
        // points at the image and label of that same run. A part added to the view needs its
        // assignment here as well.
        view->_background = passive->GetGameObject()->AddComponent<Engine::Image>();
        Engine::RectTransform* label = Engine::RectTransform::Create("Label", passive->GetGameObject());
        label->SetAnchorMin({0, 0});
        label->SetAnchorMax({1, 1});
        label->SetSizeDelta({0, 0});
        view->_text = label->GetGameObject()->AddComponent<Engine::Text>();
        view->_text->SetFontSize(48);
        view->_text->SetAlignment(Engine::TextAnchor::MiddleCenter);
        view->_text->SetColor({0.15f, 0.17f, 0.23f, 1});
        exampleView->_passiveView = view;
        return root;
    });
}

Engine::TemplatePtr SceneContextTemplate() {
    return Engine::MakeTemplate("ExampleSceneContext", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Engine::GameObject::Create("ExampleSceneContext", parent);
        root->AddComponent<View::ViewerSettings>();
        Context* context = root->AddComponent<Context>();
        context->SetHasViewer(true);

        // The installer's Install reads these templates, so they are set before the installer is
        // handed to the context below.
        auto* samples = root->AddComponent<ExampleComponentInstaller>();
        samples->componentTemplate = SingleComponentTemplate<ExampleComponentClass>("ExampleComponent");
        samples->poolableTemplate = SingleComponentTemplate<ExampleComponentPoolableClass>("ExampleComponentPoolable");
        samples->subContextTemplate = SubContextTemplate();
        samples->viewTemplate = ViewTemplate();
        auto* settings = root->AddComponent<GameExampleComponentInstaller>();
        // This context is given no installers, so the template is just an object with a bare
        // Context on it.
        settings->settingsContextTemplate = SingleComponentTemplate<Context>("ExampleSettingsContext");
        auto* views = root->AddComponent<ExampleViewComponentInstaller>();

        // Adding the component to the object and listing it with the context are separate steps; a
        // new installer needs both. The list order is samples, settings, views.
        context->ComponentInstallers().emplace_back(samples);
        context->ComponentInstallers().emplace_back(settings);
        context->ComponentInstallers().emplace_back(views);
        return root;
    });
}

}  // namespace

void RegisterExampleScene() {
    Engine::SceneManager::RegisterScene(ExampleSceneName, [](const Engine::Scene&) {
        // The camera comes before the context object, so a main camera already exists by the time
        // the sample installer registers it.
        Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>()->SetAsMain();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        Engine::GameObject::Create("ExampleScene")
            ->AddComponent<ServiceLocator::SceneContextCreator>(SceneContextTemplate(),
                                                                ServiceLocator::BoundContext::None);
    });
}

}  // namespace Kovrin::Quillon::Example
