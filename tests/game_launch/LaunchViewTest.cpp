// The launch view: the place it takes from the stored meta record, the background it finds through the meta
// configuration, the tint, the loading text's colour, the logo and the content fade-out.

#include "Engine/Graphics/Text.h"
#include "Engine/Ui/CanvasGroup.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Launch/LaunchRecords.h"
#include "tests/game_launch/LaunchFixture.h"

namespace LaunchTest {
namespace {

using Lexaline::Launch::View;

constexpr const char* Config = R"({"s":[
    null,
    {"x": 1},
    {"p":[null, {"i":2,"bn":"meadow"}, {"i":3,"bn":""}]},
    {"p":[{"i":4,"bn":"forest"}, {"i":5,"bn":"nowhere"}, {"i":2,"bn":"second"}]}]})";

TEST(LaunchBackgroundName, FirstMatchingPlaceOfTheConfigurationOrNone) {
    struct Row {
        const char* config;
        int place;
        std::optional<std::string> name;
    };
    const Row rows[] = {
        {Config, 2, "meadow"},  // missing stories, a story without places and a missing place are skipped
        {Config, 4, "forest"},
        {Config, 3, ""},  // named, but empty
        {Config, 7, std::nullopt},
        {R"({"s":null})", 2, std::nullopt},
        {R"({})", 2, std::nullopt},
        {"null", 2, std::nullopt},
        {"not json", 2, std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(View::BackgroundName(row.config, row.place), row.name) << row.config << " / " << row.place;
    }
}

struct SavedRow {
    std::optional<std::pair<int, int>> saved;  // pending unlock, chosen place
    int place;
    const char* background;  // none: the plain background
};

class SavedPlaceTest : public LaunchFixture, public ::testing::WithParamInterface<SavedRow> {
protected:
    SavedPlaceTest() {
        resources.Write("MetaConfig.json", Config);
        for (const char* name : {"forest", "meadow"}) {
            const std::string sprite = std::string("Backgrounds/") + name;
            Engine::Resources::Register<Engine::Sprite>(sprite, [sprite] {
                auto made = Lexaline::Art::ArtData::GradientSprite({Engine::Color::Black(), Engine::Color::White()});
                made->SetName(sprite);
                return made;
            });
        }
    }
};

TEST_P(SavedPlaceTest, ShowsTheBackgroundOfTheSavedPlaceWhenEverythingIsThere) {
    const SavedRow row = GetParam();
    if (row.saved) {
        Lexaline::Launch::MetaSaveableData saved;
        saved.PendingUnlockIndex = row.saved->first;
        saved.ChosenPlaceIndex = row.saved->second;
        Lexaline::Core::PersistentDataService::SaveData("meta_user_data", saved, "Meta");
    }
    EXPECT_EQ(View::SavedPlaceIndex(), row.place);
    StartLaunch();
    View* view = LaunchView();
    ASSERT_NE(view, nullptr);
    auto* background = Engine::GameObject::Find("Background")->GetComponent<Engine::Image>();
    auto* tint = Engine::GameObject::Find("BackgroundTint")->GetComponent<Engine::Image>();
    auto* loading = Engine::GameObject::Find("LoadingText")->GetComponent<Lexaline::BetterComponents::MyText>();
    if (row.background) {
        EXPECT_TRUE(view->HasMetaBackground());
        EXPECT_EQ(background->GetSprite()->Name(), std::string("Backgrounds/") + row.background);
        EXPECT_TRUE(tint->Enabled());
        EXPECT_FLOAT_EQ(tint->GetColor().a, 0.5f);  // the transition constants' tint opacity
        EXPECT_EQ(loading->Color(), PlaceFourText);
    } else {
        EXPECT_FALSE(view->HasMetaBackground());
        EXPECT_EQ(background->GetSprite()->Name(), "");  // the plain launch background
        EXPECT_FALSE(tint->Enabled());
        EXPECT_EQ(loading->Color(), PlaceZeroText);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, SavedPlaceTest,
    ::testing::Values(SavedRow{std::nullopt, -1, nullptr},                 // no record
                      SavedRow{std::pair{4, 2}, 4, "forest"},              // the pending unlock wins
                      SavedRow{std::pair{0, 0}, 0, nullptr},               // the placeholder place
                      SavedRow{std::pair{-1, 4}, 4, "forest"},             // the chosen place
                      SavedRow{std::pair{0, 3}, 3, nullptr},               // an empty background name
                      SavedRow{std::pair{0, 5}, 5, nullptr},               // no such sprite
                      SavedRow{std::pair{0, 9}, 9, nullptr}));             // not in the configuration

TEST_F(LaunchFixture, WithoutAMetaConfigurationThePlainBackgroundStays) {
    Lexaline::Launch::MetaSaveableData saved;
    saved.ChosenPlaceIndex = 4;
    Lexaline::Core::PersistentDataService::SaveData("meta_user_data", saved, "Meta");
    StartLaunch();
    ASSERT_NE(LaunchView(), nullptr);
    EXPECT_FALSE(LaunchView()->HasMetaBackground());
    EXPECT_FALSE(Engine::GameObject::Find("BackgroundTint")->GetComponent<Engine::Image>()->Enabled());
}

TEST_F(LaunchFixture, TheContentShowsAndFadesOutAsItsOwnTwoTweens) {
    StartLaunch();
    View* view = LaunchView();
    ASSERT_NE(view, nullptr);
    auto* logoGroup = Engine::GameObject::Find("Logo")->GetComponent<Engine::CanvasGroup>();
    auto* textGroup = Engine::GameObject::Find("LoadingText")->GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(logoGroup, nullptr);
    ASSERT_NE(textGroup, nullptr);
    EXPECT_FLOAT_EQ(logoGroup->Alpha(), 1);
    EXPECT_FLOAT_EQ(textGroup->Alpha(), 1);
    // The title's letters and its one dot (English: "LEX", "ALI", "NE.").
    auto* lastLetter = Engine::GameObject::Find("Cell22")->GetComponentInChildren<Engine::Text>(true);
    EXPECT_FALSE(lastLetter->Enabled());

    view->PlayContentFadeOut(0.5f, Engine::Ease::Linear);
    driver.Step(16, Frame);  // a quarter of a second
    EXPECT_NEAR(logoGroup->Alpha(), 0.5f, 0.05f);
    view->PlayContentFadeOut(0.25f, Engine::Ease::Linear);  // kills the running fades and starts again from here
    driver.Step(32, Frame);
    EXPECT_FLOAT_EQ(logoGroup->Alpha(), 0);
    EXPECT_FLOAT_EQ(textGroup->Alpha(), 0);
}

}  // namespace
}  // namespace LaunchTest
