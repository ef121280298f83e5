/*
 * Exercises a bus that passes one payload per stream type from follower to follower: the next one
 * gets its turn only when the current turn has ended, and the play finishes when nobody is left to
 * serve. Holder is the scripted follower; it ends the payload inside its callback or keeps a
 * pointer to it, so that a test can end the turn later through Release. The fixture owns the bus,
 * the holders and the log that all holders write to, and most checks compare that log with the
 * expected sequence of turns.
 */
#include "Quillon/Bus/StreamBus.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BusTestSupport.h"
#include "Engine/Core/Debug.h"
#include "Quillon/Kernel/BusExceptions.h"

namespace BusTests {

using namespace Kovrin::Quillon::ServiceLocator;

// Keeps the default of IsMultipleUse, which means single use: its followers are dropped once a
// play finishes or is stopped.
struct OnceStream : Stream {};
struct ReusedStream : Stream {
    bool IsMultipleUse() const override { return true; }
};

// The name given here is the one that error texts print, as in the invalid state message checked
// further down.
const Engine::TypeRegistrar<OnceStream, Stream> regOnce{"BusTests.OnceStream", "Tests"};
const Engine::TypeRegistrar<ReusedStream, Stream> regReused{"BusTests.ReusedStream", "Tests"};

// A stream follower: logs its turn, then ends at once or keeps the payload until told.
struct Holder {
    std::string name;
    // Borrowed from the fixture; it must be set before the first turn, since OnStream uses it
    // unchecked.
    CallLog* log = nullptr;
    bool endAtOnce = true;
    bool fail = false;
    // Not an owner: it is valid only while the test keeps its shared pointer to the payload.
    Stream* held = nullptr;
    std::function<void()> during;  // extra work done inside the turn

    void OnStream(Stream& payload) {
        log->push_back(name);
        // Runs before the turn is ended or kept, so a pause made from here arrives while the turn
        // is still open.
        if (during) during();
        if (endAtOnce) {
            payload.End();
        } else {
            held = &payload;
        }
        // Thrown last, so a follower that ends at once has already passed the payload on when it
        // fails.
        if (fail) throw std::runtime_error("follower failed");
    }
    // Needs a kept turn: held is null before one and after an earlier Release.
    void Release() {
        Stream* payload = held;
        // Cleared before End, because End can run further followers before it returns and one of
        // those turns could set held again.
        held = nullptr;
        payload->End();
    }
};

class StreamBusTest : public QueueCheck {
protected:
    // Tests with several cases call this again for a fresh bus. It leaves log and holders as they
    // are, so those tests clear the log themselves.
    void SetUp() override {
        QueueCheck::SetUp();
        bus = StreamBus::Create();
        bus->Register<OnceStream>();
        bus->Register<ReusedStream>();
    }
    // Each holder lives on the heap, so the returned reference and the pointer inside its callback
    // stay valid when the vector grows.
    Holder& Make(const std::string& name, bool endAtOnce = true) {
        auto holder = std::make_unique<Holder>();
        holder->name = name;
        holder->log = &log;
        holder->endAtOnce = endAtOnce;
        holders.push_back(std::move(holder));
        return *holders.back();
    }
    template <class T>
    void Follow(Holder& h, int order) {
        bus->Follow<T>(ENGINE_CALLBACK(&h, Holder, OnStream), order);
    }
    template <class T>
    std::size_t FollowerCount() {
        return bus->GetCallbackMap(Engine::TypeOf<T>())->Count();
    }

    std::shared_ptr<StreamBus> bus;
    CallLog log;
    std::vector<std::unique_ptr<Holder>> holders;
};

TEST_F(StreamBusTest, FollowersThatEndAtOnceRunInOrderThenThePlayFinishes) {
    struct Case {
        bool multipleUse;
        std::size_t followersLeft;
        CallLog secondPlay;
    };
    // The second play tells the two kinds apart: the single-use type has lost its followers and
    // logs nothing, while the multiple-use type still has both and serves 1 and 10 again.
    for (const Case& c : {Case{false, 0, {}}, Case{true, 2, {"1", "10"}}}) {
        SCOPED_TRACE(c.multipleUse ? "multiple use" : "single use");
        SetUp();
        log.clear();
        auto& ten = Make("10");
        auto& one = Make("1");
        std::shared_ptr<Stream> payload;
        if (c.multipleUse) {
            // Joining as 10 and then 1 shows that the position decides the sequence, not the time
            // of joining.
            Follow<ReusedStream>(ten, 10);
            Follow<ReusedStream>(one, 1);
            auto p = std::make_shared<ReusedStream>();
            bus->Play<ReusedStream>(p);
            payload = p;
            EXPECT_EQ(FollowerCount<ReusedStream>(), c.followersLeft);
        } else {
            Follow<OnceStream>(ten, 10);
            Follow<OnceStream>(one, 1);
            auto p = std::make_shared<OnceStream>();
            bus->Play<OnceStream>(p);
            payload = p;
            EXPECT_EQ(FollowerCount<OnceStream>(), c.followersLeft);
        }
        EXPECT_EQ(log, (CallLog{"1", "10"}));
        EXPECT_EQ(payload->State, StreamState::Finished);
        // The bus lets go of a finished payload. The lookup goes by runtime type because payload
        // is held here as the base type.
        EXPECT_EQ(bus->GetPayload(Engine::RuntimeTypeOf(*payload)), nullptr);

        log.clear();
        if (c.multipleUse) {
            bus->Play<ReusedStream>(std::static_pointer_cast<ReusedStream>(payload));
        } else {
            bus->Play<OnceStream>(std::static_pointer_cast<OnceStream>(payload));
        }
        EXPECT_EQ(log, c.secondPlay);  // a finished payload plays again, with an empty set of served positions
        EXPECT_EQ(payload->State, StreamState::Finished);
    }
}

TEST_F(StreamBusTest, AFollowerThatJoinsDuringThePlayGetsItsTurnOnlyOnAnUnservedPosition) {
    auto& one = Make("1");
    auto& ten = Make("10", false);
    auto& late = Make("-5");
    Follow<OnceStream>(one, 1);
    Follow<OnceStream>(ten, 10);
    auto payload = std::make_shared<OnceStream>();
    bus->Play<OnceStream>(payload);
    EXPECT_EQ(log, (CallLog{"1", "10"}));

    // Position -5 lies before both positions already reached, yet it has not been served, so its
    // turn comes once 10 lets go.
    Follow<OnceStream>(late, -5);
    // A newcomer on the position of a follower that has had its turn is skipped in this play.
    auto& replacement = Make("1b");
    bus->Unfollow<OnceStream>(ENGINE_CALLBACK(&one, Holder, OnStream));
    Follow<OnceStream>(replacement, 1);
    ten.Release();
    EXPECT_EQ(log, (CallLog{"1", "10", "-5"}));
    EXPECT_EQ(payload->State, StreamState::Finished);
    // The served positions are 1, 10 and -5; the skipped replacement on 1 adds none.
    EXPECT_EQ(payload->StreamedPositions.size(), 3u);
}

TEST_F(StreamBusTest, PausingHoldsTheHandOverUntilUnpaused) {
    struct Case {
        const char* name;
        bool unpauseBeforeEnd;
    };
    for (const Case& c : {Case{"pause, end, unpause", false}, Case{"pause, unpause, end", true}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        log.clear();
        auto& first = Make("first", false);
        auto& second = Make("second");
        Follow<OnceStream>(first, 0);
        Follow<OnceStream>(second, 1);
        auto payload = std::make_shared<OnceStream>();
        bus->Play<OnceStream>(payload);

        // The first follower still holds the payload, so the pause can only be pending; it takes
        // effect when that turn ends.
        bus->Pause<OnceStream>();
        EXPECT_EQ(payload->State, StreamState::PendingPause);
        // Unpausing early cancels the pending pause and leaves the hand-over to the End. Unpausing
        // late has to make the hand-over itself, because the End has already come and gone.
        if (c.unpauseBeforeEnd) {
            bus->Unpause<OnceStream>();
            EXPECT_EQ(payload->State, StreamState::Playing);
            first.Release();
        } else {
            first.Release();
            EXPECT_EQ(payload->State, StreamState::Paused);
            EXPECT_EQ(log, (CallLog{"first"}));  // nobody holds it
            bus->Unpause<OnceStream>();
        }
        EXPECT_EQ(log, (CallLog{"first", "second"}));
        EXPECT_EQ(payload->State, StreamState::Finished);
    }
}

TEST_F(StreamBusTest, ASecondPlayOfTheSameTypeIsIgnored) {
    auto& holder = Make("h", false);
    Follow<OnceStream>(holder, 0);
    auto first = std::make_shared<OnceStream>();
    auto second = std::make_shared<OnceStream>();
    bus->Play<OnceStream>(first);
    // The request is neither queued nor refused with an exception; the second payload just keeps
    // its initial state.
    bus->Play<OnceStream>(second);
    EXPECT_EQ(bus->GetPayload(Engine::TypeOf<OnceStream>()), first);
    EXPECT_EQ(second->State, StreamState::PendingPlay);
    second->End();  // never played: does nothing
    EXPECT_EQ(first->State, StreamState::Playing);
    holder.Release();
    EXPECT_EQ(first->State, StreamState::Finished);
    EXPECT_EQ(log, (CallLog{"h"}));
}

TEST_F(StreamBusTest, AnEndAfterAStopReachesNothingUnlessANewPlayStarted) {
    auto& holder = Make("h", false);
    auto& next = Make("next");
    Follow<OnceStream>(holder, 0);
    Follow<OnceStream>(next, 1);
    auto payload = std::make_shared<OnceStream>();
    bus->Play<OnceStream>(payload);
    bus->Stop<OnceStream>();
    EXPECT_EQ(FollowerCount<OnceStream>(), 0u);  // single use: the followers are gone
    EXPECT_EQ(payload->State, StreamState::Playing);  // the state is left as it was

    // The holder still has its pointer, but no play of this type is on the bus any more, so "next"
    // gets no turn.
    holder.Release();
    EXPECT_EQ(log, (CallLog{"h"}));
    EXPECT_EQ(payload->State, StreamState::Playing);

    // With a new play of the type under way, the old holder's End acts on the new payload.
    auto& again = Make("again", false);
    auto& after = Make("after");
    Follow<OnceStream>(again, 0);
    Follow<OnceStream>(after, 1);
    auto fresh = std::make_shared<OnceStream>();
    bus->Play<OnceStream>(fresh);
    // An End finds its play by stream type, not by payload. It therefore closes the turn of
    // "again", after which "after" runs and finishes fresh.
    payload->End();
    EXPECT_EQ(log, (CallLog{"h", "again", "after"}));
    EXPECT_EQ(fresh->State, StreamState::Finished);
}

TEST_F(StreamBusTest, APlayWithoutFollowersFinishesAtOnce) {
    auto payload = std::make_shared<OnceStream>();
    bus->Play<OnceStream>(payload);
    EXPECT_EQ(payload->State, StreamState::Finished);
    EXPECT_EQ(bus->GetPayload(Engine::TypeOf<OnceStream>()), nullptr);
}

TEST_F(StreamBusTest, AnEndThatFindsThePlayingPayloadFinishedIsAStateError) {
    auto& holder = Make("h", false);
    Follow<OnceStream>(holder, 0);
    auto payload = std::make_shared<OnceStream>();
    bus->Play<OnceStream>(payload);
    // Forced by hand: a play that finishes normally has left the bus, and a further End would find
    // nothing instead of a wrong state.
    payload->State = StreamState::Finished;
    try {
        holder.Release();
        FAIL() << "no state error";
    } catch (const StreamStateException& e) {
        EXPECT_STREQ(e.what(), "Stream 'BusTests.OnceStream' is in an invalid state 'Finished'.");
        // The cast needs the exact type, so the exception must carry the enum itself and not its
        // number or name.
        EXPECT_EQ(std::any_cast<StreamState>(e.Data.at("State")), StreamState::Finished);
    }
}

TEST_F(StreamBusTest, AFollowerThatFailsEndsItsTurnSoTheStreamGoesOn) {
    struct Case {
        const char* name;
        bool development;
        bool failingEndsFirst;
    };
    // A follower that throws without ending has its turn ended for it, while one that ended first
    // must not move the stream a second time. In the development case Play rethrows, but only
    // after "good" has been served.
    for (const Case& c : {Case{"release, fails without ending", false, false},
                          Case{"release, ends then fails", false, true},
                          Case{"development, fails without ending", true, false}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        log.clear();
        DevelopmentBuild dev(c.development);
        auto& bad = Make("bad", c.failingEndsFirst);
        bad.fail = true;
        auto& good = Make("good");
        Follow<OnceStream>(bad, 0);
        Follow<OnceStream>(good, 1);
        auto payload = std::make_shared<OnceStream>();

        // Has to exist before Play, since the failure is reported while the play runs.
        Engine::LogCapture capture;
        if (c.development) {
            EXPECT_THROW(bus->Play<OnceStream>(payload), std::runtime_error);
        } else {
            bus->Play<OnceStream>(payload);
        }
        EXPECT_EQ(log, (CallLog{"bad", "good"}));  // the next follower got it exactly once
        EXPECT_EQ(payload->State, StreamState::Finished);
        EXPECT_TRUE(capture.Contains("BusTests.Holder/OnStream is broken."));

        // A later request is not stuck behind the failed one.
        auto& later = Make("later");
        Follow<OnceStream>(later, 0);
        // Were the type still occupied, this Play would be ignored like any second play and
        // "later" would never reach the log.
        bus->Play<OnceStream>(std::make_shared<OnceStream>());
        EXPECT_EQ(log.back(), "later");
    }
}

TEST_F(StreamBusTest, AFollowerThatFailsDuringAPauseLeavesThePayloadPaused) {
    auto& bad = Make("bad", false);
    bad.fail = true;
    // The pause is pending when the follower throws. Ending the failed turn then turns it into a
    // real pause, so "good" waits for Unpause instead of running at once.
    bad.during = [&] { bus->Pause<OnceStream>(); };
    auto& good = Make("good");
    Follow<OnceStream>(bad, 0);
    Follow<OnceStream>(good, 1);
    auto payload = std::make_shared<OnceStream>();

    Engine::LogCapture capture;
    bus->Play<OnceStream>(payload);
    EXPECT_EQ(payload->State, StreamState::Paused);
    EXPECT_EQ(log, (CallLog{"bad"}));
    bus->Unpause<OnceStream>();
    EXPECT_EQ(log, (CallLog{"bad", "good"}));
}

TEST_F(StreamBusTest, FollowersWhoseLifetimeEndedAreSkippedAndAnEndAfterTheBusIsGoneDoesNothing) {
    auto token = std::make_shared<int>(0);
    auto gone = std::make_unique<Holder>();
    gone->name = "gone";
    gone->log = &log;
    auto& holder = Make("h", false);
    // The token stands for the follower's lifetime, and the bus can test it without touching the
    // follower itself.
    bus->Follow<OnceStream>(ENGINE_CALLBACK(gone.get(), Holder, OnStream), 0, Liveness(token));
    Follow<OnceStream>(holder, 1);
    // Expired before the holder is freed: the callback still contains the raw pointer, and the
    // dead token is what keeps it from being called.
    token.reset();
    gone.reset();

    auto payload = std::make_shared<OnceStream>();
    bus->Play<OnceStream>(payload);
    EXPECT_EQ(log, (CallLog{"h"}));
    // The play has removed the dead follower, while "h" remains because its turn is still open.
    EXPECT_EQ(FollowerCount<OnceStream>(), 1u);

    bus.reset();  // the context owning the bus ends while a follower holds the payload
    holder.Release();
    EXPECT_EQ(payload->State, StreamState::Playing);
}

}  // namespace BusTests
