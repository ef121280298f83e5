// The hint button view from its procedural template: the badge's count and width, the price at 0 hints with the icon
// raised, tutorial mode freezing the badge while the price label follows, the highlight, and the view's raise.

#include <gtest/gtest.h>

#include "_Game/HintGameplay/Press/HintButtonView.h"
#include "tests/game_hint/PressFixture.h"

namespace HintTesting {
namespace {

using Hint::HintButton;
using Hint::HintCoinPriceLabel;

class HintButtonViewTest : public HintEngineTest {
protected:
    // The separate price label is built by hand under the view's object and handed over with the
    // view's own button and canvas group. Parts and services are set here, but Initialize is left
    // to the tests because each sets its amounts first.
    HintButtonViewTest() {
        Engine::GameObject* object = Hint::View::CreateTemplate()->Instantiate(nullptr);
        view = object->GetComponent<Hint::View>();
        auto* labelObject = Engine::RectTransform::Create("PriceLabel", Engine::RectTransform::Of(object));
        auto* text = labelObject->GetGameObject()->AddComponent<Engine::Text>();
        label = labelObject->GetGameObject()->AddComponent<HintCoinPriceLabel>();
        label->SetParts(text, {});
        view->SetParts(view->Button(), label, object->GetComponent<Engine::CanvasGroup>());
        view->SetServices({&hintData, &coins, &price, nullptr});
    }
    // The view stops following the fakes before they go (in the scene, the context's Dismiss comes first too).
    ~HintButtonViewTest() override { view->Dismiss(); }
    HintButton& Button() { return *view->Button(); }
    float BadgeWidth() {
        return Engine::RectTransform::Of(Button().GetParts().hintIndicatorImage->GetGameObject())->SizeDelta().x;
    }
    float IconY() {
        return Engine::RectTransform::Of(Button().GetParts().buttonImage->GetGameObject())->AnchoredPosition().y;
    }
    // Looks at the object's own switch only, so a hidden parent does not change the answer.
    bool Shown(Engine::GameObject* o) { return o->ActiveSelf(); }
    // The amount is stored before the handlers run: they receive no value, so what they show has
    // to come from the data.
    void SetHints(int amount) {
        hintData.amount = amount;
        for (auto& handler : hintData.HintAmountChanged()) handler();
    }

    FakeCoins coins;
    FakePrice price;
    Hint::View* view = nullptr;
    HintCoinPriceLabel* label = nullptr;
};

TEST_F(HintButtonViewTest, BadgeCountAndWidth) {
    view->Initialize();
    // Read after Initialize and used as the base, so the expected widths do not depend on the
    // template's own size.
    const float initial = Button().InitialBadgeWidth();
    struct Case {
        int hints;
        float widening;
    };
    // The widths fit 4.5 for each digit past the second: 120 adds 4.5 and 12345 adds 3 x 4.5 =
    // 13.5. A sixth digit adds nothing more, so the widening is capped, though the text still
    // shows the full number.
    for (const Case& c : {Case{3, 0}, Case{120, 4.5f}, Case{12345, 13.5f}, Case{123456, 13.5f}}) {
        SetHints(c.hints);
        EXPECT_EQ(std::to_string(c.hints), Button().GetParts().hintCountText->GetText()) << c.hints;
        EXPECT_FLOAT_EQ(initial + c.widening, BadgeWidth()) << c.hints;
        EXPECT_TRUE(Shown(Button().GetParts().hintCounterContainer));
        EXPECT_FALSE(Shown(Button().GetParts().coinIconImage->GetGameObject()));
        // The icon stays at its initial height whenever there are hints to count.
        EXPECT_FLOAT_EQ(Button().InitialIconY(), IconY());
    }
}

TEST_F(HintButtonViewTest, NoHintsShowThePriceAndRaiseTheIcon) {
    // Set before Initialize, so the price must appear from the first drawing without any change
    // notice.
    hintData.amount = 0;
    view->Initialize();
    EXPECT_FALSE(Shown(Button().GetParts().hintCounterContainer));
    EXPECT_TRUE(Shown(Button().GetParts().coinIconImage->GetGameObject()));
    EXPECT_EQ("50", Button().GetParts().coinPriceText->GetText());
    EXPECT_FLOAT_EQ(Button().InitialIconY() + Button().GetParts().iconYOffsetWhenPriceVisible, IconY());
    EXPECT_TRUE(Shown(label->GetGameObject()));
    // Once hints come back, the separate label has to hide again, which shows that it follows the
    // amount in both directions.
    SetHints(2);
    EXPECT_FALSE(Shown(label->GetGameObject()));
}

// Two displays react differently: the badge inside the button keeps its last state in tutorial
// mode, while the separate price label goes on following the amount.
TEST_F(HintButtonViewTest, TutorialModeFreezesTheBadgeAndRaisesTheView) {
    hintData.amount = 4;
    view->Initialize();
    // Taken before the mode is switched on, so the raise of 7.25 is checked as a difference and
    // not as a fixed position.
    const float y = Engine::RectTransform::Of(view->GetGameObject())->AnchoredPosition().y;
    view->SetTutorialMode(true);
    EXPECT_FLOAT_EQ(y + 7.25f, Engine::RectTransform::Of(view->GetGameObject())->AnchoredPosition().y);
    EXPECT_FALSE(Shown(Button().GetParts().hintCounterContainer));
    EXPECT_TRUE(Button().IsFreeLabelVisible());
    // Outside tutorial mode this would change the badge to the price; here its text must remain 4.
    SetHints(0);
    EXPECT_EQ("4", Button().GetParts().hintCountText->GetText()) << "the badge is frozen";
    EXPECT_FALSE(Shown(Button().GetParts().hintCounterContainer));
    EXPECT_TRUE(Shown(label->GetGameObject())) << "the separate price label still follows";

    // The highlight takes the place of the background and hides the free label as well.
    view->SetHighlightActive(true);
    EXPECT_TRUE(Shown(Button().GetParts().highlightButtonObject));
    EXPECT_FALSE(Shown(Button().GetParts().bgImage->GetGameObject()));
    EXPECT_FALSE(Button().IsFreeLabelVisible());
    // Tutorial mode is still on, so switching the highlight off has to bring the free label back
    // along with the background.
    view->SetHighlightActive(false);
    EXPECT_TRUE(Shown(Button().GetParts().bgImage->GetGameObject()));
    EXPECT_TRUE(Button().IsFreeLabelVisible());
}

TEST_F(HintButtonViewTest, FrozenAmountsAndTheDisappearFade) {
    hintData.amount = 2;
    view->Initialize();
    // This freeze is separate from tutorial mode: the badge stays visible and merely stops
    // following the amount, so 7 never reaches the text.
    view->FreezeAmountUpdates();
    SetHints(7);
    EXPECT_EQ("2", Button().GetParts().hintCountText->GetText());
    view->Disappear();
    // The fade runs over time, so the clock has to advance before the canvas group's alpha is
    // read.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(0.0f, view->GetGameObject()->GetComponent<Engine::CanvasGroup>()->Alpha());
}

}  // namespace
}  // namespace HintTesting
