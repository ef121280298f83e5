#include "Tamber/BottomArea/BottomAreaBlocker.h"

#include "Engine/Core/TypeRegistry.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {
// The type entry by which the platform service locator creates the placeholder.
const Engine::TypeRegistrar<BottomAreaBlockerPlaceholder, BaseBottomAreaBlocker> bottomAreaBlockerPlaceholderType{
    "Kovrin.Tamber.Core.Internal.BottomAreaBlockerPlaceholder", "Tamber"};
}  // namespace

}  // namespace Kovrin::Tamber::Core::Internal
