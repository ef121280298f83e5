#pragma once
// The named conditions of the local defaults, and the conditioned values of the companion keys ("_adv").
//
// A condition (RemoteConfigsDefaultCondition) is parsed once from an expression of up to three parts joined by "&&":
//   app.id == 'A'                      the analytics app id must be A (a condition without this part never holds)
//   app.version.>=(['1.2.3'])          the app's version against 1.2.3 with >, <, >=, <= or exactlyMatches
//   device.country in ['US', 'CA']     the trusted location's country, else the device region, is one of these
// A part whose apostrophes or "in " are missing leaves its field empty; a country list that does not read makes the
// country check fail (the condition never holds). Checks are made anew at every call against
// ConditionSource::Current(), so an outcome can change during a run.
//
// A conditioned value (TamberConditionedParam) is the JSON object {"default": text, "variants": [{"value": any,
// "conditions": {userProperty: conditionText}}]}: the first variant whose conditions all hold gives its value, else
// the default. A condition text is tokens joined by "||", any of which may match: "<N" and ">N" compare the user
// property as a number, anything else must equal it (trimmed, case-sensitive); under the name "tamber_version" a
// token "V" or "V/E" asks for at least SDK version V and edition E, and no user property is read. A number or version
// piece that does not read never matches.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Tamber/Json/JsonObject.h"

namespace Kovrin::Tamber::Core {

class RemoteConfigsDefaultCondition {
public:
    RemoteConfigsDefaultCondition(std::string name, std::string_view expression);

    std::string Name;
    std::optional<std::string> PlatformId;  // none without an app-id part
    std::string Version;                    // empty without a version part
    std::string VersionComparator;          // ">", "<", ">=", "<=", "exactlyMatches", or empty
    std::vector<std::string> Countries;     // empty without a country part

    bool IsConditionMet() const;
    bool IsVersionConditionMet() const;
    bool IsCountryConditionMet() const;

    // Compares the app's version text with a condition's version by the comparator (the version rules above).
    static bool CompareVersion(std::string_view appVersion, std::string_view version, std::string_view comparator);

private:
    void Parse(std::string_view expression);

    bool _unreadableCountries = false;  // a country list that is not a JSON list: the country check never holds
};

// One variant of a conditioned value.
class VariantParam {
public:
    Tools::JsonObject value;
    // User-property name -> condition text, in the order written.
    std::vector<std::pair<std::string, std::string>> conditions;

    // Every entry holds (a variant without entries is always chosen).
    bool CheckConditions() const;

    // The condition text split at every "||".
    static std::vector<std::string_view> TokenizeOrConditions(std::string_view text);
    // The token's operator ("<", ">" or "==") and operand (the text after "<" or ">", or the whole token).
    static std::pair<std::string_view, std::string_view> ParseToken(std::string_view token);
    // "V" or "V/E" against the SDK's version and edition.
    static bool CheckTamberVersionCondition(std::string_view token);
};

class TamberConditionedParam {
public:
    std::optional<std::string> defaultValue;
    std::optional<std::vector<VariantParam>> variants;

    // The chosen variant's value as text, else the default (none when there is no default).
    std::optional<std::string> GetConditionedVariant() const;

    // The object written in the text ("defaultValue" is read as "default" too); none when the text does not read as
    // such an object.
    static std::optional<TamberConditionedParam> Read(std::string_view text);
};

}  // namespace Kovrin::Tamber::Core
