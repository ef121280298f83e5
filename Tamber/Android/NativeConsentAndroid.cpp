/*
 * Reads the advertising id through the Java bridge, forwards the settings request to it, and turns
 * down game-center sign-in. GetAdIdAsync collects its outcome in three locals and reports them in
 * one call at the end; despite its name it posts nothing to a queue itself.
 */
#include "Tamber/Android/NativeConsentAndroid.h"

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Android/NativeBridgeAndroid.h"
#include "Tamber/Tools/Guarded.h"

namespace Kovrin::Tamber::Privacy::Internal {

namespace {

using Core::Internal::NativeBridgeAndroid;

const Engine::TypeRegistrar<NativeConsentAndroid, BaseNativeConsent> consentType{NativeConsentAndroid::ClassName,
                                                                                 "Tamber.Android"};
const Engine::TypeRegistrar<Tools::Internal::GameCenterManagerAndroid, Tools::Internal::BaseGameCenterManager>
    gameCenterType{Tools::Internal::GameCenterManagerAndroid::ClassName, "Tamber.Android"};

}  // namespace

void NativeConsentAndroid::GetAdIdAsync(AdIdCallback callback) {
    // These starting values are already the failure answer, so the error paths need to set only
    // the error text.
    std::string id;
    bool tracking = false;
    std::string error;
    try {
        const auto info = NativeBridgeAndroid::CallStaticMethod<Java::JObject>(
            AdIdClientClass, "getAdvertisingIdInfo", {NativeBridgeAndroid::CurrentActivity().Value()});
        if (info.Call<bool>("isLimitAdTrackingEnabled")) {
            error = LimitAdTrackingError;
        } else {
            id = info.Call<std::string>("getId");
            // Set after the id has been read, so a throw from getId leaves tracking false and the
            // id empty.
            tracking = true;
        }
    } catch (const Java::JavaException& exception) {
        // Handlers are tried in order, so the Java one stands before the general one.
        error = exception.Message();
    } catch (const std::exception& exception) {
        error = exception.what();
    }
    // Kept outside the try, so that nothing going wrong in the callback can be taken for a failed
    // read and overwrite the result.
    Tools::Internal::GuardedCall<const std::string&, bool, const std::string&>(callback, "GetAdIdAsync", id, tracking,
                                                                               error);
}

void NativeConsentAndroid::OpenSettings() { NativeBridgeAndroid::OpenSettings(); }

}  // namespace Kovrin::Tamber::Privacy::Internal

namespace Kovrin::Tamber::Tools::Internal {

void GameCenterManagerAndroid::AuthenticateInternal(std::function<void()> /*successCallback*/,
                                                    std::function<void()> failCallback) {
    // The refusal is delivered during the call itself, not posted for later.
    GuardedCall<>(failCallback, "AuthenticateInternal");
}

}  // namespace Kovrin::Tamber::Tools::Internal
