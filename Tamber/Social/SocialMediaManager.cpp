#include "Tamber/Social/SocialMediaManager.h"

namespace Kovrin::Tamber::Tools {

void SocialMediaManager::Share(const std::string& text) { Instance().Share(text); }

void SocialMediaManager::Share(const std::vector<std::uint8_t>& png, const std::string& imageName) {
    Instance().Share(png, imageName);
}

}  // namespace Kovrin::Tamber::Tools
