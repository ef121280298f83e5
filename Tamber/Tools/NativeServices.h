#pragma once
// The smaller platform features, each a facade over one back-end made through the platform service locator (see
// PlatformFacade.h), with the placeholder the Linux product uses:
//   NativeGallery     saves an image to the device gallery and sets the screen resolution. The placeholder writes
//                     the bytes to "TamberImages/<name>" under the engine's data directory and answers none; a name
//                     that is not a plain file name (empty, "." or "..", a path separator, a control character) is
//                     refused with an error line (tag "MEDIA") and nothing is written.
//   InAppRating       the store's review prompt. The placeholder logs "Requested to show in-app rating." (Info, tag
//                     "RATE") and calls back false (no review flow ran).
//   GameCenterManager game-services sign-in. Authenticate answers AlreadyAuthenticated at once when signed in, else
//                     asks the back-end, whose success or failure becomes Success or Fail; every answer is guarded and
//                     an empty callback is skipped. The placeholder succeeds at once and is never signed in.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tamber/Tools/PlatformFacade.h"

namespace Kovrin::Tamber::Tools {

enum class GameCenterAuthResult : int { Success = 1, Fail = -1, AlreadyAuthenticated = 0 };

namespace Internal {

class BaseNativeGallery {
public:
    BaseNativeGallery() = default;
    virtual ~BaseNativeGallery() = default;
    // Where the image was saved, or none.
    virtual std::optional<std::string> SaveImageToGallery(const std::vector<std::uint8_t>& imageBytes,
                                                          std::size_t length, const std::string& imageName) = 0;
    virtual void SetScreenResolution(int width, int height) = 0;
};

class NativeGalleryPlaceholder : public BaseNativeGallery {
public:
    static constexpr const char* Folder = "TamberImages";
    std::optional<std::string> SaveImageToGallery(const std::vector<std::uint8_t>& imageBytes, std::size_t length,
                                                  const std::string& imageName) override;
    void SetScreenResolution(int, int) override {}
    // Whether a caller's name may be used as one file name inside the folder.
    static bool IsPlainFileName(std::string_view name);
};

class BaseInAppRating {
public:
    BaseInAppRating() = default;
    virtual ~BaseInAppRating() = default;
    virtual void Request(std::function<void(bool)> callback) = 0;
};

class InAppRatingPlaceholder : public BaseInAppRating {
public:
    void Request(std::function<void(bool)> callback) override;
};

class BaseGameCenterManager {
public:
    BaseGameCenterManager() = default;
    virtual ~BaseGameCenterManager() = default;
    virtual void AuthenticateInternal(std::function<void()> successCallback, std::function<void()> failCallback) = 0;
    virtual bool IsAuthenticated() = 0;
};

class GameCenterManagerPlaceholder : public BaseGameCenterManager {
public:
    void AuthenticateInternal(std::function<void()> successCallback, std::function<void()> failCallback) override;
    bool IsAuthenticated() override { return false; }
};

}  // namespace Internal

class NativeGallery : public PlatformFacade<Internal::BaseNativeGallery> {
public:
    static std::optional<std::string> SaveImageToGallery(const std::vector<std::uint8_t>& imageBytes,
                                                         std::size_t length, const std::string& imageName) {
        return Instance().SaveImageToGallery(imageBytes, length, imageName);
    }
    static void SetScreenResolution(int width, int height) { Instance().SetScreenResolution(width, height); }
};

class InAppRating : public PlatformFacade<Internal::BaseInAppRating> {
public:
    static void Request(std::function<void(bool)> callback = {}) { Instance().Request(std::move(callback)); }
};

class GameCenterManager : public PlatformFacade<Internal::BaseGameCenterManager> {
public:
    static void Authenticate(std::function<void(GameCenterAuthResult)> callback);
    static bool IsAuthenticated() { return Instance().IsAuthenticated(); }
};

}  // namespace Kovrin::Tamber::Tools
