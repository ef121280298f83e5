// Scoped follows: the unfollow at the end of the scope, on each bus, and nothing once the context has ended.
#include <memory>
#include <optional>
#include <utility>

#include "Quillon/Bus/Event.h"
#include "Quillon/Bus/Stream.h"
#include "Quillon/Bus/Timer.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "tests/quillon_container/ContainerFixture.h"

namespace Lexaline::Sample {
using namespace Kovrin::Quillon::ServiceLocator;

class Scored : public Event {};
class Tune : public Stream {};

struct Counter {
    void OnScored(Scored&) { ++scored; }
    void OnTune(Tune& tune) {
        ++tunes;
        tune.End();
    }
    int scored = 0;
    int tunes = 0;
};

// A service that holds its follow as a member: nothing to unfollow by hand.
class ScoreView : public IInitializable {
public:
    void Initialize() override { _follow = ScopedFollow::Event<Scored>(this, ENGINE_CALLBACK(this, ScoreView, On)); }
    void On() { ++heard; }
    void StopListening() { _follow.Reset(); }
    int heard = 0;

private:
    ScopedFollow _follow;
};
}  // namespace Lexaline::Sample

namespace {
using namespace ContainerTest;
using namespace Lexaline::Sample;
using ScopedFollowTest = ContainerTestBase;

std::unique_ptr<Context> Project() {
    auto project = MakeContext("Project", [](Context& c) {
        c.RegisterEvent<Scored>();
        c.RegisterStream<Tune>();
    });
    project->Register();
    project->Initialize();
    return project;
}

TEST_F(ScopedFollowTest, UnfollowsWhenItEndsAndOnlyOnce) {
    auto project = Project();
    Counter counter;
    {
        ScopedFollow scored =
            ScopedFollow::Event<Scored>(*project, ENGINE_CALLBACK(&counter, Counter, OnScored), nullptr);
        ScopedFollow tune = ScopedFollow::Stream<Tune>(*project, ENGINE_CALLBACK(&counter, Counter, OnTune), nullptr);
        EXPECT_TRUE(scored.Active());
        project->SendEvent<Scored>(std::make_shared<Scored>(), nullptr);
        project->PlayStream<Tune>(std::make_shared<Tune>(), nullptr);
        EXPECT_EQ(counter.scored, 1);
        EXPECT_EQ(counter.tunes, 1);

        // A move hands the follow over: the moved-from one unfollows nothing.
        ScopedFollow moved = std::move(scored);
        EXPECT_FALSE(scored.Active());
        project->SendEvent<Scored>(std::make_shared<Scored>(), nullptr);
        EXPECT_EQ(counter.scored, 2);
        moved.Reset();
        moved.Reset();
        EXPECT_FALSE(moved.Active());
        project->SendEvent<Scored>(std::make_shared<Scored>(), nullptr);
        EXPECT_EQ(counter.scored, 2);
    }
    project->PlayStream<Tune>(std::make_shared<Tune>(), nullptr);
    EXPECT_EQ(counter.tunes, 1);

    // The same callback can follow again afterwards: the entry really left the bus.
    ScopedFollow again = ScopedFollow::Event<Scored>(*project, ENGINE_CALLBACK(&counter, Counter, OnScored), nullptr);
    project->SendEvent<Scored>(std::make_shared<Scored>(), nullptr);
    EXPECT_EQ(counter.scored, 3);
}

TEST_F(ScopedFollowTest, AServiceFollowsThroughItsContextAndOutlivingTheContextIsHarmless) {
    auto project = Project();
    auto scene = MakeContext("Scene", [](Context& c) { c.Register<ScoreView>().FromNew().NonLazy(); });
    scene->Register(project.get());
    scene->Initialize();
    ScoreView* view = scene->Resolve<ScoreView>(nullptr, std::nullopt, true);
    scene->SendEvent<Scored>(std::make_shared<Scored>(), nullptr);
    EXPECT_EQ(view->heard, 1);
    view->StopListening();
    scene->SendEvent<Scored>(std::make_shared<Scored>(), nullptr);
    EXPECT_EQ(view->heard, 1);

    // A follow still held after its context ended does nothing at its end.
    Counter counter;
    std::optional<ScopedFollow> late;
    late.emplace(ScopedFollow::Event<Scored>(*scene, ENGINE_CALLBACK(&counter, Counter, OnScored), nullptr));
    scene->Teardown();
    EXPECT_FALSE(late->Active());
    late.reset();
    project->SendEvent<Scored>(std::make_shared<Scored>(), nullptr);
    EXPECT_EQ(counter.scored, 0);
}

}  // namespace
