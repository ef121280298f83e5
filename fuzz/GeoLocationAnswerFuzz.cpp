// libFuzzer entry for the geolocation answer readers. Properties: the readers never fail on any text; a located
// answer is IP based and carries exactly the texts of its members, a two-letter country and a bounded region; the
// one-question reader answers only for a bool member.

#include <cstdint>
#include <string_view>

#include "Tamber/Json/TamberJson.h"
#include "Tamber/OnlineServices/GeoLocationAnswer.h"
#include "fuzz/FuzzEntry.h"

LEXALINE_FUZZ_ENTRY(body) {
    using namespace Kovrin::Tamber::Tools;
    const GeoLocationAnswer::Country country = GeoLocationAnswer::ReadCountry(body);
    if (country.outcome == GeoLocationAnswer::Outcome::Located) {
        if (!country.location.IsIPBased) Fail("a located answer is not IP based");
        const JsonObject tree = TamberJson::Deserialize(body);
        const JsonMap& members = tree.DictValue();
        if (members.find("status")->second.ToString() != "success") Fail("located without success");
        if (members.find("countryCode")->second.ToString() != country.location.CountryCode ||
            members.find("region")->second.ToString() != country.location.Region ||
            members.find("continentCode")->second.ToString() != country.location.ContinentCode) {
            Fail("the location differs from the answer's members");
        }
        if (country.location.CountryCode.size() != 2) Fail("a located country is not two letters");
        if (country.location.Region.size() > GeoLocationAnswer::MaxRegionLength) Fail("a located region too long");
    } else if (country.location.IsIPBased || !country.location.CountryCode.empty()) {
        Fail("a refused or unreadable answer carries a location");
    }
    for (const char* member : {"proxy", "mobile"}) {
        const std::optional<bool> answer = GeoLocationAnswer::ReadField(body, member);
        if (!answer) continue;
        const JsonObject tree = TamberJson::Deserialize(body);
        const JsonMap& members = tree.DictValue();
        const auto it = members.find(member);
        if (it == members.end() || !it->second.IsBool() || it->second.BoolValue() != *answer) {
            Fail("the answer differs from the bool member");
        }
    }
}
