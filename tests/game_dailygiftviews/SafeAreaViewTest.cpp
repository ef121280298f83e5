// The popup's top bar: the close button and the back key under the popup registry's rule, the coin bar, the fade-in
// of the top elements, their hiding, and the balance count-up.

#include <vector>

#include "_Game/AnimationConstants/CoinBalanceAnimationConstants.h"
#include "_Game/DailyGiftViews/DailyGiftSafeAreaView.h"
#include "_Game/DailyGiftViews/DailyGiftTemplates.h"
#include "tests/game_dailygiftviews/DailyGiftViewsFixture.h"

namespace DailyGiftViewsTest {
namespace {

using Lexaline::Core::OpenedPopups;
using Lexaline::Core::PopupNames;
using Lexaline::Economy::DailyGift::SafeArea::View;

// Builds the bar from its template under the fixture's root and counts the events it raises. The
// constants are bound without count-up steps, so a test that wants a stepped balance has to bind
// again with a second set.
class SafeAreaViewTest : public DailyGiftViewsFixture {
protected:
    SafeAreaViewTest() {
        Engine::GameObject* object =
            Lexaline::Economy::DailyGift::DailyGiftSafeAreaViewTemplate()->Instantiate(root->GetGameObject());
        bar = object->GetComponent<View>();
        bar->Bind(&constants, nullptr);
        bar->Initialize();
        bar->OnCloseClicked().AddLambda([this] { ++closes; });
        bar->OnCoinBarClicked().AddLambda([this] { ++coinBars; });
        // The back key is honoured only for the popup on top, so the gift has to be registered as
        // open before a test presses the key.
        OpenedPopups::PopupOpened(PopupNames::DailyGift);
        Frames(1);
    }
    // Press and release get a frame each, so two calls in a row are two separate key presses and
    // not one long hold.
    void Back() {
        driver.KeyDown(Engine::KeyCode::Escape);
        Frames(1);
        driver.KeyUp(Engine::KeyCode::Escape);
        Frames(1);
    }
    const View::Fields& P() const { return bar->Parts(); }
    void TapPart(const Engine::Component* part) { Tap(Centre(Engine::RectTransform::Of(part->GetGameObject()))); }

    DailyGiftAnimationConstants constants;
    View* bar = nullptr;
    int closes = 0, coinBars = 0;
};

TEST_F(SafeAreaViewTest, BackKeyClosesOnlyWhileEscapeIsEnabledAndTheGiftIsOnTop) {
    bar->SetEscapeEnabled(false);
    Back();
    EXPECT_EQ(closes, 0) << "stage A: the back key does nothing";
    bar->SetEscapeEnabled(true);
    Back();
    EXPECT_EQ(closes, 1);
    OpenedPopups::PopupOpened(PopupNames::CoinOffer);
    Back();
    EXPECT_EQ(closes, 1) << "another popup opened later takes the key";
    // Closing the later popup puts the gift back on top; no new call to SetEscapeEnabled is
    // needed.
    OpenedPopups::PopupClosed(PopupNames::CoinOffer);
    Back();
    EXPECT_EQ(closes, 2);
}

TEST_F(SafeAreaViewTest, ButtonsRaiseTheirEventsUntilDismissed) {
    TapPart(P().closeButton);
    TapPart(P().coinBarButton);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(coinBars, 1);
    // The same two taps counted a moment ago, so counters that stay at 1 show that Dismiss cut the
    // events and not that the taps missed.
    bar->Dismiss();
    TapPart(P().closeButton);
    TapPart(P().coinBarButton);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(coinBars, 1);
}

TEST_F(SafeAreaViewTest, FadeInShowsTheCoinBarAfterTheDelayAndFadesTheCloseButton) {
    bar->SetTopElementsVisible(false);
    EXPECT_FLOAT_EQ(P().topElementsGroup->Alpha(), 0);
    EXPECT_FALSE(P().topElementsGroup->Interactable());
    int shown = 0;
    Mark();
    // Two groups share the fade. topElementsGroup jumps from 0 to 1 when the delay ends and brings
    // up the coin bar, whose own alpha is already 1; closeButtonGroup starts at 0 and rises from
    // then on. The samples lie 0.01 s either side of 0.12 s.
    bar->PlayTopElementsFadeIn(0.12f, Engine::Callback<void()>::Lambda([&] { ++shown; }));
    EXPECT_FLOAT_EQ(P().coinBarGroup->Alpha(), 1);
    EXPECT_FLOAT_EQ(P().closeButtonGroup->Alpha(), 0);
    Until(0.11);
    EXPECT_EQ(shown, 0);
    EXPECT_FLOAT_EQ(P().topElementsGroup->Alpha(), 0);
    Until(0.13);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(P().topElementsGroup->Alpha(), 1) << "the coin bar shows at once";
    EXPECT_TRUE(P().topElementsGroup->Interactable());
    EXPECT_GT(P().closeButtonGroup->Alpha(), 0);
    // A half-faded close button takes no tap; it turns interactable once its fade is over.
    EXPECT_FALSE(P().closeButtonGroup->Interactable());
    Until(0.43);
    EXPECT_FLOAT_EQ(P().closeButtonGroup->Alpha(), 1);
    EXPECT_TRUE(P().closeButtonGroup->Interactable());
    EXPECT_EQ(shown, 1);

    bar->SetTopElementsVisible(false);
    EXPECT_FLOAT_EQ(P().topElementsGroup->Alpha(), 0);
    bar->SetTopElementsVisible(true);
    EXPECT_FLOAT_EQ(P().topElementsGroup->Alpha(), 1);
    EXPECT_TRUE(P().closeButtonGroup->Interactable());
}

TEST_F(SafeAreaViewTest, BalanceCountsUpInTheConstantsSteps) {
    bar->SetCoinBalance(100);
    EXPECT_EQ(P().coinBalanceText->Text(), "100") << "the first display at once";
    bar->SetCoinBalance(50);
    EXPECT_EQ(P().coinBalanceText->Text(), "50") << "without count-up constants: at once";

    Lexaline::AnimationConstants::CoinBalanceAnimationConstants steps;
    bar->Bind(&constants, &steps);
    bar->SetCoinBalance(110);
    // The text keeps the old 50 at first, lies somewhere between after 0.2 s, and has to reach 110
    // by 0.5 s, since the steps take 12 x 0.035 = 0.42 s.
    EXPECT_EQ(P().coinBalanceText->Text(), "50");
    Seconds(0.2);
    EXPECT_NE(P().coinBalanceText->Text(), "50");
    EXPECT_NE(P().coinBalanceText->Text(), "110");
    Seconds(0.3);  // 12 steps of 0.035 s
    EXPECT_EQ(P().coinBalanceText->Text(), "110");
}

}  // namespace
}  // namespace DailyGiftViewsTest
