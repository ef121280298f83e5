#pragma once
// The game's front over the SDK's application texts: the current language, switching it, texts by key, and the
// two-letter codes of the seven languages the game offers. A missing key or table answers the SDK's fallback text.
// Callers that switch the language send LanguageChanged themselves. Main thread.
//
//   LocalizationController::SetLanguage(LocalizationExtensions::FromLanguageCode("tr"));
//   std::string text = LocalizationController::GetLocalizedText("lexaline_time_day_short");

#include <string>
#include <string_view>

#include "Tamber/Tools/Localization.h"

namespace Lexaline::Core {

using Kovrin::Tamber::Tools::Language;

class LocalizationController {
public:
    static Language GetLanguage();
    static void SetLanguage(Language language);
    static std::string GetLocalizedText(std::string_view key);
    static std::string GetLocalizedText(std::string_view key, Language language);
    // A count with its noun in the form the current language gives that number ("1 Hint", "5 Hints", "21 монета",
    // "3 монеты", "5 монет"): the noun's key is `nounKey` ("lexaline_count_hint_") with "one", "few", "many" or
    // "other" added, by the language's plural rule (English, German, Italian, Spanish: one for 1; French: one for 0
    // and 1; Russian: one, few and many by the last digits; Turkish: one form after every number), falling back to
    // "other".
    static std::string CountText(int count, std::string_view nounKey);
    // The noun alone, in the form for `count`.
    static std::string CountNoun(int count, std::string_view nounKey);
    // The plural form's suffix for `count` in `language` ("one", "few", "many" or "other").
    static const char* PluralForm(int count, Language language);
};

class LocalizationExtensions {
public:
    // "EN", "FR", "DE", "IT", "RU", "ES" or "TR"; "EN" for any other language.
    static std::string LanguageCode(Language language);
    // The code upper-cased under the current culture's rules, matched exactly against the seven codes; English for
    // anything else (so under Turkish rules "it" becomes "İT" and gives English, while "IT" gives Italian).
    static Language FromLanguageCode(std::string_view code);
};

}  // namespace Lexaline::Core
