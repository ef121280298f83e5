// The place carousel on the manual clock: the pool and its recycling, the scale and dim by distance, snapping and
// dragging through the event system, the information and colours that follow the scroll, the locked place's
// progress, the read-more toggle and the select button.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Widgets/ScrollRect.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/CommonComponents/ProgressBar.h"
#include "_Game/MetaWidgets/PageIndicator.h"
#include "_Game/MetaWidgets/ParallaxEffect.h"
#include "tests/game_metacarousel/CarouselFixture.h"

namespace CarouselTest {
namespace {

using Engine::Color;

class CarouselViewTest : public CarouselFixture {
protected:
    CarouselViewTest() { player.level = 1000; }  // every place unlocked unless a test says otherwise

    std::string Title() const { return view->GetParts().titleText->Text(); }
    float InfoAlpha() const { return view->GetParts().placeInfoCanvasGroup->Alpha(); }
    float Fraction() const { return -ContentX() / Step(); }
    // Press and move without releasing, then the release where the finger is.
    void DragWithoutRelease(float dx) {
        Engine::PointerScript script;
        script.Press(dragStart).MoveTo({dragStart.x + dx, dragStart.y}, static_cast<int>(std::fabs(dx)));
        script.Run([this] { Frames(1); });
        releaseAt = script.Position();
    }
    void Release() {
        Engine::PointerScript script;
        script.ReleaseAt(releaseAt);
        script.Run([this] { Frames(1); });
    }

    const Engine::Vector2 dragStart{200, 518};
    Engine::Vector2 releaseAt{};
};

TEST_F(CarouselViewTest, ThePoolHoldsAtMostFiveCardsLaidOutOnTheContent) {
    struct Case {
        int places;
        int pool;
    };
    for (const Case c : {Case{1, 1}, Case{3, 3}, Case{9, 5}}) {
        const int before = view->CardsInstantiated();
        Spawn(std::vector<int>(static_cast<std::size_t>(c.places), 0));
        Frames(1);
        EXPECT_EQ(view->PoolCount(), c.pool) << c.places;
        EXPECT_EQ(view->CardsInstantiated() - before, c.pool) << c.places;
        EXPECT_FLOAT_EQ(view->Layout().SidePadding, 88);  // (400 - 224) / 2
        EXPECT_FLOAT_EQ(Step(), 251);
        EXPECT_FLOAT_EQ(view->GetParts().content->GetRect().width, 176 + 224.0f * c.places + 27.0f * (c.places - 1));
        for (std::size_t slot = 0; slot < view->CardRects().size(); ++slot) {
            const int page = view->CardPool()[slot]->DataIndex();
            if (page < 0) continue;
            EXPECT_FLOAT_EQ(view->CardRects()[slot]->AnchoredPosition().x, 88 + 112 + 251.0f * page);
            EXPECT_EQ(view->CardRects()[slot]->SizeDelta(), (Engine::Vector2{224, 336}));
        }
    }
}

TEST_F(CarouselViewTest, CardsScaleDimAndLoseTheirGlowByDistanceAndOnlyTheFrontOneDrifts) {
    Spawn({0, 0, 0, 0, 0}, 2);
    Frames(30);  // the front glow's flare has ended
    const float t = 251.0f / (400 * 1.24f);
    for (std::size_t slot = 0; slot < view->CardPool().size(); ++slot) {
        PlaceCard* card = view->CardPool()[slot];
        const int distance = std::abs(card->DataIndex() - 2);
        const float scale = view->CardRects()[slot]->LocalScale().x;
        SCOPED_TRACE(card->DataIndex());
        if (distance == 0) {
            EXPECT_FLOAT_EQ(scale, 1);
            EXPECT_FLOAT_EQ(card->CurrentDimAlpha(), 0);
            EXPECT_FLOAT_EQ(card->GetGlowAlpha(), 1);
        } else {
            EXPECT_NEAR(scale, 1 - 0.15f * std::min(1.0f, distance * t), 1e-5f);
            EXPECT_NEAR(card->CurrentDimAlpha(), 0.9f, 1e-5f);  // 2t >= 1 already for the neighbours
            EXPECT_FLOAT_EQ(card->GetGlowAlpha(), 0);
        }
        EXPECT_EQ(view->CardRects()[slot]->LocalScale().z, 1);
        ASSERT_NE(card->Parallax(), nullptr);
        EXPECT_EQ(card->Parallax()->IsActive(), distance == 0);
    }
    // A quarter page towards page 3: the front card is dimmed by 2t of the way.
    ScrollTo(2.25f);
    PlaceCard* front = view->FindCardByDataIndex(2);
    const float u = std::min(1.0f, 2 * (0.25f * 251) / (400 * 1.24f));
    EXPECT_NEAR(front->CurrentDimAlpha(), u * 0.9f, 1e-4f);
    EXPECT_LE(front->GetGlowAlpha(), 1 - u + 1e-5f);
}

TEST_F(CarouselViewTest, AnAnimatedSnapTakesTheSnapDurationPerPage) {
    Spawn(std::vector<int>(9, 0), 1);
    struct Case {
        int to;
        int framesUnder;  // frames still snapping at the end
    };
    // 0.9 s = 57.6 frames of 1/64 s, 0.3 s = 19.2 frames.
    for (const Case c : {Case{4, 57}, Case{5, 19}}) {
        const float duration = view->SnapToPage(c.to, true);
        EXPECT_FLOAT_EQ(duration, c.to == 4 ? 0.9f : 0.3f);
        EXPECT_TRUE(view->IsScrollDrivenTransitionActive());
        Frames(c.framesUnder);
        EXPECT_TRUE(view->IsSnapping()) << c.to;
        EXPECT_GT(ContentX(), -Step() * c.to) << c.to;
        Frames(1);
        EXPECT_FALSE(view->IsSnapping()) << c.to;
        EXPECT_FLOAT_EQ(ContentX(), -Step() * c.to);
        EXPECT_FALSE(view->IsScrollDrivenTransitionActive());
        EXPECT_EQ(view->RenderedPlaceInfoPage(), c.to);
        EXPECT_EQ(Title(), "name_" + std::to_string(c.to + 1));
        EXPECT_EQ(view->GetParts().pageIndicator->CurrentProgress(), static_cast<float>(c.to));
    }
    EXPECT_FLOAT_EQ(view->SnapToPage(1, true, 0.5f), 0.5f);  // an override
    EXPECT_FLOAT_EQ(view->SnapToPage(2, false), 0);
    EXPECT_FLOAT_EQ(ContentX(), -Step() * 2);
}

TEST_F(CarouselViewTest, ADragUnderTheThresholdDoesNotMoveTheCarousel) {
    Spawn(std::vector<int>(5, 0), 2);
    Frames(2);
    // The event system begins the drag 10 pixels from the press; the helper then wants 10 more.
    DragWithoutRelease(-19);
    EXPECT_FLOAT_EQ(ContentX(), -Step() * 2);
    EXPECT_TRUE(view->GetParts().scrollRect->Enabled() == false);  // held back until the threshold
    Release();
    Frames(30);
    EXPECT_FLOAT_EQ(ContentX(), -Step() * 2);
    EXPECT_EQ(view->CurrentPage(), 2);
    EXPECT_TRUE(view->GetParts().scrollRect->Enabled());
    EXPECT_FALSE(view->IsScrollDrivenTransitionActive());  // a tap leaves the select button live
}

TEST_F(CarouselViewTest, WithoutAThresholdTheScrollViewTakesTheDragAtOnce) {
    anim.SetDragThreshold(0);
    Spawn(std::vector<int>(5, 0), 2);
    Frames(2);
    DragWithoutRelease(-19);
    EXPECT_LT(ContentX(), -Step() * 2);  // the content follows from the engine's own drag start on
    EXPECT_TRUE(view->GetParts().scrollRect->Enabled());
    EXPECT_TRUE(view->IsScrollDrivenTransitionActive());
    Release();
    Frames(30);
    EXPECT_EQ(view->CurrentPage(), 2);
    EXPECT_FLOAT_EQ(ContentX(), -Step() * 2);
}

TEST_F(CarouselViewTest, AReleaseSnapsOnePageOnceTheDragPassedTheBiasHoweverFarItWent) {
    struct Case {
        float dx;          // finger travel (negative: towards later pages)
        float minF, maxF;  // where the content was at the release, in pages from page 2
        int page;          // where it settles
    };
    const Case cases[] = {
        {-80, 0.2f, 0.2499f, 2},   // just under the bias: back
        {-86, 0.25f, 0.3f, 3},     // at or above it: one page
        {-390, 1.3f, 1.6f, 3},     // far: still one page
        {86, -0.3f, -0.25f, 1},    // the other way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        Spawn(std::vector<int>(6, 0), 2);
        Frames(2);
        DragWithoutRelease(c.dx);
        const float moved = Fraction() - 2;
        EXPECT_GE(moved, c.minF);
        EXPECT_LE(moved, c.maxF);
        EXPECT_TRUE(view->IsScrollDrivenTransitionActive());
        Release();
        EXPECT_EQ(view->CurrentPage(), c.page);
        Frames(40);
        EXPECT_FLOAT_EQ(ContentX(), -Step() * c.page);
        EXPECT_EQ(view->RenderedPlaceInfoPage(), c.page);
        EXPECT_FLOAT_EQ(InfoAlpha(), 1);
    }
}

TEST_F(CarouselViewTest, AOnePlaceStoryNeverSnapsAwayAndItsSelectButtonStaysLive) {
    Spawn({0});
    Frames(2);
    int selected = -1;
    view->OnPlaceSelected.AddLambda([&](int place) { selected = place; });
    DragWithoutRelease(-200);
    Release();
    Frames(30);
    EXPECT_FLOAT_EQ(ContentX(), 0);
    EXPECT_EQ(view->CurrentPage(), 0);
    EXPECT_FALSE(view->IsScrollDrivenTransitionActive());
    view->HandleSelectClicked();
    EXPECT_EQ(selected, 1);
}

TEST_F(CarouselViewTest, WithTheDescriptionExpandedADragStopsAtTheLastUnlockedPage) {
    player.level = 10;
    Spawn({0, 0, 0, 50, 60}, 2);  // pages 0-2 unlocked
    provider->GetStory(1)->Places->at(2)->DescriptionLocalizationKey = "description_long";
    view->UpdatePlaceInfo(2);
    ASSERT_TRUE(view->CurrentDescriptionOverflows());
    view->HandleReadMoreClicked();
    Seconds(0.5);
    ASSERT_TRUE(view->IsReadMoreExpanded());
    DragWithoutRelease(-300);
    Release();
    Frames(40);
    EXPECT_EQ(view->CurrentPage(), 2);
    EXPECT_FLOAT_EQ(ContentX(), -Step() * 2);

    view->HandleReadMoreClicked();  // collapse
    Seconds(0.5);
    ASSERT_FALSE(view->IsReadMoreExpanded());
    DragWithoutRelease(-300);
    Release();
    Frames(40);
    EXPECT_EQ(view->CurrentPage(), 3);
}

TEST_F(CarouselViewTest, RecyclingRoundsAnExactHalfPageToEven) {
    Spawn(std::vector<int>(9, 0));
    EXPECT_EQ(ShownPages(), (std::vector<int>{0, 1, 2}));
    ScrollTo(2.5f);
    EXPECT_EQ(ShownPages(), (std::vector<int>{0, 1, 2, 3, 4}));  // centre 2, not 3
    ScrollTo(3.5f);
    EXPECT_EQ(ShownPages(), (std::vector<int>{2, 3, 4, 5, 6}));  // centre 4
    for (std::size_t slot = 0; slot < view->CardRects().size(); ++slot)
        EXPECT_FLOAT_EQ(view->CardRects()[slot]->AnchoredPosition().x,
                        88 + 112 + 251.0f * view->CardPool()[slot]->DataIndex());
}

TEST_F(CarouselViewTest, ACardIsSetUpOnlyWhenItsSlotChangesPage) {
    Spawn(std::vector<int>(9, 0));
    std::vector<int> pages;
    for (PlaceCard* card : view->CardPool()) pages.push_back(card->DataIndex());
    int changes = 3;  // the first window
    EXPECT_EQ(view->CardSetups(), changes);
    const auto scrollTo = [&](float page) {
        ScrollTo(page);
        for (std::size_t slot = 0; slot < pages.size(); ++slot) {
            const int now = view->CardPool()[slot]->DataIndex();
            if (now != pages[slot]) ++changes;
            pages[slot] = now;
        }
    };
    for (float page = 0; page <= 8.0f; page += 0.125f) scrollTo(page);  // end to end in small moves
    EXPECT_EQ(view->CardSetups(), 9);                                    // once per page
    for (float page = 8; page >= 0; page -= 0.125f) scrollTo(page);
    EXPECT_EQ(view->CardSetups(), 13);  // pages 3, 2, 1, 0 come back
    EXPECT_EQ(view->CardSetups(), changes);
    scrollTo(0.3f);
    scrollTo(0.1f);
    EXPECT_EQ(view->CardSetups(), 13);  // moving within the window reloads nothing
    EXPECT_EQ(view->CardsInstantiated(), 5);
}

TEST_F(CarouselViewTest, TheInformationFadesWithTheScrollAndTheColoursBlend) {
    auto parts = view->GetParts();
    parts.overlayColors = {{1, {1, 0, 0, 1}}, {2, {0, 0, 1, 1}}, {3, {0, 1, 0, 1}}};
    parts.pageIndicatorColors = {{1, {0, 0, 0, 1}}, {2, {1, 1, 1, 1}}, {3, {1, 1, 1, 1}}};
    view->SetParts(parts);
    Spawn({0, 0, 0});
    view->OnBeginDragFromScroll();
    struct Case {
        float page;
        const char* title;
        float alpha;
    };
    for (const Case c : {Case{0.25f, "name_1", 0.5f}, Case{0.5f, "name_1", 0}, Case{0.75f, "name_2", 0.5f}}) {
        ScrollTo(c.page);
        EXPECT_EQ(Title(), c.title) << c.page;
        EXPECT_NEAR(InfoAlpha(), c.alpha, 1e-4f) << c.page;
        const Color backdrop = parts.overlayImage->GetColor();
        EXPECT_NEAR(backdrop.r, 1 - c.page, 1e-4f) << c.page;
        EXPECT_NEAR(backdrop.b, c.page, 1e-4f) << c.page;
        EXPECT_NEAR(parts.pageIndicator->UnselectedColor().r, c.page, 1e-4f) << c.page;
        EXPECT_NEAR(parts.pageIndicator->CurrentProgress(), c.page, 1e-4f);
    }
}

TEST_F(CarouselViewTest, DuringTheUnlockSequenceASnapTweensTheColoursAndLeavesTheInformation) {
    auto parts = view->GetParts();
    parts.overlayColors = {{1, {1, 0, 0, 1}}, {2, {0, 0, 1, 1}}};
    parts.textColors = {{1, {1, 1, 1, 1}}, {2, {0, 1, 0, 1}}};
    view->SetParts(parts);
    Spawn({0, 0});
    const std::string before = Title();
    view->SetUnlockSequenceActive(true);
    view->SnapToPage(1, true);
    Frames(10);  // part of the way: the backdrop is tweened, not blended by the scroll
    const Color mid = parts.overlayImage->GetColor();
    EXPECT_GT(mid.b, 0);
    EXPECT_LT(mid.b, 1);
    Seconds(0.6);  // the snap (0.3 s) and the glow's flare (0.35 s) have ended
    EXPECT_EQ(parts.overlayImage->GetColor(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(parts.pageIndicator->SelectedColor(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(view->CurrentOverlayColor(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(Title(), before);  // the unlock sequence shows the information itself
    EXPECT_FALSE(view->IsScrollDrivenTransitionActive());
    EXPECT_FLOAT_EQ(view->FindCardByDataIndex(1)->GetGlowAlpha(), 1);  // the front glow flared
}

TEST_F(CarouselViewTest, ALockedPlaceShowsItsLevelsLeftAndBar) {
    struct Case {
        std::vector<int> requirements;
        int level;
        int page;
        const char* text;
        float bar;
    };
    const Case cases[] = {
        {{20, 30}, 25, 1, "6 levels to the next place", 0.4f},
        {{20, 30}, 30, 1, "1 level to the next place", 0.9f},  // exactly one: singular
        {{20, 20}, 10, 1, "11 levels to the next place", 0},   // no span between the places: an empty bar
        // A new player (level index 1, nothing won) before a first place of 4: the explore tile's
        // max(1, 4 - 1 + 1) = 4, the same count.
        {{4}, 1, 0, "4 levels to the next place", 0},
    };
    for (const Case& c : cases) {
        player.level = c.level;
        Spawn(c.requirements, c.page);
        SCOPED_TRACE(c.text);
        const auto& p = view->GetParts();
        EXPECT_EQ(Title(), "Locked");
        EXPECT_EQ(p.levelsLeftText->Text(), c.text);
        EXPECT_NEAR(p.progressBar->Progress(), c.bar, 1e-5f);
        EXPECT_TRUE(p.lockedInfoContainer->ActiveSelf());
        EXPECT_FALSE(p.selectButton->ButtonEnabled());
        EXPECT_FALSE(p.descriptionText->Label()->Enabled());
        EXPECT_FALSE(p.readMoreButton->GetGameObject()->ActiveSelf());
    }
}

TEST_F(CarouselViewTest, ReadMoreMovesTheLayoutAndHandsTheSelectButtonOver) {
    Spawn({0, 0});
    provider->GetStory(1)->Places->at(0)->DescriptionLocalizationKey = "description_long";
    view->UpdatePlaceInfo(0);
    const auto& p = view->GetParts();
    ASSERT_TRUE(p.readMoreButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(p.readMoreText->Text(), "Read more");
    const Engine::Vector2 holder = p.cardHolderRoot->AnchoredPosition();
    const Engine::Vector2 mask = p.descriptionMaskRoot->SizeDelta();
    view->ResetReadMoreLayoutImmediate();  // as an opening does: the collapsed layout is captured
    Engine::RectTransform* close = Place("CloseButton", {350, 750}, {40, 40});
    view->SetCloseButtonImage(close->GetGameObject()->AddComponent<Engine::Image>());  // after the layout was captured
    const Engine::Vector2 closeAt = close->AnchoredPosition();
    int expanded = -1;
    view->OnReadMoreExpanded.AddLambda([&](int place) { expanded = place; });

    view->HandleDescriptionTapped();
    EXPECT_EQ(expanded, 1);
    EXPECT_TRUE(view->IsScrollLocked());
    Frames(10);
    view->HandleReadMoreClicked();  // ignored while it moves
    Seconds(0.4);
    EXPECT_TRUE(view->IsReadMoreExpanded());
    EXPECT_FALSE(view->IsScrollLocked());
    EXPECT_FLOAT_EQ(p.cardHolderRoot->AnchoredPosition().y, holder.y + 80);
    EXPECT_FLOAT_EQ(p.descriptionMaskRoot->SizeDelta().y, mask.y + 80);
    EXPECT_FLOAT_EQ(close->AnchoredPosition().y, closeAt.y + 80);
    EXPECT_FLOAT_EQ(p.selectButtonCanvasGroup->Alpha(), 0);
    EXPECT_FALSE(p.selectButtonCanvasGroup->BlocksRaycasts());
    EXPECT_EQ(p.readMoreText->Text(), "Show less");
    EXPECT_EQ(p.readMoreButton->GetGameObject()->GetComponent<Engine::Image>()->RaycastPadding(),
              (Engine::Vector4{-80, -120, -80, -30}));
    EXPECT_TRUE(p.scrollRect->Enabled());
    view->HandleDescriptionTapped();  // already expanded: nothing
    EXPECT_FALSE(view->IsReadMoreSequenceActive());

    view->HandleReadMoreClicked();
    Seconds(0.4);
    EXPECT_FALSE(view->IsReadMoreExpanded());
    EXPECT_EQ(p.cardHolderRoot->AnchoredPosition(), holder);
    EXPECT_EQ(p.descriptionMaskRoot->SizeDelta(), mask);
    EXPECT_EQ(close->AnchoredPosition(), closeAt);
    EXPECT_FLOAT_EQ(p.selectButtonCanvasGroup->Alpha(), 1);
    EXPECT_TRUE(p.selectButtonCanvasGroup->BlocksRaycasts());
    EXPECT_EQ(p.readMoreText->Text(), "Read more");

    // A reset in the middle of an expansion puts the collapsed layout back at once.
    view->HandleReadMoreClicked();
    Frames(8);
    view->ResetReadMoreLayoutImmediate();
    EXPECT_EQ(p.cardHolderRoot->AnchoredPosition(), holder);
    EXPECT_FALSE(view->IsReadMoreExpanded());
    EXPECT_FALSE(view->IsReadMoreSequenceActive());
    Seconds(0.4);
    EXPECT_EQ(p.cardHolderRoot->AnchoredPosition(), holder);
}

TEST_F(CarouselViewTest, TheSelectButtonRaisesTheFrontPlaceUnlessTheCarouselMoves) {
    Spawn({0, 0, 0}, 1);
    Frames(2);
    std::vector<int> selected;
    view->OnPlaceSelected.AddLambda([&](int place) { selected.push_back(place); });
    Engine::PointerScript tap;
    tap.Press({200, 128}).Release();  // the select button under the information
    tap.Run([this] { Frames(1); });
    EXPECT_EQ(selected, (std::vector<int>{2}));
    view->SnapToPage(2, true);
    view->HandleSelectClicked();  // during the snap
    Seconds(0.5);
    view->HandleSelectClicked();
    view->SetOpen(false);
    view->HandleSelectClicked();
    EXPECT_EQ(selected, (std::vector<int>{2, 3}));
}

TEST_F(CarouselViewTest, AViewDestroyedDuringASnapGetsNoCallback) {
    Spawn(std::vector<int>(9, 0));
    view->SnapToPage(6, true);
    view->HandleReadMoreClicked();
    Frames(3);
    Engine::Object::Destroy(view->GetGameObject());
    Frames(60);  // the address sanitizer would catch a call into the destroyed view
    EXPECT_TRUE(logs.Texts(Engine::LogType::Error).empty());
    EXPECT_TRUE(logs.Texts(Engine::LogType::Exception).empty());
}

}  // namespace
}  // namespace CarouselTest
