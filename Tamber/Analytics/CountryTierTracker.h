#pragma once
// The country-tier tracker: a platform service made through the platform service locator at its Init (early
// start-up) and kept for the run. The base holds the fixed grading of countries into tiers (lower-case two-letter
// codes; a country not listed has no tier) and the stored flag "DUZ.CountryTier.EventSentAppsflyer" of a country-tier
// event sent to the attribution service. Every platform of this build maps the service to the placeholder, whose
// start does nothing, so the tracker changes nothing; the table and the flag serve a platform implementation.

#include <memory>
#include <optional>
#include <string_view>

namespace Kovrin::Tamber::Core {

namespace Internal {

class BaseCountryTierTracker {
public:
    static constexpr const char* EVENT_SENT_KEY = "DUZ.CountryTier.EventSentAppsflyer";

    virtual ~BaseCountryTierTracker() = default;
    virtual void Init() = 0;

    // 3, 2 or 1; none for a country not listed.
    static std::optional<int> TierOf(std::string_view countryCode);
    // The flag equals 1.
    static bool IsEventSent();
    static void SetEventSent();
};

class CountryTierTrackerPlaceholder : public BaseCountryTierTracker {
public:
    void Init() override {}
};

}  // namespace Internal

class CountryTierTracker {
public:
    // Makes the platform implementation on first use, then starts it.
    static void Init();
    static void ResetForTesting() { _instance.reset(); }

private:
    static inline std::shared_ptr<Internal::BaseCountryTierTracker> _instance;
};

}  // namespace Kovrin::Tamber::Core
