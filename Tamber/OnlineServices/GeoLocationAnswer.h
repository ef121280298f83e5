#pragma once
// The readers of the geolocation service's answers, as pure functions over the body text (no HTTP, no storage). A
// country answer is a JSON object whose "status" is "success" for a located address, with the texts "countryCode",
// "region" and "continentCode"; a one-question answer carries one bool member ("proxy" or "mobile"). A located
// answer's country must be two letters and its region (which may be empty) at most MaxRegionLength bytes without
// control characters; any other is unreadable.
//
//   GeoLocationAnswer::Country answer = GeoLocationAnswer::ReadCountry(body);
//   if (answer.outcome == GeoLocationAnswer::Outcome::Located) Store(answer.location);

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Kovrin::Tamber::Tools {

// One location as the service sends it.
struct LocationData {
    std::string CountryCode;
    // Empty when the value did not come from a live answer.
    std::string ContinentCode;
    std::string Region;
    // A usable location for this run.
    bool IsIPBased = false;

    friend bool operator==(const LocationData&, const LocationData&) = default;
};

namespace GeoLocationAnswer {

inline constexpr std::size_t MaxRegionLength = 64;

enum class Outcome {
    Located,     // "status" is "success" and the three texts are there, the country and region as they must be
    Refused,     // a readable answer with any other status
    Unreadable,  // no text, not a JSON object, a missing member, a country or region that is not one
};

struct Country {
    Outcome outcome = Outcome::Unreadable;
    LocationData location;  // set (IP based) only when Located
};

Country ReadCountry(std::string_view body);
// The bool member of a one-question answer; empty when the answer does not read or lacks it.
std::optional<bool> ReadField(std::string_view body, const std::string& member);

}  // namespace GeoLocationAnswer
}  // namespace Kovrin::Tamber::Tools
