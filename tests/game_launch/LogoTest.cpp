// The title logo: letters and dots per cell, the theme's colours and dot pictures, the rows per language and the
// editor-given rows.

#include <gtest/gtest.h>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/Art/ArtData.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Logo/Logo.h"
#include "tests/support/TestDriver.h"

namespace {

using namespace Lexaline::Art;
using Lexaline::BetterComponents::MyText;
using Lexaline::Core::LocalizationController;
using namespace Lexaline::MainMenu::Background;

// Fixture that boots a player and gives each test a grid built by Make, whose label and image
// pointers it keeps in labels and dots. Tests pick a language or a theme, call UpdateLogoView, and
// read the result back through Shown or those pointers.
class LogoTest : public ::testing::Test {
protected:
    static constexpr Engine::Color LightLetters{1, 1, 1, 1}, WarmLetters{1, 0, 0, 1};

    LogoTest() {
        driver.Boot();
        ViewTypeData::ResetForTesting();
        // Languages can be chosen only with a table; Polish is a language the game does not offer.
        Kovrin::Tamber::Tools::Localization::Tables tables;
        // Polish gets a table too, so that choosing it succeeds and a test can reach the lookup of
        // its missing title rows.
        for (Language language : {Language::Turkish, Language::English, Language::Spanish, Language::German,
                                  Language::Russian, Language::Italian, Language::French, Language::Polish}) {
            tables[language] = {};
        }
        Kovrin::Tamber::Tools::Localization::SetTables(tables);
        LocalizationController::SetLanguage(Language::English);
        lightDot = ArtData::DotSprite({1, 1, 0, 1}, 8);
        warmDot = ArtData::DotSprite({0, 1, 1, 1}, 8);
    }
    // The theme and the localization tables are static state that outlives the fixture, so both
    // are reset here for the next test.
    ~LogoTest() override {
        ViewTypeData::ResetForTesting();
        Kovrin::Tamber::Tools::Localization::ResetForTesting();
    }

    // A grid of `side` x `side` cells with the given editor choices.
    Logo* Make(int side, Logo::Fields fields = {}) {
        // These two maps replace whatever the caller passed; the characters and dotImages rows
        // below are appended instead, so a caller should leave those empty.
        fields.textColorDict = {{ViewType::Light, LightLetters}, {ViewType::Warm, WarmLetters}};
        fields.dotSpriteDict = {{ViewType::Light, lightDot}, {ViewType::Warm, warmDot}};
        Engine::GameObject* root = Engine::RectTransform::Create("Logo")->GetGameObject();
        // Drops the pointers of an earlier grid, so Shown describes the latest Make only; the
        // earlier objects are not destroyed here.
        labels.assign(side, {});
        dots.assign(side, {});
        for (int i = 0; i < side; ++i) {
            for (int j = 0; j < side; ++j) {
                Engine::GameObject* cell = Engine::RectTransform::Create("Cell", root)->GetGameObject();
                Engine::GameObject* letter = Engine::RectTransform::Create("Letter", cell)->GetGameObject();
                labels[i].push_back(letter->AddComponent<MyText>(letter->AddComponent<Engine::Text>()));
                dots[i].push_back(Engine::RectTransform::Create("Dot", cell)->GetGameObject()->AddComponent<Engine::Image>());
            }
            // Added only once the inner loop has filled the row, since the logo's fields get their
            // own row built from labels[i].
            fields.characters.emplace_back(labels[i]);
            fields.dotImages.emplace_back(dots[i]);
        }
        return root->AddComponent<Logo>(std::move(fields));
    }
    // What the grid shows, a row per text: the letter, or "." where the dot shows.
    std::vector<std::string> Shown() const {
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            std::string row;
            for (std::size_t j = 0; j < labels[i].size(); ++j) {
                const bool letter = labels[i][j]->Label()->Enabled();
                // Exactly one of the letter and the dot must be enabled in each cell. This is an
                // EXPECT because an ASSERT cannot be used in a function that returns a value.
                EXPECT_NE(letter, dots[i][j]->Enabled()) << i << "," << j;
                row += letter ? labels[i][j]->Text() : ".";
            }
            rows.push_back(row);
        }
        return rows;
    }

    Engine::Testing::TestDriver driver;
    Engine::SpritePtr lightDot, warmDot;
    std::vector<std::vector<MyText*>> labels;
    std::vector<std::vector<Engine::Image*>> dots;
};

TEST_F(LogoTest, DotCellsHideTheirLetterAndAThemeSwitchRecoloursAndSwapsTheDots) {
    Logo* logo = Make(3);
    logo->UpdateLogoView();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"LEX", "ALI", "NE."}));
    EXPECT_EQ(labels[0][0]->Color(), LightLetters);
    EXPECT_EQ(dots[2][2]->GetSprite(), lightDot);
    EXPECT_EQ(dots[0][1]->GetSprite(), lightDot);  // every dot image gets the picture, shown or not

    ViewTypeData::SetViewType(ViewType::Warm);
    logo->UpdateLogoView();
    EXPECT_EQ(labels[1][2]->Color(), WarmLetters);
    EXPECT_EQ(dots[2][2]->GetSprite(), warmDot);
}

TEST_F(LogoTest, LettersOutsideAsciiFillOneCellEach) {
    LocalizationController::SetLanguage(Language::Russian);
    Logo* logo = Make(3);
    logo->UpdateLogoView();
    // Each Cyrillic letter is two bytes in UTF-8, so "ЛЕК" is six bytes but must fill three cells.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ЛЕК", "САЛ", "ИН."}));
    LocalizationController::SetLanguage(Language::Turkish);
    logo->UpdateLogoView();
    EXPECT_EQ(Shown()[2], "İN.");
}

TEST_F(LogoTest, CustomRowsByLanguage) {
    Logo::Fields fields;
    fields.useCustomNames = true;
    // The general rows serve French and German below, which have no rows of their own here;
    // Turkish and Russian take theirs.
    fields.customNameParts = {"AB", ".C"};
    fields.customNamePartsTurkish = {"ÇŞ", "Ğ."};
    fields.customNamePartsRussian = {"ЖЗ", ".Ы"};
    Logo* logo = Make(2, fields);
    const std::pair<Language, std::vector<std::string>> rows[] = {
        {Language::French, {"AB", ".C"}},
        {Language::Russian, {"ЖЗ", ".Ы"}},
        {Language::Turkish, {"ÇŞ", "Ğ."}},
        {Language::German, {"AB", ".C"}},
    };
    // One logo goes through all the languages, so cells must switch both ways: the lower left one
    // shows a dot for Russian, "Ğ" for Turkish and a dot again for German.
    for (const auto& [language, expected] : rows) {
        LocalizationController::SetLanguage(language);
        EXPECT_EQ(logo->GetNameParts(), expected);
        logo->UpdateLogoView();
        EXPECT_EQ(Shown(), expected);
    }
}

TEST_F(LogoTest, EveryGameLanguageHasThreeRowsOfThreeCharacters) {
    const auto& names = Logo::LanguageTitleNames();
    // Together with the per-language check below, a size of seven rules out rows for any other
    // language.
    EXPECT_EQ(names.size(), 7u);
    for (Language language : {Language::Turkish, Language::English, Language::Spanish, Language::German,
                              Language::Russian, Language::Italian, Language::French}) {
        // Stops the test here when a language is missing, before at() would throw.
        ASSERT_EQ(names.count(language), 1u) << static_cast<int>(language);
        const auto& rows = names.at(language);
        ASSERT_EQ(rows.size(), 3u);
        // The length is counted in characters rather than bytes, and the dot counts as one: "NE."
        // gives three.
        for (const std::string& row : rows) EXPECT_EQ(Logo::Characters(row).size(), 3u) << row;
    }
    LocalizationController::SetLanguage(Language::Polish);
    EXPECT_THROW((void)Make(3)->GetNameParts(), Engine::KeyNotFoundException);
    // 0xC3 announces a two-byte sequence but the string ends there, so the lone byte comes back as
    // a character of its own.
    EXPECT_EQ(Logo::Characters("a\xC3"), (std::vector<std::string>{"a", "\xC3"}));  // a cut-off sequence
}

}  // namespace
