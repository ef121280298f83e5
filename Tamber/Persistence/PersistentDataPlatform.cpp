/*
 * Completes a partly filled platform so that its file system and every function hook can be used
 * without a check. Only emptiness is tested, so a hook the caller set is kept as it is, and the
 * salt and gather time pass through unchanged. The default hooks are lambdas that reach the engine
 * or SDK service when they are called, not when the platform is built.
 */
#include "Tamber/Persistence/PersistentDataPlatform.h"

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Application.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Analytics/Analytics.h"

namespace Kovrin::Tamber::Core {

using GameData::Analytics;

// The parameter is the function's own copy: a caller that passes a named struct must use the
// returned one, since its own still has the empty hooks.
PersistentDataPlatform PersistentDataPlatform::WithDefaults(PersistentDataPlatform platform) {
    if (!platform.files) platform.files = std::make_shared<PosixFileSystem>();
    if (!platform.persistentDataPath) {
        platform.persistentDataPath = [] { return Engine::Application::PersistentDataPath(); };
    }
    if (!platform.enqueueOnMainThread) {
        platform.enqueueOnMainThread = [](std::function<void()> action) {
            MainThreadDispatcher::Enqueue(std::move(action));
        };
    }
    if (!platform.reportException) {
        platform.reportException = [](const std::exception_ptr& error) { Analytics::LogException(error); };
    }
    if (!platform.logWarning) {
        platform.logWarning = [](const std::string& message) { Log::Warning(Internal::Tag::DATA, message); };
    }
    if (!platform.logError) {
        // Goes straight to the engine's log rather than through Log, so domain name, tag and
        // separator are put in front here.
        platform.logError = [](const std::string& message) {
            Engine::Debug::LogError(std::string(Internal::BaseLog::DOMAIN_NAME) + Internal::Tag::DATA +
                                    Internal::BaseLog::SEPARATOR + message);
        };
    }
    if (!platform.gatherWait) {
        // The hook returns nothing, so a caller that must know whether the wait was cut short has
        // to ask the token.
        platform.gatherWait = [](std::chrono::milliseconds span, const CancellationToken& token) {
            token.WaitFor(span);
        };
    }
    if (!platform.addPersistentPauseListener) {
        platform.addPersistentPauseListener = [](std::function<void(bool)> listener) {
            AppPauseTracker::AddPersistentPauseStateChangedListener(
                AppPauseTracker::StateCallback::Lambda(std::move(listener), "OnPauseStateChanged"));
        };
    }
    if (!platform.addQuitListener) {
        platform.addQuitListener = [](std::function<void()> listener) {
            Engine::Application::Quitting().AddLambda(std::move(listener), "OnApplicationQuit");
        };
    }
    return platform;
}

}  // namespace Kovrin::Tamber::Core
