#pragma once
// The analytics neighbours the SDK core calls that are not built yet, beside the names of the analytics facade the
// core uses. Stand-in behaviour: the Init steps below do nothing, except CountryTierTracker::Init, which makes its
// platform implementation (a placeholder that does nothing).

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


namespace Internal {

// The country-tier service of the platform.
TAMBER_PLATFORM_SERVICE(BaseCountryTierTracker, CountryTierTrackerPlaceholder);

}  // namespace Internal

class CountryTierTracker {
public:
    // Makes the platform implementation and keeps it.
    static void Init();

private:
    static inline std::shared_ptr<Internal::BaseCountryTierTracker> _instance;
};

}  // namespace Kovrin::Tamber::Core
