#include "Tamber/Core/ReflectionHelper.h"

#include "Engine/Core/Build.h"
#include "Engine/Core/Exceptions.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/PlatformProviders.h"
#include "Tamber/Neighbours/Ads.h"
#include "Tamber/Neighbours/Analytics.h"
#include "Tamber/Neighbours/AppShell.h"
#include "Tamber/Neighbours/HelpCenter.h"
#include "Tamber/Neighbours/OnlineServices.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {
const Engine::TypeRegistrar<BaseAssemblyLocator> baseLocatorType{"Kovrin.Tamber.Core.Internal.BaseAssemblyLocator",
                                                                  "Tamber"};
const Engine::TypeRegistrar<AssemblyLocatorPlaceholder, BaseAssemblyLocator> placeholderLocatorType{
    "Kovrin.Tamber.Core.Internal.AssemblyLocatorPlaceholder", "Tamber"};

template <class T>
const Engine::TypeInfo& Type() {
    return Engine::TypeOf<T>();
}
}  // namespace

const Engine::TypeInfo& BaseAssemblyLocator::NativeConsent() const { return Type<NativeConsentPlaceholder>(); }
const Engine::TypeInfo& BaseAssemblyLocator::AutoRotationDetector() const {
    return Type<AutoRotationDetectorPlaceholder>();
}
const Engine::TypeInfo& BaseAssemblyLocator::CountryTierTracker() const {
    return Type<CountryTierTrackerPlaceholder>();
}
const Engine::TypeInfo& BaseAssemblyLocator::InAppRating() const { return Type<InAppRatingPlaceholder>(); }
const Engine::TypeInfo& BaseAssemblyLocator::Log() const { return Type<LogPlaceholder>(); }
const Engine::TypeInfo& BaseAssemblyLocator::MailSender() const { return Type<MailSenderPlaceholder>(); }
const Engine::TypeInfo& BaseAssemblyLocator::CallbackHost() const { return Type<CallbackHostPlaceholder>(); }
const Engine::TypeInfo& BaseAssemblyLocator::NativeData() const { return Type<NativeDataPlaceholder>(); }
const Engine::TypeInfo& BaseAssemblyLocator::NativeConsentBeggar() const {
    return Type<NativeConsentBeggarPlaceholder>();
}
const Engine::TypeInfo& BaseAssemblyLocator::NativePopup() const { return Type<NativePopupPlaceholder>(); }
const Engine::TypeInfo& BaseAssemblyLocator::DeviceClassifier() const { return Type<DeviceClassifierPlaceholder>(); }
const Engine::TypeInfo& BaseAssemblyLocator::NotificationManager() const {
    return Type<NotificationManagerPlaceholder>();
}
const Engine::TypeInfo& BaseAssemblyLocator::GdprManager() const { return Type<GdprManagerPlaceholder>(); }
const Engine::TypeInfo& BaseAssemblyLocator::BottomAreaBlocker() const {
    return Type<BottomAreaBlockerPlaceholder>();
}
const Engine::TypeInfo& BaseAssemblyLocator::BaseUserIdentification() const {
    return Type<UserIdentificationPlaceholder>();
}
const Engine::TypeInfo& BaseAssemblyLocator::BaseUserDataSynchronizer() const {
    return Type<UserDataSynchronizerPlaceholder>();
}
const Engine::TypeInfo& BaseAssemblyLocator::NativeGallery() const { return Type<NativeGalleryPlaceholder>(); }
const Engine::TypeInfo& BaseAssemblyLocator::PreciseLocale() const { return Type<PreciseLocalePlaceholder>(); }
const Engine::TypeInfo& BaseAssemblyLocator::SocialMediaManager() const {
    return Type<SocialMediaManagerPlaceholder>();
}
const Engine::TypeInfo& BaseAssemblyLocator::CrossPromotionManager() const {
    return Type<CrossPromotionManagerPlaceholder>();
}
const Engine::TypeInfo& BaseAssemblyLocator::GameCenterManager() const {
    return Type<GameCenterManagerPlaceholder>();
}
const Engine::TypeInfo& BaseAssemblyLocator::QuickActionManager() const {
    return Type<QuickActionManagerPlaceholder>();
}
const Engine::TypeInfo& BaseAssemblyLocator::BatteryTelemetryProvider() const {
    return Type<BatteryTelemetryProviderPlaceholder>();
}
const Engine::TypeInfo& BaseAssemblyLocator::CpuUtilizationProvider() const {
    return Type<CpuUtilizationProviderPlaceholder>();
}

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
        default:
            return "Placeholder";
    }
}

std::shared_ptr<BaseAssemblyLocator> ReflectionHelper::CreateAssemblyLocator(std::string_view platformSuffix) {
    const std::string className = "Kovrin.Tamber.Core.Internal.AssemblyLocator" + std::string(platformSuffix);
    const std::string qualified = className + ", Tamber." + std::string(platformSuffix) +
                                  ", Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().FindByName(qualified);
    if (!type) type = Engine::TypeRegistry::Instance().FindByName(className);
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
