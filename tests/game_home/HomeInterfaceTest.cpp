// The home interface: the hide-and-show protocol (the flag found at initialisation, the show that fades only the
// settings button, covers counted per owner, a scene load that forgets a cover), the coin bar (unlock, count-up,
// border alphas by place), and the back key with the close-game confirmation (skip list, one receiver per press,
// cancel, quit).

#include <string>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/Time.h"
#include "_Game/Core/AppLifeCycle.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/GameplayContracts/CoinContracts/ICoinData.h"
#include "_Game/GlobalSignals/MainMenu/MainMenuSignals.h"
#include "_Game/MainMenuContracts/MainMenuUiCover.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/Player/PlayerLevelData.h"
#include "tests/game_home/HomeFixture.h"

namespace {

using namespace HomeTesting;
using namespace Lexaline;
using Core::MainMenuAnimationGate;
using Core::OpenedPopups;
using Core::PopupNames;
using GlobalSignals::MainMenu::HideMainMenuUi;
using GlobalSignals::MainMenu::ShowMainMenuUi;

constexpr float Frame = 1.0f / 60;

class HomeInterfaceTest : public HomeTest {
protected:
    static float ViewAlpha() { return AlphaOf(UiView()); }
    static float SettingsAlpha() { return AlphaOf(UiView()->GetSettingsButton()); }
    static Settings::MainMenu::ViewController* Owner() {
        return dynamic_cast<Settings::MainMenu::ViewController*>(SceneService());
    }
    static UI::CloseGameView* Confirmation() {
        Engine::GameObject* object = Engine::GameObject::Find("CloseGameView");
        return object ? object->GetComponent<UI::CloseGameView>() : nullptr;
    }
};

TEST_F(HomeInterfaceTest, AHideFoundAtInitialisationFadesTheInterfaceOutAtOnce) {
    BootToProject();
    int cover = 0;
    MainMenuAnimationGate::HideUi(&cover);
    Core::SceneController::LoadMainMenu();
    MainMenuAnimationGate::HideUi(&cover);  // after the load's reset, as a cover opening on entry does
    driver.Step(2);
    EXPECT_EQ(ViewAlpha(), 0);
    driver.Step(60);  // the open fade was stopped
    EXPECT_EQ(ViewAlpha(), 0);
}

TEST_F(HomeInterfaceTest, AShowMakesTheViewVisibleAtOnceAndFadesOnlyTheSettingsButton) {
    BootToHome();
    driver.Step(60);
    Send(HideMainMenuUi{});
    driver.Step();
    EXPECT_EQ(ViewAlpha(), 0);
    ShowMainMenuUi show;
    show.Duration = 0.3f;
    Send(show);
    EXPECT_EQ(ViewAlpha(), 1);
    EXPECT_EQ(AlphaOf(UiView()->GetCoinBar()), 1);
    EXPECT_EQ(SettingsAlpha(), 0);
    driver.Step(10);
    EXPECT_GT(SettingsAlpha(), 0.3f);
    EXPECT_LT(SettingsAlpha(), 1);
    driver.Step(10);
    EXPECT_EQ(SettingsAlpha(), 1);

    // A hide over a duration fades the whole view.
    HideMainMenuUi hide;
    hide.Duration = 0.12f;
    Send(hide);
    driver.Step(3);
    EXPECT_GT(ViewAlpha(), 0);
    EXPECT_LT(ViewAlpha(), 1);
    driver.Step(6);
    EXPECT_EQ(ViewAlpha(), 0);
}

TEST_F(HomeInterfaceTest, TwoCoversHideUntilTheLastOneGoesAndASceneLoadForgetsACoverLeftBehind) {
    BootToHome();
    driver.Step(60);
    // The confirmation covers the interface, and so does a second popup.
    PressBack();
    UI::MainMenuUiCover::Hide(Owner(), 0);
    driver.Step(30);
    ASSERT_NE(Confirmation(), nullptr);
    EXPECT_EQ(MainMenuAnimationGate::HideOwnerCount(), 2);
    Confirmation()->RequestClose();
    driver.Step(30);
    EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden());
    EXPECT_EQ(ViewAlpha(), 0);  // still under the second popup
    UI::MainMenuUiCover::Show(Owner(), 0);
    driver.Step();
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
    EXPECT_EQ(ViewAlpha(), 1);

    // A cover destroyed with its scene, without its closing path, does not leave the next visit faded out.
    UI::MainMenuUiCover::Hide(Owner(), 0);
    driver.Step();
    LoadHome();
    driver.Step(60);
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
    EXPECT_EQ(ViewAlpha(), 1);
}

TEST_F(HomeInterfaceTest, TheCoinBarShowsOnceAFirstNineByNineIsWonAndCountsUpItsBalance) {
    BootToHome();
    EXPECT_FALSE(UiView()->GetCoinBar()->GetGameObject()->ActiveSelf());
    // Unlocked during the visit: shown at the next show of the interface.
    Core::PersistentDataService::SaveData(Player::PlayerLevelData::First9x9Key, true);
    Send(ShowMainMenuUi{});
    EXPECT_TRUE(UiView()->GetCoinBar()->GetGameObject()->ActiveSelf());

    LoadHome();
    UI::CoinBar* bar = UiView()->GetCoinBar();
    ASSERT_TRUE(bar->GetGameObject()->ActiveSelf());
    auto* coins = Scene()->Resolve<GameplayContracts::Coin::ICoinData>(nullptr, std::nullopt, true);
    const int before = coins->CoinAmount();
    EXPECT_EQ(bar->DisplayedAmount(), before);
    coins->AddCoins(120);
    driver.Step(6);  // 12 steps of 0.035 s, each at least one frame
    EXPECT_GT(bar->DisplayedAmount(), before);
    EXPECT_LT(bar->DisplayedAmount(), before + 120);
    driver.Step(60);
    EXPECT_EQ(bar->DisplayedAmount(), before + 120);
}

TEST_F(HomeInterfaceTest, BordersTakeThePlacesAlphaAndFollowPlaceChanges) {
    BootToHome();
    struct Case {
        int place;
        float alpha;
    };
    for (const Case& c : {Case{6, 0.8f}, Case{8, 0.8f}, Case{12, 0.7f}, Case{3, 1}, Case{0, 1}}) {
        MetaContracts::MetaPlaceData::CurrentPlaceIndex = c.place;
        MetaContracts::MetaPlaceData::OnPlaceChanged.Invoke();
        for (Engine::Component* owner :
             {static_cast<Engine::Component*>(UiView()->GetCoinBar()), static_cast<Engine::Component*>(UiView()->GetSettingsButton())}) {
            Engine::GameObject* border = owner->GetGameObject()->GetChild(0);
            ASSERT_EQ(border->Name(), "Border");
            EXPECT_FLOAT_EQ(border->GetComponent<Engine::Image>()->GetColor().a, c.alpha)
                << owner->GetGameObject()->Name() << " at place " << c.place;
        }
        EXPECT_FLOAT_EQ(UI::BorderAlphaForPlace(c.place), c.alpha);
    }
}

TEST_F(HomeInterfaceTest, TheBackKeyAsksToQuitOnlyUnderNoPopup) {
    BootToHome();
    driver.Step(30);
    struct Case {
        PopupNames open;
        const char* why;
    };
    // Listed popups (the new-levels popup and the hint-reward popup among them) and a popup outside the list, which
    // takes the key itself.
    for (const Case& c : {Case{PopupNames::CoinOffer, "coin shop"}, Case{PopupNames::DailyGift, "daily gift"},
                          Case{PopupNames::NewLevelsAreComingSoon, "new levels"},
                          Case{PopupNames::HintReward, "hint reward"}, Case{PopupNames::MetaPopup, "meta popup"}}) {
        OpenedPopups::PopupOpened(c.open);
        driver.KeyDown(Engine::KeyCode::Escape);
        driver.Step();
        // The home view left the key of this frame to the popup on top.
        EXPECT_TRUE(OpenedPopups::TryConsumeBackKey(c.open)) << c.why;
        driver.KeyUp(Engine::KeyCode::Escape);
        driver.Step();
        EXPECT_EQ(Confirmation(), nullptr) << c.why;
        EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::CloseGameConfirmation)) << c.why;
        OpenedPopups::PopupClosed(c.open);
    }

    // Under no popup the key opens the confirmation, which hides the home interface over 0.12 s.
    PressBack();
    ASSERT_NE(Confirmation(), nullptr);
    EXPECT_TRUE(OpenedPopups::IsPopupOpened(PopupNames::CloseGameConfirmation));
    EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden());
    driver.Step(8);
    EXPECT_EQ(ViewAlpha(), 0);

    // A second press cancels it; the interface fades back over 0.3 s.
    PressBack();
    driver.Step();
    EXPECT_EQ(Confirmation(), nullptr);
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::CloseGameConfirmation));
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
    EXPECT_EQ(ViewAlpha(), 1);
    EXPECT_LT(SettingsAlpha(), 1);
    driver.Step(20);
    EXPECT_EQ(SettingsAlpha(), 1);
    EXPECT_EQ(Engine::GameObject::Find("CloseGameSafeAreaView"), nullptr);
}

TEST_F(HomeInterfaceTest, CancelRestoresTheInterfaceAndQuitRunsTheQuitListenersThenEnds) {
    BootToHome();
    driver.Step(30);
    PressBack();
    driver.Step(20);
    ASSERT_NE(Confirmation(), nullptr);
    Click(Confirmation()->CancelButton()->GetGameObject());
    driver.Step(20);
    EXPECT_EQ(Confirmation(), nullptr);
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
    EXPECT_EQ(ViewAlpha(), 1);

    // The safe area's close button cancels too.
    PressBack();
    driver.Step(20);
    Engine::GameObject* safeArea = Engine::GameObject::Find("CloseGameSafeAreaView");
    ASSERT_NE(safeArea, nullptr);
    Click(safeArea->GetComponent<UI::CloseGameSafeArea::View>()->CloseButton()->GetGameObject());
    driver.Step();
    EXPECT_EQ(Confirmation(), nullptr);

    PressBack();
    driver.Step(20);
    int quitListeners = 0;
    Core::AppLifeCycle::Instance()->ApplicationQuit.push_back(
        Engine::Callback<void()>::Lambda([&quitListeners] { ++quitListeners; }, "Quit"));
    EXPECT_FALSE(Engine::Application::QuitRequested());
    Click(Confirmation()->CloseGameButton()->GetGameObject());
    EXPECT_TRUE(Engine::Application::QuitRequested());
    EXPECT_EQ(quitListeners, 0);
    driver.Quit();
    EXPECT_EQ(quitListeners, 1);
}

}  // namespace
