#pragma once
// The one draw pass: the UI of the current player drawn into a software surface. Canvases are drawn in sorting order
// (Canvas::InSortingOrder), each depth first in sibling order, a node's graphics before its children; canvas-group
// alphas multiply down the tree; RectMask2D clips its subtree to its screen rectangle and Mask to its graphic's
// coverage; inactive objects, disabled graphics and subtrees whose combined alpha is 0 are skipped. The pass reads
// the object world and never changes it (graphics rebuild their own cached meshes when they are dirty).
//
// The frame renderer is the per-player owner of the frame: a backend enables it, after which every frame ends by
// drawing into its surface (FramePhase::Render). The headless screenshot writes that surface; the window presents
// the same surface, so both show the same picture.
//
//   auto& frame = Engine::Render::FrameRenderer::Of(player);
//   frame.Enable();
//   player.Step();
//   WritePng(path, frame.Frame().width, frame.Frame().height, frame.Frame().rgba.data(), error);

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Render/Rasterizer.h"
#include "Engine/Render/Surface.h"

namespace Engine {
class Player;
}

namespace Engine::Render {

// The colour behind every canvas.
constexpr Color32 BackgroundColor{0x24, 0x2B, 0x3A, 0xFF};

struct FrameStats {
    int graphicsDrawn = 0;
    int batchesDrawn = 0;
    int subtreesSkipped = 0;   // transparent subtrees not walked
    int masks = 0;
    // Pixels cleared or drawn (what the frame cost in memory writes), and the rectangles redrawn: none when the
    // picture did not change, the whole surface when everything was drawn.
    std::uint64_t pixelsWritten = 0;
    std::vector<PixelRect> redrawn;
    bool wholeFrame = false;
};

// Draws the current player's canvases into `surface`, resized to the screen and cleared to `background`.
FrameStats DrawFrame(Surface& surface, Color32 background = BackgroundColor);

// Keeps a surface up to date with the current player's canvases from frame to frame, redrawing only where the
// picture changed: each frame's display list (what each graphic draws, where, with what) is compared with the last
// one's; the rectangles of what changed (the old and the new place of a moved graphic) are cleared and everything
// that touches them is drawn again, clipped to them. A frame where nothing changed writes no pixel. The result is
// the same, pixel for pixel, as DrawFrame's whole redraw.
class FrameDrawer {
public:
    FrameDrawer();
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // Brings `surface` (which must not have been changed by anyone else since the last call) up to date.
    FrameStats Draw(Surface& surface, Color32 background = BackgroundColor);
    // The next Draw redraws the whole surface.
    void Invalidate();

private:
    struct State;
    std::unique_ptr<State> _state;
};

class FrameRenderer {
public:
    explicit FrameRenderer(Player& player);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    static FrameRenderer& Of(Player& player);

    // Draws at the end of every frame from now on (once enabled, stays enabled).
    void Enable();
    bool Enabled() const { return _system != 0; }
    // Draws now (only what changed since the last frame).
    void RenderNow();
    // The last frame drawn; valid until the next one. LastStats().redrawn tells which rectangles of it changed.
    const Surface& Frame() const { return _surface; }
    const FrameStats& LastStats() const { return _stats; }
    std::uint64_t FramesDrawn() const { return _frames; }

private:
    Player& _player;
    std::uint64_t _system = 0;
    Surface _surface;
    FrameDrawer _drawer;
    FrameStats _stats;
    std::uint64_t _frames = 0;
};

// The screen as the last frame drew it (drawn now when no frame was drawn yet), for the SDK's screenshot tool.
struct ScreenCapture {
    // A new RGBA32 texture of the screen; null without a current player.
    static Texture2DPtr CaptureScreenshotAsTexture();
    // Writes the screen as a PNG file; false with `error` set on failure.
    static bool CaptureScreenshot(const std::string& path, std::string& error);
};

}  // namespace Engine::Render
