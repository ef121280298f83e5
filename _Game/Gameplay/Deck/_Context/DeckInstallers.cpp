/*
 * Chooses the deck layout for a context and builds the view templates in code. Both installers
 * switch on the same deck type: one registers the view factory over its template, the other the
 * controller, and the two have to agree because a controller is typed on the view contract of its
 * own layout. The templates come from one shared builder that creates the object tree, gathers
 * pointers to its parts and hands them to the view component at the end.
 */
#include "_Game/Gameplay/Deck/_Context/DeckInstallers.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Graphics/RectMask2D.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/LayoutGroups.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/ScrollRect.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/Common/DeckTypeController.h"
#include "_Game/Gameplay/Deck/Full/FullDeck.h"
#include "_Game/Gameplay/Deck/Scrollable/ScrollableDeck.h"
#include "_Game/Gameplay/Deck/Static/StaticDeck.h"

namespace Lexaline::Gameplay::Deck::Installers {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Common::DeckType;
using Common::DeckTypeController;

const Engine::TypeRegistrar<DeckInstaller, SL::Installer> deckInstallerType{
    "Lexaline.Gameplay.Deck.Installers.DeckInstaller", "Lexaline"};
const Engine::TypeRegistrar<DeckComponentInstaller, SL::ComponentInstaller> deckComponentInstallerType{
    "Lexaline.Gameplay.Deck.Installers.DeckComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

// Only the transform and the manoeuvre contract are bound under this id; IDeckController is bound
// without one, so it is asked for by type alone.
constexpr const char* DeckId = "Deck";

template <class T>
void RegisterDeck(SL::Context& context) {
    context.Register<T>()
        .FromNew()
        .ToSelf()
        .template To<GameplayContracts::IHasTransform>(DeckId)
        .template To<GameplayContracts::IPieceManeuver>(DeckId)
        .template To<GameplayContracts::IDeckController>()
        .NonLazy();
}

template <class TComponent, class TFactory, class TView>
void RegisterView(SL::Context& context, const Engine::TemplatePtr& viewTemplate) {
    SL::RegisterFactory<TComponent, TFactory>(context, viewTemplate).template To<Kovrin::Quillon::View::IViewSource<TView>>();
}

}  // namespace

void DeckComponentInstaller::Install(SL::Context& context) {
    // A new layout needs a case here and in DeckInstaller::Install; with only one of them the
    // controller and the registered view source would belong to different layouts. A value not
    // listed gets the full deck in both.
    switch (DeckTypeController::GetDeckType()) {
        case DeckType::Static:
            RegisterView<Static::View, Static::ViewFactory, Static::IView>(context, _deckStaticViewTemplate);
            break;
        case DeckType::Scrollable:
            RegisterView<Scrollable::View, Scrollable::ViewFactory, Scrollable::IView>(context,
                                                                                        _deckScrollableViewTemplate);
            break;
        default: RegisterView<Full::View, Full::ViewFactory, Full::IView>(context, _deckFullViewTemplate); break;
    }
}

void DeckInstaller::Install(SL::Context& context) {
    switch (DeckTypeController::GetDeckType()) {
        case DeckType::Static: RegisterDeck<Static::ViewController>(context); break;
        case DeckType::Scrollable: RegisterDeck<Scrollable::ViewController>(context); break;
        default: RegisterDeck<Full::ViewController>(context); break;
    }
}

// ----- templates -----

namespace {

// With the anchors on the parent's corners, a size delta of zero makes the rectangle as large as
// the parent. The argument is returned so that a Create call can be wrapped in it.
Engine::RectTransform* Stretch(Engine::RectTransform* rect) {
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

}  // namespace

Engine::TemplatePtr DeckViewTemplates::Build(std::string name, AddView addView, bool withScrollView) {
    // The builder can run after Build has returned, so it captures the name, the callback and the
    // flag by value; references to them would dangle.
    return Engine::MakeTemplate(name, [name, addView, withScrollView](Engine::GameObject* parent) {
        Engine::RectTransform* root =
            Stretch(Engine::RectTransform::Create(name, parent ? Engine::RectTransform::Ensure(parent) : nullptr));
        Base::View::Parts parts;
        parts.canvasGroup = root->GetGameObject()->AddComponent<Engine::CanvasGroup>();
        Engine::RectTransform* panel = Engine::RectTransform::Create("DeckPanel", root);
        // Anchor and pivot both at the bottom centre make the 24 below a gap under the panel: at
        // the initial height of 200 it spans 24 to 224.
        panel->SetAnchors({0.5f, 0}, {0.5f, 0});
        panel->SetPivot({0.5f, 0});
        panel->SetSizeDelta({PanelWidth, 200});
        panel->SetAnchoredPosition({0, 24});
        parts.deckTransform = panel;
        parts.deckTintImage = panel->GetGameObject()->AddComponent<Engine::Image>();
        parts.viewTypeColorDict = {{Art::ViewType::Light, Engine::Color{1, 1, 1, 0.16f}},
                                   {Art::ViewType::Warm, Engine::Color{1, 0.94f, 0.86f, 0.2f}}};
        Engine::RectTransform* scroll = Stretch(Engine::RectTransform::Create("ScrollRoot", panel));
        parts.scrollRectTransform = scroll;
        if (withScrollView) scroll->GetGameObject()->AddComponent<Engine::ScrollRect>()->SetEnabled(false);
        Engine::RectTransform* viewport = Stretch(Engine::RectTransform::Create("Viewport", scroll));
        viewport->GetGameObject()->AddComponent<Engine::RectMask2D>();
        parts.viewport = viewport;
        Engine::RectTransform* content = Stretch(Engine::RectTransform::Create("Content", viewport));
        auto* grid = content->GetGameObject()->AddComponent<Engine::GridLayoutGroup>();
        grid->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
        // The two-row layouts set their own constraint; the full deck keeps this one with its column count.
        grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
        parts.gridLayoutGroup = grid;
        parts.contentTransform = content;
        // Cells are created directly under the content, where the grid layout arranges them and
        // the static deck's content shift carries them along.
        parts.cellContainer = content;
        parts.cellTemplate = Cell();
        // The parts arrive only after the component has been added, so code that runs while it is
        // being added cannot use them yet.
        addView(root->GetGameObject())->SetParts(std::move(parts));
        return root->GetGameObject();
    });
}

Engine::TemplatePtr DeckViewTemplates::Cell() {
    // Built on the first call and shared by later ones, so the three layouts use the same cell
    // template.
    static const Engine::TemplatePtr cell = Engine::MakeTemplate("DeckCell", [](Engine::GameObject* parent) {
        Engine::RectTransform* rect =
            Engine::RectTransform::Create("DeckCell", parent ? Engine::RectTransform::Ensure(parent) : nullptr);
        Engine::GameObject* object = rect->GetGameObject();
        Gameplay::Cell::Parts parts;
        parts.cellImage = object->AddComponent<Engine::Image>();
        parts.cellImage->SetColor(Engine::Color{1, 1, 1, 0.08f});
        // Rounded as the pieces in the tray are (their corner radius), so that no square corner shows behind a piece
        // (most of all behind a dimmed one).
        parts.cellImage->SetMaterial(Engine::RoundedRectMaterial(0.1425f));
        parts.cellCanvasGroup = object->AddComponent<Engine::CanvasGroup>();
        // The static deck's window test casts to Gameplay::Cell, so the component added here has
        // to be one.
        object->AddComponent<Base::Cell>()->SetParts(parts);
        return object;
    });
    return cell;
}

namespace {
// Gives each layout a plain function that fits AddView; the returned pointer converts to the base
// view, on which Build calls SetParts.
template <class TView>
Base::View* AddViewOf(Engine::GameObject* root) {
    return root->AddComponent<TView>();
}
}  // namespace

Engine::TemplatePtr DeckViewTemplates::Full() { return Build("DeckFullView", &AddViewOf<Full::View>); }
Engine::TemplatePtr DeckViewTemplates::Static() { return Build("DeckStaticView", &AddViewOf<Static::View>); }
Engine::TemplatePtr DeckViewTemplates::Scrollable() {
    return Build("DeckScrollableView", &AddViewOf<Scrollable::View>, true);
}

}  // namespace Lexaline::Gameplay::Deck::Installers
