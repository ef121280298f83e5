#pragma once
// The display list of a frame: what the current canvases draw, in drawing order, as both drawing paths paint it.
// The software path rasterises it (DrawPass.cpp); the window's geometry path hands the same vertices to a graphics
// renderer. Each item is a graphic with its screen matrix, tint, clip, mask layer and rounded-shape parameters, or
// the start or end of a mask's layer; each carries a signature (equal signatures draw equal pixels) and the pixel
// bounds it can touch.

#include <cstdint>
#include <cstring>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Affine.h"
#include "Engine/Graphics/Fwd.h"
#include "Engine/Render/Rasterizer.h"

namespace Engine {
class Graphic;
}

namespace Engine::Render {

struct FrameStats;

// A running hash of what an item draws, for the items' signatures and the cached textures' keys.
struct DisplayHasher {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    void Add(std::uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDull;
    }
    void Add(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
    void Add(const void* p) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    void Add(const Color& c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }
    // Everything of a rounded shape that changes its pixels, the inline band's fields only where it has one.
    void Add(const RoundedRect& s) {
        Add(s.width);
        Add(s.height);
        Add(s.radius);
        Add(s.border);
        Add(s.fill);
        Add(s.borderColor);
        if (!s.band) return;
        Add(s.bandInset);
        Add(s.bandWidth);
        Add(s.glowSoftness);
        Add(s.bandPhase);
        Add(s.colorA);
        Add(s.colorB);
        Add(s.glowColor);
        Add(s.bandTint);
    }
    void Add(const PixelRect& r) {
        Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.x0)) << 32 | static_cast<std::uint32_t>(r.y0));
        Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.x1)) << 32 | static_cast<std::uint32_t>(r.y1));
    }
};


enum class DisplayKind : std::uint8_t { Draw, Mask, Unmask };

struct DisplayItem {
    DisplayKind kind = DisplayKind::Draw;
    Graphic* graphic = nullptr;
    Affine2D m;
    float scale = 1;
    Color tint = Color::White();
    PixelRect clip;
    int mask = -1;  // the layer a draw is masked by (for a mask: its parent layer), -1 for none
    int layer = 0;  // a mask's own layer (for its end too)
    bool rounded = false;
    RoundedRect shape;
    PixelRect bounds;  // the pixels it can touch
    std::uint64_t signature = 0;
};

// Records the current canvases' display list for a `width` x `height` surface (and sets the graphics' drawing
// depths, as drawing does).
FrameStats RecordDisplayList(std::vector<DisplayItem>& items, int width, int height);

// The rectangles of a `width` x `height` surface where the picture of `now` may differ from that of `before` (as
// the partial redraw finds them: old and new bounds of what changed, close ones merged); false, with the whole
// surface as the one rectangle, when it is better redrawn whole (items reordered, most of the screen changed).
bool DisplayListChanges(const std::vector<DisplayItem>& before, const std::vector<DisplayItem>& now, int width,
                        int height, std::vector<PixelRect>& rects);

// The surface vertices (pixels, y down) of one batch drawn with matrix `m` on a surface `height` pixels high, the
// vertex colours white when `opaqueColors` (a mask's coverage); text batches are snapped to the pixel grid.
void PrepareBatchVertices(const DrawBatch& batch, const Affine2D& m, bool opaqueColors, float height,
                          std::vector<RasterVertex>& out);

}  // namespace Engine::Render
