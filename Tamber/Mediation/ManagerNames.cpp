/*
 * Derives a mediation manager's type name, module and lookup text from one normalised name, so
 * registration and lookup agree whatever the letter case.
 */
#include "Tamber/Mediation/ManagerNames.h"

namespace Kovrin::Tamber::Monetization::Mediation {

std::string ModuleName(std::string_view mediation) { return Ads::NormaliseName(mediation); }

std::string ManagerTypeName(std::string_view mediation) {
    const std::string n = ModuleName(mediation);
    return "Kovrin.Tamber.Monetization.Internal." + n + "." + n + "AdManager";
}

std::string ManagerModule(std::string_view mediation) { return "Tamber.Mediation." + ModuleName(mediation) + ".Core"; }

// "max" gives "Kovrin.Tamber.Monetization.Internal.Max.MaxAdManager, Tamber.Mediation.Max.Core"
// followed by the fixed version suffix.
std::string ManagerLookupText(std::string_view mediation) {
    return ManagerTypeName(mediation) + ", " + ManagerModule(mediation) +
           ", Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
}

const Engine::TypeInfo* FindManagerType(std::string_view mediation) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().FindByName(ManagerLookupText(mediation));
    // A type of another kind counts as not found.
    if (!type || !type->IsAssignableTo(Engine::TypeOf<Internal::IAdManager>())) return nullptr;
    return type;
}

}  // namespace Kovrin::Tamber::Monetization::Mediation
