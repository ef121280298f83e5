#pragma once
// What persistent data needs from the engine and from other SDK services, gathered in one place so that the real
// services plug in at start-up and tests put fakes in their place.

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "Tamber/Persistence/Cancellation.h"
#include "Tamber/Persistence/FileSystem.h"

namespace Kovrin::Tamber::Core {

struct PersistentDataPlatform {
    // File access. Default: the machine's file system.
    std::shared_ptr<IPersistentFileSystem> files;
    // The app's persistent-data directory (NativeData.PersistentDataPath).
    std::function<std::string()> persistentDataPath;
    // Runs an action on the main thread at its next queue drain. Callable from any thread. Default:
    // MainThreadDispatcher::Enqueue.
    std::function<void(std::function<void()>)> enqueueOnMainThread;
    // The analytics exception report (Analytics.LogException). Callable from any thread.
    std::function<void(const std::exception_ptr&)> reportException;
    // A warning line with the tag "DATA" (Log.Warning). Callable from any thread.
    std::function<void(const std::string&)> logWarning;
    // An error line with the tag "DATA" that every build prints, whatever the SDK's log level (a save that did not
    // reach the disk). Callable from any thread.
    std::function<void(const std::string&)> logError;
    // The gathering wait of a save: returns when `span` has passed or at once when the token is cancelled.
    // Default: a real-time wait on the token.
    std::function<void(std::chrono::milliseconds span, const CancellationToken& token)> gatherWait;
    // Registers a listener for the whole run with the pause tracker; it is called with true on pause and false on
    // resume.
    std::function<void(std::function<void(bool paused)>)> addPersistentPauseListener;
    // Registers a listener called once when the application quits.
    std::function<void(std::function<void()>)> addQuitListener;

    // The four decimal digits appended to a domain name to build its cipher key. Stored files can be read only with
    // the salt that wrote them.
    std::string keySalt = "5281";
    // How long a save gathers changes before it writes.
    std::chrono::milliseconds gatherTime{100};

    // The platform with every hook that is not set filled with its default.
    static PersistentDataPlatform WithDefaults(PersistentDataPlatform platform);
};

}  // namespace Kovrin::Tamber::Core
