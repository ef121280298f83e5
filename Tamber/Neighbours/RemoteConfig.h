#pragma once
// The remote configuration moved to Tamber/RemoteConfig; this header only forwards to it until its last includes
// are changed.
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
