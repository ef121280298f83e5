// The type entries of the platform-service placeholders declared in AppShell.h, Ads.h and HelpCenter.h, by which
// the platform service locator creates them, and the test reset of the support-mail recorder.

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Neighbours/Monetization.h"
#include "Tamber/Neighbours/AppShell.h"
#include "Tamber/Neighbours/HelpCenter.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {
#define TAMBER_REGISTER_PLACEHOLDER(Placeholder, Base) \
    const Engine::TypeRegistrar<Placeholder, Base> Placeholder##Type{"Kovrin.Tamber.Core.Internal." #Placeholder, "Tamber"}

TAMBER_REGISTER_PLACEHOLDER(SocialMediaManagerPlaceholder, BaseSocialMediaManager);
TAMBER_REGISTER_PLACEHOLDER(BottomAreaBlockerPlaceholder, BaseBottomAreaBlocker);
TAMBER_REGISTER_PLACEHOLDER(MailSenderPlaceholder, BaseMailSender);

#undef TAMBER_REGISTER_PLACEHOLDER

const StaticStateReset mailSenderReset{&MailSender::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Core::Internal
