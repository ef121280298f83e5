// The software rasteriser's pixels: whatever clip rectangle cuts a drawing, the pixels inside it are the unclipped
// drawing's and none outside is touched; texel-by-texel images blend exactly as integer source-over; scaled images
// read as a bilinear filter does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Render/Rasterizer.h"

// In a namespace of its own, so that the using-directive stays here when the folder is compiled in unity batches.
namespace RasterizerPixelTests {

using namespace Engine;
using namespace Engine::Render;

namespace {

// A background whose pixels all differ, with some alpha below 255, so that any blending shows.
Surface RasterBackground(int w, int h) {
    Surface s;
    s.Resize(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = s.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 7 + y);
            p[1] = static_cast<std::uint8_t>(y * 5 + 40);
            p[2] = static_cast<std::uint8_t>((x + y) * 3);
            p[3] = static_cast<std::uint8_t>(160 + (x * y) % 96);
        }
    }
    return s;
}

// Texels of every colour and alpha (0 and 255 included).
Texture2DPtr RasterTexture(int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int i = 0; i < w * h; ++i) {
        rgba[static_cast<std::size_t>(i) * 4 + 0] = static_cast<std::uint8_t>(i * 37);
        rgba[static_cast<std::size_t>(i) * 4 + 1] = static_cast<std::uint8_t>(255 - i * 11);
        rgba[static_cast<std::size_t>(i) * 4 + 2] = static_cast<std::uint8_t>(i * i);
        rgba[static_cast<std::size_t>(i) * 4 + 3] = static_cast<std::uint8_t>(i % 3 == 0 ? 255 : (i % 3 == 1 ? 0 : i * 29));
    }
    return Texture2D::FromRgba(w, h, std::move(rgba));
}

// A quad's four corners (surface pixels, y down) with texture and rectangle coordinates from the bottom left,
// turned by `degrees` about its centre.
std::vector<RasterVertex> RasterQuad(float x0, float y0, float x1, float y1, Color c, float degrees = 0) {
    std::vector<RasterVertex> q(4);
    const float xs[4] = {x0, x0, x1, x1}, ys[4] = {y1, y0, y0, y1}, us[4] = {0, 0, 1, 1}, vs[4] = {0, 1, 1, 0};
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float a = degrees * 3.14159265f / 180, ca = std::cos(a), sa = std::sin(a);
    for (int i = 0; i < 4; ++i) {
        q[i].x = cx + (xs[i] - cx) * ca - (ys[i] - cy) * sa;
        q[i].y = cy + (xs[i] - cx) * sa + (ys[i] - cy) * ca;
        q[i].color = c;
        q[i].u = q[i].s = us[i];
        q[i].v = q[i].t = vs[i];
    }
    return q;
}

const std::vector<std::uint32_t> QuadIndices = {0, 1, 2, 2, 3, 0};

struct RasterCase {
    std::string name;
    std::vector<RasterVertex> vertices;
    Texture2DPtr texture;
    Color tint = Color::White();
    bool rounded = false;
};

TEST(RasterizerTest, AClippedDrawingIsTheUnclippedDrawingsPixelsInsideTheClipAndNothingOutside) {
    constexpr int W = 96, H = 80;
    const Texture2DPtr image = RasterTexture(13, 9);
    const Texture2DPtr glyphs = RasterTexture(41, 23);
    std::vector<RasterCase> cases;
    cases.push_back({"one colour, opaque", RasterQuad(3.3f, 2.6f, 90.2f, 70.7f, {0.2f, 0.6f, 0.9f, 1}), nullptr});
    cases.push_back({"one colour, translucent", RasterQuad(3.3f, 2.6f, 90.2f, 70.7f, {0.9f, 0.3f, 0.1f, 0.45f}), nullptr});
    {
        RasterCase c{"vertex colours", RasterQuad(5, 4, 88.5f, 77, {1, 1, 1, 1}), nullptr};
        c.vertices[1].color = {1, 0, 0, 0.3f};
        c.vertices[2].color = {0, 1, 0, 0.8f};
        c.vertices[3].color = {0, 0, 1, 1};
        cases.push_back(c);
    }
    cases.push_back({"image scaled up", RasterQuad(2.4f, 3.1f, 93.7f, 75.2f, Color::White()), image,
                     {0.9f, 0.7f, 0.5f, 0.9f}});
    cases.push_back({"image scaled down", RasterQuad(10.5f, 12.25f, 19.5f, 17.75f, Color::White()), glyphs});
    cases.push_back({"image turned", RasterQuad(14, 12, 80, 66, Color::White(), 23), image});
    cases.push_back({"image texel by texel", RasterQuad(17, 29, 58, 52, Color::White()), glyphs, {0.3f, 0.8f, 1, 1}});
    cases.push_back({"image texel by texel, untinted", RasterQuad(-7, 61, 34, 84, Color::White()), glyphs});
    cases.push_back({"rounded rectangle", RasterQuad(4.6f, 6.2f, 91.3f, 73.9f, {1, 1, 1, 0.9f}), nullptr,
                     Color::White(), true});
    cases.push_back({"rounded rectangle turned", RasterQuad(14, 10, 82, 70, Color::White(), -31), nullptr,
                     Color::White(), true});
    cases.push_back({"rounded image", RasterQuad(6, 8, 85, 70, Color::White()), image, Color::White(), true});

    // A mask layer over part of the surface, with every coverage value.
    CoverageMask mask;
    BeginMask(mask, W, H, {8, 5, 83, 71});
    for (int y = mask.bounds.y0; y < mask.bounds.y1; ++y) {
        for (int x = mask.bounds.x0; x < mask.bounds.x1; ++x) {
            mask.coverage[static_cast<std::size_t>(y) * W + x] = static_cast<std::uint8_t>(x * 13 + y * 7);
        }
    }
    // Strips of many widths across and down, and a few odd rectangles.
    std::vector<PixelRect> clips;
    for (int x = 0, w = 1; x < W; x += w, w = w % 9 + 1) clips.push_back({x, 0, x + w, H});
    for (int y = 0, h = 1; y < H; y += h, h = h % 7 + 2) clips.push_back({0, y, W, y + h});
    clips.push_back({13, 9, 14, 70});
    clips.push_back({31, 40, 77, 41});
    clips.push_back({-5, -5, 200, 200});
    clips.push_back({50, 50, 50, 60});

    RoundedRect shape;
    for (const RasterCase& c : cases) {
        for (const bool masked : {false, true}) {
            Paint paint;
            paint.texture = c.texture.get();
            paint.tint = c.tint;
            if (c.rounded) {
                shape = {80, 62, 17, 4.5f, {0.3f, 0.5f, 0.9f, 0.95f}, {1, 0.8f, 0.2f, 1}};
                paint.rounded = &shape;
            }
            paint.mask = masked ? &mask : nullptr;
            paint.clip = {0, 0, W, H};
            const Surface background = RasterBackground(W, H);
            Surface whole = background;
            DrawTriangles(whole, c.vertices, QuadIndices, paint);
            EXPECT_NE(whole.rgba, background.rgba) << c.name << ": nothing was drawn";
            for (const PixelRect& clip : clips) {
                Surface part = background;
                paint.clip = clip;
                DrawTriangles(part, c.vertices, QuadIndices, paint);
                int wrong = 0, firstX = -1, firstY = -1;
                for (int y = 0; y < H; ++y) {
                    for (int x = 0; x < W; ++x) {
                        const bool inside = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
                        const std::uint8_t* want = inside ? whole.Pixel(x, y) : background.Pixel(x, y);
                        if (!std::equal(want, want + 4, part.Pixel(x, y))) {
                            if (wrong++ == 0) {
                                firstX = x;
                                firstY = y;
                            }
                        }
                    }
                }
                EXPECT_EQ(wrong, 0) << c.name << (masked ? ", masked" : "") << ", clip " << clip.x0 << "," << clip.y0
                                    << " - " << clip.x1 << "," << clip.y1 << ": first wrong pixel " << firstX << ","
                                    << firstY;
            }
        }
    }
}

// A quad covers exactly the pixels whose centres lie inside it, left and top edges included, right and bottom ones
// not; drawn as one (a rectangle) it is the very picture of its two triangles drawn one by one.
TEST(RasterizerTest, AQuadCoversThePixelsWhoseCentresItContains) {
    constexpr int W = 40, H = 30;
    struct Box {
        float x0, y0, x1, y1;
    };
    const Box boxes[] = {{10.5f, 4.5f, 20.5f, 9.5f}, {3.2f, 2.7f, 31.6f, 27.9f}, {0, 0, 40, 30}, {7.49f, 8.51f, 7.6f, 20}};
    const Texture2DPtr image = RasterTexture(5, 5);
    for (const Box& b : boxes) {
        for (const bool textured : {false, true}) {
            Surface s;
            s.Resize(W, H);
            Paint paint;
            paint.clip = {0, 0, W, H};
            paint.texture = textured ? image.get() : nullptr;
            DrawTriangles(s, RasterQuad(b.x0, b.y0, b.x1, b.y1, {1, 1, 1, 0.5f}), QuadIndices, paint);
            int wrong = 0;
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    const float cx = x + 0.5f, cy = y + 0.5f;
                    const bool inside = cx >= b.x0 && cx < b.x1 && cy >= b.y0 && cy < b.y1;
                    const std::uint8_t* p = s.Pixel(x, y);
                    // Inside, the alpha is raised from 0 by the half-transparent source (a texel of alpha 0 leaves
                    // the pixel as it was, so the textured case only checks outside).
                    if (inside ? (!textured && p[3] == 0) : p[3] != 0) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << b.x0 << "," << b.y0 << " - " << b.x1 << "," << b.y1 << (textured ? ", image" : "");
            Surface halves;
            halves.Resize(W, H);
            const std::vector<RasterVertex> quad = RasterQuad(b.x0, b.y0, b.x1, b.y1, {1, 1, 1, 0.5f});
            DrawTriangles(halves, quad, {0, 1, 2}, paint);
            DrawTriangles(halves, quad, {2, 3, 0}, paint);
            EXPECT_EQ(halves.rgba, s.rgba) << b.x0 << "," << b.y0 << " - " << b.x1 << "," << b.y1
                                           << (textured ? ", image" : "") << ": the triangles one by one";
        }
    }
}

// Source-over in integers: out = (s * a + d * (255 - a) + 127) / 255 a channel, alpha a + (d * (255 - a) + 127) / 255,
// with a the texel's alpha times the tint's and the mask's coverage, each product rounded as (x + 127) / 255.
TEST(RasterizerTest, AnImageDrawnTexelByTexelBlendsEveryAlphaExactlyAsIntegerSourceOver) {
    constexpr int W = 256, H = 6;
    std::vector<std::uint8_t> texels(W * H * 4);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            std::uint8_t* t = &texels[static_cast<std::size_t>(y * W + x) * 4];
            t[0] = static_cast<std::uint8_t>(x);
            t[1] = static_cast<std::uint8_t>(255 - x);
            t[2] = static_cast<std::uint8_t>(x * 3 + y * 50);
            t[3] = static_cast<std::uint8_t>(x + y * 41);  // every alpha on every row, at shifted places
        }
    }
    const Texture2DPtr texture = Texture2D::FromRgba(W, H, texels);
    CoverageMask mask;
    BeginMask(mask, W, H, {0, 0, W, H});
    for (int i = 0; i < W * H; ++i) mask.coverage[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + 3);
    struct Tint {
        Color colour;
        std::uint32_t bytes[4];
    };
    const Tint tints[] = {{Color::White(), {255, 255, 255, 255}}, {{0.2f, 0.6f, 1.0f, 0.8f}, {51, 153, 255, 204}}};
    for (const Tint& tint : tints) {
        for (const bool masked : {false, true}) {
            const Surface background = RasterBackground(W, H);
            Surface s = background;
            Paint paint;
            paint.texture = texture.get();
            paint.tint = tint.colour;
            paint.clip = {0, 0, W, H};
            paint.mask = masked ? &mask : nullptr;
            DrawTriangles(s, RasterQuad(0, 0, W, H, Color::White()), QuadIndices, paint);
            int wrong = 0;
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    const std::uint8_t* t = &texels[static_cast<std::size_t>(y * W + x) * 4];
                    const std::uint8_t* d = background.Pixel(x, y);
                    std::uint32_t c[4];
                    for (int k = 0; k < 4; ++k) c[k] = (t[k] * tint.bytes[k] + 127) / 255;
                    std::uint32_t a = c[3];
                    if (masked) a = (a * mask.coverage[static_cast<std::size_t>(y * W + x)] + 127) / 255;
                    std::uint8_t want[4] = {d[0], d[1], d[2], d[3]};
                    if (a == 255) {
                        want[0] = static_cast<std::uint8_t>(c[0]);
                        want[1] = static_cast<std::uint8_t>(c[1]);
                        want[2] = static_cast<std::uint8_t>(c[2]);
                        want[3] = 255;
                    } else if (a > 0) {
                        for (int k = 0; k < 3; ++k) {
                            want[k] = static_cast<std::uint8_t>((c[k] * a + d[k] * (255 - a) + 127) / 255);
                        }
                        want[3] = static_cast<std::uint8_t>(a + (d[3] * (255 - a) + 127) / 255);
                    }
                    if (!std::equal(want, want + 4, s.Pixel(x, y))) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << "tint " << tint.bytes[0] << "," << tint.bytes[1] << "," << tint.bytes[2] << ","
                                << tint.bytes[3] << (masked ? ", masked" : "");
        }
    }
}

// A scaled, turned image against the bilinear filter worked out in floats at each pixel centre (edges clamped).
TEST(RasterizerTest, AScaledImageReadsAsABilinearFilter) {
    constexpr int W = 120, H = 90;
    constexpr int TW = 7, TH = 5;
    std::vector<std::uint8_t> texels(TW * TH * 4);
    for (int i = 0; i < TW * TH; ++i) {
        texels[static_cast<std::size_t>(i) * 4 + 0] = static_cast<std::uint8_t>(i * 53);
        texels[static_cast<std::size_t>(i) * 4 + 1] = static_cast<std::uint8_t>(i * 97 + 30);
        texels[static_cast<std::size_t>(i) * 4 + 2] = static_cast<std::uint8_t>(255 - i * 19);
        texels[static_cast<std::size_t>(i) * 4 + 3] = 255;
    }
    const Texture2DPtr texture = Texture2D::FromRgba(TW, TH, texels);
    for (const float degrees : {0.0f, 17.0f}) {
        Surface s;
        s.Resize(W, H);
        Paint paint;
        paint.texture = texture.get();
        paint.clip = {0, 0, W, H};
        const std::vector<RasterVertex> quad = RasterQuad(6.3f, 4.8f, 110.1f, 83.4f, Color::White(), degrees);
        DrawTriangles(s, quad, QuadIndices, paint);
        // Texture coordinates at a point, from the quad's corners: p = v1 + (v2 - v1) * u + (v0 - v1) * (1 - v).
        const float ex = quad[2].x - quad[1].x, ey = quad[2].y - quad[1].y;
        const float fx = quad[0].x - quad[1].x, fy = quad[0].y - quad[1].y;
        const float det = ex * fy - ey * fx;
        int checked = 0, worst = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const float px = x + 0.5f - quad[1].x, py = y + 0.5f - quad[1].y;
                const float u = (px * fy - py * fx) / det, down = (ex * py - ey * px) / det;
                // Skip pixels near the quad's edges, where coverage rounding decides.
                if (u < 0.02f || u > 0.98f || down < 0.02f || down > 0.98f) continue;
                const float tx = u * TW - 0.5f, ty = down * TH - 0.5f;
                const int x0 = static_cast<int>(std::floor(tx)), y0 = static_cast<int>(std::floor(ty));
                const float wx = tx - x0, wy = ty - y0;
                auto texel = [&](int cx, int cy, int k) {
                    cx = std::clamp(cx, 0, TW - 1);
                    cy = std::clamp(cy, 0, TH - 1);
                    return static_cast<float>(texels[static_cast<std::size_t>(cy * TW + cx) * 4 + k]);
                };
                for (int k = 0; k < 3; ++k) {
                    const float want = (texel(x0, y0, k) * (1 - wx) + texel(x0 + 1, y0, k) * wx) * (1 - wy) +
                                       (texel(x0, y0 + 1, k) * (1 - wx) + texel(x0 + 1, y0 + 1, k) * wx) * wy;
                    worst = std::max(worst, static_cast<int>(std::lround(std::fabs(want - s.Pixel(x, y)[k]))));
                }
                ++checked;
            }
        }
        EXPECT_GT(checked, W * H / 2) << degrees;
        EXPECT_LE(worst, 2) << "turned " << degrees << " degrees";
    }
}

}  // namespace

}  // namespace RasterizerPixelTests
