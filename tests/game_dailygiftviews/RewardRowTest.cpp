// The reward row: amount labels, the pill and badge of each state, the readiness poll of an active rewarded row and
// its suppression, taps, the turn to active with its crossfade and colour tweens, and place changes.

#include <string>
#include <vector>

#include "Engine/Graphics/Text.h"
#include "_Game/DailyGiftViews/DailyGiftRewardButton.h"
#include "_Game/DailyGiftViews/DailyGiftSprites.h"
#include "_Game/DailyGiftViews/DailyGiftTemplates.h"
#include "tests/game_dailygiftviews/DailyGiftViewsFixture.h"

namespace DailyGiftViewsTest {
namespace {

using Lexaline::Art::PlaceIndexColorDict;
using Lexaline::Art::PlaceIndexSpriteDict;
using Lexaline::Economy::DailyGift::DailyGiftRewardButton;
using State = DailyGiftRewardButton::State;
using RewardType = DailyGiftRewardButton::RewardType;
using Currency = DailyGiftRewardButton::CollectibleType;

// Differs from white in every colour channel but is opaque, so the 0.6 opacity of a locked row can
// be told apart from the place's own colour.
const Engine::Color PlaceOneRow{0.9f, 0.8f, 0.7f, 1};
// Its opacity of 0.5 is neither 1 nor the locked 0.6, so a border that was dimmed or made opaque
// by mistake would show in the checks.
const Engine::Color PlaceOneBorder{0.1f, 0.2f, 0.3f, 0.5f};

// Compares opacity as well as colour. The small tolerance absorbs float rounding, for instance at
// the end of a tween.
bool Near(Engine::Color a, Engine::Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

// Each test builds its rows with Row and reads their parts directly. The ad is ready and the
// device online unless a test changes it, and changes to either are seen by the row only when a
// frame runs.
class RewardRowTest : public DailyGiftViewsFixture {
protected:
    // A shipped row in the middle of the screen, set up as given.
    DailyGiftRewardButton* Row(int index, int amount, RewardType type, Currency currency, State state) {
        // Each row gets a holder of fixed size in the middle of the screen, so its centre is a
        // point that can be tapped. Holders of several rows in one test lie on top of each other,
        // so only tests with a single row tap.
        Engine::RectTransform* holder = Engine::RectTransform::Create("Holder", root);
        holder->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        holder->SetSizeDelta({320, 300});
        Engine::GameObject* object =
            Lexaline::Economy::DailyGift::DailyGiftRewardRowTemplate()->Instantiate(holder->GetGameObject());
        auto* row = object->GetComponent<DailyGiftRewardButton>();
        row->Setup(index, amount, type, currency, Lexaline::Economy::DailyGift::Sprites::Coin(), state);
        return row;
    }
    // Reads the object's own flag, so a hidden parent makes no difference to the result.
    static bool Shown(Engine::GameObject* object) { return object->ActiveSelf(); }
    static std::string Text(Lexaline::BetterComponents::MyText* text) { return text->Text(); }
    // Whether the label component is enabled, which is separate from whether its object is active;
    // the state tests check both.
    static bool LabelOn(Lexaline::BetterComponents::MyText* text) { return text->Label()->Enabled(); }
    static float Angle(const DailyGiftRewardButton* row) {
        return Engine::RectTransform::Of(row->Parts().loadingIcon)->LocalAngleZ();
    }
    // This overload hides the fixture's Tap, so the call must name the base class. It takes two
    // frames, one for the press and one for the release, and the readiness poll can run in them.
    void Tap(const DailyGiftRewardButton* row) {
        DailyGiftViewsFixture::Tap(Centre(Engine::RectTransform::Of(row->GetGameObject())));
    }
};

// The case with 1 hint shows that the suffix does not depend on the amount.
TEST_F(RewardRowTest, AmountShowsTheHintSuffixOnlyForHints) {
    struct Case {
        int amount;
        Currency currency;
        std::string shown;
    };
    for (const Case& c :
         std::vector<Case>{{3, Currency::Hint, "3x"}, {50, Currency::Coin, "50"}, {1, Currency::Hint, "1x"}}) {
        DailyGiftRewardButton* row = Row(0, c.amount, RewardType::Free, c.currency, State::Active);
        EXPECT_EQ(Text(row->Parts().amountText), c.shown);
    }
}

TEST_F(RewardRowTest, EachStateShowsItsPillBadgeAndLabel) {
    struct Case {
        RewardType type;
        State state;
        bool free, rewarded, locked;  // variant objects shown
        bool ads, lock;               // badges shown
        std::string label;            // the shown variant's label
    };
    // Both locked cases use the same pill and the lock badge, but the label still follows the
    // reward type: "Gift" for free, "Watch" for rewarded.
    const std::vector<Case> cases = {
        {RewardType::Free, State::Active, true, false, false, false, false, "Gift"},
        {RewardType::Rewarded, State::Active, false, true, false, true, false, "Watch"},
        {RewardType::Free, State::Locked, false, false, true, false, true, "Gift"},
        {RewardType::Rewarded, State::Locked, false, false, true, false, true, "Watch"},
    };
    for (const Case& c : cases) {
        DailyGiftRewardButton* row = Row(2, 10, c.type, Currency::Coin, c.state);
        const auto& p = row->Parts();
        // Names the failing case: the tens digit is the type and the units digit the state.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + static_cast<int>(c.state));
        EXPECT_EQ(Shown(p.freeActionVariant), c.free);
        EXPECT_EQ(Shown(p.rewardedActionVariant), c.rewarded);
        EXPECT_EQ(Shown(p.lockedActionVariant), c.locked);
        EXPECT_EQ(Shown(p.adsIcon), c.ads);
        // Hidden in all four cases, since the ad is ready and the device online; the spinner
        // belongs to an active rewarded row that is waiting.
        EXPECT_FALSE(Shown(p.loadingIcon));
        EXPECT_EQ(Shown(p.lockIcon), c.lock);
        EXPECT_EQ(LabelOn(p.freeActionLabelText), c.free);
        EXPECT_EQ(LabelOn(p.rewardedActionLabelText), c.rewarded);
        EXPECT_EQ(LabelOn(p.lockedActionLabelText), c.locked);
        auto* shown = c.free ? p.freeActionLabelText : c.rewarded ? p.rewardedActionLabelText : p.lockedActionLabelText;
        EXPECT_EQ(Text(shown), c.label);
        EXPECT_TRUE(p.claimButton->ButtonEnabled()) << "a locked row stays tappable for the balloon";
        EXPECT_FALSE(row->IsSpinning());
    }
}

// The locked opacity is 0.6 on the background, pill, amount and picture. The border takes the
// locked colour of place 0 unchanged, and the pill's border goes down to 0.3.
TEST_F(RewardRowTest, LockedRowIsDimmedWithTheLockedBorder) {
    auto colors = std::make_shared<PlaceIndexColorDict>();
    DailyGiftRewardButton* row = Row(1, 20, RewardType::Rewarded, Currency::Coin, State::Locked);
    const auto& p = row->Parts();
    EXPECT_FLOAT_EQ(p.backgroundImage->GetColor().a, DailyGiftRewardButton::LOCKED_ALPHA);
    EXPECT_FLOAT_EQ(p.actionBackgroundImage->GetColor().a, 0.6f);
    EXPECT_FLOAT_EQ(p.amountText->Color().a, 0.6f);
    EXPECT_FLOAT_EQ(p.rewardIconImage->GetColor().a, 0.6f);
    EXPECT_TRUE(Near(p.borderImage->GetColor(), (*p.lockedBorderColors)[0]));
    EXPECT_FLOAT_EQ(p.actionPillBorderImage->GetColor().a, 0.3f);

    // No frame runs before the checks, so SetState must apply the whole look at once, without
    // tweens.
    row->SetState(State::Active);
    EXPECT_FLOAT_EQ(p.backgroundImage->GetColor().a, 1);
    EXPECT_TRUE(Near(p.borderImage->GetColor(), Engine::Color::White()));
    EXPECT_FLOAT_EQ(p.actionPillBorderImage->GetColor().a, 1);
    EXPECT_FLOAT_EQ(p.rewardIconImage->GetColor().a, 1);
}

// The button needs both an ad and a connection, so each is taken away in turn while the other is
// present.
TEST_F(RewardRowTest, ActiveRewardedRowFollowsTheAdAndTheNetwork) {
    adReady = true;
    SetOnline(false);
    DailyGiftRewardButton* row = Row(0, 30, RewardType::Rewarded, Currency::Coin, State::Active);
    const auto& p = row->Parts();
    // The poll works per frame, so the row needs one frame to notice that the device is offline.
    Frames(1);
    EXPECT_FALSE(p.claimButton->ButtonEnabled()) << "offline: disabled";
    EXPECT_TRUE(Shown(p.loadingIcon));
    EXPECT_FALSE(Shown(p.adsIcon));
    EXPECT_TRUE(row->IsSpinning());
    EXPECT_EQ(Text(p.rewardedActionLabelText), "Loading");

    // The spinner turns clockwise, one turn a second, on and on.
    Seconds(1.25);
    // After 1.25 turns the spinner is a quarter turn clockwise from its start, and as angles count
    // counterclockwise that reads 270. One frame turns it by 3.6 degrees, so the tolerance of 5
    // covers the frame run before.
    EXPECT_NEAR(Angle(row), 270, 5);
    Seconds(0.5);
    // Half a turn further: 270 - 180 = 90.
    EXPECT_NEAR(Angle(row), 90, 5);

    // The two causes swap within the same step, with no frame between them, so the row is never
    // seen as ready.
    SetOnline(true);
    adReady = false;
    Frames(3);
    EXPECT_FALSE(p.claimButton->ButtonEnabled()) << "online but no ad";
    adReady = true;
    Frames(1);
    EXPECT_TRUE(p.claimButton->ButtonEnabled()) << "enabled in the next frame";
    EXPECT_TRUE(Shown(p.adsIcon));
    EXPECT_FALSE(Shown(p.loadingIcon));
    EXPECT_FALSE(row->IsSpinning());
    EXPECT_EQ(Text(p.rewardedActionLabelText), "Watch");
}

// A claim in progress blocks the row with both arguments false: no tap is accepted, and no badge
// or spinner is shown. The poll must not undo this.
TEST_F(RewardRowTest, BlockedWithoutLoadingStaysBlockedUntilReleased) {
    DailyGiftRewardButton* row = Row(0, 30, RewardType::Rewarded, Currency::Coin, State::Active);
    const auto& p = row->Parts();
    row->SetActiveInteractable(false, false);
    // The ad is still ready, so a poll that was running would enable the button again within these
    // frames.
    Frames(5);
    EXPECT_FALSE(p.claimButton->ButtonEnabled()) << "the poll is off while the claim's ad runs";
    EXPECT_FALSE(Shown(p.loadingIcon));
    EXPECT_FALSE(Shown(p.adsIcon));
    EXPECT_FALSE(row->IsSpinning());
    EXPECT_TRUE(row->BadgeUpdatesSuppressed());

    // The checks follow without a frame, so the release itself must restore the button and the
    // badge. Only after that does the missing ad test that the poll is back.
    row->SetActiveInteractable(true, true);
    EXPECT_TRUE(p.claimButton->ButtonEnabled());
    EXPECT_TRUE(Shown(p.adsIcon));
    adReady = false;
    Frames(1);
    EXPECT_FALSE(p.claimButton->ButtonEnabled()) << "polling again";
    EXPECT_TRUE(row->IsSpinning());
}

// Without an ad, an active rewarded row would turn to loading. A free row needs no ad, and a
// locked row must stay tappable and keep its lock.
TEST_F(RewardRowTest, PollLeavesFreeAndLockedRowsAlone) {
    adReady = false;
    DailyGiftRewardButton* free = Row(0, 30, RewardType::Free, Currency::Coin, State::Active);
    DailyGiftRewardButton* locked = Row(1, 30, RewardType::Rewarded, Currency::Coin, State::Locked);
    Frames(2);
    EXPECT_TRUE(free->Parts().claimButton->ButtonEnabled());
    EXPECT_TRUE(locked->Parts().claimButton->ButtonEnabled());
    EXPECT_TRUE(Shown(locked->Parts().lockIcon));
    EXPECT_FALSE(locked->IsSpinning());
}

TEST_F(RewardRowTest, TapsReportTheIndexOrTheLockedInfoRequest) {
    // An index other than 0 shows that the row reports its own index and not a default.
    DailyGiftRewardButton* locked = Row(4, 30, RewardType::Rewarded, Currency::Coin, State::Locked);
    std::vector<int> clicked;
    std::vector<DailyGiftRewardButton*> infos;
    locked->OnClicked = [&](int index) { clicked.push_back(index); };
    locked->OnLockedInfoRequested = [&](DailyGiftRewardButton& row) { infos.push_back(&row); };
    Frames(1);
    Tap(locked);
    EXPECT_TRUE(clicked.empty());
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0], locked);

    // The same row now reports its index instead, and the number of info requests must stay at
    // one.
    locked->SetState(State::Active);
    Tap(locked);
    EXPECT_EQ(clicked, std::vector<int>{4});
    EXPECT_EQ(infos.size(), 1u);
}

// The locked pill fades out in 0.15 s and the new one then fades in over 0.15 s, while the colours
// take 0.3 s from the start, so both parts end together.
TEST_F(RewardRowTest, TurningActiveCrossfadesThePillAndTweensTheColours) {
    DailyGiftRewardButton* row = Row(1, 30, RewardType::Rewarded, Currency::Coin, State::Locked);
    const auto& p = row->Parts();
    Frames(1);
    // Marked right before the start, so that the times given to Until count from the beginning of
    // the animation.
    Mark();
    row->AnimateToActive(0.15f, 0.15f, Engine::Ease::OutQuad, 0.3f, Engine::Ease::OutQuad);
    // The state changes at once and only the look lags behind, so a claim need not wait for the
    // animation.
    EXPECT_EQ(row->GetState(), State::Active);
    EXPECT_TRUE(Shown(p.lockIcon)) << "leaves with the locked pill";
    EXPECT_TRUE(Shown(p.adsIcon)) << "ad ready: the new badge";
    EXPECT_TRUE(Shown(p.rewardedActionVariant));
    // The new pill is already active but transparent, so its badge and label are set before it
    // becomes visible.
    EXPECT_FLOAT_EQ(p.rewardedActionVariant->GetComponent<Engine::CanvasGroup>()->Alpha(), 0);
    EXPECT_TRUE(LabelOn(p.rewardedActionLabelText));
    EXPECT_EQ(Text(p.rewardedActionLabelText), "Watch");

    Until(0.1);
    EXPECT_TRUE(Shown(p.lockedActionVariant));
    EXPECT_LT(p.lockedActionVariant->GetComponent<Engine::CanvasGroup>()->Alpha(), 1);
    EXPECT_FLOAT_EQ(p.rewardedActionVariant->GetComponent<Engine::CanvasGroup>()->Alpha(), 0)
        << "waits for the fade-out";
    // A third of the way through 0.3 s, OutQuad has covered 1 - (2/3)^2, about 0.56 of the change,
    // so the opacity is about 0.6 + 0.4 x 0.56 = 0.82.
    EXPECT_GT(p.backgroundImage->GetColor().a, 0.6f);
    EXPECT_LT(p.backgroundImage->GetColor().a, 1);
    // One frame after the fade-out ends at 0.15 s: the old pill is gone while the fade-in and the
    // colours are still running.
    Until(0.16);
    EXPECT_FALSE(Shown(p.lockedActionVariant)) << "deactivated when its fade ends";
    EXPECT_TRUE(row->IsTransitioning());
    // One frame past the full 0.3 s, so that every tween has reached its end value.
    Until(0.31);
    EXPECT_FLOAT_EQ(p.rewardedActionVariant->GetComponent<Engine::CanvasGroup>()->Alpha(), 1);
    EXPECT_TRUE(Near(p.backgroundImage->GetColor(), (*p.activeBackgroundColors)[0]));
    EXPECT_TRUE(Near(p.borderImage->GetColor(), Engine::Color::White()));
    EXPECT_FLOAT_EQ(p.actionPillBorderImage->GetColor().a, 1);
    EXPECT_FLOAT_EQ(p.amountText->Color().a, 1);
    EXPECT_FLOAT_EQ(p.rewardIconImage->GetColor().a, 1);
    EXPECT_FALSE(row->IsTransitioning());
}

// No frame runs after the call, so the spinner and the "Loading" label must come from
// AnimateToActive itself and not from a later poll.
TEST_F(RewardRowTest, TurningActiveWithoutAnAdShowsTheSpinner) {
    adReady = false;
    DailyGiftRewardButton* row = Row(1, 30, RewardType::Rewarded, Currency::Coin, State::Locked);
    Frames(1);  // locked: the poll leaves it as it is
    // Not tappable but with the second argument true, so the spinner may show; with false it would
    // be held back, as for a claim in progress.
    row->SetActiveInteractable(false, true);
    row->AnimateToActive(0.15f, 0.15f, Engine::Ease::OutQuad, 0.3f, Engine::Ease::OutQuad);
    EXPECT_TRUE(Shown(row->Parts().loadingIcon));
    EXPECT_TRUE(row->IsSpinning());
    EXPECT_EQ(Text(row->Parts().rewardedActionLabelText), "Loading");
    EXPECT_FALSE(row->Parts().claimButton->ButtonEnabled());
}

TEST_F(RewardRowTest, TurningActiveTwiceOnlyAppliesTheState) {
    DailyGiftRewardButton* row = Row(0, 30, RewardType::Free, Currency::Coin, State::Active);
    // A colour that no state uses, so the check can only pass if the call really writes the active
    // colours again.
    row->Parts().backgroundImage->SetColor({0, 0, 0, 0.2f});
    row->AnimateToActive(0.15f, 0.15f, Engine::Ease::OutQuad, 0.3f, Engine::Ease::OutQuad);
    EXPECT_FALSE(row->IsTransitioning());
    EXPECT_TRUE(Near(row->Parts().backgroundImage->GetColor(), (*row->Parts().activeBackgroundColors)[0]));
    EXPECT_TRUE(Shown(row->Parts().freeActionVariant));
}

TEST_F(RewardRowTest, PlaceChangeReappliesColoursAndThePictureEvenMidTween) {
    DailyGiftRewardButton* row = Row(1, 3, RewardType::Free, Currency::Hint, State::Locked);
    // Parts gives read-only access, but the test has to replace the hint pictures. The row itself
    // is not a const object, so the cast is allowed.
    auto& p = const_cast<DailyGiftRewardButton::Fields&>(row->Parts());
    p.activeBackgroundColors->Set(1, PlaceOneRow);
    p.lockedBorderColors->Set(1, PlaceOneBorder);
    auto hints = std::make_shared<PlaceIndexSpriteDict>();
    const Engine::SpritePtr placeOneBulb = Lexaline::Economy::DailyGift::Sprites::HintBulb();
    hints->Set(1, placeOneBulb);
    p.hintIconSprites = hints;

    // The index is set before the event, which carries no arguments: a listener has to read the
    // current place itself and would otherwise find the old one.
    MetaPlaceData::CurrentPlaceIndex = 1;
    MetaPlaceData::OnPlaceChanged.Invoke();
    // The row is still locked, so it takes the colour channels of place 1 with the locked opacity
    // of 0.6.
    EXPECT_TRUE(Near(p.backgroundImage->GetColor(), {PlaceOneRow.r, PlaceOneRow.g, PlaceOneRow.b, 0.6f}));
    EXPECT_TRUE(Near(p.borderImage->GetColor(), PlaceOneBorder)) << "the locked border keeps its own opacity";
    EXPECT_EQ(p.rewardIconImage->GetSprite(), placeOneBulb);

    // Back to place 0, so that the animation below starts and heads for that place's colours.
    MetaPlaceData::CurrentPlaceIndex = 0;
    MetaPlaceData::OnPlaceChanged.Invoke();
    Frames(1);
    row->AnimateToActive(0.15f, 0.15f, Engine::Ease::OutQuad, 0.3f, Engine::Ease::OutQuad);
    // 0.1 s into tweens of 0.3 s, so the place changes while the colours are still moving.
    Seconds(0.1);
    MetaPlaceData::CurrentPlaceIndex = 1;
    MetaPlaceData::OnPlaceChanged.Invoke();
    EXPECT_TRUE(Near(p.backgroundImage->GetColor(), PlaceOneRow)) << "at once";
    // Longer than the 0.2 s the tweens had left, so one that had not been stopped would have
    // written the colour of place 0 by now.
    Seconds(0.4);
    EXPECT_TRUE(Near(p.backgroundImage->GetColor(), PlaceOneRow)) << "no tween brings back the old place";
    EXPECT_TRUE(Near(p.borderImage->GetColor(), Engine::Color::White()));
}

}  // namespace
}  // namespace DailyGiftViewsTest
