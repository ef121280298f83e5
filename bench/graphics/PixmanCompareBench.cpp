// The rasteriser's key operations against the same ones done by pixman (the compositing library under Debian's
// cairo), on a 1080 x 1920 surface, to weigh handing the drawing to it: a scaled image drawn bilinearly over the
// surface, a solid rounded rectangle with anti-aliased edges (1000 x 1000 each), and a run of glyphs (a 900 x 80
// coverage mask of one colour, drawn ten times).
// Ours draws straight-alpha RGBA through Render::DrawTriangles; pixman composites premultiplied a8r8g8b8 with its
// own SIMD. Built only where pkg-config finds pixman-1 (libpixman-1-dev).

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Engine/Graphics/Texture.h"
#include "Engine/Render/Rasterizer.h"

namespace {

using namespace Engine;

// Times three drawing jobs twice, once through Render::DrawTriangles and once through pixman, with
// sizes, positions and colours kept in step between the two halves. ImagePixels and GlyphCoverage
// feed the same generated data to both sides, while Quad and Indices supply the geometry for ours.
// Inputs are prepared before each timed loop, so conversions such as premultiplying are not
// counted. The surface is not cleared between iterations, so each draw blends over the result of
// the last. A change to one side's shape or colour needs the same change on the other.
constexpr int W = 1080, H = 1920;

// The casts keep the low eight bits, so the channels wrap into repeating patterns: at i = 40 red
// is 280 - 256 = 24. Every fifth pixel has alpha 128 and the rest 255, so the image mixes opaque
// and half-transparent pixels and cannot be drawn as a plain copy.
std::vector<std::uint8_t> ImagePixels(int w, int h) {
    std::vector<std::uint8_t> p(static_cast<std::size_t>(w) * h * 4);
    for (int i = 0; i < w * h; ++i) {
        p[static_cast<std::size_t>(i) * 4 + 0] = static_cast<std::uint8_t>(i * 7);
        p[static_cast<std::size_t>(i) * 4 + 1] = static_cast<std::uint8_t>(i / 3);
        p[static_cast<std::size_t>(i) * 4 + 2] = static_cast<std::uint8_t>(i * 13);
        p[static_cast<std::size_t>(i) * 4 + 3] = static_cast<std::uint8_t>(i % 5 == 0 ? 128 : 255);
    }
    return p;
}

// A glyph run's coverage: letter-like blobs with soft edges.
std::vector<std::uint8_t> GlyphCoverage(int w, int h) {
    std::vector<std::uint8_t> c(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float v = std::sin(static_cast<float>(x) * 0.35f) * std::cos(static_cast<float>(y) * 0.3f);
            // Values between 0 and 0.3 become the soft edge, for example 0.1 gives 80. The ramp
            // ends near 240, so the cast stays within a byte.
            c[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(v > 0.3f ? 255 : (v > 0 ? v * 800 : 0));
        }
    }
    return c;
}

// Corners run (x0,y1), (x0,y0), (x1,y0), (x1,y1), and v is 0 at y1, so it runs against y. The
// second coordinate pair s,t repeats u,v. Vertex colour is left for the caller to set.
std::vector<Render::RasterVertex> Quad(float x0, float y0, float x1, float y1) {
    std::vector<Render::RasterVertex> q(4);
    const float xs[4] = {x0, x0, x1, x1}, ys[4] = {y1, y0, y0, y1}, us[4] = {0, 0, 1, 1}, vs[4] = {0, 1, 1, 0};
    for (int i = 0; i < 4; ++i) {
        q[i].x = xs[i];
        q[i].y = ys[i];
        q[i].u = q[i].s = us[i];
        q[i].v = q[i].t = vs[i];
    }
    return q;
}

// Two triangles that share the diagonal between corners 0 and 2, so this depends on the corner
// order in Quad.
const std::vector<std::uint32_t> Indices = {0, 1, 2, 2, 3, 0};

// Ours.
void BM_OursScaledImageOver(benchmark::State& state) {
    Render::Surface s;
    s.Resize(W, H);
    Texture2DPtr image = Texture2D::FromRgba(256, 256, ImagePixels(256, 256));
    Render::Paint paint;
    // Paint gets a raw pointer here, so image has to stay in scope until the last draw.
    paint.texture = image.get();
    paint.clip = {0, 0, W, H};
    // The quad is 1000.3 wide and 999.5 high with edges between pixels; the pixman transform
    // divides by the same two numbers.
    auto quad = Quad(40.3f, 100.7f, 1040.6f, 1100.2f);
    for (auto& v : quad) v.color = Color::White();
    for (auto _ : state) {
        Render::DrawTriangles(s, quad, Indices, paint);
        benchmark::DoNotOptimize(s.rgba.data());
    }
}

void BM_OursRoundedFill(benchmark::State& state) {
    Render::Surface s;
    s.Resize(W, H);
    // The 1000 x 1000 size, the 120 and the fill colour match the outline and colour in
    // BM_PixmanRoundedFill. Paint keeps only the address of shape, so it must outlive the loop.
    Render::RoundedRect shape{1000, 1000, 120, 0, {0.3f, 0.5f, 0.9f, 1}, Color::Clear()};
    Render::Paint paint;
    paint.rounded = &shape;
    paint.clip = {0, 0, W, H};
    auto quad = Quad(40.3f, 100.7f, 1040.3f, 1100.7f);
    for (auto& v : quad) v.color = Color::White();
    for (auto _ : state) {
        Render::DrawTriangles(s, quad, Indices, paint);
        benchmark::DoNotOptimize(s.rgba.data());
    }
}

void BM_OursGlyphRun(benchmark::State& state) {
    Render::Surface s;
    s.Resize(W, H);
    constexpr int GW = 900, GH = 80;
    const std::vector<std::uint8_t> coverage = GlyphCoverage(GW, GH);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(GW) * GH * 4, 255);
    // The texture is white and carries the coverage in its alpha alone; the colour of the text
    // comes from the tint.
    for (std::size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
    Texture2DPtr run = Texture2D::FromRgba(GW, GH, rgba);
    Render::Paint paint;
    paint.texture = run.get();
    paint.tint = {0.1f, 0.1f, 0.15f, 1};
    paint.clip = {0, 0, W, H};
    // Whole-pixel corners and a quad of exactly GW x GH give one texel per pixel, at the same
    // place (50, 400) as the pixman run.
    auto quad = Quad(50, 400, 50 + GW, 400 + GH);
    for (auto& v : quad) v.color = Color::White();
    for (auto _ : state) {
        for (int k = 0; k < 10; ++k) Render::DrawTriangles(s, quad, Indices, paint);
        benchmark::DoNotOptimize(s.rgba.data());
    }
}

// pixman.
struct PixmanSurface {
    // pixels must stay declared before image, whose initialiser takes its address. pixman draws
    // straight into this vector without owning it, so the destructor body releases the image while
    // the memory still exists.
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(static_cast<std::size_t>(W) * H, 0xFF3A2B24u);
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, W, H, pixels.data(), W * 4);
    ~PixmanSurface() { pixman_image_unref(image); }
};

void BM_PixmanScaledImageOver(benchmark::State& state) {
    PixmanSurface dst;
    std::vector<std::uint8_t> rgba = ImagePixels(256, 256);
    std::vector<std::uint32_t> premultiplied(256 * 256);
    for (std::size_t i = 0; i < premultiplied.size(); ++i) {
        const std::uint32_t a = rgba[i * 4 + 3];
        // Scales a channel by alpha and rounds to nearest: 200 at alpha 128 gives (25600 + 127) /
        // 255 = 100, and at alpha 255 the value is unchanged.
        auto pm = [&](int c) { return (rgba[i * 4 + c] * a + 127) / 255; };
        premultiplied[i] = a << 24 | pm(0) << 16 | pm(1) << 8 | pm(2);
    }
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, 256, 256, premultiplied.data(), 256 * 4);
    pixman_transform_t t;
    // A pixman transform maps destination to source, so enlarging 256 pixels to about 1000 takes a
    // factor near 0.256, not 3.9.
    pixman_transform_init_scale(&t, pixman_double_to_fixed(256.0 / 1000.3), pixman_double_to_fixed(256.0 / 999.5));
    pixman_image_set_transform(src, &t);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Bilinear samples beyond the image border reuse the edge pixels; without this they would
    // blend with transparent black and fade the edges.
    pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
    for (auto _ : state) {
        // Composite positions are whole pixels, so the quad's origin of 40.3, 100.7 is rounded to
        // 40, 101 and its size to 1000 x 1000.
        pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst.image, 0, 0, 0, 0, 40, 101, 1000, 1000);
        benchmark::DoNotOptimize(dst.pixels.data());
    }
    pixman_image_unref(src);
}

void BM_PixmanRoundedFill(benchmark::State& state) {
    PixmanSurface dst;
    // Sixteen-bit channels for the same fill as ours: 0x4CCC / 0xFFFF is about 0.3, 0x7FFF about
    // 0.5 and 0xE666 about 0.9. Alpha is full, so premultiplying would change nothing.
    pixman_color_t colour{0x4CCC, 0x7FFF, 0xE666, 0xFFFF};
    pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
    // The rounded rectangle as a fan of triangles from its centre, each corner in 24 steps.
    const double x0 = 40.3, y0 = 100.7, x1 = 1040.3, y1 = 1100.7, r = 120, cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    std::vector<pixman_point_fixed_t> outline;
    // Arc centres in the order the angle sweeps, starting at the corner with the largest x and
    // smallest y; another order would make the outline cross itself.
    const double corners[4][2] = {{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k <= 24; ++k) {
            // Each corner covers a quarter turn. For c = 0 the angle goes from -90 to 0 degrees,
            // from (x1 - r, y0) to (x1, y0 + r). Both ends are included, giving 4 x 25 = 100
            // points, and the straight sides appear where one arc's end joins the next arc's
            // start.
            const double a = (c - 1 + k / 24.0) * 3.14159265358979 / 2;
            outline.push_back({pixman_double_to_fixed(corners[c][0] + r * std::cos(a)),
                               pixman_double_to_fixed(corners[c][1] + r * std::sin(a))});
        }
    }
    std::vector<pixman_triangle_t> tris;
    const pixman_point_fixed_t centre{pixman_double_to_fixed(cx), pixman_double_to_fixed(cy)};
    // The modulo closes the fan by pairing point 99 with point 0. A fan from the centre covers the
    // shape because it is convex.
    for (std::size_t i = 0; i < outline.size(); ++i) tris.push_back({centre, outline[i], outline[(i + 1) % outline.size()]});
    for (auto _ : state) {
        // With PIXMAN_a8 the triangles are gathered into one coverage mask before the colour is
        // blended, so edges shared inside the fan are not blended as separate shapes.
        pixman_composite_triangles(PIXMAN_OP_OVER, solid, dst.image, PIXMAN_a8, 0, 0, 0, 0,
                                   static_cast<int>(tris.size()), tris.data());
        benchmark::DoNotOptimize(dst.pixels.data());
    }
    pixman_image_unref(solid);
}

void BM_PixmanGlyphRun(benchmark::State& state) {
    PixmanSurface dst;
    constexpr int GW = 900, GH = 80;
    std::vector<std::uint8_t> coverage = GlyphCoverage(GW, GH);
    // a8 rows are padded to four bytes.
    constexpr int stride = (GW + 3) / 4 * 4;
    // Held as 32-bit words because pixman takes its pixel pointer as uint32_t and needs
    // word-aligned rows; the bytes are then filled through a cast.
    std::vector<std::uint32_t> bits(static_cast<std::size_t>(stride) * GH / 4);
    auto* bytes = reinterpret_cast<std::uint8_t*>(bits.data());
    for (int y = 0; y < GH; ++y) {
        // Rows are copied by stride on one side and by GW on the other. They are equal at 900, but
        // a width of 901 would give a stride of 904.
        for (int x = 0; x < GW; ++x) bytes[static_cast<std::size_t>(y) * stride + x] = coverage[static_cast<std::size_t>(y) * GW + x];
    }
    pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, GW, GH, bits.data(), stride);
    pixman_color_t colour{0x1999, 0x1999, 0x2666, 0xFFFF};
    pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
    for (auto _ : state) {
        for (int k = 0; k < 10; ++k) {
            // The solid colour is applied through the mask, whose bytes act as alpha, as the
            // texture's alpha does in BM_OursGlyphRun.
            pixman_image_composite32(PIXMAN_OP_OVER, solid, mask, dst.image, 0, 0, 0, 0, 50, 400, GW, GH);
        }
        benchmark::DoNotOptimize(dst.pixels.data());
    }
    pixman_image_unref(mask);
    pixman_image_unref(solid);
}

// Benchmarks run in registration order by default, so each of ours is reported directly above its
// pixman counterpart.
BENCHMARK(BM_OursScaledImageOver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanScaledImageOver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursRoundedFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanRoundedFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursGlyphRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanGlyphRun)->Unit(benchmark::kMillisecond);

}  // namespace
