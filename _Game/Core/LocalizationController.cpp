/*
 * Passes language and text requests to the SDK's Localization and adds two things of its own:
 * plural forms and two-letter codes. CountText builds on CountNoun, which joins the noun's key
 * with the suffix PluralForm picks for the current language.
 */
#include "_Game/Core/LocalizationController.h"

#include <array>
#include <utility>

#include "_Game/Core/Culture.h"

namespace Lexaline::Core {

namespace {
using Kovrin::Tamber::Tools::Localization;

// Read in both directions, by LanguageCode and FromLanguageCode, so each language and each code
// may stand here once. Codes are upper case because the lookup upper-cases its input first.
constexpr std::array<std::pair<Language, std::string_view>, 7> Codes{{
    {Language::English, "EN"},
    {Language::French, "FR"},
    {Language::German, "DE"},
    {Language::Italian, "IT"},
    {Language::Russian, "RU"},
    {Language::Spanish, "ES"},
    {Language::Turkish, "TR"},
}};
}  // namespace

Language LocalizationController::GetLanguage() { return Localization::GetLanguage(); }

void LocalizationController::SetLanguage(Language language) { Localization::SetLanguage(language); }

std::string LocalizationController::GetLocalizedText(std::string_view key) { return Localization::GetText(key); }

std::string LocalizationController::GetLocalizedText(std::string_view key, Language language) {
    return Localization::GetText(key, language);
}

const char* LocalizationController::PluralForm(int count, Language language) {
    // Widened before the sign is dropped, because negating the lowest int would overflow. A count
    // of -1 takes the same form as 1.
    const long long n = count < 0 ? -static_cast<long long>(count) : count;
    switch (language) {
        case Language::Russian: {
            // The last two digits single out the teens: 21 gives "one" but 11 "many", 3 gives
            // "few" but 13 "many", and 112 is "many" although it ends in 2.
            const long long last = n % 10, lastTwo = n % 100;
            if (last == 1 && lastTwo != 11) return "one";
            if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return "few";
            return "many";
        }
        case Language::French:
            return n <= 1 ? "one" : "other";
        case Language::Turkish:
            return "other";
        default:
            return n == 1 ? "one" : "other";
    }
}

std::string LocalizationController::CountNoun(int count, std::string_view nounKey) {
    std::string noun = Localization::GetText(std::string(nounKey) + PluralForm(count, GetLanguage()));
    // A language's table may lack a form: if the "few" key answers the missing text or nothing,
    // the "other" key is asked, and its answer is returned even if that is missing too.
    if (noun == Localization::MissingText || noun.empty()) noun = Localization::GetText(std::string(nounKey) + "other");
    return noun;
}

std::string LocalizationController::CountText(int count, std::string_view nounKey) {
    return std::to_string(count) + " " + CountNoun(count, nounKey);
}

std::string LocalizationExtensions::LanguageCode(Language language) {
    for (const auto& [member, code] : Codes) {
        if (member == language) return std::string(code);
    }
    return "EN";
}

Language LocalizationExtensions::FromLanguageCode(std::string_view code) {
    const std::string upper = Culture::Current().ToUpper(code);
    for (const auto& [member, known] : Codes) {
        if (upper == known) return member;
    }
    return Language::English;
}

}  // namespace Lexaline::Core
