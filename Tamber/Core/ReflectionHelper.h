#pragma once
// The platform service locator. Every abstract platform service type of the SDK maps to the implementation type to
// create on the running platform; the map lives in one locator class per platform, found by name on first use:
// "Kovrin.Tamber.Core.Internal.AssemblyLocator" + the platform suffix, first in the platform's module
// ("Tamber." + suffix), then by the bare name in the core module. On Linux the suffix is "Linux" when the program
// links the Linux product's locator (Tamber/Tools: the precise locale from the C library, placeholders elsewhere),
// else "Placeholder", where every service maps to its placeholder.
//
// The core names no service: each service enters its abstract type and its placeholder beside its own type, at
// namespace scope (PlatformServiceEntry below, as Engine::TypeRegistrar registers a type), so the table of a locator
// holds the services of the libraries the program loads, in the order of the properties below.
//
//   auto data = ReflectionHelper::GetServiceInstance<BaseNativeData>();   // a new instance per call

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"

namespace Kovrin::Tamber::Core::Internal {

class BaseAssemblyLocator {
public:
    // One of the properties below.
    using Property = const Engine::TypeInfo& (BaseAssemblyLocator::*)() const;

    virtual ~BaseAssemblyLocator() = default;

    // Fills serviceTypes from the properties below, one entry per abstract service type entered by a
    // PlatformServiceEntry, in the order of the properties.
    void Init();
    // The implementation type for an abstract service type; KeyNotFoundException for any other type.
    const Engine::TypeInfo& GetServiceType(const Engine::TypeInfo& baseType) const;

    // The implementation type of each service; the base answers the placeholder its PlatformServiceEntry names
    // (InvalidOperationException for a service no loaded library entered).
    virtual const Engine::TypeInfo& NativeConsent() const;
    virtual const Engine::TypeInfo& AutoRotationDetector() const;
    virtual const Engine::TypeInfo& CountryTierTracker() const;
    virtual const Engine::TypeInfo& InAppRating() const;
    virtual const Engine::TypeInfo& Log() const;
    virtual const Engine::TypeInfo& MailSender() const;
    virtual const Engine::TypeInfo& CallbackHost() const;
    virtual const Engine::TypeInfo& NativeData() const;
    virtual const Engine::TypeInfo& NativeConsentBeggar() const;
    virtual const Engine::TypeInfo& NativePopup() const;
    virtual const Engine::TypeInfo& DeviceClassifier() const;
    virtual const Engine::TypeInfo& NotificationManager() const;
    virtual const Engine::TypeInfo& GdprManager() const;
    virtual const Engine::TypeInfo& BottomAreaBlocker() const;
    virtual const Engine::TypeInfo& BaseUserIdentification() const;
    virtual const Engine::TypeInfo& BaseUserDataSynchronizer() const;
    virtual const Engine::TypeInfo& NativeGallery() const;
    virtual const Engine::TypeInfo& PreciseLocale() const;
    virtual const Engine::TypeInfo& SocialMediaManager() const;
    virtual const Engine::TypeInfo& CrossPromotionManager() const;
    virtual const Engine::TypeInfo& GameCenterManager() const;
    virtual const Engine::TypeInfo& QuickActionManager() const;
    virtual const Engine::TypeInfo& BatteryTelemetryProvider() const;
    virtual const Engine::TypeInfo& CpuUtilizationProvider() const;

    // Abstract service type -> implementation type.
    std::map<const Engine::TypeInfo*, const Engine::TypeInfo*> serviceTypes;
};

// A service's entry in the locators' table, made once at namespace scope beside the service's types: the property
// that answers the service, its abstract type (the key callers look up) and its placeholder (the property's base
// answer).
//   const PlatformServiceEntry nativeDataService{&BaseAssemblyLocator::NativeData, Engine::TypeOf<BaseNativeData>(),
//                                                Engine::TypeOf<NativeDataPlaceholder>()};
class PlatformServiceEntry {
public:
    PlatformServiceEntry(BaseAssemblyLocator::Property property, const Engine::TypeInfo& baseType,
                         const Engine::TypeInfo& placeholder);

    // The entry made for a property, or null.
    static const PlatformServiceEntry* Find(BaseAssemblyLocator::Property property);

    BaseAssemblyLocator::Property property;
    const Engine::TypeInfo* baseType;
    const Engine::TypeInfo* placeholder;
};

// Maps every service to its placeholder.
class AssemblyLocatorPlaceholder : public BaseAssemblyLocator {};

class ReflectionHelper {
public:
    // "Editor" inside the engine's editor, else "Android", "IOS", "Linux" (see above), or "Placeholder".
    static std::string PlatformSuffix();
    // The locator in use, made on first use and never replaced. Fails the same way on every call when the
    // platform has no locator class.
    static BaseAssemblyLocator& AssemblyLocator();
    static const Engine::TypeInfo& GetServiceType(const Engine::TypeInfo& baseType);

    // A new instance of the implementation of T, announced in the engine's log as "Instance created: <Name>".
    template <class T>
    static std::shared_ptr<T> GetServiceInstance() {
        const Engine::TypeInfo& implementation = GetServiceType(Engine::TypeOf<T>());
        Engine::Debug::Log("Instance created: " + implementation.Name());
        return implementation.CreateAs<T>();
    }

    // Finds and makes the locator of a platform by its suffix, by the names and in the order described above, and
    // initialises it. InvalidOperationException when neither name is found.
    static std::shared_ptr<BaseAssemblyLocator> CreateAssemblyLocator(std::string_view platformSuffix);
};

}  // namespace Kovrin::Tamber::Core::Internal
