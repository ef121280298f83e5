/*
 * Shares text or a PNG by building an Android Intent through the Java bridge and starting a
 * chooser from the current activity. An image goes through the gallery first, because the intent
 * carries an address and not the bytes; savedImages lets a name that was saved before skip that
 * step. The gallery class turns a null activity or a null Java result into an empty optional,
 * which Share takes as a failed save.
 */
#include "Tamber/Android/SocialMediaManagerAndroid.h"

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Android/NativeBridgeAndroid.h"
#include "Tamber/Core/Log.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {

constexpr const char* IntentClass = "android.content.Intent";

const Engine::TypeRegistrar<SocialMediaManagerAndroid, BaseSocialMediaManager> shareType{
    SocialMediaManagerAndroid::ClassName, "Tamber.Android"};
const Engine::TypeRegistrar<Tools::Internal::NativeGalleryAndroid, Tools::Internal::BaseNativeGallery> galleryType{
    Tools::Internal::NativeGalleryAndroid::ClassName, "Tamber.Android"};

// The chooser is itself an Intent that wraps the given one, so it is the chooser that
// startActivity receives.
void StartChooser(const Java::JObject& intent, const std::string& title) {
    const auto chooser =
        NativeBridgeAndroid::CallStaticMethod<Java::JObject>(IntentClass, "createChooser", {intent.Value(), title});
    NativeBridgeAndroid::CurrentActivity().Call("startActivity", {chooser.Value()});
}

}  // namespace

void SocialMediaManagerAndroid::Share(const std::string& text) {
    const Java::JClass intentClass(IntentClass);
    const Java::JObject intent = Java::JObject::New(IntentClass);
    // Intent setters return the Intent they were called on, hence the JObject result type; the
    // object is changed in place, so the returned reference can be dropped.
    intent.Call<Java::JObject>("setAction", {intentClass.GetStatic<std::string>("ACTION_SEND")});
    intent.Call<Java::JObject>("setType", {std::string("text/plain")});
    intent.Call<Java::JObject>("putExtra", {intentClass.GetStatic<std::string>("EXTRA_TEXT"), text});
    StartChooser(intent, "Share to");
}

void SocialMediaManagerAndroid::Share(const std::vector<std::uint8_t>& png, const std::string& imageName) {
    std::string address;
    // The lookup goes by name alone: when the name is in the map, the png argument is not read.
    if (const auto saved = savedImages.find(imageName); saved != savedImages.end()) {
        address = saved->second;
    } else {
        address = Tools::NativeGallery::SaveImageToGallery(png, png.size(), imageName).value_or(std::string());
    }
    // A failed save leaves before the map is written, so the next share under that name tries the
    // gallery again.
    if (address.empty()) {
        Log::Error("MEDIA", "Failed to save image to gallery");
        return;
    }
    savedImages[imageName] = address;

    const Java::JClass intentClass(IntentClass);
    const Java::JObject intent = Java::JObject::New(IntentClass);
    intent.Call<Java::JObject>("setAction", {intentClass.GetStatic<std::string>("ACTION_SEND")});
    intent.Call<Java::JObject>("setType", {std::string("image/png")});
    // EXTRA_STREAM takes a Uri object, so the address text is parsed back into one.
    const auto uri = NativeBridgeAndroid::CallStaticMethod<Java::JObject>("android.net.Uri", "parse", {address});
    intent.Call<Java::JObject>("putExtra", {intentClass.GetStatic<std::string>("EXTRA_STREAM"), uri.Value()});
    // Read access only: the receiving app must not be able to change or delete the gallery entry.
    intent.Call<Java::JObject>("addFlags", {intentClass.GetStatic<std::int32_t>("FLAG_GRANT_READ_URI_PERMISSION")});
    StartChooser(intent, "Share Image");
}

}  // namespace Kovrin::Tamber::Core::Internal

namespace Kovrin::Tamber::Tools::Internal {

std::optional<std::string> NativeGalleryAndroid::SaveImageToGallery(const std::vector<std::uint8_t>& imageBytes,
                                                                    std::size_t /*length*/,
                                                                    const std::string& imageName) {
    using Core::Internal::NativeBridgeAndroid;
    const Java::JObject& activity = NativeBridgeAndroid::CurrentActivity();
    if (activity.IsNull()) return std::nullopt;
    const auto saved = NativeBridgeAndroid::CallStaticMethod<Java::JObject>(
        JavaClass, "saveImageToGallery", {activity.Value(), Java::JBytes(imageBytes), imageName});
    if (saved.IsNull()) return std::nullopt;
    // The text form can be kept in a map without holding a Java object.
    return saved.Call<std::string>("toString");
}

}  // namespace Kovrin::Tamber::Tools::Internal
