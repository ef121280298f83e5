#pragma once
// The carousel tests' world: the shared canvas world (a booted 400 x 800 player stepped in frames of 1/64 s, an
// overlay canvas of scale 1) with a raycaster and an event system, the popup's view tree as the template builds it
// with a CarouselView on it (open, default constants), and a place provider of our own whose stories are lists of
// required level counts. A place is unlocked when its requirement is below the player's current level index.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/EventSystem/EventSystem.h"
#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/EventSystem/PointerScript.h"
#include "Engine/Ui/RectTransform.h"
#include "Tamber/Tools/Localization.h"
#include "_Game/AnimationConstants/MetaPlaceCardBorderAnimationConstants.h"
#include "_Game/AnimationConstants/MetaPopupAnimationConstants.h"
#include "_Game/MetaCarousel/CarouselView.h"
#include "_Game/MetaCarousel/CarouselViewTemplate.h"
#include "_Game/MetaWidgets/PlaceCard.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "tests/support/CanvasFixture.h"
#include "tests/game_metacarousel/StoryProvider.h"

namespace CarouselTest {

// The carousel with the state an opening sets.
class TestView : public Lexaline::Meta::Popup::CarouselView {
public:
    void SetOpen(bool open) { _isOpen = open; }
    void SetAwaitingClaim(bool awaiting) { _isAwaitingClaim = awaiting; }
    void SetUnlockSequenceActive(bool active) { _isUnlockSequenceActive = active; }
};

class CarouselFixture : public Engine::Testing::CanvasFixture {
protected:
    using CarouselView = Lexaline::Meta::Popup::CarouselView;
    using PlaceCard = Lexaline::Meta::Popup::PlaceCard;

    CarouselFixture() {
        root->GetGameObject()->AddComponent<Engine::GraphicRaycaster>();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        Kovrin::Tamber::Tools::Localization::Table english{
            {CarouselView::LEVELS_LEFT_KEY, "<number> levels to the next place"},
            {CarouselView::LOCKED_KEY, "Locked"},
            {CarouselView::READ_MORE_KEY, "Read more"},
            {CarouselView::SHOW_LESS_KEY, "Show less"},
            {"description_long", "A long description that needs far more than the two lines the collapsed mask "
                                   "shows, so that the read-more toggle appears under it and can open it up."}};
        for (int place = 1; place < 20; ++place)
            english["name_" + std::to_string(place)] = "name_" + std::to_string(place);
        Kovrin::Tamber::Tools::Localization::SetTables(
            Kovrin::Tamber::Tools::Localization::Tables{{Kovrin::Tamber::Tools::Language::English, english}});
        auto tree = Lexaline::Meta::Popup::BuildCarouselViewTree(root->GetGameObject());
        view = tree.root->AddComponent<TestView>();
        view->SetParts(tree.parts);
        tree.snapHelper->SetView(view);
        view->SetAnimationConstants(&anim, &border);
        view->SetPlayerLevelDataProvider(&player);
        view->Initialize();
        view->SetOpen(true);
        Engine::Canvas::ForceUpdateCanvases();
    }
    ~CarouselFixture() override { Kovrin::Tamber::Tools::Localization::ResetForTesting(); }

    // One story of places with these requirements, shown from `startPage`, and one frame (the scroll view reports
    // moves from its second frame on).
    void Spawn(const std::vector<int>& requirements, int startPage = 0) {
        provider = std::make_unique<StoryProvider>(player, StoryProvider::StoriesOf({requirements}));
        provider->currentPlace = 1;
        view->SpawnCards(provider.get(), startPage, 1);
        Frames(1);
    }

    float Step() const { return view->Layout().StepWidth; }
    float ContentX() const { return view->GetParts().content->AnchoredPosition().x; }
    // Moves the content to a fractional page as a drag would (the scroll view reports it in its late update).
    void ScrollTo(float page) {
        view->GetParts().content->SetAnchoredPositionX(-Step() * page);
        Frames(1);
    }
    // The pages the active pooled cards show, in increasing order.
    std::vector<int> ShownPages() const {
        std::vector<int> pages;
        for (PlaceCard* card : view->CardPool())
            if (card->GetGameObject()->ActiveSelf()) pages.push_back(card->DataIndex());
        std::sort(pages.begin(), pages.end());
        return pages;
    }
    // A horizontal drag on the cards from the screen's middle, `dx` pixels, over `frames` moves.
    void Drag(float dx, int frames = 8) {
        const Engine::Vector2 from{200, 518};
        Engine::PointerScript script;
        script.Press(from).MoveTo({from.x + dx, from.y}, frames).Release();
        script.Run([this] { Frames(1); });
    }

    Lexaline::AnimationConstants::MetaPopupAnimationConstants anim;
    Lexaline::AnimationConstants::MetaPlaceCardBorderAnimationConstants border;
    FakePlayer player;
    std::unique_ptr<StoryProvider> provider;
    TestView* view = nullptr;
};

}  // namespace CarouselTest
