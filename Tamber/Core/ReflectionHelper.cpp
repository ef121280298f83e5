#include "Tamber/Core/ReflectionHelper.h"

#include "Engine/Core/Build.h"
#include "Engine/Core/Exceptions.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/PlatformProviders.h"
#include "Tamber/BottomArea/BottomAreaBlocker.h"
#include "Tamber/Analytics/CountryTierTracker.h"
#include "Tamber/CrossPromotion/CrossPromotionManager.h"
#include "Tamber/Notifications/NotificationManager.h"
#include "Tamber/Privacy/GdprManager.h"
#include "Tamber/Privacy/NativeConsentBeggar.h"
#include "Tamber/Privacy/NativeConsentManager.h"
#include "Tamber/QuickActions/QuickActionManager.h"
#include "Tamber/Social/SocialMediaManager.h"
#include "Tamber/Tools/DeviceClassifier.h"
#include "Tamber/Tools/NativeData.h"
#include "Tamber/Tools/NativePopup.h"
#include "Tamber/Tools/NativeServices.h"
#include "Tamber/Tools/PreciseLocale.h"
#include "Tamber/HelpCenter/MailSender.h"
#include "Tamber/CloudSync/UserDataSynchronizer.h"
#include "Tamber/UserIdentification/UserIdentification.h"

namespace Kovrin::Tamber::Core::Internal {

using Support::Internal::BaseMailSender;
using Privacy::Internal::BaseGdprManager;
using Privacy::Internal::BaseNativeConsent;
using Privacy::Internal::BaseNativeConsentBeggar;
using Tools::Internal::BaseCrossPromotionManager;
using Tools::Internal::BaseDeviceClassifier;
using Tools::Internal::BaseGameCenterManager;
using Tools::Internal::BaseInAppRating;
using Tools::Internal::BaseNativeData;
using Tools::Internal::BaseNativeGallery;
using Tools::Internal::BaseNativePopup;
using Tools::Internal::BaseNotificationManager;
using Tools::Internal::BasePreciseLocale;
using Tools::Internal::BaseQuickActionManager;
using ::BaseUserIdentification;
using Core::BaseUserDataSynchronizer;

namespace {
// The module of the SDK core, where the placeholder locator lives.
constexpr const char* CoreModule = "Tamber";

const Engine::TypeRegistrar<BaseAssemblyLocator> baseLocatorType{"Kovrin.Tamber.Core.Internal.BaseAssemblyLocator",
                                                                  CoreModule};
const Engine::TypeRegistrar<AssemblyLocatorPlaceholder, BaseAssemblyLocator> placeholderLocatorType{
    "Kovrin.Tamber.Core.Internal.AssemblyLocatorPlaceholder", CoreModule};

template <class T>
const Engine::TypeInfo& Type() {
    return Engine::TypeOf<T>();
}
}  // namespace

// The base answer of every service: its placeholder. The placeholders of the platform features (Tamber/Tools, which
// builds on this module) are found by name; in a program without that module the answer is the abstract service
// type itself, which cannot be made.
#define NAMED_PLACEHOLDER_ANSWER(Property, Namespace, Placeholder)                                        \
    const Engine::TypeInfo& BaseAssemblyLocator::Property() const {                                       \
        const Engine::TypeInfo* type =                                                                    \
            Engine::TypeRegistry::Instance().FindByName("Kovrin.Tamber." Namespace ".Internal." #Placeholder); \
        return type ? *type : Type<Base##Property>();                                                     \
    }
#define TOOLS_PLACEHOLDER_ANSWER(Property, Placeholder) NAMED_PLACEHOLDER_ANSWER(Property, "Tools", Placeholder)
// The consent services' placeholders (Tamber/Privacy) are found the same way.
#define PRIVACY_PLACEHOLDER_ANSWER(Property, Placeholder) NAMED_PLACEHOLDER_ANSWER(Property, "Privacy", Placeholder)
#define TAMBER_PLACEHOLDER_ANSWER(Property, Placeholder) \
    const Engine::TypeInfo& BaseAssemblyLocator::Property() const { return Type<Placeholder>(); }

PRIVACY_PLACEHOLDER_ANSWER(NativeConsent, NativeConsentPlaceholder)
TAMBER_PLACEHOLDER_ANSWER(AutoRotationDetector, AutoRotationDetectorPlaceholder)
TAMBER_PLACEHOLDER_ANSWER(CountryTierTracker, CountryTierTrackerPlaceholder)
TOOLS_PLACEHOLDER_ANSWER(InAppRating, InAppRatingPlaceholder)
TAMBER_PLACEHOLDER_ANSWER(Log, LogPlaceholder)
NAMED_PLACEHOLDER_ANSWER(MailSender, "Support", MailSenderPlaceholder)
TAMBER_PLACEHOLDER_ANSWER(CallbackHost, CallbackHostPlaceholder)
TOOLS_PLACEHOLDER_ANSWER(NativeData, NativeDataPlaceholder)
PRIVACY_PLACEHOLDER_ANSWER(NativeConsentBeggar, NativeConsentBeggarPlaceholder)
TOOLS_PLACEHOLDER_ANSWER(NativePopup, NativePopupPlaceholder)
TOOLS_PLACEHOLDER_ANSWER(DeviceClassifier, DeviceClassifierPlaceholder)
TOOLS_PLACEHOLDER_ANSWER(NotificationManager, NotificationManagerPlaceholder)
PRIVACY_PLACEHOLDER_ANSWER(GdprManager, GdprManagerPlaceholder)
TAMBER_PLACEHOLDER_ANSWER(BottomAreaBlocker, BottomAreaBlockerPlaceholder)
// The user id's and cloud sync's placeholders (Tamber/UserIdentification, Tamber/CloudSync) are found by their full
// names, as above.
#define FULL_NAMED_PLACEHOLDER_ANSWER(Property, FullName)                                                      \
    const Engine::TypeInfo& BaseAssemblyLocator::Property() const {                                           \
        const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().FindByName(FullName);                 \
        return type ? *type : Type<Internal::Property>();                                                     \
    }
FULL_NAMED_PLACEHOLDER_ANSWER(BaseUserIdentification, "UserIdentificationPlaceholder")
FULL_NAMED_PLACEHOLDER_ANSWER(BaseUserDataSynchronizer, "Kovrin.Tamber.Core.Internal.UserDataSynchronizerPlaceholder")
#undef FULL_NAMED_PLACEHOLDER_ANSWER
TOOLS_PLACEHOLDER_ANSWER(NativeGallery, NativeGalleryPlaceholder)
TOOLS_PLACEHOLDER_ANSWER(PreciseLocale, PreciseLocalePlaceholder)
TAMBER_PLACEHOLDER_ANSWER(SocialMediaManager, SocialMediaManagerPlaceholder)
TOOLS_PLACEHOLDER_ANSWER(CrossPromotionManager, CrossPromotionManagerPlaceholder)
TOOLS_PLACEHOLDER_ANSWER(GameCenterManager, GameCenterManagerPlaceholder)
TOOLS_PLACEHOLDER_ANSWER(QuickActionManager, QuickActionManagerPlaceholder)
TAMBER_PLACEHOLDER_ANSWER(BatteryTelemetryProvider, BatteryTelemetryProviderPlaceholder)
TAMBER_PLACEHOLDER_ANSWER(CpuUtilizationProvider, CpuUtilizationProviderPlaceholder)
#undef TAMBER_PLACEHOLDER_ANSWER
#undef TOOLS_PLACEHOLDER_ANSWER
#undef PRIVACY_PLACEHOLDER_ANSWER
#undef NAMED_PLACEHOLDER_ANSWER

void BaseAssemblyLocator::Init() {
    serviceTypes = {
        {&Type<BaseNativeConsent>(), &NativeConsent()},
        {&Type<BaseAutoRotationDetector>(), &AutoRotationDetector()},
        {&Type<BaseCountryTierTracker>(), &CountryTierTracker()},
        {&Type<BaseInAppRating>(), &InAppRating()},
        {&Type<BaseLog>(), &Log()},
        {&Type<BaseMailSender>(), &MailSender()},
        {&Type<BaseCallbackHost>(), &CallbackHost()},
        {&Type<BaseNativeData>(), &NativeData()},
        {&Type<BaseNativeConsentBeggar>(), &NativeConsentBeggar()},
        {&Type<BaseNativePopup>(), &NativePopup()},
        {&Type<BaseDeviceClassifier>(), &DeviceClassifier()},
        {&Type<BaseNotificationManager>(), &NotificationManager()},
        {&Type<BaseGdprManager>(), &GdprManager()},
        {&Type<BaseBottomAreaBlocker>(), &BottomAreaBlocker()},
        {&Type<Internal::BaseUserIdentification>(), &BaseUserIdentification()},
        {&Type<Internal::BaseUserDataSynchronizer>(), &BaseUserDataSynchronizer()},
        {&Type<BaseNativeGallery>(), &NativeGallery()},
        {&Type<BasePreciseLocale>(), &PreciseLocale()},
        {&Type<BaseSocialMediaManager>(), &SocialMediaManager()},
        {&Type<BaseCrossPromotionManager>(), &CrossPromotionManager()},
        {&Type<BaseGameCenterManager>(), &GameCenterManager()},
        {&Type<BaseQuickActionManager>(), &QuickActionManager()},
        {&Type<BaseBatteryTelemetryProvider>(), &BatteryTelemetryProvider()},
        {&Type<BaseCpuUtilizationProvider>(), &CpuUtilizationProvider()},
    };
}

const Engine::TypeInfo& BaseAssemblyLocator::GetServiceType(const Engine::TypeInfo& baseType) const {
    auto it = serviceTypes.find(&baseType);
    if (it == serviceTypes.end()) {
        throw Engine::KeyNotFoundException("The given key '" + baseType.FullName() +
                                           "' was not present in the dictionary.");
    }
    return *it->second;
}

std::string ReflectionHelper::PlatformSuffix() {
    const Engine::BuildInfo& build = Engine::BuildInfo::Current();
    if (build.isEditor) return "Editor";
    switch (build.platform) {
        case Engine::RuntimePlatform::Android:
            return "Android";
        case Engine::RuntimePlatform::IPhonePlayer:
            return "IOS";
        case Engine::RuntimePlatform::LinuxPlayer:
            // The Linux product's locator, when the program links the module that has it.
            if (Engine::TypeRegistry::Instance().FindByName("Kovrin.Tamber.Core.Internal.AssemblyLocatorLinux, "
                                                            "Tamber.Linux")) {
                return "Linux";
            }
            return "Placeholder";
        default:
            return "Placeholder";
    }
}

std::shared_ptr<BaseAssemblyLocator> ReflectionHelper::CreateAssemblyLocator(std::string_view platformSuffix) {
    const std::string className = "Kovrin.Tamber.Core.Internal.AssemblyLocator" + std::string(platformSuffix);
    const std::string qualified = className + ", Tamber." + std::string(platformSuffix) +
                                  ", Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().FindByName(qualified);
    // The bare name is looked up in the core module only: a class of that name in any other module is not a
    // platform locator.
    if (!type) type = Engine::TypeRegistry::Instance().FindByName(className + ", " + CoreModule);
    if (!type) throw Engine::InvalidOperationException("No platform locator class named '" + className + "'.");
    std::shared_ptr<BaseAssemblyLocator> locator = type->CreateAs<BaseAssemblyLocator>();
    locator->Init();
    return locator;
}

BaseAssemblyLocator& ReflectionHelper::AssemblyLocator() {
    // A failed creation leaves the static unset, so every later call fails the same way.
    static const std::shared_ptr<BaseAssemblyLocator> locator = CreateAssemblyLocator(PlatformSuffix());
    return *locator;
}

const Engine::TypeInfo& ReflectionHelper::GetServiceType(const Engine::TypeInfo& baseType) {
    return AssemblyLocator().GetServiceType(baseType);
}

}  // namespace Kovrin::Tamber::Core::Internal
