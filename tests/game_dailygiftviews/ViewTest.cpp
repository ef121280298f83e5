// The popup view: the window's slots and row count, its build and the advance after a claim on the manual clock, the
// opening fades and the stage transition, stage A's amount, the countdown, the all-claimed panel, the balloon of
// locked rows and its dismissal, and the fade-out.

#include <optional>
#include <string>
#include <vector>

#include "_Game/DailyGiftViews/DailyGiftTemplates.h"
#include "_Game/DailyGiftViews/DailyGiftView.h"
#include "tests/game_dailygiftviews/DailyGiftViewsFixture.h"

namespace DailyGiftViewsTest {
namespace {

using Lexaline::Economy::DailyGift::Controller;
using Lexaline::Economy::DailyGift::DailyGiftRewardButton;
using Lexaline::Economy::DailyGift::IDailyGiftTimeProvider;
using Lexaline::Economy::DailyGift::View;
using Lexaline::Economy::DailyGift::WindowEntry;
using State = DailyGiftRewardButton::State;

// A countdown source the tests drive by hand: they write the text and the expired flag directly,
// and the two do not depend on each other, so a test that ends the countdown has to set both.
class FakeClock : public IDailyGiftTimeProvider {
public:
    std::string TimerText() override { return text; }
    bool IsTimerExpired() override { return expired; }
    std::string text = "01:02:03";
    bool expired = false;
};

// The two kinds of entry the tests need: Coins leaves the first field empty, Rewarded fills it,
// and the view has to take both.
Controller::RewardEntry Coins(int amount) { return {std::nullopt, std::string("coin"), amount}; }
Controller::RewardEntry Rewarded(int amount) { return {std::string("rewarded"), std::string("hint"), amount}; }

// Today's entries i = first .. first + count - 1, every other one rewarded.
std::vector<WindowEntry> Entries(int count, int first = 0) {
    std::vector<WindowEntry> entries;
    // An even i gives coins and an odd i a rewarded entry: i = 0 is 10 coins, i = 1 a rewarded 2,
    // i = 2 is 30 coins. The stored index is i itself, so Entries(2, 3) holds the indices 3 and 4.
    for (int i = first; i < first + count; ++i) entries.push_back({i, i % 2 ? Rewarded(i + 1) : Coins(10 * (i + 1))});
    return entries;
}

// Holds one opened popup view on the manual clock. Tests act through the view's calls or through
// taps at a part's centre, then compare Rows(), the parts' alphas and the number of row objects at
// set times after Mark().
class ViewTest : public DailyGiftViewsFixture {
protected:
    ViewTest() {
        object = Lexaline::Economy::DailyGift::DailyGiftViewTemplate()->Instantiate(root->GetGameObject());
        view = object->GetComponent<View>();
        // Bind comes before Initialize and OnOpen, so the view already has its constants and clock
        // when it sets itself up. The frame after OnOpen lets the new objects settle before a test
        // taps or measures.
        view->Bind(&constants, &clock);
        view->Initialize();
        view->OnOpen();
        Frames(1);
    }

    const View::Fields& P() const { return view->Parts(); }
    // The entries' indices in window order, top first, which lets a test compare the whole window
    // in one step.
    std::vector<int> Indices() const {
        std::vector<int> indices;
        for (DailyGiftRewardButton* row : view->Rows()) indices.push_back(row->Index());
        return indices;
    }
    static float Y(const DailyGiftRewardButton* row) {
        return Engine::RectTransform::Of(row->GetGameObject())->AnchoredPosition().y;
    }
    static float Alpha(const Engine::CanvasGroup* group) { return group->Alpha(); }
    static float RowAlpha(const DailyGiftRewardButton* row) {
        return row->GetGameObject()->GetComponent<Engine::CanvasGroup>()->Alpha();
    }
    // Counts the objects under the container, not the rows the view still lists. A claimed row
    // leaves Rows() at once but stays a child until its exit ends, so comparing the two shows
    // whether an old row was left behind.
    std::size_t RowObjects() const { return P().rewardSlotsContainer->GetGameObject()->ChildCount(); }
    void TapRow(const DailyGiftRewardButton* row) { Tap(Centre(Engine::RectTransform::Of(row->GetGameObject()))); }

    DailyGiftAnimationConstants constants;
    FakeClock clock;
    Engine::GameObject* object = nullptr;
    View* view = nullptr;
};

TEST_F(ViewTest, VisibleCountReadsAtLeastOne) {
    // Pairs of stored value and rows read: zero and negative values are raised to 1, larger ones
    // pass unchanged.
    const std::vector<std::pair<int, int>> cases = {{0, 1}, {1, 1}, {-3, 1}, {2, 2}, {4, 4}};
    for (const auto& [stored, rows] : cases) {
        SetStored(constants, "_windowVisibleCount", stored);
        EXPECT_EQ(view->WindowVisibleCount(), rows) << "stored " << stored;
    }
    // A view without constants must still answer, with its own default of 4, whatever was stored
    // last.
    view->Bind(nullptr, &clock);
    EXPECT_EQ(view->WindowVisibleCount(), 4) << "without constants";
}

TEST_F(ViewTest, SlotsFollowTheRowHeightAndSpacing) {
    EXPECT_FLOAT_EQ(view->RowHeight(), Lexaline::Economy::DailyGift::ShippedRowHeight);
    EXPECT_FLOAT_EQ(view->SlotY(0), -28);
    // A slot's centre lies slot x (height + spacing) plus half a height below the top. With height
    // 56 and spacing 12, slot 2 is at -136 - 28 = -164.
    EXPECT_FLOAT_EQ(view->SlotY(2), -2 * (56 + 12) - 28);
    EXPECT_FLOAT_EQ(view->SlotAlpha(0), 1);
    EXPECT_FLOAT_EQ(view->SlotAlpha(3), 0.9f);

    // A view without a row template: the fallback height, and no rows built.
    Engine::GameObject* bare = Engine::GameObject::Create("Bare", root->GetGameObject());
    auto* plain = bare->AddComponent<View>();
    EXPECT_FLOAT_EQ(plain->RowHeight(), View::REWARD_ROW_HEIGHT_FALLBACK);
    // The same formula with the fallback height of 50: -62 - 25 = -87.
    EXPECT_FLOAT_EQ(plain->SlotY(1), -(50 + 12) - 25);
    plain->BuildVisibleWindow(Entries(3));
    EXPECT_EQ(plain->ActiveRewardIndex(), -1);
    bool done = false;
    // With no rows there is nothing to animate, yet the callback still has to run, and within the
    // call itself, since no frame passes before the check. A caller that waits for it would
    // otherwise hang.
    plain->AnimateClaimAndAdvance(Coins(5), 3, Engine::Callback<void()>::Lambda([&] { done = true; }));
    EXPECT_TRUE(done) << "no rows: at once";
}

TEST_F(ViewTest, BuildPlacesTheEntriesTopFirst) {
    // The indices have a gap on purpose: a view that used the slot number would report 0, 1, 2 and
    // raise the claim for 0 instead of 2.
    view->BuildVisibleWindow({{2, Coins(50)}, {5, Rewarded(3)}, {6, Coins(20)}});
    const auto rows = view->Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Indices(), (std::vector<int>{2, 5, 6})) << "the entries' own indices, not their positions";
    EXPECT_EQ(view->ActiveRewardIndex(), 2);
    EXPECT_EQ(rows[0]->GetState(), State::Active);
    EXPECT_EQ(rows[1]->GetState(), State::Locked);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FLOAT_EQ(Y(rows[slot]), view->SlotY(slot));
        EXPECT_FLOAT_EQ(RowAlpha(rows[slot]), 1) << "slot opacities apply only to moving rows";
    }
    EXPECT_EQ(rows[1]->Parts().amountText->Text(), "3x");
    EXPECT_EQ(rows[0]->Parts().rewardIconImage->GetSprite(),
              view->GetRewardSprite(Lexaline::GameplayContracts::Economy::CollectibleType::Coin));

    std::vector<int> claimed;
    view->OnRewardClaimClicked().AddLambda([&](int index) { claimed.push_back(index); });
    TapRow(rows[0]);
    EXPECT_EQ(claimed, std::vector<int>{2});

    // A second build replaces the window. The frame after it gives the destroyed rows time to
    // leave the container before the children are counted.
    view->BuildVisibleWindow(Entries(1, 7));
    Frames(1);
    EXPECT_EQ(Indices(), std::vector<int>{7});
    EXPECT_EQ(RowObjects(), 1u) << "the old rows are destroyed";
    // An empty window has no active row, which reads as -1 rather than the index of the last one
    // built.
    view->BuildVisibleWindow({});
    EXPECT_EQ(view->ActiveRewardIndex(), -1);
}

TEST_F(ViewTest, AdvanceEndsWhenItsLastMovementEnds) {
    struct Case {
        std::string name;
        int rows;
        bool newEntry;
        double seconds;
    };
    const std::vector<Case> cases = {
        {"three rows in four slots", 3, false, 0.71},
        {"the only row", 1, false, 0.3},
        {"four rows and a new one", 4, true, 0.71},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->BuildVisibleWindow(Entries(c.rows));
        Frames(1);
        bool done = false;
        Mark();
        view->AnimateClaimAndAdvance(c.newEntry ? std::optional(Coins(99)) : std::nullopt, c.rows,
                                     Engine::Callback<void()>::Lambda([&] { done = true; }));
        // The callback is pinned to within 0.02 s on both sides, so an end that is too early fails
        // as well as one that is too late.
        Until(c.seconds - 0.02);
        EXPECT_FALSE(done);
        Until(c.seconds + 0.02);
        EXPECT_TRUE(done);
        std::vector<int> expected;
        // Index 0 was claimed, so the rest begin at 1; a new entry gets the index c.rows. Four
        // rows and a new one give 1, 2, 3, 4, and a single row without a new one gives an empty
        // window.
        for (int i = 1; i < c.rows; ++i) expected.push_back(i);
        if (c.newEntry) expected.push_back(c.rows);
        EXPECT_EQ(Indices(), expected);
        const auto rows = view->Rows();
        for (std::size_t slot = 0; slot < rows.size(); ++slot) {
            EXPECT_NEAR(Y(rows[slot]), view->SlotY(static_cast<int>(slot)), 0.01f);
            // After a move the rows carry their slot's opacity, 0.9 in slot 3 for example, while
            // freshly built rows are all at 1.
            EXPECT_NEAR(RowAlpha(rows[slot]), view->SlotAlpha(static_cast<int>(slot)), 0.01f);
            EXPECT_EQ(rows[slot]->GetState(), slot == 0 ? State::Active : State::Locked);
        }
        EXPECT_EQ(RowObjects(), rows.size()) << "the claimed row is gone";
        EXPECT_EQ(view->ActiveRewardIndex(), rows.empty() ? -1 : 1);
    }
}

TEST_F(ViewTest, AdvanceMovesEachRowInItsTurn) {
    view->BuildVisibleWindow(Entries(4));
    Frames(1);
    const auto rows = view->Rows();
    Mark();
    // The callback is left empty here, which the advance has to accept.
    view->AnimateClaimAndAdvance(Coins(99), 4, {});
    EXPECT_FALSE(rows[0]->Parts().claimButton->ButtonEnabled()) << "the claimed row is inert at once";
    // The new row is already last in Rows() when the call returns, though it is still invisible.
    // It starts 80 units below its slot at a scale of 0.6 and waits there for its turn.
    DailyGiftRewardButton* entering = view->Rows().back();
    EXPECT_EQ(entering->Index(), 4);
    EXPECT_FLOAT_EQ(Y(entering), view->SlotY(3) - 80);
    EXPECT_FLOAT_EQ(RowAlpha(entering), 0);
    EXPECT_FLOAT_EQ(Engine::RectTransform::Of(entering->GetGameObject())->LocalScale().x, 0.6f);

    // Anchored y grows upwards, so a larger value means the row has moved up. The rows start 0.06
    // s apart: at 0.05 s only the top one has moved, at 0.15 s the second has too, while the
    // fourth still stands in its old slot.
    Until(0.05);
    EXPECT_GT(Y(rows[0]), view->SlotY(0)) << "the top row rises";
    EXPECT_FLOAT_EQ(Y(rows[1]), view->SlotY(1)) << "the second waits 0.06 s";
    Until(0.15);
    EXPECT_GT(Y(rows[1]), view->SlotY(1));
    EXPECT_FLOAT_EQ(Y(rows[3]), view->SlotY(3)) << "the fourth waits 0.18 s";
    EXPECT_FLOAT_EQ(Y(entering), view->SlotY(3) - 80);
    Until(0.3);
    EXPECT_EQ(rows[1]->GetState(), State::Locked) << "turns active when it lands, at 0.41 s";
    Until(0.42);
    EXPECT_EQ(rows[1]->GetState(), State::Active);
    EXPECT_TRUE(rows[1]->IsTransitioning());
    // Five objects existed during the move: four old rows and the entering one. The claimed one is
    // gone well before the last movement ends.
    EXPECT_EQ(RowObjects(), 4u) << "the claimed row was destroyed at 0.3 s";
}

TEST_F(ViewTest, EntryAfterAnAdvanceMovesEachRowWithItsOwnGroup) {
    view->BuildVisibleWindow(Entries(4));
    Frames(1);
    view->AnimateClaimAndAdvance(Coins(99), 4, {});
    // One second is past the advance's end at 0.71 s, so the entry starts from rows at rest.
    Seconds(1.0);
    const auto rows = view->Rows();
    ASSERT_EQ(rows.size(), 4u);
    view->PlayRewardItemsEntry();
    for (DailyGiftRewardButton* row : rows) {
        // Each row has to fade through its own canvas group. After an advance the list no longer
        // matches the order in which the rows were made, so a group looked up by its old position
        // would belong to another row.
        EXPECT_FLOAT_EQ(RowAlpha(row), 0) << "row " << row->Index() << " enters from nothing";
    }
    Seconds(2.0);
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        // The entry ends at full opacity in all slots, also in slot 3, which the advance had left
        // at 0.9.
        EXPECT_FLOAT_EQ(RowAlpha(rows[slot]), 1);
        EXPECT_NEAR(Y(rows[slot]), view->SlotY(static_cast<int>(slot)), 0.01f);
    }
}

TEST_F(ViewTest, RebuildDuringAnAdvanceLeavesNoRowBehind) {
    view->BuildVisibleWindow(Entries(3));
    Frames(1);
    view->AnimateClaimAndAdvance(std::nullopt, 3, {});
    Seconds(0.1);  // the claimed row is on its way out
    // The claimed row's exit takes 0.3 s and only 0.1 s has passed, so it is no longer in Rows()
    // but still in the container. A rebuild that cleared only the listed rows would leave it as a
    // third child.
    view->BuildVisibleWindow(Entries(2, 1));
    Seconds(0.5);
    EXPECT_EQ(RowObjects(), 2u);
    EXPECT_EQ(Indices(), (std::vector<int>{1, 2}));
}

TEST_F(ViewTest, InitialFadeInRunsAfterItsDelay) {
    Mark();
    // The tint fades from 0.12 s to 0.32 s; the panel follows, starting between 0.21 s and 0.24 s
    // and ending at 0.52 s. The two overlap, so the samples check each one just before and just
    // after its own start and end.
    view->PlayInitialFadeIn(0.12f, true);
    const auto* dimming = P().dimmingCanvasGroup;
    const auto* panel = P().popupCanvasGroup;
    // The panel catches touches from the start, even while invisible, so that they do not reach
    // what lies beneath; its own controls stay off until the fade is complete.
    EXPECT_TRUE(panel->BlocksRaycasts());
    EXPECT_FALSE(panel->Interactable());
    Until(0.11);
    EXPECT_FLOAT_EQ(Alpha(dimming), 0);
    Until(0.14);
    EXPECT_GT(Alpha(dimming), 0);
    EXPECT_FLOAT_EQ(Alpha(panel), 0);
    Until(0.21);
    EXPECT_LT(Alpha(dimming), 1);
    EXPECT_FLOAT_EQ(Alpha(panel), 0);
    Until(0.24);
    EXPECT_GT(Alpha(panel), 0);
    Until(0.33);
    EXPECT_FLOAT_EQ(Alpha(dimming), 1) << "ended at 0.32 s";
    Until(0.51);
    EXPECT_LT(Alpha(panel), 1);
    EXPECT_FALSE(panel->Interactable());
    Until(0.53);
    EXPECT_FLOAT_EQ(Alpha(panel), 1) << "ended at 0.52 s";
    EXPECT_TRUE(panel->Interactable());

    view->PlayInitialFadeIn(0, false);
    EXPECT_FLOAT_EQ(Alpha(dimming), 1) << "no tint fade: at once";
    view->HideTintInstant();
    EXPECT_FLOAT_EQ(Alpha(dimming), 0);
    // Waiting on after the tint was hidden shows that no fade still running brings it back.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Alpha(dimming), 0);
}

TEST_F(ViewTest, StageTransitionStartsStageBHalfwayThroughStageA) {
    view->SetInitialStage(true, 50, nullptr, "coins");
    const auto* stageA = P().stageACanvasGroup;
    const auto* stageB = P().stageBCanvasGroup;
    EXPECT_TRUE(stageA->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(stageB->GetGameObject()->ActiveSelf());
    int started = 0;
    Frames(1);
    Mark();
    // Stage A fades for 0.2 s and stage B begins at 0.1 s, when the callback runs. Stage B is
    // already active at alpha 0 before that, so it must not block touches until it is fully shown.
    view->PlayStageTransition(Engine::Callback<void()>::Lambda([&] { ++started; }));
    EXPECT_FALSE(stageA->Interactable());
    EXPECT_TRUE(stageB->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(stageB), 0);
    EXPECT_FALSE(stageB->BlocksRaycasts());
    Until(0.09);
    EXPECT_EQ(started, 0);
    Until(0.11);
    EXPECT_EQ(started, 1);
    EXPECT_GT(Alpha(stageB), 0);
    Until(0.21);
    EXPECT_FALSE(stageA->GetGameObject()->ActiveSelf()) << "deactivated when its fade ends";
    Until(0.41);
    EXPECT_FLOAT_EQ(Alpha(stageB), 1);
    EXPECT_TRUE(stageB->BlocksRaycasts());
    EXPECT_TRUE(stageB->Interactable());
    EXPECT_EQ(started, 1);
}

TEST_F(ViewTest, StageAShowsTheAmountWithItsCurrencyName) {
    // Without a currency name the amount stands alone, with no trailing space.
    const std::vector<std::pair<std::string, std::string>> cases = {{"coins", "50 coins"}, {"", "50"}};
    for (const auto& [name, shown] : cases) {
        view->SetInitialStage(true, 50, nullptr, name);
        EXPECT_EQ(P().stageAAmountText->Text(), shown);
    }
    const Engine::SpritePtr before = P().stageARewardIconImage->GetSprite();
    view->SetInitialStage(true, 5, nullptr, "hints");
    EXPECT_EQ(P().stageARewardIconImage->GetSprite(), before) << "no picture given: the template's stays";

    view->SetInitialStage(false, 0, nullptr, "");
    EXPECT_FALSE(P().stageACanvasGroup->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(P().stageBCanvasGroup->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(P().stageBCanvasGroup->Interactable());

    int claims = 0;
    view->OnFirstFreeClaimClicked().AddLambda([&] { ++claims; });
    // Stage A was hidden by the call above, so it has to be shown again, and a frame passed,
    // before its button can be tapped.
    view->SetInitialStage(true, 50, nullptr, "coins");
    Frames(1);
    Tap(Centre(Engine::RectTransform::Of(P().stageAClaimButton->GetGameObject())));
    EXPECT_EQ(claims, 1);
    view->Dismiss();
    Tap(Centre(Engine::RectTransform::Of(P().stageAClaimButton->GetGameObject())));
    EXPECT_EQ(claims, 1) << "no handler after Dismiss";
}

TEST_F(ViewTest, CountdownRefreshesEverySecondAndExpiresOnce) {
    int expired = 0;
    view->OnTimerExpired().AddLambda([&] { ++expired; });
    view->StartTimer();
    // The second call must not follow the clock twice, or each second would refresh twice and the
    // expiry could be raised twice.
    view->StartTimer();
    EXPECT_EQ(P().timerText->Text(), "01:02:03");
    EXPECT_EQ(Lexaline::Core::RoutineRunner::SecondTickListenerCount(), 1u) << "followed once";
    clock.text = "00:00:01";
    Seconds(1.0);
    EXPECT_EQ(P().timerText->Text(), "00:00:01");
    clock.text = "00:00:00";
    clock.expired = true;
    // Three more ticks pass with the clock expired. The first one raises the event and ends the
    // subscription, so the other two find no listener and the count stays at 1.
    Seconds(3.0);
    EXPECT_EQ(P().timerText->Text(), "00:00:00");
    EXPECT_EQ(expired, 1);
    EXPECT_FALSE(view->IsTimerSubscribed());

    view->StartTimer();
    view->Dismiss();
    // The listener count belongs to the runner and not to the view, so a view that failed to
    // unsubscribe would still show up here after Dismiss or after its destruction.
    EXPECT_EQ(Lexaline::Core::RoutineRunner::SecondTickListenerCount(), 0u);
    view->StartTimer();
    Engine::Object::Destroy(object);
    Frames(1);
    EXPECT_EQ(Lexaline::Core::RoutineRunner::SecondTickListenerCount(), 0u) << "dropped with the view";
}

TEST_F(ViewTest, AllClaimedPanelAtOnceOrFaded) {
    const auto* panel = P().allClaimedCanvasGroup;
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf()) << "hidden at the opening";
    view->ShowAllClaimed(false);
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(panel), 1);
    EXPECT_TRUE(panel->BlocksRaycasts());

    // Opening again hides the panel that was shown at once, which gives the faded case a clean
    // start.
    view->OnOpen();
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(panel->BlocksRaycasts());
    Mark();
    view->ShowAllClaimed(true);
    EXPECT_FLOAT_EQ(Alpha(panel), 0);
    Until(0.2);
    EXPECT_GT(Alpha(panel), 0);
    EXPECT_LT(Alpha(panel), 1);
    // The fade has to be over by 0.36 s; the sample at 0.2 s shows that it is gradual and no late
    // jump.
    Until(0.36);
    EXPECT_FLOAT_EQ(Alpha(panel), 1);

    int back = 0;
    view->OnAllClaimedBackClicked().AddLambda([&] { ++back; });
    Tap(Centre(Engine::RectTransform::Of(P().allClaimedBackButton->GetGameObject())));
    EXPECT_EQ(back, 1);
}

TEST_F(ViewTest, BalloonOpensAtTheLockedRowAndHidesByItself) {
    view->SetInitialStage(false, 0, nullptr, "");
    view->BuildVisibleWindow(Entries(3));
    Frames(1);
    DailyGiftRewardButton* locked = view->Rows()[2];
    Engine::GameObject* balloon = P().balloonImage->GetGameObject();
    EXPECT_FALSE(balloon->ActiveSelf());

    TapRow(locked);
    Mark();
    EXPECT_TRUE(view->IsBalloonVisible());
    EXPECT_TRUE(balloon->ActiveSelf());
    EXPECT_EQ(P().balloonText->Text(), "Claim the gift above first");
    Engine::RectTransform* rowRect = Engine::RectTransform::Of(locked->GetGameObject());
    Engine::RectTransform* balloonRect = Engine::RectTransform::Of(balloon);
    // The balloon lies inside the row's left edge: its centre is the row's left corner plus 5 plus
    // half its own width, at the row's own height.
    EXPECT_NEAR(balloonRect->Position().x, rowRect->GetWorldCorners()[0].x + 5 + balloonRect->GetRect().width / 2,
                0.01f);
    EXPECT_NEAR(balloonRect->Position().y, rowRect->Position().y, 0.01f);
    Until(0.26);
    EXPECT_FLOAT_EQ(balloonRect->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(balloon->GetComponent<Engine::CanvasGroup>()->Alpha(), 1);

    Until(2.49);
    EXPECT_TRUE(view->IsBalloonVisible());
    Until(2.51);
    // Visibility ends when the hiding starts, while the object stays active for the fade: 2.5 +
    // 0.15 = 2.65 s, just before the last sample.
    EXPECT_FALSE(view->IsBalloonVisible()) << "hidden 2.5 s after it showed";
    Until(2.67);
    EXPECT_FALSE(balloon->ActiveSelf()) << "deactivated after its 0.15 s fade";
}

TEST_F(ViewTest, SecondTapRestartsTheBalloonAndALaterPressHidesIt) {
    view->BuildVisibleWindow(Entries(3));
    Frames(1);
    DailyGiftRewardButton* locked = view->Rows()[1];
    const Engine::Vector2 at = Centre(Engine::RectTransform::Of(locked->GetGameObject()));
    Engine::RectTransform* balloonRect = Engine::RectTransform::Of(P().balloonImage->GetGameObject());

    // A press and release in one frame: the press of the showing frame does not hide it.
    driver.PointerDown(at);
    driver.PointerUp(at);
    Frames(1);
    EXPECT_TRUE(view->IsBalloonVisible());
    // The first balloon has used up 2.0 of its 2.5 s. If the second tap did not restart the timer,
    // it would vanish about 0.5 s later, long before the check at 2.4 s.
    Seconds(2.0);
    TapRow(locked);
    Mark();
    EXPECT_TRUE(view->IsBalloonVisible());
    EXPECT_LT(balloonRect->LocalScale().x, 0.5f) << "the show starts again from nothing";
    Until(2.4);
    EXPECT_TRUE(view->IsBalloonVisible()) << "its auto-dismiss restarted too";

    // This point is away from the row, so the press cannot open the balloon again while it hides
    // it.
    driver.PointerDown({20, 20});
    Frames(1);
    EXPECT_FALSE(view->IsBalloonVisible()) << "a press in a later frame";
    driver.PointerUp({20, 20});
    Seconds(0.2);
    EXPECT_FALSE(P().balloonImage->GetGameObject()->ActiveSelf());
}

TEST_F(ViewTest, ActiveRowTapRaisesTheClaimAndLockedRowsDoNot) {
    // The rows carry the indices 3 and 4, so the claim must report 3 for the top row although its
    // slot is 0.
    view->BuildVisibleWindow(Entries(2, 3));
    Frames(1);
    std::vector<int> claimed;
    view->OnRewardClaimClicked().AddLambda([&](int index) { claimed.push_back(index); });
    TapRow(view->Rows()[1]);
    EXPECT_TRUE(claimed.empty());
    EXPECT_TRUE(view->IsBalloonVisible());

    // The block applies to the active row: the same tap raises nothing now and the claim of 3 once
    // it is lifted.
    view->SetActiveRewardInteractable(false, false);
    TapRow(view->Rows()[0]);
    EXPECT_TRUE(claimed.empty()) << "blocked";
    view->SetActiveRewardInteractable(true, true);
    TapRow(view->Rows()[0]);
    EXPECT_EQ(claimed, std::vector<int>{3});
}

TEST_F(ViewTest, DisappearFadesEverythingOutAndDropsTheBalloon) {
    view->PlayInitialFadeIn(0, true);
    view->BuildVisibleWindow(Entries(2));
    // With no delay both fades are over by 0.5 s, so the fade-out below starts from a fully shown
    // popup.
    Seconds(0.5);
    TapRow(view->Rows()[1]);
    ASSERT_TRUE(view->IsBalloonVisible());
    view->Disappear();
    EXPECT_FALSE(view->IsBalloonVisible());
    // Touches are cut at once and not at the end of the fade, so nothing can be claimed while the
    // popup is disappearing.
    EXPECT_FALSE(P().popupCanvasGroup->BlocksRaycasts());
    EXPECT_FALSE(P().popupCanvasGroup->Interactable());
    EXPECT_FALSE(P().dimmingCanvasGroup->BlocksRaycasts());
    Seconds(0.31);
    EXPECT_FLOAT_EQ(P().popupCanvasGroup->Alpha(), 0);
    EXPECT_FLOAT_EQ(P().dimmingCanvasGroup->Alpha(), 0);
}

}  // namespace
}  // namespace DailyGiftViewsTest
