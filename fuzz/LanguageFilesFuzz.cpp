// libFuzzer entry for the language files "LangFiles/countries" and "LangFiles/allLanguages" (built-in resources): the
// input is written as both files and read by the language handler as at the selector's first use, then the
// selector's rules are drawn from what was read. Properties: no text makes the reading fail (an unreadable file
// leaves its list empty); the available languages are those read whose id is one of the seven, in file order; a
// country has at least one language id (the split of an empty text is one empty id); every country read is found by
// its own code; the selector's buttons show each of the seven languages exactly once, whatever the country.

#include <algorithm>
#include <string>
#include <vector>

#include "_Game/MainMenu/LanguageSelector/LanguageHandler.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/GameFuzzSupport.h"

LEXALINE_FUZZ_ENTRY(text) {
    using Quendrel::LanguageHandler::LanguageHandler;
    namespace Selector = Lexaline::MainMenu::LanguageSelector;
    static FuzzGame::Device& device = FuzzGame::Device::Instance();
    device.WriteResource("LangFiles/countries.json", text);
    device.WriteResource("LangFiles/allLanguages.json", text);
    LanguageHandler::ResetForTesting();
    try {
        LanguageHandler::ParseCountryCodeData();
        LanguageHandler::ParseLangData();
    } catch (const std::exception& failure) {
        Fail(std::string("reading the language files failed: ") + failure.what());
    }

    const auto& languages = LanguageHandler::Languages();
    std::vector<std::string> expected;
    for (const auto& language : languages) {
        if (Selector::LanguageNamesUtility::FromExactId(language.id)) expected.push_back(language.id);
    }
    const auto& available = LanguageHandler::AvailableLanguages();
    if (available.size() != expected.size()) Fail("the available languages are not the offered ones read");
    for (std::size_t i = 0; i < available.size(); ++i) {
        if (available[i].id != expected[i]) Fail("the available languages are not in file order");
    }

    const auto& offered = Selector::LanguageNamesUtility::GetAvailableLanguages();
    for (const auto& country : LanguageHandler::Countries()) {
        if (country.speakingLangIds.empty()) Fail("a country speaks no language id at all");
        const auto* found = LanguageHandler::FindCountry(country.id);
        if (!country.id.empty() && !found) Fail("a country read is not found by its own code");
        const std::vector<Selector::Language> spoken = Selector::CountryLanguages(&country);
        for (const auto language : spoken) {
            if (std::count(spoken.begin(), spoken.end(), language) != 1) Fail("a country offers a language twice");
        }
        (void)Selector::HasFirstLaunchMatch(&country, Selector::Language::French, available);
        const auto order =
            Selector::BuildButtonOrder(Selector::Language::English, Selector::Language::Turkish, spoken, offered);
        for (const auto language : offered) {
            const auto shown = std::count(order.top.begin(), order.top.end(), language) +
                               std::count(order.others.begin(), order.others.end(), language);
            if (shown != 1) Fail("the selector does not show every offered language once");
        }
    }
}
