// The win popup: the meta progress it shows for a win (hidden, completing a place, the remaining count and its
// singular), the fill's length, when it may be skipped, one press on to the menu, and the time display.

#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "Tamber/Tools/Localization.h"
#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/GameplayScreens/Win/Win.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "tests/game_session/SessionFixture.h"

namespace SessionTest {
namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
namespace Win = Lexaline::Gameplay::Win;
using Kovrin::Tamber::Tools::Localization;

// Covers the win popup from two sides: a pure calculation fed with plain numbers, and whole wins
// run through the fixture below. In the fixture a level is booted, the completion signal is sent
// and the popup's view is handed to the test, which then moves time forward with explicit driver
// steps. Small text tables replace the shipped ones so the expected strings are short and fixed,
// and they are taken out again afterwards.
TEST(WinFill, LastsRiseOverSpeedButNeverLessThanTheMinimum) {
    struct Row {
        float start, target, speed, expected;
    };
    // At speed 1 the rise from 0.2 to 0.8 lasts 0.6 / 1 = 0.6 s. The other rows land on the 0.15 s
    // minimum: speed zero or negative, a rise of only 0.05, a falling bar, and no change.
    for (const Row& r : {Row{0.2f, 0.8f, 1, 0.6f}, Row{0.2f, 0.8f, 0, 0.15f}, Row{0.2f, 0.8f, -1, 0.15f},
                         Row{0.5f, 0.55f, 1, 0.15f}, Row{0.8f, 0.2f, 1, 0.15f}, Row{0.4f, 0.4f, 1, 0.15f}}) {
        EXPECT_FLOAT_EQ(Win::View::CalculateMetaProgressFillDuration(r.start, r.target, r.speed, 0.15f), r.expected)
            << r.start << " " << r.target << " " << r.speed;
    }
}

class WinTest : public SessionFixture {
protected:
    WinTest() {
        Localization::Tables tables;
        auto& english = tables[Kovrin::Tamber::Tools::Language::English];
        // Only the plural wording is given. The test that leaves one level expects "1 level left"
        // to be derived from this entry.
        english[Win::View::LEVELS_LEFT_KEY] = "<number> levels left";
        english[Win::View::FIRST_CARD_LEVELS_LEFT_KEY] = "first card: <number> levels left";
        english[Win::View::PROGRESS_COMPLETED_KEY] = "place complete";
        english[Win::View::FIRST_PLACE_COMPLETED_KEY] = "first place complete";
        Localization::SetTables(tables);
    }
    // The tables are static state that outlives the fixture, so later tests in the same process
    // would otherwise read these texts.
    ~WinTest() override { Localization::SetTables(std::nullopt); }

    // Wins level `level` and returns the popup's view.
    Win::View* WinLevel(int level) {
        BootInto(level);
        auto callback = Engine::Callback<void()>::Lambda([this] { ++continued; }, "continued", this);
        // Followed before the completion signal is sent, so a press at any later moment is counted
        // in `continued`.
        follow = SL::ScopedFollow::Event<Lexaline::Gameplay::Signals::LevelEndToMainMenuClicked>(*Scene(), callback,
                                                                                                 nullptr, 0);
        Send<Lexaline::GlobalSignals::Level::LevelCompleted>();
        auto* popup = Find<Win::ViewController>();
        // Null when no popup opened or its view has another type, so callers assert on the result
        // before using it.
        return popup ? dynamic_cast<Win::View*>(popup->view()) : nullptr;
    }

    int continued = 0;
    // Declared after `continued`, so it is destroyed first and the counter outlives the
    // subscription that raises it.
    SL::ScopedFollow follow;
};

TEST_F(WinTest, WithEveryPlaceOpenBeforeTheWinTheProgressIsHiddenAndTheFooterShows) {
    Win::View* view = WinLevel(190);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->MetaProgressShown());
    EXPECT_TRUE(view->FooterShown());
    // 240 steps of 1/60 s are 4 s of test time.
    driver.Step(240, 1.0 / 60.0);
    EXPECT_TRUE(view->CanSkip()) << "the hidden progress still fades, so the popup becomes skippable";
}

class CompletedPlaceTest : public WinTest, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(CompletedPlaceTest, AWinThatCompletesAPlaceFillsTheBarWithTheCompletedOrFirstPlaceText) {
    const auto& [level, text] = GetParam();
    Win::View* view = WinLevel(level);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->MetaProgressShown());
    EXPECT_FALSE(view->FooterShown());
    EXPECT_FLOAT_EQ(view->TargetProgress(), 1.0f);
    EXPECT_EQ(view->RemainingText(), text);
}

// Place 1, the first of story 1, needs 4 levels; place 2 needs 10.
INSTANTIATE_TEST_SUITE_P(Places, CompletedPlaceTest,
                         ::testing::Values(std::pair{10, "place complete"}, std::pair{4, "first place complete"}));

// The popup's title and prompt are the game's texts in the player's language, not the template's English.
TEST_F(WinTest, TheTitleAndThePromptAreInThePlayersLanguage) {
    // The constructor's tables hold English alone, so they must go before Russian or Turkish can
    // be looked up.
    Localization::SetTables(std::nullopt);  // the shipped texts
    const struct {
        Kovrin::Tamber::Tools::Language language;
        const char* title;
        const char* prompt;
    } cases[] = {{Kovrin::Tamber::Tools::Language::Russian, "Уровень пройден!", "Нажми, чтобы продолжить"},
                 {Kovrin::Tamber::Tools::Language::Turkish, "Seviye tamamlandı!", "Devam etmek için dokun"}};
    for (const auto& c : cases) {
        Localization::SystemLanguage = c.language;
        Win::View* view = WinLevel(5);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->TitleText(), c.title);
        EXPECT_EQ(view->TapToContinueText(), c.prompt);
        // Each language needs a fresh boot within one test. The subscription and scoped objects
        // are released before the player quits, then the stored state is cleared so the next pass
        // does not start from this win.
        follow.Reset();
        scoped.clear();
        driver.Quit();
        driver.Restart();
        StartupTesting::ResetAll();
        ForgetStoredDomains();
    }
    // A static override as well; left set, it would carry Turkish into later tests.
    Localization::SystemLanguage.reset();
}

TEST_F(WinTest, TheRemainingCountNamesOneLevelInTheSingular) {
    Win::View* view = WinLevel(9);  // 10 levels open place 2 (place 1 needs 4); 9 are done after this win
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->RemainingText(), "1 level left");
    // The bar measures progress within the place: place 2 runs from level 4 to level 10, so 9 done
    // gives (9 - 4) / (10 - 4) = 5/6.
    EXPECT_FLOAT_EQ(view->TargetProgress(), 5.0f / 6.0f);
}

TEST_F(WinTest, OnlyTheFirstPressAfterTheSkipDelayGoesOnToTheMenu) {
    Win::View* view = WinLevel(8);
    ASSERT_NE(view, nullptr);
    view->Press();
    // Ten steps of 0.05 s make half a second, still inside the delay, so neither early press may
    // count or be remembered for later.
    driver.Step(10, 0.05);
    view->Press();
    EXPECT_EQ(continued, 0) << "not skippable yet";
    driver.Step(240, 1.0 / 60.0);
    ASSERT_TRUE(view->CanSkip());
    view->Press();
    // The first press ends skippability, so this one must not raise the signal again.
    view->Press();
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(view->CanSkip());
}

TEST_F(WinTest, APopupTemplateWithoutTheMetaProgressGroupStillBecomesSkippable) {
    BootInto(8);
    Engine::GameObject* object = Engine::GameObject::Create("BareWinView");
    // Just these two fields are filled; the meta progress group and the rest keep their defaults.
    Win::View::Fields fields;
    fields.mainGroup = object->AddComponent<Engine::CanvasGroup>();
    fields.backgroundImage = object->AddComponent<Engine::Image>();
    auto* view = object->AddComponent<Win::View>(fields);
    // The view is built by hand here, so it gets its animation constants directly, before
    // Initialize starts using the view.
    view->SetAnimationConstants(Find<Lexaline::AnimationConstants::LevelWinAnimationConstants>(),
                                Find<Lexaline::AnimationConstants::ProgressiveEventBarAnimationConstants>());
    view->Initialize();
    driver.Step(240, 1.0 / 60.0);
    EXPECT_TRUE(view->CanSkip());
}

}  // namespace
}  // namespace SessionTest
