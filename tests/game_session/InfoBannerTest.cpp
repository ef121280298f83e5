// The gameplay info banner on the manual clock, with the shipped banner timings (opening 0.1 s delay + 0.25 s,
// closing 1.5 s delay + 0.25 s): timed, cross-faded, chained, conditional and suspended messages, the win's quick
// fade-out, and a chain without a routine host.

#include "Engine/Runtime/Object.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/GameplayScreens/GameplayInfo/GameplayInfo.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "tests/game_session/SessionFixture.h"

namespace SessionTest {
namespace {

namespace Info = Lexaline::Gameplay::Feedback::GameplayInfo;
using Info::InfoSize;
using Info::InfoType;

// Drives the banner by hand-stepped frames and checks its text, its open state and how often it
// reports opening and closing. The fixture boots a level, finds the controller and listens to its
// two events. Most tests queue or open messages, wait to a chosen moment and then measure the time
// left until closing. Expected times are written as sums of the banner's phases, so a changed
// timing shows which phase moved.
class InfoBannerTest : public SessionFixture {
protected:
    void SetUp() override {
        BootInto(5);
        info = Find<Info::ViewController>();
        ASSERT_NE(info, nullptr);
        info->InfoOpened().Add(ENGINE_CALLBACK(&opened, StartupTesting::Heard<>, On));
        info->InfoClosed().Add(ENGINE_CALLBACK(&closed, StartupTesting::Heard<>, On));
    }
    // The callbacks point at members of this fixture, so they are removed before those members go
    // away. The same target and handler are named as when adding.
    void TearDown() override {
        info->InfoOpened().Remove(ENGINE_CALLBACK(&opened, StartupTesting::Heard<>, On));
        info->InfoClosed().Remove(ENGINE_CALLBACK(&closed, StartupTesting::Heard<>, On));
    }
    // Moves the clock on by `seconds` in frames of 0.02 s.
    void Wait(double seconds) { driver.Step(static_cast<int>(seconds / 0.02 + 0.5), 0.02); }
    // A closed banner gives a marker text instead of its last message, so a comparison with a
    // message cannot pass on leftover text.
    std::string Shown() {
        Info::View* view = info->isOpen() ? dynamic_cast<Info::View*>(info->view()) : nullptr;
        return view ? view->MessageText() : std::string("<closed>");
    }
    // The time from now until the banner has closed (at most 20 s).
    double SecondsUntilClosed() {
        double waited = 0;
        // The limit makes a banner that never closes return about 20, which fails the time check
        // instead of hanging the test.
        while (info->isOpen() && waited < 20) {
            driver.Step(1, 0.02);
            waited += 0.02;
        }
        return waited;
    }

    Info::ViewController* info = nullptr;
    StartupTesting::Heard<> opened, closed;
};

TEST_F(InfoBannerTest, ATimedMessageOnAClosedBannerLastsTheOpeningTheCloseDelayAndTheClosing) {
    info->OpenWithCustomMessage("A", InfoSize::Medium, InfoType::Warning, 9);  // the duration has no effect here
    EXPECT_EQ(Shown(), "A");
    // The sum is 2.1 s. Had the duration of 9 counted, the wait would be far longer.
    EXPECT_NEAR(SecondsUntilClosed(), 0.1 + 0.25 + 1.5 + 0.25, 0.05);
    EXPECT_EQ(opened.count, 1);
    EXPECT_EQ(closed.count, 1);
}

TEST_F(InfoBannerTest, ATimedMessageOnAnOpenBannerCrossFadesStaysItsTimeThenCloses) {
    info->OpenWithCustomMessage("A", InfoSize::Small, InfoType::Info, 1.5f);
    Wait(0.5);
    info->OpenWithCustomMessage("B", InfoSize::Medium, InfoType::Warning, 1.5f);
    Wait(0.3);
    EXPECT_EQ(Shown(), "B") << "the text changes halfway through the 0.4 s cross-fade";
    // The 0.3 s already waited is added back, so the time runs from the second message: 0.4
    // cross-fade, 1.5 on show, 1.5 close delay and 0.25 fade, 3.65 s in all.
    EXPECT_NEAR(SecondsUntilClosed() + 0.3, 0.4 + 1.5 + 1.5 + 0.25, 0.05);
    EXPECT_EQ(closed.count, 1);
}

TEST_F(InfoBannerTest, TwoChainedMessagesHoldTheirTimeEachAndCloseOnce) {
    info->EnqueueChainedMessage("first", InfoSize::Medium, InfoType::Info, 3);
    info->EnqueueChainedMessage("second", InfoSize::Small, InfoType::Info, 3);
    // The checks fall either side of the change at 3 s: first at 2.9 s, then at 3.3 s.
    Wait(2.9);
    EXPECT_EQ(Shown(), "first") << "a chain item is not closed by the opening fade";
    Wait(0.4);
    EXPECT_EQ(Shown(), "second");
    Wait(2.8);
    // At 6.1 s both holds of 3 s are about over, yet the banner is still open because the close
    // delay and fade remain.
    EXPECT_TRUE(info->isOpen());
    EXPECT_NEAR(SecondsUntilClosed(), 1.5 + 0.25, 0.1);
    // Opening is reported for each message of the chain, closing just once for the whole banner.
    EXPECT_EQ(opened.count, 2);
    EXPECT_EQ(closed.count, 1);
}

TEST_F(InfoBannerTest, ATimedMessageDuringAChainEmptiesTheQueueAndClosesTheBannerAfterwards) {
    info->EnqueueChainedMessage("first", InfoSize::Medium, InfoType::Info, 3);
    info->EnqueueChainedMessage("second", InfoSize::Medium, InfoType::Info, 3);
    Wait(1);
    info->OpenWithCustomMessage("timed", InfoSize::Small, InfoType::Warning, 1.5f);
    // Checked with no frame in between: the call itself has to end the chain and empty the queue.
    EXPECT_FALSE(info->IsChainActive());
    EXPECT_EQ(info->QueuedChainItems(), 0u);
    Wait(0.3);
    EXPECT_EQ(Shown(), "timed");
    EXPECT_NEAR(SecondsUntilClosed() + 0.3, 0.4 + 1.5 + 1.5 + 0.25, 0.05);
    EXPECT_EQ(closed.count, 1);
}

TEST_F(InfoBannerTest, AConditionalTextComesBackAfterATimedMessageUnlessItsConditionIsMet) {
    for (const bool met : {false, true}) {
        // The condition captures this flag by reference, so the message must be closed before the
        // pass ends. Both passes share one session, which is why two closings are counted at the
        // end.
        bool done = false;
        const auto close = info->OpenWithConditionalClose("tutorial", InfoSize::Medium, InfoType::Info,
                                                          [&done] { return done; });
        Wait(1);
        info->OpenWithCustomMessage("timed", InfoSize::Small, InfoType::Warning, 1.5f);
        done = met;
        // This passes the cross-fade and the timed message, plus 0.3 s for the text to change
        // back, which happens 0.2 s into a 0.4 s cross-fade.
        Wait(0.4 + 1.5 + 0.3);
        EXPECT_EQ(Shown(), met ? "timed" : "tutorial") << met;
        EXPECT_TRUE(dynamic_cast<Info::View*>(info->view())->IsConditionalMode()) << met;
        // Three seconds is longer than the 1.75 s of close delay and fade, so a closing already
        // under way would have finished by now.
        Wait(3);
        EXPECT_TRUE(info->isOpen()) << "a conditional message waits for its owner: " << met;
        close();
        Wait(2);
        EXPECT_FALSE(info->isOpen()) << met;
    }
    EXPECT_EQ(closed.count, 2);
}

TEST_F(InfoBannerTest, AChainOverAConditionalTextForgetsIt) {
    // The condition is never met, so a remembered text would be due to come back after the chain.
    // The banner closing instead shows that it was dropped.
    info->OpenWithConditionalClose("tutorial", InfoSize::Medium, InfoType::Info, [] { return false; });
    Wait(1);
    info->EnqueueChainedMessage("chained", InfoSize::Small, InfoType::Info, 3);
    EXPECT_FALSE(info->HasSuspendedPopup());
    EXPECT_FALSE(info->IsCurrentConditional());
    Wait(3 + 1.5 + 0.25 + 0.1);
    EXPECT_FALSE(info->isOpen());
    EXPECT_EQ(closed.count, 1);
}

TEST_F(InfoBannerTest, TheWinDropsEverythingAndFadesTheBannerOutQuickly) {
    // A suspended text and two queued messages are set up together, so the win has both kinds of
    // pending content to drop.
    info->SetSuspendablePopup("tutorial", InfoSize::Medium, InfoType::Info, [] { return false; });
    info->EnqueueChainedMessage("first", InfoSize::Medium, InfoType::Info, 3);
    info->EnqueueChainedMessage("second", InfoSize::Medium, InfoType::Info, 3);
    Wait(1);
    Send<Lexaline::GlobalSignals::Level::LevelCompleted>();
    EXPECT_EQ(info->QueuedChainItems(), 0u);
    EXPECT_FALSE(info->HasSuspendedPopup());
    // The expected fade is 0.075 s, against 1.75 s for an ordinary close delay and fade. One frame
    // of 1/60 s is added to the measured time.
    EXPECT_NEAR(SecondsUntilClosed() + 1.0 / 60.0, 0.3 * 0.25, 0.03);
    EXPECT_EQ(closed.count, 1);
}

TEST_F(InfoBannerTest, WithoutARoutineHostAChainStaysOnItsFirstItem) {
    // The host has to be gone before the first message is queued, and DestroyImmediate removes it
    // at once instead of at the end of the frame.
    Engine::Object::DestroyImmediate(Lexaline::Core::RoutineRunner::Instance());
    info->EnqueueChainedMessage("first", InfoSize::Medium, InfoType::Info, 3);
    info->EnqueueChainedMessage("second", InfoSize::Medium, InfoType::Info, 3);
    // With a host, two messages would be over after about 3 + 3 + 1.5 + 0.25 = 7.75 s, so after 8
    // s the first one still showing proves the chain did not move.
    Wait(8);
    EXPECT_EQ(Shown(), "first");
    EXPECT_TRUE(info->IsChainActive());
    EXPECT_EQ(closed.count, 0);
}

}  // namespace
}  // namespace SessionTest
