/*
 * Turns the text of a web answer into a checked location or a single yes or no, without letting a
 * parse failure escape as an exception. Both public readers go through ReadObject first and then
 * test a member's type before using it, so a malformed body ends as an unreadable or empty result.
 * No state is kept between calls.
 */
#include "Tamber/OnlineServices/GeoLocationAnswer.h"

#include <exception>

#include "Tamber/Json/TamberJson.h"

namespace Kovrin::Tamber::Tools::GeoLocationAnswer {

namespace {

// The answer's members; none when the text is not a JSON object.
std::optional<JsonMap> ReadObject(std::string_view body) {
    try {
        const JsonObject tree = TamberJson::Deserialize(body);
        if (!tree.IsMap()) return std::nullopt;
        return tree.DictValue();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> Text(const JsonMap& members, const char* key) {
    const auto it = members.find(key);
    if (it == members.end() || !it->second.IsString()) return std::nullopt;
    return it->second.StringValue();
}

bool IsCountryCode(const std::string& text) {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return text.size() == 2 && letter(text[0]) && letter(text[1]);
}

bool IsRegion(const std::string& text) {
    if (text.size() > MaxRegionLength) return false;
    for (const char c : text) {
        // Read as signed, the bytes of UTF-8 text above 0x7F would be negative and fail the test
        // below 0x20; as unsigned they pass.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

}  // namespace

Country ReadCountry(std::string_view body) {
    const std::optional<JsonMap> members = ReadObject(body);
    if (!members) return {};
    const std::optional<std::string> status = Text(*members, "status");
    if (!status) return {};
    // The refusal is decided before the location members are looked at, so an answer with another
    // status counts as Refused even when it lacks them.
    if (*status != "success") return {Outcome::Refused, {}};
    const std::optional<std::string> country = Text(*members, "countryCode");
    const std::optional<std::string> region = Text(*members, "region");
    const std::optional<std::string> continent = Text(*members, "continentCode");
    if (!country || !region || !continent) return {};
    if (!IsCountryCode(*country) || !IsRegion(*region)) return {};
    // The aggregate's order is country, continent, region; all three are strings, so a swap would
    // still compile.
    return {Outcome::Located, LocationData{*country, *continent, *region, true}};
}

std::optional<bool> ReadField(std::string_view body, const std::string& member) {
    const std::optional<JsonMap> members = ReadObject(body);
    if (!members) return std::nullopt;
    const auto it = members->find(member);
    if (it == members->end() || !it->second.IsBool()) return std::nullopt;
    return it->second.BoolValue();
}

}  // namespace Kovrin::Tamber::Tools::GeoLocationAnswer
