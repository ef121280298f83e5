/*
 * Each answer comes from its hook when one is set, and that answer is final: a hook returning
 * false wins even inside the editor.
 */
#include "Tamber/Core/AdminMode.h"

#include "Engine/Core/Build.h"
#include "Tamber/Core/DevelopmentFlag.h"

namespace Kovrin::Tamber::Core {

bool AdminMode::IsActive() {
    if (IsActiveHook) return IsActiveHook();
    return Engine::BuildInfo::Current().isEditor || DevelopmentFlag::IsDebug;
}

bool AdminMode::VerboseModeActive() {
    if (VerboseModeActiveHook) return VerboseModeActiveHook();
    return Engine::BuildInfo::Current().productName.find("Tamber") != std::string::npos;
}

}  // namespace Kovrin::Tamber::Core
