#pragma once
// Online services (asset bundles), as far as the SDK core calls them until that subsystem is built. The trusted
// clock and the geolocation are real (Tamber/OnlineServices), and so are the user id (Tamber/UserIdentification)
// and cloud sync (Tamber/CloudSync), whose names are forwarded here.
//
// Stand-in behaviour: the asset bundles' Init does nothing.

#include "Tamber/CloudSync/UserDataSynchronizer.h"
#include "Tamber/UserIdentification/UserIdentification.h"

namespace Kovrin::Tamber::Core {

struct AssetBundleManager {
    static void Init() {}
};

namespace Internal {

// The user id's platform types (Tamber/UserIdentification, global namespace).
using ::BaseUserIdentification;
using ::UserIdentificationPlaceholder;
// Cloud sync's platform types (Tamber/CloudSync).
using Core::BaseUserDataSynchronizer;
using Core::UserDataSynchronizerPlaceholder;

}  // namespace Internal

}  // namespace Kovrin::Tamber::Core
