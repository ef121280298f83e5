#pragma once
// The one way the Android services reach Java: the activity the engine runs in and the application context (both
// fetched on first use and cached for the process), static Java calls, the app's system settings page, and the
// threading rule every Android service follows.
//
// Threading rule: Java calls an interface proxy on a Java thread. A proxy made with MainThreadProxy only copies the
// method name and arguments into a closure and posts it with MainThreadDispatcher::Enqueue; on the main thread the
// closure runs the SDK-side handler under guarded invocation, so no exception ever goes back into Java and no SDK
// state is touched off the main thread. A handler that posts once more runs in the queue's next drain, a frame later.
//
// The cached activity is never refreshed. That is sound only because the engine keeps one activity for the whole
// life of the process; a port whose activity can be recreated must fetch it again when the app resumes, or every
// later Java call goes to a dead activity.
//
// Main thread only, except the cached handles, which a proxy body or a UI-thread runnable may read once they exist.
//
//   NativeBridgeAndroid::CallStaticMethod<std::int32_t>("com.kovrin.deviceclassifier.DeviceClassifier",
//                                                       "GetAPILevel", {});
//   NativeBridgeAndroid::OpenSettings();   // a JavaException when the page cannot be opened

#include <functional>
#include <string>
#include <utility>

#include "Tamber/AndroidJava/JavaBridge.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/Core/ListenerControlExtensions.h"

namespace Kovrin::Tamber::Core::Internal {

class NativeBridgeAndroid {
public:
    static constexpr const char* PlayerClass = "com.lexaline.engine.EnginePlayer";
    static constexpr const char* CurrentActivityField = "currentActivity";
    static constexpr std::int32_t FlagActivityNewTask = 268435456;  // 0x10000000

    NativeBridgeAndroid() = delete;

    // The activity, read from the player class's static field on first use.
    static const Java::JObject& CurrentActivity();
    // The application context, from the activity's "getApplicationContext" on first use.
    static const Java::JObject& Context();

    // A static call through a class handle released afterwards, also when Java throws (the JavaException reaches the
    // caller). The typed form answers an int (std::int32_t), a long (std::int64_t), an object handle (Java::JObject,
    // null when Java answers null) or any other value type by copy.
    static void CallStaticMethod(const std::string& className, const std::string& methodName,
                                 const Java::JArgs& args = {});
    template <class R>
    static R CallStaticMethod(const std::string& className, const std::string& methodName,
                              const Java::JArgs& args = {}) {
        Java::JClass type(className);
        return type.CallStatic<R>(methodName, args);
    }

    // Opens the system page of this app's settings. The Java handles it makes are released also when a step fails;
    // the failure reaches the caller.
    static void OpenSettings();

    // Tests: releases the cached handles.
    static void ResetForTesting();
};

// Runs a callback under guarded invocation (a failure is reported, not passed on); an empty one is skipped.
template <class... A, class F>
void GuardedCall(const char* name, const F& callback, const A&... args) {
    if (!callback) return;
    using Value = Tools::Listener<A...>;
    const Value listener(Value::Function::Lambda(callback, name));
    Tools::Internal::ListenerControlExtensions::SafeInvoke(listener, args...);
}

// An interface proxy that follows the threading rule above: `handler` receives Java's method name and arguments on
// the main thread, guarded. The proxy answers null to Java.
using ProxyMainThreadHandler = std::function<void(const std::string& method, const Java::JArgs& args)>;
Java::JProxy MainThreadProxy(std::string interfaceName, ProxyMainThreadHandler handler, const char* name);

}  // namespace Kovrin::Tamber::Core::Internal
