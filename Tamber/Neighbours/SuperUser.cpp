#include "Tamber/Neighbours/SuperUser.h"

#include "Engine/Core/Build.h"
#include "Tamber/Core/DevelopmentFlag.h"

namespace Kovrin::Tamber::Core {

bool SuperUser::IsActive() { return Engine::BuildInfo::Current().isEditor || DevelopmentFlag::IsDebug; }

bool SuperUser::VerboseModeActive() {
    return Engine::BuildInfo::Current().productName.find("Tamber") != std::string::npos;
}

}  // namespace Kovrin::Tamber::Core
