/*
 * Exercises the Android bridge against a simulated Java world: object handles, exceptions,
 * callbacks between threads, the cached activity and the settings page. Tests define small Java
 * classes in `jvm` whose methods are C++ lambdas. A callback made through MainThreadProxy is
 * queued on the calling thread and handled when Frames() or Answer() drains the main thread's
 * queue. LiveHandles() counts the handles still held and is used after calls, moves and exceptions
 * to find leaks.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Tamber/Core/MainThreadDispatcher.h"
#include "tests/tamber_android/AndroidFixture.h"

namespace AndroidTesting {
namespace {

using Java::JArgs;
using Java::JavaException;
using Java::JClass;
using Java::JObject;
using Java::JRef;
using Java::JValue;
using Kovrin::Tamber::Core::MainThreadDispatcher;
using Kovrin::Tamber::Core::Internal::MainThreadProxy;

using BridgeTest = AndroidTest;

TEST_F(BridgeTest, ObjectsAreSharedAndMutableThroughHandlesAndEveryHandleIsCounted) {
    jvm.DefineClass("x.Metrics").Ctor(0, [](const JRef&, const JArgs&) {}).Field("density", std::int32_t{0});
    // A method that fills the object it is given, as a display fills its metrics.
    jvm.DefineClass("x.Display").Static("getMetrics", 1, [](const JArgs& args) -> JValue {
        // Writes into the object passed in and returns nothing, so the caller can see the change
        // only if its handle refers to the same object and not to a copy.
        Java::FakeJvm::Instance().SetField(std::get<JRef>(args.at(0)), "density", std::int32_t{420});
        return {};
    });
    {
        JObject metrics = JObject::New("x.Metrics");
        // A second handle on the same object, so the count rises to 2 although only one x.Metrics
        // was made.
        JObject second(metrics.Ref());
        EXPECT_EQ(jvm.LiveHandles("x.Metrics"), 2);
        JClass display("x.Display");
        display.CallStatic("getMetrics", {metrics.Value()});
        EXPECT_EQ(second.Get<std::int32_t>("density"), 420);
        EXPECT_EQ(second.Get<std::int64_t>("density"), 420) << "an int widens to long";

        JObject moved = std::move(second);
        EXPECT_EQ(jvm.LiveHandles("x.Metrics"), 2) << "a move hands the handle on";
        moved.Release();
        // Releasing an empty handle does nothing: the count goes from 2 to 1 and is not lowered
        // again.
        moved.Release();
        EXPECT_EQ(jvm.LiveHandles("x.Metrics"), 1);
        EXPECT_EQ(jvm.LiveHandles("x.Display"), 1);
    }
    // The inner block has closed, so the destructors of the remaining object and class handles
    // have run before this count.
    EXPECT_EQ(jvm.LiveHandles(), 0);
}

TEST_F(BridgeTest, JavaFailuresReachTheCallerAsJavaExceptions) {
    jvm.DefineClass("x.Thrower")
        .Static("boom", 0,
                [](const JArgs&) -> JValue { throw JavaException("java.lang.SecurityException", "denied"); })
        .Static("text", 0, [](const JArgs&) -> JValue { return std::string("t"); });
    // Each call creates its handles inside the lambda, so they must be released while the
    // exception unwinds, before the check after the catch.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* javaClass;
    };
    const std::vector<Case> cases = {
        {"unknown class", [] { JClass("x.Missing"); }, "java.lang.ClassNotFoundException"},
        {"thrown by the method", [] { JClass("x.Thrower").CallStatic("boom"); }, "java.lang.SecurityException"},
        {"unknown arity", [] { JClass("x.Thrower").CallStatic("boom", {std::int32_t{1}}); },
         "java.lang.NoSuchMethodError"},
        {"unknown static field", [] { JClass("x.Thrower").GetStatic<std::int32_t>("F"); },
         "java.lang.NoSuchFieldError"},
        {"answer of another type", [] { JClass("x.Thrower").CallStatic<std::int32_t>("text"); },
         "java.lang.ClassCastException"},
        {"call on a null handle", [] { JObject().Call("toString"); }, "java.lang.NullPointerException"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // ADD_FAILURE records the row and lets the loop go on; FAIL would return and hide the
            // remaining rows.
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const JavaException& e) {
            EXPECT_EQ(e.JavaClass(), c.javaClass) << c.what;
        }
        EXPECT_EQ(jvm.LiveHandles(), 0) << c.what << ": a handle leaked";
    }
}

TEST_F(BridgeTest, AProxyCalledOnTheJavaThreadRunsItsHandlerOnTheMainThreadAndASecondPostInTheNextDrain) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> heard;
    std::vector<std::thread::id> threads;
    auto proxy = MainThreadProxy(
        "x.Callback",
        [&](const std::string& method, const JArgs& args) {
            heard.push_back(method + ":" + std::get<std::string>(args.at(0)));
            threads.push_back(std::this_thread::get_id());
            // Posted from inside a handler, so it waits for the drain after the current one. It
            // captures the test's locals by reference, which holds because both frames run before
            // the test returns.
            MainThreadDispatcher::Enqueue([&] {
                heard.push_back("second post");
                threads.push_back(std::this_thread::get_id());
            });
        },
        "Test.OnCallback");
    std::thread::id javaThread;
    // The Java thread's lambda copies this reference, so it holds its own handle to the proxy and
    // does not use the local `proxy` object.
    JRef ref = proxy.Ref();
    jvm.PostToJavaThread([&javaThread, ref] {
        javaThread = std::this_thread::get_id();
        Java::FakeJvm::InvokeProxy(ref, "onDone", {std::string("ok")});
    });
    // Waits for the Java thread but runs no frame, so the callback is queued and not yet handled.
    // It also ensures that javaThread has been written before it is compared at the end.
    jvm.WaitIdle();
    EXPECT_TRUE(heard.empty()) << "nothing runs on the Java thread";
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"onDone:ok"}));
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"onDone:ok", "second post"}));
    EXPECT_EQ(threads, (std::vector<std::thread::id>{mainThread, mainThread}));
    EXPECT_NE(javaThread, mainThread);
}

TEST_F(BridgeTest, TenThousandCallbacksFromTheJavaThreadArriveInOrderOnTheMainThread) {
    constexpr int N = 10000;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> order;
    int offMain = 0;
    auto proxy = MainThreadProxy(
        "x.Counter",
        [&](const std::string&, const JArgs& args) {
            order.push_back(std::get<std::int32_t>(args.at(0)));
            if (std::this_thread::get_id() != mainThread) ++offMain;
        },
        "Test.OnCount");
    JRef ref = proxy.Ref();
    jvm.PostToJavaThread([ref] {
        for (int i = 0; i < N; ++i) Java::FakeJvm::InvokeProxy(ref, "onCount", {std::int32_t{i}});
    });
    // The main thread keeps ticking while Java posts.
    Frames(30);
    // The frames above may have handled only some of the callbacks. This waits until Java has
    // posted the rest and then drains them.
    Answer();
    // Must stop the test on a short list, because the loop below indexes all N entries.
    ASSERT_EQ(order.size(), static_cast<std::size_t>(N));
    for (int i = 0; i < N; ++i) ASSERT_EQ(order[i], i);
    EXPECT_EQ(offMain, 0);
}

TEST_F(BridgeTest, ARunnableGivenToTheActivityRunsOnTheUiThreadAndItsResultComesBackToTheMainThread) {
    std::string result;
    // Atomic because the UI thread writes it and the main thread reads it. `result` can be a plain
    // string, since its handler runs on the main thread.
    std::atomic<bool> ranOnUi{false};
    auto done = MainThreadProxy(
        "x.Result", [&](const std::string&, const JArgs& args) { result = std::get<std::string>(args.at(0)); },
        "Test.OnResult");
    JRef doneRef = done.Ref();
    // A plain JProxy runs its handler on the thread that invokes it, here the UI thread. The
    // result then goes through doneRef, whose MainThreadProxy carries it back to the main thread.
    Java::JProxy runnable("java.lang.Runnable", [&ranOnUi, doneRef](const std::string&, const JArgs&) {
        ranOnUi = Java::FakeJvm::Instance().OnUiThread();
        Java::FakeJvm::InvokeProxy(doneRef, "onResult", {std::string("clicked")});
        return JValue{};
    });
    NativeBridgeAndroid::CurrentActivity().Call("runOnUiThread", {runnable.Value()});
    Answer();
    EXPECT_TRUE(ranOnUi);
    EXPECT_EQ(result, "clicked");
}

TEST_F(BridgeTest, ContextReadFirstFetchesTheActivityThenTheContextOnceEach) {
    // Nothing has asked for the activity yet, so this call has to fetch it on the way to the
    // context.
    const JObject& context = NativeBridgeAndroid::Context();
    EXPECT_EQ(context.ClassName(), Presets::ContextClass);
    for (int i = 0; i < 3; ++i) {
        // Comparing addresses shows that the same cached object is returned, not an equal new one.
        EXPECT_EQ(&NativeBridgeAndroid::Context(), &context);
        EXPECT_EQ(NativeBridgeAndroid::CurrentActivity().ClassName(), Presets::ActivityClass);
    }
    // Four context reads and three activity reads lead to a single read of the Java field.
    EXPECT_EQ(jvm.Calls(Presets::PlayerClass, Presets::CurrentActivityField), 1);
    EXPECT_EQ(jvm.Calls(Presets::ActivityClass, "getApplicationContext"), 1);
    EXPECT_EQ(jvm.LiveHandles(Presets::PlayerClass), 0) << "the player class handle is not kept";
}

TEST_F(BridgeTest, StaticCallsAnswerEachTypeAndReleaseTheirClassHandle) {
    jvm.DefineClass("x.Device")
        .Static("level", 0, [](const JArgs&) -> JValue { return std::int32_t{34}; })
        .Static("memory", 0, [](const JArgs&) -> JValue { return std::int64_t{8'000'000'000}; })
        .Static("none", 0, [](const JArgs&) -> JValue { return {}; })
        .Static("model", 1, [](const JArgs& args) -> JValue { return "P-" + std::get<std::string>(args.at(0)); })
        .Static("fail", 0, [](const JArgs&) -> JValue { throw JavaException("java.lang.RuntimeException", "x"); });
    EXPECT_EQ(NativeBridgeAndroid::CallStaticMethod<std::int32_t>("x.Device", "level"), 34);
    // 8,000,000,000 does not fit in 32 bits, so a narrowed answer would show up here.
    EXPECT_EQ(NativeBridgeAndroid::CallStaticMethod<std::int64_t>("x.Device", "memory"), 8'000'000'000);
    // A Java method that answers null gives a null JObject, not an exception.
    EXPECT_TRUE(NativeBridgeAndroid::CallStaticMethod<JObject>("x.Device", "none").IsNull());
    EXPECT_EQ(NativeBridgeAndroid::CallStaticMethod<std::string>("x.Device", "model", {std::string("7")}), "P-7");
    EXPECT_THROW(NativeBridgeAndroid::CallStaticMethod("x.Device", "fail"), JavaException);
    // Includes the call that threw: its class handle must be released on that path too.
    EXPECT_EQ(jvm.LiveHandles(), 0);
}

TEST_F(BridgeTest, OpenSettingsStartsTheAppDetailsPageAsANewTask) {
    NativeBridgeAndroid::OpenSettings();
    // Guards the index below, which would be out of range if no intent had been started.
    ASSERT_EQ(core->startedIntents.size(), 1u);
    const JObject intent(core->startedIntents[0]);
    EXPECT_EQ(intent.Get<std::string>("action"), "android.settings.APPLICATION_DETAILS_SETTINGS");
    EXPECT_EQ(intent.Get<std::string>("category"), "android.intent.category.DEFAULT");
    EXPECT_EQ(intent.Get<std::int32_t>("flags"), 0x10000000);
    const JObject uri = intent.Get<JObject>("data");
    EXPECT_EQ(uri.Get<std::string>("scheme"), "package");
    EXPECT_EQ(uri.Get<std::string>("ssp"), core->packageName);
    // A null Java value is held as std::monostate: the address has a scheme and a package name but
    // no fragment.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(uri.GetValue("fragment")));
}

TEST_F(BridgeTest, OpenSettingsPassesAFailedStartToTheCallerAndLeaksNoHandle) {
    // Makes the simulated activity throw when it is asked to start the intent, by which time the
    // intent and its address already exist as handles.
    core->startActivityThrows = JavaException("android.content.ActivityNotFoundException", "no settings app");
    try {
        NativeBridgeAndroid::OpenSettings();
        FAIL() << "no exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.JavaClass(), "android.content.ActivityNotFoundException");
        EXPECT_EQ(e.Message(), "no settings app");
    }
    // The handles made for the call must be gone once the exception has passed through. The
    // activity stays, because the bridge caches it until ResetForTesting().
    EXPECT_EQ(jvm.LiveHandles(Presets::UriClass), 0);
    EXPECT_EQ(jvm.LiveHandles(Presets::IntentClass), 0);
    EXPECT_EQ(jvm.LiveHandles(), 1) << "only the cached activity";
    NativeBridgeAndroid::ResetForTesting();
    EXPECT_EQ(jvm.LiveHandles(), 0);
}

}  // namespace
}  // namespace AndroidTesting
