// The draw pass on small scenes: order, canvas groups, masks, the rounded shader, tints, raycasts.

#include <gtest/gtest.h>

#include "Engine/Core/Debug.h"
#include "Engine/Graphics/Mask.h"
#include "Engine/Graphics/RectMask2D.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Render/Rasterizer.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/CanvasGroup.h"
#include "tests/engine_graphics/GoldenScene.h"
#include "tests/engine_graphics/GraphicsTestSupport.h"
#include "tests/support/TestDriver.h"

using namespace Engine;
using namespace GraphicsTests;

namespace {

const Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1};
const Color32 Red32{255, 0, 0, 255}, Green32{0, 255, 0, 255}, Blue32{0, 0, 255, 255};
// What an untouched pixel shows; tests compare with it to prove that nothing was drawn.
const Color32 Bg = Render::BackgroundColor;

// Draws scenes on a screen of 100 by 100 pixels, so on a canvas without a scaler the positions
// given to the helpers are the pixels probed with At. Each Draw replaces both the surface and the
// stats of the one before.
struct DrawPassTest : ::testing::Test {
    // The lambda is called on the spot, because the options must be filled in before the driver's
    // constructor runs.
    Testing::TestDriver driver{[] {
        Testing::TestDriver::Options o;
        o.screenWidth = 100;
        o.screenHeight = 100;
        return o;
    }()};
    Render::Surface surface;
    Render::FrameStats stats;
    void SetUp() override { driver.Boot(); }
    void Draw() {
        // Pending layout and graphic changes have to be applied first, or the frame would show the
        // scene as it was before the test's latest edits.
        Canvas::ForceUpdateCanvases();
        stats = Render::DrawFrame(surface);
    }
    Color32 At(int x, int y) const { return PixelAt(surface, x, y); }
};

TEST_F(DrawPassTest, CanvasesDrawInSortingOrderAndChildrenInSiblingOrder) {
    // Created before the back canvas on purpose: drawing in order of creation would put it
    // underneath.
    Canvas* front = MakeCanvas("Front", 1);
    Canvas* back = MakeCanvas("Back", 0);
    MakeImage("FrontImage", front->GetGameObject(), {0, 0}, {50, 100}, Red);
    MakeImage("BackImage", back->GetGameObject(), {0, 0}, {100, 100}, Green);
    // Within one canvas the later sibling covers the earlier one; a nested canvas with its own order comes last.
    RectTransform* nested = MakeRect("Nested", back->GetGameObject(), {50, 0}, {50, 50});
    Canvas* sub = nested->GetGameObject()->AddComponent<Canvas>();
    sub->SetOverrideSorting(true);
    sub->SetSortingOrder(2);
    // As first sibling the nested canvas would be drawn before BackImage if hierarchy order
    // decided. Its overriding order of 2 has to win.
    nested->SetAsFirstSibling();
    MakeImage("NestedImage", nested->GetGameObject(), {0, 0}, {50, 50}, Blue);
    MakeImage("Later", back->GetGameObject(), {50, 0}, {50, 100}, Red);
    Draw();
    EXPECT_TRUE(Near(At(10, 50), Red32)) << "the canvas of order 1 is over the one of order 0";
    EXPECT_TRUE(Near(At(75, 75), Red32)) << "the later sibling is over the earlier";
    EXPECT_TRUE(Near(At(75, 25), Blue32)) << "the nested canvas of order 2 is over both";

    // The list puts the graphic drawn first at the front, so the topmost one is last.
    const std::vector<Graphic*> order = Graphic::GraphicsInDrawOrder();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0]->GetGameObject()->Name(), "BackImage");
    EXPECT_EQ(order[1]->GetGameObject()->Name(), "Later");
    EXPECT_EQ(order[2]->GetGameObject()->Name(), "FrontImage");
    EXPECT_EQ(order[3]->GetGameObject()->Name(), "NestedImage");
    // The depth equals the graphic's place in that list, counted across canvases and not within
    // its own.
    EXPECT_EQ(order[3]->Depth(), 3);
}

TEST_F(DrawPassTest, GroupAlphaMultipliesAndHiddenOrInactiveSubtreesAreSkipped) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* root = canvas->GetGameObject();
    RectTransform* half = MakeRect("Half", root, {0, 0}, {50, 100});
    half->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform* inner = MakeRect("Inner", half->GetGameObject(), {0, 0}, {50, 50});
    // Group alphas multiply down the hierarchy: 0.5 * 0.5 leaves the image inside at a quarter.
    inner->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    MakeImage("Quarter", inner->GetGameObject(), {0, 0}, {50, 50}, {1, 1, 1, 1});
    MakeImage("HalfImage", half->GetGameObject(), {0, 50}, {50, 50}, {1, 1, 1, 1});
    RectTransform* gone = MakeRect("Gone", root, {50, 0}, {50, 100});
    gone->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    MakeImage("GoneImage", gone->GetGameObject(), {0, 0}, {50, 100}, Red);
    // Off and Disabled lie within the rectangle of the group with alpha 0, so the two background
    // probes at x = 75 check a hidden group together with an inactive object or a disabled image.
    Image* off = MakeImage("Off", root, {50, 0}, {50, 50}, Green);
    off->GetGameObject()->SetActive(false);
    Image* disabled = MakeImage("Disabled", root, {50, 50}, {50, 50}, Green);
    disabled->SetEnabled(false);
    Draw();
    // White over the background at the given alpha; adding 0.5 rounds, since the cast cuts off.
    // With a background of 100 and an alpha of 0.25: 63.75 + 75 + 0.5 = 139.25, so 139.
    auto mix = [](float a, std::uint8_t bg) { return static_cast<std::uint8_t>(255 * a + bg * (1 - a) + 0.5f); };
    EXPECT_TRUE(Near(At(25, 75), {mix(0.5f, Bg.r), mix(0.5f, Bg.g), mix(0.5f, Bg.b), 255}));
    EXPECT_TRUE(Near(At(25, 25), {mix(0.25f, Bg.r), mix(0.25f, Bg.g), mix(0.25f, Bg.b), 255}));
    EXPECT_TRUE(Near(At(75, 25), Bg));
    EXPECT_TRUE(Near(At(75, 75), Bg));
    // The group with alpha 0 is the one subtree counted; the inactive object and the disabled
    // image do not add to it.
    EXPECT_EQ(stats.subtreesSkipped, 1);
    EXPECT_EQ(stats.graphicsDrawn, 2);
    // Quarter, HalfImage and GoneImage. Inactive and disabled graphics leave the list, but one
    // hidden by alpha stays.
    EXPECT_EQ(Graphic::GraphicsInDrawOrder().size(), 3u) << "transparent graphics still take raycasts";
}

TEST_F(DrawPassTest, RectMaskAndGraphicMaskClipTheirSubtrees) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* viewport = MakeRect("Viewport", canvas->GetGameObject(), {10, 10}, {30, 30});
    viewport->GetGameObject()->AddComponent<RectMask2D>();
    // The image reaches from (0, 0) to (80, 80) on the canvas, so the probes at (5, 20) and (45,
    // 45) lie inside it and show background just because the viewport ends at 10 and 40.
    MakeImage("Content", viewport->GetGameObject(), {-10, -10}, {80, 80}, Red);

    Image* shape = MakeImage("Shape", canvas->GetGameObject(), {50, 50}, {40, 40}, Blue);
    // A radius of half the side turns the 40-pixel square into a circle of radius 20 around (70,
    // 70). The probe at (52, 52) is about 25 pixels from that centre: within the square but
    // outside the circle.
    shape->SetMaterial(RoundedMaterial(0.5f, 0, Color::White(), Color::Clear()));
    Mask* mask = shape->GetGameObject()->AddComponent<Mask>();
    mask->SetShowMaskGraphic(false);
    // Covers far more than the mask, from (30, 30) to beyond the screen, so wherever it is missing
    // the mask has cut it.
    MakeImage("Inside", shape->GetGameObject(), {-20, -20}, {80, 80}, Green);
    Draw();
    EXPECT_TRUE(Near(At(20, 20), Red32));
    EXPECT_TRUE(Near(At(5, 20), Bg)) << "left of the viewport";
    EXPECT_TRUE(Near(At(45, 45), Bg)) << "beyond the viewport";
    EXPECT_TRUE(Near(At(70, 70), Green32)) << "inside the round mask, its own graphic hidden";
    EXPECT_TRUE(Near(At(52, 52), Bg)) << "the mask's rounded corner cuts the child";
    EXPECT_TRUE(Near(At(95, 95), Bg));
    // The rectangular mask is not counted here, just the one shaped by a graphic.
    EXPECT_EQ(stats.masks, 1);

    mask->SetShowMaskGraphic(true);
    // The smaller child no longer reaches (80, 70), which is still within the circle, so the
    // mask's own blue can show there.
    RectTransform::Of(mask->GetGameObject()->GetChild(0))->SetSizeDelta({10, 10});
    Draw();
    EXPECT_TRUE(Near(At(80, 70), Blue32)) << "the mask graphic drawn where the child does not cover";
    mask->SetEnabled(false);
    // Back to full size, so the child covers (95, 95) again, a point well outside the mask's
    // square.
    RectTransform::Of(mask->GetGameObject()->GetChild(0))->SetSizeDelta({80, 80});
    Draw();
    EXPECT_TRUE(Near(At(95, 95), Green32)) << "a disabled mask clips nothing";
}

TEST_F(DrawPassTest, RoundedShaderHasASoftEdgeABorderAndAFill) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* panel = MakeImage("Panel", canvas->GetGameObject(), {10, 10}, {80, 80}, Color::White());
    // Radius and border width are fractions of the side: 0.25 * 80 is a radius of 20 pixels and
    // 0.1 * 80 a border of 8. The fill is blue and the border red.
    panel->SetMaterial(RoundedMaterial(0.25f, 0.1f, {0, 0, 1, 1}, {1, 0, 0, 1}));
    Draw();
    EXPECT_TRUE(Near(At(50, 50), Blue32)) << "fill";
    EXPECT_TRUE(Near(At(50, 12), Red32)) << "border (8 pixels wide)";
    EXPECT_TRUE(Near(At(11, 11), Bg)) << "outside the rounded corner";
    // Along the corner's arc (about 31 pixels long) pixels are partly covered.
    int partial = 0;
    for (int y = 10; y < 30; ++y) {
        for (int x = 10; x < 30; ++x) {
            const Color32 c = At(x, y);
            // Counts pixels whose red lies clearly between the background and the full border; the
            // margins leave out near matches on both sides.
            if (c.r > Bg.r + 20 && c.r < 235) ++partial;
        }
    }
    EXPECT_GE(partial, 15) << "the arc is anti-aliased";

    // The image's alpha scales the shader's output, so the opaque blue fill becomes half blue and
    // half background.
    panel->SetColor({1, 1, 1, 0.5f});
    Draw();
    const Color32 c = At(50, 50);
    EXPECT_NEAR(c.b, 255 * 0.5 + Bg.b * 0.5, 2) << "the image colour tints the shader";
}

// An 80-pixel square with an outline radius of 20, the band 4 pixels in and 8 wide: on the row through the middle it
// covers x = 14..21 on the left and 78..85 on the right.
TEST_F(DrawPassTest, InlineBorderShaderDrawsAGlowingBandInsideTheRoundedOutline) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* card = MakeImage("Card", canvas->GetGameObject(), {10, 10}, {80, 80}, Color::White());
    auto border = std::make_shared<Material>(Shader::Find(Shader::InlineBorderName));
    border->SetFloat("_CornerRadius", 0.25f);
    border->SetFloat("_Inset", 0.05f);
    border->SetFloat("_BorderWidth", 0.1f);
    border->SetColor("_ColorA", Red);
    border->SetColor("_ColorB", Blue);
    card->SetMaterial(border);
    Draw();
    EXPECT_TRUE(Near(At(11, 11), Bg)) << "outside the rounded outline, where a plain rectangle would paint";
    EXPECT_TRUE(Near(At(50, 50), Bg)) << "inside the band nothing is drawn";
    EXPECT_TRUE(Near(At(12, 50), Bg)) << "between the outline and the band";
    // The gradient runs around the shape: A at the phase's angle (the right side for 0), B opposite.
    struct Case {
        float phase;
        Color32 left, right;
    };
    // A phase of 0.5 is half a turn, so the two colours change sides.
    for (const Case& c : {Case{0, Blue32, Red32}, Case{0.5f, Red32, Blue32}}) {
        border->SetFloat("_AnimationOffset", c.phase);
        Draw();
        EXPECT_TRUE(Near(At(17, 50), c.left, 4)) << "phase " << c.phase;
        EXPECT_TRUE(Near(At(82, 50), c.right, 4)) << "phase " << c.phase;
        int banded = 0;
        // Stops at the middle of the card so that the right-hand band is not counted. Any change
        // from the background counts, so exactly 8 also means that the straight edges leave no
        // half-covered pixel on either side.
        for (int x = 10; x < 50; ++x) banded += At(x, 50) != Bg ? 1 : 0;
        EXPECT_EQ(banded, 8) << "the band's width, phase " << c.phase;
    }
    // Along the corner's arcs the band's two edges are partly covered: the band has no green, so the background's
    // green left in a pixel tells how much of it the band covers.
    int partial = 0;
    for (int y = 10; y < 30; ++y) {
        for (int x = 10; x < 30; ++x) {
            const int g = At(x, y).g;
            // Pixels fully covered or fully clear fall outside these margins.
            if (g >= 8 && g <= Bg.g - 8) ++partial;
        }
    }
    EXPECT_GE(partial, 20) << "the band's corners are anti-aliased";

    // The glow reaches either side of the band within the outline; the tint and the image's colour scale it all.
    border->SetFloat("_GlowSoftness", 0.05f);
    border->SetColor("_GlowColor", Green);
    Draw();
    EXPECT_GT(At(12, 50).g, Bg.g + 25) << "the glow between the outline and the band";
    EXPECT_GT(At(23, 50).g, Bg.g + 25) << "the glow on the band's inner side";
    EXPECT_TRUE(Near(At(50, 50), Bg)) << "beyond the glow's reach";
    EXPECT_TRUE(Near(At(11, 11), Bg)) << "the glow stays within the outline";
    // The loop left the phase at 0.5; back at 0 the right side is red again, as the probes at x =
    // 82 expect.
    border->SetFloat("_AnimationOffset", 0);
    // The shader's tint and the image's colour multiply, so two alphas of 0.5 leave a quarter.
    border->SetColor("_Color", {1, 1, 1, 0.5f});
    card->SetColor({1, 1, 1, 0.5f});
    Draw();
    EXPECT_NEAR(At(82, 50).r, 255 * 0.25 + Bg.r * 0.75, 3) << "a quarter of the band over the background";
    // The band is pure red here and adds no blue, so what remains is three quarters of the
    // background's.
    EXPECT_NEAR(At(82, 50).b, Bg.b * 0.75, 3);
}

TEST_F(DrawPassTest, CrossFadeTintsWhatIsDrawnWithoutChangingTheColour) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Image", canvas->GetGameObject(), {0, 0}, {100, 100}, Color::White());
    image->CrossFadeColor({0, 0, 0, 1}, 1.0f, false, true);
    // 30 frames of 1/60 second are half of the one-second fade, so white has gone half way to
    // black: 255 / 2 is about 128.
    driver.Step(30, 1.0 / 60);
    Draw();
    EXPECT_NEAR(At(50, 50).r, 128, 4) << "half way through the fade";
    // The fade is kept apart from the image's own colour and applied when drawing, so reading the
    // colour back still gives white.
    EXPECT_EQ(image->GetColor(), Color::White());
    // 70 frames in total run past the end of the fade, and the target tint stays in place.
    driver.Step(40, 1.0 / 60);
    Draw();
    EXPECT_TRUE(Near(At(50, 50), {0, 0, 0, 255}));
}

TEST_F(DrawPassTest, RaycastsHonourPaddingAndMasks) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* viewport = MakeRect("Viewport", canvas->GetGameObject(), {0, 0}, {50, 50});
    viewport->GetGameObject()->AddComponent<RectMask2D>();
    Image* image = MakeImage("Image", viewport->GetGameObject(), {0, 0}, {100, 100}, Red);
    // A positive padding shrinks the area that takes hits and a negative one grows it. The first
    // component is the left side: with 10, a point at x = 5 misses.
    struct Case {
        Vector4 padding;
        Vector2 point;
        bool hit;
    } cases[] = {
        {{}, {25, 25}, true},
        {{}, {75, 25}, false},            // outside the mask
        {{10, 0, 0, 0}, {5, 25}, false},  // in the padding
        {{-10, 0, 0, 0}, {-5, 25}, false},  // grown by the padding, but outside the mask
        {{0, 0, 0, 0}, {25, 49}, true},
    };
    for (const Case& c : cases) {
        // The padding stays on the image, so each case sets its own, even when it is zero.
        image->SetRaycastPadding(c.padding);
        EXPECT_EQ(image->Raycast(c.point, nullptr), c.hit) << c.point.x << ", " << c.point.y;
    }
    // The last case left the padding at zero, so the mask alone decides. The point (75, 25) missed
    // above and hits once the mask is off.
    viewport->GetGameObject()->GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_TRUE(image->Raycast({75, 25}, nullptr));
}

TEST_F(DrawPassTest, ACameraCanvasDrawsWhatTheOverlayCanvasDraws) {
    GameObject* eye = GameObject::Create("Main Camera");
    // An off-centre position, so the match shows that a camera canvas follows its camera and the
    // picture does not depend on where that camera stands.
    eye->GetTransform().localPosition = {3, -2, -10};
    eye->AddComponent<Camera>();
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->GetGameObject()->AddComponent<CanvasScaler>();
    Image* panel = MakeImage("Panel", canvas->GetGameObject(), {20, 30}, {120, 200}, Color::White());
    panel->SetMaterial(RoundedMaterial(0.3f, 0.05f, Blue, Red));
    RectTransform* label = MakeRect("Label", canvas->GetGameObject(), {10, 300}, {300, 60});
    label->GetGameObject()->AddComponent<Text>()->SetText("Камера");
    Draw();
    // A copy, because the next Draw overwrites surface.
    const Render::Surface overlay = surface;
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    Draw();
    // Up to 2 levels of difference are allowed, as the two modes take different arithmetic to the
    // same pixels.
    EXPECT_TRUE(SamePicture(surface.rgba, overlay.rgba, surface.width, 2));
    // Guards against an empty result: two blank pictures would match as well.
    EXPECT_GT(stats.graphicsDrawn, 1);
}

}  // namespace

// Translucent quads cut into two triangles at odd angles and sizes: every pixel is blended exactly once, so the
// shared diagonal shows neither a darker seam (drawn twice) nor a gap (drawn by neither triangle).
TEST(RasterizerTest, TrianglesSharingAnEdgeBlendEachPixelExactlyOnce) {
    using namespace Engine::Render;
    struct Case { float x0, y0, x1, y1; };
    // Whole and fractional corners, from a small quad to a full 1080 by 1920 screen, so that the
    // diagonal passes pixel centres in many different ways.
    const Case cases[] = {{0, 40, 450, 770}, {0.3f, 0.7f, 359.9f, 639.2f}, {10.25f, 3.5f, 97.75f, 611.125f},
                          {0, 0, 1080, 1920}};
    for (const Case& c : cases) {
        // One pixel more than the quad needs, so its far edges lie inside the surface and are not
        // cut by it.
        const int w = static_cast<int>(std::ceil(c.x1)) + 1, h = static_cast<int>(std::ceil(c.y1)) + 1;
        Surface surface;
        surface.Resize(w, h);
        surface.Clear(Engine::Color32{51, 153, 51, 255});
        // Half-transparent black makes the number of blends visible. A green of 153 goes to about
        // 77 when blended once and about 38 when blended twice, and stays at 153 when missed.
        const Engine::Color scrim(0, 0, 0, 0.5f);
        std::vector<RasterVertex> quad(4);
        quad[0].x = c.x0; quad[0].y = c.y1;
        quad[1].x = c.x0; quad[1].y = c.y0;
        quad[2].x = c.x1; quad[2].y = c.y0;
        quad[3].x = c.x1; quad[3].y = c.y1;
        // With one colour at all four corners there is nothing to interpolate, so any difference
        // between pixels comes from coverage.
        for (auto& v : quad) v.color = scrim;
        Paint paint;
        paint.clip = {0, 0, w, h};
        // Both triangles use the diagonal between corners 0 and 2, but run along it in opposite
        // directions. A pixel centre exactly on it must go to one of them and not to both.
        DrawTriangles(surface, quad, {0, 1, 2, 2, 3, 0}, paint);
        // The pixel in the middle of the quad is the reference: every pixel centre inside must equal it.
        const std::uint8_t* ref = surface.Pixel(static_cast<int>((c.x0 + c.x1) / 2), static_cast<int>((c.y0 + c.y1) / 2));
        int wrong = 0;
        // A pixel belongs to the quad when its centre, at index + 0.5, is at or after the near
        // edge and before the far one. For edges at 0.7 and 639.2 the rows run from ceil(0.2) = 1
        // to ceil(638.7) - 1 = 638: row 0 has its centre at 0.5, before the edge, and row 639 has
        // its centre at 639.5, beyond it.
        for (int y = static_cast<int>(std::ceil(c.y0 - 0.5f)); y < static_cast<int>(std::ceil(c.y1 - 0.5f)); ++y) {
            for (int x = static_cast<int>(std::ceil(c.x0 - 0.5f)); x < static_cast<int>(std::ceil(c.x1 - 0.5f)); ++x) {
                const std::uint8_t* p = surface.Pixel(x, y);
                if (p[0] != ref[0] || p[1] != ref[1] || p[2] != ref[2]) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "quad " << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
    }
}
