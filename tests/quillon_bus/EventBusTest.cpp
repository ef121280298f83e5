#include "Quillon/Bus/EventBus.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BusTestSupport.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Quillon/Kernel/BusExceptions.h"

namespace BusTests {

using namespace Kovrin::Quillon::ServiceLocator;

class IScoreEvent : public IEvent {};
struct E1 : Event, IScoreEvent {};
struct E2 : Event, IScoreEvent {};
struct E3 : Event {};
struct Q : Event {};
struct Base : Event {
    int value = 0;
};
struct Derived : Base {};

const Engine::TypeRegistrar<IScoreEvent, IEvent> regLink{"BusTests.IScoreEvent", "Tests", Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<E1, Event, IScoreEvent> regE1{"BusTests.E1", "Tests"};
const Engine::TypeRegistrar<E2, Event, IScoreEvent> regE2{"BusTests.E2", "Tests"};
const Engine::TypeRegistrar<E3, Event> regE3{"BusTests.E3", "Tests"};
const Engine::TypeRegistrar<Q, Event> regQ{"BusTests.Q", "Tests"};
const Engine::TypeRegistrar<Base, Event> regBase{"BusTests.Base", "Tests"};
const Engine::TypeRegistrar<Derived, Base> regDerived{"BusTests.Derived", "Tests"};

// A follower object: each of its methods writes its name (and the event) to the log.
struct Listener {
    std::string name;
    CallLog* log;
    std::function<void()> onCall;  // extra work done inside the call

    void OnE1(const E1&) { Record("E1"); }
    void OnE2(const E2&) { Record("E2"); }
    void OnE3(const E3&) { Record("E3"); }
    void OnQ(const Q&) { Record("Q"); }
    void OnBase(Base& e) { Record("Base" + std::to_string(e.value)); }
    void OnDerived(const Derived&) { Record("Derived"); }
    void OnScore(const IScoreEvent&) { Record("Score"); }
    void OnAny() { Record("Any"); }
    void Fail(const E1&) {
        Record("E1");
        throw std::runtime_error("follower failed");
    }

    void Record(const std::string& event) {
        log->push_back(event + ":" + name);
        if (onCall) onCall();
    }
};

class EventBusTest : public QueueCheck {
protected:
    void SetUp() override {
        QueueCheck::SetUp();
        bus = EventBus::Create();
        for (auto* type : {&Engine::TypeOf<E1>(), &Engine::TypeOf<E2>(), &Engine::TypeOf<E3>(), &Engine::TypeOf<Q>()}) {
            bus->Register(*type);
        }
    }
    Listener& Make(const std::string& name) {
        listeners.push_back(std::make_unique<Listener>(Listener{name, &log, {}}));
        return *listeners.back();
    }
    template <class T>
    void Send() {
        bus->TrySend<T>(T{});
    }
    // An E1 sent at once (TrySend, nothing else delivering) or directly (Send, which the bus counts).
    static void SendE1(EventBus& on, bool atOnce) {
        if (atOnce)
            on.TrySend<E1>(E1{});
        else
            on.Send<E1>(std::make_shared<E1>());
    }
    // A fresh bus with E1 registered and an empty log, for each case of a test.
    void FreshBus() {
        bus = EventBus::Create();
        bus->Register<E1>();
        log.clear();
    }

    std::shared_ptr<EventBus> bus;
    CallLog log;
    std::vector<std::unique_ptr<Listener>> listeners;
};

TEST_F(EventBusTest, LowerOrdersRunFirstAndEachOrderStartsAtItsOwnPosition) {
    auto& one = Make("1");
    auto& minus = Make("-1");
    auto& zero = Make("0");
    bus->Follow<E1>(ENGINE_CALLBACK(&one, Listener, OnE1), 1);
    bus->Follow<E1>(ENGINE_CALLBACK(&minus, Listener, OnE1), -1);
    bus->Follow<E1>(ENGINE_CALLBACK(&zero, Listener, OnE1), 0);

    Send<E1>();
    EXPECT_EQ(log, (CallLog{"E1:-1", "E1:0", "E1:1"}));

    const auto* map = bus->GetCallbackMap(Engine::TypeOf<E1>());
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->ContainsKey(0));
    EXPECT_TRUE(map->ContainsKey(2147483649LL));
    EXPECT_TRUE(map->ContainsKey(-2147483649LL));
    EXPECT_EQ(EventBus::GAP_FACTOR, 2147483649LL);
}

TEST_F(EventBusTest, ExtremeOrdersDoNotOverflowAndKeepTheirPlace) {
    auto& low = Make("min");
    auto& high = Make("max");
    bus->Follow<E1>(ENGINE_CALLBACK(&high, Listener, OnE1), 2147483647);
    bus->Follow<E1>(ENGINE_CALLBACK(&low, Listener, OnE1), -2147483647 - 1);
    Send<E1>();
    EXPECT_EQ(log, (CallLog{"E1:min", "E1:max"}));
}

TEST_F(EventBusTest, AFreedPositionGoesToTheNextFollowerOfThatOrder) {
    auto& a = Make("A");
    auto& b = Make("B");
    auto& c = Make("C");
    auto& d = Make("D");
    for (auto* l : {&a, &b, &c}) bus->Follow<E1>(ENGINE_CALLBACK(l, Listener, OnE1));
    bus->Unfollow<E1>(ENGINE_CALLBACK(&b, Listener, OnE1));  // a freshly made callback to the same member
    bus->Follow<E1>(ENGINE_CALLBACK(&d, Listener, OnE1));

    Send<E1>();
    EXPECT_EQ(log, (CallLog{"E1:A", "E1:D", "E1:C"}));
}

TEST_F(EventBusTest, ADeliveryRunsOnTheFollowersAsTheyWereWhenItStarted) {
    auto& first = Make("first");
    auto& later = Make("later");
    auto& added = Make("added");
    first.onCall = [&] {
        bus->Unfollow<E1>(ENGINE_CALLBACK(&later, Listener, OnE1));
        bus->Follow<E1>(ENGINE_CALLBACK(&added, Listener, OnE1), 5);
    };
    bus->Follow<E1>(ENGINE_CALLBACK(&first, Listener, OnE1));
    bus->Follow<E1>(ENGINE_CALLBACK(&later, Listener, OnE1));

    Send<E1>();
    EXPECT_EQ(log, (CallLog{"E1:first", "E1:later"}));

    first.onCall = nullptr;
    log.clear();
    Send<E1>();
    EXPECT_EQ(log, (CallLog{"E1:first", "E1:added"}));
}

TEST_F(EventBusTest, NestedDeliveriesOfOneListBothFinishOnItWhenTheInnerOneChangesTheFollowers) {
    // The outer delivery and the one sent at once inside it iterate the same sorted list; the inner one's follower
    // clears the followers, which lets go of that list: each delivery still ends on the followers it started with.
    auto& first = Make("first");
    auto& second = Make("second");
    int depth = 0;
    first.onCall = [&] {
        if (++depth == 1) bus->Send<E1>(std::make_shared<E1>());
    };
    second.onCall = [&] {
        if (depth == 2) bus->RemoveAllListeners<E1>();
    };
    bus->Follow<E1>(ENGINE_CALLBACK(&first, Listener, OnE1));
    bus->Follow<E1>(ENGINE_CALLBACK(&second, Listener, OnE1));

    Send<E1>();
    EXPECT_EQ(log, (CallLog{"E1:first", "E1:first", "E1:second", "E1:second"}));
    log.clear();
    Send<E1>();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventBusTest, ASharedPayloadLivesUntilTheLastFollowerHadItAndWaitsAsItIsWhenQueued) {
    bus->Register<Base>();
    auto& dropper = Make("dropper");
    auto& reader = Make("reader");
    auto& sender = Make("sender");
    auto held = std::make_shared<Base>();
    held->value = 4;
    std::weak_ptr<Base> watch = held;
    dropper.onCall = [&] { held.reset(); };  // the sender's own reference goes during the delivery
    bus->Follow<Base>(ENGINE_CALLBACK(&dropper, Listener, OnBase));
    bus->Follow<Base>(ENGINE_CALLBACK(&reader, Listener, OnBase));

    bus->TrySend<Base>(held);
    EXPECT_EQ(log, (CallLog{"Base4:dropper", "Base4:reader"}));
    EXPECT_TRUE(watch.expired());

    // Sent from a follower, the shared payload waits in the queue and goes out after the delivery.
    dropper.onCall = nullptr;
    auto queued = std::make_shared<Base>();
    queued->value = 5;
    sender.onCall = [&] { bus->TrySend<Base>(queued); };
    bus->Follow<E1>(ENGINE_CALLBACK(&sender, Listener, OnE1));
    log.clear();
    Send<E1>();
    EXPECT_EQ(log, (CallLog{"E1:sender", "Base5:dropper", "Base5:reader"}));
}

TEST_F(EventBusTest, ASoleLambdaFollowerThatRemovesItselfFinishesItsCallOnItsOwnState) {
    // The bus holds the only copy of the lambda, whose captured token is read after the lambda removed its follower.
    int calls = 0;
    auto token = std::make_shared<int>(1);
    std::weak_ptr<int> watch = token;
    bus->Follow<E1>(Engine::Callback<void()>::Lambda(
        [this, token, &calls] {
            bus->RemoveAllListeners<E1>();
            calls += *token;
        },
        "OnOnce"));
    token.reset();

    Send<E1>();
    Send<E1>();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(watch.expired());  // let go of once the delivery ended
}

TEST_F(EventBusTest, EverySendSeesItsTypesLatestFollowers) {
    auto& a = Make("A");
    auto& b = Make("B");
    // Each step changes the followers (or not) and sends one type: a change of the type sent last meets the list that
    // bus used last, a change of the other type a list it has not looked at since.
    struct Step {
        std::function<void()> change;
        bool sendE1;
        CallLog expected;
    };
    const std::vector<Step> steps = {
        {[] {}, true, {"E1:A"}},
        {[&] { bus->Follow<E1>(ENGINE_CALLBACK(&b, Listener, OnE1), -1); }, true, {"E1:B", "E1:A"}},
        {[&] { bus->Unfollow<E1>(ENGINE_CALLBACK(&a, Listener, OnE1)); }, true, {"E1:B"}},
        {[] {}, false, {"E2:A"}},
        {[&] { bus->Follow<E1>(ENGINE_CALLBACK(&a, Listener, OnE1), 2); }, true, {"E1:B", "E1:A"}},
        {[&] { bus->Unfollow<E2>(ENGINE_CALLBACK(&a, Listener, OnE2)); }, false, {}},
        {[&] { bus->Follow<E2>(ENGINE_CALLBACK(&b, Listener, OnE2)); }, false, {"E2:B"}},
        {[&] { bus->RemoveAllListeners<E2>(); }, false, {}},
        {[&] { bus->Follow<E2>(ENGINE_CALLBACK(&a, Listener, OnE2)); }, true, {"E1:B", "E1:A"}},
        {[&] {
             bus->Reset();
             bus->Register<E1>();
         },
         true, {}},
        {[&] { bus->Follow<E1>(ENGINE_CALLBACK(&a, Listener, OnE1)); }, true, {"E1:A"}},
    };
    bus->Follow<E1>(ENGINE_CALLBACK(&a, Listener, OnE1));
    bus->Follow<E2>(ENGINE_CALLBACK(&a, Listener, OnE2));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].change();
        log.clear();
        if (steps[i].sendE1) {
            Send<E1>();
        } else {
            Send<E2>();
        }
        EXPECT_EQ(log, steps[i].expected) << "step " << i;
    }
}

TEST_F(EventBusTest, EventsSentByFollowersGoOutAfterTheDeliveryInTheOrderSent) {
    auto& x = Make("X");
    auto& y = Make("Y");
    auto& two = Make("2");
    auto& three = Make("3");
    x.onCall = [&] {
        Send<E2>();
        Send<E3>();
        EXPECT_TRUE(log.back() == "E1:X");  // nothing delivered inside the delivery
    };
    bus->Follow<E1>(ENGINE_CALLBACK(&x, Listener, OnE1));
    bus->Follow<E1>(ENGINE_CALLBACK(&y, Listener, OnE1));
    bus->Follow<E2>(ENGINE_CALLBACK(&two, Listener, OnE2));
    bus->Follow<E3>(ENGINE_CALLBACK(&three, Listener, OnE3));

    Send<E1>();
    EXPECT_EQ(log, (CallLog{"E1:X", "E1:Y", "E2:2", "E3:3"}));
}

TEST_F(EventBusTest, PausedSendsGoOutDepthFirstWhenThePauseEnds) {
    auto& one = Make("1");
    auto& two = Make("2");
    auto& three = Make("3");
    auto& q = Make("q");
    one.onCall = [&] {
        Send<E2>();
        Send<E3>();
    };
    bus->Follow<E1>(ENGINE_CALLBACK(&one, Listener, OnE1));
    bus->Follow<E2>(ENGINE_CALLBACK(&two, Listener, OnE2));
    bus->Follow<E3>(ENGINE_CALLBACK(&three, Listener, OnE3));
    bus->Follow<Q>(ENGINE_CALLBACK(&q, Listener, OnQ));

    EventBus::PauseSending();
    Send<E1>();
    Send<Q>();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(EventBus::PendingCount(), 2u);
    EventBus::UnpauseSending();

    EXPECT_EQ(log, (CallLog{"E1:1", "E2:2", "E3:3", "Q:q"}));
}

TEST_F(EventBusTest, AnInnerUnpausePutsLaterSendsAheadOfEarlierQueuedOnes) {
    auto& l = Make("l");
    bus->Follow<E1>(ENGINE_CALLBACK(&l, Listener, OnE1));
    bus->Follow<E2>(ENGINE_CALLBACK(&l, Listener, OnE2));
    bus->Follow<E3>(ENGINE_CALLBACK(&l, Listener, OnE3));

    EventBus::PauseSending();  // outer tree
    Send<E1>();
    EventBus::PauseSending();  // inner tree
    Send<E2>();
    EventBus::UnpauseSending();  // the inner tree is up: nothing goes out yet
    EXPECT_TRUE(log.empty());
    Send<E3>();
    EventBus::UnpauseSending();

    EXPECT_EQ(log, (CallLog{"E3:l", "E1:l", "E2:l"}));
}

TEST_F(EventBusTest, RegisteringATypeOrOneOfItsLinksTwiceIsRefused) {
    auto other = EventBus::Create();
    other->Register<E1>(true);
    try {
        other->Register<E1>();
        FAIL() << "a second registration was accepted";
    } catch (const BusAlreadyRegisteredException& e) {
        EXPECT_STREQ(e.what(), "Bus 'BusTests.E1' is already registered.");
        EXPECT_EQ(std::any_cast<const Engine::TypeInfo*>(e.Data.at("Type")), &Engine::TypeOf<E1>());
    }
    EXPECT_THROW(other->Register<IScoreEvent>(), BusAlreadyRegisteredException);
    EXPECT_TRUE(other->HasType<IScoreEvent>());
    EXPECT_FALSE(other->HasType<IEvent>());  // the marker itself never links
    EXPECT_FALSE(other->HasType<Event>());
}

TEST_F(EventBusTest, ALinkInterfaceReachesEveryTypeRegisteredWithItsInterfaces) {
    auto linked = EventBus::Create();
    linked->Register<E1>(true);
    linked->Register<E2>(true);
    auto plain = EventBus::Create();
    plain->Register<E1>();
    EXPECT_FALSE(plain->HasType<IScoreEvent>());

    auto& s = Make("s");
    linked->Follow<IScoreEvent>(ENGINE_CALLBACK(&s, Listener, OnScore));
    linked->TrySend<E1>(E1{});
    linked->TrySend<E2>(E2{});
    EXPECT_EQ(log, (CallLog{"Score:s", "Score:s"}));

    // A callback taking another event type is refused rather than handed a payload of the wrong class.
    EXPECT_THROW(linked->Follow<E1>(ENGINE_CALLBACK(&s, Listener, OnE2)), Engine::ArgumentException);

    linked->Unfollow<IScoreEvent>(ENGINE_CALLBACK(&s, Listener, OnScore));
    linked->TrySend<E1>(E1{});
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(linked->GetCallbackMap(Engine::TypeOf<E2>())->Count(), 0u);
}

TEST_F(EventBusTest, TheSendTypeIsTheTypeNamedNotThePayloadsClass) {
    bus->Register<Base>();
    bus->Register<Derived>();
    auto& b = Make("b");
    auto& d = Make("d");
    bus->Follow<Base>(ENGINE_CALLBACK(&b, Listener, OnBase));
    bus->Follow<Derived>(ENGINE_CALLBACK(&d, Listener, OnDerived));

    Derived payload;
    payload.value = 7;
    bus->TrySend<Base>(payload);
    EXPECT_EQ(log, (CallLog{"Base7:b"}));  // only the followers of Base, with the whole payload
}

TEST_F(EventBusTest, AValuePayloadArrivesAsItWasSentWhetherDeliveredAtOnceOrQueued) {
    bus->Register<Base>();
    auto& b = Make("b");
    auto& sender = Make("s");
    bus->Follow<Base>(ENGINE_CALLBACK(&b, Listener, OnBase));
    bus->Follow<E1>(ENGINE_CALLBACK(&sender, Listener, OnE1));
    sender.onCall = [&] {
        Base queued;
        queued.value = 2;
        bus->TrySend<Base>(queued);
        queued.value = 3;  // changed (and gone) before the queued send goes out: the queue holds its own copy
    };

    Base now;
    now.value = 1;
    bus->TrySend<Base>(now);
    Send<E1>();
    EXPECT_EQ(log, (CallLog{"Base1:b", "E1:s", "Base2:b"}));
}

TEST_F(EventBusTest, FollowingTwiceFailsAndUnfollowingAStrangerDoesNothing) {
    auto& a = Make("A");
    auto& stranger = Make("S");
    bus->Follow<E1>(ENGINE_CALLBACK(&a, Listener, OnE1));
    EXPECT_THROW(bus->Follow<E1>(ENGINE_CALLBACK(&a, Listener, OnE1), 3), Engine::DuplicateKeyException);
    bus->Unfollow<E1>(ENGINE_CALLBACK(&stranger, Listener, OnE1));
    bus->Unfollow<E1>(ENGINE_CALLBACK(&a, Listener, OnAny));  // same object, another member

    Send<E1>();
    EXPECT_EQ(log, (CallLog{"E1:A"}));
    EXPECT_EQ(bus->GetCallbackMap(Engine::TypeOf<E1>())->Count(), 1u);
}

TEST_F(EventBusTest, ParameterlessFollowersAndLambdasFollowAndUnfollow) {
    auto& a = Make("A");
    int lambdaCalls = 0;
    auto lambda = Engine::Callback<void()>::Lambda([&] { ++lambdaCalls; }, "OnCount");
    bus->Follow<E1>(ENGINE_CALLBACK(&a, Listener, OnAny));
    bus->Follow<E1>(lambda);
    Send<E1>();
    bus->Unfollow<E1>(ENGINE_CALLBACK(&a, Listener, OnAny));
    bus->Unfollow<E1>(lambda);
    Send<E1>();
    EXPECT_EQ(log, (CallLog{"Any:A"}));
    EXPECT_EQ(lambdaCalls, 1);
}

TEST_F(EventBusTest, AFailingFollowerIsReportedAndTheNextOneRuns) {
    auto& bad = Make("bad");
    auto& good = Make("good");
    bus->Follow<E1>(ENGINE_CALLBACK(&bad, Listener, Fail));
    bus->Follow<E1>(ENGINE_CALLBACK(&good, Listener, OnE1));

    Engine::LogCapture capture;
    Send<E1>();
    EXPECT_EQ(log, (CallLog{"E1:bad", "E1:good"}));
    EXPECT_TRUE(capture.Contains("CTX"));
    EXPECT_TRUE(capture.Contains("BusTests.Listener/Fail is broken."));
}

TEST_F(EventBusTest, InADevelopmentBuildAFailureEndsTheDeliveryAndQueuedEventsWaitForTheNextDrain) {
    DevelopmentBuild dev;
    auto& bad = Make("bad");
    auto& good = Make("good");
    auto& q = Make("q");
    bad.onCall = [&] { Send<Q>(); };
    bus->Follow<E1>(ENGINE_CALLBACK(&bad, Listener, Fail));
    bus->Follow<E1>(ENGINE_CALLBACK(&good, Listener, OnE1));
    bus->Follow<Q>(ENGINE_CALLBACK(&q, Listener, OnQ));

    Engine::LogCapture capture;
    EXPECT_THROW(Send<E1>(), std::runtime_error);
    EXPECT_EQ(log, (CallLog{"E1:bad"}));
    EXPECT_FALSE(EventBus::IsInvoking());
    EXPECT_EQ(EventBus::PendingCount(), 1u);

    bus->Unfollow<E1>(ENGINE_CALLBACK(&bad, Listener, Fail));
    Send<E1>();  // the next delivery drains the queue after itself
    EXPECT_EQ(log, (CallLog{"E1:bad", "E1:good", "Q:q"}));
}

TEST_F(EventBusTest, ADeliveryLeftByAFailureStillEndsTheListAndTheBusLetGoOfDuringIt) {
    // In a development build the failure leaves the delivery: the sorted list and the bus that the failing follower
    // let go of before it failed must end all the same, the list with the lambda state only it holds.
    DevelopmentBuild dev;
    auto& bad = Make("bad");
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> state = token;
    std::weak_ptr<EventBus> watch = bus;
    bus->Follow<E1>(ENGINE_CALLBACK(&bad, Listener, Fail));
    bus->Follow<E1>(Engine::Callback<void()>::Lambda([this, token] { log.push_back("later"); }, "OnLater"));
    token.reset();
    bad.onCall = [&] {
        bus->RemoveAllListeners<E1>();
        bus.reset();
    };

    Engine::LogCapture capture;
    EXPECT_THROW(Send<E1>(), std::runtime_error);
    EXPECT_EQ(log, (CallLog{"E1:bad"}));
    EXPECT_TRUE(state.expired());
    EXPECT_TRUE(watch.expired());
}

TEST_F(EventBusTest, AFollowerWhoseLifetimeEndedIsNeverCalledAndIsDropped) {
    auto token = std::make_shared<int>(0);
    auto gone = std::make_unique<Listener>(Listener{"gone", &log, {}});
    auto& stays = Make("stays");
    bus->Follow<E1>(ENGINE_CALLBACK(gone.get(), Listener, OnE1), 0, Liveness(token));
    bus->Follow<E1>(ENGINE_CALLBACK(&stays, Listener, OnE1), 1, Liveness(token));
    auto& untracked = Make("untracked");
    bus->Follow<E1>(ENGINE_CALLBACK(&untracked, Listener, OnE1), 2);
    auto& late = Make("late");  // follows for a context that has already ended
    bus->Follow<E1>(ENGINE_CALLBACK(&late, Listener, OnE1), 3, Liveness());

    Send<E1>();
    EXPECT_EQ(log, (CallLog{"E1:gone", "E1:stays", "E1:untracked"}));

    // The follower's context ends without unfollowing: its token is released, then its objects are freed.
    token.reset();
    gone.reset();
    log.clear();
    Send<E1>();
    EXPECT_EQ(log, (CallLog{"E1:untracked"}));
    EXPECT_EQ(bus->GetCallbackMap(Engine::TypeOf<E1>())->Count(), 1u);
}

TEST_F(EventBusTest, ACallbackLeftBehindByAnEndedLifetimeDoesNotBlockAFreshFollow) {
    // An object of a new context may sit at the address of one whose context ended without unfollowing: its
    // callback equals the stale one, which must give way instead of failing the follow as a duplicate.
    auto& reused = Make("reused");
    auto& other = Make("other");
    auto ended = std::make_shared<int>(0);
    bus->Follow<E1>(ENGINE_CALLBACK(&reused, Listener, OnE1), 0, Liveness(ended));
    bus->Follow<E1>(ENGINE_CALLBACK(&other, Listener, OnE1), 1);
    ended.reset();

    auto live = std::make_shared<int>(0);
    EXPECT_NO_THROW(bus->Follow<E1>(ENGINE_CALLBACK(&reused, Listener, OnE1), 2, Liveness(live)));
    Send<E1>();
    EXPECT_EQ(log, (CallLog{"E1:other", "E1:reused"}));  // once, at its new order
    EXPECT_EQ(bus->GetCallbackMap(Engine::TypeOf<E1>())->Count(), 2u);

    // A follow whose lifetime still runs is a duplicate as before.
    EXPECT_THROW(bus->Follow<E1>(ENGINE_CALLBACK(&reused, Listener, OnE1), 0, Liveness(live)),
                 Engine::DuplicateKeyException);
}

TEST_F(EventBusTest, AFollowerThatEndsItsBusLetsTheDeliveryFinishOnTheFollowersItStartedWith) {
    // The bus's last owner lets go inside a follower, after that follower changed the followers: the delivery goes on
    // over the list it started with, and the skipped dead follower is not dropped from the bus that is gone.
    auto& ender = Make("ender");
    auto& after = Make("after");
    auto& added = Make("added");
    auto& late = Make("late");
    std::weak_ptr<EventBus> watch = bus;
    ender.onCall = [&] {
        bus->Follow<E1>(ENGINE_CALLBACK(&added, Listener, OnE1), 5);
        bus.reset();
    };
    bus->Follow<E1>(ENGINE_CALLBACK(&late, Listener, OnE1), 0, Liveness());
    bus->Follow<E1>(ENGINE_CALLBACK(&ender, Listener, OnE1), 1);
    bus->Follow<E1>(ENGINE_CALLBACK(&after, Listener, OnE1), 2);

    bus->TrySend<E1>(E1{});
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(log, (CallLog{"E1:ender", "E1:after"}));
}

TEST_F(EventBusTest, ABusLetGoOfInANestedDeliveryEndsOnceTheOuterOneHasFinished) {
    // The delivery sent at once by the first follower lets go of the last hold on the bus. Both deliveries finish on
    // their followers, and the bus, with the lambda follower that only it holds, ends after the outer one.
    auto& first = Make("first");
    auto& second = Make("second");
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    EventBus* const raw = bus.get();
    int depth = 0;
    first.onCall = [&] {
        if (++depth == 1) raw->Send<E1>(std::make_shared<E1>());
    };
    second.onCall = [&] {
        if (!bus) return;
        bus.reset();
        EXPECT_FALSE(watch.expired());
    };
    raw->Follow<E1>(ENGINE_CALLBACK(&first, Listener, OnE1));
    raw->Follow<E1>(ENGINE_CALLBACK(&second, Listener, OnE1));
    raw->Follow<E1>(Engine::Callback<void()>::Lambda([this, token] { log.push_back("last"); }, "OnLast"));
    token.reset();

    raw->Send<E1>(std::make_shared<E1>());
    EXPECT_EQ(log, (CallLog{"E1:first", "E1:first", "E1:second", "last", "E1:second", "last"}));
    EXPECT_TRUE(watch.expired());
}

TEST_F(EventBusTest, ASendAtOnceAndADirectSendNestedEitherWayKeepTheListAndTheBusUntilTheOuterOneHasFinished) {
    // A send that goes out at once is not counted by its bus the way a direct send is; nested either way inside the
    // other, the inner delivery's follower clears the followers and lets go of the last hold on the bus: both
    // deliveries finish on their followers, and the list (with the lambda state only it holds) and the bus end
    // after the outer one.
    for (const bool outerAtOnce : {true, false}) {
        SCOPED_TRACE(outerAtOnce ? "a direct send inside a send at once" : "a send at once inside a direct send");
        FreshBus();
        auto& first = Make("first");
        auto& second = Make("second");
        auto token = std::make_shared<int>(0);
        std::weak_ptr<int> state = token;
        std::weak_ptr<EventBus> watch = bus;
        EventBus* const raw = bus.get();
        int depth = 0;
        first.onCall = [&] {
            if (++depth == 1) SendE1(*raw, !outerAtOnce);
        };
        second.onCall = [&] {
            if (!bus) return;
            raw->RemoveAllListeners<E1>();
            bus.reset();  // the bus itself ends only after the outer delivery (a premature end is a use after free)
            EXPECT_FALSE(state.expired());
        };
        raw->Follow<E1>(ENGINE_CALLBACK(&first, Listener, OnE1));
        raw->Follow<E1>(ENGINE_CALLBACK(&second, Listener, OnE1));
        raw->Follow<E1>(Engine::Callback<void()>::Lambda([this, token] { log.push_back("last"); }, "OnLast"));
        token.reset();

        SendE1(*raw, outerAtOnce);
        EXPECT_EQ(log, (CallLog{"E1:first", "E1:first", "E1:second", "last", "E1:second", "last"}));
        EXPECT_TRUE(state.expired());
        EXPECT_TRUE(watch.expired());
        EXPECT_FALSE(EventBus::IsInvoking());
    }
}

TEST_F(EventBusTest, ABusWhoseLastOwnerGoesWithTheEndOfAListItLetGoOfEndsAfterItsDelivery) {
    // A follower clears the followers during the delivery, so the sorted list ends after it; the list holds the only
    // copy of a lambda whose captured state lets go of the bus's last owner when it ends. The bus then ends at once,
    // inside its delivery's end, which must not touch it afterwards (a use after free otherwise).
    struct LetsGoOfTheBus {
        explicit LetsGoOfTheBus(std::shared_ptr<EventBus>& bus) : owner(bus) {}
        ~LetsGoOfTheBus() { owner.reset(); }
        LetsGoOfTheBus(const LetsGoOfTheBus&) = delete;
        LetsGoOfTheBus& operator=(const LetsGoOfTheBus&) = delete;
        std::shared_ptr<EventBus>& owner;
    };
    for (const bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "a send at once" : "a direct send");
        FreshBus();
        auto& clearer = Make("clearer");
        std::weak_ptr<EventBus> watch = bus;
        EventBus* const raw = bus.get();
        clearer.onCall = [&] { raw->RemoveAllListeners<E1>(); };
        auto state = std::make_shared<LetsGoOfTheBus>(bus);
        raw->Follow<E1>(ENGINE_CALLBACK(&clearer, Listener, OnE1));
        raw->Follow<E1>(Engine::Callback<void()>::Lambda([this, state] { log.push_back("last"); }, "OnLast"));
        state.reset();

        SendE1(*raw, atOnce);
        EXPECT_EQ(log, (CallLog{"E1:clearer", "last"}));
        EXPECT_TRUE(watch.expired());
        EXPECT_FALSE(EventBus::IsInvoking());
    }
}

TEST_F(EventBusTest, AQueuedDeliveryOutlivesTheOwnerOfItsBus) {
    auto token = std::make_shared<int>(0);
    auto& outer = Make("outer");
    auto inner = std::make_unique<Listener>(Listener{"inner", &log, {}});
    std::weak_ptr<EventBus> watch;
    {
        auto shortLived = EventBus::Create();
        shortLived->Register<E1>();
        shortLived->Follow<E1>(ENGINE_CALLBACK(inner.get(), Listener, OnE1), 0, Liveness(token));
        shortLived->Follow<E1>(ENGINE_CALLBACK(&outer, Listener, OnE1), 1);
        watch = shortLived;
        EventBus::PauseSending();
        shortLived->TrySend<E1>(E1{});
    }  // the context owning the bus ends while the delivery waits
    token.reset();
    inner.reset();
    EXPECT_FALSE(watch.expired());

    EventBus::UnpauseSending();
    EXPECT_EQ(log, (CallLog{"E1:outer"}));
    EXPECT_TRUE(watch.expired());  // released once delivered
}

TEST_F(EventBusTest, ASendPauseIsReleasedWhenItsScopeIsLeftByAnException) {
    auto& l = Make("l");
    bus->Follow<E1>(ENGINE_CALLBACK(&l, Listener, OnE1));
    try {
        EventBus::SendPause outer;
        Send<E1>();
        {
            EventBus::SendPause inner;
            EXPECT_EQ(EventBus::PauseCount(), 2);
            throw std::runtime_error("initialisation failed");
        }
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(EventBus::PauseCount(), 0);
    EXPECT_EQ(log, (CallLog{"E1:l"}));  // what was held went out as after a normal end

    log.clear();
    Send<E1>();
    EXPECT_EQ(log, (CallLog{"E1:l"}));  // sending is not held for ever
}

TEST_F(EventBusTest, AFollowerFailureDuringAnExceptionalReleaseDoesNotReplaceTheExceptionInFlight) {
    DevelopmentBuild dev;
    auto& bad = Make("bad");
    bus->Follow<E1>(ENGINE_CALLBACK(&bad, Listener, Fail));
    Engine::LogCapture capture;
    try {
        EventBus::SendPause pause;
        Send<E1>();
        throw std::logic_error("initialisation failed");
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "initialisation failed");
    }
    EXPECT_EQ(EventBus::PauseCount(), 0);
    EXPECT_EQ(log, (CallLog{"E1:bad"}));
    EXPECT_TRUE(capture.Contains("Fail is broken."));
}

}  // namespace BusTests
