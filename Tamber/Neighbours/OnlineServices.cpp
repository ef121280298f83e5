/*
 * Registers the placeholder types of user identification and cloud sync under their full names
 * through static objects, so the entries exist without any call into this code.
 */
#include "Tamber/Neighbours/OnlineServices.h"

#include "Engine/Core/TypeRegistry.h"

namespace Kovrin::Tamber::Core {

namespace {
const Engine::TypeRegistrar<Internal::UserIdentificationPlaceholder, Internal::BaseUserIdentification>
    userIdentificationType{"Kovrin.Tamber.Core.Internal.UserIdentificationPlaceholder", "Tamber"};
const Engine::TypeRegistrar<Internal::UserDataSynchronizerPlaceholder, Internal::BaseUserDataSynchronizer>
    userDataSynchronizerType{"Kovrin.Tamber.Core.Internal.UserDataSynchronizerPlaceholder", "Tamber"};
}  // namespace

}  // namespace Kovrin::Tamber::Core
