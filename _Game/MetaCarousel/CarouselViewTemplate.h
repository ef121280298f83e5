#pragma once
// The place popup's view tree as the template holds it, on the 375 x 812 reference canvas: a full-screen object with
// the overlay group (the tinted backdrop), the popup group (the card holder with the scroll view, its viewport and
// content, the page indicator, the place information with title, description mask and text, read-more toggle,
// description tap area, select button, the locked information with its progress bar and levels-left text, the new-
// place caption), and the reveal overlay, front-close overlay, foreground cover and input block above them (hidden).
// The scroll view keeps its content between the first and the last page (no elasticity, no inertia); a
// ScrollSnapHelper sits after it. The per-place colours are filled for the shipped places by their palette.
//
// BuildCarouselViewTree makes the objects under a parent and gives back the root and the parts; the caller adds its
// view component to the root (a class derived from CarouselView), gives it the parts and points the helper at it.
// MakeCarouselViewTemplate does exactly that for a view type. PlaceCardTemplate() is the card the pool instantiates
// (224 x 336 with its glow, background container, frame, card back, icon and inline border). Main thread only.
//
//   Engine::TemplatePtr view = MakeCarouselViewTemplate<Lexaline::Meta::Popup::View>("MetaPopupView");

#include <string>
#include <utility>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Template.h"
#include "_Game/MetaCarousel/CarouselView.h"
#include "_Game/MetaCarousel/ScrollSnapHelper.h"

namespace Lexaline::Meta::Popup {

struct CarouselViewTree {
    Engine::GameObject* root = nullptr;
    CarouselView::Parts parts;
    ScrollSnapHelper* snapHelper = nullptr;
};

// The card template the view's pool instantiates.
Engine::TemplatePtr PlaceCardTemplate();

// Builds the view's objects under `parent` (stretched over it).
CarouselViewTree BuildCarouselViewTree(Engine::GameObject* parent);

// The colours of the shipped places, by palette (the per-place colour maps of the view).
void FillShippedPlaceColors(CarouselView::Parts& parts);

// A template whose instance is the tree with a TView (derived from CarouselView) on its root, its parts set and the
// snap helper pointing at it. The view is not yet initialised: constants first (injection or setters), then
// Initialize().
template <class TView>
Engine::TemplatePtr MakeCarouselViewTemplate(std::string name) {
    return Engine::MakeTemplate(std::move(name), [](Engine::GameObject* parent) {
        CarouselViewTree tree = BuildCarouselViewTree(parent);
        auto* view = tree.root->AddComponent<TView>();
        view->SetParts(tree.parts);
        if (tree.snapHelper) tree.snapHelper->SetView(view);
        return tree.root;
    });
}

}  // namespace Lexaline::Meta::Popup
