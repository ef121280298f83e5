// The hint-reward popup at the home screen's start: which reward it shows (the day-6 bonus before the tutorial
// balance), its amount label, the flag cleared at opening, the home interface hidden and given back, and the
// closed signal.

#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/GameplayContracts/HintContracts/IHintData.h"
#include "_Game/GlobalSignals/MainMenu/MainMenuSignals.h"
#include "_Game/MainMenu/HintReward/HintReward.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "tests/game_home/HomeFixture.h"

namespace {

namespace HR = Lexaline::MainMenu::HintReward;
using Lexaline::Core::LocalizationController;
using Lexaline::Core::MainMenuAnimationGate;
using Lexaline::Core::OpenedPopups;
using Lexaline::Core::PopupNames;
using Lexaline::GameplayContracts::Hint::IHintData;

// Keeps project and home scene apart: a test boots the project, sets the reward flags, then loads
// home, because the choice of reward is made when home starts.
class HintRewardTest : public HomeTesting::HomeTest {
protected:
    // The remote values are static and outlive the test, so the config set in BootQuiet is taken
    // out again.
    ~HintRewardTest() override { Kovrin::Tamber::Core::RemoteConfigManager::Values.erase("daily_gift_config"); }
    // The project up, a player past the first level, and no daily gift that could open when the popup closes.
    void BootQuiet() {
        BootToProject();
        Kovrin::Tamber::Core::UserData::SetProgress(2);
        Kovrin::Tamber::Core::RemoteConfigManager::Values["daily_gift_config"] =
            R"({"enabled":false,"defaultRewards":[{"amount":1}]})";
        // Marks the remote config as fetched so that the value above counts as final; a status
        // that is already there is left alone.
        if (!Kovrin::Tamber::Core::RemoteConfigManager::FetchStatus.has_value()) {
            Kovrin::Tamber::Core::RemoteConfigManager::FetchStatus = true;
        }
    }
    // Resolved from the project and not the scene, so flags and balance carry over from one
    // LoadHome to the next.
    static IHintData* Hints() {
        return HomeTesting::HomeTest::Child("ProjectContext")->Resolve<IHintData>(nullptr, std::nullopt, true);
    }
    // Null when no popup was created, which is how the tests check that nothing is showing.
    static HR::View* View() {
        Engine::GameObject* object = Engine::GameObject::Find("HintRewardView");
        return object ? object->GetComponent<HR::View>() : nullptr;
    }
    static std::string Text(const char* key) { return LocalizationController::GetLocalizedText(key); }
    struct Counter {
        int count = 0;
        void On() { ++count; }
    };
    // Counts HintRewardClosed from now on.
    void CountClosed() {
        // Follows the signal on the current scene, so it has to be called after LoadHome. The
        // signal reaches the counter through a raw pointer to this fixture.
        follow = Kovrin::Quillon::ServiceLocator::ScopedFollow::Event<Lexaline::GlobalSignals::MainMenu::HintRewardClosed>(
            *Scene(), ENGINE_CALLBACK(&counter, Counter, On), nullptr);
    }
    // Needs an open popup, since View() is not checked here. The 30 frames are 0.5 s, twice the
    // close fade.
    void Tap() {
        View()->Parts().fullScreenButton->OnClick.Invoke();
        driver.Step(30);  // past the 0.25 s close fade
    }

    // Declared before follow on purpose: members are destroyed in reverse order, so the
    // subscription ends before the counter it writes to.
    Counter counter;
    Kovrin::Quillon::ServiceLocator::ScopedFollow follow;
};

// An empty label must leave no trailing space, and an amount of 0 is still written out.
TEST(HintRewardTextTest, TheAmountLabelReadsTheAmountAndTheLabelOrTheAmountAlone) {
    EXPECT_EQ(HR::AmountText(5, "Hints"), "5 Hints");
    EXPECT_EQ(HR::AmountText(12, ""), "12");
    EXPECT_EQ(HR::AmountText(0, "x"), "0 x");
}

// Three entries to home in a row: both flags set, then the tutorial flag alone, then none. Each
// opening uses up just the flag of the reward it shows.
TEST_F(HintRewardTest, TheDaySixBonusShowsFirstClearsItsFlagAndTheTutorialRewardWaitsForTheNextEntry) {
    BootQuiet();
    Hints()->SetD6HintRewardFlag();
    Hints()->SetHintTutorialRewardFlag();
    // Read before home loads, while the flag is still set, so the label is checked against the
    // amount due at that moment.
    const int d6 = Hints()->D6HintRewardAmount();
    LoadHome();
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->Reason(), HR::HintRewardReason::D6Milestone);
    EXPECT_EQ(View()->Parts().title->Text(), Text(HR::TitleD6Key));
    EXPECT_EQ(View()->Parts().hintAmount->Text(), HR::AmountText(d6, Text(HR::HintLabelKey)));
    EXPECT_FALSE(Hints()->ShouldShowD6HintReward()) << "cleared at opening";
    EXPECT_TRUE(Hints()->ShouldShowHintTutorialReward()) << "for the next entry";
    EXPECT_TRUE(OpenedPopups::IsPopupOpened(PopupNames::HintReward));
    EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden());
    auto* meta = Child("ProjectContext")->Resolve<Lexaline::MetaContracts::IMetaPlaceProvider>(nullptr, std::nullopt, true);
    ASSERT_TRUE(meta->IsPlaceholderActive()) << "a player with no place unlocked";
    EXPECT_FALSE(View()->Parts().background->Enabled()) << "no dimmed background over the placeholder";

    // Started after the popup has opened, so the count of 1 belongs to the tap.
    CountClosed();
    Tap();
    EXPECT_EQ(counter.count, 1);
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::HintReward));
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
    EXPECT_EQ(View(), nullptr);

    // The next entry: the tutorial reward shows the whole balance.
    follow.Reset();
    // The subscription is dropped before its scene is replaced. The balance is read just before
    // the load because the tutorial label shows all hints owned, not a reward amount.
    const int balance = Hints()->HintAmount();
    LoadHome();
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->Reason(), HR::HintRewardReason::TutorialComplete);
    EXPECT_EQ(View()->Parts().title->Text(), Text(HR::TitleTutorialKey));
    EXPECT_EQ(View()->Parts().hintAmount->Text(), HR::AmountText(balance, Text(HR::HintLabelKey)));
    EXPECT_FALSE(Hints()->ShouldShowHintTutorialReward());

    // Both flags are now cleared, so the third entry takes the path that creates no view and only
    // logs.
    LoadHome();
    EXPECT_EQ(View(), nullptr) << "no flag: nothing shows";
    EXPECT_TRUE(log.Contains("[HintReward] No reward to show - skipping"));
}

TEST_F(HintRewardTest, ClosingWhileTheDailyGiftIsOpenLeavesTheHomeInterfaceHidden) {
    BootQuiet();
    Hints()->SetHintTutorialRewardFlag();
    LoadHome();
    ASSERT_NE(View(), nullptr);
    // Listed after the hint popup has opened, so its opening is undisturbed and its closing finds
    // the daily gift in the list. The real gift is disabled by BootQuiet, so nothing else can
    // change the hidden state.
    OpenedPopups::PopupOpened(PopupNames::DailyGift);
    CountClosed();
    Tap();
    EXPECT_EQ(counter.count, 1);
    EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden()) << "the daily gift gives it back when it closes";
}

}  // namespace
