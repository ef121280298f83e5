#include "Tamber/Neighbours/OnlineServices.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/ListenerControlExtensions.h"

namespace Kovrin::Tamber::Core {

namespace {
const Engine::TypeRegistrar<Internal::UserIdentificationPlaceholder, Internal::BaseUserIdentification>
    userIdentificationType{"Kovrin.Tamber.Core.Internal.UserIdentificationPlaceholder", "Tamber"};
const Engine::TypeRegistrar<Internal::UserDataSynchronizerPlaceholder, Internal::BaseUserDataSynchronizer>
    userDataSynchronizerType{"Kovrin.Tamber.Core.Internal.UserDataSynchronizerPlaceholder", "Tamber"};
}  // namespace

Engine::DateTime DateTimeAPI::UtcNow() { return Engine::Time::UtcNow(); }

void DateTimeAPI::RequestDateTimeInfoAsync(const Tools::Listener<>::Function& callback, float timeout) {
    (void)timeout;
    Tools::Internal::ListenerControlExtensions::SafeInvoke(Tools::Listener<>(callback));
}

}  // namespace Kovrin::Tamber::Core
