#pragma once
// How the ad flow finds a mediation's manager by name. A mediation name ("max") gives the module name N ("Max":
// first character upper-cased, the rest lower-cased), the manager type name
// "Kovrin.Tamber.Monetization.Internal.<N>.<N>AdManager" and its lookup text, which adds the module
// ", Tamber.Mediation.<N>.Core, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null". Manager classes are
// registered explicitly under those names (with IAdManager as their declared kind) from the composition root;
// FindManagerType answers a type only when the lookup text resolves and the type is an IAdManager.
//
//   Mediation::RegisterManagerType<MaxAdManager>("max");

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Ads/Ads.h"
#include "Tamber/Ads/AdManager.h"

namespace Kovrin::Tamber::Monetization::Mediation {

std::string ModuleName(std::string_view mediation);
std::string ManagerTypeName(std::string_view mediation);
std::string ManagerModule(std::string_view mediation);
std::string ManagerLookupText(std::string_view mediation);

// The registered manager type of a mediation; null when the name does not resolve or is not an IAdManager.
const Engine::TypeInfo* FindManagerType(std::string_view mediation);

// Registers T under the mediation's names and offers it to the ad flow, which creates it by that name: with
// `make` when given (a manager on other interpreters), else with T's parameterless constructor. Registering again
// replaces the factory.
template <class T>
void RegisterManagerType(std::string_view mediation, std::function<std::unique_ptr<T>()> make = nullptr) {
    static_assert(std::is_base_of_v<Internal::IAdManager, T>, "a mediation manager is an IAdManager");
    static const Engine::TypeRegistrar<T, Internal::IAdManager> registrar{ManagerTypeName(mediation),
                                                                          ManagerModule(mediation)};
    if (!make) make = [] { return std::make_unique<T>(); };
    const std::string name(mediation);
    Ads::RegisterAdManagerType(ModuleName(mediation),
                               [name, make = std::move(make)]() -> std::unique_ptr<Internal::IAdManager> {
                                   if (FindManagerType(name) != &Engine::TypeOf<T>()) return nullptr;
                                   return make();
                               });
}

}  // namespace Kovrin::Tamber::Monetization::Mediation
