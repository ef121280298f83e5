/*
 * Registers the placeholder back-end and its service entry during static initialisation, then
 * passes both forms of Share on to the back-end that Instance() yields, keeping no state of its
 * own.
 */
#include "Tamber/Social/SocialMediaManager.h"

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Core/ReflectionHelper.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {
// The type entry by which the platform service locator creates the placeholder.
const Engine::TypeRegistrar<SocialMediaManagerPlaceholder, BaseSocialMediaManager> socialMediaManagerPlaceholderType{
    "Kovrin.Tamber.Core.Internal.SocialMediaManagerPlaceholder", "Tamber"};
// Pairs the locator's SocialMediaManager member with the base type asked for and the placeholder
// type that serves it.
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry socialMediaManagerService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::SocialMediaManager, Engine::TypeOf<BaseSocialMediaManager>(),
    Engine::TypeOf<SocialMediaManagerPlaceholder>()};
}  // namespace

}  // namespace Kovrin::Tamber::Core::Internal

namespace Kovrin::Tamber::Tools {

void SocialMediaManager::Share(const std::string& text) { Instance().Share(text); }

void SocialMediaManager::Share(const std::vector<std::uint8_t>& png, const std::string& imageName) {
    Instance().Share(png, imageName);
}

}  // namespace Kovrin::Tamber::Tools
