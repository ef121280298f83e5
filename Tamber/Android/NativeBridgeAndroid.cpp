/*
 * Holds the process's activity and application context as Java handles and passes callbacks from
 * Java threads to the main thread. Context is derived from CurrentActivity, and both fill their
 * handle under one mutex, then return references into the static cache. Those references outlive
 * the lock, so ResetForTesting must not run while one is in use. MainThreadProxy does not touch
 * the cache.
 */
#include "Tamber/Android/NativeBridgeAndroid.h"

#include <memory>
#include <mutex>

#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Core/StaticState.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {

struct Cache {
    std::mutex mutex;
    Java::JObject activity;
    Java::JObject context;
};

Cache& Cached() {
    static Cache cache;
    return cache;
}

const StaticStateReset bridgeReset{&NativeBridgeAndroid::ResetForTesting};

}  // namespace

const Java::JObject& NativeBridgeAndroid::CurrentActivity() {
    Cache& cache = Cached();
    // The lock covers both the check and the fetch, so two threads cannot both fill the handle. If
    // the fetch throws, the handle stays null and the next call tries again.
    std::lock_guard lock(cache.mutex);
    if (cache.activity.IsNull()) {
        Java::JClass player(PlayerClass);
        cache.activity = player.GetStatic<Java::JObject>(CurrentActivityField);
    }
    return cache.activity;
}

const Java::JObject& NativeBridgeAndroid::Context() {
    // Fetched before the lock is taken: CurrentActivity locks the same non-recursive mutex, so
    // calling it further down would deadlock.
    const Java::JObject& activity = CurrentActivity();
    Cache& cache = Cached();
    std::lock_guard lock(cache.mutex);
    if (cache.context.IsNull()) cache.context = activity.Call<Java::JObject>("getApplicationContext");
    return cache.context;
}

void NativeBridgeAndroid::CallStaticMethod(const std::string& className, const std::string& methodName,
                                           const Java::JArgs& args) {
    Java::JClass type(className);
    type.CallStatic(methodName, args);
}

void NativeBridgeAndroid::OpenSettings() {
    const Java::JObject& activity = CurrentActivity();
    const std::string packageName = activity.Call<std::string>("getPackageName");
    // Every handle below is released when it goes out of scope, on success and on a throw alike.
    Java::JClass uriClass("android.net.Uri");
    // Builds "package:" followed by the package name, the form the details page expects; the empty
    // third argument leaves out the fragment.
    Java::JObject uri =
        uriClass.CallStatic<Java::JObject>("fromParts", {std::string("package"), packageName, std::monostate{}});
    Java::JObject intent = Java::JObject::New(
        "android.content.Intent", {std::string("android.settings.APPLICATION_DETAILS_SETTINGS"), uri.Value()});
    intent.Call("addCategory", {std::string("android.intent.category.DEFAULT")});
    intent.Call("setFlags", {FlagActivityNewTask});
    activity.Call("startActivity", {intent.Value()});
}

void NativeBridgeAndroid::ResetForTesting() {
    Cache& cache = Cached();
    std::lock_guard lock(cache.mutex);
    cache.context.Release();
    cache.activity.Release();
}

Java::JProxy MainThreadProxy(std::string interfaceName, ProxyMainThreadHandler handler, const char* name) {
    // Every posted closure shares ownership of the handler, so a call still queued can run after
    // the proxy is gone. The name is kept as a bare pointer and must outlive them all, as a string
    // literal does.
    auto shared = std::make_shared<const ProxyMainThreadHandler>(std::move(handler));
    return Java::JProxy(std::move(interfaceName), [shared, name](const std::string& method, const Java::JArgs& args) {
        // Java's thread: copy and post, nothing else.
        MainThreadDispatcher::Enqueue([shared, name, method, args] {
            GuardedCall<std::string, Java::JArgs>(name, *shared, method, args);
        });
        // Java gets its answer before the handler has run, so this suits only interfaces whose
        // methods need no result.
        return Java::JValue{};
    });
}

}  // namespace Kovrin::Tamber::Core::Internal
