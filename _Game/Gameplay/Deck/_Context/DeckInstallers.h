#pragma once
// The deck's installers, both run in the deck's child context of the gameplay scene, and the view templates built in
// code. The deck type stored on the device (DeckTypeController) chooses the layout once, when the context installs:
// Full 1, Static 3, Scrollable 4.
//
// DeckComponentInstaller binds the chosen layout's view factory (over its template) as IViewSource of that layout's
// view contract. DeckInstaller registers the chosen layout's controller, new and non-lazy, as itself, as
// IHasTransform "Deck", IPieceManeuver "Deck" and IDeckController, so the controller exists (and opens its view)
// before any piece is spawned.
//
//   context template: DeckComponentInstaller{DeckViewTemplates::Full(), DeckViewTemplates::Static(), ...}
//                     + DeckInstaller

#include <functional>
#include <string>

#include "Engine/Runtime/Template.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Installer.h"

namespace Lexaline::Gameplay::Deck::Base {
class View;
}

namespace Lexaline::Gameplay::Deck::Installers {

class DeckComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    DeckComponentInstaller() = default;
    DeckComponentInstaller(Engine::TemplatePtr full, Engine::TemplatePtr staticDeck, Engine::TemplatePtr scrollable)
        : _deckFullViewTemplate(std::move(full)),
          _deckStaticViewTemplate(std::move(staticDeck)),
          _deckScrollableViewTemplate(std::move(scrollable)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

    Engine::TemplatePtr _deckFullViewTemplate;
    Engine::TemplatePtr _deckStaticViewTemplate;
    Engine::TemplatePtr _deckScrollableViewTemplate;
};

class DeckInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

// The deck views' object trees, built in code: a screen-wide root carrying the view, the canvas group and the deck
// panel (anchored to the bottom centre, its height set from the size table); in the panel the layout root, the
// clipping viewport (the scrollable layout's scroll view sits on the layout root) and the content with the grid layout, under which the cells are made from the cell template
// (a rectangle with an image, an opacity group and a deck cell).
struct DeckViewTemplates {
    static Engine::TemplatePtr Full();
    static Engine::TemplatePtr Static();
    static Engine::TemplatePtr Scrollable();
    static Engine::TemplatePtr Cell();
    // The shared tree with the view component `addView` adds to the root (and whatever else the layout needs).
    using AddView = std::function<Base::View*(Engine::GameObject* root)>;
    static Engine::TemplatePtr Build(std::string name, AddView addView, bool withScrollView = false);
    // Width of the deck panel and its viewport, in canvas units.
    static constexpr float PanelWidth = 375;
};

}  // namespace Lexaline::Gameplay::Deck::Installers
