// Connects cloud sync (Tamber/CloudSync, beneath this module) to the start-up hold and the session tracker, before
// main.

#include "Tamber/CloudSync/BaseUserDataSynchronizer.h"
#include "Tamber/Startup/Initializer.h"
#include "Tamber/UserData/SessionTracker.h"

namespace Kovrin::Tamber::Core {

namespace {
const bool cloudSyncStartupConnected = [] {
    CloudSyncEnvironment::AddLoaderHoldCompletedListener = [](std::function<void()> listener) {
        Initializer::AddLoaderHoldCompletedListener(
            Initializer::HoldListener::Lambda(std::move(listener), "UserDataSynchronizer.LockUserData"));
    };
    CloudSyncEnvironment::ActiveDayCount = [] { return SessionTracker::GetActiveDayCount(); };
    return true;
}();
}  // namespace

}  // namespace Kovrin::Tamber::Core
