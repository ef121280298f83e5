/*
 * Hooks the gallery, rating and game-centre services into the platform service locator and
 * supplies the fallback behaviour of each. Static objects register the types while the program
 * loads, and the first facade call then creates a back-end through PlatformFacade::Instance. The
 * placeholders finish their work before returning, so their callbacks run inside the caller's own
 * call. Authenticate sits above whichever back-end was made and turns its two plain callbacks into
 * one result value.
 */
#include "Tamber/Tools/NativeServices.h"

#include <filesystem>
#include <fstream>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Application.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Tools/Guarded.h"

namespace Kovrin::Tamber::Tools {

namespace Internal {

namespace {
const Engine::TypeRegistrar<BaseNativeGallery> galleryType{"Kovrin.Tamber.Tools.Internal.BaseNativeGallery",
                                                           "Tamber"};
const Engine::TypeRegistrar<NativeGalleryPlaceholder, BaseNativeGallery> galleryPlaceholderType{
    "Kovrin.Tamber.Tools.Internal.NativeGalleryPlaceholder", "Tamber"};
// Objects in this anonymous namespace are built from top to bottom, so the registrars of both
// types named here are constructed before the entry.
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry nativeGalleryService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::NativeGallery, Engine::TypeOf<BaseNativeGallery>(),
    Engine::TypeOf<NativeGalleryPlaceholder>()};
const Engine::TypeRegistrar<BaseInAppRating> ratingType{"Kovrin.Tamber.Tools.Internal.BaseInAppRating", "Tamber"};
const Engine::TypeRegistrar<InAppRatingPlaceholder, BaseInAppRating> ratingPlaceholderType{
    "Kovrin.Tamber.Tools.Internal.InAppRatingPlaceholder", "Tamber"};
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry inAppRatingService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::InAppRating, Engine::TypeOf<BaseInAppRating>(),
    Engine::TypeOf<InAppRatingPlaceholder>()};
const Engine::TypeRegistrar<BaseGameCenterManager> gameCenterType{
    "Kovrin.Tamber.Tools.Internal.BaseGameCenterManager", "Tamber"};
const Engine::TypeRegistrar<GameCenterManagerPlaceholder, BaseGameCenterManager> gameCenterPlaceholderType{
    "Kovrin.Tamber.Tools.Internal.GameCenterManagerPlaceholder", "Tamber"};
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry gameCenterManagerService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::GameCenterManager, Engine::TypeOf<BaseGameCenterManager>(),
    Engine::TypeOf<GameCenterManagerPlaceholder>()};
// PlatformFacade keeps one slot per base type, so each facade needs a reset of its own.
const Core::StaticStateReset galleryReset{&NativeGallery::ResetForTesting};
const Core::StaticStateReset ratingReset{&InAppRating::ResetForTesting};
const Core::StaticStateReset gameCenterReset{&GameCenterManager::ResetForTesting};
}  // namespace

bool NativeGalleryPlaceholder::IsPlainFileName(std::string_view name) {
    // These three names would lead to the folder itself or its parent instead of a file in it.
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and
        // count as control characters. With it, "é.png" passes while "a/b.png" fails.
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    return true;
}

std::optional<std::string> NativeGalleryPlaceholder::SaveImageToGallery(const std::vector<std::uint8_t>& imageBytes,
                                                                        std::size_t, const std::string& imageName) {
    // This has to come before the path is joined: the / operator of std::filesystem drops the left
    // side when the right side is absolute.
    if (!IsPlainFileName(imageName)) {
        Core::Log::Error(Core::Internal::Tag::MEDIA, "Image name is not a plain file name: " + imageName);
        return std::nullopt;
    }
    const std::filesystem::path folder = std::filesystem::path(Engine::Application::PersistentDataPath()) / Folder;
    // An existing folder is fine here; a failure to create one throws filesystem_error to the
    // caller.
    std::filesystem::create_directories(folder);
    // Truncation makes a second save under the same name replace the first image.
    std::ofstream file(folder / imageName, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(imageBytes.data()), static_cast<std::streamsize>(imageBytes.size()));
    return std::nullopt;
}

void InAppRatingPlaceholder::Request(std::function<void(bool)> callback) {
    Core::Log::Info(Core::Internal::Tag::RATING, "Requested to show in-app rating.");
    // No review flow here: the flow did not succeed.
    GuardedCall<bool>(callback, "Request", false);
}

void GameCenterManagerPlaceholder::AuthenticateInternal(std::function<void()> successCallback,
                                                        std::function<void()>) {
    // The placeholder's IsAuthenticated stays false, so every Authenticate call through it comes
    // here again and answers Success, not AlreadyAuthenticated.
    GuardedCall<>(successCallback, "AuthenticateInternal");
}

}  // namespace Internal

void GameCenterManager::Authenticate(std::function<void(GameCenterAuthResult)> callback) {
    Internal::BaseGameCenterManager& manager = Instance();
    if (manager.IsAuthenticated()) {
        Internal::GuardedCall<GameCenterAuthResult>(callback, "Authenticate", GameCenterAuthResult::AlreadyAuthenticated);
        return;
    }
    // Each lambda holds its own copy of the callback, so a back-end may answer after Authenticate
    // has returned.
    manager.AuthenticateInternal(
        [callback] { Internal::GuardedCall<GameCenterAuthResult>(callback, "Authenticate", GameCenterAuthResult::Success); },
        [callback] { Internal::GuardedCall<GameCenterAuthResult>(callback, "Authenticate", GameCenterAuthResult::Fail); });
}

}  // namespace Kovrin::Tamber::Tools
