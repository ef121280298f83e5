#include "Tamber/Social/SocialMediaManager.h"

#include "Engine/Core/TypeRegistry.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {
// The type entry by which the platform service locator creates the placeholder.
const Engine::TypeRegistrar<SocialMediaManagerPlaceholder, BaseSocialMediaManager> socialMediaManagerPlaceholderType{
    "Kovrin.Tamber.Core.Internal.SocialMediaManagerPlaceholder", "Tamber"};
}  // namespace

}  // namespace Kovrin::Tamber::Core::Internal

namespace Kovrin::Tamber::Tools {

void SocialMediaManager::Share(const std::string& text) { Instance().Share(text); }

void SocialMediaManager::Share(const std::vector<std::uint8_t>& png, const std::string& imageName) {
    Instance().Share(png, imageName);
}

}  // namespace Kovrin::Tamber::Tools
