// The hint press on fakes: the cooldown on the unscaled clock, the presses ignored while busy, the payment table
// (allowance, coins taken before the reveal and given back when nothing is revealed, the tutorial), the full-board
// clearing with its two chained messages and busy count, the highlight, the level end and the scene end.

#include <gtest/gtest.h>

#include "_Game/HintGameplay/Press/HintView.h"
#include "tests/game_hint/PressFixture.h"

namespace HintTesting {
namespace {

// The logic fake holds every reveal back until the test calls Complete with a letter, or with 0
// for nothing revealed. That gap between press and completion is where the tests check coins, lock
// and busy count.
class HintPressTest : public HintEngineTest {
protected:
    HintPressTest() {
        press.view = &view;
        // The arguments are positional. The slot after the displacer takes the animation
        // constants; with null there, the hint on a full board starts within the press itself.
        press.SetServices({&hintData, &tutorial, &coins, &price, &displacer, nullptr, &inputLock, nullptr, &info,
                           nullptr, &logic, &board, &pieces});
        Step();
    }
    // Ends anything still running while the fakes are alive, because members are destroyed only
    // after this body. Many tests have already dismissed the controller, so a repeated Dismiss has
    // to be harmless.
    ~HintPressTest() override { press.Dismiss(); }

    void Press() { press.OnHintButtonClicked(); }

    FakeView view;
    FakeInfo info;
    FakeCoins coins;
    FakePrice price;
    FakeTutorial tutorial;
    HeldLogic logic;
    FakeDisplacer displacer;
    TestPressController press;
};

// The flag in first place waives payment altogether. Without it, one hint left is enough, and at
// zero hints the coins must reach the price: 50 of 50 passes, 49 fails.
TEST(HintRulesTest, PaymentGateAndProceedDecision) {
    using Hint::HintPaymentGate;
    EXPECT_TRUE(HintPaymentGate::NeedsCoinPayment(false, 0));
    EXPECT_FALSE(HintPaymentGate::NeedsCoinPayment(true, 0));
    EXPECT_FALSE(HintPaymentGate::NeedsCoinPayment(false, 1));
    EXPECT_TRUE(HintPaymentGate::CanUseHint(false, 0, 50, 50));
    EXPECT_FALSE(HintPaymentGate::CanUseHint(false, 0, 49, 50));
    EXPECT_TRUE(HintPaymentGate::CanUseHint(false, 1, 0, 50));
    EXPECT_TRUE(HintPaymentGate::CanUseHint(true, 0, 0, 50));
    EXPECT_FALSE(Hint::HintProceedDecision::CanProceed(Hint::HintUsabilityStatus::AllHintsUsed, std::nullopt));
    // A chosen target outweighs the status: on a full board there is no empty cell, yet the hint
    // may go ahead once a target is picked.
    EXPECT_TRUE(Hint::HintProceedDecision::CanProceed(Hint::HintUsabilityStatus::NoEmptyCells, Hint::HintTarget{}));
}

TEST_F(HintPressTest, CooldownRunsOnTheUnscaledClockAndIgnoredPressesDoNotMoveIt) {
    // On the scaled clock the 0.5 s waited below would count as only 0.125 s, and the later press
    // would be refused.
    Engine::Time::SetTimeScale(0.25f);  // the cooldown does not slow down with the game
    Press();
    const double first = press.LastHintClickTime();
    // Landing the first letter leaves the cooldown as the only reason to ignore the next press.
    logic.Complete(U'A');
    StepSeconds(0.3);
    Press();
    EXPECT_EQ(1u, logic.calls.size()) << "0.3 s later: ignored";
    EXPECT_EQ(first, press.LastHintClickTime());
    // 0.3 + 0.2 s makes 50 frames since the accepted press. Had the ignored press restarted the
    // cooldown, only 0.2 s would have passed and this press would fail.
    StepSeconds(0.2);
    Press();
    EXPECT_EQ(2u, logic.calls.size()) << "exactly 0.5 s after the accepted press";
    // While that hint flies (or pieces fly back) presses are ignored and do not restart the cooldown.
    StepSeconds(0.6);
    // The cooldown has run out by now, so the hint in flight is the only thing that can block the
    // next press.
    const double second = press.LastHintClickTime();
    Press();
    // Set before the letter lands, so that one reason for being busy takes over from the other
    // without an idle moment.
    displacer.displacing = true;
    logic.Complete(U'B');
    Press();
    EXPECT_EQ(2u, logic.calls.size());
    EXPECT_EQ(second, press.LastHintClickTime());
    // The scale is set through a static call and not held by the fixture, so the test puts it back
    // itself.
    Engine::Time::SetTimeScale(1);
}

TEST_F(HintPressTest, PaymentTable) {
    struct Case {
        const char* what;
        int hints, coins;
        bool tutorialLevel, riggedUsed, legacy;
        // `calls` is what reaches the logic during the press; `signals` is what the controller
        // sends by the end, after the letter has landed if there was one.
        std::vector<std::string> calls, signals;
        int coinsAfter;
    };
    // The price is 50, so 60 coins leave 10 and 49 buy nothing. Before the rigged hint the press
    // only sends a signal and the logic is not called. Afterwards a tutorial hint is free and
    // sends none. A legacy player on a tutorial level still spends the allowance.
    const Case cases[] = {
        {"allowance", 2, 0, false, true, false, {"use"}, {"HintUsed"}, 0},
        {"no hints, too few coins", 0, 49, false, true, false, {}, {"InsufficientCoinsForHint"}, 49},
        {"no hints, enough coins", 0, 60, false, true, false, {"paid"}, {"HintUsed"}, 10},
        {"tutorial before the rigged hint", 0, 0, true, false, false, {}, {"HintUsedInTutorial"}, 0},
        {"tutorial after the rigged hint", 0, 0, true, true, false, {"free"}, {}, 0},
        {"tutorial, legacy player", 1, 0, true, true, true, {"use"}, {"HintUsed"}, 0},
    };
    for (const Case& c : cases) {
        // A new controller per row has no earlier press behind it. The clock does not move between
        // rows, so a shared one would ignore every press after the first.
        TestPressController controller;
        controller.view = &view;
        FakeHintData hints;
        hints.amount = c.hints;
        coins.amount = c.coins;
        tutorial.tutorialLevel = c.tutorialLevel;
        tutorial.completed = !c.tutorialLevel;
        tutorial.riggedUsed = c.riggedUsed;
        tutorial.legacy = c.legacy;
        HeldLogic held;
        controller.SetServices({&hints, &tutorial, &coins, &price, &displacer, nullptr, &inputLock, nullptr, &info,
                                nullptr, &held, &board, &pieces});
        info.lines.clear();
        controller.OnHintButtonClicked();
        EXPECT_EQ(c.calls, held.calls) << c.what;
        EXPECT_EQ(c.coinsAfter, coins.amount) << c.what << ": coins are taken before the reveal";
        // Rows that start no hint have nothing to complete.
        if (!held.pending.empty()) held.Complete(U'Q');
        EXPECT_EQ(c.signals, controller.signals) << c.what;
        EXPECT_EQ(c.calls.empty(), info.lines.empty()) << c.what << ": a banner line only for a revealed letter";
        EXPECT_FALSE(inputLock.IsLocked()) << c.what;
        // `hints` and `held` are declared after the controller and so are destroyed before it; it
        // has to let go of them here.
        controller.Dismiss();
    }
}

TEST_F(HintPressTest, ACoinPaidHintIsLoggedAsACoinPurchaseAndGivenBackWhenNothingIsRevealed) {
    Engine::LogCapture events;
    // No allowance left, so the press must take the coin path.
    hintData.amount = 0;
    coins.amount = 100;
    Press();
    EXPECT_EQ(std::vector<std::string>{"paid"}, logic.calls);
    EXPECT_EQ(50, coins.amount);
    coins.amount = 0;  // spent elsewhere during the flight: the letter was paid for already
    // Completion does not check the balance again: the signal and the banner follow although the
    // purse is now empty.
    logic.Complete(U'Z');
    EXPECT_EQ(std::vector<std::string>{"HintUsed"}, press.signals);
    EXPECT_EQ(std::vector<std::string>{"timed letter Z! 1.500000"}, info.lines);

    // Longer than the 0.5 s cooldown, so that the second press is accepted.
    StepSeconds(0.6);
    coins.amount = 100;
    Press();
    // Zero means no letter was revealed: the balance goes 100, 50 and back to 100, and no second
    // signal is sent.
    logic.Complete(0);
    EXPECT_EQ(100, coins.amount) << "nothing revealed: the price is given back";
    EXPECT_EQ(1u, press.signals.size());
}

TEST_F(HintPressTest, TheSceneEndingWhileAPaidLetterFliesGivesTheCoinsBack) {
    hintData.amount = 0;
    coins.amount = 100;
    Press();
    ASSERT_EQ(std::vector<std::string>{"paid"}, logic.calls);
    EXPECT_EQ(50, coins.amount);
    press.Dismiss();  // the back key during the flight: the letter never lands
    EXPECT_EQ(100, coins.amount);
    EXPECT_TRUE(press.signals.empty());
    // The refund must be tied to the open payment and not to Dismiss itself, or this call would
    // raise the balance to 150.
    press.Dismiss();
    EXPECT_EQ(100, coins.amount) << "given back once";

    // A letter that landed stays paid for when the scene ends afterwards.
    TestPressController next;
    next.view = &view;
    next.SetServices({&hintData, &tutorial, &coins, &price, &displacer, nullptr, &inputLock, nullptr, &info, nullptr,
                      &logic, &board, &pieces});
    logic.calls.clear();
    logic.pending.clear();  // the first controller's reveal, which can no longer arrive
    next.OnHintButtonClicked();
    logic.Complete(U'Z');
    // The payment was settled when the letter landed, so ending the scene returns nothing and 50
    // of the 100 coins stay spent.
    next.Dismiss();
    EXPECT_EQ(50, coins.amount);
}

TEST_F(HintPressTest, NoUsableCellShowsTheWarning) {
    struct Case {
        Hint::HintUsabilityStatus status;
        const char* line;
    };
    for (const Case& c : {Case{Hint::HintUsabilityStatus::AllHintsUsed, "timed lexaline_hint_all_used 1.500000"},
                          Case{Hint::HintUsabilityStatus::NoEmptyCells, "timed lexaline_hint_no_empty_cells 1.500000"}}) {
        info.lines.clear();
        logic.status = c.status;
        // Lets the cooldown pass, so that the second row's press is not ignored because of the
        // first.
        StepSeconds(0.6);
        Press();
        EXPECT_EQ(std::vector<std::string>{c.line}, info.lines);
        // The warning ends the press: no hint is started, and the lock must be free again at once.
        EXPECT_TRUE(logic.calls.empty());
        EXPECT_FALSE(inputLock.IsLocked());
    }
}

TEST_F(HintPressTest, FullBoardIsClearedFirstWithTwoChainedMessagesAndTheLockHeldUntilBoth) {
    displacer.fullAndWrong = true;
    board.Layout(4, 3, "WWWWWWWWWWWW");
    Press();
    EXPECT_EQ(std::vector<std::string>{"5/4"}, displacer.batches);
    EXPECT_EQ(std::vector<std::string>{"use picked"}, logic.calls) << "the hint runs while the pieces fly back";
    // One count for the pieces flying back and one for the hint. The button and the lock come back
    // only when both are done, in whichever order they finish.
    EXPECT_EQ(2, press.AnimatingCount());
    EXPECT_FALSE(view.buttonEnabled);
    // The landing saves the state once and takes one count off; the hint still holds the lock.
    displacer.Land();
    EXPECT_EQ(1, pieces.saves);
    EXPECT_TRUE(inputLock.IsLocked());
    // A letter outside ASCII, which the banner must show as a whole character.
    logic.Complete(U'Ö');
    EXPECT_EQ(0, press.AnimatingCount());
    EXPECT_FALSE(inputLock.IsLocked());
    EXPECT_TRUE(view.buttonEnabled);
    EXPECT_EQ((std::vector<std::string>{"chained lexaline_hint_wrong_pieces_returning 3.000000", "chained letter Ö! 3.000000"}),
              info.lines);
}

TEST_F(HintPressTest, TheSceneEndingMidHintLeavesNothingRunning) {
    displacer.fullAndWrong = true;
    board.Layout(1, 2, "WW");
    Lexaline::AnimationConstants::BoardToDeckHintAnimationConstants constants;
    // Puts 0.2 s between emptying the board and starting the hint, which gives the test a moment
    // to end the scene in.
    SetStoredField(constants, "_hintProceedDelayWhenEmptyingBoard", 0.2f);
    press.SetServices({&hintData, &tutorial, &coins, &price, &displacer, &constants, &inputLock, nullptr, &info, nullptr,
                       &logic, &board, &pieces});
    Press();
    EXPECT_TRUE(inputLock.IsLocked());
    press.Dismiss();
    EXPECT_FALSE(inputLock.IsLocked());
    EXPECT_EQ(0, press.AnimatingCount());
    // Well past the 0.2 s delay, so a call left scheduled would have fired by now.
    StepSeconds(0.5);
    // The pieces report their landing after the scene has ended; this late callback must not save.
    displacer.Land();
    EXPECT_TRUE(logic.calls.empty()) << "the delayed Proceed never runs";
    EXPECT_EQ(0, pieces.saves);
}

TEST_F(HintPressTest, HighlightGivesWayToTheBannerAndGoesOffAtTheTutorialPress) {
    // These three settings describe a tutorial level whose rigged hint is still to come, the state
    // in which the button is highlighted.
    tutorial.tutorialLevel = true;
    tutorial.completed = false;
    tutorial.riggedUsed = false;
    TestPressController controller;
    controller.view = &view;
    controller.SetServices({&hintData, &tutorial, &coins, &price, &displacer, nullptr, &inputLock, nullptr, &info,
                            nullptr, &logic, &board, &pieces});
    controller.Initialize();
    EXPECT_TRUE(view.tutorialMode);
    EXPECT_TRUE(view.highlight);
    info.opened.Invoke();
    info.closed.Invoke();
    // The highlight fades out when the banner opens and back in when it closes.
    EXPECT_EQ((std::vector<bool>{false, true}), view.fades);
    controller.OnHintUsedInTutorial();
    EXPECT_FALSE(view.highlight);
    info.opened.Invoke();
    // Still two entries: once the highlight is off, an opening banner no longer fades it.
    EXPECT_EQ(2u, view.fades.size());
    controller.OnLevelCompletedFreezeAmounts();
    controller.OnLevelCompleted();
    EXPECT_TRUE(view.frozen);
    EXPECT_TRUE(view.disappeared);
    controller.Dismiss();
}

TEST_F(HintPressTest, LockedHintsNeverOpenTheScreen) {
    tutorial.unlocked = false;
    TestPressController controller;
    controller.view = &view;
    // Starts closed, so that the check below shows whether Initialize opened the screen.
    controller.open = false;
    controller.SetServices({&hintData, &tutorial, &coins, &price, &displacer, nullptr, &inputLock, nullptr, &info,
                            nullptr, &logic, &board, &pieces});
    controller.Initialize();
    EXPECT_FALSE(controller.isOpen());
    EXPECT_FALSE(view.tutorialMode);
}

TEST(HintMessageTest, TheCharacterPlaceholderTakesOneWholeCodePoint) {
    // Ç takes two bytes in UTF-8, so a replacement that wrote a single byte would break the text.
    // Both placeholders are filled, and a message without one comes back unchanged.
    EXPECT_EQ("Ç is in, Ç!", Hint::ViewController::UsageMessage("<character> is in, <character>!", U'Ç'));
    EXPECT_EQ("no placeholder", Hint::ViewController::UsageMessage("no placeholder", U'x'));
}

}  // namespace
}  // namespace HintTesting
