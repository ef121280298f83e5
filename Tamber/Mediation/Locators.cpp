/*
 * Registers the two interpreter contracts, their placeholders and the locator classes with the
 * engine's type registry, then resolves a contract to the type that implements it on the current
 * platform. A platform word goes through FindPlatformLocator to a locator class, MakeLocator
 * creates and initialises it, and a function-local static in each helper keeps that locator for
 * the rest of the process. Later GetServiceType calls are lookups in the locator's map, which Init
 * must have filled first.
 */
#include "Tamber/Mediation/Locators.h"

#include "Engine/Core/Build.h"
#include "Engine/Core/Exceptions.h"

namespace Kovrin::Tamber::Monetization::Internal {

namespace {

constexpr const char* CoreModule = "Tamber.Mediation.Core";
constexpr const char* MaxCoreModule = "Tamber.Mediation.Max.Core";

const Engine::TypeRegistrar<BaseAmazonInterpreter> amazonContract{
    "Kovrin.Tamber.Monetization.Internal.BaseAmazonInterpreter", CoreModule, Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<AmazonInterpreterPlaceholder, BaseAmazonInterpreter> amazonPlaceholder{
    "Kovrin.Tamber.Monetization.Internal.AmazonInterpreterPlaceholder", CoreModule};
const Engine::TypeRegistrar<BaseAssemblyLocator> baseLocator{
    "Kovrin.Tamber.Monetization.Internal.BaseAssemblyLocator", CoreModule};
// The pre-bid prefix plus the word "Placeholder" spells exactly this name, so the short-name
// lookup can find the class. The full name built for that word carries the module
// "Tamber.Mediation.Placeholder", not the Core module given here.
const Engine::TypeRegistrar<AssemblyLocatorPlaceholder, BaseAssemblyLocator> placeholderLocator{
    "Kovrin.Tamber.Monetization.Internal.AssemblyLocatorPlaceholder", CoreModule};
const Engine::TypeRegistrar<Max::BaseMaxInterpreter> maxContract{
    "Kovrin.Tamber.Monetization.Internal.Max.BaseMaxInterpreter", MaxCoreModule, Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<Max::MaxInterpreterPlaceholder, Max::BaseMaxInterpreter> maxPlaceholder{
    "Kovrin.Tamber.Monetization.Internal.Max.MaxInterpreterPlaceholder", MaxCoreModule};
const Engine::TypeRegistrar<Max::BaseAssemblyLocator> maxBaseLocator{
    "Kovrin.Tamber.Monetization.Internal.Max.BaseAssemblyLocator", MaxCoreModule};

using ServiceMap = std::map<const Engine::TypeInfo*, const Engine::TypeInfo*>;

// Keys are compared by address, so a contract is found only through the same TypeInfo object that
// Init stored. The result refers to the TypeInfo itself, not to the map entry, and stays valid if
// the map is rebuilt.
const Engine::TypeInfo& Lookup(const ServiceMap& map, const Engine::TypeInfo& contract) {
    auto it = map.find(&contract);
    if (it == map.end()) {
        throw Engine::KeyNotFoundException("The given key '" + contract.FullName() +
                                           "' was not present in the dictionary.");
    }
    return *it->second;
}

// "Android" on Android, "IOS" on iOS, "Placeholder" elsewhere.
std::string DeviceWord() {
    switch (Engine::BuildInfo::Current().platform) {
        case Engine::RuntimePlatform::Android:
            return "Android";
        case Engine::RuntimePlatform::IPhonePlayer:
            return "IOS";
        default:
            return "Placeholder";
    }
}

// Finds the locator class for the word and makes it, or makes the base locator when there is none.
template <class Locator>
std::shared_ptr<Locator> MakeLocator(std::string_view typePrefix, std::string_view modulePrefix,
                                     std::string_view word) {
    const Engine::TypeInfo* type = FindPlatformLocator(typePrefix, modulePrefix, word);
    std::shared_ptr<Locator> locator = type ? type->CreateAs<Locator>() : std::make_shared<Locator>();
    // Init calls a virtual getter, so it has to run on the finished object: called from the base
    // constructor, it would store the base's placeholder even for a platform locator.
    locator->Init();
    return locator;
}

}  // namespace

const Engine::TypeInfo* FindPlatformLocator(std::string_view typePrefix, std::string_view modulePrefix,
                                            std::string_view word) {
    const std::string shortName = std::string(typePrefix) + std::string(word);
    const std::string fullName = shortName + ", " + std::string(modulePrefix) + std::string(word) +
                                 ", Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
    if (const Engine::TypeInfo* full = registry.FindByName(fullName)) return full;
    return registry.FindByName(shortName);
}

// Assigning the whole map makes a repeated call harmless. The map keeps bare pointers, so an
// override of the getter must return a TypeInfo that outlives the locator.
void BaseAssemblyLocator::Init() { serviceTypes = {{&Engine::TypeOf<BaseAmazonInterpreter>(), &AmazonInterpreter()}}; }

const Engine::TypeInfo& BaseAssemblyLocator::GetServiceType(const Engine::TypeInfo& contract) const {
    return Lookup(serviceTypes, contract);
}

const Engine::TypeInfo& BaseAssemblyLocator::AmazonInterpreter() const {
    return Engine::TypeOf<AmazonInterpreterPlaceholder>();
}

namespace Max {

void BaseAssemblyLocator::Init() { serviceTypes = {{&Engine::TypeOf<BaseMaxInterpreter>(), &MaxInterpreter()}}; }

const Engine::TypeInfo& BaseAssemblyLocator::GetServiceType(const Engine::TypeInfo& contract) const {
    return Lookup(serviceTypes, contract);
}

const Engine::TypeInfo& BaseAssemblyLocator::MaxInterpreter() const {
    return Engine::TypeOf<MaxInterpreterPlaceholder>();
}

// The editor check comes first and hides the device platform; the pre-bid helper has no such
// check, so inside the editor the two helpers can choose different words.
std::string MaxReflectionHelper::PlatformWord() {
    return Engine::BuildInfo::Current().isEditor ? "Editor" : DeviceWord();
}

std::shared_ptr<BaseAssemblyLocator> MaxReflectionHelper::CreateAssemblyLocator(std::string_view word) {
    return MakeLocator<BaseAssemblyLocator>(LocatorPrefix, ModulePrefix, word);
}

BaseAssemblyLocator& MaxReflectionHelper::AssemblyLocator() {
    // The word is read only when this static is first initialised. C++ makes that initialisation
    // thread-safe, and if it throws, the next call tries again.
    static const std::shared_ptr<BaseAssemblyLocator> locator = CreateAssemblyLocator(PlatformWord());
    return *locator;
}

const Engine::TypeInfo& MaxReflectionHelper::GetServiceType(const Engine::TypeInfo& contract) {
    return AssemblyLocator().GetServiceType(contract);
}

}  // namespace Max

}  // namespace Kovrin::Tamber::Monetization::Internal

namespace Kovrin::Tamber::Monetization {

std::string MediationModuleReflectionHelper::PlatformWord() { return Internal::DeviceWord(); }

std::shared_ptr<Internal::BaseAssemblyLocator> MediationModuleReflectionHelper::CreateAssemblyLocator(
    std::string_view word) {
    return Internal::MakeLocator<Internal::BaseAssemblyLocator>(LocatorPrefix, ModulePrefix, word);
}

Internal::BaseAssemblyLocator& MediationModuleReflectionHelper::AssemblyLocator() {
    static const std::shared_ptr<Internal::BaseAssemblyLocator> locator = CreateAssemblyLocator(PlatformWord());
    return *locator;
}

const Engine::TypeInfo& MediationModuleReflectionHelper::GetServiceType(const Engine::TypeInfo& contract) {
    return AssemblyLocator().GetServiceType(contract);
}

}  // namespace Kovrin::Tamber::Monetization
