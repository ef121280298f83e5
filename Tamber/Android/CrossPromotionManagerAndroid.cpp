/*
 * Starts Java view intents from the shared activity, trying the store app first and the web page
 * second. Both openers let a JavaException escape without logging it, so the choice to fall back,
 * and what gets logged, rests with ShowPopup. IsAppInstalled is independent of that path and
 * shares only the activity with it.
 */
#include "Tamber/Android/CrossPromotionManagerAndroid.h"

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Android/NativeBridgeAndroid.h"
#include "Tamber/Android/NativeDataAndroid.h"
#include "Tamber/Core/Log.h"

namespace Kovrin::Tamber::Tools::Internal {

namespace {

using Core::Internal::NativeBridgeAndroid;

constexpr const char* IntentClass = "android.content.Intent";
constexpr const char* ViewAction = "android.intent.action.VIEW";
constexpr const char* Tag = "CROSSPROMO";

const Engine::TypeRegistrar<CrossPromotionManagerAndroid, BaseCrossPromotionManager> crossPromotionType{
    CrossPromotionManagerAndroid::ClassName, "Tamber.Android"};

Java::JObject ParseUri(const std::string& address) {
    return NativeBridgeAndroid::CallStaticMethod<Java::JObject>("android.net.Uri", "parse", {address});
}

void OpenStoreApp(const std::string& appBundleId) {
    const Java::JObject intent = Java::JObject::New(IntentClass);
    // Naming the package stops any other app that handles market links from taking the intent. If
    // the store app is absent, startActivity throws, which is what sends ShowPopup to the browser.
    intent.Call<Java::JObject>("setPackage", {std::string(CrossPromotionManagerAndroid::StorePackage)});
    intent.Call<Java::JObject>("setAction", {std::string(ViewAction)});
    const Java::JObject uri = ParseUri("market://details?id=" + appBundleId);
    intent.Call<Java::JObject>("setData", {uri.Value()});
    intent.Call<Java::JObject>("setFlags", {NativeBridgeAndroid::FlagActivityNewTask});
    NativeBridgeAndroid::CurrentActivity().Call("startActivity", {intent.Value()});
}

void OpenStoreInBrowser(const std::string& appBundleId) {
    // No package is set on this intent, so whichever app handles web addresses may take it. The id
    // is appended as it stands; package names hold only letters, digits, underscores and dots, so
    // they need no escaping.
    const Java::JObject uri = ParseUri(NativeDataAndroid::StoreWebAddress + "/store/apps/details?id=" + appBundleId);
    const Java::JObject intent = Java::JObject::New(IntentClass, {std::string(ViewAction), uri.Value()});
    intent.Call<Java::JObject>("setFlags", {NativeBridgeAndroid::FlagActivityNewTask});
    NativeBridgeAndroid::CurrentActivity().Call("startActivity", {intent.Value()});
}

}  // namespace

void CrossPromotionManagerAndroid::ShowPopup(const std::string& appBundleId) {
    // The outer try is needed because an exception thrown inside a catch block is not caught by
    // that block's siblings. It also takes non-Java exceptions from the first opener, and those
    // skip the browser attempt.
    try {
        try {
            OpenStoreApp(appBundleId);
        } catch (const Java::JavaException& storeFailure) {
            Core::Log::Error(Tag, "Error launching Play Store app: " + storeFailure.Message());
            try {
                OpenStoreInBrowser(appBundleId);
            } catch (const Java::JavaException& browserFailure) {
                Core::Log::Error(Tag, "Error launching Play Store in browser: " + browserFailure.Message());
            }
        }
    } catch (const std::exception& failure) {
        Core::Log::Error(Tag, std::string("Failed to open Play Store: ") + failure.what());
    }
}

bool CrossPromotionManagerAndroid::IsAppInstalled(const std::string& appBundleId) {
    try {
        const auto packages = NativeBridgeAndroid::CurrentActivity().Call<Java::JObject>("getPackageManager");
        // The returned info is not used: this call throws for an unknown package, so getting past
        // it is the proof. From Android 11 on, an installed package that the manifest does not
        // make visible throws too.
        packages.Call<Java::JObject>("getPackageInfo", {appBundleId, std::int32_t{0}});
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace Kovrin::Tamber::Tools::Internal
