// The daily-gift popup over the home screen, driven through recording views: the automatic opening in stage A and the
// claim that moves to stage B or closes and grants later, the list claims (free, rewarded through the ad gate), the
// window of unclaimed entries, the coin-bar hand-off, the midnight close, the hint-reward popup's precedence and the
// admin opening.

#include "Engine/Core/TypeRegistry.h"
#include "_Game/Coins/CoinOffer/CoinOfferView.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/GameplayContracts/EconomyContracts/ICoinOfferOpener.h"
#include "_Game/GlobalSignals/Economy/EconomySignals.h"
#include "_Game/GlobalSignals/MainMenu/MainMenuSignals.h"
#include "tests/game_dailygift/DailyGiftFixture.h"

namespace {

using namespace DailyGiftTesting;
using Lexaline::Core::MainMenuAnimationGate;
using Lexaline::Core::OpenedPopups;
using Lexaline::Core::PopupNames;

// These two registrars are namespace-scope objects, so constructing them registers the recording
// view and bar as component types before a test body builds a popup from them.
const Engine::TypeRegistrar<FakeView, Engine::Component> fakeViewType{"DailyGiftTesting.FakeView", "Tests",
                                                                      Engine::TypeFlags::Component};
const Engine::TypeRegistrar<FakeBar, Engine::Component> fakeBarType{"DailyGiftTesting.FakeBar", "Tests",
                                                                    Engine::TypeFlags::Component};

// Asks the shared list of opened popups, not the popup itself. The tests check it beside isOpen()
// because other popups decide by this list, so a name left in it after closing would still count
// as open.
bool PopupListed() { return OpenedPopups::IsPopupOpened(PopupNames::DailyGift); }

class DailyGiftPopupTest : public DailyGiftTest {};

// Entry indices follow the configured order: 0 is the free gift, 1 the hint row, 2 the second
// rewarded row. The test drives each animation end by hand, so it can look at the state between
// the grant, the stage change and the coin bar's fade-in.
TEST_F(DailyGiftPopupTest, StageAOpensByItselfCannotBeLeftAndItsClaimGrantsSchedulesAndMovesToStageB) {
    Configure(Free(50) + "," + Rewarded(1, "hint") + "," + Rewarded(60));
    Start();
    const int before = Wallet()->CoinAmount();
    BuildGift();
    ASSERT_NE(View(), nullptr) << "opened by itself";
    EXPECT_TRUE(View()->Called("Stage A 50 " + Lexaline::Core::LocalizationController::GetLocalizedText(
                                                    DG::ViewController::COIN_NAME_LOCALIZATION_KEY)));
    EXPECT_TRUE(View()->Called("Greeting " + Lexaline::Core::LocalizationController::GetLocalizedText(
                                                 "lexaline_daily_gift_stage_a_morning_title")));
    EXPECT_TRUE(View()->Called("FadeIn 0.12 tint"));
    EXPECT_TRUE(PopupListed());
    EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden());
    EXPECT_FALSE(Bar()->escapeEnabled);
    EXPECT_FALSE(Bar()->topVisible) << "no close button, no coin bar";
    EXPECT_EQ(Bar()->fadeIns, 0);
    // Escape is disabled here, so the press must leave the popup open. The same press closes it at
    // the end of the test, once stage B has enabled escape.
    Bar()->PressBack();
    EXPECT_TRUE(Popup()->isOpen()) << "the back key does nothing in stage A";

    // The clock is set right before the tap because the reminder is compared to the tick: a claim
    // on 6 May at 10:30:00 must give 7 May at 10:30:00.
    SetNow(Engine::DateTime(2024, 5, 6, 10, 30, 0));
    View()->TapFirstFree();
    EXPECT_EQ(Wallet()->CoinAmount(), before + 50);
    ASSERT_EQ(currency.size(), 1u);
    EXPECT_EQ(currency[0].currency, "coin");
    EXPECT_EQ(currency[0].reason, "daily_gift_regular");
    EXPECT_EQ(currency[0].value, 50);
    // The event carries the balance after the grant, while value carries the change alone.
    EXPECT_EQ(currency[0].final, before + 50);
    EXPECT_EQ(currency[0].rewardIndex, 0);
    EXPECT_EQ(Reminder()->Record()._nextFireLocalTicks, TicksOf(Engine::DateTime(2024, 5, 7, 10, 30, 0)));
    EXPECT_EQ(notifications->pending.size(), 1u);
    // Index 0 has just been claimed, so the window starts at 1. The claim has to be recorded
    // before the window is worked out, or the free entry would still be listed.
    EXPECT_TRUE(View()->Called("Window 1,2"));
    EXPECT_TRUE(View()->Called("Transition"));
    EXPECT_TRUE(Bar()->escapeEnabled);
    EXPECT_TRUE(Rules()->HasSeenStageBToday());
    // Wallet and bar differ on purpose at this point: the wallet already holds the extra 50, the
    // bar still shows the old balance until it has faded in.
    EXPECT_EQ(Bar()->balance, before) << "the bar waits for stage B";
    EXPECT_TRUE(Popup()->IsClaimInProgress());

    // The claim stays in progress from the tap until the bar's fade-in ends. Both kinds of tap are
    // tried, and the number of currency events would show a second grant of either currency.
    View()->TapFirstFree();
    View()->TapRow(1);
    EXPECT_EQ(currency.size(), 1u) << "taps during the stage change are dropped";

    // The end of the transition starts the list's entry and the bar's fade-in. Only the end of
    // that fade-in updates the balance and releases the claim, so a step skipped here would leave
    // later taps dropped.
    View()->FinishTransition();
    EXPECT_TRUE(View()->Called("Entry"));
    EXPECT_EQ(Bar()->fadeIns, 1);
    EXPECT_EQ(Bar()->balance, before);
    Bar()->FinishFadeIn();
    EXPECT_EQ(Bar()->balance, before + 50) << "the bar counts up once visible";
    EXPECT_FALSE(Popup()->IsClaimInProgress());

    Bar()->PressBack();
    EXPECT_FALSE(Popup()->isOpen());
    EXPECT_FALSE(PopupListed());
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
}

// With stage B switched off there is no view left to wait for, so the grant hangs on a delay after
// closing. The first half lets the delay run out, the second destroys the scene inside it.
TEST_F(DailyGiftPopupTest, WithoutStageBTheClaimClosesAndGrantsAfterTheDelayUnlessTheSceneEnds) {
    Configure(Free(50) + "," + Rewarded(60), /*showStageB*/ false);
    Start();
    const int before = Wallet()->CoinAmount();
    BuildGift();
    View()->TapFirstFree();
    EXPECT_FALSE(Popup()->isOpen()) << "closed at once";
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
    EXPECT_EQ(Wallet()->CoinAmount(), before);
    // From the tap to the grant this flag is the sign that a gift is owed: the popup is closed and
    // the wallet unchanged.
    EXPECT_TRUE(Popup()->IsFreeClaimGrantPending());
    // At 60 frames a second 18 frames are 0.3 s, short of the 0.35 s delay. The 4 further frames
    // make 22, about 0.367 s, so the two checks enclose the moment of the grant.
    driver.Step(18);  // 0.3 s
    EXPECT_EQ(Wallet()->CoinAmount(), before);
    // The reminder is scheduled together with the grant, not with the tap, so a dropped grant
    // leaves no reminder behind.
    EXPECT_EQ(Reminder()->Record()._nextFireLocalTicks, 0);
    driver.Step(4);  // past 0.35 s
    EXPECT_EQ(Wallet()->CoinAmount(), before + 50);
    EXPECT_EQ(currency.size(), 1u);
    // Compared with a tolerance, because this test does not set the clock right before the grant
    // as the stage B test does.
    EXPECT_TRUE(Around(Reminder()->Record()._nextFireLocalTicks, Engine::DateTime(2024, 5, 7, 10, 30, 0)));
    EXPECT_FALSE(Popup()->IsFreeClaimGrantPending());
    EXPECT_FALSE(Popup()->isOpen()) << "the claimed gift does not reopen the popup";

    // A scene that ends during the delay drops the grant: the gift stays due and opens again next time.
    Rules()->OnAdminReset();  // the rules' state change opens it again
    ASSERT_TRUE(Popup()->isOpen());
    driver.Step();
    // Read again because the first half has already paid 50; the later check must find no change
    // from this value.
    const int now = Wallet()->CoinAmount();
    View()->TapFirstFree();
    // The scene goes before a single frame of the delay has run. The 30 frames that follow are 0.5
    // s, longer than the delay, so a grant that had survived would show in the wallet.
    DestroyGift();
    driver.Step(30);
    EXPECT_EQ(Wallet()->CoinAmount(), now);
    BuildGift();
    ASSERT_NE(View(), nullptr) << "still due";
    EXPECT_TRUE(View()->Called("Stage A 50 " + Lexaline::Core::LocalizationController::GetLocalizedText(
                                                    DG::ViewController::COIN_NAME_LOCALIZATION_KEY)));
}

// Without a free entry there is nothing for stage A to offer, so building the gift creates no
// view, although the gift counts as available and unseen.
TEST_F(DailyGiftPopupTest, OnlyRewardedEntriesNeverOpenByThemselvesTheButtonOpensStageBAndAllClaimedShowsAtOnce) {
    Configure(Rewarded(10) + "," + Rewarded(2, "hint"));
    Start();
    int availability = 0;
    BuildGift();
    // Subscribed after the build, so the counter holds just the changes that opening causes. The
    // check below asks for at least one and leaves the exact number open.
    Popup()->OnAvailabilityChanged().AddLambda([&availability] { ++availability; });
    EXPECT_EQ(View(), nullptr);
    EXPECT_TRUE(Popup()->IsAvailable());
    EXPECT_TRUE(Popup()->HasUnseenReward());

    Popup()->OpenDailyGift();
    ASSERT_NE(View(), nullptr);
    // With no free entry the amount is 0 and the label after it is empty, hence the trailing
    // space.
    EXPECT_TRUE(View()->Called("Stage B 0 "));
    EXPECT_TRUE(View()->Called("Window 0,1"));
    EXPECT_TRUE(Bar()->escapeEnabled);
    EXPECT_EQ(Bar()->fadeIns, 1);
    EXPECT_FALSE(View()->allClaimedShown);
    EXPECT_FALSE(Popup()->HasUnseenReward()) << "stage B seen";
    EXPECT_GE(availability, 1);

    // Everything claimed: reopened, the all-claimed panel shows without animation.
    Rules()->MarkClaimed(0);
    // Both entries are claimed through the rules while the popup is open, with no row animation.
    // The popup is then closed and reopened, so the all-claimed panel comes from the opening path
    // and not from a finished claim.
    Rules()->MarkClaimed(1);
    Bar()->TapClose();
    driver.Step();
    EXPECT_FALSE(Popup()->IsAvailable());
    Popup()->OpenDailyGift();
    EXPECT_FALSE(Popup()->isOpen()) << "nothing left to claim: the button does not open it";
    // The button refuses when nothing is claimable, so the admin signal, which skips that check,
    // is used to reach an opening with an empty window.
    Send(Lexaline::GlobalSignals::Economy::DailyGiftAdminForceOpen{});
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(View()->Called("Window "));
    EXPECT_TRUE(View()->Called("AllClaimed at once"));
    View()->TapAllClaimedBack();
    EXPECT_FALSE(Popup()->isOpen());
}

// Indices: 0 free, 1 for 7 coins, 2 for 3 hints, 3 for 9 coins, 4 for 11 coins. The rows are used
// up from the top, each under a different ad outcome, so every section relies on the claims made
// before it.
TEST_F(DailyGiftPopupTest, ARewardedRowWaitsForTheAdAndFollowsItsOutcome) {
    Configure(Free(5) + "," + Rewarded(7) + "," + Rewarded(3, "hint") + "," + Rewarded(9) + "," + Rewarded(11));
    Start();
    BuildGift();
    ASSERT_NE(View(), nullptr);
    View()->TapFirstFree();
    // Both animations have to end before a row is tapped; until then the free claim is still in
    // progress and row taps are dropped.
    View()->FinishTransition();
    Bar()->FinishFadeIn();
    EXPECT_EQ(View()->Rows(), "1,2,3,4");
    // Baselines are taken after the free claim, so they include its 5 coins and the reminder it
    // scheduled.
    const int coins = Wallet()->CoinAmount();
    const std::int64_t reminder = Reminder()->Record()._nextFireLocalTicks;

    View()->TapRow(2);
    EXPECT_TRUE(adReasons.empty()) << "only the top row";
    // An ad that is not ready is refused before a claim begins: no ad request, no lock left
    // behind, and the same row can be tapped again at once.
    adReady = false;
    View()->TapRow(1);
    EXPECT_TRUE(adReasons.empty());
    EXPECT_TRUE(log.Contains("[DailyGift] Rewarded ad not ready"));
    EXPECT_FALSE(Popup()->IsClaimInProgress());

    adReady = true;
    View()->TapRow(1);
    ASSERT_EQ(adReasons.size(), 1u);
    EXPECT_EQ(adReasons[0], "daily_gift");
    EXPECT_TRUE(View()->Called("Row off")) << "blocked, no spinner";
    View()->TapRow(1);
    EXPECT_EQ(adReasons.size(), 1u) << "dropped while the ad runs";

    // A result other than SUCCESS pays nothing, switches the row back on and ends the claim. Entry
    // 1 stays unclaimed, which lets the next tap try it again.
    EndAd(-3);  // aborted
    EXPECT_TRUE(View()->Called("Row on loading"));
    EXPECT_TRUE(log.Contains("[DailyGift] Rewarded ad result: "));
    EXPECT_EQ(Wallet()->CoinAmount(), coins);
    EXPECT_FALSE(Popup()->IsClaimInProgress());

    View()->TapRow(1);
    EndAd(RewardedAdGate::SUCCESS);
    EXPECT_EQ(Wallet()->CoinAmount(), coins + 7);
    ASSERT_FALSE(currency.empty());
    EXPECT_EQ(currency.back().reason, "daily_gift_rewarded");
    EXPECT_EQ(currency.back().rewardIndex, 1);
    // The visible rows were 1,2,3,4. Claiming 1 moves the others up, and since 4 is the last
    // configured entry the window shrinks to three.
    EXPECT_TRUE(View()->Called("Advance 2,3,4")) << "the list had no fifth unclaimed entry to slide in";
    EXPECT_TRUE(Popup()->IsClaimInProgress());
    // The coins are paid as soon as the ad succeeds, but the claim lasts until the rows have
    // moved, so a quick tap cannot hit a row in motion.
    View()->FinishAdvance();
    EXPECT_FALSE(Popup()->IsClaimInProgress());
    EXPECT_EQ(Reminder()->Record()._nextFireLocalTicks, reminder) << "list claims schedule no reminder";

    // Closed during the ad: granted without animation.
    const int hints = Hints()->HintAmount();
    View()->TapRow(2);
    // The popup closes while the ad is still running, and the frame after it removes the view. The
    // result therefore arrives with no row to advance, and the claim must end without waiting for
    // an animation.
    Bar()->TapClose();
    driver.Step();
    EXPECT_EQ(View(), nullptr);
    EndAd(RewardedAdGate::SUCCESS);
    EXPECT_EQ(Hints()->HintAmount(), hints + 3);
    EXPECT_EQ(currency.back().currency, "hint");
    EXPECT_TRUE(Rules()->IsClaimed(2));
    EXPECT_FALSE(Popup()->IsClaimInProgress());

    // Claimed meanwhile by someone else: nothing granted.
    Popup()->OpenDailyGift();
    View()->TapRow(3);
    // The entry is claimed between the ad's start and its result. The popup checks the claim again
    // when the result arrives, otherwise the 9 coins would be paid for an entry already taken.
    Rules()->MarkClaimed(3);
    const int coinsNow = Wallet()->CoinAmount();
    EndAd(RewardedAdGate::SUCCESS);
    EXPECT_EQ(Wallet()->CoinAmount(), coinsNow);
    EXPECT_TRUE(log.Contains("[DailyGift] Rewarded ad succeeded but reward already claimed"));

    // An ad that ends after the scene's daily gift is gone still pays into the run's wallet, and the claim is saved.
    Bar()->TapClose();
    driver.Step();
    Popup()->OpenDailyGift();
    // Reopening builds the window from the current claims: 0 to 3 are taken, so 4 is the one row
    // left.
    ASSERT_EQ(View()->Rows(), "4");
    // Taken before the scene is destroyed, since the claim has to be saved under the day on which
    // the ad was started.
    const std::string day = Rules()->TodayDate();
    View()->TapRow(4);
    DestroyGift();
    EndAd(RewardedAdGate::SUCCESS);
    EXPECT_EQ(Wallet()->CoinAmount(), coinsNow + 11);
    EXPECT_EQ(currency.back().reason, "daily_gift_rewarded");
    EXPECT_EQ(currency.back().rewardIndex, 4);
    // The claimed list holds every path so far: 0 free, 1 and 2 by ad, 3 marked directly, 4 after
    // the scene had gone.
    EXPECT_EQ(Stored("daily_gift_data"), R"({"d":")" + day + R"(","c":[0,1,2,3,4],"sb":")" + day + R"("})");
    // A second mark for the same day and index returns false, which is how a repeated claim can be
    // told from a first one.
    EXPECT_FALSE(DG::Controller::MarkClaimedInRecord(day, 4)) << "claimed once";
}

// The top row is the one that can be claimed, so a claimed free entry left in the window would
// block the list when it reached the top. Index 2 is that free entry, placed between rewarded
// ones.
TEST_F(DailyGiftPopupTest, AFreeEntryAfterRewardedOnesLeavesTheWindowOnceClaimedSoEveryRowStaysClaimable) {
    Configure(Rewarded(1) + "," + Rewarded(2) + "," + Free(30) + "," + Rewarded(4) + "," + Rewarded(5));
    // Static on the fake view, so it is set before the build creates one. With three rows,
    // dropping entry 2 pulls 3 into the window and leaves 4 waiting.
    FakeView::visibleCount = 3;
    Start();
    BuildGift();
    ASSERT_NE(View(), nullptr) << "the free entry is waiting";
    View()->TapFirstFree();
    EXPECT_TRUE(View()->Called("Window 0,1,3")) << "the claimed free entry is not a row";
    View()->FinishTransition();
    Bar()->FinishFadeIn();

    // The windows after claiming 0, 1, 3 and 4 in turn. The first still has three rows because
    // entry 4 slides in; the last is empty.
    const char* const advances[] = {"Advance 1,3,4", "Advance 3,4", "Advance 4", "Advance "};
    for (const char* expected : advances) {
        SCOPED_TRACE(expected);
        // The index comes from the view in each round, so the loop follows the window and not a
        // fixed count. It yields 0, 1, 3, 4 and skips the free entry.
        const int top = View()->ActiveRewardIndex();
        ASSERT_TRUE(Rules()->CanClaim(top)) << "the top row can always be claimed";
        View()->TapRow(top);
        EndAd(RewardedAdGate::SUCCESS);
        EXPECT_TRUE(View()->Called(expected));
        // Ends the claim; without it the next round's tap would be dropped.
        View()->FinishAdvance();
    }
    EXPECT_TRUE(View()->Called("AllClaimed animated"));
    EXPECT_FALSE(Rules()->HasAnyClaimableToday());
}

// The home interface must stay hidden through the whole chain from gift to shop to gift, although
// each popup on the way closes. It comes back when the gift closes with nothing to follow.
TEST_F(DailyGiftPopupTest, TheCoinBarHandsOverToTheCoinOfferAndItsCloseReopensWithTheTintAtOnce) {
    Configure(Rewarded(1) + "," + Rewarded(2));
    Start();
    BuildGift();
    Popup()->OpenDailyGift();
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(View()->Called("FadeIn 0.12 tint"));
    View()->TapRow(0);
    // Leaving for the shop is refused during a claim. The failed ad below ends the claim, and the
    // same tap then works.
    Bar()->TapCoinBar();
    EXPECT_TRUE(Popup()->isOpen()) << "not while the ad runs";
    EndAd(-3);

    Bar()->TapCoinBar();
    EXPECT_FALSE(Popup()->isOpen());
    EXPECT_TRUE(OpenedPopups::IsPopupOpened(PopupNames::CoinOffer));
    EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden()) << "the home interface stays hidden for the shop";
    // 60 frames, about a second, let the shop build and show its bar before the bar is looked up
    // by object name.
    driver.Step(60);
    Engine::GameObject* shopBar = Engine::GameObject::Find("CoinOfferSafeAreaView");
    ASSERT_NE(shopBar, nullptr);
    // Presses the shop's own close button, so the reopening runs through the shop's return and not
    // through a call made by the test.
    shopBar->GetComponent<Lexaline::Economy::CoinOffer::SafeArea::View>()->Parts().closeButton->OnClick.Invoke();
    driver.Step();
    ASSERT_TRUE(Popup()->isOpen()) << "reopened by the shop's return";
    // The first opening faded in over 0.12 s; this one takes no time, as the home interface is
    // already hidden behind it.
    EXPECT_TRUE(View()->Called("FadeIn 0.00 instant"));
    EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden());
    Bar()->TapClose();
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden()) << "given back when the gift closes";
}

TEST_F(DailyGiftPopupTest, TheHintRewardPopupDefersTheAutomaticOpeningAndMidnightClosesTheGift) {
    Configure(Free(20) + "," + Rewarded(2));
    Start(Engine::DateTime(2024, 5, 6, 23, 59, 58));
    // The hint popup is entered in the list by hand; no such popup is built, since the daily gift
    // looks at the name alone.
    OpenedPopups::PopupOpened(PopupNames::HintReward);
    BuildGift();
    EXPECT_EQ(View(), nullptr) << "the hint reward shows first";
    // The name leaves the list before the signal goes out. The gift tries again on the signal and
    // would find the hint popup still in its way if the order were reversed.
    OpenedPopups::PopupClosed(PopupNames::HintReward);
    Send(Lexaline::GlobalSignals::MainMenu::HintRewardClosed{});
    ASSERT_NE(View(), nullptr);
    // Set back to two seconds before midnight, so the remaining time can be compared as exact
    // text.
    SetNow(Engine::DateTime(2024, 5, 6, 23, 59, 58));
    EXPECT_EQ(Popup()->TimerText(), "00:00:02");
    EXPECT_FALSE(Popup()->IsTimerExpired());
    // One second past midnight the difference would be -1 s; the text stops at zero and the
    // expired flag turns true.
    SetNow(Engine::DateTime(2024, 5, 7, 0, 0, 1));
    EXPECT_EQ(Popup()->TimerText(), "00:00:00") << "never negative";
    EXPECT_TRUE(Popup()->IsTimerExpired());
    // The popup closes when the view reports the expiry; reading the expired state above has not
    // closed it.
    View()->ExpireTimer();
    EXPECT_FALSE(Popup()->isOpen());
    EXPECT_FALSE(PopupListed());
}

// Two scenes in one test: first a gift that the rules refuse and the admin signal opens, then one
// that is due and gets a state change while it is still opening.
TEST_F(DailyGiftPopupTest, TheAdminOpeningIgnoresTheRulesAndAStateChangeDuringTheBuildOpensNothingTwice) {
    Configure(Free(20), true, /*enabled*/ false);
    Start(Engine::DateTime(2024, 5, 6, 10, 30, 0), /*levelIndex*/ 1);
    BuildGift();
    EXPECT_FALSE(Popup()->isOpen());
    EXPECT_FALSE(Popup()->IsAvailable());
    Send(Lexaline::GlobalSignals::Economy::DailyGiftAdminForceOpen{});
    ASSERT_TRUE(Popup()->isOpen()) << "disabled and level too low";
    EXPECT_TRUE(View()->Called("Stage A 20 " + Lexaline::Core::LocalizationController::GetLocalizedText(
                                                    DG::ViewController::COIN_NAME_LOCALIZATION_KEY)));
    DestroyGift();

    // Enabled and due: the rules raise a state change from inside the build (here from the view's OnOpen).
    Configure(Free(20) + "," + Rewarded(2));
    // The first part started at level 1, too low for the gift, so the level is raised before the
    // second build.
    Scene()->Resolve<Lexaline::Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, true)->SetCurrentLevelIndex(5);
    // The list and the view counter are static and carry over from the first part; both are
    // cleared so that the counts below belong to the second build.
    OpenedPopups::ResetForTesting();
    FakeView::made = 0;
    int changes = 0;
    // Runs inside the view's OnOpen, before BuildGift returns. A state change normally opens a due
    // gift, so the popup must already count itself as open here or it would build a second view.
    FakeView::onOpenHook = [this, &changes] {
        ++changes;
        Rules()->OnAdminReset();
    };
    BuildGift();
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(Popup()->isOpen());
    EXPECT_EQ(FakeView::made, 1) << "opened once";
    // Counted in the list itself, because IsPopupOpened gives the same answer for one entry and
    // for two.
    EXPECT_EQ(std::count(OpenedPopups::OpenedPopupNames.begin(), OpenedPopups::OpenedPopupNames.end(),
                         PopupNames::DailyGift),
              1);
    // The hook is static and captures this test and a local variable by reference, so it must not
    // outlive the test body.
    FakeView::onOpenHook = nullptr;
    Rules()->OnAdminReset();  // and while open
    EXPECT_EQ(FakeView::made, 1);
}

}  // namespace
