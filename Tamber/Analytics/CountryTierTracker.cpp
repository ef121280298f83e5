/*
 * Registers the tracker types and their service entry through static objects as the program loads,
 * grades country codes from a fixed table and keeps the event-sent flag in PlayerPrefs.
 * CountryTierTracker::Init obtains one shared service instance and passes the start on to it.
 */
#include "Tamber/Analytics/CountryTierTracker.h"

#include <array>
#include <utility>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Core/StaticState.h"

namespace Kovrin::Tamber::Core {

namespace {

const Engine::TypeRegistrar<Internal::BaseCountryTierTracker> baseCountryTierType{
    "Kovrin.Tamber.Core.Internal.BaseCountryTierTracker", "Tamber"};
const Engine::TypeRegistrar<Internal::CountryTierTrackerPlaceholder, Internal::BaseCountryTierTracker>
    countryTierType{"Kovrin.Tamber.Core.Internal.CountryTierTrackerPlaceholder", "Tamber"};
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry countryTierTrackerService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::CountryTierTracker,
    Engine::TypeOf<Internal::BaseCountryTierTracker>(), Engine::TypeOf<Internal::CountryTierTrackerPlaceholder>()};
// The reset drops the shared instance, so the next Init asks the locator again.
const StaticStateReset countryTierReset{&CountryTierTracker::ResetForTesting};

constexpr std::array<std::pair<std::string_view, int>, 25> Tiers{{
    {"us", 3},
    {"au", 2}, {"at", 2}, {"ca", 2}, {"de", 2}, {"nz", 2}, {"ch", 2}, {"gb", 2},
    {"be", 1}, {"dk", 1}, {"fi", 1}, {"fr", 1}, {"is", 1}, {"ie", 1}, {"jp", 1}, {"lu", 1}, {"mq", 1},
    {"nl", 1}, {"no", 1}, {"ru", 1}, {"sg", 1}, {"za", 1}, {"kr", 1}, {"se", 1}, {"ae", 1},
}};

}  // namespace

namespace Internal {

std::optional<int> BaseCountryTierTracker::TierOf(std::string_view countryCode) {
    // The comparison is exact and case-sensitive: "de" gives 2, "DE" gives none.
    for (const auto& [code, tier] : Tiers) {
        if (code == countryCode) return tier;
    }
    return std::nullopt;
}

// A key never stored reads as 0, so the event counts as unsent until SetEventSent writes 1.
bool BaseCountryTierTracker::IsEventSent() { return Engine::PlayerPrefs::GetInt(EVENT_SENT_KEY, 0) == 1; }

void BaseCountryTierTracker::SetEventSent() { Engine::PlayerPrefs::SetInt(EVENT_SENT_KEY, 1); }

}  // namespace Internal

void CountryTierTracker::Init() {
    if (!_instance) _instance = Internal::ReflectionHelper::GetServiceInstance<Internal::BaseCountryTierTracker>();
    // The instance is started on each call, not just the first. If the locator gave none, nothing
    // starts and a later Init tries again.
    if (_instance) _instance->Init();
}

}  // namespace Kovrin::Tamber::Core
