/*
 * Registers the country-tier base type and its placeholder by name during static initialisation,
 * before Init asks the service lookup for an implementation.
 */
#include "Tamber/Neighbours/Analytics.h"

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Core/Tag.h"

namespace Kovrin::Tamber::Core {

namespace {
const Engine::TypeRegistrar<Internal::BaseCountryTierTracker> baseCountryTierType{
    "Kovrin.Tamber.Core.Internal.BaseCountryTierTracker", "Tamber"};
const Engine::TypeRegistrar<Internal::CountryTierTrackerPlaceholder, Internal::BaseCountryTierTracker>
    countryTierType{"Kovrin.Tamber.Core.Internal.CountryTierTrackerPlaceholder", "Tamber"};
}  // namespace

void CountryTierTracker::Init() {
    // An instance already set is kept, so repeated calls do not replace it.
    if (!_instance) _instance = Internal::ReflectionHelper::GetServiceInstance<Internal::BaseCountryTierTracker>();
}

}  // namespace Kovrin::Tamber::Core
