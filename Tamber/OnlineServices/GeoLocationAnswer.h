#pragma once
// The readers of the geolocation service's answers, as pure functions over the body text (no HTTP, no storage). A
// country answer is a JSON object whose "status" is "success" for a located address, with the texts "countryCode",
// "region" and "continentCode"; a one-question answer carries one bool member ("proxy" or "mobile").
//
//   GeoLocationAnswer::Country answer = GeoLocationAnswer::ReadCountry(body);
//   if (answer.outcome == GeoLocationAnswer::Outcome::Located) Store(answer.location);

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

enum class Outcome {
    Located,     // "status" is "success" and the three texts are there
    Refused,     // a readable answer with any other status
    Unreadable,  // no text, not a JSON object, a missing member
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
