// Connects the consent services (Tamber/Privacy, beneath this module) to the start-up hold and the post-consent
// step, before main.

#include "Tamber/Privacy/PrivacyStartup.h"
#include "Tamber/Startup/Initializer.h"

namespace Kovrin::Tamber::Core {

namespace {
const bool privacyStartupConnected = [] {
    using Privacy::PrivacyStartup;
    PrivacyStartup::StartLoadingProcess = &Initializer::StartLoadingProcess;
    PrivacyStartup::PostPrivacyInitializeSystems = &Initializer::PostPrivacyInitializeSystems;
    PrivacyStartup::LoadingTime = &Initializer::LoadingTime;
    PrivacyStartup::MaxInitialWaitTime = &Initializer::MaxInitialWaitTime;
    return true;
}();
}  // namespace

}  // namespace Kovrin::Tamber::Core
