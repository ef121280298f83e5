// The window's geometry path (the display list drawn through an SDL renderer) against the software rasteriser: the
// golden scenes drawn both ways are the same picture within the golden tolerance. The renderer is an OpenGL one
// of SDL's offscreen video driver (a hidden window over EGL; without a graphics card Mesa's llvmpipe draws it, as
// it draws the window under a virtual display), so no display is needed. SDL's own software renderer is no
// yardstick: it puts every vertex on a whole pixel and reads textures texel by texel, unlike a graphics card.

#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Graphics/Text.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Sdl/SdlGeometry.h"
#include "tests/engine_graphics/GoldenScene.h"
#include "tests/support/TestDriver.h"

using namespace Engine;
using namespace GraphicsTests;

namespace {

// The golden images' tolerance, per channel out of 255.
constexpr int GoldenTolerance = 3;

// The graphics driver's libraries, loaded with the renderer, are unloaded at exit before the leak checker of the
// sanitizer builds looks: it could not name them, so its suppressions of the driver's own allocations would not
// match. Every library loaded so far is kept for the life of the test program.
void KeepLoadedLibrariesLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

struct OffscreenRenderer {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int width = 0, height = 0;
    OffscreenRenderer(int w, int h) : width(w), height(h) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("geometry", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        KeepLoadedLibrariesLoaded();
        int ow = 0, oh = 0;
        if (renderer && (SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0 || ow != w || oh != h)) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    ~OffscreenRenderer() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    std::vector<std::uint8_t> Read() const {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
        return rgba;
    }
};

struct GeometryPathTest : ::testing::Test {
    Testing::TestDriver driver{[] {
        Testing::TestDriver::Options o;
        o.screenWidth = SceneWidth;
        o.screenHeight = SceneHeight;
        return o;
    }()};
    OffscreenRenderer gl{SceneWidth, SceneHeight};

    void SetUp() override {
        if (!gl.renderer) GTEST_SKIP() << "no OpenGL renderer off screen: " << SDL_GetError();
        driver.Boot();
        BuildGoldenScene();
    }

    std::vector<std::uint8_t> Software() {
        Canvas::ForceUpdateCanvases();
        Render::Surface whole;
        Render::DrawFrame(whole);
        return whole.rgba;
    }
};

// A piece as the game drags it: a rounded tile with a letter, at a fractional place over the scene.
void AddPiece(Vector2 at, float turn) {
    GameObject* root = GameObject::Find("Main");
    Image* tile = MakeImage("Piece", root, at, {48, 48}, Color::White());
    tile->SetMaterial(RoundedMaterial(0.2f, 0.06f, {0.95f, 0.9f, 0.8f, 1}, {0.4f, 0.3f, 0.2f, 1}));
    tile->GetRectTransform()->SetLocalAngleZ(turn);
    Text* label = MakeRect("Letter", tile->GetGameObject(), {0, 0}, {48, 48})->GetGameObject()->AddComponent<Text>();
    label->SetFontSize(24);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetText("Ж");
    label->SetColor({0.1f, 0.1f, 0.15f, 1});
}

struct SceneCase {
    const char* name;
    std::function<void()> change;  // on top of the cases before
    bool whole;                    // drawn whole, not in changed rectangles
};

Image* AddDimming(Vector2 at, Vector2 size) {
    Image* dim = MakeImage("Dimming", GameObject::Find("Main"), at, size, {0, 0, 0, 0.6f});
    dim->SetMaterial(RoundedMaterial(0.02f, 0, Color::White(), Color::Clear()));
    return dim;
}

// The golden scene and the same with a dragged piece, a moved masked picture and a rounded dimming over it all,
// each change on top of the last.
std::vector<SceneCase> GoldenScenes() {
    return {
        {"the golden scene", nullptr, true},
        {"a piece held between pixels", [] { AddPiece({40.3f, 250.6f}, 0); }, false},
        {"a piece turned over the masked picture", [] { AddPiece({230.5f, 230.25f}, 15); }, false},
        {"the masked picture moved",
         [] { GameObject::Find("Picture")->GetComponent<RectTransform>()->SetAnchoredPosition({-33.5f, -7.25f}); },
         false},
        // Its edges a hair outside the screen (the texture coordinates rounded past 0..1).
        {"a rounded dimming over everything", [] { AddDimming({-0.0003f, -0.0004f}, {SceneWidth + 0.0006f, SceneHeight + 0.0008f}); },
         true},
        // Reaching past the screen: only what shows is drawn, its shape where the rasteriser puts it.
        {"the dimming half off the screen",
         [] { GameObject::Find("Dimming")->GetComponent<RectTransform>()->SetAnchoredPosition({-150.5f, 300.25f}); },
         true},
    };
}

TEST_F(GeometryPathTest, TheGoldenScenesThroughTheRendererAreTheRasterisersPicture) {
    Sdl::GeometryRenderer geometry(gl.renderer);
    for (const SceneCase& c : GoldenScenes()) {
        SCOPED_TRACE(c.name);
        if (c.change) c.change();
        const std::vector<std::uint8_t> expected = Software();
        // Each change after the first frame is drawn over the kept picture, in its changed rectangles only.
        ASSERT_TRUE(geometry.Draw(false));
        EXPECT_EQ(geometry.LastStats().wholeFrame, c.whole);
        EXPECT_TRUE(SamePicture(gl.Read(), expected, SceneWidth, GoldenTolerance));
        // The same frame drawn whole is the same picture.
        ASSERT_TRUE(geometry.Draw(true));
        EXPECT_TRUE(geometry.LastStats().wholeFrame);
        EXPECT_TRUE(SamePicture(gl.Read(), expected, SceneWidth, GoldenTolerance));
    }
}

TEST_F(GeometryPathTest, AnUnchangedFrameDrawsNothingAndUnchangedTexturesStay) {
    Sdl::GeometryRenderer geometry(gl.renderer);
    Canvas::ForceUpdateCanvases();
    ASSERT_TRUE(geometry.Draw(false));
    EXPECT_GT(geometry.LastStats().texturesUploaded, 0);
    EXPECT_EQ(geometry.LastStats().layersRedrawn, 1);  // the rounded mask's layer
    for (int i = 0; i < 3; ++i) {
        Canvas::ForceUpdateCanvases();
        EXPECT_FALSE(geometry.Draw(false));
    }
    // A colour outside the mask changes: the frame is drawn again, but no texture is sent and the layer is kept.
    GameObject::Find("Radial90")->GetComponent<Image>()->SetColor({0.2f, 0.9f, 0.3f, 1});
    Canvas::ForceUpdateCanvases();
    ASSERT_TRUE(geometry.Draw(false));
    EXPECT_EQ(geometry.LastStats().texturesUploaded, 0);
    EXPECT_EQ(geometry.LastStats().layersRedrawn, 0);
    // Only the changed image's rectangle is drawn again, which the masked layer does not touch.
    ASSERT_FALSE(geometry.LastStats().wholeFrame);
    ASSERT_EQ(geometry.LastStats().redrawn.size(), 1u);
    const Render::PixelRect r = geometry.LastStats().redrawn[0];
    EXPECT_LE((r.x1 - r.x0) * (r.y1 - r.y0), 54 * 54);
    EXPECT_EQ(geometry.LastStats().layersDrawn, 0);
    EXPECT_TRUE(SamePicture(gl.Read(), Software(), SceneWidth, GoldenTolerance));
    // The picture inside the mask moves: its layer alone is painted again.
    GameObject::Find("Picture")->GetComponent<RectTransform>()->SetAnchoredPosition({-10, -25});
    Canvas::ForceUpdateCanvases();
    ASSERT_TRUE(geometry.Draw(false));
    EXPECT_EQ(geometry.LastStats().layersRedrawn, 1);
    EXPECT_TRUE(SamePicture(gl.Read(), Software(), SceneWidth, GoldenTolerance));
}

}  // namespace
