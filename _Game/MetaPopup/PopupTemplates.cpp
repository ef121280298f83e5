/*
 * Builds the templates for the popup's shipped look: the carousel view and the safe-area layer
 * with its close button. ShippedViewSources joins them with the select transition's context into
 * one function, which registers them when it is called with a context.
 */
#include "_Game/MetaPopup/PopupTemplates.h"

#include "Engine/Graphics/Icons.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/MetaCarousel/CarouselViewTemplate.h"
#include "_Game/MetaPopup/MetaPopup.h"
#include "_Game/MetaPopup/PopupView.h"

namespace Lexaline::Meta::Popup {

namespace {
const Engine::Color CloseColor{0.97f, 0.95f, 0.90f, 1};
const Engine::Color CrossColor{0.11f, 0.13f, 0.20f, 1};
}  // namespace

Engine::TemplatePtr MetaPopupViewTemplate() { return MakeCarouselViewTemplate<View>("MetaPopupView"); }

// The close button holds the background tile, and the cross is a child object of its own, so each
// has its own graphic and colour.
Engine::TemplatePtr MetaPopupSafeAreaViewTemplate() {
    return Engine::MakeTemplate("MetaPopupSafeAreaView", [](Engine::GameObject* parent) {
        namespace Parts = Coins::Parts;
        Engine::GameObject* root = Parts::Fill("MetaPopupSafeAreaView", parent)->GetGameObject();
        Engine::GameObject* close = Parts::Place("CloseButton", root, {0, 1}, {88, 88}, {36, -36})->GetGameObject();
        Engine::Image* image = Parts::Tile(close, CloseColor, 0.5f);
        BetterComponents::MyButton* button = Parts::Button(close);
        Engine::GameObject* glyph = Parts::Fill("Cross", close)->GetGameObject();
        BetterComponents::MyText* cross = Parts::Text(glyph, 44, true);
        Engine::Icons::Apply(cross->Label(), Engine::Icon::Close);
        cross->SetColor(CrossColor, 0);
        // The glyph component receives both the tile's image and the cross's text, tying the two
        // graphics together.
        glyph->AddComponent<CloseButtonGlyph>(image, glyph->GetComponent<Engine::Text>());
        // This is the same image that the popup's Build later hands to the carousel view through
        // SetCloseButtonImage.
        root->AddComponent<SafeArea::View>(button, image);
        return root;
    });
}

// The order matters: popup view, close layer, then transition context. The first two are both
// TemplatePtr, so swapping them would still compile.
MetaPopupComponentInstaller::ViewSources ShippedViewSources() {
    return ViewSourcesOf<View, SafeArea::View>(MetaPopupViewTemplate(), MetaPopupSafeAreaViewTemplate(),
                                               SelectTransitionContextTemplate());
}

}  // namespace Lexaline::Meta::Popup
