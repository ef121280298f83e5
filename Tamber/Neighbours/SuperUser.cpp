/*
 * Decides whether the admin and verbose modes are on, reading the build facts and flags afresh on
 * each call.
 */
#include "Tamber/Neighbours/SuperUser.h"

#include "Engine/Core/Build.h"
#include "Tamber/Core/DevelopmentFlag.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/StaticState.h"

namespace Kovrin::Tamber::Core {

namespace {
const StaticStateReset superUserReset{&SuperUser::ResetForTesting};
}  // namespace

bool SuperUser::IsActive() {
    // An override of false also wins, turning the mode off even inside the editor.
    if (ActiveForTesting) return *ActiveForTesting;
    return Engine::BuildInfo::Current().isEditor || DevelopmentFlag::IsDebug;
}

void SuperUser::RaiseAdminActivatedForTesting() { Tools::Internal::ListenerControlExtensions::SafeInvoke(_adminActivated); }

bool SuperUser::VerboseModeActive() {
    return Engine::BuildInfo::Current().productName.find("Tamber") != std::string::npos;
}

}  // namespace Kovrin::Tamber::Core
