#pragma once
// Finding the platform interpreters. Each of the two helpers (pre-bid and MAX) picks a platform word once per
// process ("Editor" for the MAX helper inside the engine's editor, else "Android", "IOS" or "Placeholder"), then
// looks up its locator class by the full name "<locator prefix><word>, <module prefix><word>, Version=..." and,
// failing that, by the short name "<locator prefix><word>" alone. When neither resolves, the base locator is used,
// so every contract maps to its placeholder. GetServiceInstance makes a new interpreter on every call and writes
// "Instance created: <implementation name>" to the engine's log.
//
//   auto max = Max::MaxReflectionHelper::GetServiceInstance<Max::BaseMaxInterpreter>();

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Mediation/Interpreters.h"

namespace Kovrin::Tamber::Monetization::Internal {

// The pre-bid locator: maps BaseAmazonInterpreter to the platform's implementation.
class BaseAssemblyLocator {
public:
    virtual ~BaseAssemblyLocator() = default;
    // Builds serviceTypes with its single entry, the contract -> the getter's answer.
    void Init();
    // The mapped implementation; KeyNotFoundException for any other type.
    const Engine::TypeInfo& GetServiceType(const Engine::TypeInfo& contract) const;
    // The base answers AmazonInterpreterPlaceholder.
    virtual const Engine::TypeInfo& AmazonInterpreter() const;

    std::map<const Engine::TypeInfo*, const Engine::TypeInfo*> serviceTypes;
};

class AssemblyLocatorPlaceholder : public BaseAssemblyLocator {};

// The full name of a platform locator, then its short name; null when neither is registered.
const Engine::TypeInfo* FindPlatformLocator(std::string_view typePrefix, std::string_view modulePrefix,
                                            std::string_view word);

// Looks up the implementation of T through a helper's locator, announces it and makes a new instance.
template <class T, class Locator>
std::shared_ptr<T> CreateServiceInstance(const Locator& locator) {
    const Engine::TypeInfo& implementation = locator.GetServiceType(Engine::TypeOf<T>());
    Engine::Debug::Log("Instance created: " + implementation.Name());
    return implementation.template CreateAs<T>();
}

}  // namespace Kovrin::Tamber::Monetization::Internal

namespace Kovrin::Tamber::Monetization {

class MediationModuleReflectionHelper {
public:
    static constexpr std::string_view LocatorPrefix = "Kovrin.Tamber.Monetization.Internal.AssemblyLocator";
    static constexpr std::string_view ModulePrefix = "Tamber.Mediation.";

    // "Android", "IOS" or "Placeholder".
    static std::string PlatformWord();
    // The locator for a platform word, found as described above and initialised.
    static std::shared_ptr<Internal::BaseAssemblyLocator> CreateAssemblyLocator(std::string_view word);
    // The process's locator, made on first use.
    static Internal::BaseAssemblyLocator& AssemblyLocator();
    static const Engine::TypeInfo& GetServiceType(const Engine::TypeInfo& contract);
    template <class T>
    static std::shared_ptr<T> GetServiceInstance() {
        return Internal::CreateServiceInstance<T>(AssemblyLocator());
    }
};

}  // namespace Kovrin::Tamber::Monetization

namespace Kovrin::Tamber::Monetization::Internal::Max {

// The MAX locator: maps BaseMaxInterpreter to the platform's implementation. There is no placeholder subclass.
class BaseAssemblyLocator {
public:
    virtual ~BaseAssemblyLocator() = default;
    void Init();
    const Engine::TypeInfo& GetServiceType(const Engine::TypeInfo& contract) const;
    // The base answers MaxInterpreterPlaceholder.
    virtual const Engine::TypeInfo& MaxInterpreter() const;

    std::map<const Engine::TypeInfo*, const Engine::TypeInfo*> serviceTypes;
};

class MaxReflectionHelper {
public:
    static constexpr std::string_view LocatorPrefix = "Kovrin.Tamber.Monetization.Internal.Max.AssemblyLocator";
    static constexpr std::string_view ModulePrefix = "Tamber.Mediation.Max.";

    // "Editor" inside the engine's editor, else "Android", "IOS" or "Placeholder".
    static std::string PlatformWord();
    static std::shared_ptr<BaseAssemblyLocator> CreateAssemblyLocator(std::string_view word);
    static BaseAssemblyLocator& AssemblyLocator();
    static const Engine::TypeInfo& GetServiceType(const Engine::TypeInfo& contract);
    template <class T>
    static std::shared_ptr<T> GetServiceInstance() {
        return CreateServiceInstance<T>(AssemblyLocator());
    }
};

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
