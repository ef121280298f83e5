#pragma once
// The app-shell features, native facades and consent, as far as the SDK core calls them until that subsystem is
// built: the platform service types that the platform service locator maps, each with the placeholder that is safe
// everywhere, and the start-up steps and queries of the consent flow.
//
// Stand-in behaviour: the placeholders do nothing; no consent is needed, so the consent hold is never required and
// no consent flow runs (AskConsentAsync starts nothing and returns an empty handle); no store installed the app;
// the Init steps do nothing.

#include "Engine/Runtime/Routine.h"
#include "Tamber/Settings/Store.h"

namespace Kovrin::Tamber::Core {

namespace Internal {

#define TAMBER_PLATFORM_SERVICE(Base, Placeholder) \
    class Base {                                   \
    public:                                        \
        virtual ~Base() = 0;                       \
    };                                             \
    inline Base::~Base() = default;                \
    class Placeholder : public Base {}

TAMBER_PLATFORM_SERVICE(BaseNativeConsent, NativeConsentPlaceholder);
TAMBER_PLATFORM_SERVICE(BaseInAppRating, InAppRatingPlaceholder);
TAMBER_PLATFORM_SERVICE(BaseNativeData, NativeDataPlaceholder);
TAMBER_PLATFORM_SERVICE(BaseNativeConsentBeggar, NativeConsentBeggarPlaceholder);
TAMBER_PLATFORM_SERVICE(BaseNativePopup, NativePopupPlaceholder);
TAMBER_PLATFORM_SERVICE(BaseDeviceClassifier, DeviceClassifierPlaceholder);
TAMBER_PLATFORM_SERVICE(BaseNotificationManager, NotificationManagerPlaceholder);
TAMBER_PLATFORM_SERVICE(BaseGdprManager, GdprManagerPlaceholder);
TAMBER_PLATFORM_SERVICE(BaseNativeGallery, NativeGalleryPlaceholder);
TAMBER_PLATFORM_SERVICE(BasePreciseLocale, PreciseLocalePlaceholder);
TAMBER_PLATFORM_SERVICE(BaseSocialMediaManager, SocialMediaManagerPlaceholder);
TAMBER_PLATFORM_SERVICE(BaseCrossPromotionManager, CrossPromotionManagerPlaceholder);
TAMBER_PLATFORM_SERVICE(BaseGameCenterManager, GameCenterManagerPlaceholder);
TAMBER_PLATFORM_SERVICE(BaseQuickActionManager, QuickActionManagerPlaceholder);

#undef TAMBER_PLATFORM_SERVICE

}  // namespace Internal

// The device class.
enum class DeviceClass : int { Unknown = 0, Tier1 = 1, Tier2 = 2, Tier3 = 3 };

class PrivacyManager {
public:
    static void Init() {}
    // The consent hold: nothing to ask, so never required.
    static bool LoaderHoldRequired() { return false; }
    // True until the first consent request of the run begins.
    static inline bool IsFirstRequest = true;
    static Engine::RoutineHandle AskConsentAsync() { return {}; }
};

struct NativeConsentBeggar {
    static void Init() {}
};
struct Updater {
    static void Init() {}
};
struct QuickActionManager {
    static void Init() {}
};
struct ArcadePromotionManager {
    static void Init() {}
};
struct NotificationManager {
    static void Init() {}
};
struct DeeplinkManager {
    static void Init() {}
};
// The SDK's facade over the platform's device data.
struct NativeData {
    // The store the app was installed from. No store installs this build, so the answer is the build store's
    // default, Unknown.
    static Store InstallSource() { return Store::Unknown; }
};
struct DeviceClassifier {
    static DeviceClass GetDeviceType() { return DeviceClass::Unknown; }
};

}  // namespace Kovrin::Tamber::Core
