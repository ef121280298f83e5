#pragma once
// The names of the analytics services the SDK core uses, forwarded from the analytics module (the facade, event
// rates, the attribution and social facades, the country-tier tracker).

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/AttributionFacades.h"
#include "Tamber/Analytics/CountryTierTracker.h"
#include "Tamber/Analytics/EventRate.h"
#include "Tamber/Analytics/ServiceStartup.h"
#include "Tamber/Neighbours/PlatformService.h"

namespace Kovrin::Tamber::Core {

// The analytics facade and what the SDK core names of it live in the analytics module.
using GameData::Analytics;
using GameData::AnalyticsDependentStartup;
using GameData::AppsFlyer;
using GameData::EventParam;
using GameData::FacebookSDK;
using GameData::Internal::EventRate;

}  // namespace Kovrin::Tamber::Core
