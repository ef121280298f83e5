// The image component: native size, layout sizes and when its mesh is rebuilt.

#include <gtest/gtest.h>

#include <functional>

#include "Engine/Render/DrawPass.h"
#include "tests/engine_graphics/GraphicsTestSupport.h"
#include "tests/support/TestDriver.h"

using namespace Engine;
using namespace GraphicsTests;

namespace {

// Gives each test a booted driver and a canvas holding one image without a sprite, whose anchors
// are spread from 0.2 to 0.8. The tests change the image through its setters and then read the
// outcome from its rectangle, its preferred size or the batches it returns. Asking for Batches
// brings the mesh up to date, so the build counter is compared only after such a call.
struct ImageTest : ::testing::Test {
    Testing::TestDriver driver;
    Image* image = nullptr;
    void SetUp() override {
        driver.Boot();
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform* rect = MakeRect("Image", canvas->GetGameObject(), {0, 0}, {10, 10});
        rect->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
        image = rect->GetGameObject()->AddComponent<Image>();
    }
};

TEST_F(ImageTest, NativeSizeIsTheSpriteInCanvasUnits) {
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->AnchorMax(), (Vector2{0.8f, 0.8f})) << "nothing without a sprite";
    struct Case {
        // The expected size is the sprite's pixels times 100 / pixelsPerUnit: 64 x 32 at 200 gives
        // 32 x 16. The first pass starts from the spread anchors of SetUp, later ones from anchors
        // already together.
        float pixelsPerUnit;
        Vector2 size;
    } cases[] = {{100, {64, 32}}, {200, {32, 16}}, {50, {128, 64}}};
    for (const Case& c : cases) {
        image->SetSprite(Sprite::Create(std::make_shared<Texture2D>(64, 32), {0, 0, 64, 32}, {0.5f, 0.5f},
                                        c.pixelsPerUnit));
        image->SetNativeSize();
        RectTransform* rt = image->GetRectTransform();
        EXPECT_EQ(rt->Size(), c.size) << c.pixelsPerUnit;
        EXPECT_EQ(rt->AnchorMin(), rt->AnchorMax()) << "the anchors meet so the size is the size delta";
        EXPECT_FLOAT_EQ(image->PreferredWidth(), c.size.x);
        EXPECT_FLOAT_EQ(image->PreferredHeight(), c.size.y);
    }
}

TEST_F(ImageTest, TheMeshIsRebuiltOnlyWhenSomethingItDependsOnChanged) {
    const float scale = 1;
    image->Batches(scale);
    const auto builds = image->MeshBuilds();
    // These setters repeat the values the image already has, so none of them may cause a build.
    image->SetColor(image->GetColor());
    image->SetFillAmount(1);
    image->SetType(Image::Type::Simple);
    image->GetRectTransform()->SetAnchoredPosition({5, 5});  // moves the rectangle, not its local shape
    image->Batches(scale);
    EXPECT_EQ(image->MeshBuilds(), builds);

    struct Change {
        const char* name;
        std::function<void()> apply;
    } changes[] = {
        {"colour", [&] { image->SetColor({1, 0, 0, 1}); }},
        {"type", [&] { image->SetType(Image::Type::Filled); }},
        {"fill amount", [&] { image->SetFillAmount(0.5f); }},
        {"size", [&] { image->GetRectTransform()->SetSizeDelta({20, 20}); }},
        {"sprite", [&] { image->SetSprite(FramedSprite(8, 2, {0, 0, 0, 255}, {255, 255, 255, 255})); }},
    };
    for (const Change& c : changes) {
        const auto before = image->MeshBuilds();
        c.apply();
        image->Batches(scale);
        EXPECT_EQ(image->MeshBuilds(), before + 1) << c.name;
    }
}

TEST_F(ImageTest, SlicedWithoutBordersDrawsAsSimpleAndPreserveAspectKeepsTheSpriteShape) {
    // Anchors that coincide make the size equal the size delta, 100 x 50, whatever the size of the
    // canvas.
    image->GetRectTransform()->SetAnchors({0, 0}, {0, 0});
    image->GetRectTransform()->SetSizeDelta({100, 50});
    image->SetSprite(Sprite::Create(std::make_shared<Texture2D>(10, 10), {0, 0, 10, 10}));
    image->SetType(Image::Type::Sliced);
    // Asserted, not just expected, because the following lines index the first batch. Its four
    // vertices mean a single quad, not the nine of a sliced mesh.
    ASSERT_EQ(image->Batches(1).size(), 1u);
    EXPECT_EQ(image->Batches(1)[0].vertices.size(), 4u);

    image->SetType(Image::Type::Simple);
    image->SetPreserveAspect(true);
    // Refers to vertices inside the returned batches, so nothing that might rebuild the mesh
    // should come before the loop is done.
    const auto& v = image->Batches(1)[0].vertices;
    float minX = 1e9f, maxX = -1e9f;
    for (const UIVertex& vertex : v) {
        minX = std::min(minX, vertex.position.x);
        maxX = std::max(maxX, vertex.position.x);
    }
    EXPECT_FLOAT_EQ(maxX - minX, 50) << "a square sprite in a 100 x 50 rectangle is 50 wide";
}

}  // namespace
