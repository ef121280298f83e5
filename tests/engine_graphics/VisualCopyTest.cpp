// Look-alike copies of drawn trees: what is copied, what is left out, and that the copy draws as the source did.

#include <gtest/gtest.h>

#include "Engine/Graphics/Text.h"
#include "Engine/Graphics/VisualCopy.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Ui/CanvasGroup.h"
#include "tests/engine_graphics/GoldenScene.h"
#include "tests/engine_graphics/GraphicsTestSupport.h"
#include "tests/support/TestDriver.h"

using namespace Engine;
using namespace GraphicsTests;

namespace {

// Behaviour that a copy must not carry.
class Counter : public Component {};

// Builds the same source tree for each test and can render the screen to bytes, so a copy is
// compared both by its fields and by its picture. The row of 100 by 60 at (10, 10) leaves a margin
// of 10 on each side of the 120 by 80 screen.
struct VisualCopyTest : ::testing::Test {
    Testing::TestDriver driver{[] {
        Testing::TestDriver::Options o;
        o.screenWidth = 120;
        o.screenHeight = 80;
        return o;
    }()};
    Canvas* canvas = nullptr;
    GameObject* source = nullptr;
    Image* card = nullptr;

    // A row's content: a see-through group with a rounded card, a half-filled bar, a scaled label and a hidden badge.
    void SetUp() override {
        driver.Boot();
        canvas = MakeCanvas("Canvas");
        RectTransform* row = MakeRect("Row", canvas->GetGameObject(), {10, 10}, {100, 60});
        source = row->GetGameObject();
        auto* group = source->AddComponent<CanvasGroup>();
        group->SetAlpha(0.8f);
        group->SetBlocksRaycasts(false);
        // Draws nothing; it is here so that a test can see it left out of the copy.
        source->AddComponent<Counter>();
        card = MakeImage("Card", source, {0, 0}, {100, 60}, {0.9f, 0.8f, 0.2f, 1});
        // The 0.3 is the corner radius that the copy's material is later asked for as
        // _CornerRadius.
        card->SetMaterial(RoundedMaterial(0.3f, 0, Color::White(), Color::Clear()));
        card->SetRaycastTarget(false);
        Image* bar = MakeImage("Bar", source, {10, 10}, {80, 10}, {0.1f, 0.6f, 0.3f, 1});
        bar->SetType(Image::Type::Filled);
        bar->SetFillMethod(FillMethod::Horizontal);
        bar->SetFillAmount(0.5f);
        RectTransform* labelRect = MakeRect("Label", source, {10, 30}, {80, 24});
        // With a scale other than 1, a copy that lost it would draw the label at another size: 80
        // by 24 shows as 72 by 21.6.
        labelRect->SetLocalScale(0.9f);
        Text* label = labelRect->GetGameObject()->AddComponent<Text>();
        label->SetText("II  Claim");
        label->SetFontSize(18);
        label->SetColor({0.1f, 0.1f, 0.3f, 1});
        label->SetAlignment(TextAnchor::MiddleCenter);
        // Inactive, so it must not be drawn, yet it still counts as a child and has to be copied.
        MakeImage("Badge", source, {80, 40}, {16, 16}, {1, 0, 0, 1})->GetGameObject()->SetActive(false);
    }

    // No frame is stepped between a change and the picture, so the canvases are brought up to date
    // by hand before drawing.
    std::vector<std::uint8_t> Picture() {
        Canvas::ForceUpdateCanvases();
        Render::Surface surface;
        Render::DrawFrame(surface);
        return surface.rgba;
    }
};

TEST_F(VisualCopyTest, TheCopyHasTheTreeRectanglesAndDrawnPartsButNoBehaviour) {
    GameObject* copy = CopyVisual(source, canvas->GetGameObject());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), canvas->GetGameObject());
    EXPECT_EQ(copy->SiblingIndex(), source->SiblingIndex() + 1) << "the last child of the parent";
    EXPECT_EQ(copy->Name(), "Row");
    // Must hold before the loop, which reads both trees by the same index.
    ASSERT_EQ(copy->ChildCount(), source->ChildCount());
    for (std::size_t i = 0; i < source->ChildCount(); ++i) {
        const GameObject* from = source->GetChild(i);
        const GameObject* to = copy->GetChild(i);
        SCOPED_TRACE(from->Name());
        EXPECT_EQ(to->Name(), from->Name());
        // The object's own flag is compared, so the hidden badge has to stay hidden in the copy.
        EXPECT_EQ(to->ActiveSelf(), from->ActiveSelf());
        EXPECT_EQ(RectTransform::Of(to)->GetRect(), RectTransform::Of(from)->GetRect());
        EXPECT_EQ(RectTransform::Of(to)->AnchoredPosition(), RectTransform::Of(from)->AnchoredPosition());
        EXPECT_EQ(RectTransform::Of(to)->LocalScale(), RectTransform::Of(from)->LocalScale());
    }
    EXPECT_EQ(copy->GetComponent<Counter>(), nullptr);
    const auto* group = copy->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.8f);
    EXPECT_FALSE(group->BlocksRaycasts());
    const auto* bar = copy->FindChild("Bar")->GetComponent<Image>();
    EXPECT_EQ(bar->GetType(), Image::Type::Filled);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.5f);
    EXPECT_EQ(copy->FindChild("Label")->GetComponent<Text>()->GetText(), "II  Claim");
    const auto* copiedCard = copy->FindChild("Card")->GetComponent<Image>();
    EXPECT_FALSE(copiedCard->RaycastTarget());

    // The copy keeps its own material and colour: the source changes after the copy leave it as it was.
    ASSERT_TRUE(copiedCard->HasOwnMaterial());
    // Different material objects, so that the edit to the source's material below cannot reach the
    // copy.
    EXPECT_NE(copiedCard->GetMaterial(), card->GetMaterial());
    card->SetColor({0, 0, 1, 1});
    card->GetMaterial()->SetFloat("_CornerRadius", 0);
    EXPECT_EQ(copiedCard->GetColor(), (Color{0.9f, 0.8f, 0.2f, 1}));
    EXPECT_FLOAT_EQ(copiedCard->GetMaterial()->GetFloat("_CornerRadius"), 0.3f);

    // A null source gives null back.
    EXPECT_EQ(CopyVisual(nullptr, canvas->GetGameObject()), nullptr);
}

TEST_F(VisualCopyTest, TheCopyDrawsAsTheSourceDid) {
    // Taken before a copy exists, so it shows the source alone.
    const std::vector<std::uint8_t> original = Picture();
    source->SetActive(false);
    const std::vector<std::uint8_t> empty = Picture();
    // Without this, two blank pictures would pass as equal at the end.
    ASSERT_FALSE(SamePicture(empty, original, 120, 0)) << "the source draws something";
    // Switched on again before copying, because the copy takes over the active flag.
    source->SetActive(true);
    GameObject* copy = CopyVisual(source, canvas->GetGameObject());
    // Only the copy may draw now. With both visible, the see-through group would be blended twice
    // and the picture would differ.
    source->SetActive(false);
    EXPECT_TRUE(SamePicture(Picture(), original, 120, 0));
    // An inactive source makes an inactive copy.
    copy->SetActive(false);
    // The source has been inactive since the comparison above, so this second copy starts inactive
    // too.
    EXPECT_FALSE(CopyVisual(source, canvas->GetGameObject())->ActiveSelf());
}

}  // namespace
