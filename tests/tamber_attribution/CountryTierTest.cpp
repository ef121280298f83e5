// The country-tier tracker: its fixed table, and a start that makes the placeholder and changes nothing.

#include <gtest/gtest.h>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Analytics/CountryTierTracker.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace {

using Kovrin::Tamber::Core::CountryTierTracker;
using Kovrin::Tamber::Core::Internal::BaseCountryTierTracker;

class CountryTierTest : public Testing::SdkTest {};

// A code without a grade gives nullopt instead of some lowest tier, as "tr" shows. The lookup does
// not fold case: "us" gives 3 while "US" finds nothing, so callers must pass lower case.
TEST_F(CountryTierTest, TheTableGradesCountriesByLowerCaseCode) {
    const struct {
        const char* code;
        std::optional<int> tier;
    } cases[] = {{"us", 3}, {"gb", 2}, {"ch", 2}, {"ae", 1}, {"mq", 1}, {"tr", std::nullopt}, {"US", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(BaseCountryTierTracker::TierOf(c.code), c.tier) << c.code;
}

TEST_F(CountryTierTest, TheStartMakesThePlaceholderAndChangesNothing) {
    CountryTierTracker::Init();
    // HasKey tells a missing key from a stored 0, which IsEventSent alone could not, so this
    // proves that Init wrote nothing.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(BaseCountryTierTracker::EVENT_SENT_KEY));
    EXPECT_FALSE(BaseCountryTierTracker::IsEventSent());
    BaseCountryTierTracker::SetEventSent();
    EXPECT_TRUE(BaseCountryTierTracker::IsEventSent());
}

}  // namespace
