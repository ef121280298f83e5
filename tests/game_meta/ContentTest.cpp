// The shipped meta content (configuration, card art, pictures and texts) read through the same readers as the game,
// and the card-art look-ups, the place broadcast and the story index helpers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Core/Debug.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Runtime/Resources.h"
#include "_Game/Meta/CardSpriteConfig.h"
#include "_Game/Meta/Data.h"
#include "_Game/Meta/StoryWindowHelper.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "tests/support/TestDriver.h"

namespace {

using Lexaline::Meta::CardSpriteConfig;
using Lexaline::Meta::CardSpriteResolver;
using Lexaline::Meta::Data;
using Lexaline::Meta::StoryWindowHelper;
using Lexaline::MetaContracts::MetaPlaceData;
using Lexaline::MetaContracts::PlaceDefinition;
namespace fs = std::filesystem;

const fs::path Source = LEXALINE_SOURCE_DIR;
const fs::path MetaFolder = Source / "resources" / "meta";
constexpr int ShippedLevelCount = 300;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Data::StoryConfig ShippedConfig() {
    std::string problem;
    const auto config = Data::ReadConfig(ReadFile(MetaFolder / "MetaConfig.json"), problem);
    EXPECT_TRUE(config.has_value()) << problem;
    return config.value_or(Data::PlaceholderConfig());
}

TEST(ShippedMetaContent, TheConfigurationKeepsEveryIndexRuleAndItsRequirementsAreReachable) {
    const Data::StoryConfig config = ShippedConfig();
    EXPECT_EQ(Data::CheckConfig(config), std::vector<std::string>{});
    ASSERT_GE(config.Stories->size(), 4u);  // the placeholder's story and at least three real ones
    const auto& placeholder = *(*config.Stories)[0];
    ASSERT_EQ(placeholder.Places->size(), 1u);
    EXPECT_EQ((*placeholder.Places)[0]->RequiredLevelCount, 0);
    int last = 0;
    for (std::size_t s = 1; s < config.Stories->size(); ++s) {
        const auto& story = *(*config.Stories)[s];
        EXPECT_GE(story.Places->size(), 3u) << "story " << s;
        for (const auto& place : *story.Places) last = place->RequiredLevelCount;
    }
    EXPECT_LT(last, ShippedLevelCount);
}

TEST(ShippedMetaContent, EveryPlaceHasItsPicturesAndEveryStoryItsCardIconInEveryPalette) {
    const Data::StoryConfig config = ShippedConfig();
    const nlohmann::json cards = nlohmann::json::parse(ReadFile(MetaFolder / "CardSpriteConfig.json"));
    std::set<std::pair<std::string, int>> icons;
    std::set<int> palettes;
    for (const auto& back : cards["cardBacks"]) {
        palettes.insert(back["palette"].get<int>());
        EXPECT_TRUE(fs::exists(MetaFolder / (back["sprite"].get<std::string>() + ".png"))) << back.dump();
    }
    for (const auto& icon : cards["cardIcons"]) {
        icons.insert({icon["key"].get<std::string>(), icon["palette"].get<int>()});
        EXPECT_TRUE(fs::exists(MetaFolder / (icon["sprite"].get<std::string>() + ".png"))) << icon.dump();
    }
    EXPECT_TRUE(palettes.count(cards.value("defaultPalette", CardSpriteConfig::DEFAULT_PALETTE_INDEX)));
    for (std::size_t s = 1; s < config.Stories->size(); ++s) {
        const auto& story = *(*config.Stories)[s];
        for (const int palette : palettes) {
            EXPECT_TRUE(icons.count({story.CardIconName, palette})) << story.CardIconName << " " << palette;
            EXPECT_TRUE(icons.count({"lock", palette})) << palette;
        }
        for (const auto& place : *story.Places) {
            SCOPED_TRACE(place->Index);
            EXPECT_TRUE(palettes.count(place->Palette));
            EXPECT_TRUE(fs::exists(MetaFolder / MetaPlaceData::BACKGROUNDS_FOLDER / (place->BackgroundName + ".png")));
            EXPECT_TRUE(fs::exists(MetaFolder / MetaPlaceData::FRAMES_FOLDER / (place->FrameName + ".png")));
        }
    }
}

TEST(ShippedMetaContent, EveryTextKeyHasATextInEveryLanguageTable) {
    const Data::StoryConfig config = ShippedConfig();
    std::vector<std::string> keys;
    for (std::size_t s = 1; s < config.Stories->size(); ++s) {
        const auto& story = *(*config.Stories)[s];
        keys.push_back(story.TitleLocalizationKey);
        for (const auto& place : *story.Places) {
            for (const std::string* key :
                 {&place->LocalizationKey, &place->DescriptionLocalizationKey,
                  &place->AfterClaimCommunicationTitleLocalizationKey,
                  &place->AfterClaimCommunicationDescriptionLocalizationKey}) {
                keys.push_back(*key);
            }
        }
    }
    const nlohmann::json tables =
        nlohmann::json::parse(ReadFile(Source / "resources" / "Tamber" / "DeveloperData.json"))["LocalizationData"];
    ASSERT_TRUE(tables.contains("English"));
    for (const auto& [language, table] : tables.items()) {
        for (const std::string& key : keys) {
            ASSERT_FALSE(key.empty());
            EXPECT_TRUE(table.contains(key) && !table[key].get<std::string>().empty()) << language << " " << key;
        }
    }
}

// Distinct stand-in pictures for the look-ups.
Engine::SpritePtr Picture() { return Engine::Sprite::Create(nullptr, {0, 0, 1, 1}); }

TEST(CardSprites, ALookUpFallsBackToTheDefaultPaletteThenToNone) {
    const auto back1 = Picture(), back3 = Picture(), icon1 = Picture(), icon2 = Picture();
    const CardSpriteConfig config(CardSpriteConfig::DEFAULT_PALETTE_INDEX, {{1, back1}, {3, back3}},
                                  {{"leaf", 1, icon1}, {"leaf", 2, icon2}, {"peak", 4, Picture()}});
    EXPECT_EQ(config.GetCardBackSprite(3), back3);
    EXPECT_EQ(config.GetCardBackSprite(7), back1);
    EXPECT_EQ(config.GetCardIconSprite("leaf", 2), icon2);
    EXPECT_EQ(config.GetCardIconSprite("leaf", 7), icon1);
    EXPECT_EQ(config.GetCardIconSprite("Leaf", 2), nullptr);  // keys compare exactly
    EXPECT_EQ(config.GetCardIconSprite("peak", 2), nullptr);  // neither palette 2 nor 1 has it
    EXPECT_EQ(config.GetCardIconSprite("", 1), nullptr);
    EXPECT_TRUE(config.HasPalette(3));
    EXPECT_FALSE(config.HasPalette(2));  // an icon alone is not a palette
    EXPECT_FALSE(config.HasPalette(4));
    EXPECT_EQ(config.PaletteCount(), 2);

    const CardSpriteConfig withoutDefault(5, {{3, back3}}, {});
    EXPECT_EQ(withoutDefault.GetCardBackSprite(1), nullptr);
}

class CardResolverTest : public ::testing::Test {
protected:
    CardResolverTest() {
        Engine::Testing::TestDriver::Options options;
        options.resourceDirectory = resources.String();
        driver = std::make_unique<Engine::Testing::TestDriver>(options);
        CardSpriteResolver::ResetForTesting();
    }
    ~CardResolverTest() override {
        CardSpriteResolver::ResetForTesting();
        MetaPlaceData::ResetForTesting();
    }
    void CopyPicture(const std::string& from, const std::string& to) {
        fs::create_directories((resources.Path() / to).parent_path());
        fs::copy_file(MetaFolder / from, resources.Path() / to);
    }
    Engine::Testing::TempDir resources;
    std::unique_ptr<Engine::Testing::TestDriver> driver;
    Engine::LogCapture log;
};

TEST_F(CardResolverTest, TheResolverReadsItsConfigurationOnceItExistsAndAnswersNoneBefore) {
    EXPECT_EQ(CardSpriteResolver::PaletteCount(), 0);
    EXPECT_EQ(CardSpriteResolver::GetCardBackSprite(1), nullptr);
    EXPECT_FALSE(CardSpriteResolver::HasPalette(1));

    CopyPicture("CardBacks/back_2.png", "Cards/back.png");
    std::ofstream(resources.Path() / "CardSpriteConfig.json")
        << R"({"cardBacks":[{"palette":2,"sprite":"Cards/back"},{"palette":3,"sprite":"Cards/missing"}]})";
    Engine::Resources::UnloadUnused();
    EXPECT_EQ(CardSpriteResolver::PaletteCount(), 2);
    EXPECT_EQ(CardSpriteResolver::Config()->DefaultPaletteIndex(), 1);
    EXPECT_NE(CardSpriteResolver::GetCardBackSprite(2), nullptr);
    EXPECT_EQ(CardSpriteResolver::GetCardBackSprite(3), nullptr);  // its picture is missing
    EXPECT_EQ(CardSpriteResolver::GetCardIconSprite("lock", 2), nullptr);
}

TEST_F(CardResolverTest, EveryPublicationLoadsThePlaceArtAndRaisesTheEvent) {
    CopyPicture("Backgrounds/forest_1.png", "Backgrounds/mill.png");
    int calls = 0;
    Engine::Notification<>::Listener self;
    self = MetaPlaceData::OnPlaceChanged.AddLambda([&] {
        ++calls;
        MetaPlaceData::OnPlaceChanged.Remove(self);  // a listener may leave during the call
    });
    MetaPlaceData::OnPlaceChanged.AddLambda([&] { calls += 10; });
    MetaPlaceData::SetCurrentPlace(5, "name", "description", "mill", "none", 2, 1, false, 0.25f, "title", "subtitle");
    EXPECT_EQ(calls, 11);
    EXPECT_NE(MetaPlaceData::BackgroundSprite, nullptr);
    EXPECT_EQ(MetaPlaceData::FrameSprite, nullptr);
    EXPECT_EQ(MetaPlaceData::CurrentPlaceIndex, 5);
    EXPECT_EQ(MetaPlaceData::CurrentPaletteIndex, 2);
    EXPECT_EQ(MetaPlaceData::CurrentStoryIndex, 1);
    EXPECT_EQ(MetaPlaceData::DescriptionLocalizationKey, "description");
    EXPECT_EQ(MetaPlaceData::AfterClaimCommunicationDescriptionLocalizationKey, "subtitle");
    EXPECT_FLOAT_EQ(MetaPlaceData::NextPlaceProgress, 0.25f);

    MetaPlaceData::SetCurrentPlace(5, "name", "description", "gone", "", 2, 1, false, 0.25f, "title", "subtitle");
    EXPECT_EQ(calls, 21);  // the same place again still raises it
    EXPECT_EQ(MetaPlaceData::BackgroundSprite, nullptr);
}

TEST(StoryWindow, TheRequirementBeforeAPageComesFromTheStoryOrFromBeforeIt) {
    std::vector<std::shared_ptr<PlaceDefinition>> places;
    for (const int required : {20, 25, 31}) {
        places.push_back(std::make_shared<PlaceDefinition>());
        places.back()->RequiredLevelCount = required;
    }
    EXPECT_EQ(StoryWindowHelper::GetPreviousRequiredLevel(places, 0, 12), 12);
    EXPECT_EQ(StoryWindowHelper::GetPreviousRequiredLevel(places, -1, 12), 12);
    EXPECT_EQ(StoryWindowHelper::GetPreviousRequiredLevel(places, 2, 12), 25);
    EXPECT_EQ(StoryWindowHelper::GetPreviousRequiredLevel(places, 9, 12), 0);
    EXPECT_EQ(StoryWindowHelper::ToStoryLocalIndex(7, 5), 2);
    EXPECT_EQ(StoryWindowHelper::ToGlobalPlaceIndex(2, 5), 7);
}

}  // namespace
