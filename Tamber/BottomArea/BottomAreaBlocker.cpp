#include "Tamber/BottomArea/BottomAreaBlocker.h"

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Core/ReflectionHelper.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {
// The type entry by which the platform service locator creates the placeholder.
const Engine::TypeRegistrar<BottomAreaBlockerPlaceholder, BaseBottomAreaBlocker> bottomAreaBlockerPlaceholderType{
    "Kovrin.Tamber.Core.Internal.BottomAreaBlockerPlaceholder", "Tamber"};
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry bottomAreaBlockerService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::BottomAreaBlocker, Engine::TypeOf<BaseBottomAreaBlocker>(),
    Engine::TypeOf<BottomAreaBlockerPlaceholder>()};
}  // namespace

}  // namespace Kovrin::Tamber::Core::Internal
