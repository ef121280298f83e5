// Drawing only what changed: a frame with nothing changed writes no pixel, a moved piece redraws its old and new
// rectangles only, and whatever changed, the partly redrawn frame is the very picture a whole redraw makes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Graphics/Mask.h"
#include "Engine/Graphics/RectMask2D.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Render/DrawPass.h"
#include "tests/engine_graphics/GoldenScene.h"
#include "tests/support/TestDriver.h"

using namespace Engine;
using namespace GraphicsTests;

namespace {

// Checks the partial redraw against a known scene, both by the figures it reports and by the
// pixels it leaves. SetUp boots the driver, builds the golden scene and adds a movable piece; a
// test then changes something and calls Frame(), which works on the surface left by the frame
// before. SameAsWholeRedraw() judges the result against a surface of its own, so the kept one
// carries on to the next step untouched. The leftover-pixels test goes round the drawer and calls
// DrawFrame directly on a surface filled with a pattern.
struct FrameDrawerTest : ::testing::Test {
    // Declared first, so it is built before the drawer and the surface and destroyed after them.
    Testing::TestDriver driver{[] {
        Testing::TestDriver::Options o;
        o.screenWidth = SceneWidth;
        o.screenHeight = SceneHeight;
        return o;
    }()};
    Render::FrameDrawer drawer;
    // The same surface is passed to every frame of a test: a partial redraw writes only the
    // changed rectangles and relies on the rest still holding the last picture.
    Render::Surface kept;
    RectTransform* piece = nullptr;
    Text* pieceLabel = nullptr;

    void SetUp() override {
        driver.Boot();
        BuildGoldenScene();
        // A piece as the game drags it: a rounded tile with a letter, over the rest of the scene.
        GameObject* root = GameObject::Find("Main");
        Image* tile = MakeImage("Piece", root, {40, 250}, {48, 48}, Color::White());
        tile->SetMaterial(RoundedMaterial(0.2f, 0.06f, {0.95f, 0.9f, 0.8f, 1}, {0.4f, 0.3f, 0.2f, 1}));
        piece = tile->GetRectTransform();
        // The letter is a child of the tile, so moving the piece moves two graphics at once.
        pieceLabel = MakeRect("Letter", tile->GetGameObject(), {0, 0}, {48, 48})->GetGameObject()->AddComponent<Text>();
        pieceLabel->SetFontSize(24);
        pieceLabel->SetAlignment(TextAnchor::MiddleCenter);
        pieceLabel->SetText("Ж");
        pieceLabel->SetColor({0.1f, 0.1f, 0.15f, 1});
        Canvas::ForceUpdateCanvases();
    }

    Render::FrameStats Frame() {
        // Pending layout and mesh changes must reach the canvases before the draw, or the drawer
        // would compare the old state.
        Canvas::ForceUpdateCanvases();
        return drawer.Draw(kept);
    }

    // The whole redraw of the same scene, byte for byte.
    ::testing::AssertionResult SameAsWholeRedraw() {
        Render::Surface whole;
        Render::DrawFrame(whole);
        // Must come before the loops, which index both surfaces with the same x and y.
        if (whole.width != kept.width || whole.height != kept.height) return ::testing::AssertionFailure() << "size";
        for (int y = 0; y < whole.height; ++y) {
            for (int x = 0; x < whole.width; ++x) {
                const std::uint8_t* a = whole.Pixel(x, y);
                const std::uint8_t* b = kept.Pixel(x, y);
                for (int c = 0; c < 4; ++c) {
                    if (a[c] != b[c]) {
                        return ::testing::AssertionFailure()
                               << "pixel " << x << "," << y << " channel " << c << ": whole " << int(a[c])
                               << ", partial " << int(b[c]);
                    }
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    // The piece's rectangle on the surface (y down).
    Render::PixelRect PieceRect() const {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vector3& c : piece->GetWorldCorners()) {
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y);
            y1 = std::max(y1, c.y);
        }
        // Rounds outward and turns y over, so the highest world y gives the top row. Corners from
        // y 250.4 to 298.4 give rows 640 - 299 = 341 to 640 - 250 = 390.
        return {static_cast<int>(std::floor(x0)), SceneHeight - static_cast<int>(std::ceil(y1)),
                static_cast<int>(std::ceil(x1)), SceneHeight - static_cast<int>(std::floor(y0))};
    }
};

// True only when a single rectangle holds all of r; two that cover it between them do not count.
bool Covers(const std::vector<Render::PixelRect>& rects, const Render::PixelRect& r) {
    for (const Render::PixelRect& c : rects) {
        if (c.x0 <= r.x0 && c.y0 <= r.y0 && c.x1 >= r.x1 && c.y1 >= r.y1) return true;
    }
    return false;
}

std::int64_t Area(const Render::PixelRect& r) {
    // The width is widened before the multiplication, so the product is formed in 64 bits.
    return r.Empty() ? 0 : static_cast<std::int64_t>(r.x1 - r.x0) * (r.y1 - r.y0);
}

TEST_F(FrameDrawerTest, AFrameWithNothingChangedWritesNoPixel) {
    const Render::FrameStats first = Frame();
    EXPECT_TRUE(first.wholeFrame);
    // At least 360 * 640 = 230400, and not exactly that, since overlapping shapes may write a
    // pixel more than once.
    EXPECT_GE(first.pixelsWritten, static_cast<std::uint64_t>(SceneWidth) * SceneHeight);
    const std::vector<std::uint8_t> picture = kept.rgba;
    for (int i = 0; i < 3; ++i) {
        // The count is taken as a difference around the frame, so whatever was shaded earlier does
        // not matter.
        const std::uint64_t shadedBefore = Render::PixelsShaded();
        const Render::FrameStats again = Frame();
        EXPECT_EQ(again.pixelsWritten, 0u) << "frame " << i;
        EXPECT_EQ(Render::PixelsShaded(), shadedBefore) << "the rasteriser ran on frame " << i;
        EXPECT_TRUE(again.redrawn.empty());
        EXPECT_FALSE(again.wholeFrame);
        // The tree was still walked: the graphics keep their depths for raycasts.
        EXPECT_EQ(again.graphicsDrawn, first.graphicsDrawn);
    }
    EXPECT_EQ(kept.rgba, picture);
}

TEST_F(FrameDrawerTest, AMovedPieceRedrawsOnlyItsOldAndNewRectangles) {
    Frame();
    // Read before the move, as the corners follow the transform and the old place could not be had
    // afterwards.
    const Render::PixelRect before = PieceRect();
    piece->SetAnchoredPosition({120, 300});
    // Brings the piece's new place up to date before its corners are read; nothing is drawn until
    // Frame() below.
    Canvas::ForceUpdateCanvases();
    const Render::PixelRect after = PieceRect();
    const Render::FrameStats moved = Frame();
    EXPECT_FALSE(moved.wholeFrame);
    ASSERT_FALSE(moved.redrawn.empty());
    EXPECT_TRUE(Covers(moved.redrawn, before));
    EXPECT_TRUE(Covers(moved.redrawn, after));
    // Old and new place with a few pixels of margin for the anti-aliased edge, no more.
    std::int64_t area = 0;
    for (const Render::PixelRect& r : moved.redrawn) {
        area += Area(r);
        // Each rectangle must lie near one place or the other. One box spanning both would cover
        // the old and new rectangles too, but fails here.
        const bool nearOld = r.x0 >= before.x0 - 3 && r.y0 >= before.y0 - 3 && r.x1 <= before.x1 + 3 &&
                             r.y1 <= before.y1 + 3;
        const bool nearNew =
            r.x0 >= after.x0 - 3 && r.y0 >= after.y0 - 3 && r.x1 <= after.x1 + 3 && r.y1 <= after.y1 + 3;
        EXPECT_TRUE(nearOld || nearNew) << "a redrawn rectangle " << r.x0 << "," << r.y0 << "-" << r.x1 << ","
                                        << r.y1 << " is neither place of the piece";
    }
    // 54 is the piece's 48 pixels plus 3 of margin on each side, once for each place: 5832 pixels
    // in all.
    EXPECT_LE(area, 2 * 54 * 54);
    EXPECT_LT(moved.pixelsWritten, static_cast<std::uint64_t>(SceneWidth) * SceneHeight / 4);
    EXPECT_TRUE(SameAsWholeRedraw());

    // Dragged by fractions of a pixel, frame after frame, it stays the same picture as a whole redraw.
    for (int i = 1; i <= 6; ++i) {
        // Worked out from i rather than added up: step 1 is at (127.3, 294.4), step 6 at (163.8,
        // 266.4). The changing fractions move the anti-aliased edges across the pixel grid.
        piece->SetAnchoredPosition({120 + 7.3f * static_cast<float>(i), 300 - 5.6f * static_cast<float>(i)});
        const Render::FrameStats step = Frame();
        EXPECT_FALSE(step.wholeFrame) << "step " << i;
        EXPECT_TRUE(SameAsWholeRedraw()) << "step " << i;
    }
}

// Each change, applied to the scene drawn before, gives the same picture as drawing the changed scene whole.
TEST_F(FrameDrawerTest, WhateverChangesThePartialRedrawIsTheWholeRedrawsPicture) {
    // The changes pile up in the order listed, so a case may depend on an earlier one: the graphic
    // shown again is the one hidden just before.
    struct Case {
        std::string name;
        std::function<void()> change;
    };
    // Looks the object up when the change runs, and dereferences the result unchecked, so the name
    // must exist in the scene.
    auto image = [](const char* name) { return GameObject::Find(name)->GetComponent<Image>(); };
    const std::vector<Case> cases = {
        {"a colour", [&] { image("Radial360")->SetColor({0.2f, 0.9f, 0.3f, 1}); }},
        {"a fill amount", [&] { image("Radial360")->SetFillAmount(0.3f); }},
        {"a text", [&] { pieceLabel->SetText("Ğ"); }},
        {"a graphic hidden", [&] { image("Sliced")->SetEnabled(false); }},
        {"a graphic shown again", [&] { image("Sliced")->SetEnabled(true); }},
        {"an object switched off", [&] { GameObject::Find("Radial90")->SetActive(false); }},
        {"the piece put last among its siblings", [&] { piece->SetAsFirstSibling(); }},
        {"a masked picture moved", [&] { image("Picture")->GetRectTransform()->SetAnchoredPosition({-5, -30}); }},
        {"the mask moved", [&] { image("RoundMask")->GetRectTransform()->SetAnchoredPosition({190, 215}); }},
        {"a clipped viewport scrolled",
         [&] { image("Row2")->GetRectTransform()->SetAnchoredPosition({8, 20}); }},
        {"the piece over the clipped list and the mask", [&] { piece->SetAnchoredPosition({150, 230}); }},
        {"a rounded panel's fill", [&] {
             // Changes a property of the panel's material without setting a new material on the
             // image.
             image("Panel")->GetMaterial()->SetColor("_FillColor", {0.9f, 0.2f, 0.3f, 1});
         }},
        {"a new graphic", [&] { MakeImage("Late", GameObject::Find("Main"), {60, 60}, {30, 30}, {0, 1, 1, 1}); }},
    };
    // Gives the drawer a picture to compare with, so the first case is already a partial redraw.
    Frame();
    for (const Case& c : cases) {
        c.change();
        const Render::FrameStats stats = Frame();
        // Without this, a change that had no effect would pass the picture comparison unnoticed.
        EXPECT_FALSE(stats.redrawn.empty()) << c.name << ": nothing was redrawn";
        EXPECT_TRUE(SameAsWholeRedraw()) << c.name;
    }
    // With no change since the last case, nothing may be left over to redraw.
    const Render::FrameStats still = Frame();
    EXPECT_EQ(still.pixelsWritten, 0u);
}

// What lies on the surface before a redraw never shows through: the parts left uncleared under opaque shapes are
// painted over, whether a shape is cut by a clip, under a mask, translucent or opaque.
TEST_F(FrameDrawerTest, ARedrawOverLeftoverPixelsIsTheRedrawOverAClearSurface) {
    GameObject* root = GameObject::Find("Main");
    // Without the opaque background, the shapes lie over the cleared surface.
    GameObject::Find("Background")->GetComponent<Image>()->SetEnabled(false);
    Image* opaque = MakeImage("OpaquePanel", root, {150, 40}, {120, 70}, Color::White());
    // Fill and border are both opaque here; the shapes below vary this with no border, a
    // translucent border and a translucent fill.
    opaque->SetMaterial(RoundedMaterial(0.3f, 0.08f, {0.2f, 0.6f, 0.4f, 1}, {0.9f, 0.9f, 0.1f, 1}));
    Image* pill = MakeImage("Pill", root, {150, 130}, {90, 40}, Color::White());
    pill->SetMaterial(RoundedMaterial(0.5f, 0.0f, {0.7f, 0.1f, 0.1f, 1}, {0, 0, 0, 1}));
    Image* faintBorder = MakeImage("FaintBorder", root, {250, 130}, {90, 60}, Color::White());
    faintBorder->SetMaterial(RoundedMaterial(0.1f, 0.15f, {0.9f, 0.8f, 0.7f, 1}, {0.1f, 0.2f, 0.9f, 0.4f}));
    Image* see = MakeImage("SeeThrough", root, {150, 190}, {90, 40}, Color::White());
    see->SetMaterial(RoundedMaterial(0.2f, 0.05f, {0.1f, 0.1f, 0.8f, 0.5f}, {0.9f, 0.9f, 0.1f, 1}));
    MakeImage("Block", root, {20, 130}, {100, 30}, {0.8f, 0.5f, 0.1f, 1});
    MakeImage("FaintBlock", root, {20, 170}, {100, 30}, {0.8f, 0.5f, 0.1f, 0.6f});
    Canvas::ForceUpdateCanvases();
    // Each move adds to those before it. The first does nothing, so the scene is also checked as
    // built.
    const std::vector<std::function<void()>> moves = {
        [] {},
        [&] { piece->SetAnchoredPosition({160, 60}); },
        [&] { opaque->GetRectTransform()->SetAnchoredPosition({-20, 470}); },  // partly off the canvas
        [] { GameObject::Find("Row2")->GetComponent<Image>()->GetRectTransform()->SetAnchoredPosition({8, 14}); },
    };
    for (std::size_t i = 0; i < moves.size(); ++i) {
        moves[i]();
        Canvas::ForceUpdateCanvases();
        // A new surface for each move, so nothing from an earlier drawing can be in the reference.
        Render::Surface clean;
        Render::DrawFrame(clean);
        // Leftovers: a pattern no drawing makes.
        if (kept.width != clean.width) kept.Resize(clean.width, clean.height);
        // Bytes run 11, 48, 85, 122 and so on, wrapping at 256. As 37 is odd, all 256 values occur
        // before the pattern repeats, so colour and alpha both vary from pixel to pixel.
        for (std::size_t k = 0; k < kept.rgba.size(); ++k) kept.rgba[k] = static_cast<std::uint8_t>(k * 37 + 11);
        Render::DrawFrame(kept);
        std::size_t differing = 0;
        // Counts bytes, not pixels, and reports one total instead of a failure for each byte.
        for (std::size_t k = 0; k < kept.rgba.size(); ++k) differing += kept.rgba[k] != clean.rgba[k] ? 1 : 0;
        EXPECT_EQ(differing, 0u) << "move " << i;
    }
}

TEST_F(FrameDrawerTest, ANewSizeOrBackgroundRedrawsTheWholeFrame) {
    Frame();
    // Same scene and same size; only the clear colour differs from the frame before.
    const Render::FrameStats other = drawer.Draw(kept, {10, 20, 30, 255});
    EXPECT_TRUE(other.wholeFrame);
    // The corner lies outside the Background image, which starts 10 pixels in, so the clear colour
    // shows there. The parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(PixelAt(kept, 0, 0), (Color32{10, 20, 30, 255}));
    drawer.Invalidate();
    // Nothing has changed since the last draw, so only Invalidate() can account for the whole
    // frame. The next draw shows that it holds for one frame.
    EXPECT_TRUE(drawer.Draw(kept, {10, 20, 30, 255}).wholeFrame);
    EXPECT_FALSE(drawer.Draw(kept, {10, 20, 30, 255}).wholeFrame);
}

}  // namespace
