/*
 * Runs coroutines on a component and checks in which frame each of their steps happens. The driver
 * advances a manual clock one frame per step, the routines append "what@frame" strings to a trace,
 * and each test compares that list with the expected one. A routine's first step already runs in
 * StartRoutine, so the frame reached before that call is the base for every expected number.
 * Stopping, host loss, nesting and exceptions are checked the same way, by which entries are
 * absent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Routine.h"
#include "Engine/Runtime/Time.h"
#include "tests/support/TestDriver.h"

using namespace Engine;
using ::testing::ElementsAre;

namespace {

struct Host : Component {};

// Records the frame of every step it reaches.
struct Trace {
    std::vector<std::string> steps;
    // The frame number is read when the step runs, so "x@2" proves both that the step was reached
    // and when.
    void Note(const std::string& what) { steps.push_back(what + "@" + std::to_string(Time::FrameCount())); }
};

// Marks its flag when the routine's frame is destroyed, to show that a stopped routine's locals are released.
struct Sentinel {
    bool* released;
    ~Sentinel() { *released = true; }
};

// The driver is declared first because the object and its component are created by the member
// initializers below it.
struct RoutineTest : ::testing::Test {
    Testing::TestDriver driver;
    Trace trace;
    GameObject* object = GameObject::Create("host");
    Host* host = object->AddComponent<Host>();
};

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScaleAndResumesOnTheRightFrame) {
    auto routine = [](Trace& t) -> Routine {
        t.Note("real");
        co_await WaitForSecondsRealtime(2);
        t.Note("real done");
    };
    auto scaled = [](Trace& t) -> Routine {
        co_await WaitForSeconds(0.1);
        t.Note("scaled done");
    };
    // Set before the first frame, so that no scaled time has passed when the routines start and
    // ScaledTime stays exactly 0.
    Time::SetTimeScale(0);
    driver.Step(1, 0.5);  // frame 1 at 0.5 s
    host->StartRoutine(routine(trace));
    host->StartRoutine(scaled(trace));
    EXPECT_THAT(trace.steps, ElementsAre("real@1")) << "the first step runs inside StartRoutine";
    // At frame 4 the clock shows 2.0 s, only 1.5 s after the start at 0.5 s, so the wait of 2 s
    // must still hold.
    driver.Step(3, 0.5);  // frames 2-4, real time 1.0 .. 2.0
    EXPECT_THAT(trace.steps, ElementsAre("real@1"));
    driver.Step(1, 0.5);  // frame 5, 2.5 s: two seconds after the start
    EXPECT_THAT(trace.steps, ElementsAre("real@1", "real done@5"));
    EXPECT_EQ(Time::ScaledTime(), 0.0);
    driver.Step(20, 0.5);
    EXPECT_EQ(trace.steps.size(), 2u) << "scaled time stands still at time scale 0";
    Time::SetTimeScale(1);
    // 25 frames have passed by now. Two steps of 0.05 s at scale 1 add up to the 0.1 s of scaled
    // time needed, which is reached in frame 27.
    driver.Step(1, 0.05);
    driver.Step(1, 0.05);
    EXPECT_EQ(trace.steps.back(), "scaled done@27");
}

TEST_F(RoutineTest, FrameWaitsResumeOnTheExpectedFrame) {
    struct Case {
        std::string name;
        std::function<Routine(Trace&)> make;
        std::string expected;  // the step after the wait, started in frame 1
    };
    // A wait that is ready at once does not suspend, so its step still carries frame 1. Otherwise
    // the count starts from frame 1: WaitFrames(3) gives 1 + 3 = 4. The end-of-frame case gives 2
    // because frame 1 has already finished when the routine starts.
    const std::vector<Case> cases = {
        {"next frame", [](Trace& t) -> Routine { co_await WaitForNextFrame{}; t.Note("x"); }, "x@2"},
        {"0 frames", [](Trace& t) -> Routine { co_await WaitFrames(0); t.Note("x"); }, "x@1"},
        {"1 frame", [](Trace& t) -> Routine { co_await WaitFrames(1); t.Note("x"); }, "x@2"},
        {"3 frames", [](Trace& t) -> Routine { co_await WaitFrames(3); t.Note("x"); }, "x@4"},
        {"until already true", [](Trace& t) -> Routine { co_await WaitUntil([] { return true; }); t.Note("x"); },
         "x@1"},
        {"until frame 5", [](Trace& t) -> Routine { co_await WaitUntil([] { return Time::FrameCount() >= 5; });
                                                    t.Note("x"); },
         "x@5"},
        {"while before frame 3", [](Trace& t) -> Routine { co_await WaitWhile([] { return Time::FrameCount() < 3; });
                                                           t.Note("x"); },
         "x@3"},
        {"end of frame (next frame's end pass)", [](Trace& t) -> Routine { co_await WaitForEndOfFrame{}; t.Note("x"); },
         "x@2"},
    };
    driver.Step();
    for (const auto& c : cases) {
        // A new driver per case starts the frame count over, so that every case begins in frame 1.
        // Six more steps reach frame 7, beyond the latest expected frame, 5.
        Testing::TestDriver local;
        local.Step();
        Trace t;
        GameObject::Create("h")->AddComponent<Host>()->StartRoutine(c.make(t));
        local.Step(6);
        // An assertion that ends the test here keeps the next line from indexing an empty list.
        ASSERT_EQ(t.steps.size(), 1u) << c.name;
        EXPECT_EQ(t.steps[0], c.expected) << c.name;
    }
}

TEST_F(RoutineTest, StoppedRoutineNeverResumesAndReleasesItsLocals) {
    bool released = false;
    auto routine = [](Trace& t, bool* flag) -> Routine {
        Sentinel s{flag};
        t.Note("start");
        co_await WaitForSecondsRealtime(1);
        t.Note("never");
    };
    driver.Step();
    RoutineHandle h = host->StartRoutine(routine(trace, &released));
    EXPECT_TRUE(h.IsRunning());
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    // Checked with no step in between: Stop itself must destroy the coroutine's frame and with it
    // the Sentinel, not leave that to the next frame.
    EXPECT_TRUE(released);
    // 100 steps of 0.1 s make 10 s, far past the one second wait, so a routine that was still
    // scheduled would show up.
    driver.Step(100, 0.1);
    EXPECT_THAT(trace.steps, ElementsAre("start@1"));
    h.Stop();  // a second stop is harmless
}

TEST_F(RoutineTest, RoutineDiesWithItsHost) {
    auto forever = [](Trace& t, const char* tag) -> Routine {
        for (;;) {
            co_await WaitForNextFrame{};
            t.Note(tag);
        }
    };
    GameObject* second = GameObject::Create("second");
    Host* other = second->AddComponent<Host>();
    driver.Step();
    // Both routines wait before they note anything, so their first entries come in frame 2, in the
    // order they were started.
    RoutineHandle destroyed = host->StartRoutine(forever(trace, "a"));
    RoutineHandle deactivated = other->StartRoutine(forever(trace, "b"));
    driver.Step();
    // Destroy takes effect later than the call: the routine on this object still notes "a@3" in
    // the next frame. SetActive(false) below acts at once, so there is no "b@3".
    Object::Destroy(object);
    second->SetActive(false);
    EXPECT_FALSE(deactivated.IsRunning()) << "deactivating the host object stops its routines at once";
    driver.Step(3);
    EXPECT_FALSE(destroyed.IsRunning());
    EXPECT_THAT(trace.steps, ElementsAre("a@2", "b@2", "a@3"));
    // An inactive host cannot start routines.
    LogCapture log;
    // A refused start gives back an empty handle and logs one error instead of throwing.
    EXPECT_TRUE(other->StartRoutine(forever(trace, "c")).Empty());
    EXPECT_EQ(log.Texts(LogType::Error).size(), 1u);
}

TEST_F(RoutineTest, WaitingOnAnotherRoutineAndNestedRoutines) {
    auto inner = [](Trace& t) -> Routine {
        t.Note("inner");
        co_await WaitFrames(2);
        t.Note("inner done");
    };
    // The captured inner lives in the lambda object, not in the coroutine's frame, so outer has to
    // stay in scope while its routines run. Parameters, in contrast, are kept in the frame.
    auto outer = [inner](Trace& t) -> Routine {
        t.Note("outer");
        co_await inner(t);
        t.Note("outer done");
    };
    driver.Step();
    RoutineHandle h = host->StartRoutine(outer(trace));
    auto waiter = [](Trace& t, RoutineHandle other) -> Routine {
        co_await other;
        t.Note("waiter done");
    };
    host->StartRoutine(waiter(trace, h));
    driver.Step(4);
    // Inner waits from frame 1 to frame 3. Its end resumes outer, and outer's end resumes the
    // waiter, all within frame 3 and in that order.
    EXPECT_THAT(trace.steps,
                ElementsAre("outer@1", "inner@1", "inner done@3", "outer done@3", "waiter done@3"));

    // Stopping the outer routine stops the one it waits on.
    trace.steps.clear();
    // The fifth frame is current here. A surviving inner routine would note "inner done@7", and
    // the four steps below go on to frame 9 to rule that out.
    RoutineHandle again = host->StartRoutine(outer(trace));
    again.Stop();
    driver.Step(4);
    EXPECT_THAT(trace.steps, ElementsAre("outer@5", "inner@5"));
}

TEST_F(RoutineTest, ThrowingStepEndsOnlyThatRoutine) {
    auto failing = [](Trace& t) -> Routine {
        co_await WaitForNextFrame{};
        t.Note("fail");
        // The exception must not leave driver.Step. It is logged and ends this routine, while the
        // one on the same host that runs after it in frame 2 still gets its turn.
        throw InvalidOperationException("routine failed");
    };
    auto counting = [](Trace& t) -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await WaitForNextFrame{};
            t.Note("count");
        }
    };
    LogCapture log;
    driver.Step();
    RoutineHandle bad = host->StartRoutine(failing(trace));
    host->StartRoutine(counting(trace));
    driver.Step(3);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_THAT(trace.steps, ElementsAre("fail@2", "count@2", "count@3"));
    EXPECT_TRUE(log.Contains("routine failed"));
}

TEST_F(RoutineTest, StoppedRoutineGoesNoFurtherThanItsNextWaitEvenAReadyOne) {
    // Each case stops the routine in its second step (by its handle, or by the end of its host), then meets a wait
    // that would go on at once.
    enum class StopBy { Handle, HostDestroyed, HostDeactivated };
    struct Case {
        std::string name;
        StopBy by;
        std::function<Routine(Trace&)> readyWait;  // a routine that co_awaits a ready wait, then notes "past"
    };
    auto child = [](Trace& t) -> Routine {
        t.Note("child");
        co_return;
    };
    const std::vector<Case> cases = {
        {"0 frames", StopBy::Handle, [](Trace& t) -> Routine { co_await WaitFrames(0); t.Note("past"); }},
        {"until true", StopBy::HostDestroyed,
         [](Trace& t) -> Routine { co_await WaitUntil([] { return true; }); t.Note("past"); }},
        {"while false", StopBy::HostDeactivated,
         [](Trace& t) -> Routine { co_await WaitWhile([] { return false; }); t.Note("past"); }},
        {"ended handle", StopBy::Handle, [](Trace& t) -> Routine { co_await RoutineHandle{}; t.Note("past"); }},
        {"named ready wait", StopBy::Handle,
         [](Trace& t) -> Routine {
             // The other cases await temporaries; this one awaits a named object, which has to
             // meet the same check for a stopped routine.
             WaitUntil ready([] { return true; });
             co_await ready;
             t.Note("past");
         }},
        {"child routine on a dead host", StopBy::HostDestroyed,
         [child](Trace& t) -> Routine { co_await child(t); t.Note("past"); }},
    };
    for (const auto& c : cases) {
        Testing::TestDriver local;
        GameObject* go = GameObject::Create("h");
        Host* h = go->AddComponent<Host>();
        Trace t;
        RoutineHandle self;
        auto routine = [](Trace& t, RoutineHandle* me, GameObject* go, StopBy by, Routine rest) -> Routine {
            // This wait also lets StartRoutine return and fill in self, so that the pointer in me
            // leads to a valid handle when the second step calls Stop.
            co_await WaitForNextFrame{};
            t.Note("step");
            if (by == StopBy::Handle) me->Stop();
            if (by == StopBy::HostDestroyed) Object::DestroyImmediate(go);
            if (by == StopBy::HostDeactivated) go->SetActive(false);
            // The routine is already stopped here but its body is still running. Awaiting must end
            // it even though rest would not have to wait, so none of "child", "past" and "after"
            // may appear.
            co_await std::move(rest);
            t.Note("after");
        };
        // No frame has run before the start, so the second step falls in frame 1. The rest routine
        // is created here but moved into the coroutine's frame, where it stays until it is
        // awaited.
        self = h->StartRoutine(routine(t, &self, go, c.by, c.readyWait(t)));
        local.Step(3);
        EXPECT_THAT(t.steps, ElementsAre("step@1")) << c.name;
        EXPECT_FALSE(self.IsRunning()) << c.name;
    }
}

TEST_F(RoutineTest, ChildWhoseFirstStepEndsTheHostTakesItsParentWithIt) {
    auto child = [](Trace& t, GameObject* victim) -> Routine {
        t.Note("child");
        // This runs inside the parent's co_await, so the host goes away while both routines are in
        // the middle of a step. The child then ends normally, and that end must not resume the
        // parent.
        Object::DestroyImmediate(victim);
        co_return;
    };
    auto parent = [child](Trace& t, GameObject* victim) -> Routine {
        co_await WaitForNextFrame{};
        co_await child(t, victim);
        t.Note("parent goes on");
    };
    RoutineHandle h = host->StartRoutine(parent(trace, object));
    driver.Step(3);
    EXPECT_THAT(trace.steps, ElementsAre("child@1"));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, RoutineCanStopItselfAndItsHost) {
    RoutineHandle self;
    auto routine = [](Trace& t, RoutineHandle* me, GameObject* victim) -> Routine {
        co_await WaitForNextFrame{};
        t.Note("step");
        Object::DestroyImmediate(victim);
        // The host is gone by now, yet me is read from the coroutine's own frame. That frame may
        // therefore be released only after the body reaches its next wait, not during
        // DestroyImmediate or Stop.
        me->Stop();
        co_await WaitForNextFrame{};
        t.Note("never");
    };
    driver.Step();
    self = host->StartRoutine(routine(trace, &self, object));
    driver.Step(3);
    EXPECT_THAT(trace.steps, ElementsAre("step@2"));
    EXPECT_FALSE(self.IsRunning());
}

}  // namespace
