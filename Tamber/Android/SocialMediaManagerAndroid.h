#pragma once
// Sharing on Android and the gallery it saves images to.
//
// SocialMediaManagerAndroid: Share(text) opens the system share sheet ("Share to") with a plain-text SEND intent.
// Share(image, name) saves the image to the gallery once per name for the life of the service (later shares reuse
// the saved address), then opens the sheet ("Share Image") with an image/png SEND intent whose stream is that
// address. The receiving app is granted read access to the image only: it may not change or delete the user's
// gallery entry. A failed save logs "Failed to save image to gallery" (tag MEDIA) and shares nothing.
//
// NativeGalleryAndroid: the maker's gallery class saves the whole byte array and answers the address of the saved
// image, or none (also without a current activity). The engine has no screen-resolution setter, so
// SetScreenResolution changes nothing here. Main thread only.

#include <map>
#include <string>

#include "Tamber/Social/SocialMediaManager.h"
#include "Tamber/Tools/NativeServices.h"

namespace Kovrin::Tamber::Core::Internal {

class SocialMediaManagerAndroid : public BaseSocialMediaManager {
public:
    static constexpr const char* ClassName = "Kovrin.Tamber.Core.Internal.SocialMediaManagerAndroid";

    void Share(const std::string& text) override;
    void Share(const std::vector<std::uint8_t>& png, const std::string& imageName) override;

    // Image name -> the saved image's address.
    std::map<std::string, std::string> savedImages;
};

}  // namespace Kovrin::Tamber::Core::Internal

namespace Kovrin::Tamber::Tools::Internal {

class NativeGalleryAndroid : public BaseNativeGallery {
public:
    static constexpr const char* ClassName = "Kovrin.Tamber.Tools.Internal.NativeGalleryAndroid";
    static constexpr const char* JavaClass = "com.tamber.nativegallery.NativeGallery";

    std::optional<std::string> SaveImageToGallery(const std::vector<std::uint8_t>& imageBytes, std::size_t length,
                                                  const std::string& imageName) override;
    void SetScreenResolution(int /*width*/, int /*height*/) override {}
};

}  // namespace Kovrin::Tamber::Tools::Internal
