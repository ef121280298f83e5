// The place card: locked and unlocked art, the per-card material copies, the border's phase tween and its visibility
// under dimming, the rounded mask from the container's world corners, the artwork's tilt drift and a destroyed card.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "_Game/AnimationConstants/MetaPlaceCardBorderAnimationConstants.h"
#include "_Game/AnimationConstants/MetaPopupAnimationConstants.h"
#include "_Game/Meta/CardSpriteConfig.h"
#include "_Game/MetaContracts/PlaceDefinition.h"
#include "_Game/MetaWidgets/ParallaxEffect.h"
#include "_Game/MetaWidgets/PlaceCard.h"
#include "tests/game_metawidgets/MetaWidgetsFixture.h"

namespace MetaWidgetsTest {
namespace {

using Lexaline::Meta::CardSpriteResolver;
using Lexaline::Meta::Popup::ITiltSensor;
using Lexaline::Meta::Popup::ParallaxEffect;
using Lexaline::Meta::Popup::PlaceCard;
using Lexaline::MetaContracts::PlaceDefinition;

// ReadAcceleration hands back whatever the test last stored in value, so a test that keeps its
// shared_ptr can change the tilt between frames after the parallax has received the sensor.
class FakeTilt final : public ITiltSensor {
public:
    Engine::Vector2 ReadAcceleration() override { return value; }
    Engine::Vector2 value;
};

// A card template: a 200 x 300 card at the canvas origin whose 160 x 200 background container sits at (20, 50).
struct CardTemplate {
    // Builds the hierarchy first and calls SetParts once at the end, when the images and materials
    // are in place. The image pointers and the template materials stay reachable through parts,
    // which is how the tests inspect what the card did to them.
    CardTemplate(Engine::RectTransform* canvas, Engine::SpritePtr templateBack) {
        Engine::RectTransform* cardRect = Make("Card", canvas, {0, 0}, {200, 300});
        card = cardRect->GetGameObject()->AddComponent<PlaceCard>();
        parts.glowImage = Image(Make("Glow", cardRect, {0, 0}, {200, 300}));
        // With its pivot at (0, 0) the container spans x 20 to 180 and y 50 to 250, so its centre
        // is (100, 150). The rounded mask test relies on these numbers.
        Engine::RectTransform* back = Make("BackgroundContainer", cardRect, {20, 50}, {160, 200});
        parts.backgroundImage = Image(Make("BackgroundImage", back, {0, 0}, {160, 200}));
        parts.frameImage = Image(Make("FrameImage", back, {0, 0}, {160, 200}));
        // The card back is a sibling of the container, not a child. It covers the same rectangle
        // here, but resizing the container leaves this one as it is.
        parts.lockedImage = Image(Make("Locked", cardRect, {20, 50}, {160, 200}));
        parts.lockedImage->SetSprite(std::move(templateBack));
        parts.lockedIconImage = Image(Make("LockedIcon", cardRect, {80, 130}, {40, 40}));
        parts.inlineBorderImage = Image(Make("InlineBorder", cardRect, {0, 0}, {200, 300}));
        // These three are templates: the card is expected to give its images copies and leave
        // these objects alone. The image and dim templates share a shader but are separate
        // objects.
        parts.inlineBorderMaterial = std::make_shared<Engine::Material>(Engine::Shader::Find("UI/InlineBorder"));
        parts.roundedImageMaterial = std::make_shared<Engine::Material>(Engine::Shader::Find("UI/RoundedMask"));
        parts.roundedDimMaterial = std::make_shared<Engine::Material>(Engine::Shader::Find("UI/RoundedMask"));
        // Each table has entries for palettes 1 and 2 only, and within a palette every table holds
        // a different colour, so a value read from the wrong table fails the colour checks. Setups
        // with palette 3 or 7 find no entry here.
        parts.cardGlowColors = {{1, {0.9f, 0.6f, 0.2f, 1}}, {2, {0.2f, 0.7f, 0.9f, 1}}};
        parts.borderGradientAColors = {{1, {1, 0.8f, 0.4f, 1}}, {2, {0.4f, 0.9f, 1, 1}}};
        parts.borderGradientBColors = {{1, {0.8f, 0.4f, 0.1f, 1}}, {2, {0.1f, 0.4f, 0.8f, 1}}};
        parts.borderGlowColors = {{1, {1, 0.9f, 0.6f, 1}}, {2, {0.7f, 0.9f, 1, 1}}};
        parts.borderTintColors = {{1, {1, 1, 0.9f, 1}}, {2, {0.9f, 1, 1, 1}}};
        card->SetParts(parts);
    }
    // Both anchors and the pivot sit at (0, 0), so the size delta is the size itself and the
    // anchored position is the offset of the rectangle's own (0, 0) corner from the parent's. That
    // lets the tests work out world positions by plain addition.
    static Engine::RectTransform* Make(const std::string& name, Engine::RectTransform* parent, Engine::Vector2 at,
                                       Engine::Vector2 size) {
        Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return rect;
    }
    static Engine::Image* Image(Engine::RectTransform* rect) {
        return rect->GetGameObject()->AddComponent<Engine::Image>();
    }
    // Looks at the object's own active flag, not at its parents and not at the component's
    // Enabled. The border is switched through Enabled, so its tests ask for that instead.
    static bool Shown(const Engine::Image* image) { return image->GetGameObject()->ActiveSelf(); }

    PlaceCard::Parts parts;
    PlaceCard* card = nullptr;
};

// Derives both sprite names from one art name: "harbour" gives "harbour_1" for the artwork and
// "harbour_frame" for the frame.
PlaceDefinition Def(int index, int palette, const std::string& art) {
    PlaceDefinition place;
    place.Index = index;
    place.Palette = palette;
    place.BackgroundName = art + "_1";
    place.FrameName = art + "_frame";
    return place;
}

class PlaceCardTest : public MetaWidgetsFixture {
protected:
    // The resolver is static and outlives a test, so it is reset on both sides of each one. This
    // body runs after the members are built, but still before the first Setup asks it for a
    // sprite.
    PlaceCardTest() { CardSpriteResolver::ResetForTesting(); }
    ~PlaceCardTest() override { CardSpriteResolver::ResetForTesting(); }

    // SetupInlineBorder takes this by address, so it lives in the fixture for the whole test and
    // not in a local scope.
    Lexaline::AnimationConstants::MetaPlaceCardBorderAnimationConstants border;
    Lexaline::AnimationConstants::MetaPopupAnimationConstants anim;
    // Must stay above card, which is initialised from t.card. The template's card back is null
    // here because these tests expect the resolver to supply one.
    CardTemplate t{root, nullptr};
    PlaceCard* card = t.card;
    // Differs from the palette colours in every channel used below, so a tinted colour cannot be
    // mistaken for an untinted one.
    const Engine::Color overlay{0.1f, 0.1f, 0.3f, 1};
};

TEST_F(PlaceCardTest, UnlockedShowsTheArtOnlyLockedShowsTheCardBackAndIcon) {
    // The place index 2 and the data index 3 differ on purpose: a card that mixed the two up would
    // fail the next two checks.
    card->Setup(Def(2, 2, "harbour"), true, 3, "anchor");
    EXPECT_EQ(card->PlaceIndex(), 2);
    EXPECT_EQ(card->DataIndex(), 3);
    EXPECT_TRUE(card->IsUnlocked());
    EXPECT_TRUE(CardTemplate::Shown(t.parts.backgroundImage));
    EXPECT_NE(t.parts.backgroundImage->GetSprite(), nullptr);
    EXPECT_FALSE(CardTemplate::Shown(t.parts.frameImage));  // has its sprite, never shown on the card
    EXPECT_NE(t.parts.frameImage->GetSprite(), nullptr);
    EXPECT_FALSE(CardTemplate::Shown(t.parts.lockedImage));
    EXPECT_FALSE(CardTemplate::Shown(t.parts.lockedIconImage));  // even though the story has an icon
    EXPECT_EQ(t.parts.glowImage->GetColor(), (Engine::Color{0.2f, 0.7f, 0.9f, 0}));  // the place's glow, invisible

    // The same card is reused, so this also checks that the artwork shown by the previous Setup is
    // hidden again. Index 1 with palette 2 shows which number selects the card back and the icon:
    // the expected sprites are those of 2, the palette.
    card->Setup(Def(1, 2, "forest"), false, 0, "anchor");
    EXPECT_FALSE(CardTemplate::Shown(t.parts.backgroundImage));
    EXPECT_FALSE(CardTemplate::Shown(t.parts.frameImage));
    EXPECT_TRUE(CardTemplate::Shown(t.parts.lockedImage));
    EXPECT_EQ(t.parts.lockedImage->GetSprite(), CardSpriteResolver::GetCardBackSprite(2));
    EXPECT_TRUE(CardTemplate::Shown(t.parts.lockedIconImage));
    EXPECT_EQ(t.parts.lockedIconImage->GetSprite(), CardSpriteResolver::GetCardIconSprite("anchor", 2));
    // An empty icon name has to hide the icon that the Setup before it had shown, not leave the
    // old one standing.
    card->Setup(Def(1, 2, "forest"), false, 0, "");
    EXPECT_FALSE(CardTemplate::Shown(t.parts.lockedIconImage));
}

TEST_F(PlaceCardTest, TwentySetupsMakeOneCopyOfEachMaterialPerImage) {
    // Here the border is set up before the first Setup, while the loop below does it after each
    // one. Neither order may lead to a second border copy.
    card->SetupInlineBorder(&border);
    card->Setup(Def(1, 1, "forest"), true, 0, "");
    const auto borderCopy = t.parts.inlineBorderImage->GetMaterial();
    const auto artCopy = t.parts.backgroundImage->GetMaterial();
    Engine::Image* dim = card->DimOverlay();
    ASSERT_NE(dim, nullptr);
    // Alternates forest, unlocked, with harbour, locked, while the palette runs through 1, 2, 3.
    // The combination therefore repeats after six rounds, and both lock states meet all three
    // palettes, so a copy made on any change of art, lock or palette would raise the count.
    for (int i = 0; i < 20; ++i) {
        card->Setup(Def(1 + i % 2, 1 + i % 3, i % 2 ? "harbour" : "forest"), i % 2 == 0, i, "leaf");
        card->SetupInlineBorder(&border);
    }
    EXPECT_EQ(card->MaterialCopiesMade(), 5);  // border, dim, and the rounded copies of artwork, frame, card back
    // Compares pointers, not contents: the image must still hold the very object it got first,
    // with the new colours written into it.
    EXPECT_EQ(t.parts.inlineBorderImage->GetMaterial(), borderCopy);
    EXPECT_EQ(t.parts.backgroundImage->GetMaterial(), artCopy);
    EXPECT_EQ(card->DimOverlay(), dim);
    EXPECT_NE(borderCopy, t.parts.inlineBorderMaterial);
    EXPECT_EQ(borderCopy->GetShader()->Name(), "UI/InlineBorder");
    // The loop proves that no image uses the template itself; the check after it proves that
    // artwork and frame do not share one copy either.
    for (auto* image : {t.parts.backgroundImage, t.parts.frameImage, t.parts.lockedImage}) {
        EXPECT_NE(image->GetMaterial(), t.parts.roundedImageMaterial);
        EXPECT_EQ(image->GetMaterial()->GetShader()->Name(), "UI/RoundedMask");
    }
    EXPECT_NE(t.parts.backgroundImage->GetMaterial(), t.parts.frameImage->GetMaterial());
    // The dim overlay: last child of the container, stretched, no touches.
    Engine::RectTransform* back = card->BackgroundContainer();
    EXPECT_EQ(back->GetGameObject()->GetChild(back->GetGameObject()->ChildCount() - 1), dim->GetGameObject());
    EXPECT_EQ(dim->GetGameObject()->Name(), "DimOverlay");
    EXPECT_FALSE(dim->RaycastTarget());
    EXPECT_EQ(Engine::RectTransform::Of(dim->GetGameObject())->Size(), (Engine::Vector2{160, 200}));
}

TEST_F(PlaceCardTest, BorderShapeAndColoursAreWrittenToTheCopy) {
    card->Setup(Def(1, 1, "forest"), true, 0, "");
    card->SetupInlineBorder(&border);
    const auto& m = card->InlineBorderMaterial();
    ASSERT_NE(m, nullptr);
    // The expected shape values are the defaults of the border constants, since the fixture leaves
    // border untouched. Changing a default means changing these numbers too.
    EXPECT_FLOAT_EQ(m->GetFloat("_CornerRadius"), 0.105f);
    EXPECT_FLOAT_EQ(m->GetFloat("_BorderWidth"), 0.035f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Inset"), 0.018f);
    EXPECT_FLOAT_EQ(m->GetFloat("_GlowSoftness"), 0.018f);
    EXPECT_EQ(m->GetColor("_ColorA"), (Engine::Color{1, 0.8f, 0.4f, 1}));
    EXPECT_EQ(m->GetColor("_ColorB"), (Engine::Color{0.8f, 0.4f, 0.1f, 1}));
    EXPECT_EQ(m->GetColor("_GlowColor"), (Engine::Color{1, 0.9f, 0.6f, 1}));
    EXPECT_EQ(m->GetColor("_Color"), (Engine::Color{1, 1, 0.9f, 1}));
    // The dim overlay has to be rounded like the border, otherwise its corners would not match the
    // card's, so both carry the same radius.
    EXPECT_FLOAT_EQ(card->DimRoundedMaterial()->GetFloat("_CornerRadius"), 0.105f);
}

TEST_F(PlaceCardTest, TheBorderAnimatesOnlyWhileVisibleAndDimmingTintsGlowAndBorder) {
    card->Setup(Def(1, 1, "forest"), true, 0, "");
    card->SetupInlineBorder(&border);
    ASSERT_TRUE(card->IsBorderAnimating());
    // 3.0 s is one cycle of 2.4 s plus 0.6 s, so the phase should be 0.6 / 2.4 = 0.25. The
    // tolerance of 0.02 stands for 0.048 s of the cycle, which leaves room for the frame steps.
    Seconds(3.0);  // more than one 2.4 s cycle: the phase wraps
    const float phase = card->InlineBorderAnimationOffset();
    EXPECT_GE(phase, 0);
    EXPECT_LT(phase, 1);
    EXPECT_NEAR(phase, 0.6 / 2.4, 0.02);
    EXPECT_FLOAT_EQ(card->InlineBorderMaterial()->GetFloat("_AnimationOffset"), phase);

    // At full dimming the border is switched off in three ways at once: its tween stops, the image
    // is disabled and its alpha drops to 0. Its colours are still blended all the way to the
    // overlay colour.
    card->SetDimAmount(1, overlay);
    EXPECT_FALSE(card->IsBorderAnimating());
    EXPECT_FALSE(t.parts.inlineBorderImage->Enabled());
    EXPECT_EQ(t.parts.inlineBorderImage->GetAlpha(), 0);
    const Engine::Color glow = t.parts.glowImage->GetColor();
    EXPECT_FLOAT_EQ(glow.r, overlay.r);
    EXPECT_FLOAT_EQ(glow.b, overlay.b);
    EXPECT_EQ(glow.a, 0);  // the glow keeps its opacity
    const Engine::Color dimmedA = card->InlineBorderMaterial()->GetColor("_ColorA");
    EXPECT_NEAR(dimmedA.r, overlay.r, 1e-6);
    EXPECT_NEAR(dimmedA.g, overlay.g, 1e-6);
    EXPECT_NEAR(dimmedA.b, overlay.b, 1e-6);
    EXPECT_EQ(card->DimOverlay()->GetColor(), overlay);
    // A tween that was still running would move the phase by 0.5 / 2.4, about 0.21, which the
    // exact comparison would catch.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(card->InlineBorderAnimationOffset(), phase);  // stopped

    // The palette colour comes back exactly, although the material held the overlay colour a
    // moment ago. Dimming must therefore blend from the kept palette colour and not from what was
    // last written to the material.
    card->SetDimAmount(0, overlay);
    EXPECT_TRUE(card->IsBorderAnimating());
    EXPECT_TRUE(t.parts.inlineBorderImage->Enabled());
    EXPECT_EQ(card->InlineBorderMaterial()->GetColor("_ColorA"), (Engine::Color{1, 0.8f, 0.4f, 1}));

    // Setup alone has to stop the border when the card becomes locked; SetupInlineBorder is not
    // called again.
    card->Setup(Def(1, 1, "forest"), false, 0, "");  // a locked card has no border
    EXPECT_FALSE(card->IsBorderAnimating());
    EXPECT_FALSE(t.parts.inlineBorderImage->Enabled());
}

TEST_F(PlaceCardTest, FadesReachTheirClampedTargets) {
    card->Setup(Def(1, 1, "forest"), true, 0, "");
    // The targets 2 and -1 lie outside 0 to 1 and must end at 1 and 0.
    card->FadeDimAmount(2, overlay, 0.25f);
    card->FadeGlow(0.5f, 0.25f);
    card->FadeBackgroundAlpha(-1, 0.25f);
    // Half of the 0.25 s has passed, so the dim alpha should be near 0.5. If the target were
    // clamped only at the end, it would already be near 1 here and miss the upper limit.
    Seconds(0.125);
    EXPECT_GT(card->CurrentDimAlpha(), 0.3f);
    EXPECT_LT(card->CurrentDimAlpha(), 0.7f);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(card->CurrentDimAlpha(), 1);
    EXPECT_FLOAT_EQ(card->GetGlowAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(t.parts.backgroundImage->GetAlpha(), 0);
    card->SetGlowAlpha(3);
    EXPECT_FLOAT_EQ(card->GetGlowAlpha(), 1);
    // A duration of 0 has to take effect inside the call, because no frame runs before the check.
    card->FadeDimAmount(0, overlay, 0);
    EXPECT_FLOAT_EQ(card->CurrentDimAlpha(), 0);
}

TEST_F(PlaceCardTest, RoundedMaskFollowsTheContainersWorldCorners) {
    // The container's own rounded shape (the clip of what it holds) measures its radius by its shorter side.
    auto* shape = card->BackgroundContainer()->GetGameObject()->AddComponent<Engine::Image>();
    // The radius starts at 0.5, unlike any value expected below, so the later checks can only pass
    // if the card has written its own.
    shape->SetMaterial(Engine::RoundedRectMaterial(0.5f));
    card->Setup(Def(1, 1, "forest"), false, 0, "");
    const auto& m = card->LockedRoundedMaterial();
    // Centre and half size travel in the first two channels of a colour: (20 + 80, 50 + 100) and
    // (160 / 2, 200 / 2).
    EXPECT_EQ(m->GetColor("_MaskCenter"), (Engine::Color{100, 150, 0, 0}));
    EXPECT_EQ(m->GetColor("_MaskHalfSize"), (Engine::Color{80, 100, 0, 0}));
    // The mask radius is a share of the container's full height in world units: 200 * 0.105 = 21.
    // The container's own shape needs the same 21 as a share of its shorter side, 21 / 160 =
    // 0.13125.
    EXPECT_FLOAT_EQ(m->GetFloat("_MaskRadius"), 2 * 100 * 0.105f);
    EXPECT_FLOAT_EQ(shape->GetMaterial()->GetFloat("_CornerRadius"), 2 * 100 * 0.105f / 160);

    // Moved and squashed during a frame: the mask follows after that frame's updates; a tiny height caps the radius.
    Engine::RectTransform* cardRect = Engine::RectTransform::Of(card->GetGameObject());
    cardRect->SetAnchoredPosition({10, 0});
    // The new centre is (10 + 20 + 80, 50 + 2) = (110, 52) and the radius 4 * 0.105 = 0.42. The
    // height is now the shorter side, so the container's shape gets 0.42 / 4 = 0.105.
    card->BackgroundContainer()->SetSizeDelta({160, 4});
    Frames(1);
    // All three copies follow the container, even the card back, whose own rectangle was moved but
    // not squashed. Taking addresses works because the getters return references.
    for (const auto* copy : {&card->BackgroundRoundedMaterial(), &card->FrameRoundedMaterial(), &m}) {
        EXPECT_EQ((*copy)->GetColor("_MaskCenter"), (Engine::Color{110, 52, 0, 0}));
        EXPECT_FLOAT_EQ((*copy)->GetFloat("_MaskRadius"), 2 * 2 * 0.105f);
    }
    EXPECT_FLOAT_EQ(shape->GetMaterial()->GetFloat("_CornerRadius"), 0.105f);
}

TEST_F(PlaceCardTest, ParallaxDriftsWithTiltWithinTheLargestOffsetAndReleasesToCentre) {
    auto tilt = std::make_shared<FakeTilt>();
    card->Setup(Def(1, 1, "forest"), false, 0, "");
    card->SetupParallax(anim);
    EXPECT_FALSE(card->HasParallax());  // locked cards do not drift

    // Unlocking does not bring the parallax by itself in this test; SetupParallax is called again
    // after the Setup that unlocks the card.
    card->Setup(Def(1, 1, "forest"), true, 0, "");
    card->SetupParallax(anim);
    ASSERT_TRUE(card->HasParallax());
    // The sensor is swapped before any frame runs, so the first reading, which becomes the
    // reference, already comes from the fake.
    card->Parallax()->SetTiltSensor(tilt);
    Engine::RectTransform* art = Engine::RectTransform::Of(t.parts.backgroundImage->GetGameObject());
    EXPECT_FLOAT_EQ(art->LocalScale().x, anim.ParallaxScale());
    tilt->value = {0.3f, -0.2f};
    Frames(1);  // the first reading is the reference
    EXPECT_EQ(art->AnchoredPosition(), (Engine::Vector2{0, 0}));
    // Measured from the reference (0.3, -0.2) the tilt is (3, -4.8). Both axes are cut to one
    // unit, which gives plus and minus the largest offset. The five seconds let the drift settle
    // to within 0.001.
    tilt->value = {3.3f, -5};  // beyond one unit
    Seconds(5);
    EXPECT_NEAR(art->AnchoredPosition().x, anim.ParallaxMaxOffset(), 1e-3);
    EXPECT_NEAR(art->AnchoredPosition().y, -anim.ParallaxMaxOffset(), 1e-3);

    // The sensor still reports the strong tilt during the release, so ending at exactly (0, 0)
    // shows that the artwork no longer follows it.
    card->Parallax()->ReleaseToCenter(0.25f);
    EXPECT_TRUE(card->Parallax()->IsReleasing());
    Seconds(0.5);
    EXPECT_EQ(art->AnchoredPosition(), (Engine::Vector2{0, 0}));
    card->Parallax()->ReleaseToCenter(0.25f);  // already centred: set at once
    EXPECT_FALSE(card->Parallax()->IsReleasing());
}

// SetTiltSensor is left out on purpose, so the parallax runs for a second on the sensor it has by
// itself.
TEST_F(PlaceCardTest, TheDefaultSensorReadsZeroSoTheArtStaysStill) {
    card->Setup(Def(1, 1, "forest"), true, 0, "");
    card->SetupParallax(anim);
    Seconds(1);
    EXPECT_EQ(Engine::RectTransform::Of(t.parts.backgroundImage->GetGameObject())->AnchoredPosition(),
              (Engine::Vector2{0, 0}));
}

TEST_F(PlaceCardTest, DestroyedDuringItsTweensNothingReachesIt) {
    card->Setup(Def(1, 1, "forest"), true, 0, "");
    card->SetupInlineBorder(&border);
    card->FadeDimAmount(1, overlay, 1);
    // From here the looping border phase and two fades of one second are all under way when the
    // card is destroyed a quarter of a second later.
    card->FadeGlow(1, 1);
    // A weak pointer does not keep the copy alive, so finding it expired proves that the card, its
    // image and the tweens have all let go of it.
    std::weak_ptr<Engine::Material> borderCopy = card->InlineBorderMaterial();
    Seconds(0.25);
    Engine::Object::Destroy(card->GetGameObject());
    Seconds(1.5);  // a callback into the card would be a use after free
    EXPECT_TRUE(borderCopy.expired());
    EXPECT_TRUE(logs.Texts(Engine::LogType::Exception).empty());
    EXPECT_TRUE(logs.Texts(Engine::LogType::Error).empty());
}

// Without any card art configured, a locked card keeps the card back of its template.
class PlaceCardWithoutArtTest : public ::testing::Test {
protected:
    // Starts its own driver on an empty temporary folder, so that no card art can be found. The
    // resolver is reset after Boot and before the first Setup.
    PlaceCardWithoutArtTest() : driver(Options(folder)) {
        driver.Boot();
        CardSpriteResolver::ResetForTesting();
    }
    ~PlaceCardWithoutArtTest() override { CardSpriteResolver::ResetForTesting(); }
    static Engine::Testing::TestDriver::Options Options(const Engine::Testing::TempDir& dir) {
        Engine::Testing::TestDriver::Options o;
        o.resourceDirectory = dir.String();
        return o;
    }
    // Must be declared before driver: the driver's options are read from it during construction,
    // and it has to outlive the driver on the way down.
    Engine::Testing::TempDir folder;
    Engine::Testing::TestDriver driver;
};

TEST_F(PlaceCardWithoutArtTest, ALockedCardKeepsTheTemplatesCardBack) {
    Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<Engine::Canvas>();
    // What the sprite looks like does not matter; the test only compares whether it is still the
    // same one.
    auto templateBack = Engine::Sprite::Create(Engine::Texture2D::WhiteTexture(), {0, 0, 4, 4});
    CardTemplate t(Engine::RectTransform::Of(canvasObject), templateBack);
    t.card->Setup(Def(1, 7, "forest"), false, 0, "anchor");
    EXPECT_EQ(t.parts.lockedImage->GetSprite(), templateBack);
    // The place names an icon, but no sprite can be found for it, so the icon stays hidden and
    // does not appear empty.
    EXPECT_FALSE(CardTemplate::Shown(t.parts.lockedIconImage));
    // The second Setup checks that the template's card back survives the first one and is not
    // replaced by an empty result on reuse.
    t.card->Setup(Def(1, 7, "forest"), false, 0, "anchor");
    EXPECT_EQ(t.parts.lockedImage->GetSprite(), templateBack);
}

}  // namespace
}  // namespace MetaWidgetsTest
