#pragma once
// The platform service locator of Android: each SDK platform service maps to its Android implementation class,
// except the country-tier tracker, the logger and the engine-callback host, which keep the base's types. The core
// finds it by the name "Kovrin.Tamber.Core.Internal.AssemblyLocatorAndroid" in the module "Tamber.Android" when the
// platform word is "Android"; on every other platform it is never chosen.
//
// The implementation classes are found by their full names (AndroidTypeNames), so a class of a service that this
// program does not link answers the base's type (its placeholder) instead. The user id and the cloud-sync transport
// of this module are always linked.

#include <array>

#include "Tamber/Core/ReflectionHelper.h"

namespace Kovrin::Tamber::Core::Internal {

class AssemblyLocatorAndroid : public BaseAssemblyLocator {
public:
    static constexpr const char* ClassName = "Kovrin.Tamber.Core.Internal.AssemblyLocatorAndroid";
    static constexpr const char* ModuleName = "Tamber.Android";
    // The full names of the 21 Android implementation classes, in the base's slot order.
    static const std::array<const char*, 21> AndroidTypeNames;

    const Engine::TypeInfo& NativeConsent() const override;
    const Engine::TypeInfo& AutoRotationDetector() const override;
    const Engine::TypeInfo& InAppRating() const override;
    const Engine::TypeInfo& MailSender() const override;
    const Engine::TypeInfo& NativeData() const override;
    const Engine::TypeInfo& NativeConsentBeggar() const override;
    const Engine::TypeInfo& NativePopup() const override;
    const Engine::TypeInfo& DeviceClassifier() const override;
    const Engine::TypeInfo& NotificationManager() const override;
    const Engine::TypeInfo& GdprManager() const override;
    const Engine::TypeInfo& BottomAreaBlocker() const override;
    const Engine::TypeInfo& BaseUserIdentification() const override;
    const Engine::TypeInfo& BaseUserDataSynchronizer() const override;
    const Engine::TypeInfo& NativeGallery() const override;
    const Engine::TypeInfo& PreciseLocale() const override;
    const Engine::TypeInfo& SocialMediaManager() const override;
    const Engine::TypeInfo& CrossPromotionManager() const override;
    const Engine::TypeInfo& GameCenterManager() const override;
    const Engine::TypeInfo& QuickActionManager() const override;
    const Engine::TypeInfo& BatteryTelemetryProvider() const override;
    const Engine::TypeInfo& CpuUtilizationProvider() const override;
};

}  // namespace Kovrin::Tamber::Core::Internal
