/*
 * Turns condition texts into fields and checks those fields against the current ConditionSource.
 * Named conditions are parsed in the constructor and need an app id, a version and a country to
 * agree; conditioned values are read from JSON, and their variants are tried in order. Within a
 * variant the entries are joined by AND and the tokens of one entry by OR. JSON that the parser
 * rejects ends as a failed country check or as none, not as an exception. No outcome is stored, so
 * a check follows whatever the source answers at that moment.
 */
#include "Tamber/RemoteConfig/Conditions.h"

#include <algorithm>
#include <array>

#include "Tamber/Json/JsonParser.h"
#include "Tamber/Json/Version.h"
#include "Tamber/RemoteConfig/ConditionSource.h"
#include "Tamber/RemoteConfig/ConfigText.h"

namespace Kovrin::Tamber::Core {

namespace {

constexpr std::string_view TamberVersionProperty = "tamber_version";

// The text between the first and the second apostrophe; none without such a pair.
std::optional<std::string_view> Quoted(std::string_view part) {
    const std::size_t first = part.find('\'');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = part.find('\'', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    return part.substr(first + 1, second - first - 1);
}

// A comparison result (-1, 0, 1) read by the comparator.
bool Holds(int order, std::string_view comparator) {
    // A comparator outside these five fails the check whatever the order is, so a misspelt one
    // such as "=>" never holds.
    if (comparator == ">") return order > 0;
    if (comparator == "<") return order < 0;
    if (comparator == ">=") return order >= 0;
    if (comparator == "<=") return order <= 0;
    if (comparator == "exactlyMatches") return order == 0;
    return false;
}

int Order(long long a, long long b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

RemoteConfigsDefaultCondition::RemoteConfigsDefaultCondition(std::string name, std::string_view expression)
    : Name(std::move(name)) {
    Parse(expression);
}

void RemoteConfigsDefaultCondition::Parse(std::string_view expression) {
    // The parts are views into the expression, so whatever is kept is copied into strings. Each
    // part is recognised by a name found anywhere in it, so the order of parts is free; when two
    // parts set the same field, the later one wins.
    for (std::string_view part : ConfigText::Split(expression, "&&")) {
        if (part.find("app.id") != std::string_view::npos) {
            PlatformId = std::string(Quoted(part).value_or(""));
        }
        if (part.find("app.version") != std::string_view::npos) {
            const std::optional<std::string_view> version = Quoted(part);
            // Splitting at the dots makes the comparator the start of the third piece:
            // "app.version.>=(['1.2.3'])" gives "app", "version", ">=(['1", "2" and "3'])", and
            // the text before "(" is ">=". The version itself must come from the quoted text,
            // since its own dots are split too.
            const std::vector<std::string_view> pieces = ConfigText::Split(part, ".");
            const std::size_t open = pieces.size() >= 3 ? pieces[2].find('(') : std::string_view::npos;
            if (version && open != std::string_view::npos) {
                Version = std::string(*version);
                VersionComparator = std::string(pieces[2].substr(0, open));
            } else {
                // Both fields are cleared together, because an empty Version is what tells
                // IsVersionConditionMet that there is no limit.
                Version.clear();
                VersionComparator.clear();
            }
        }
        if (part.find("device.country") != std::string_view::npos) {
            Countries.clear();
            _unreadableCountries = false;
            const std::size_t in = part.find("in ");
            if (in == std::string_view::npos) continue;
            std::string list(part.substr(in + 3));
            if (list.empty()) continue;
            // The list is written with apostrophes, while JSON strings need double quotes: ['US',
            // 'CA'] becomes ["US", "CA"] before it is parsed.
            std::replace(list.begin(), list.end(), '\'', '"');
            try {
                const Tools::JsonObject tree = Tools::SafeParser::Execute(list);
                for (const Tools::JsonObject& item : tree.ArrayValue()) {
                    if (item.IsString()) Countries.push_back(item.ToString());
                }
            } catch (...) {
                // A list that does not read names no country the check could hold for.
                Countries.clear();
                // The flag keeps an unreadable list apart from a missing one: both leave Countries
                // empty, but an empty list alone lets every country pass.
                _unreadableCountries = true;
            }
        }
    }
}

bool RemoteConfigsDefaultCondition::IsConditionMet() const {
    // The app id is the gate for the other two checks. Under BuildConditionSource, which gives no
    // app id, no condition is met, whatever its version and country parts say.
    if (!PlatformId) return false;
    const std::optional<std::string> appId = ConditionSource::Current().GetAppId();
    if (!appId || *appId != *PlatformId) return false;
    return IsVersionConditionMet() && IsCountryConditionMet();
}

bool RemoteConfigsDefaultCondition::IsVersionConditionMet() const {
    if (Version.empty()) return true;
    return CompareVersion(ConditionSource::Current().GetAppVersion(), Version, VersionComparator);
}

bool RemoteConfigsDefaultCondition::CompareVersion(std::string_view appVersion, std::string_view version,
                                                   std::string_view comparator) {
    Tools::Version app;
    Tools::Version wanted;
    // Both texts must read as a Version for the four-component comparison; if either fails, both
    // go through the piecewise comparison below, which has a different rule for missing
    // components.
    if (Tools::Version::TryParse(appVersion, app) && Tools::Version::TryParse(version, wanted)) {
        // A component that is not given (-1) is lower than any given one, so "1.2" is lower than "1.2.0".
        const std::array<int, 4> a{app.Major, app.Minor, app.Build, app.Revision};
        const std::array<int, 4> b{wanted.Major, wanted.Minor, wanted.Build, wanted.Revision};
        int order = 0;
        // Stops at the first component that differs, so later ones cannot overturn it. App "1.2"
        // against "1.2.0" ties on 1 and 2, then compares -1 with 0: the order is -1, so "<" holds
        // and "exactlyMatches" does not.
        for (std::size_t i = 0; i < a.size() && order == 0; ++i) order = Order(a[i], b[i]);
        return Holds(order, comparator);
    }
    // Component-wise over the shorter of the two; a component that is not an integer fails the check.
    const std::vector<std::string_view> appPieces = ConfigText::Split(appVersion, ".");
    const std::vector<std::string_view> wantedPieces = ConfigText::Split(version, ".");
    const std::size_t count = std::min(appPieces.size(), wantedPieces.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<std::int32_t> a = ConfigText::ParseInt32(appPieces[i]);
        const std::optional<std::int32_t> b = ConfigText::ParseInt32(wantedPieces[i]);
        if (!a || !b) return false;
        // The first differing piece decides: 10 against 9 meets ">" and ">=", because pieces are
        // compared as numbers, not as text. "exactlyMatches" fails here.
        if (*a != *b) {
            if (comparator == ">" || comparator == ">=") return *a > *b;
            if (comparator == "<" || comparator == "<=") return *a < *b;
            return false;
        }
    }
    // All shared pieces were equal, and extra pieces on the longer side are ignored: on this path
    // "7" against "7.1" counts as a tie, so only the comparators that accept equality hold.
    return comparator == "exactlyMatches" || comparator == ">=" || comparator == "<=";
}

bool RemoteConfigsDefaultCondition::IsCountryConditionMet() const {
    if (_unreadableCountries) return false;
    if (Countries.empty()) return true;
    const ConditionSource& source = ConditionSource::Current();
    // A confident location is used even if its code is empty; the region is not a second try. Only
    // this code is put in upper case, so the list entries have to be written in upper case to
    // match.
    const std::string code = ConfigText::ToUpper(source.IsLocationConfident() ? source.GetLocationCountryCode()
                                                                                : source.GetRegion());
    return std::find(Countries.begin(), Countries.end(), code) != Countries.end();
}

std::vector<std::string_view> VariantParam::TokenizeOrConditions(std::string_view text) {
    return ConfigText::Split(text, "||");
}

std::pair<std::string_view, std::string_view> VariantParam::ParseToken(std::string_view token) {
    // "<" is looked for before ">", and text in front of the operator is dropped. The returned
    // operand is a view into the token's text, which must outlive it.
    if (const std::size_t at = token.find('<'); at != std::string_view::npos) return {"<", token.substr(at + 1)};
    if (const std::size_t at = token.find('>'); at != std::string_view::npos) return {">", token.substr(at + 1)};
    return {"==", token};
}

bool VariantParam::CheckTamberVersionCondition(std::string_view token) {
    const std::vector<std::string_view> pieces = ConfigText::Split(token, "/");
    const ConditionSource& source = ConditionSource::Current();
    const std::optional<std::int32_t> version = ConfigText::ParseInt32(pieces[0]);
    // Version and edition are separate minimums, not one combined order: SDK version 13 with
    // edition 1 meets "12" but fails "12/3", because 1 is below 3.
    if (!version || source.GetTamberVersion() < *version) return false;
    if (pieces.size() < 2) return true;
    const std::optional<std::int32_t> edition = ConfigText::ParseInt32(pieces[1]);
    return edition && source.GetTamberEdition() >= *edition;
}

bool VariantParam::CheckConditions() const {
    const ConditionSource& source = ConditionSource::Current();
    for (const auto& [name, text] : conditions) {
        const std::vector<std::string_view> tokens = TokenizeOrConditions(text);
        // Stays false when the user property has no value, so such an entry rejects the variant
        // without any token being tried.
        bool holds = false;
        if (name == TamberVersionProperty) {
            for (std::string_view token : tokens) {
                if ((holds = CheckTamberVersionCondition(ConfigText::Trim(token)))) break;
            }
        } else if (const std::optional<std::string> property = source.GetUserProperty(name)) {
            for (std::string_view token : tokens) {
                const auto [op, operand] = ParseToken(token);
                if (op == "==") {
                    holds = *property == ConfigText::Trim(operand);
                } else {
                    const std::optional<double> have = ConfigText::ParseNumber(*property);
                    const std::optional<double> limit = ConfigText::ParseNumber(ConfigText::Trim(operand));
                    // Both sides must read as numbers. With the property "7", the text "<5||>6"
                    // fails on its first token and holds on its second, as 7 is above 6.
                    holds = have && limit && (op == "<" ? *have < *limit : *have > *limit);
                }
                if (holds) break;
            }
        }
        if (!holds) return false;
    }
    return true;
}

std::optional<std::string> TamberConditionedParam::GetConditionedVariant() const {
    if (!variants) return defaultValue;
    // Order matters: the first match wins, so a variant without conditions hides those after it.
    for (const VariantParam& variant : *variants) {
        if (variant.CheckConditions()) return variant.value.StringValue();
    }
    return defaultValue;
}

std::optional<TamberConditionedParam> TamberConditionedParam::Read(std::string_view text) {
    Tools::JsonObject tree;
    try {
        tree = Tools::SafeParser::Execute(text);
    } catch (...) {
        return std::nullopt;
    }
    if (!tree.IsMap()) return std::nullopt;
    TamberConditionedParam param;
    const Tools::JsonMap& members = tree.DictValue();
    // "default" is read last, so it wins when both names are present.
    for (const char* name : {"defaultValue", "default"}) {
        if (auto it = members.find(name); it != members.end()) param.defaultValue = it->second.StringValue();
    }
    if (auto it = members.find("variants"); it != members.end() && !it->second.IsNone()) {
        if (!it->second.IsArray()) return std::nullopt;
        std::vector<VariantParam> variants;
        for (const Tools::JsonObject& item : it->second.ArrayValue()) {
            // One malformed variant rejects the whole object instead of being skipped, so a later
            // variant or the default cannot silently take its place.
            if (!item.IsMap()) return std::nullopt;
            VariantParam variant;
            const Tools::JsonMap& fields = item.DictValue();
            if (auto value = fields.find("value"); value != fields.end()) variant.value = value->second;
            // Null conditions count as absent, which leaves the variant without entries and
            // therefore always eligible.
            if (auto found = fields.find("conditions"); found != fields.end() && !found->second.IsNone()) {
                if (!found->second.IsMap()) return std::nullopt;
                for (const auto& [property, condition] : found->second.DictValue()) {
                    variant.conditions.emplace_back(property, condition.ToString());
                }
            }
            variants.push_back(std::move(variant));
        }
        param.variants = std::move(variants);
    }
    return param;
}

}  // namespace Kovrin::Tamber::Core
