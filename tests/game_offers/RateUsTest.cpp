// The rate-us offer over the home screen: when it opens by itself (once per configured level), the admin
// force-open, "Yes" asking for the review prompt, "No" handing over to the feedback popup on the manual clock with the
// home interface kept hidden, the support mail the feedback composes, the feedback opened on its own, and the two
// offers due at one entry (the home interface back only when the second closes, one back press per popup).

#include <gtest/gtest.h>

#include "Engine/Core/Math.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/PersistentDataService.h"
#include "Tamber/Tools/NativeServices.h"
#include "_Game/GlobalSignals/MainMenu/MainMenuSignals.h"
#include "tests/game_offers/OffersFixture.h"

namespace {

using namespace OffersTesting;
using Kovrin::Tamber::Support::HelpCenter;
using Kovrin::Tamber::Support::MailInfo;

// The platform's review prompt, counting requests (and whether each came with a callback).
class RecordingRating : public Kovrin::Tamber::Tools::Internal::BaseInAppRating {
public:
    // The callback is not called, so no answer to the prompt ever comes back to the game.
    void Request(std::function<void(bool)> callback) override { requests.push_back(static_cast<bool>(callback)); }
    std::vector<bool> requests;
};

class RateUsTest : public OffersTest {
protected:
    // Put in place before a test boots the game, so the real prompt is not reached. The instance
    // is static, hence the reset in the destructor.
    RateUsTest() { Kovrin::Tamber::Tools::InAppRating::SetInstanceForTesting(rating); }
    ~RateUsTest() override { Kovrin::Tamber::Tools::InAppRating::ResetForTesting(); }

    static bool PopupOpen() { return RateUsPopup()->isOpen(); }
    // Reads the record back from saved data under the controller's own key. It holds the
    // configured targets, not the levels at which the popup opened: target 10 shown at level 25 is
    // stored as 10.
    static std::vector<int> SavedLevels() {
        return Lexaline::Core::PersistentDataService::GetData<RateUs::Controller::SaveableData>(RateUs::Controller::SAVE_KEY)
            ._shownLevels;
    }
    // A missing group gives -1, which fails a comparison with 0.75 or 1 instead of crashing the
    // test.
    static float Alpha(Engine::CanvasGroup* group) { return group ? group->Alpha() : -1; }
    void AnswerNo() { Click(RateUsView()->Parts().noButton->GetGameObject()); }

    std::shared_ptr<RecordingRating> rating = std::make_shared<RecordingRating>();
};

TEST_F(RateUsTest, OpensByItselfFromTheConfiguredLevelOncePerValue) {
    struct Case {
        int target, level;
        bool opens;
        std::string line;
    };
    // The cases share one game and one saved record, so their order matters. Target 10 opens at 25
    // and is refused at 26 because it is already recorded; 20 is refused at 19 as too early, opens
    // at 20 and is refused at 40. A negative target does not open at any level.
    const Case cases[] = {
        {0, 1, true, "[RateUs] Showing at level 1 (target: 0)"},
        {1, 1, true, "[RateUs] Showing at level 1 (target: 1)"},
        {10, 25, true, "[RateUs] Showing at level 25 (target: 10)"},
        {10, 26, false, "[RateUs] No target level to show for current level 26 - skipping"},
        {20, 19, false, "[RateUs] No target level to show for current level 19 - skipping"},
        {20, 20, true, "[RateUs] Showing at level 20 (target: 20)"},
        {20, 40, false, "[RateUs] No target level to show for current level 40 - skipping"},
        {-3, 50, false, "[RateUs] No target level to show for current level 50 - skipping"},
    };
    for (const Case& c : cases) {
        RateUsOffer(c.target);
        // Counted before the entry, so the check below asks for exactly one new line from this
        // entry.
        const int before = LogCount(c.line);
        Enter(c.level);
        EXPECT_EQ(PopupOpen(), c.opens) << c.target << " at " << c.level;
        EXPECT_EQ(LogCount(c.line), before + 1) << c.line;
    }
    EXPECT_EQ(LogCount("[RateUs] Showing at level 25"), 1);
    EXPECT_EQ(SavedLevels(), (std::vector<int>{0, 1, 10, 20}));
}

TEST_F(RateUsTest, TheAdminCommandOpensItAnywhereButNotWhileItIsOpenOrClosing) {
    // A negative target keeps the popup from opening by itself, so what opens below comes from the
    // command.
    RateUsOffer(-1);
    Enter(3);
    ASSERT_FALSE(PopupOpen());
    const auto force = [this] {
        Send(Lexaline::GlobalSignals::MainMenu::RateUsAdminForceOpen{});
        driver.Step();
    };
    force();
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(LogCount("[RateUs Admin] Force-open requested."), 1);
    force();
    EXPECT_EQ(LogCount("[RateUs Admin] Force-open requested."), 1) << "already open";

    Settle();
    bool closing = false;
    // Sends the command from inside the closing event, at a moment when the popup still reports
    // itself open. The flag closing records that this moment was really reached.
    RateUsPopup()->viewOperator()->OnStartedClosing.AddLambda([&] {
        closing = PopupOpen();
        Send(Lexaline::GlobalSignals::MainMenu::RateUsAdminForceOpen{});
    });
    RateUsPopup()->Close();
    ASSERT_TRUE(closing);
    EXPECT_EQ(LogCount("[RateUs Admin] Force-open requested."), 1) << "closing";
    Settle();
    ASSERT_FALSE(PopupOpen());
    // Once the close has finished the command works again, so the refusals above were not
    // permanent.
    force();
    EXPECT_TRUE(PopupOpen());
    EXPECT_TRUE(SavedLevels().empty()) << "openings by the admin record nothing";
}

TEST_F(RateUsTest, YesAsksForTheReviewPromptAndClosesWithItsBar) {
    RateUsOffer(2);
    Enter(2);
    ASSERT_TRUE(PopupOpen());
    EXPECT_TRUE(OpenedPopups::IsPopupOpened(PopupNames::RateUs));
    EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden());
    Settle();
    Click(RateUsView()->Parts().yesButton->GetGameObject());
    EXPECT_EQ(rating->requests, std::vector<bool>{false}) << "one request, no callback";
    // The popup's name is given up at the click itself, while the bar is still on screen and
    // fading.
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::RateUs));
    EXPECT_NE(RateUsBar(), nullptr) << "the bar fades out first";
    Settle();
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(RateUsBar(), nullptr);
    // The home interface returns only after the close has finished; the gate was hidden from the
    // moment of opening.
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
}

TEST_F(RateUsTest, NoFadesTheBodyOutAndTheFeedbackInWhileTheHomeInterfaceStaysHidden) {
    RateUsOffer(2);
    Enter(2);
    Settle();
    Engine::CanvasGroup* tint = RateUsView()->Parts().tintCanvasGroup;
    Engine::CanvasGroup* body = RateUsView()->Parts().popupCanvasGroup;
    AnswerNo();  // the release frame ends the click: the fade starts counting from the next frame
    EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden());
    // Comes to 8 frames, just over half of the 0.25 s fade. InQuad at one half is 0.25, so the
    // alpha is near 1 - 0.25 = 0.75, and the tolerance covers a frame more or less.
    Run(0.125);
    EXPECT_NEAR(Alpha(body), 0.75f, 0.06f) << "InQuad: half the time, a quarter of the way";
    EXPECT_FLOAT_EQ(Alpha(tint), 1) << "the tint stays";
    EXPECT_EQ(FeedbackView(), nullptr);
    int frames = 0;
    // The limit of 60 frames makes a feedback popup that does not appear fail the ASSERT below
    // instead of looping forever.
    while (!FeedbackView() && frames < 60) {
        driver.Step();
        ++frames;
    }
    ASSERT_NE(FeedbackView(), nullptr);
    // The whole fade is 15 frames and about 8 have already run, so some 7 remain.
    EXPECT_NEAR(frames, 8, 2) << "the body fade-out lasts 0.25 s";
    EXPECT_EQ(RateUsView(), nullptr) << "the rate-us popup closed at once";
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::RateUs));
    EXPECT_TRUE(OpenedPopups::IsPopupOpened(PopupNames::RateUsFeedback));
    // The feedback's tint starts at full strength because it takes over from the rate-us tint in
    // the same frame. A tint fading in from 0 would make the screen flash bright.
    EXPECT_FLOAT_EQ(Alpha(FeedbackView()->Parts().tintCanvasGroup), 1) << "the screen stays dimmed";
    Engine::CanvasGroup* feedbackBody = FeedbackView()->Parts().popupCanvasGroup;
    const float started = Alpha(feedbackBody);
    EXPECT_LT(started, 0.1f);
    // 0.1 s of delay and then half of the 0.3 s fade. OutQuad at one half gives 1 - 0.5 * 0.5 =
    // 0.75.
    Run(0.1 + 0.15);
    EXPECT_NEAR(Alpha(feedbackBody), 0.75f, 0.06f) << "OutQuad over 0.3 s after 0.1 s";
    // Brings the total to 0.45 s, past the 0.4 s at which delay and fade are over.
    Run(0.2);
    EXPECT_FLOAT_EQ(Alpha(feedbackBody), 1);
    EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden()) << "hidden throughout";

    Click(FeedbackBar()->Parts().closeButton->GetGameObject());
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::RateUsFeedback));
    Settle();
    EXPECT_EQ(FeedbackView(), nullptr);
    EXPECT_EQ(FeedbackBar(), nullptr);
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden()) << "the feedback gives the home interface back";
}

TEST_F(RateUsTest, TheMailCarriesTheBodyTheProgressCountAndTheFeedbackTag) {
    RateUsOffer(2);
    // The progress count 12 differs from the level index 2 on purpose, so the check shows which of
    // the two the mail reports.
    Enter(2, true, 12);
    Settle();
    AnswerNo();
    Settle();
    ASSERT_NE(FeedbackView(), nullptr);
    Click(FeedbackView()->Parts().mailButton->GetGameObject());

    const std::vector<MailInfo> lines{{"L:", "12"}, {"R:", "rateus_feedback"}};
    EXPECT_EQ(HelpCenter::ExtraContactUsInfo(), lines);
    // An ASSERT, because the next line reads the first link.
    ASSERT_EQ(opener->links.size(), 1u);
    // The link carries its text percent-encoded, so it is decoded before plain text is searched
    // for in it.
    const std::string mail = Decoded(opener->links[0]);
    const std::string body = Lexaline::Core::LocalizationController::GetLocalizedText(
                                 RateUs::FeedbackViewController::KEY_BODY_FEEDBACK) +
                             "\n\n[Level: 12]";
    EXPECT_NE(mail.find(body), std::string::npos) << mail;
    EXPECT_NE(mail.find(lines[0].ToString()), std::string::npos) << mail;
    EXPECT_NE(mail.find(lines[1].ToString()), std::string::npos) << mail;
    // Sending the mail also closes the feedback, with no press on its close button.
    Settle();
    EXPECT_EQ(FeedbackView(), nullptr);
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
}

TEST_F(RateUsTest, TheFeedbackOpenedOnItsOwnLeavesTheHomeInterfaceAsItWas) {
    RateUsOffer(-1);
    Enter(3);
    ASSERT_FALSE(MainMenuAnimationGate::IsUiHidden());
    // Opened directly, without the rate-us popup before it. There is no dimmed screen to take
    // over, so the tint starts low, and the home interface is left showing.
    Feedback()->OpenView();
    driver.Step();
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
    EXPECT_LT(Alpha(FeedbackView()->Parts().tintCanvasGroup), 0.5f) << "its own tint fades in";
    Settle();
    PressBack();
    Settle();
    EXPECT_EQ(FeedbackView(), nullptr);
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
}

TEST_F(RateUsTest, BothOffersDueAtOneEntryOpenAndTheHomeInterfaceComesBackOnlyAfterTheSecondCloses) {
    NoAdsOffer(R"({"continueWithNoAds":[4,8],"continueWithAds":[]})");
    // Level 4 is in the remove-ads list and is also the rate-us target, so one entry makes both
    // offers due.
    RateUsOffer(4);
    Enter(4);
    ASSERT_TRUE(RemoveAdsOffer()->isOpen());
    ASSERT_TRUE(PopupOpen());
    // Compares the whole list, so it checks the opening order as well. The popup opened last is
    // the one on top, which the first back press must close.
    EXPECT_EQ(OpenedPopups::OpenedPopupNames, (std::vector<PopupNames>{PopupNames::RemoveAds, PopupNames::RateUs}))
        << "the remove-ads offer first: its context initialises first";
    Settle();

    PressBack();  // one press: the top popup only
    Settle();
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(RemoveAdsOffer()->isOpen());
    // The first popup to close must not show the home interface while another still needs it
    // hidden.
    EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden()) << "still under the remove-ads offer";
    EXPECT_LT(HomeTesting::HomeTest::AlphaOf(UiView()), 0.01f);

    PressBack();
    Settle();
    EXPECT_FALSE(RemoveAdsOffer()->isOpen());
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
    // Both presses were used up by the offers, so neither went on to the home screen's question
    // about closing the game.
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::CloseGameConfirmation));
}

}  // namespace
