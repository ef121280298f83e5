// The remote configuration's conditions see the geolocation service of the build.

#include <gtest/gtest.h>

#include "Tamber/OnlineServices/GeoLocation.h"
#include "Tamber/RemoteConfig/ConditionSource.h"
#include "tests/tamber_startup/StartupFixture.h"

namespace {

class RemoteConfigLocationTest : public StartupTesting::StartupTest {};

TEST_F(RemoteConfigLocationTest, TheBuildsConditionSourceAnswersFromTheGeolocationService) {
    const Kovrin::Tamber::Core::BuildConditionSource source;
    // Nothing stored: the service answers its fall-back country and no confidence, and so do the conditions.
    EXPECT_EQ(source.GetLocationCountryCode(), Kovrin::Tamber::Tools::GeoLocation::GetLocationData().CountryCode);
    EXPECT_FALSE(source.GetLocationCountryCode().empty());
    EXPECT_EQ(source.IsLocationConfident(), Kovrin::Tamber::Tools::GeoLocation::IsConfident());
}

}  // namespace
