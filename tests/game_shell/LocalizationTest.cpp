// The localisation front: language codes under culture rules, the current language with its stored choice, and
// texts with the SDK's fallback.

#include <optional>
#include <string>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Core/Log.h"
#include "_Game/Core/Culture.h"
#include "_Game/Core/LocalizationController.h"
#include "tests/game_shell/ShellFixture.h"

namespace {

using namespace Lexaline::Core;
using Kovrin::Tamber::Tools::Localization;
using LocalizationTest = ShellTesting::ShellTest;

// Runs tables of cases through the culture's upper-casing, the language-code lookups and the
// localisation controller, and checks the texts that come out. These pieces work through static
// state: the current culture, the loaded tables, the device language and the stored choice in
// PlayerPrefs. A test therefore sets what it depends on before it asks. Codes are upper-cased
// under the current culture before they are matched, and a code that matches nothing gives
// English. Texts come from the table of the current language unless a call names another one.
TEST_F(LocalizationTest, LanguageCodesAreUpperCasedUnderTheDevicesCulture) {
    struct Case {
        const char* culture;  // empty: invariant
        const char* code;
        Language expected;
    };
    const Case cases[] = {
        {"", "tr", Language::Turkish},
        {"", "Es", Language::Spanish},
        {"", "pt", Language::English},
        {"", "", Language::English},
        {"", "it", Language::Italian},
        {"", "de", Language::German},
        {"en-US", "ru", Language::Russian},
        // Turkish rules: "it" becomes a dotted capital I and T, which is no code; "IT" stays Italian.
        {"tr-TR", "it", Language::English},
        {"tr-TR", "IT", Language::Italian},
        {"tr-TR", "fr", Language::French},
        {"tr-TR", "tr", Language::Turkish},
        {"az", "it", Language::English},
    };
    for (const Case& c : cases) {
        // FromLanguageCode takes only the code, so the culture has to be made current before each
        // call.
        Culture::SetCurrent(Culture(c.culture));
        EXPECT_EQ(LocalizationExtensions::FromLanguageCode(c.code), c.expected)
            << "'" << c.code << "' under '" << c.culture << "'";
    }
    EXPECT_EQ(Culture("tr-TR").ToUpper("it"), "\u0130T");
    // Without a culture name the dotless i still becomes a plain capital I, and accented letters
    // are converted too.
    EXPECT_EQ(Culture().ToUpper("\u0131stanbul \u00e7\u00f6p"), "ISTANBUL \u00c7\u00d6P");
}

// Each language's lower-case letters upper-case as that language writes them; the Turkish i and dotless i keep who
// they are both ways, and a malformed byte passes through untouched.
TEST_F(LocalizationTest, UpperCasingCoversEveryLetterOfTheGamesLanguages) {
    // Every mapping is one letter to one letter, so the German ß stays as it is instead of growing
    // to SS. Under en-US both i and dotless i end as I; under tr-TR they stay apart as İ and I.
    const struct {
        const char* culture;
        const char* lower;
        const char* upper;
    } cases[] = {
        {"en-US", "word game", "WORD GAME"},
        {"fr-FR", "cœur élève àâçèêëîïôùûüÿ", "CŒUR ÉLÈVE ÀÂÇÈÊËÎÏÔÙÛÜŸ"},
        {"de-DE", "grüße äöü", "GRÜßE ÄÖÜ"},
        {"es-ES", "niño áéíóú", "NIÑO ÁÉÍÓÚ"},
        {"ru-RU", "съешь ещё этих мягких булок", "СЪЕШЬ ЕЩЁ ЭТИХ МЯГКИХ БУЛОК"},
        {"tr-TR", "işçi ığdır ğüşöç", "İŞÇİ IĞDIR ĞÜŞÖÇ"},
        {"en-US", "işçi ığdır", "IŞÇI IĞDIR"},
        {"tr-TR", "İI", "İI"},
        {"en-US", "a\xff\xc3z", "A\xff\xc3Z"},
    };
    // In the last row \xc3 would open a two-byte UTF-8 sequence, but z can't continue it. The byte
    // must be copied alone, so that z is still read as a letter and becomes Z.
    for (const auto& c : cases) EXPECT_EQ(Culture(c.culture).ToUpper(c.lower), c.upper) << c.culture << " " << c.lower;
}

TEST_F(LocalizationTest, EveryOtherLanguageHasTheEnglishCode) {
    // Portuguese and Japanese stand for the languages without a code of their own. The mapping is
    // therefore not reversible: both give EN, and EN can't lead back to them.
    const std::vector<std::pair<Language, std::string>> cases{
        {Language::English, "EN"}, {Language::French, "FR"},  {Language::German, "DE"},  {Language::Italian, "IT"},
        {Language::Russian, "RU"}, {Language::Spanish, "ES"}, {Language::Turkish, "TR"}, {Language::Portuguese, "EN"},
        {Language::Japanese, "EN"}};
    for (const auto& [language, code] : cases) {
        EXPECT_EQ(LocalizationExtensions::LanguageCode(language), code) << static_cast<int>(language);
    }
}

TEST_F(LocalizationTest, TheCurrentLanguageIsTheStoredChoiceWhenItHasATable) {
    // German has a table with no entries and Italian has no table, which gives the two different
    // ways of missing a text that are checked below.
    Localization::SetTables(Localization::Tables{
        {Language::English, {{"lexaline_hello", "Hello"}}},
        {Language::Turkish, {{"lexaline_hello", "Merhaba"}}},
        {Language::German, {}},
    });
    EXPECT_EQ(LocalizationController::GetLanguage(), Language::English);
    EXPECT_EQ(LocalizationController::GetLocalizedText("lexaline_hello"), "Hello");

    LocalizationController::SetLanguage(Language::Turkish);
    // The choice is stored as the language's name, not as its code TR or as a number, so renaming
    // a language would orphan choices already stored.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("DUZ.Localization.Language"), "Turkish");
    EXPECT_EQ(LocalizationController::GetLanguage(), Language::Turkish);
    EXPECT_EQ(LocalizationController::GetLocalizedText("lexaline_hello"), "Merhaba");
    // A language passed to the call applies to that lookup only; the current language remains
    // Turkish.
    EXPECT_EQ(LocalizationController::GetLocalizedText("lexaline_hello", Language::English), "Hello");

    // Missing key, missing table: the fallback text.
    EXPECT_EQ(LocalizationController::GetLocalizedText("lexaline_missing"), "%@");
    // The English table does have this key, but its text is not borrowed: a miss in the requested
    // language goes straight to the fallback.
    EXPECT_EQ(LocalizationController::GetLocalizedText("lexaline_hello", Language::German), "%@");
    EXPECT_EQ(LocalizationController::GetLocalizedText("lexaline_hello", Language::Italian), "%@");

    // Refused switches change nothing and say why.
    Kovrin::Tamber::Core::Log::SetLogRate(Kovrin::Tamber::Core::LogLevel::Info);
    // Turkish is already current, so this call takes the first refusal; the next one takes the
    // second, as Italian has no table. The log rate has to be set before both for their lines to
    // be caught.
    LocalizationController::SetLanguage(Language::Turkish);
    LocalizationController::SetLanguage(Language::Italian);
    EXPECT_EQ(LocalizationController::GetLanguage(), Language::Turkish);
    EXPECT_TRUE(log.Contains("TAMBER/LOCAL: Turkish is already selected"));
    EXPECT_TRUE(log.Contains("TAMBER/LOCAL: Italian data can not be found"));

    // A stored choice without a table is dropped; the device language is used when it has one.
    Engine::PlayerPrefs::SetString("DUZ.Localization.Language", "Italian");
    // German qualifies although its table is empty: having a table is what counts, not having
    // texts in it.
    Localization::SystemLanguage = Language::German;
    EXPECT_EQ(LocalizationController::GetLanguage(), Language::German);
    // Reading the language has a side effect: the GetLanguage call above removed the unusable key,
    // so this check must follow it.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("DUZ.Localization.Language"));
}

TEST_F(LocalizationTest, CountsTakeTheNounsFormForTheirNumberInEveryLanguage) {
    // The shipped texts.
    Localization::SetTables(std::nullopt);
    struct Case {
        Language language;
        int count;
        const char* noun;
        const char* expected;
    };
    // Russian goes by the last digits: 21 ends in 1 and takes the singular, 22 ends in 2 and takes
    // the few form, but 11 and 112 fall in the 11 to 14 range and take the many form. French
    // counts 0 as singular where English uses the plural.
    const Case cases[] = {
        {Language::English, 1, "lexaline_count_hint_", "1 Hint"},
        {Language::English, 2, "lexaline_count_hint_", "2 Hints"},
        {Language::English, 0, "lexaline_count_coin_", "0 Coins"},
        {Language::English, 1, "lexaline_count_coin_", "1 Coin"},
        {Language::German, 1, "lexaline_count_coin_", "1 Münze"},
        {Language::German, 50, "lexaline_count_coin_", "50 Münzen"},
        {Language::Italian, 1, "lexaline_count_hint_", "1 Suggerimento"},
        {Language::Spanish, 3, "lexaline_count_hint_", "3 Pistas"},
        {Language::French, 0, "lexaline_count_coin_", "0 Pièce"},
        {Language::French, 1, "lexaline_count_hint_", "1 Indice"},
        {Language::French, 2, "lexaline_count_hint_", "2 Indices"},
        {Language::Turkish, 1, "lexaline_count_hint_", "1 İpucu"},
        {Language::Turkish, 5, "lexaline_count_coin_", "5 Altın"},
        {Language::Russian, 1, "lexaline_count_hint_", "1 Подсказка"},
        {Language::Russian, 3, "lexaline_count_hint_", "3 Подсказки"},
        {Language::Russian, 5, "lexaline_count_hint_", "5 Подсказок"},
        {Language::Russian, 11, "lexaline_count_coin_", "11 Монет"},
        {Language::Russian, 21, "lexaline_count_coin_", "21 Монета"},
        {Language::Russian, 22, "lexaline_count_coin_", "22 Монеты"},
        {Language::Russian, 112, "lexaline_count_coin_", "112 Монет"},
    };
    for (const Case& c : cases) {
        // SetLanguage refuses the language already in use and logs it, so consecutive rows of one
        // language switch only once.
        if (LocalizationController::GetLanguage() != c.language) LocalizationController::SetLanguage(c.language);
        EXPECT_EQ(LocalizationController::CountText(c.count, c.noun), c.expected)
            << LocalizationExtensions::LanguageCode(c.language) << " " << c.count;
    }
}

}  // namespace
