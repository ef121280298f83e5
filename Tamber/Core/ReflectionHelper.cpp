/*
 * Resolves an abstract service type to the implementation type to create on the running platform.
 * Services enter a property, an abstract type and a placeholder while the libraries load. The
 * first lookup picks a platform suffix, finds the locator class by name in the type registry,
 * creates it and runs its Init, which asks each entered property for its answer and files it under
 * the abstract type. Later lookups only read that map, so an entry made after Init stays unknown
 * to the locator in use.
 */
#include "Tamber/Core/ReflectionHelper.h"

#include <vector>

#include "Engine/Core/Build.h"
#include "Engine/Core/Exceptions.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {
// The module of the SDK core, where the placeholder locator lives.
constexpr const char* CoreModule = "Tamber";

const Engine::TypeRegistrar<BaseAssemblyLocator> baseLocatorType{"Kovrin.Tamber.Core.Internal.BaseAssemblyLocator",
                                                                  CoreModule};
// CreateAssemblyLocator reaches this class only through this text: the prefix built there plus the
// suffix "Placeholder". A change to the namespace or class name must be made in both places.
const Engine::TypeRegistrar<AssemblyLocatorPlaceholder, BaseAssemblyLocator> placeholderLocatorType{
    "Kovrin.Tamber.Core.Internal.AssemblyLocatorPlaceholder", CoreModule};

// The entries made so far (function-local: entries are made while the libraries load).
std::vector<const PlatformServiceEntry*>& Entries() {
    static std::vector<const PlatformServiceEntry*> entries;
    return entries;
}

// The locator's properties in the order of its table.
constexpr BaseAssemblyLocator::Property Properties[] = {
    &BaseAssemblyLocator::NativeConsent,
    &BaseAssemblyLocator::AutoRotationDetector,
    &BaseAssemblyLocator::CountryTierTracker,
    &BaseAssemblyLocator::InAppRating,
    &BaseAssemblyLocator::Log,
    &BaseAssemblyLocator::MailSender,
    &BaseAssemblyLocator::CallbackHost,
    &BaseAssemblyLocator::NativeData,
    &BaseAssemblyLocator::NativeConsentBeggar,
    &BaseAssemblyLocator::NativePopup,
    &BaseAssemblyLocator::DeviceClassifier,
    &BaseAssemblyLocator::NotificationManager,
    &BaseAssemblyLocator::GdprManager,
    &BaseAssemblyLocator::BottomAreaBlocker,
    &BaseAssemblyLocator::BaseUserIdentification,
    &BaseAssemblyLocator::BaseUserDataSynchronizer,
    &BaseAssemblyLocator::NativeGallery,
    &BaseAssemblyLocator::PreciseLocale,
    &BaseAssemblyLocator::SocialMediaManager,
    &BaseAssemblyLocator::CrossPromotionManager,
    &BaseAssemblyLocator::GameCenterManager,
    &BaseAssemblyLocator::QuickActionManager,
    &BaseAssemblyLocator::BatteryTelemetryProvider,
    &BaseAssemblyLocator::CpuUtilizationProvider,
};

// Init asks only properties that have an entry, so this exception is met when a property without
// one is called directly. The name serves only the message; the entry is found by the property
// itself.
const Engine::TypeInfo& EnteredPlaceholder(BaseAssemblyLocator::Property property, const char* name) {
    const PlatformServiceEntry* entry = PlatformServiceEntry::Find(property);
    if (!entry) {
        throw Engine::InvalidOperationException(std::string("No platform service entered for the locator's ") + name +
                                                ".");
    }
    return *entry->placeholder;
}
}  // namespace

// The list keeps the address of this object, and the object keeps the addresses of both type
// descriptions. An entry must therefore live as long as lookups can happen, which a
// namespace-scope object does and a temporary would not.
PlatformServiceEntry::PlatformServiceEntry(BaseAssemblyLocator::Property property, const Engine::TypeInfo& baseType,
                                           const Engine::TypeInfo& placeholder)
    : property(property), baseType(&baseType), placeholder(&placeholder) {
    Entries().push_back(this);
}

// Searches in the order of entry, so if a property was entered twice the first entry wins and the
// later one has no effect.
const PlatformServiceEntry* PlatformServiceEntry::Find(BaseAssemblyLocator::Property property) {
    for (const PlatformServiceEntry* entry : Entries()) {
        if (entry->property == property) return entry;
    }
    return nullptr;
}

// The base answer of every service: the placeholder its entry names.
#define PLACEHOLDER_ANSWER(Property)                                          \
    const Engine::TypeInfo& BaseAssemblyLocator::Property() const {           \
        return EnteredPlaceholder(&BaseAssemblyLocator::Property, #Property); \
    }
// A new service needs a line here, a declaration in the class and a line in Properties. Without
// the last, Init would never map it, even if its entry exists.
PLACEHOLDER_ANSWER(NativeConsent)
PLACEHOLDER_ANSWER(AutoRotationDetector)
PLACEHOLDER_ANSWER(CountryTierTracker)
PLACEHOLDER_ANSWER(InAppRating)
PLACEHOLDER_ANSWER(Log)
PLACEHOLDER_ANSWER(MailSender)
PLACEHOLDER_ANSWER(CallbackHost)
PLACEHOLDER_ANSWER(NativeData)
PLACEHOLDER_ANSWER(NativeConsentBeggar)
PLACEHOLDER_ANSWER(NativePopup)
PLACEHOLDER_ANSWER(DeviceClassifier)
PLACEHOLDER_ANSWER(NotificationManager)
PLACEHOLDER_ANSWER(GdprManager)
PLACEHOLDER_ANSWER(BottomAreaBlocker)
PLACEHOLDER_ANSWER(BaseUserIdentification)
PLACEHOLDER_ANSWER(BaseUserDataSynchronizer)
PLACEHOLDER_ANSWER(NativeGallery)
PLACEHOLDER_ANSWER(PreciseLocale)
PLACEHOLDER_ANSWER(SocialMediaManager)
PLACEHOLDER_ANSWER(CrossPromotionManager)
PLACEHOLDER_ANSWER(GameCenterManager)
PLACEHOLDER_ANSWER(QuickActionManager)
PLACEHOLDER_ANSWER(BatteryTelemetryProvider)
PLACEHOLDER_ANSWER(CpuUtilizationProvider)
#undef PLACEHOLDER_ANSWER

void BaseAssemblyLocator::Init() {
    // Needed for a repeated Init: emplace leaves an existing key untouched, so old answers would
    // otherwise survive.
    serviceTypes.clear();
    for (Property property : Properties) {
        if (const PlatformServiceEntry* entry = PlatformServiceEntry::Find(property)) {
            // The entry supplies only the key. The call through the member pointer is virtual, so
            // a platform locator's override answers where there is one, and the entered
            // placeholder otherwise.
            serviceTypes.emplace(entry->baseType, &(this->*property)());
        }
    }
}

// Keys are compared by the address of the type description, so the exact abstract type is needed;
// passing an implementation type does not lead back to its service.
const Engine::TypeInfo& BaseAssemblyLocator::GetServiceType(const Engine::TypeInfo& baseType) const {
    auto it = serviceTypes.find(&baseType);
    if (it == serviceTypes.end()) {
        throw Engine::KeyNotFoundException("The given key '" + baseType.FullName() +
                                           "' was not present in the dictionary.");
    }
    return *it->second;
}

// The editor test comes first, so the platform is not consulted there. Only Linux is probed for a
// linked locator: "Editor", "Android" and "IOS" are returned unchecked, and a program without the
// matching class fails later in CreateAssemblyLocator.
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

// For the suffix "Linux" the first name tried is the class AssemblyLocatorLinux in module
// "Tamber.Linux", with version details attached. For "Placeholder" the module "Tamber.Placeholder"
// is tried first, and the second lookup then finds the class registered above in "Tamber".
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
    // Init calls virtual properties, so it runs on the finished object. Called from the base
    // constructor it would reach only the base answers and map each service to its placeholder.
    locator->Init();
    return locator;
}

BaseAssemblyLocator& ReflectionHelper::AssemblyLocator() {
    // A failed creation leaves the static unset, so every later call fails the same way.
    static const std::shared_ptr<BaseAssemblyLocator> locator = CreateAssemblyLocator(PlatformSuffix());
    // The static shares ownership until the program ends, so callers may keep this reference.
    return *locator;
}

const Engine::TypeInfo& ReflectionHelper::GetServiceType(const Engine::TypeInfo& baseType) {
    return AssemblyLocator().GetServiceType(baseType);
}

}  // namespace Kovrin::Tamber::Core::Internal
