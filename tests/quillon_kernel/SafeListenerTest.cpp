/*
 * Pins down how listeners that throw are contained: a release build logs the failure, reports it
 * to analytics and goes on, while a development build logs it and throws on. Each test picks the
 * build kind with a guard that also empties the shared journal, runs listeners through
 * SafeListenerExtensions, then reads the journal and the report counter. Those two are
 * process-wide and are filled by the recording wrappers, so the guard has to come before the calls
 * under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "Engine/Core/Build.h"
#include "Engine/Core/Debug.h"
#include "Quillon/Kernel/SafeListenerExtensions.h"
#include "tests/quillon_kernel/Recorder.h"

namespace Lexaline::Sample {
// The two pointers are needed only by the methods that record or add listeners. Count, CountFails,
// Nested and OnQuit never touch them, so a plain Hints with null pointers will do for those.
struct Hints {
    std::vector<std::string>* calls = nullptr;
    std::vector<Engine::Callback<void(int)>>* list = nullptr;
    void First(int n) { calls->push_back("First" + std::to_string(n)); }
    void Second(int) {
        calls->push_back("Second");
        throw Engine::InvalidOperationException("second failed");
    }
    void Third(int) { calls->push_back("Third"); }
    // Appends to the very list being run, which may reallocate its storage in the middle of the
    // pass.
    void AddsAnother(int) {
        calls->push_back("AddsAnother");
        list->push_back(ENGINE_CALLBACK(this, Hints, Third));
    }
    int Count() { return 7; }
    int CountFails() { throw std::runtime_error("count"); }
    // Builds a chain three deep with both ways of linking: the standard nested exception joins
    // "middle" to "deepest", and the constructor argument joins "outer" to "middle". Unwrapping
    // has to follow both to reach "deepest".
    void Nested() {
        try {
            try {
                throw Engine::KeyNotFoundException("deepest");
            } catch (...) {
                std::throw_with_nested(Engine::InvalidOperationException("middle"));
            }
        } catch (...) {
            throw Engine::Exception("outer", std::current_exception());
        }
    }
    static void OnQuit() { throw std::runtime_error("quit"); }
};
}  // namespace Lexaline::Sample

namespace {
using Kovrin::Quillon::SafeListenerExtensions;
using KernelTest::ExceptionReports;
using KernelTest::Journal;
using Lexaline::Sample::Hints;

// Construction sets the build kind and resets both records; destruction restores only the flag, so
// the records stay until the next Mode.
struct Mode {
    explicit Mode(bool development) : saved(Engine::BuildInfo::Current().isDevelopmentBuild) {
        Engine::BuildInfo::Current().isDevelopmentBuild = development;
        Journal().clear();
        ExceptionReports() = 0;
    }
    ~Mode() { Engine::BuildInfo::Current().isDevelopmentBuild = saved; }
    bool saved;
};

// Keeps only entries that start with the CTX error prefix, in journal order, so analytics entries
// from the same failure do not disturb the comparison.
std::vector<std::string> CtxLines() {
    std::vector<std::string> lines;
    for (const auto& entry : Journal())
        if (entry.rfind("Error(CTX,", 0) == 0) lines.push_back(entry);
    return lines;
}

// The callbacks point at hints, and hints points at calls and list, all inside this object. A
// copied Fixture would still refer to the original's members, so use it in place.
struct Fixture {
    std::vector<std::string> calls;
    Hints hints;
    std::vector<Engine::Callback<void(int)>> list;
    Fixture() {
        hints.calls = &calls;
        hints.list = &list;
        list = {ENGINE_CALLBACK(&hints, Hints, First), ENGINE_CALLBACK(&hints, Hints, Second),
                ENGINE_CALLBACK(&hints, Hints, Third)};
    }
};

TEST(SafeInvoke, ReleaseBuildRunsEveryListenerAndReportsTheFailureOnce) {
    Mode release(false);
    Fixture f;
    SafeListenerExtensions::SafeInvoke(f.list, 5);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"First5", "Second", "Third"}));
    // The text is the dotted type name, a slash and the method name. First and Third add no line.
    EXPECT_EQ(CtxLines(), std::vector<std::string>{"Error(CTX,Lexaline.Sample.Hints/Second is broken.)"});
    EXPECT_EQ(ExceptionReports(), 1);
}

TEST(SafeInvoke, DevelopmentBuildStopsAtTheFirstFailureAfterTheReport) {
    Mode dev(true);
    Fixture f;
    EXPECT_THROW(SafeListenerExtensions::SafeInvoke(f.list, 5), Engine::InvalidOperationException);
    // Third is absent because the exception leaves the loop at Second.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"First5", "Second"}));
    EXPECT_EQ(CtxLines().size(), 1u);
    // In development the exception goes to the caller instead of analytics, so the counter stays
    // at 0 although the log line was written.
    EXPECT_EQ(ExceptionReports(), 0);
}

TEST(CleanInvoke, LeavesTheFailedListenerOutInReleaseAndThrowsInDevelopment) {
    {
        Mode release(false);
        Fixture f;
        // The survivors come back as a new list in their old order, here First and Third. The
        // caller's list keeps its three entries, so a caller has to store the result to drop the
        // broken listener.
        auto kept = SafeListenerExtensions::CleanInvoke(f.list, 1);
        ASSERT_EQ(kept.size(), 2u);
        EXPECT_TRUE(kept[0] == f.list[0]);
        EXPECT_TRUE(kept[1] == f.list[2]);
        EXPECT_EQ(f.list.size(), 3u);
    }
    {
        Mode dev(true);
        Fixture f;
        EXPECT_THROW(SafeListenerExtensions::CleanInvoke(f.list, 1), Engine::InvalidOperationException);
        EXPECT_EQ(f.list.size(), 3u);
    }
}

TEST(SafeInvoke, ListenerAddedDuringThePassRunsFromTheNextPass) {
    Mode release(false);
    Fixture f;
    f.list = {ENGINE_CALLBACK(&f.hints, Hints, AddsAnother)};
    // The pass covers what was in the list when it began: Third is added, making the size 2, but
    // is not called.
    SafeListenerExtensions::SafeInvoke(f.list, 0);
    EXPECT_EQ(f.calls, std::vector<std::string>{"AddsAnother"});
    EXPECT_EQ(f.list.size(), 2u);
}

TEST(SafeInvoke, ValueFormsReturnTheResultOrTheEmptyValue) {
    Mode release(false);
    Hints h;
    EXPECT_EQ(SafeListenerExtensions::SafeInvoke(ENGINE_CALLBACK(&h, Hints, Count)), 7);
    EXPECT_EQ(SafeListenerExtensions::SafeInvoke(ENGINE_CALLBACK(&h, Hints, CountFails)), 0);
    auto failsBool = Engine::Callback<bool(int, int)>::Lambda([](int, int) -> bool { throw std::runtime_error("b"); });
    EXPECT_FALSE(SafeListenerExtensions::SafeInvoke(failsBool, 1, 2));
    auto failsPtr = Engine::Callback<std::shared_ptr<Hints>(int, int, int)>::Lambda(
        [](int, int, int) -> std::shared_ptr<Hints> { throw std::runtime_error("p"); });
    EXPECT_EQ(SafeListenerExtensions::SafeInvoke(failsPtr, 1, 2, 3), nullptr);
    auto sum = Engine::Callback<int(int, int, int)>::Lambda([](int a, int b, int c) { return a + b + c; });
    EXPECT_EQ(SafeListenerExtensions::SafeInvoke(sum, 1, 2, 3), 6);
    // An empty callback gives the empty value without counting as a failure. The three reports
    // checked next come from CountFails, failsBool and failsPtr.
    EXPECT_EQ(SafeListenerExtensions::SafeInvoke(Engine::Callback<int()>{}), 0);
    EXPECT_EQ(ExceptionReports(), 3);

    // Resets the counter, so it must follow the check above. The guards unwind in reverse: this
    // one puts back false, then the first restores the value from before the test.
    Mode dev(true);
    EXPECT_THROW(SafeListenerExtensions::SafeInvoke(ENGINE_CALLBACK(&h, Hints, CountFails)), std::runtime_error);
}

TEST(OnCatch, ReportsTheInnermostOfANestedFailureAndNamesTheListener) {
    Mode release(false);
    Engine::LogCapture capture;
    Hints h;
    SafeListenerExtensions::SafeInvoke(ENGINE_CALLBACK(&h, Hints, Nested));
    EXPECT_EQ(CtxLines(), std::vector<std::string>{"Error(CTX,Lexaline.Sample.Hints/Nested is broken.)"});
    // The analytics entry is last because the log line is written before the report, and it
    // carries the innermost type and message.
    EXPECT_EQ(Journal().back(), "LogException(System.Collections.Generic.KeyNotFoundException: deepest)");
    ASSERT_EQ(capture.Texts(Engine::LogType::Exception).size(), 1u);
    // Here npos means not found: the outer message must be absent from the engine log, and the
    // next check wants the innermost one present.
    EXPECT_EQ(capture.Texts(Engine::LogType::Exception)[0].find("outer"), std::string::npos);
    EXPECT_NE(capture.Texts(Engine::LogType::Exception)[0].find("deepest"), std::string::npos);
}

TEST(OnCatch, StaticFunctionsAndMissingExceptions) {
    Mode release(false);
    // A static function has no object to take a type name from, so its message uses a different
    // wording.
    SafeListenerExtensions::SafeInvoke(ENGINE_STATIC_CALLBACK(Hints::OnQuit));
    // With no exception the broken-listener line is still written, using the type and method name
    // passed in.
    SafeListenerExtensions::OnCatch(nullptr, &Engine::TypeOf<Hints>(), "Dismiss");
    EXPECT_EQ(CtxLines(), (std::vector<std::string>{"Error(CTX,OnQuit static method is broken.)",
                                                    "Error(CTX,Lexaline.Sample.Hints/Dismiss is broken.)"}));
    EXPECT_EQ(ExceptionReports(), 1);  // the call without an exception reports nothing further

    Mode dev(true);
    // Even in development there is nothing to throw on when the exception is null, and a null type
    // is accepted as well.
    EXPECT_NO_THROW(SafeListenerExtensions::OnCatch(nullptr, nullptr, "Spawn"));
}

// Equality needs both the same object and the same member. The CleanInvoke test relies on this
// when it matches the kept listeners with the originals.
TEST(Callbacks, EqualWhenTheyCallTheSameMemberOnTheSameObject) {
    Hints a, b;
    EXPECT_TRUE(ENGINE_CALLBACK(&a, Hints, Third) == ENGINE_CALLBACK(&a, Hints, Third));
    EXPECT_FALSE(ENGINE_CALLBACK(&a, Hints, Third) == ENGINE_CALLBACK(&b, Hints, Third));
    EXPECT_FALSE(ENGINE_CALLBACK(&a, Hints, Third) == ENGINE_CALLBACK(&a, Hints, First));
}

}  // namespace
