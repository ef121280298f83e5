// The launch routine: its first wait, its polls of the start-up hold, the server time and the remote configuration
// with their limits, what it reports and stores, and the main menu it loads.

#include "_Game/Common/DeckTypeController.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Launch/LaunchRecords.h"
#include "tests/game_launch/LaunchFixture.h"

namespace LaunchTest {
namespace {

using Lexaline::Common::DeckType;
using Lexaline::Common::DeckTypeController;
using Lexaline::Launch::Controller;

struct FirstWaitRow {
    float fadeOut;
    double wait;
};

class FirstWaitTest : public LaunchFixture, public ::testing::WithParamInterface<FirstWaitRow> {};

// Nothing else holds the launch (the fetch has already failed, which does not delay it either): the main menu loads
// one frame after the first wait.
TEST_P(FirstWaitTest, TheFirstWaitIsTheFadeOutUpToTwoSeconds) {
    const FirstWaitRow row = GetParam();
    EXPECT_DOUBLE_EQ(Controller::FirstWaitSeconds(row.fadeOut), row.wait);
    StartLaunch(row.fadeOut);
    const double loadedAt = RunToMainMenu();
    EXPECT_TRUE(InMainMenu());
    EXPECT_GE(loadedAt, row.wait);
    EXPECT_LE(loadedAt, row.wait + 3 * Frame);
    // Without a wait the menu's load is asked for inside Initialize: its keys are the last ones set.
    EXPECT_EQ(customKeys["prev_scene"], "LaunchTestFirstScene");
    EXPECT_EQ(customKeys["current_scene"], "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(Durations, FirstWaitTest,
                         ::testing::Values(FirstWaitRow{0.75f, 0.75}, FirstWaitRow{3, 2}, FirstWaitRow{0, 0}));

TEST_F(LaunchFixture, AHoldEndingAtFourSecondsWaitsForTheServerTimeUntilFiveThenForTheFetchFiveMore) {
    holdRequired = true;
    serverTimeRequesting = true;  // never ends
    RemoteConfigManager::FetchStatus.reset();  // never settles
    StartLaunch();
    while (SinceStart() < 4) driver.Step(1, Frame);
    holdRequired = false;
    while (SinceStart() < 9.8) driver.Step(1, Frame);
    EXPECT_FALSE(InMainMenu());
    const double loadedAt = RunToMainMenu();
    EXPECT_TRUE(InMainMenu());
    // Server time given up at 5 s (on a 0.2 s poll), the fetch 5 s after that, the load in the next frame.
    EXPECT_GE(loadedAt, 10.0);
    EXPECT_LE(loadedAt, 10.0 + 0.2 + 3 * Frame);
}

TEST_F(LaunchFixture, TheHoldHasNoLimitAndTheFetchEndsTheWaitWhenItSettles) {
    holdRequired = true;
    RemoteConfigManager::FetchStatus.reset();
    StartLaunch();
    while (SinceStart() < 30) driver.Step(1, 0.25);
    EXPECT_FALSE(InMainMenu());
    holdRequired = false;
    const double holdEnded = SinceStart();
    while (SinceStart() < holdEnded + 1) driver.Step(1, Frame);
    EXPECT_FALSE(InMainMenu());
    RemoteConfigManager::FetchStatus = true;
    EXPECT_LE(RunToMainMenu(60), holdEnded + 1 + 0.2 + 3 * Frame);
}

struct DeckRow {
    const char* remote;
    DeckType stored;
};

class DeckTypeTest : public LaunchFixture, public ::testing::WithParamInterface<DeckRow> {};

TEST_P(DeckTypeTest, TheRemoteDeckTypeIsNormalisedStoredAndReported) {
    const DeckRow row = GetParam();
    if (row.remote) RemoteConfigManager::Values["deck_type"] = row.remote;
    StartLaunch();
    RunToMainMenu();
    const int stored = static_cast<int>(row.stored);
    EXPECT_EQ(DeckTypeController::GetDeckType(), row.stored) << (row.remote ? row.remote : "none");
    EXPECT_EQ(customKeys["deck_type"], std::to_string(stored));
    EXPECT_EQ(EventValue("DeckTypeSelected", "deck_type"), stored);
}

INSTANTIATE_TEST_SUITE_P(RemoteValues, DeckTypeTest,
                         ::testing::Values(DeckRow{"3", DeckType::Static}, DeckRow{"2", DeckType::Full},
                                           DeckRow{"4", DeckType::Scrollable}, DeckRow{"0", DeckType::Full},
                                           DeckRow{nullptr, DeckType::Full}));

TEST_F(LaunchFixture, ReportsScenesThemeAndTheMetaPlaceTheMetaProgressionSet) {
    Engine::SceneManager::RegisterScene("LaunchTestScene", [](const Engine::Scene&) {});
    Engine::SceneManager::LoadScene("LaunchTestScene");  // an empty scene under a name of its own
    driver.Step();
    Lexaline::Art::ViewTypeData::SetViewType(Lexaline::Art::ViewType::Warm);
    Lexaline::MetaContracts::MetaPlaceData::CurrentPlaceIndex = 5;  // the view shows no place of its own (no record)
    StartLaunch();
    EXPECT_EQ(customKeys["prev_scene"], "LaunchTestScene");
    EXPECT_EQ(customKeys["current_scene"], "LaunchTestScene");
    RunToMainMenu();
    EXPECT_EQ(Lexaline::Art::ViewTypeData::GetViewType(), Lexaline::Art::ViewType::Light);
    EXPECT_EQ(customKeys["current_theme2"], "5");
    EXPECT_EQ(EventValue("MetaPlaceSelected", "place_index"), 5);
    EXPECT_EQ(customKeys["current_scene"], "MainMenu");
    EXPECT_FALSE(Lexaline::Core::LaunchToMainMenuTransitionState::ConsumePending());
}

TEST_F(LaunchFixture, AShownMetaBackgroundMarksTheMenuTint) {
    resources.Write("MetaConfig.json", R"({"s":[{"p":[{"i":4,"bn":"forest"}]}]})");
    Engine::Resources::Register<Engine::Sprite>("Backgrounds/forest", [] {
        return Lexaline::Art::ArtData::GradientSprite({Engine::Color::Black(), Engine::Color::White()});
    });
    Lexaline::Launch::MetaSaveableData saved;
    saved.ChosenPlaceIndex = 4;
    Lexaline::Core::PersistentDataService::SaveData("meta_user_data", saved, "Meta");
    StartLaunch();
    ASSERT_NE(LaunchView(), nullptr);
    EXPECT_TRUE(LaunchView()->HasMetaBackground());
    RunToMainMenu();
    EXPECT_TRUE(Lexaline::Core::LaunchToMainMenuTransitionState::ConsumePending());
}

TEST_F(LaunchFixture, ALaunchContextDismissedMidWaitStopsTheRoutine) {
    holdRequired = true;
    StartLaunch();
    driver.Step(10, Frame);
    Engine::Object::Destroy(Engine::GameObject::Find("LaunchScene"));
    driver.Step(2, Frame);
    holdRequired = false;
    driver.Step(120, Frame);
    EXPECT_FALSE(InMainMenu());
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace LaunchTest
