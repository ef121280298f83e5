/*
 * Answers each platform-service query by looking up a full class name in the engine's type
 * registry and falling back to the base locator's type. The name table and the list of generated
 * overrides are tied together only by index, so they have to change together. Nothing is cached:
 * each query searches the registry again.
 */
#include "Tamber/Android/AssemblyLocatorAndroid.h"

#include "Engine/Core/TypeRegistry.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {

const Engine::TypeRegistrar<AssemblyLocatorAndroid, BaseAssemblyLocator> androidLocatorType{
    AssemblyLocatorAndroid::ClassName, AssemblyLocatorAndroid::ModuleName};

// Returns a reference to the registry's entry or to the caller's fallback, so a fallback must
// outlive the use of the result.
const Engine::TypeInfo& Linked(const char* name, const Engine::TypeInfo& fallback) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().FindByName(name);
    return type ? *type : fallback;
}

}  // namespace

// Position is the contract here: entry 2 serves InAppRating() because the list below passes 2. A
// name inserted in the middle shifts the later services to the wrong class without a compile
// error, and a name removed without lowering the size leaves a null pointer at the end.
const std::array<const char*, 21> AssemblyLocatorAndroid::AndroidTypeNames = {
    "Kovrin.Tamber.Privacy.Internal.NativeConsentAndroid",
    "Kovrin.Tamber.Core.Internal.AutoRotationDetectorAndroid",
    "Kovrin.Tamber.Tools.Internal.InAppRatingAndroid",
    "Kovrin.Tamber.Support.Internal.MailSenderAndroid",
    "Kovrin.Tamber.Tools.Internal.NativeDataAndroid",
    "Kovrin.Tamber.Privacy.Internal.NativeConsentBeggarAndroid",
    "Kovrin.Tamber.Tools.Internal.NativePopupAndroid",
    "Kovrin.Tamber.Tools.Internal.DeviceClassifierAndroid",
    "Kovrin.Tamber.Tools.Internal.NotificationManagerAndroid",
    "Kovrin.Tamber.Privacy.Internal.GdprManagerAndroid",
    "Kovrin.Tamber.Core.Internal.BottomAreaBlockerAndroid",
    "Kovrin.Tamber.Core.Internal.UserIdentificationAndroid",
    "Kovrin.Tamber.Core.Internal.UserDataSynchronizerAndroid",
    "Kovrin.Tamber.Tools.Internal.NativeGalleryAndroid",
    "Kovrin.Tamber.Tools.Internal.PreciseLocaleAndroid",
    "Kovrin.Tamber.Core.Internal.SocialMediaManagerAndroid",
    "Kovrin.Tamber.Tools.Internal.CrossPromotionManagerAndroid",
    "Kovrin.Tamber.Tools.Internal.GameCenterManagerAndroid",
    "Kovrin.Tamber.Tools.Internal.QuickActionManagerAndroid",
    "Kovrin.Tamber.Core.Internal.BatteryTelemetryProviderAndroid",
    "Kovrin.Tamber.Core.Internal.CpuUtilizationProviderAndroid",
};

// The qualified base call bypasses virtual dispatch; a plain Property() would call this same
// override and recurse without end. It is an argument, so the base's answer is computed even when
// the Android class is found.
#define ANDROID_ANSWER(Property, Index)                                                    \
    const Engine::TypeInfo& AssemblyLocatorAndroid::Property() const {                     \
        return Linked(AndroidTypeNames[Index], BaseAssemblyLocator::Property());           \
    }
ANDROID_ANSWER(NativeConsent, 0)
ANDROID_ANSWER(AutoRotationDetector, 1)
ANDROID_ANSWER(InAppRating, 2)
ANDROID_ANSWER(MailSender, 3)
ANDROID_ANSWER(NativeData, 4)
ANDROID_ANSWER(NativeConsentBeggar, 5)
ANDROID_ANSWER(NativePopup, 6)
ANDROID_ANSWER(DeviceClassifier, 7)
ANDROID_ANSWER(NotificationManager, 8)
ANDROID_ANSWER(GdprManager, 9)
ANDROID_ANSWER(BottomAreaBlocker, 10)
ANDROID_ANSWER(BaseUserIdentification, 11)
ANDROID_ANSWER(BaseUserDataSynchronizer, 12)
ANDROID_ANSWER(NativeGallery, 13)
ANDROID_ANSWER(PreciseLocale, 14)
ANDROID_ANSWER(SocialMediaManager, 15)
ANDROID_ANSWER(CrossPromotionManager, 16)
ANDROID_ANSWER(GameCenterManager, 17)
ANDROID_ANSWER(QuickActionManager, 18)
ANDROID_ANSWER(BatteryTelemetryProvider, 19)
ANDROID_ANSWER(CpuUtilizationProvider, 20)
#undef ANDROID_ANSWER

}  // namespace Kovrin::Tamber::Core::Internal
