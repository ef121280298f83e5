// The select transition layer on the manual clock: the forward zoom's numbers and timeline, the unscaled fade-out,
// the reverse zoom from the long-press point into the carousel slot, and zooms cut short.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Ui/CanvasGroup.h"
#include "_Game/AnimationConstants/MetaPopupAnimationConstants.h"
#include "_Game/MetaWidgets/PlaceCard.h"
#include "_Game/MetaWidgets/SelectTransitionView.h"
#include "tests/game_metawidgets/MetaWidgetsFixture.h"

namespace MetaWidgetsTest {
namespace {

using Lexaline::Meta::Popup::PlaceCard;
using Lexaline::Meta::Popup::SelectTransitionView;
using Lexaline::Meta::Popup::SelectZoomPlan;

// The scale is the layer height divided by the card's height times its own scale: 800 / (200 * 2)
// = 2. The width is raised to layer width / scale when the scaled card would be too narrow: 100 *
// 2 is below 400, so it becomes 200. A flare needs a scale above 1 and an active frame.
TEST(SelectZoomPlanTest, ScaleWidthAndFlareTable) {
    const Engine::Vector2 layer{400, 800};
    const float d = 0.7f;
    struct Case {
        const char* name;
        Engine::Vector2 card;
        float scaleY;
        bool frame;
        float scale, width;
        bool widen, flare;
        // Both expected lengths fit scale * d * 0.6 / (scale - 1): a scale of 2 gives 1.2 * d, a
        // scale of 4 gives 0.8 * d. At a scale of 1 this would divide by zero, which is why a card
        // without a flare must get 0.
        float flareDuration;
    };
    const std::vector<Case> cases = {
        {"already fills the height: no flare, no hold", {400, 800}, 1, true, 1, 400, false, false, 0},
        {"fills the height but not the width: widened to W/s", {100, 400}, 1, true, 2, 200, true, true, 1.2f * d},
        {"wide enough: width kept", {300, 400}, 1, true, 2, 300, false, true, 1.2f * d},
        {"the card's own scale counts", {200, 200}, 2, true, 2, 200, false, true, 1.2f * d},
        {"s = 4", {100, 200}, 1, true, 4, 100, false, true, 4 * d * 0.6f / 3},
        {"no active frame: no flare", {100, 400}, 1, false, 2, 200, true, false, 0},
        {"zero height: scale 1", {100, 0}, 1, true, 1, 400, true, false, 0},
        {"taller than the layer: shrinks, no flare", {400, 1600}, 1, true, 0.5f, 800, true, false, 0},
    };
    for (const auto& c : cases) {
        const auto plan = SelectZoomPlan::Make(layer, c.card, c.scaleY, d, c.frame);
        EXPECT_FLOAT_EQ(plan.Scale, c.scale) << c.name;
        EXPECT_FLOAT_EQ(plan.TargetWidth, c.width) << c.name;
        EXPECT_EQ(plan.Widen, c.widen) << c.name;
        EXPECT_EQ(plan.Flare, c.flare) << c.name;
        EXPECT_NEAR(plan.FlareDuration, c.flareDuration, 1e-5) << c.name;
    }
}

class SelectTransitionTest : public MetaWidgetsFixture {
protected:
    // Wires the view by hand, without a context. Initialize comes after the container, the group
    // and the constants are set, and leaves the container hidden until a transition starts.
    SelectTransitionTest() {
        layer = Place("SelectTransition", {0, 0}, {400, 800});
        group = layer->GetGameObject()->AddComponent<Engine::CanvasGroup>();
        container = Place("CardContainer", {0, 0}, {400, 800}, layer);
        // The overlay stands beside the layer and not inside it, so it survives when a test
        // destroys the layer and its alpha can still be read.
        overlay = Place("Overlay", {0, 0}, {400, 800})->GetGameObject()->AddComponent<Engine::CanvasGroup>();
        view = layer->GetGameObject()->AddComponent<SelectTransitionView>();
        view->SetCardContainer(container);
        view->SetCanvasGroup(group);
        view->SetAnimationConstants(&anim);
        view->Initialize();
    }

    // A background container of `size` in a carousel slot, centred on the screen, with its artwork (parallax scale
    // 1.1) and an active frame.
    Engine::RectTransform* SourceCard(Engine::Vector2 size) {
        Engine::RectTransform* slot = Place("Slot", {200 - size.x / 2, 400 - size.y / 2}, size);
        Engine::RectTransform* card = Place("BackgroundContainer", {0, 0}, size, slot);
        // The enlarged artwork lets the test see that the zoom brings it back to a scale of 1.
        Place("BackgroundImage", {0, 0}, size, card)->SetLocalScale(1.1f);
        // Remembers the frame of the latest card only; a second call replaces the pointer.
        frame = Place("FrameImage", {0, 0}, size, card);
        return card;
    }

    // A standalone card of 200 x 300 whose background container is 160 x 200.
    PlaceCard* ReverseCard() {
        Engine::RectTransform* cardRect = Place("Card", {0, 0}, {200, 300});
        Engine::RectTransform* back = Place("BackgroundContainer", {20, 50}, {160, 200}, cardRect);
        Engine::RectTransform* art = Place("BackgroundImage", {0, 0}, {160, 200}, back);
        auto* card = cardRect->GetGameObject()->AddComponent<PlaceCard>();
        PlaceCard::Parts parts;
        // Only the artwork is handed over. The container is not named in the parts, yet
        // BackgroundContainer() has to return the artwork's parent.
        parts.backgroundImage = art->GetGameObject()->AddComponent<Engine::Image>();
        card->SetParts(std::move(parts));
        return card;
    }

    // Averages two opposite corners, which gives the centre in world space whatever the pivot is.
    static Engine::Vector3 Centre(const Engine::RectTransform* rect) {
        const auto c = rect->GetWorldCorners();
        return (c[0] + c[2]) * 0.5f;
    }

    Lexaline::AnimationConstants::MetaPopupAnimationConstants anim;
    Engine::RectTransform* layer = nullptr;
    Engine::RectTransform* container = nullptr;
    Engine::RectTransform* frame = nullptr;
    Engine::CanvasGroup* group = nullptr;
    Engine::CanvasGroup* overlay = nullptr;
    SelectTransitionView* view = nullptr;
    int completed = 0;
};

TEST_F(SelectTransitionTest, ForwardZoomScalesFlaresHoldsThenFadesOutOnUnscaledTime) {
    // The times below are built on this default, so the test stops here if it changes and does not
    // fail later with confusing numbers.
    ASSERT_FLOAT_EQ(anim.SelectScaleDuration(), 0.7f);
    EXPECT_FALSE(container->GetGameObject()->ActiveSelf());
    Engine::RectTransform* card = SourceCard({100, 400});  // s = 2, widened to 200
    view->PlayTransition(card, overlay, [this] { ++completed; });
    // The card itself is moved out of its slot into the layer; no copy is zoomed.
    EXPECT_EQ(card->ParentRect(), container);
    EXPECT_TRUE(container->GetGameObject()->ActiveSelf());
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_TRUE(group->BlocksRaycasts());
    EXPECT_NEAR(view->LastPlan().FlareDuration, 1.2 * 0.7, 1e-5);

    // 0.05 s after the zoom's end the card has its final scale, width and position, while the
    // frame has only begun to grow from 1 to 1.6.
    Seconds(0.75);  // the zoom is over, the flare runs
    EXPECT_NEAR(card->LocalScale().x, 2, 1e-4);
    EXPECT_NEAR(card->SizeDelta().x, 200, 1e-3);
    EXPECT_NEAR(card->AnchoredPosition().x, 0, 1e-3);
    EXPECT_NEAR(card->GetGameObject()->FindChild("BackgroundImage")->GetComponent<Engine::RectTransform>()
                    ->LocalScale().x, 1, 1e-4);
    EXPECT_GT(frame->LocalScale().x, 1);
    EXPECT_LT(frame->LocalScale().x, 1.6f);

    // The clock is at 0.75 + 1.24 = 1.99 s. The flare ended at 0.7 + 0.84 = 1.54 s and the hold of
    // 0.5 s lasts until 2.04 s, so nothing may have faded yet.
    Seconds(0.84 + 0.4);  // flare done, holding
    EXPECT_NEAR(frame->LocalScale().x, 1.6, 1e-4);
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_EQ(overlay->Alpha(), 1);

    // 2.115 s lies inside the fade from 2.04 to 2.24 s.
    Seconds(0.125);  // hold over: the overlay is cleared and the fade-out runs, on unscaled time
    EXPECT_EQ(overlay->Alpha(), 0);
    EXPECT_TRUE(view->IsFadingOut());
    // With the time scale at 0 a fade on scaled time would stand still and completed would stay 0.
    // The scale is set back before the checks, so a failing one cannot leave time stopped.
    Engine::Time::SetTimeScale(0);
    Seconds(0.25);
    Engine::Time::SetTimeScale(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_FALSE(container->GetGameObject()->ActiveSelf());
}

TEST_F(SelectTransitionTest, ACardThatAlreadyFillsTheHeightHasNoFlareAndNoHold) {
    Engine::RectTransform* card = SourceCard({400, 800});
    view->PlayTransition(card, nullptr, [this] { ++completed; });
    // Zoom and fade take 0.7 + 0.2 s and 0.05 s is spare. A flare or the hold of 0.5 s would push
    // the end past this point. The null overlay also shows that a transition works without one.
    Seconds(0.7 + 0.2 + 0.05);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(frame->LocalScale().x, 1);
}

TEST_F(SelectTransitionTest, ReverseZoomStartsAtTheLayerCentreForAZeroPointAndLandsInTheSlot) {
    PlaceCard* card = ReverseCard();
    const Engine::Vector3 landing{120, 300, 0};
    int zoomed = 0;
    // The press point (0, 0, 0) counts as no point given, so the zoom starts at the layer's centre
    // (200, 400). The start pose is read before any frame runs, so it has to be set inside this
    // call.
    view->PlayReverseTransition(card, {0, 0, 0}, landing, 1.25f, 0.5f, [&] { ++zoomed; });
    Engine::RectTransform* back = card->BackgroundContainer();
    const Engine::Vector3 start = Centre(back);
    EXPECT_NEAR(start.x, 200, 1e-3);
    EXPECT_NEAR(start.y, 400, 1e-3);
    // The background covers the layer height (800 / 200 = 4) times the start factor.
    EXPECT_NEAR(Engine::RectTransform::Of(card->GetGameObject())->LocalScale().x, 4 * 1.25, 1e-4);
    EXPECT_EQ(view->ActiveReverseCard(), card);

    Seconds(0.5 + 0.05);
    EXPECT_EQ(zoomed, 1);
    EXPECT_NEAR(Engine::RectTransform::Of(card->GetGameObject())->LocalScale().x, 1, 1e-4);
    EXPECT_NEAR(Centre(back).x, landing.x, 1e-2);
    EXPECT_NEAR(Centre(back).y, landing.y, 1e-2);
    EXPECT_NEAR(back->GetGameObject()->FindChild("BackgroundImage")->GetComponent<Engine::RectTransform>()
                    ->LocalScale().x, anim.ParallaxScale(), 1e-4);

    // The end of the zoom leaves the card alive. It is FinishReverseTransition that destroys it
    // and hides the layer, and the handle must be empty right after the call, without a frame.
    Engine::WeakHandle<PlaceCard> weak(card);
    view->FinishReverseTransition();
    EXPECT_FALSE(weak);
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_FALSE(container->GetGameObject()->ActiveSelf());
}

TEST_F(SelectTransitionTest, AReverseStartedDuringAForwardZoomKillsBothForwardTweens) {
    // The second time is 2.09 s, within the fade from 2.04 to 2.24 s. Each round builds a new
    // source card and a new reverse card.
    for (double at : {0.3, 0.7 + 0.84 + 0.5 + 0.05}) {  // during the zoom, during the fade-out
        view->PlayTransition(SourceCard({100, 400}), overlay, [this] { ++completed; });
        Seconds(at);
        ASSERT_TRUE(view->IsZooming() || view->IsFadingOut()) << at;
        int zoomed = 0;
        view->PlayReverseTransition(ReverseCard(), {100, 100, 0}, {200, 400, 0}, 1, 0.5f, [&] { ++zoomed; });
        EXPECT_FALSE(view->IsZooming()) << at;
        EXPECT_FALSE(view->IsFadingOut()) << at;
        // In the second round the fade had already lowered the alpha, so the reverse zoom has to
        // set it back to 1.
        EXPECT_EQ(group->Alpha(), 1) << at;
        // Long enough for the rest of the forward timeline too: a forward tween left alive would
        // raise completed. The callback refers to the local zoomed, so the wait has to stay inside
        // this round.
        Seconds(3);
        EXPECT_EQ(zoomed, 1) << at;
        EXPECT_EQ(completed, 0) << at;
        EXPECT_EQ(container->GetGameObject()->ChildCount(), 1u) << at;  // only the reverse card
        // Clears the reverse card away, so that the next round starts from an idle layer.
        view->FinishReverseTransition();
    }
}

TEST_F(SelectTransitionTest, DestroyedDuringAZoomNoCallbackRuns) {
    view->PlayTransition(SourceCard({100, 400}), overlay, [this] { ++completed; });
    Seconds(0.3);
    Engine::Object::Destroy(layer->GetGameObject());
    Seconds(3);
    EXPECT_EQ(completed, 0);
    // The overlay is cleared only when the hold ends, at 2.04 s. The layer was destroyed at 0.3 s,
    // so a value of 0 here would mean that the dead zoom had carried on.
    EXPECT_EQ(overlay->Alpha(), 1);
    EXPECT_TRUE(logs.Texts(Engine::LogType::Exception).empty());
}

}  // namespace
}  // namespace MetaWidgetsTest
