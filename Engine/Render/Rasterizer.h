#pragma once
// The software rasteriser: triangles with interpolated vertex colour, texture coordinates and rectangle coordinates,
// sampled at pixel centres (half-open edges, so triangles sharing an edge never draw a pixel twice), textures read
// bilinearly with clamped edges, blended source-over. Coordinates are surface pixels with y down.
//
// Two shaders: the default one (texture times vertex colour) and the procedural rounded rectangle, which draws the
// rectangle spanned by the rectangle coordinates with rounded corners and an optional border, or a glowing band
// inside its outline, its edge coverage computed from the exact distance to the shape (one pixel of anti-aliasing).
//
// Clipping: a clip rectangle, and optionally a coverage mask (what a Mask's graphic covers) that scales the alpha
// of every pixel. The same triangles can be drawn into a coverage mask instead of the surface.

#include <cstdint>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Render/Surface.h"

namespace Engine::Render {

// Pixel bounds [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect Intersect(const PixelRect& o) const {
        return {x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1, y1 < o.y1 ? y1 : o.y1};
    }
};

// Coverage (0..255) over the surface, meaningful inside `bounds` (0 outside).
struct CoverageMask {
    int width = 0, height = 0;
    PixelRect bounds;
    std::vector<std::uint8_t> coverage;
    std::uint8_t At(int x, int y) const {
        if (x < bounds.x0 || x >= bounds.x1 || y < bounds.y0 || y >= bounds.y1) return 0;
        return coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

struct RasterVertex {
    float x = 0, y = 0;     // surface pixels, y down
    Color color;            // straight alpha
    float u = 0, v = 0;     // texture, 0..1 from the bottom left
    float s = 0, t = 0;     // within the rectangle, 0..1 from the bottom left
};

struct RoundedRect {
    float width = 0, height = 0;  // the rectangle in pixels
    float radius = 0;             // pixels
    float border = 0;             // pixels
    Color fill = Color::White();
    Color borderColor = Color::Clear();
    // An inline border: a band `bandInset` pixels inside the outline and `bandWidth` wide, its colour running from
    // `colorA` to `colorB` and back around the shape, turned by `bandPhase` (0..1, one turn), with a glow of
    // `glowColor` fading over `glowSoftness` pixels either side of it, all tinted by `bandTint`. Drawn instead of
    // the fill and border, which are then clear, with `border` as deep as the band and its glow reach.
    bool band = false;
    float bandInset = 0, bandWidth = 0, glowSoftness = 0, bandPhase = 0;
    Color colorA = Color::White(), colorB = Color::White(), glowColor = Color::Clear(), bandTint = Color::White();
};

struct Paint {
    const Texture2D* texture = nullptr;  // null: white
    Color tint = Color::White();         // multiplies every vertex colour
    const RoundedRect* rounded = nullptr;
    PixelRect clip;
    const CoverageMask* mask = nullptr;
};

// Draws the triangles (index triples into `vertices`) onto the surface.
void DrawTriangles(Surface& surface, const std::vector<RasterVertex>& vertices,
                   const std::vector<std::uint32_t>& indices, const Paint& paint);
// Sets every pixel of `rect` (clipped to the surface) to `colour`.
void FillRect(Surface& surface, PixelRect rect, Color32 colour);
// Adds the triangles' alpha to `target` (which must have been prepared by BeginMask), scaled by paint.mask.
void DrawTrianglesToMask(CoverageMask& target, const std::vector<RasterVertex>& vertices,
                         const std::vector<std::uint32_t>& indices, const Paint& paint);
// Clears `target` over `bounds` for a new mask of a surface of that size.
void BeginMask(CoverageMask& target, int width, int height, PixelRect bounds);

// The rounded rectangle's colour (straight alpha) at rectangle coordinates (s, t), 0..1 from the bottom left, as
// the rasteriser shades it (for drawing paths that make a texture of the shape).
Color RoundedRectColor(const RoundedRect& shape, float s, float t);

// Pixels drawn since the start (for benchmarks).
std::uint64_t PixelsShaded();

}  // namespace Engine::Render
