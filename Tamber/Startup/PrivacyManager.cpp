// The consent stand-in's start-up step (declared with the stand-in in Tamber/Neighbours/AppShell.h). Its body lives
// in the start-up module, which alone runs it, so that nothing below the start-up module links or includes it.

#include "Tamber/Neighbours/AppShell.h"
#include "Tamber/Startup/Initializer.h"

namespace Kovrin::Tamber::Core {

void PrivacyManager::Init() { Initializer::StartLoadingProcess(); }

}  // namespace Kovrin::Tamber::Core
