#include "Tamber/Neighbours/SuperUser.h"

#include "Engine/Core/Build.h"
#include "Tamber/Neighbours/Initializer.h"

namespace Kovrin::Tamber::Core {

bool SuperUser::IsActive() { return Engine::BuildInfo::Current().isEditor || Initializer::IsDebug; }

bool SuperUser::VerboseModeActive() {
    return Engine::BuildInfo::Current().productName.find("Tamber") != std::string::npos;
}

}  // namespace Kovrin::Tamber::Core
