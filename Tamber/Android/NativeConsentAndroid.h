#pragma once
// Consent and the advertising id on Android, and the game-center sign-in, which Android does not have.
//
// NativeConsentAndroid: tracking is always Authorized; GetAdIdAsync reads the advertising-id client's info for the
// activity and always calls back exactly once: (id, true, "") normally, ("", false, "limit ad tracking") when the
// user limited ad tracking, ("", false, <exception text>) when the read throws. OpenSettings opens the app's system
// settings page. Every other answer is the base's.
//
// GameCenterManagerAndroid: never signed in, and a sign-in answers its fail callback (the facade answers Fail), so
// a caller is never told it signed in when it did not. Main thread only.

#include "Tamber/Privacy/NativeConsentManager.h"
#include "Tamber/Tools/NativeServices.h"

namespace Kovrin::Tamber::Privacy::Internal {

class NativeConsentAndroid : public BaseNativeConsent {
public:
    static constexpr const char* ClassName = "Kovrin.Tamber.Privacy.Internal.NativeConsentAndroid";
    static constexpr const char* AdIdClientClass = "com.google.android.gms.ads.identifier.AdvertisingIdClient";
    static constexpr const char* LimitAdTrackingError = "limit ad tracking";

    AuthorizationStatus GetAuthorizationStatus() override { return AuthorizationStatus::Authorized; }
    void GetAdIdAsync(AdIdCallback callback) override;
    void OpenSettings() override;
};

}  // namespace Kovrin::Tamber::Privacy::Internal

namespace Kovrin::Tamber::Tools::Internal {

class GameCenterManagerAndroid : public BaseGameCenterManager {
public:
    static constexpr const char* ClassName = "Kovrin.Tamber.Tools.Internal.GameCenterManagerAndroid";

    void AuthenticateInternal(std::function<void()> successCallback, std::function<void()> failCallback) override;
    bool IsAuthenticated() override { return false; }
};

}  // namespace Kovrin::Tamber::Tools::Internal
