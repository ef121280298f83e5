// The buses reached through contexts: routing up the chain, the timer clock from the chain's ITimerProvider.
#include "Quillon/Bus/Stream.h"
#include "Quillon/Bus/Timer.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "tests/quillon_container/ContainerFixture.h"

namespace Lexaline::Sample {
using namespace Kovrin::Quillon::ServiceLocator;
using ContainerTest::Journal;

// A clock that stands still until a test writes to now; the running timers see the new date at
// their next tick.
class GameClock : public ITimerProvider {
public:
    Engine::DateTime Now() const override { return now; }
    bool IsServerTime() const override { return false; }
    Engine::DateTime now{2024, 1, 15, 12, 0, 0, 0, Engine::DateTimeKind::Local};
};
class Alarm : public Timer {};
class Song : public Stream {};

// Follows both types on start and takes the same callbacks back in Dismiss. It passes itself to
// each call, which tells the extension from which context to look for the bus.
class Sleeper : public IInitializable, public IDismissible {
public:
    void Initialize() override {
        ContextExtensions::FollowTimer<Alarm>(this, ENGINE_CALLBACK(this, Sleeper, OnAlarm));
        ContextExtensions::FollowStream<Song>(this, ENGINE_CALLBACK(this, Sleeper, OnSong));
    }
    void Dismiss() override {
        ContextExtensions::UnfollowTimer<Alarm>(this, ENGINE_CALLBACK(this, Sleeper, OnAlarm));
        ContextExtensions::UnfollowStream<Song>(this, ENGINE_CALLBACK(this, Sleeper, OnSong));
    }
    void OnAlarm() { Journal().push_back("alarm"); }
    void OnSong(Song& song) {
        Journal().push_back("song");
        // Without this the turn would stay open and the play would not finish.
        song.End();
    }
};
}  // namespace Lexaline::Sample

namespace {
using namespace ContainerTest;
using namespace Lexaline::Sample;
using BusRoutingTest = ContainerTestBase;

TEST_F(BusRoutingTest, TimersTickOnTheChainsClockAndStreamsReachTheirFollowers) {
    // The clock and both bus types are registered in the project only, so every call made for the
    // sleeper in the scene has to go up to the parent.
    auto project = MakeContext("Project", [](Context& c) {
        c.Register<GameClock>().To<ITimerProvider>().ToSelf().FromNew();
        c.RegisterTimer<Alarm>();
        c.RegisterStream<Song>();
    });
    // The project is ready before the scene takes it as parent, because Sleeper follows the
    // project's types as soon as it is initialized.
    project->Register();
    project->Initialize();
    auto scene = MakeContext("Scene", [](Context& c) { c.Register<Sleeper>().FromNew().NonLazy(); });
    scene->Register(project.get());
    scene->Initialize();
    GameClock* clock = project->Resolve<GameClock>(nullptr, std::nullopt, true);
    Sleeper* sleeper = scene->Resolve<Sleeper>(nullptr, std::nullopt, true);

    auto alarm = std::make_shared<Alarm>();
    alarm->Setup(clock->now.AddSeconds(10));
    ContextExtensions::StartTimer<Alarm>(sleeper, alarm);
    EXPECT_THROW(ContextExtensions::StartTimer<Alarm>(sleeper, std::make_shared<Alarm>()), TimerAlreadyStartedException);
    // Updating the project ticks the timers; the scene needs no update of its own. Here 10 s are
    // still left, and 11 s later the end has passed.
    project->Update();
    EXPECT_TRUE(Journal().empty());
    clock->now = clock->now.AddSeconds(11);
    project->Update();
    EXPECT_EQ(Journal(), std::vector<std::string>{"alarm"});

    ContextExtensions::PlayStream<Song>(sleeper, std::make_shared<Song>());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"alarm", "song"}));

    // Known to no context in the chain. Each kind of bus reports that with its own exception type.
    class Unregistered : public Timer {};
    EXPECT_THROW(ContextExtensions::StopTimer<Unregistered>(sleeper), TimerResolutionException);
    EXPECT_THROW(ContextExtensions::PauseStream<Unregistered>(sleeper), StreamResolutionException);
    // The alarm and the song are both over, so these calls find nothing running and must pass
    // quietly.
    ContextExtensions::PauseTimer<Alarm>(sleeper);
    ContextExtensions::UnpauseTimer<Alarm>(sleeper);
    ContextExtensions::StopStream<Song>(sleeper);
    // The scene goes first, while the project's buses, from which Dismiss unfollows, still exist.
    scene->Teardown();
}

}  // namespace
