#include "_Game/Core/LocalizationController.h"

#include <array>
#include <utility>

#include "_Game/Core/Culture.h"

namespace Lexaline::Core {

namespace {
using Kovrin::Tamber::Tools::Localization;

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
