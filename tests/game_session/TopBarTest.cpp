// The gameplay top bar: which elements show for the player's progress, the clock flag the win popup reads, the coin
// figure frozen at the win, a reset dropped under the input lock, and the back key with and without a popup.

#include "Engine/Runtime/Input.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/GameplayContracts/CoinContracts/ICoinData.h"
#include "_Game/GameplayScreens/UI/GameplayUI.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "tests/game_session/SessionFixture.h"

namespace SessionTest {
namespace {

namespace UI = Lexaline::Gameplay::UI;
namespace Level = Lexaline::GlobalSignals::Level;
using Lexaline::Core::PersistentDataService;

class TopBarTest : public SessionFixture {
protected:
    static UI::View* FindBar(Engine::GameObject* object) {
        if (!object) return nullptr;
        if (auto* bar = object->GetComponent<UI::View>()) return bar;
        for (Engine::GameObject* child : object->Children()) {
            if (auto* bar = FindBar(child)) return bar;
        }
        return nullptr;
    }
    static UI::View* Bar() { return FindBar(Scene() ? Scene()->GetGameObject() : nullptr); }
    static bool Shown(Engine::Component* part) { return part && part->GetGameObject()->ActiveSelf(); }
    static void MarkWon(const char* key) { PersistentDataService::SaveData(key, true); }
};

TEST_F(TopBarTest, TheFirstLevelHasNoSettingsOrResetAndTheCoinBarAndClockWaitForTheirBoards) {
    BootInto(1);
    UI::View* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(Shown(bar->Parts().settingsButton));
    EXPECT_FALSE(Shown(bar->Parts().resetLevelButton));
    EXPECT_FALSE(Shown(bar->Parts().coinBar)) << "no 9x9 level won yet";
    EXPECT_FALSE(UI::ViewController::IsTimerVisible) << "no 12x12 level won yet";
}

TEST_F(TopBarTest, AfterTheBigBoardsTheCoinBarAndTheClockShowUnlessTheRemoteFlagHidesTheClock) {
    BootInto(5);
    MarkWon("first_9x9_completed");
    MarkWon("first_12x12_completed");
    for (const bool flag : {true, false}) {
        Kovrin::Tamber::Core::RemoteConfigManager::Values["show_gameplay_timer"] = flag ? "true" : "false";
        Send<Lexaline::Gameplay::Signals::BackToMenuButtonClicked>();
        StepUntilMenu();
        OpenGameplayAgain();
        UI::View* bar = Bar();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(Shown(bar->Parts().settingsButton));
        EXPECT_TRUE(Shown(bar->Parts().resetLevelButton));
        EXPECT_EQ(Shown(bar->Parts().coinBar), Find<Lexaline::GameplayContracts::Hint::IHintData>()->IsEnabled());
        EXPECT_EQ(UI::ViewController::IsTimerVisible, flag) << flag;
    }
    Kovrin::Tamber::Core::RemoteConfigManager::Values.erase("show_gameplay_timer");
}

TEST_F(TopBarTest, CoinsPaidAfterTheWinLeaveTheFigureAndTheBarFadesOut) {
    BootInto(5);
    auto* coins = Find<Lexaline::GameplayContracts::Coin::ICoinData>();
    ASSERT_NE(coins, nullptr);
    UI::View* bar = Bar();
    const std::string before = bar->Parts().coinAmountText->Text();
    EXPECT_EQ(before, std::to_string(coins->CoinAmount()));
    auto pay = Engine::Callback<void()>::Lambda([coins] { coins->AddCoins(50); }, "pay", this);
    auto follow = Kovrin::Quillon::ServiceLocator::ScopedFollow::Event<Level::LevelCompleted>(*Scene(), pay, nullptr, 1);
    Send<Level::LevelCompleted>();
    EXPECT_EQ(bar->Parts().coinAmountText->Text(), before);
    driver.Step(60, 1.0 / 60.0);
    EXPECT_LT(bar->Opacity(), 0.01f);
}

TEST_F(TopBarTest, AResetUnderTheInputLockIsDropped) {
    BootInto(5);
    UI::View* bar = Bar();
    auto* lock = Find<Lexaline::GameplayContracts::IGameplayInputLock>();
    ASSERT_NE(lock, nullptr);
    lock->Acquire(this);
    bar->ResetButtonClicked();
    driver.Step();
    EXPECT_EQ(recorder->Count("level_advanced"), 0);
    lock->Release(this);
    bar->ResetButtonClicked();
    driver.Step();
    EXPECT_EQ(recorder->Count("level_advanced"), 1);
}

TEST_F(TopBarTest, TheBackKeyLeavesForTheMenuOnlyWhileNoPopupIsRegistered) {
    BootInto(5);
    Lexaline::Core::OpenedPopups::PopupOpened(Lexaline::Core::PopupNames::CoinOffer);
    driver.KeyDown(Engine::KeyCode::Escape);
    driver.Step(3);
    EXPECT_EQ(recorder->Count("level_back_to_menu"), 0);
    Lexaline::Core::OpenedPopups::PopupClosed(Lexaline::Core::PopupNames::CoinOffer);
    driver.KeyUp(Engine::KeyCode::Escape);
    driver.Step();
    driver.KeyDown(Engine::KeyCode::Escape);
    driver.Step(3);
    EXPECT_EQ(recorder->Count("level_back_to_menu"), 1);
}

}  // namespace
}  // namespace SessionTest
