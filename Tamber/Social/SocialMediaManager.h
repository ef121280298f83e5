#pragma once
// Sharing a text or an image (PNG bytes with a name) through the platform's share sheet. The facade
// SocialMediaManager works over the back-end the platform service locator makes; on this platform that is the
// placeholder, which ignores every request (nothing here shares anything).
//
//   Tools::SocialMediaManager::Share("Try this puzzle");
//   Tools::SocialMediaManager::Share(pngBytes, "level_5");

#include <cstdint>
#include <string>
#include <vector>

#include "Tamber/Tools/PlatformFacade.h"

namespace Kovrin::Tamber::Core::Internal {

class BaseSocialMediaManager {
public:
    virtual ~BaseSocialMediaManager() = default;
    virtual void Share(const std::string& /*text*/) {}
    virtual void Share(const std::vector<std::uint8_t>& /*png*/, const std::string& /*imageName*/) {}
};

class SocialMediaManagerPlaceholder : public BaseSocialMediaManager {};

}  // namespace Kovrin::Tamber::Core::Internal

namespace Kovrin::Tamber::Tools {

class SocialMediaManager : public PlatformFacade<Core::Internal::BaseSocialMediaManager> {
public:
    static void Share(const std::string& text);
    static void Share(const std::vector<std::uint8_t>& png, const std::string& imageName);
};

}  // namespace Kovrin::Tamber::Tools
