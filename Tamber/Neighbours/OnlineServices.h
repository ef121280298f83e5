#pragma once
// Online services: the trusted clock and the geolocation are real (Tamber/OnlineServices), and so are the asset
// bundles (Tamber/AssetBundles), the user id (Tamber/UserIdentification) and cloud sync (Tamber/CloudSync), whose
// platform names are forwarded here.

#include "Tamber/CloudSync/UserDataSynchronizer.h"
#include "Tamber/UserIdentification/UserIdentification.h"

namespace Kovrin::Tamber::Core {

namespace Internal {

// The user id's platform types (Tamber/UserIdentification, global namespace).
using ::BaseUserIdentification;
using ::UserIdentificationPlaceholder;
// Cloud sync's platform types (Tamber/CloudSync).
using Core::BaseUserDataSynchronizer;
using Core::UserDataSynchronizerPlaceholder;

}  // namespace Internal

}  // namespace Kovrin::Tamber::Core
