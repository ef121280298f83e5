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
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Texture.h"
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
};

// Draws the current player's canvases into `surface`, resized to the screen and cleared to `background`.
FrameStats DrawFrame(Surface& surface, Color32 background = BackgroundColor);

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
    // Draws now.
    void RenderNow();
    // The last frame drawn; valid until the next one.
    const Surface& Frame() const { return _surface; }
    const FrameStats& LastStats() const { return _stats; }
    std::uint64_t FramesDrawn() const { return _frames; }

private:
    Player& _player;
    std::uint64_t _system = 0;
    Surface _surface;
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
