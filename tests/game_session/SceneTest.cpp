// The gameplay scene's composition and the order in which the level's signals reach their followers.

#include "Engine/Core/Callback.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "_Game/GameplayContracts/GameplayInfo.h"
#include "_Game/GameplaySession/_Context/GameplayInstallers.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/GameplayScreens/Win/Win.h"
#include "tests/game_session/SessionFixture.h"

namespace SessionTest {
namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
namespace Level = Lexaline::GlobalSignals::Level;
using Lexaline::Gameplay::Installers::GameplayComponentInstaller;

// Collects the scene object's children in hierarchy order and compares them with the installer's
// own name table, so a context added, dropped or moved on one side alone fails here. Children
// without a Context component are passed over, and plain objects beside the contexts do not
// disturb the comparison.
TEST_F(SessionFixture, TheSceneHasItsThirteenChildContextsInTableOrderAndTheirExposedServices) {
    BootInto(5);
    std::vector<std::string> children;
    Engine::GameObject* sceneObject = Scene()->GetGameObject();
    for (Engine::GameObject* child : sceneObject->Children()) {
        if (child->GetComponent<SL::Context>()) children.push_back(child->Name());
    }
    const auto& expected = GameplayComponentInstaller::ChildContextNames();
    EXPECT_EQ(children, std::vector<std::string>(expected.begin(), expected.end()));
    EXPECT_NE(Find<Lexaline::Gameplay::Feedback::GameplayInfo::IGameplayInfo>(), nullptr);
    EXPECT_NE(Find<Lexaline::GameplayContracts::IGameplayTimer>(), nullptr);
    EXPECT_NE(Find<IBoardController>(), nullptr);
    EXPECT_NE(Find<IDeckController>(), nullptr);
    EXPECT_NE(Find<IPiecesController>(), nullptr);
    EXPECT_NE(Find<INotationTracker>(), nullptr);
    EXPECT_NE(Find<IPieceManeuver>("Stock"), nullptr);
}

TEST_F(SessionFixture, OneWinReachesTheFollowersInOrderAndTheInLevelResetArrivesAfterOrderFour) {
    BootInto(5);
    StepUntilTimerAt(3);
    std::vector<std::string> order;
    // Declared after order, so it is destroyed first: the callbacks it holds capture order by
    // reference.
    std::vector<SL::ScopedFollow> follows;
    for (int rank : {4, -1, 2, 0, 3, 1}) {  // followed out of order on purpose
        // The timer is read while the callback runs, so each entry holds the rank and also the
        // count which that follower saw.
        auto callback = Engine::Callback<void()>::Lambda(
            [&order, rank, this] {
                order.push_back("LevelCompleted " + std::to_string(rank) + " timer " +
                                std::to_string(Timer()->TimerSeconds()));
            },
            "order", this);
        follows.push_back(SL::ScopedFollow::Event<Level::LevelCompleted>(*Scene(), callback, nullptr, rank));
    }
    auto reset = Engine::Callback<void()>::Lambda(
        [&order, this] { order.push_back("ResetInLevelData timer " + std::to_string(Timer()->TimerSeconds())); },
        "reset", this);
    // The count was still 3 for the last LevelCompleted follower and is 0 when this one runs, so
    // it is cleared between those two points.
    follows.push_back(SL::ScopedFollow::Event<Level::ResetInLevelData>(*Scene(), reset, nullptr, 5));
    // Plants a stored count, so that the empty result after the win proves a deletion and not
    // merely that nothing had been written yet.
    PersistentDataService::SaveData(Lexaline::Gameplay::GameplayTimer::SAVE_KEY, 3,
                                    PersistentDataService::InLevelDataDomain);

    Send<Level::LevelCompleted>();

    // The count stays 3 for every LevelCompleted follower (the win popup reads it) and drops only afterwards.
    EXPECT_EQ(order, (std::vector<std::string>{"LevelCompleted -1 timer 3", "LevelCompleted 0 timer 3",
                                               "LevelCompleted 1 timer 3", "LevelCompleted 2 timer 3",
                                               "LevelCompleted 3 timer 3", "LevelCompleted 4 timer 3",
                                               "ResetInLevelData timer 0"}));
    EXPECT_FALSE(StoredSeconds().has_value()) << "the in-level domain is deleted at the win";
    EXPECT_TRUE(Find<Lexaline::Gameplay::Win::ViewController>()->isOpen());
    // 120 frames of 1/60 s are two seconds, long enough for a clock that still runs to count at
    // least once.
    driver.Step(120, 1.0 / 60.0);
    EXPECT_EQ(Timer()->TimerSeconds(), 0) << "stopped at the win";
}

}  // namespace
}  // namespace SessionTest
