// The art look-ups: the two maps by place with their fallbacks, the plain maps' missing-key failure, the art data
// file's reading, the background sprites made from it, and the gameplay background colour asset.

#include <gtest/gtest.h>

#include "Engine/Core/Exceptions.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Runtime/Resources.h"
#include "Quillon/ServiceLocator/Context.h"
#include "_Game/Art/ArtData.h"
#include "_Game/Art/GameplayBackgroundColorData.h"
#include "_Game/Art/LookupMaps.h"
#include "tests/support/TestDriver.h"

namespace {

using namespace Lexaline::Art;

// Checks the art look-ups from the bottom up: maps filled by hand, colour texts, a small JSON
// text, the shipped data drawn into sprites, and a colour asset resolved through a service
// context. Unreadable data is logged and left out rather than thrown, whereas a missing key in a
// plain map does throw. The maps by place answer any index with a fallback, so their callers need
// no check for a missing colour but do need one for a null sprite.
TEST(ArtMaps, MapsByPlaceFallBackAndPlainMapsFailOnAMissingKey) {
    const Engine::Color blue{0, 0, 1, 1};
    const PlaceIndexColorDict colors{{1, blue}};
    EXPECT_EQ(colors[1], blue);
    // The fallback is spelled out in numbers, so a change to the constant is noticed here. It is
    // 255, 70, 162 in bytes.
    EXPECT_EQ(colors[7], (Engine::Color{1.0f, 0.2745098f, 0.6352941f, 1.0f}));
    EXPECT_EQ(colors[-1], PlaceIndexColorDict::UnmappedColor);

    const auto dot = ArtData::DotSprite(blue, 8);
    const PlaceIndexSpriteDict sprites{{2, dot}};
    EXPECT_EQ(sprites[2], dot);
    EXPECT_EQ(sprites[3], nullptr);

    const ViewTypeColorDict themed{{ViewType::Light, blue}};
    EXPECT_EQ(themed[ViewType::Light], blue);
    EXPECT_THROW((void)themed[ViewType::Warm], Engine::KeyNotFoundException);
    const PaletteColorDict palettes{{0, blue}};
    EXPECT_THROW((void)palettes[1], Engine::KeyNotFoundException);
}

// The leading # is required, and letters may be in either case. Six digits mean full opacity. With
// eight, the last pair is the alpha, so 80 is 128 of 255.
TEST(ArtData, ColoursAreHexTextsOfSixOrEightDigits) {
    struct Row {
        const char* text;
        std::optional<Engine::Color> color;
    };
    const Row rows[] = {
        {"#FF0000", Engine::Color{1, 0, 0, 1}},
        {"#00ff0080", Engine::Color{0, 1, 0, 128.0f / 255.0f}},
        {"FF0000", std::nullopt},
        {"#FF00", std::nullopt},
        {"#GG0000", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(ArtData::ParseColor(row.text), row.color) << row.text;
}

TEST(ArtData, ADataTextFillsItsTablesAndSkipsWhatItCannotRead) {
    Engine::Testing::TestDriver driver;
    // Has to exist before Parse runs, because the messages checked below are logged during
    // parsing.
    Engine::LogCapture logs;
    const ArtData data = ArtData::Parse(R"({
        "loadingTextColors": {"0": "#000000", "x": "#FFFFFF", "2": "red"},
        "dotColors": {"Warm": "#FF0000"},
        "backgrounds": {"hills": {"top": "#FFFFFF", "bottom": "#000000"}, "bad": {"top": "#FFFFFF"}}})");
    // Of the three entries only "0" survives: "x" is not an index and "red" is not a hex colour.
    // One bad entry does not cost the table its good ones.
    EXPECT_EQ(data.LoadingTextColors().Count(), 1u);
    EXPECT_EQ(data.LoadingTextColors()[0], Engine::Color::Black());
    EXPECT_EQ(data.DotColors()[ViewType::Warm], (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(data.DotColors()[ViewType::Light], Engine::Color::White());  // the default stays
    // "bad" has no bottom colour, and a gradient needs both, so the whole entry is dropped rather
    // than half filled.
    ASSERT_EQ(data.Backgrounds().size(), 1u);
    EXPECT_EQ(data.Backgrounds().count("hills"), 1u);
    EXPECT_TRUE(logs.Contains("not a place index in loadingTextColors: x"));
    EXPECT_TRUE(logs.Contains("not a colour at loadingTextColors.2"));
    EXPECT_TRUE(logs.Contains("not a gradient at backgrounds.bad"));

    // Text that is not valid JSON gives an empty ArtData and a log line, not an exception.
    const ArtData broken = ArtData::Parse("[1, 2");
    EXPECT_EQ(broken.LoadingTextColors().Count(), 0u);
    EXPECT_TRUE(logs.Contains("the art data is not a JSON object"));
}

TEST(ArtData, TheShippedDataCoversBothThemesAndItsBackgroundsLoadAsSprites) {
    Engine::Testing::TestDriver driver;
    const ArtData& art = ArtData::Shipped();
    for (ViewType theme : {ViewType::Light, ViewType::Warm}) {
        // This map throws on a missing key, so the look-up alone proves that the theme has an
        // entry.
        EXPECT_NO_THROW((void)art.LogoLetterColors()[theme]);
        ASSERT_NE(art.DotSprites()[theme], nullptr);
    }
    // Without this check an empty table would skip the loop and the test would pass without
    // looking at a background.
    ASSERT_FALSE(art.Backgrounds().empty());
    // Makes the backgrounds loadable under "Backgrounds/" plus their name, so it has to come
    // before the loads below.
    ArtData::RegisterSprites();
    for (const auto& [name, gradient] : art.Backgrounds()) {
        const auto sprite = Engine::Resources::Load<Engine::Sprite>("Backgrounds/" + name);
        ASSERT_NE(sprite, nullptr) << name;
        // Bottom row the bottom colour, top row the top colour.
        const Engine::Color bottom = sprite->Texture()->GetPixel(0, 0);
        const Engine::Color top = sprite->Texture()->GetPixel(0, sprite->Texture()->Height() - 1);
        // The tolerance of 0.01 is about two and a half steps of an 8-bit channel, which leaves
        // room for rounding in the texture.
        EXPECT_NEAR(bottom.r, gradient.bottom.r, 0.01f) << name;
        EXPECT_NEAR(top.b, gradient.top.b, 0.01f) << name;
    }
}

TEST(GameplayBackgroundColors, TheAssetIsItsOwnServiceAndTheProviderWithThePinkFallback) {
    Engine::Testing::TestDriver driver;
    driver.Boot();
    using namespace Kovrin::Quillon::ServiceLocator;
    auto asset = std::make_shared<GameplayBackgroundColorData>(PlaceIndexColorDict{{3, Engine::Color::Black()}});
    Engine::GameObject* object = Engine::GameObject::Create("Gameplay");
    auto* context = object->AddComponent<Context>();
    // The asset is listed before Register, and the context is initialised before anything is
    // resolved from it.
    context->AssetInstallers() = {asset};
    context->Register();
    context->Initialize();
    auto* provider = context->Resolve<IGameplayBackgroundColorProvider>(nullptr, std::nullopt, true);
    // Compares addresses: the interface and the concrete type have to lead to this same object,
    // not to a copy.
    EXPECT_EQ(provider, static_cast<IGameplayBackgroundColorProvider*>(asset.get()));
    EXPECT_EQ(context->Resolve<GameplayBackgroundColorData>(nullptr, std::nullopt, true), asset.get());
    EXPECT_EQ(provider->GetBackgroundColor(3), Engine::Color::Black());
    // Place 4 is not in the asset's map, so the provider passes on the map's own fallback.
    EXPECT_EQ(provider->GetBackgroundColor(4), PlaceIndexColorDict::UnmappedColor);
}

}  // namespace
