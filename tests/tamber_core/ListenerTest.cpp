/*
 * Checks the callback list Listener and the two ways of running it, SafeInvoke and CleanInvoke. A
 * pass calls the callbacks in the order they were added, with the same arguments. In a release
 * build a failure is logged and the pass goes on; in a development build it is logged and thrown
 * to the caller. SafeInvoke leaves the list as it is, while CleanInvoke returns a list without the
 * callbacks that failed, which the caller has to assign back. Recorder notes the calls and can
 * make B fail or make A change the list during a pass.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Exceptions.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace {

using Engine::LogType;
using Kovrin::Tamber::Core::Log;
using Kovrin::Tamber::Core::LogLevel;
using Kovrin::Tamber::Tools::Listener;
using Kovrin::Tamber::Tools::Internal::ListenerControlExtensions;

// End of a tagged log line: a newline and the time of day. Whole lines are compared with it, so
// the tests depend on the clock showing this fixed time.
constexpr const char* kTime = "\n13:04:05.678";

// Three listeners A, B, C that note their calls; B fails when asked to, with a failure wrapped in an outer one.
struct Recorder {
    std::vector<std::string> calls;
    bool bFails = false;
    Listener<int>* grow = nullptr;  // when set, A appends C to it during the pass

    void A(int value) {
        calls.push_back("A" + std::to_string(value));
        // Adds to the list that is being run, which tests whether a pass is affected by changes
        // made under it.
        if (grow) *grow += ENGINE_CALLBACK(this, Recorder, C);
    }
    void B(int value) {
        // The call is noted before the throw, so a failing B still appears in the record.
        calls.push_back("B" + std::to_string(value));
        if (bFails) {
            // The two messages differ so that a test can tell whether the inner or the outer
            // failure was reported.
            throw Engine::Exception("wrapper", std::make_exception_ptr(std::runtime_error("B's own failure")));
        }
    }
    void C(int value) { calls.push_back("C" + std::to_string(value)); }
};

class ListenerTest : public Testing::SdkTest {
protected:
    Recorder rec;
    // The three callbacks share one recorder, which puts their calls in a single order. Keeping
    // them as named values lets a test remove them and compare list contents by equality.
    Listener<int>::Function a = ENGINE_CALLBACK(&rec, Recorder, A);
    Listener<int>::Function b = ENGINE_CALLBACK(&rec, Recorder, B);
    Listener<int>::Function c = ENGINE_CALLBACK(&rec, Recorder, C);
};

TEST_F(ListenerTest, AddingAppendsAndRemovingTakesTheLastOccurrence) {
    Listener<int> listener;
    EXPECT_FALSE(listener);
    listener += a;
    listener += b;
    listener += a;
    listener += Listener<int>::Function();  // a null callback changes nothing
    EXPECT_EQ(listener.Count(), 3u);
    ListenerControlExtensions::SafeInvoke(listener, 1);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"A1", "B1", "A1"}));  // added twice, runs twice

    // The list is A, B, A here. Taking the last A leaves A, B; taking the first would leave B, A,
    // which the next check would catch.
    listener -= a;
    EXPECT_EQ(listener.Callbacks(), (std::vector<Listener<int>::Function>{a, b}));
    listener -= c;  // absent: unchanged
    EXPECT_EQ(listener.Count(), 2u);
    listener -= a;
    listener -= b;
    EXPECT_FALSE(listener);  // emptied: none
}

TEST_F(ListenerTest, NoneDoesNothing) {
    // Being const, the empty list also shows that both ways of invoking accept a list they cannot
    // change.
    const Listener<int> none;
    ListenerControlExtensions::SafeInvoke(none, 1);
    EXPECT_FALSE(ListenerControlExtensions::CleanInvoke(none, 1));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ListenerTest, AFailingCallbackIsReportedAndTheOthersRunInARelease) {
    // At Error level the tagged error lines pass the filter, so both the line naming B and the
    // crash report can be checked.
    Log::SetLogRate(LogLevel::Error);
    rec.bFails = true;
    Listener<int> listener = Listener<int>(a).Add(b).Add(c);
    ListenerControlExtensions::SafeInvoke(listener, 7);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"A7", "B7", "C7"}));

    // One "EXEC" line with the callback's own name, then the crash report of analytics (its line and entry).
    EXPECT_EQ(log.Texts(LogType::Error),
              (std::vector<std::string>{std::string("TAMBER/EXEC: B method is broken.") + kTime,
                                        std::string("TAMBER/EXEC: Exception occurred:") + kTime}));
    const auto exceptions = log.Texts(LogType::Exception);
    ASSERT_FALSE(exceptions.empty());
    // The number of exception entries is left open, but whichever are written must carry the inner
    // message and not the wrapper's.
    for (const std::string& text : exceptions) {
        EXPECT_NE(text.find("B's own failure"), std::string::npos) << text;
        EXPECT_EQ(text.find("wrapper"), std::string::npos) << "the innermost failure, not its wrapper: " << text;
    }
}

TEST_F(ListenerTest, AtSuppressTheFailureStillReachesTheEngineLog) {
    Log::SetLogRate(LogLevel::Suppress);
    rec.bFails = true;
    ListenerControlExtensions::SafeInvoke(Listener<int>(b), 1);
    // Suppress filters out the tagged error lines, but the exception entry does not go through
    // that filter and is written once.
    EXPECT_TRUE(log.Texts(LogType::Error).empty());
    ASSERT_EQ(log.Texts(LogType::Exception).size(), 1u);
    EXPECT_NE(log.Texts(LogType::Exception)[0].find("B's own failure"), std::string::npos);
}

TEST_F(ListenerTest, ADevelopmentBuildStopsThePassAtTheFirstFailure) {
    Kovrin::Tamber::Core::Initializer::IsDebug = true;
    rec.bFails = true;
    const Listener<int> listener = Listener<int>(a).Add(b).Add(c);
    // The caller gets the outer Engine::Exception as B threw it, although the log reports the
    // inner failure.
    EXPECT_THROW(ListenerControlExtensions::SafeInvoke(listener, 2), Engine::Exception);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"A2", "B2"}));
    // One error line is expected here, against two in a release build: the "Exception occurred"
    // line is absent when the failure is thrown on.
    EXPECT_EQ(log.Texts(LogType::Error), std::vector<std::string>{std::string("TAMBER/EXEC: B method is broken.") + kTime});

    // CleanInvoke gives nothing back, so the caller keeps its old value with B in it.
    Listener<int> kept = listener;
    // The throw leaves CleanInvoke before the assignment takes place, so kept still holds A, B and
    // C.
    EXPECT_THROW(kept = ListenerControlExtensions::CleanInvoke(kept, 3), Engine::Exception);
    EXPECT_EQ(kept.Count(), 3u);
}

TEST_F(ListenerTest, CleanInvokeDropsTheFailingCallbacks) {
    rec.bFails = true;
    Listener<int> listener = Listener<int>(a).Add(b).Add(c);
    listener = ListenerControlExtensions::CleanInvoke(listener, 1);
    EXPECT_EQ(listener.Callbacks(), (std::vector<Listener<int>::Function>{a, c}));
    rec.calls.clear();
    // The second pass runs on the returned list, so B is not called again although bFails is still
    // set.
    listener = ListenerControlExtensions::CleanInvoke(listener, 2);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"A2", "C2"}));

    // Added twice and failing twice: one occurrence goes per failure, so both are gone after one pass.
    Listener<int> twice = Listener<int>(b).Add(a).Add(b);
    // Traced: B, A, B loses its last B at the first failure, leaving B, A, and loses the other at
    // the second, leaving A. The pass itself still makes both calls to B, as it runs the list it
    // began with.
    twice = ListenerControlExtensions::CleanInvoke(twice, 3);
    EXPECT_EQ(twice.Callbacks(), (std::vector<Listener<int>::Function>{a}));

    // Every callback failing: none.
    Listener<int> allFail = Listener<int>(b).Add(b);
    EXPECT_FALSE(ListenerControlExtensions::CleanInvoke(allFail, 4));
}

TEST_F(ListenerTest, APassRunsTheSnapshotItStartedWith) {
    Listener<int> listener = Listener<int>(a).Add(b);
    rec.grow = &listener;  // A adds C during the pass
    ListenerControlExtensions::SafeInvoke(listener, 1);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"A1", "B1"}));
    // C was added to the live list while A ran, so it is counted here, but it was not called in
    // the pass already under way.
    EXPECT_EQ(listener.Count(), 3u);

    // A callback removed during the pass still runs in it.
    rec.grow = nullptr;
    rec.calls.clear();
    Listener<int> shrinking;
    // The lambda holds a reference to shrinking, which is why that list is declared first and
    // filled afterwards. Its second argument is the callback's name.
    auto removeB = Listener<int>::Function::Lambda([&](int) { shrinking -= b; }, "RemoveB");
    shrinking = Listener<int>(removeB).Add(b);
    ListenerControlExtensions::SafeInvoke(shrinking, 5);
    // B runs although the callback before it has just removed it. RemoveB notes nothing, so B5 is
    // the sole entry, and RemoveB is the one callback left in the list.
    EXPECT_EQ(rec.calls, std::vector<std::string>{"B5"});
    EXPECT_EQ(shrinking.Count(), 1u);
}

TEST_F(ListenerTest, EveryArityPassesTheSameValuesToEveryCallback) {
    std::vector<std::string> seen;
    auto two = Listener<const std::string&, int>::Function::Lambda(
        [&](const std::string& s, int i) { seen.push_back(s + std::to_string(i)); }, "Two");
    // The string is passed by const reference to two callbacks in turn, and the second must still
    // find it unchanged.
    ListenerControlExtensions::SafeInvoke(Listener<const std::string&, int>(two).Add(two), std::string("x"), 4);
    auto three = Listener<int, float, bool>::Function::Lambda(
        [&](int i, float f, bool b) { seen.push_back(std::to_string(i) + std::to_string(f > 1) + (b ? "T" : "F")); },
        "Three");
    ListenerControlExtensions::SafeInvoke(Listener<int, float, bool>(three), 1, 2.5f, true);
    auto none = Listener<>::Function::Lambda([&] { seen.push_back("none"); }, "None");
    ListenerControlExtensions::SafeInvoke(Listener<>(none));
    // "11T" is 1, then 2.5 > 1 written as 1 by to_string, then T for true.
    EXPECT_EQ(seen, (std::vector<std::string>{"x4", "x4", "11T", "none"}));
}

}  // namespace
