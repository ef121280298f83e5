// A picture of the meta widgets for the documentation, drawn by the frame renderer (the same pixels the window
// shows): a locked and an unlocked card of two places and the page indicator in the middle of a slide. Run only
// when LEXALINE_METAWIDGETS_PICTURES names a folder to write it to.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Png.h"
#include "Engine/Graphics/RectMask2D.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Runtime/GameObject.h"
#include "_Game/AnimationConstants/MetaPlaceCardBorderAnimationConstants.h"
#include "_Game/MetaContracts/PlaceDefinition.h"
#include "_Game/MetaWidgets/PageIndicator.h"
#include "_Game/MetaWidgets/PlaceCard.h"
#include "tests/game_metawidgets/MetaWidgetsFixture.h"

namespace MetaWidgetsTest {
namespace {

using Lexaline::Meta::Popup::PageIndicator;
using Lexaline::Meta::Popup::PlaceCard;

class MetaWidgetsPicturesTest : public MetaWidgetsFixture {
protected:
    Engine::Image* Solid(const std::string& name, Engine::RectTransform* parent, Engine::Vector2 at,
                         Engine::Vector2 size, Engine::Color color) {
        auto* image = Place(name, at, size, parent)->GetGameObject()->AddComponent<Engine::Image>();
        image->SetColor(color);
        return image;
    }

    PlaceCard* Card(Engine::Vector2 at, const Lexaline::MetaContracts::PlaceDefinition& place, bool unlocked) {
        Engine::RectTransform* cardRect = Place("Card", at, {170, 250});
        PlaceCard::Parts parts;
        parts.glowImage = Solid("Glow", cardRect, {-8, -8}, {186, 266}, {1, 1, 1, 0});
        Engine::RectTransform* back = Place("BackgroundContainer", {5, 5}, {160, 240}, cardRect);
        parts.backgroundImage = Solid("BackgroundImage", back, {0, 0}, {160, 240}, Engine::Color::White());
        parts.frameImage = Solid("FrameImage", back, {0, 0}, {160, 240}, Engine::Color::White());
        parts.lockedImage = Solid("Locked", cardRect, {5, 5}, {160, 240}, Engine::Color::White());
        parts.lockedIconImage = Solid("LockedIcon", cardRect, {55, 95}, {60, 60}, Engine::Color::White());
        parts.inlineBorderImage = Solid("InlineBorder", cardRect, {0, 0}, {170, 250}, Engine::Color::White());
        parts.cardGlowColors = {{1, {0.95f, 0.75f, 0.35f, 1}}, {2, {0.45f, 0.8f, 0.95f, 1}}};
        parts.borderTintColors = {{1, {1, 0.9f, 0.7f, 1}}, {2, {0.8f, 0.95f, 1, 1}}};
        auto* card = cardRect->GetGameObject()->AddComponent<PlaceCard>();
        card->SetParts(parts);
        card->SetupInlineBorder(&border);
        card->Setup(place, unlocked, 0, "anchor");
        // The border shader is drawn here as a tinted frame behind the card.
        parts.inlineBorderImage->GetGameObject()->SetAsFirstSibling();
        parts.inlineBorderImage->SetColor({0.45f, 0.8f, 0.95f, parts.inlineBorderImage->GetAlpha()});
        card->SetGlowAlpha(0.5f);
        return card;
    }

    Lexaline::AnimationConstants::MetaPlaceCardBorderAnimationConstants border;
};

TEST_F(MetaWidgetsPicturesTest, LockedAndUnlockedCardsWithTheIndicatorSliding) {
    const char* target = std::getenv("LEXALINE_METAWIDGETS_PICTURES");
    if (!target || !*target) GTEST_SKIP() << "set LEXALINE_METAWIDGETS_PICTURES to a folder";
    Solid("Backdrop", root, {0, 0}, {400, 800}, {0.12f, 0.14f, 0.22f, 1});

    Lexaline::MetaContracts::PlaceDefinition harbour;
    harbour.Index = 2;
    harbour.Palette = 2;
    harbour.BackgroundName = "harbour_1";
    harbour.FrameName = "harbour_frame";
    Lexaline::MetaContracts::PlaceDefinition forest = harbour;
    forest.Index = 1;
    forest.Palette = 1;
    forest.BackgroundName = "forest_1";
    forest.FrameName = "forest_frame";
    Card({20, 330}, harbour, true);
    PlaceCard* locked = Card({210, 330}, forest, false);
    locked->SetDimAmount(0.35f, {0.05f, 0.05f, 0.1f, 1});

    Engine::RectTransform* own = Place("Indicator", {80, 250}, {240, 12});
    own->GetGameObject()->AddComponent<Engine::RectMask2D>();  // the template clips the spare segments
    Engine::RectTransform* container = Place("Container", {0, 0}, {240, 12}, own);
    auto* indicator = own->GetGameObject()->AddComponent<PageIndicator>();
    indicator->SetContainer(container);
    indicator->SetSegmentHeight(6);
    indicator->Setup(8);
    indicator->SetCurrentPage(1);
    indicator->SetCurrentPage(5);
    indicator->SetProgress(4.5f);
    Frames(6);  // mid-slide

    auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
    renderer.RenderNow();
    const Engine::Render::Surface& frame = renderer.Frame();
    std::string error;
    EXPECT_TRUE(Engine::WritePng(std::string(target) + "/meta-widgets-window.png", frame.width, frame.height,
                                 frame.rgba.data(), error))
        << error;
}

}  // namespace
}  // namespace MetaWidgetsTest
