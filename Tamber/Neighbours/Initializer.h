#pragma once
// The SDK's start-up sequencer. The SDK core reads only its development-build flag, Initializer::IsDebug (set by the
// start-up phases; true in a development build), which needs no link to the start-up module.

#include "Tamber/Startup/Initializer.h"
