// The type entries of the platform-service placeholders declared in AppShell.h and Ads.h, by which the platform
// service locator creates them.

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Neighbours/Monetization.h"
#include "Tamber/Neighbours/AppShell.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {
#define TAMBER_REGISTER_PLACEHOLDER(Placeholder, Base) \
    const Engine::TypeRegistrar<Placeholder, Base> Placeholder##Type{"Kovrin.Tamber.Core.Internal." #Placeholder, "Tamber"}

TAMBER_REGISTER_PLACEHOLDER(SocialMediaManagerPlaceholder, BaseSocialMediaManager);
TAMBER_REGISTER_PLACEHOLDER(BottomAreaBlockerPlaceholder, BaseBottomAreaBlocker);

#undef TAMBER_REGISTER_PLACEHOLDER
}  // namespace

}  // namespace Kovrin::Tamber::Core::Internal
