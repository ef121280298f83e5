#pragma once
// The app-shell features, native facades and consent, as far as the SDK core calls them until that subsystem is
// built: the platform service types that the platform service locator maps, each with the placeholder that is safe
// everywhere, and the start-up steps and queries of the consent flow.
//
// Stand-in behaviour: the placeholders do nothing. No consent is needed: PrivacyManager::Init starts the start-up
// hold at once, the consent hold is never required and no consent flow runs (AskConsentAsync starts nothing and
// returns an empty handle). The device facts are the engine's or neutral, and the install source is the build store of
// the settings record; the other Init steps do nothing.

#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Routine.h"
#include "Engine/Runtime/Screen.h"
#include "Tamber/Neighbours/PlatformService.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/Store.h"

namespace Kovrin::Tamber::Core {

namespace Internal {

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

}  // namespace Internal

// The device class.
enum class DeviceClass : int { Unknown = 0, Tier1 = 1, Tier2 = 2, Tier3 = 3 };

class PrivacyManager {
public:
    // Starts the consent services; no native tracking prompt is needed, so the start-up hold starts at once.
    static void Init();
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
// The SDK's facade over the platform's device data: the engine's own facts where it has them, else neutral answers
// (the build store, no installer, a phone without dark mode, nothing measured).
struct NativeData {
    // The store the app was installed from. No platform reports an installer here, so the answer is the base
    // one: the build store of the settings record (Unknown while the record is missing).
    static Store InstallSource() {
        const auto resources = ResourceData::Instance();
        return resources ? resources->BuildStore : Store::Unknown;
    }
    static std::string InstallerPackageName() { return {}; }
    static std::string VersionCode() { return Engine::Application::Version(); }
    static std::string StoreURL() { return {}; }
    static bool IsTablet() { return false; }
    static bool IsDarkModeOn() { return false; }
    static float FontSize() { return 0; }
    static float DisplaySize() { return 0; }
    // The device safe area in screen pixels from the bottom-left corner.
    static Engine::Rect SafeArea() { return Engine::Screen::SafeArea(); }
    static Engine::Vector2Int ScreenSize() { return {Engine::Screen::Width(), Engine::Screen::Height()}; }
    static float PrefsFileSize() { return 0; }
    static float AllPrefsFileSize() { return 0; }
    static int PrefsCount() { return 0; }
    static float AppSize() { return 0; }
    static float DataSize() { return 0; }
    static float CacheSize() { return 0; }
    static float SubstitutePrefsFileSize() { return 0; }
    static int SubstitutePrefsCount() { return 0; }
};
struct PreciseLocale {
    // The device's region code; none is known.
    static std::string GetRegion() { return {}; }
};
struct DeviceClassifier {
    static DeviceClass GetDeviceType() { return DeviceClass::Unknown; }
};

}  // namespace Kovrin::Tamber::Core
