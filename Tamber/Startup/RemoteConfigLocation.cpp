// The remote configuration's conditions read the stored geolocation and the precise-locale region through the build's
// condition source, and the device classifier reads its remote record through its hook. The modules do not know
// each other (the platform features stand below the remote configuration); the start-up module links them all, so
// the connections are made here, before main.

#include "Tamber/OnlineServices/GeoLocation.h"
#include "Tamber/RemoteConfig/ConditionSource.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Tools/DeviceClassifier.h"
#include "Tamber/Tools/PreciseLocale.h"

namespace Kovrin::Tamber::Core {

namespace {

struct ConnectLocation {
    ConnectLocation() {
        BuildConditionSource::LocationConfident = &Tools::GeoLocation::IsConfident;
        BuildConditionSource::LocationCountryCode = [] { return Tools::GeoLocation::GetLocationData().CountryCode; };
        BuildConditionSource::Region = [] { return Tools::PreciseLocale::GetRegion(); };
        using Tools::DeviceClassificationConfig;
        DeviceClassificationConfig::RemoteRecord = [] {
            return RemoteConfigManager::GetJsonClass<DeviceClassificationConfig>(DeviceClassificationConfig::RemoteKey,
                                                                                 {});
        };
    }
} const connectLocation;

}  // namespace

}  // namespace Kovrin::Tamber::Core
