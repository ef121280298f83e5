// The remote configuration's conditions read the stored geolocation through the build's condition source. The two
// modules do not know each other; the start-up module links both, so the connection is made here, before main.

#include "Tamber/OnlineServices/GeoLocation.h"
#include "Tamber/RemoteConfig/ConditionSource.h"

namespace Kovrin::Tamber::Core {

namespace {

struct ConnectLocation {
    ConnectLocation() {
        BuildConditionSource::LocationConfident = &Tools::GeoLocation::IsConfident;
        BuildConditionSource::LocationCountryCode = [] { return Tools::GeoLocation::GetLocationData().CountryCode; };
    }
} const connectLocation;

}  // namespace

}  // namespace Kovrin::Tamber::Core
