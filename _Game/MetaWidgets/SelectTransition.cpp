/*
 * Makes the select transition layer known to the engine's type registry, builds it in code and
 * binds it into a context. The template returns a root that is invisible and lets input through;
 * SelectTransitionView shows it when a zoom starts. One installer binds the controller that opens
 * the layer, the other binds a factory over `_view` as the source of the view.
 */
#include "_Game/MetaWidgets/SelectTransition.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"

namespace SL = Kovrin::Quillon::ServiceLocator;

namespace Lexaline::Meta::Popup {

namespace {

const Engine::TypeRegistrar<SelectTransitionView, Engine::Component> viewType{
    "Lexaline.Meta.Popup.SelectTransitionView", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<Installers::SelectTransitionInstaller, SL::Installer> installerType{
    "Lexaline.Meta.Popup.Installers.SelectTransitionInstaller", "Lexaline"};
const Engine::TypeRegistrar<Installers::SelectTransitionComponentInstaller, SL::ComponentInstaller>
    componentInstallerType{"Lexaline.Meta.Popup.Installers.SelectTransitionComponentInstaller", "Lexaline",
                           Engine::TypeFlags::Component};

// Anchors on the parent's opposite corners with a zero size delta give the rectangle exactly the
// parent's size, also after the parent is resized.
Engine::RectTransform* Stretched(const char* name, Engine::GameObject* parent) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

}  // namespace

Engine::TemplatePtr SelectTransitionViewTemplate() {
    return Engine::MakeTemplate("SelectTransitionView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Stretched("SelectTransitionView", parent)->GetGameObject();
        auto* group = root->AddComponent<Engine::CanvasGroup>();
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
        Engine::RectTransform* container = Engine::RectTransform::Create("CardContainer", root);
        container->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // With point anchors and no size the container is just an origin at the layer's centre,
        // which is where a centred card at anchored position (0, 0) ends up.
        container->SetSizeDelta({0, 0});
        auto* view = root->AddComponent<SelectTransitionView>();
        view->SetCardContainer(container);
        view->SetCanvasGroup(group);
        // Has to follow SetCardContainer: Initialize hides the container through that pointer and
        // does nothing while it is null.
        view->Initialize();
        return root;
    });
}

}  // namespace Lexaline::Meta::Popup

namespace Lexaline::Meta::Popup::Installers {

void SelectTransitionInstaller::Install(SL::Context& context) {
    context.Register<SelectTransitionViewController>().ToSelf().FromNew().NonLazy();
}

void SelectTransitionComponentInstaller::Install(SL::Context& context) {
    SL::RegisterFactory<SelectTransitionView, SelectTransitionViewFactory>(context, _view)
        .To<Kovrin::Quillon::View::IViewSource<SelectTransitionView>>();
}

}  // namespace Lexaline::Meta::Popup::Installers
