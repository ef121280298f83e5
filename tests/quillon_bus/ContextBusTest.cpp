// The buses as contexts use them: the send pause around a tree's initialisation, followers that outlive their
// context's services, deliveries queued for a context that has ended, and timers on the context chain's clock.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "BusTestSupport.h"
#include "Quillon/Bus/EventBus.h"
#include "Quillon/Bus/TimerBus.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "tests/quillon_container/ContainerFixture.h"

namespace BusContextTests {

using namespace Kovrin::Quillon::ServiceLocator;
using BusTests::CallLog;
using ContainerTest::Journal;
using ContainerTest::MakeContext;
using Engine::DateTime;
using Engine::TimeSpan;

// One counter shared by every Herald and Watcher instance, handed out by reference so that
// services raise it and SetUp zeroes it. Exploder, Forgetful, Steady and AlarmOwner leave it
// alone.
int& InitialisedCount() {
    static int count = 0;
    return count;
}

struct Announce : Event {
    explicit Announce(std::string from = {}) : who(std::move(from)) {}
    std::string who;
};
struct Tick : Event {};
struct Alarm : Timer {};

// Sends an announcement from its Initialize.
template <int N>
class Herald : public IInitializable {
public:
    void Initialize() override {
        // Counted before sending, so even an announcement delivered at once would include its own
        // herald in the number.
        ++InitialisedCount();
        ContextExtensions::SendEvent<Announce>(this, Announce("herald" + std::to_string(N)));
    }
};

// Follows announcements from its Initialize and notes how many services were initialised when each arrives.
template <int N>
class Watcher : public IInitializable {
public:
    void Initialize() override {
        ++InitialisedCount();
        ContextExtensions::FollowEvent<Announce>(this, ENGINE_CALLBACK(this, Watcher, OnAnnounce));
    }
    void OnAnnounce(const Announce& e) {
        // The count is read on arrival, not when following, so each entry shows how far the tree
        // had come when the event went out.
        Journal().push_back("watcher" + std::to_string(N) + " got " + e.who + " after " +
                            std::to_string(InitialisedCount()));
    }
};

class Exploder : public IInitializable {
public:
    // Throws before the object exists, so its Initialize can't run and it adds nothing to the
    // count.
    Exploder() { throw std::runtime_error("cannot be made"); }
    void Initialize() override {}
};

// Follows the project's Tick and never unfollows.
class Forgetful : public IInitializable {
public:
    void Initialize() override { ContextExtensions::FollowEvent<Tick>(this, ENGINE_CALLBACK(this, Forgetful, OnTick)); }
    // Reads a member of the object, so a call after the context has freed its services would touch
    // freed memory.
    void OnTick() { Journal().push_back("forgetful " + name); }
    std::string name = "alive";
};

class Steady : public IInitializable {
public:
    void Initialize() override { ContextExtensions::FollowEvent<Tick>(this, ENGINE_CALLBACK(this, Steady, OnTick)); }
    void OnTick() { Journal().push_back("steady"); }
};

// A clock that stands still at 12:00:00 until a test assigns to now.
struct ManualProvider : ITimerProvider {
    DateTime now{2030, 6, 1, 12, 0, 0};
    DateTime Now() const override { return now; }
    bool IsServerTime() const override { return true; }
};

// Starts an alarm ten seconds ahead and is refreshed every frame.
class AlarmOwner : public IInitializable, public IRefreshable {
public:
    void Initialize() override {
        ContextExtensions::FollowTimer<Alarm>(this, ENGINE_CALLBACK(this, AlarmOwner, OnAlarm));
        auto alarm = std::make_shared<Alarm>();
        // With the clock at 12:00:00 the alarm is due at 12:00:10. The provider is dereferenced
        // here, so it must be set before the owning context initialises.
        alarm->Setup(provider->now + TimeSpan::FromSeconds(10));
        ContextExtensions::StartTimer<Alarm>(this, alarm);
    }
    void Refresh() override { Journal().push_back("refresh"); }
    void OnAlarm() { Journal().push_back("alarm"); }
    // Static because the container makes the AlarmOwner itself, leaving the test no instance to
    // hand the provider to. It doesn't own the provider: the test's shared_ptr keeps it alive.
    static inline ManualProvider* provider = nullptr;
};

class ContextBusTest : public BusTests::QueueCheck {
protected:
    void SetUp() override {
        // The base's set-up runs first. The journal and the counter outlive a single test, so
        // without the two resets below a test would start with the entries and the count of the
        // one before.
        QueueCheck::SetUp();
        Journal().clear();
        InitialisedCount() = 0;
    }
};

TEST_F(ContextBusTest, EventsSentWhileATreeInitialisesArriveAfterTheOutermostInitialisation) {
    // Made before the root, whose registration below takes it by reference. It registers no
    // Announce of its own: its herald and watcher use the root's.
    auto child = MakeContext("Child", [](Context& c) {
        c.Register<Herald<2>>().FromNew().NonLazy();
        c.Register<Watcher<2>>().FromNew().NonLazy();
    });
    auto root = MakeContext("Root", [&](Context& c) {
        c.RegisterEvent<Announce>();
        c.Register<Herald<1>>().FromNew().NonLazy();
        c.Register<Watcher<1>>().FromNew().NonLazy();
        c.RegisterContext().FromInstance(*child);
    });
    // Only the root is registered and initialised by hand. The child comes up as part of it, which
    // is why the count reaches 4 and not 2.
    root->Register();
    root->Initialize();

    // Both watchers follow during the initialisation and still get what was sent before they followed; nothing
    // arrives before all four services are up.
    EXPECT_EQ(Journal(), (CallLog{"watcher1 got herald1 after 4", "watcher2 got herald1 after 4",
                                  "watcher1 got herald2 after 4", "watcher2 got herald2 after 4"}));
    child->Teardown();
    root->Teardown();
}

TEST_F(ContextBusTest, AnInitialisationThatThrowsReleasesThePauseAndWhatWasHeldGoesOut) {
    // The failure sits in the child, so the exception has to pass through a nested initialisation
    // before it leaves the root's.
    auto child = MakeContext("Child", [](Context& c) { c.Register<Exploder>().FromNew().NonLazy(); });
    auto root = MakeContext("Root", [&](Context& c) {
        c.RegisterEvent<Announce>();
        c.Register<Watcher<1>>().FromNew().NonLazy();
        c.Register<Herald<1>>().FromNew().NonLazy();
        c.RegisterContext().FromInstance(*child);
    });
    root->Register();
    // Services are made during Initialize, so Register above passes. The runtime_error from the
    // constructor surfaces as the container's own exception type.
    EXPECT_THROW(root->Initialize(), ServiceCreationFailureException);
    // Pauses nest and are counted for all buses together, so 0 means that each level was released.
    // One left over would hold back every later send.
    EXPECT_EQ(EventBus::PauseCount(), 0);
    EXPECT_EQ(Journal(), (CallLog{"watcher1 got herald1 after 2"}));

    // The watcher also serves as the sender here, since SendEvent takes the service on whose
    // behalf it sends.
    Watcher<1>* watcher = root->Resolve<Watcher<1>>(nullptr, std::nullopt, true);
    ContextExtensions::SendEvent<Announce>(watcher, Announce("later"));
    EXPECT_EQ(Journal().back(), "watcher1 got later after 2");  // delivered at once, not held for ever
    child->Teardown();
    root->Teardown();
}

TEST_F(ContextBusTest, AServiceThatForgetsToUnfollowIsNotCalledOnceItsContextHasEnded) {
    auto project = MakeContext("Project", [](Context& c) {
        c.RegisterEvent<Tick>();
        c.Register<Steady>().FromNew().NonLazy();
    });
    project->Register();
    project->Initialize();
    auto scene = MakeContext("Scene", [](Context& c) { c.Register<Forgetful>().FromNew().NonLazy(); });
    // The project is the scene's parent, which lets Forgetful follow a Tick that only the project
    // registers.
    scene->Register(project.get());
    scene->Initialize();

    Steady* steady = project->Resolve<Steady>(nullptr, std::nullopt, true);
    ContextExtensions::SendEvent<Tick>(steady, Tick{});
    // Shows that Forgetful is reached while its scene lives; without this, its absence further
    // down would prove nothing.
    EXPECT_EQ(Journal(), (CallLog{"steady", "forgetful alive"}));

    scene->Teardown();
    scene.reset();  // its services are gone; the project's bus still has the follower's entry
    Journal().clear();
    ContextExtensions::SendEvent<Tick>(steady, Tick{});
    EXPECT_EQ(Journal(), (CallLog{"steady"}));
    // Read after the send on purpose: the delivery that skips the dead follower also drops its
    // entry, taking the count from two to one, which is Steady's.
    EXPECT_EQ(project->GetEventBus()->GetCallbackMap(Engine::TypeOf<Tick>())->Count(), 1u);
    project->Teardown();
}

TEST_F(ContextBusTest, ADeliveryQueuedForAContextThatEndedIsSafe) {
    // Unlike the test above, the scene owns both the bus and its follower, so both lose their
    // owner while the delivery waits.
    auto scene = MakeContext("Scene", [](Context& c) {
        c.RegisterEvent<Tick>();
        c.Register<Steady>().FromNew().NonLazy();
    });
    scene->Register();
    scene->Initialize();
    Steady* steady = scene->Resolve<Steady>(nullptr, std::nullopt, true);

    // Has to come before the send, which would otherwise be delivered at once with Steady still
    // alive.
    EventBus::PauseSending();
    // Last use of the raw pointer: the scene frees Steady below.
    ContextExtensions::SendEvent<Tick>(steady, Tick{});
    scene->Teardown();
    scene.reset();
    EventBus::UnpauseSending();  // goes to the ended context's bus, whose followers are gone
    EXPECT_TRUE(Journal().empty());
    // The delivery was taken off the queue, not left there for a later test to run into.
    EXPECT_EQ(EventBus::PendingCount(), 0u);
}

TEST_F(ContextBusTest, TimersReadTheChainsProviderAndTickAfterTheRefreshList) {
    auto provider = std::make_shared<ManualProvider>();
    // Set before the scene initialises, because AlarmOwner reads it in its Initialize.
    AlarmOwner::provider = provider.get();
    auto project = MakeContext("Project", [&](Context& c) {
        // Registered in the project while the alarm belongs to the scene, so the timer must look
        // up the chain to find its clock.
        c.Register<ManualProvider>().To<ITimerProvider>().FromInstance(provider);
    });
    project->Register();
    project->Initialize();
    auto scene = MakeContext("Scene", [](Context& c) {
        c.RegisterTimer<Alarm>();
        c.Register<AlarmOwner>().FromNew().NonLazy();
    });
    scene->Register(project.get());
    scene->Initialize();

    scene->Update();
    EXPECT_EQ(Journal(), (CallLog{"refresh"}));  // the device's clock would not matter: the provider's is used
    // Moves the clock to 12:00:10, exactly the alarm's end, so the next update shows that reaching
    // the time is enough to fire.
    provider->now = provider->now.AddSeconds(10);
    scene->Update();
    // The second update adds its refresh before the alarm, which gives the order of the two within
    // one frame.
    EXPECT_EQ(Journal(), (CallLog{"refresh", "refresh", "alarm"}));
    // The scene goes first, as the project is its parent and holds the provider its timers read.
    scene->Teardown();
    project->Teardown();
}

}  // namespace BusContextTests
