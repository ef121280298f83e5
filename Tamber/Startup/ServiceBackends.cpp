// The build's service back-ends: analytics and crash reports, and remote configuration, over the Firebase adapters
// with the client set FirebaseSDK::Clients() gives (the local set on Linux unless a test installs another). They are
// registered before main, so every program that links the start-up uses them; a test that installs its own
// back-end still wins (Analytics::InstallBackend, RemoteConfigManager::SetBackendFactory).

#include <memory>

#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Firebase/FirebaseRemoteConfigManager.h"
#include "Tamber/Firebase/FirebaseSDK.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"

namespace Kovrin::Tamber::Core {

namespace {

const bool serviceBackendsRegistered = [] {
    GameData::Analytics::SetBuildBackend([] { return std::make_unique<Data::FirebaseAnalyticsManager>(); });
    RemoteConfigManager::SetBackendFactory([] { return std::make_unique<Data::FirebaseRemoteConfigManager>(); });
    return true;
}();

}  // namespace

}  // namespace Kovrin::Tamber::Core
