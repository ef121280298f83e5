// The home background (the long-press rule and its gates, the tint by place, the launch tint once per transition) and
// the second-level prompt (once per installation, after a fresh first-level win, fading with the home interface).

#include <string>

#include "Engine/Runtime/PlayerPrefs.h"
#include "_Game/AnimationConstants/MainMenuMetaTransitionAnimationConstants.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/GlobalSignals/Meta/MetaSignals.h"
#include "_Game/MainMenu/Background/HomeBackground.h"
#include "_Game/MainMenu/Background/LongPressDetector.h"
#include "_Game/MainMenu/PlaySecondLevel/PlaySecondLevel.h"
#include "_Game/MainMenuContracts/MainMenuUiCover.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "tests/game_home/HomeFixture.h"

namespace {

using namespace HomeTesting;
using namespace Lexaline;
namespace Background = MainMenu::Background;
namespace PlaySecondLevel = MainMenu::PlaySecondLevel;
using GlobalSignals::Meta::MetaLongPressOpenRequested;

TEST(LongPressDetectorTest, APressTriggersOnceAtItsHoldDurationAndNeverWhenCancelled) {
    struct Case {
        float heldFor;
        bool cancelledFirst;
        int triggers;
    };
    for (const Case& c : {Case{0.4f, false, 0}, Case{0.5f, false, 1}, Case{2.0f, false, 1}, Case{2.0f, true, 0}}) {
        Background::LongPressDetector detector(0.5f);
        detector.BeginPress(10);
        if (c.cancelledFirst) detector.CancelPress();
        int triggers = 0;
        for (float t = 10; t <= 10 + c.heldFor + 1e-4f; t += 0.05f) triggers += detector.Update(t) ? 1 : 0;
        EXPECT_EQ(triggers, c.triggers) << c.heldFor << (c.cancelledFirst ? " cancelled" : "");
    }
    // A new press starts over.
    Background::LongPressDetector detector(0.5f);
    detector.BeginPress(0);
    EXPECT_TRUE(detector.Update(0.5f));
    detector.BeginPress(1);
    EXPECT_FALSE(detector.Update(1.4f));
    EXPECT_TRUE(detector.Update(1.5f));
}

class HomeWidgetsTest : public HomeTest {
protected:
    ~HomeWidgetsTest() override {
        if (_requests) Scene()->UnfollowEvent<MetaLongPressOpenRequested>(_requests, nullptr);
    }
    static Background::View* BackgroundView() {
        return Engine::GameObject::Find("BackgroundView")->GetComponent<Background::View>();
    }
    void CountRequests() {
        _requests = Engine::Callback<void()>::Lambda([this] { ++requests; }, "Requested");
        Scene()->FollowEvent<MetaLongPressOpenRequested>(_requests, nullptr);
    }
    // A press on an empty part of the background, held for `seconds`; `exitFirst` moves the pointer off it first.
    void Hold(double seconds) {
        const Engine::Vector2 point{540, 700};
        driver.PointerDown(point);
        driver.Step();
        driver.Step(static_cast<int>(seconds * 60 + 0.5) - 1);
        driver.PointerUp(point);
        driver.Step();
    }

    int requests = 0;
    Engine::Callback<void()> _requests;
};

TEST_F(HomeWidgetsTest, ALongPressAsksForTheCurrentPlaceOnlyOffThePlaceholderUnderNoPopupWithTheInterfaceShown) {
    BootToHome();
    // Only the background's requests are counted here: the place popup that would open on them is left out.
    Engine::Object::DestroyImmediate(Engine::GameObject::Find("MetaPopupContext"));
    CountRequests();
    driver.Step(30);
    Hold(0.6);
    EXPECT_EQ(requests, 0) << "placeholder place";

    // The place service answers whether the placeholder is active; make a real place current through it.
    Scene()->Resolve<MetaContracts::IMetaPlaceProvider>(nullptr, std::nullopt, true)->SetPlace(1);
    Hold(0.4);
    EXPECT_EQ(requests, 0) << "too short";
    Hold(1.5);
    EXPECT_EQ(requests, 1) << "once per press";

    Core::OpenedPopups::PopupOpened(Core::PopupNames::MetaExplore);
    Hold(0.6);
    EXPECT_EQ(requests, 1) << "popup open";
    Core::OpenedPopups::PopupClosed(Core::PopupNames::MetaExplore);
    int cover = 0;
    Core::MainMenuAnimationGate::HideUi(&cover);
    Hold(0.6);
    EXPECT_EQ(requests, 1) << "interface hidden";
    Core::MainMenuAnimationGate::ShowUi(&cover);

    // A new hold duration applies from the next press.
    Child("UIContext")
        ->Resolve<AnimationConstants::MainMenuMetaTransitionAnimationConstants>(nullptr, std::nullopt, true)
        ->SetHoldDuration(1);
    Hold(0.6);
    EXPECT_EQ(requests, 1);
    Hold(1.1);
    EXPECT_EQ(requests, 2);
}

TEST_F(HomeWidgetsTest, ThePointerLeavingTheBackgroundCancelsThePress) {
    BootToHome();
    MetaContracts::MetaPlaceData::CurrentPlaceIndex = 1;
    CountRequests();
    Engine::PointerEventData data;
    BackgroundView()->OnPointerDown(data);
    driver.Step(12);
    BackgroundView()->OnPointerExit(data);
    driver.Step(60);
    EXPECT_EQ(requests, 0);
}

TEST_F(HomeWidgetsTest, TheTintLayerIsOffOnThePlaceholderAndTheLaunchTintPlaysOncePerTransition) {
    BootToProject();
    Core::LaunchToMainMenuTransitionState::MarkPending();
    Kovrin::Tamber::Core::UserData::SetProgress(2);
    LoadHome(1);
    Engine::Image* launchTint = BackgroundView()->LaunchTint();
    EXPECT_TRUE(launchTint->Enabled());
    EXPECT_FLOAT_EQ(launchTint->GetAlpha(), 0.5f);
    driver.Step(44);  // 0.75 s delay
    EXPECT_FLOAT_EQ(launchTint->GetAlpha(), 0.5f);
    driver.Step(50);
    EXPECT_FALSE(launchTint->Enabled());

    EXPECT_FALSE(BackgroundView()->BackgroundTint()->Enabled());
    MetaContracts::MetaPlaceData::CurrentPlaceIndex = 1;
    MetaContracts::MetaPlaceData::OnPlaceChanged.Invoke();
    EXPECT_TRUE(BackgroundView()->BackgroundTint()->Enabled());
    EXPECT_EQ(Engine::Camera::Main()->BackgroundColor(),
              Engine::GameObject::Find("BackgroundView")->GetComponent<Engine::Image>()->GetColor());

    LoadHome();
    EXPECT_FALSE(BackgroundView()->LaunchTint()->Enabled());
}

TEST_F(HomeWidgetsTest, TheSecondLevelPromptOpensOnceAfterTheFirstWinAndFadesWithTheInterface) {
    BootToProject();
    Kovrin::Tamber::Core::UserData::SetProgress(2);
    auto winFirstLevel = [this] {
        Child("ProjectContext")
            ->SendEvent<GlobalSignals::Level::LevelCompleted>(GlobalSignals::Level::LevelCompleted{}, nullptr);
    };
    auto prompt = [] {
        Engine::GameObject* object = Engine::GameObject::Find("PlaySecondLevelView");
        return object ? object->GetComponent<PlaySecondLevel::View>() : nullptr;
    };
    LoadHome();
    EXPECT_EQ(prompt(), nullptr) << "no fresh win";

    winFirstLevel();
    LoadHome();
    ASSERT_NE(prompt(), nullptr);
    EXPECT_TRUE(Core::PersistentDataService::DataExists(PlaySecondLevel::ShownKey));
    auto* player = Child("ProjectContext")->Resolve<Player::IPlayerLevelDataProvider>(nullptr, std::nullopt, true);
    EXPECT_FALSE(player->JustCompletedFirstLevel());

    // A show starts the prompt from alpha 0.
    GlobalSignals::MainMenu::ShowMainMenuUi show;
    show.Duration = 0.3f;
    Send(show);
    EXPECT_EQ(prompt()->Alpha(), 0);
    driver.Step(20);
    EXPECT_EQ(prompt()->Alpha(), 1);
    Send(GlobalSignals::MainMenu::HideMainMenuUi{});
    EXPECT_EQ(prompt()->Alpha(), 0);

    // Stored once: a later fresh win opens nothing, and the fact is cleared all the same.
    Child("ProjectContext")
        ->Resolve<Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, true)
        ->SetCurrentLevelIndex(1);
    winFirstLevel();
    // Back to a count at which the row is there (the SDK only ever raises it).
    Engine::PlayerPrefs::SetInt(Kovrin::Tamber::Core::UserData::PROGRESS_KEY, 3);
    LoadHome();
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_FALSE(player->JustCompletedFirstLevel());
}

}  // namespace
