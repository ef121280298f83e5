// The gameplay top bar: which elements show for the player's progress, the clock flag the win popup reads, the coin
// figure frozen at the win, a reset dropped under the input lock, the back key with and without a popup, and the
// elements' entry and icon intros (played on open and replayed from the admin signal).

#include <cmath>
#include <vector>

#include "Engine/Runtime/Input.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/AnimationConstants/GameplayHudEntryAnimationConstants.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/GlobalSignals/GlobalSignals.h"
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
    // Searches depth first and returns the first view found, active or not; null when the object
    // is null or no view lies below it.
    static UI::View* FindBar(Engine::GameObject* object) {
        if (!object) return nullptr;
        if (auto* bar = object->GetComponent<UI::View>()) return bar;
        for (Engine::GameObject* child : object->Children()) {
            if (auto* bar = FindBar(child)) return bar;
        }
        return nullptr;
    }
    static UI::View* Bar() { return FindBar(Scene() ? Scene()->GetGameObject() : nullptr); }
    // Looks at the element's own active flag and not at its parents', and counts a missing element
    // as not shown.
    static bool Shown(Engine::Component* part) { return part && part->GetGameObject()->ActiveSelf(); }
    // Stores a progress mark such as "first_9x9_completed". The tests set the marks before they
    // open the level whose bar should show them.
    static void MarkWon(const char* key) { PersistentDataService::SaveData(key, true); }

    // Where an element stands: its anchored y, the opacity of its own group (1 without one), its icon's scale and
    // angle (1 and 0 without an icon).
    struct Pose {
        float y, alpha, scale, angle;
    };
    // Takes the scale from x alone, so an icon stretched only in y would go unnoticed.
    static Pose PoseOf(Engine::Component* element, Engine::GameObject* icon) {
        Engine::GameObject* object = element->GetGameObject();
        const auto* group = object->GetComponent<Engine::CanvasGroup>();
        const Engine::RectTransform* iconRect = icon ? Engine::RectTransform::Of(icon) : nullptr;
        return {Engine::RectTransform::Of(object)->AnchoredPosition().y, group ? group->Alpha() : 1.0f,
                iconRect ? icon->GetTransform().localScale.x : 1.0f, iconRect ? iconRect->LocalAngleZ() : 0.0f};
    }
    static void ExpectAtRest(const Pose& pose, float restY, const char* what) {
        EXPECT_FLOAT_EQ(pose.y, restY) << what;
        EXPECT_FLOAT_EQ(pose.alpha, 1.0f) << what;
        EXPECT_NEAR(pose.scale, 1.0f, 1e-4f) << what;
        // A full turn counts as upright: an angle of 360 gives 720, whose remainder by 360 is 0,
        // and -360 gives 0 too.
        EXPECT_NEAR(std::fmod(pose.angle + 360.0f, 360.0f), 0.0f, 1e-3f) << what;
    }
    // Unlike Send, this runs no frame, so a test can read the pose the replay starts from before
    // the animation moves anything.
    void Replay() {
        using Replayed = Lexaline::GlobalSignals::Animations::ReplayEntryAnimationsAdmin;
        Scene()->SendEvent<Replayed>(Replayed{}, nullptr);
    }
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

// The marks are saved while the first level is running, so each round leaves for the menu and
// opens the level again to get a bar built with them. The remote value is set before that, and the
// clock flag must follow it in both directions.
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
        // The coin bar is tied to whether hints are enabled and not simply to the marks, so the
        // expected value is asked from the hint data.
        EXPECT_EQ(Shown(bar->Parts().coinBar), Find<Lexaline::GameplayContracts::Hint::IHintData>()->IsEnabled());
        EXPECT_EQ(UI::ViewController::IsTimerVisible, flag) << flag;
    }
    // The values are static, so the entry is removed again and does not outlive the test.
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
    // Pays 50 coins at rank 1, inside the win signal itself. The figure must still be the text
    // read before the win, although the amount behind it has changed.
    auto follow = Kovrin::Quillon::ServiceLocator::ScopedFollow::Event<Level::LevelCompleted>(*Scene(), pay, nullptr, 1);
    Send<Level::LevelCompleted>();
    EXPECT_EQ(bar->Parts().coinAmountText->Text(), before);
    // One second of frames for the fade.
    driver.Step(60, 1.0 / 60.0);
    EXPECT_LT(bar->Opacity(), 0.01f);
}

// The lock is taken and released with the same owner, this. The first click must leave no event,
// and the second, after the release, exactly one; had the first been kept for later, the final
// count would be 2.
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
    // Only the popup's name is registered and no window is opened, because the register is what
    // the back key is tested against.
    Lexaline::Core::OpenedPopups::PopupOpened(Lexaline::Core::PopupNames::CoinOffer);
    driver.KeyDown(Engine::KeyCode::Escape);
    driver.Step(3);
    EXPECT_EQ(recorder->Count("level_back_to_menu"), 0);
    Lexaline::Core::OpenedPopups::PopupClosed(Lexaline::Core::PopupNames::CoinOffer);
    // The key is released and a frame passes, so the next KeyDown is a fresh press and not the old
    // one still held.
    driver.KeyUp(Engine::KeyCode::Escape);
    driver.Step();
    driver.KeyDown(Engine::KeyCode::Escape);
    driver.Step(3);
    EXPECT_EQ(recorder->Count("level_back_to_menu"), 1);
}

// The marks are saved before the boot, so the very first entry already includes the clock. The
// test then checks three moments: the end of the entry, the first pose of a replay, and the end of
// a replay that was cut short by another.
TEST_F(TopBarTest, TheEntryEndsWithEveryShownElementInPlaceAndTheReplayStartsItAgainWithoutDrift) {
    MarkWon("first_9x9_completed");
    MarkWon("first_12x12_completed");
    BootInto(5);
    UI::View* bar = Bar();
    ASSERT_NE(bar, nullptr);
    const auto* constants = Find<Lexaline::AnimationConstants::GameplayHudEntryAnimationConstants>();
    ASSERT_NE(constants, nullptr);
    const UI::View::Fields& parts = bar->Parts();
    // The clock is always in the list below, so the test stops here if it is hidden.
    ASSERT_TRUE(UI::ViewController::IsTimerVisible);
    struct Element {
        const char* name;
        Engine::Component* widget;
        Engine::GameObject* icon;
    };
    std::vector<Element> elements{{"settings", parts.settingsButton, parts.settingsIcon},
                                  {"reset", parts.resetLevelButton, parts.resetIcon},
                                  {"clock", parts.timerText, nullptr}};
    // Joins the list only when shown, since a hidden element is not expected to animate.
    if (Shown(parts.coinBar)) elements.push_back({"coin bar", parts.coinBar, parts.coinIcon});
    // Two seconds, enough for the entry to finish.
    driver.Step(120, 1.0 / 60.0);
    std::vector<float> rest;
    for (const Element& e : elements) {
        // Each resting y is read after the entry and becomes the baseline for both replays. In
        // this pass the y is compared with itself, so the check here bears on opacity, scale and
        // angle.
        rest.push_back(PoseOf(e.widget, e.icon).y);
        ExpectAtRest(PoseOf(e.widget, e.icon), rest.back(), e.name);
    }
    if (Shown(parts.coinBar)) {
        EXPECT_FLOAT_EQ(parts.coinAmountText->GetGameObject()->GetComponent<Engine::CanvasGroup>()->Alpha(), 1.0f);
    }

    // The replay moves each element up by its offset, fades it and its icons out, then brings them back; a second
    // replay in mid-flight completes the first, so the elements end where they were.
    Replay();
    // No frame has run since the replay was sent, so this is the starting pose: an element resting
    // at y stands at y plus the offset, with its own group and its icon's group at opacity 0.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Pose pose = PoseOf(elements[i].widget, elements[i].icon);
        EXPECT_FLOAT_EQ(pose.y, rest[i] + constants->TopUiEntryMoveOffset()) << elements[i].name;
        EXPECT_FLOAT_EQ(pose.alpha, 0.0f) << elements[i].name;
        if (elements[i].icon) {
            EXPECT_FLOAT_EQ(elements[i].icon->GetComponent<Engine::CanvasGroup>()->Alpha(), 0.0f) << elements[i].name;
        }
    }
    // 20 frames are a third of a second, which leaves the first replay unfinished. If the second
    // one took the half-way position as its base, the elements would end away from rest, and the y
    // check below would catch it.
    driver.Step(20, 1.0 / 60.0);
    Replay();
    driver.Step(120, 1.0 / 60.0);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        ExpectAtRest(PoseOf(elements[i].widget, elements[i].icon), rest[i], elements[i].name);
        if (elements[i].icon) {
            EXPECT_FLOAT_EQ(elements[i].icon->GetComponent<Engine::CanvasGroup>()->Alpha(), 1.0f) << elements[i].name;
        }
    }
}

// An element that is not shown must be skipped entirely: the animation may not give it a
// CanvasGroup or move it from y 0. Round 0 looks at the entry played on opening, round 1 at the
// replay sent at the end of round 0.
TEST_F(TopBarTest, TheFirstLevelsEntryLeavesTheHiddenButtonsUntouched) {
    BootInto(1);
    UI::View* bar = Bar();
    ASSERT_NE(bar, nullptr);
    for (int round = 0; round < 2; ++round) {
        driver.Step(120, 1.0 / 60.0);
        for (Engine::Component* hidden : {static_cast<Engine::Component*>(bar->Parts().settingsButton),
                                          static_cast<Engine::Component*>(bar->Parts().resetLevelButton)}) {
            EXPECT_EQ(hidden->GetGameObject()->GetComponent<Engine::CanvasGroup>(), nullptr) << round;
            EXPECT_FLOAT_EQ(Engine::RectTransform::Of(hidden->GetGameObject())->AnchoredPosition().y, 0.0f) << round;
        }
        Replay();
    }
}

}  // namespace
}  // namespace SessionTest
