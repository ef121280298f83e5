#include "Engine/Render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine::Render {

namespace {

std::uint64_t g_pixels = 0;

// Attributes interpolated across a triangle, in one array so that the gradients are computed in one loop.
enum Attr { R, G, B, A, U, V, S, T, Count };

void Load(const RasterVertex& v, float (&out)[Count]) {
    out[R] = v.color.r;
    out[G] = v.color.g;
    out[B] = v.color.b;
    out[A] = v.color.a;
    out[U] = v.u;
    out[V] = v.v;
    out[S] = v.s;
    out[T] = v.t;
}

struct Sampler {
    const std::uint8_t* data = nullptr;
    int w = 0, h = 0;
    Color constant = Color::White();

    explicit Sampler(const Texture2D* texture) {
        if (!texture) return;
        if (texture->Width() == 1 && texture->Height() == 1) {
            const std::uint8_t* p = texture->DrawnPixels();
            constant = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
            return;
        }
        data = texture->DrawnPixels();
        w = texture->Width();
        h = texture->Height();
    }

    // The texel under (u, v), for textures drawn one texel to one pixel.
    Color SampleNearest(float u, float v) const {
        const int x = std::clamp(static_cast<int>(u * static_cast<float>(w)), 0, w - 1);
        const int y = std::clamp(static_cast<int>((1.0f - v) * static_cast<float>(h)), 0, h - 1);
        const std::uint8_t* p = data + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4;
        constexpr float k = 1.0f / 255.0f;
        return {p[0] * k, p[1] * k, p[2] * k, p[3] * k};
    }

    // Bilinear, in 8-bit fixed point.
    Color Sample(float u, float v) const {
        const float fx = u * static_cast<float>(w) - 0.5f;
        const float fy = (1.0f - v) * static_cast<float>(h) - 0.5f;
        const int ix = static_cast<int>(std::floor(fx * 256.0f)), iy = static_cast<int>(std::floor(fy * 256.0f));
        const int wx = ix & 255, wy = iy & 255;
        const int x0 = std::clamp(ix >> 8, 0, w - 1), x1 = std::clamp((ix >> 8) + 1, 0, w - 1);
        const int y0 = std::clamp(iy >> 8, 0, h - 1), y1 = std::clamp((iy >> 8) + 1, 0, h - 1);
        const std::size_t row0 = static_cast<std::size_t>(y0) * static_cast<std::size_t>(w);
        const std::size_t row1 = static_cast<std::size_t>(y1) * static_cast<std::size_t>(w);
        const std::uint8_t* a = data + (row0 + static_cast<std::size_t>(x0)) * 4;
        const std::uint8_t* b = data + (row0 + static_cast<std::size_t>(x1)) * 4;
        const std::uint8_t* c = data + (row1 + static_cast<std::size_t>(x0)) * 4;
        const std::uint8_t* d = data + (row1 + static_cast<std::size_t>(x1)) * 4;
        float out[4];
        for (int i = 0; i < 4; ++i) {
            const int top = a[i] * (256 - wx) + b[i] * wx;
            const int bottom = c[i] * (256 - wx) + d[i] * wx;
            out[i] = static_cast<float>(top * (256 - wy) + bottom * wy) * (1.0f / (255.0f * 65536.0f));
        }
        return {out[0], out[1], out[2], out[3]};
    }
};

// The inline border's colour (straight alpha) at (px, py) pixels from the centre, `d` pixels from the outline
// (negative inside).
Color InlineBand(const RoundedRect& r, float px, float py, float d) {
    const float outer = std::clamp(0.5f - d, 0.0f, 1.0f);
    if (outer <= 0) return Color::Clear();
    const float half = r.bandWidth * 0.5f;
    // The distance to the band, negative inside it.
    const float e = std::fabs(d + r.bandInset + half) - half;
    const float band = r.bandWidth > 0 ? std::clamp(0.5f - e, 0.0f, 1.0f) : 0.0f;
    // The glow: at most half of its colour's opacity beside the band, fading away over its softness.
    float glow = 0;
    if (r.glowSoftness > 0) {
        const float fade = std::clamp(1.0f - std::max(e, 0.0f) / r.glowSoftness, 0.0f, 1.0f);
        glow = 0.5f * fade * fade;
    }
    if (band <= 0 && glow <= 0) return Color::Clear();
    // Around the shape: A at the phase's angle, B opposite, smoothly between.
    constexpr float turn = 6.2831853f;
    const float f = 0.5f - 0.5f * std::cos(std::atan2(py, px) - r.bandPhase * turn);
    const Color& a = r.colorA;
    const Color& b = r.colorB;
    const Color c{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
    // The band over its glow, premultiplied, then back to straight alpha.
    const float ba = c.a * band, ga = r.glowColor.a * glow * (1.0f - ba);
    const float alpha = ba + ga;
    if (alpha <= 0) return Color::Clear();
    const Color& g = r.glowColor;
    const Color& k = r.bandTint;
    return {(c.r * ba + g.r * ga) / alpha * k.r, (c.g * ba + g.g * ga) / alpha * k.g,
            (c.b * ba + g.b * ga) / alpha * k.b, alpha * outer * k.a};
}

// The rounded rectangle's colour (straight alpha) at rectangle coordinates (s, t).
Color Rounded(const RoundedRect& r, float s, float t) {
    const float px = (s - 0.5f) * r.width, py = (t - 0.5f) * r.height;
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float radius = std::clamp(r.radius, 0.0f, std::min(hw, hh));
    const float qx = std::fabs(px) - hw + radius, qy = std::fabs(py) - hh + radius;
    // The distance to the shape's edge, negative inside; the square root only near a corner.
    const float d = (qx > 0 && qy > 0 ? std::sqrt(qx * qx + qy * qy) : std::max(qx, qy)) - radius;
    if (d < -r.border - 0.5f) return r.fill;
    if (r.band) return InlineBand(r, px, py, d);
    const float outer = std::clamp(0.5f - d, 0.0f, 1.0f);
    if (outer <= 0) return Color::Clear();
    float inner = 1.0f;
    if (r.border > 0) inner = std::clamp(0.5f - (d + r.border), 0.0f, 1.0f);
    // Premultiplied mix of fill and border, then back to straight alpha.
    const float fa = r.fill.a * inner, ba = r.borderColor.a * (1.0f - inner);
    const float a = fa + ba;
    if (a <= 0) return Color::Clear();
    return {(r.fill.r * fa + r.borderColor.r * ba) / a, (r.fill.g * fa + r.borderColor.g * ba) / a,
            (r.fill.b * fa + r.borderColor.b * ba) / a, a * outer};
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Walks the pixels of every triangle inside `clip`: write(x, y, colour) for shaded pixels, and fill(x0, x1, y,
// colour) for a span of one colour (a triangle of one vertex colour with a plain texture and no shape), which
// most of a UI is.
template <class Write, class Fill>
void Rasterize(const std::vector<RasterVertex>& vertices, const std::vector<std::uint32_t>& indices,
               const Paint& paint, PixelRect clip, Write&& write, Fill&& fill) {
    const Sampler sampler(paint.texture);
    const Color tint = paint.tint;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size()) {
            continue;
        }
        const RasterVertex* p[3] = {&vertices[indices[i]], &vertices[indices[i + 1]], &vertices[indices[i + 2]]};
        const float area = (p[1]->x - p[0]->x) * (p[2]->y - p[0]->y) - (p[2]->x - p[0]->x) * (p[1]->y - p[0]->y);
        if (std::fabs(area) < 1e-6f) continue;
        const float sign = area > 0 ? 1.0f : -1.0f;

        float a0[Count], a1[Count], a2[Count], dx[Count], dy[Count];
        Load(*p[0], a0);
        Load(*p[1], a1);
        Load(*p[2], a2);
        const float e1x = p[1]->x - p[0]->x, e1y = p[1]->y - p[0]->y;
        const float e2x = p[2]->x - p[0]->x, e2y = p[2]->y - p[0]->y;
        bool flatColor = true;
        for (int k = 0; k < Count; ++k) {
            const float d1 = a1[k] - a0[k], d2 = a2[k] - a0[k];
            dx[k] = (d1 * e2y - d2 * e1y) / area;
            dy[k] = (d2 * e1x - d1 * e2x) / area;
            if (k <= A && (d1 != 0 || d2 != 0)) flatColor = false;
        }
        const bool solid = flatColor && !sampler.data && !paint.rounded;
        Color solidColor;
        if (solid) {
            const Color& t = sampler.constant;
            solidColor = {t.r * a0[R] * tint.r, t.g * a0[G] * tint.g, t.b * a0[B] * tint.b, t.a * a0[A] * tint.a};
            if (solidColor.a <= 0) continue;
        }

        // A rounded rectangle of one colour over a plain texture.
        const bool roundedFlat = paint.rounded && flatColor && !sampler.data;
        const Color solidFill{sampler.constant.r * a0[R] * tint.r, sampler.constant.g * a0[G] * tint.g,
                              sampler.constant.b * a0[B] * tint.b, sampler.constant.a * a0[A] * tint.a};
        // A texture drawn upright at one texel per pixel, texel centres on pixel centres, is read texel by texel.
        bool nearest = false;
        if (sampler.data && !paint.rounded) {
            const float tw = static_cast<float>(sampler.w), th = static_cast<float>(sampler.h);
            if (std::fabs(dx[U] * tw - 1) < 1e-3f && std::fabs(dy[V] * th + 1) < 1e-3f && std::fabs(dy[U]) < 1e-6f &&
                std::fabs(dx[V]) < 1e-6f) {
                const float tx = (a0[U] + dx[U] * (std::floor(p[0]->x) + 0.5f - p[0]->x)) * tw - 0.5f;
                const float ty = (1 - (a0[V] + dy[V] * (std::floor(p[0]->y) + 0.5f - p[0]->y))) * th - 0.5f;
                nearest = std::fabs(tx - std::round(tx)) < 0.02f && std::fabs(ty - std::round(ty)) < 0.02f;
            }
        }
        // Attributes are worked out at each pixel from the row's start (never accumulated along the row), so a
        // pixel's colour does not depend on where a clip rectangle starts the span.
        // One loop per kind of triangle (textured or not, read texel by texel or not, rounded or not, one vertex
        // colour or not), each working out only the attributes it needs.
        const Color flat{a0[R] * tint.r, a0[G] * tint.g, a0[B] * tint.b, a0[A] * tint.a};
        auto shadeKind = [&](auto textured, auto byTexel, auto shaped, auto oneColour, int from, int to, int y,
                             const float(&row)[Count]) {
            for (int x = from; x < to; ++x) {
                const float fx = static_cast<float>(x);
                Color c = sampler.constant;
                if constexpr (decltype(textured)::value) {
                    const float u = row[U] + dx[U] * fx, v = row[V] + dx[V] * fx;
                    c = decltype(byTexel)::value ? sampler.SampleNearest(u, v) : sampler.Sample(u, v);
                }
                if constexpr (decltype(oneColour)::value) {
                    c.r *= flat.r;
                    c.g *= flat.g;
                    c.b *= flat.b;
                    c.a *= flat.a;
                } else {
                    c.r *= (row[R] + dx[R] * fx) * tint.r;
                    c.g *= (row[G] + dx[G] * fx) * tint.g;
                    c.b *= (row[B] + dx[B] * fx) * tint.b;
                    c.a *= (row[A] + dx[A] * fx) * tint.a;
                }
                if constexpr (decltype(shaped)::value) {
                    const Color shape = Rounded(*paint.rounded, row[S] + dx[S] * fx, row[T] + dx[T] * fx);
                    c.r *= shape.r;
                    c.g *= shape.g;
                    c.b *= shape.b;
                    c.a *= shape.a;
                }
                if (c.a > 0) write(x, y, c);
            }
        };
        using Yes = std::true_type;
        using No = std::false_type;
        auto shadePixels = [&](int from, int to, int y, const float(&row)[Count]) {
            if (from >= to) return;
            const bool shaped = paint.rounded != nullptr;
            if (!sampler.data) {
                if (shaped) {
                    flatColor ? shadeKind(No{}, No{}, Yes{}, Yes{}, from, to, y, row)
                              : shadeKind(No{}, No{}, Yes{}, No{}, from, to, y, row);
                } else {
                    flatColor ? shadeKind(No{}, No{}, No{}, Yes{}, from, to, y, row)
                              : shadeKind(No{}, No{}, No{}, No{}, from, to, y, row);
                }
            } else if (shaped) {
                flatColor ? shadeKind(Yes{}, No{}, Yes{}, Yes{}, from, to, y, row)
                          : shadeKind(Yes{}, No{}, Yes{}, No{}, from, to, y, row);
            } else if (nearest) {
                flatColor ? shadeKind(Yes{}, Yes{}, No{}, Yes{}, from, to, y, row)
                          : shadeKind(Yes{}, Yes{}, No{}, No{}, from, to, y, row);
            } else {
                flatColor ? shadeKind(Yes{}, No{}, No{}, Yes{}, from, to, y, row)
                          : shadeKind(Yes{}, No{}, No{}, No{}, from, to, y, row);
            }
        };

        const float minY = std::min({p[0]->y, p[1]->y, p[2]->y});
        const float maxY = std::max({p[0]->y, p[1]->y, p[2]->y});
        const int yStart = std::max(clip.y0, static_cast<int>(std::ceil(minY - 0.5f)));
        const int yEnd = std::min(clip.y1, static_cast<int>(std::ceil(maxY - 0.5f)));
        for (int y = yStart; y < yEnd; ++y) {
            const float yc = static_cast<float>(y) + 0.5f;
            float lo = -1e30f, hi = 1e30f;
            bool empty = false;
            for (int e = 0; e < 3 && !empty; ++e) {
                const RasterVertex& a = *p[e];
                const RasterVertex& b = *p[(e + 1) % 3];
                // E(x) = sign * cross(b - a, (x, yc) - a) = A x + C; inside where E >= 0.
                const float A = -sign * (b.y - a.y);
                if (A != 0) {
                    // Where the edge crosses the row, worked out from its endpoints in one fixed order, so the two
                    // triangles that share an edge get the very same x: each pixel centre near a shared edge is
                    // then drawn by exactly one of them (no seam, no doubled blend along a quad's diagonal).
                    const RasterVertex* u = &a;
                    const RasterVertex* w = &b;
                    if (w->y < u->y || (w->y == u->y && w->x < u->x)) std::swap(u, w);
                    const float x = u->x + (yc - u->y) * (w->x - u->x) / (w->y - u->y);
                    if (A > 0) {
                        lo = std::max(lo, x);
                    } else {
                        hi = std::min(hi, x);
                    }
                } else if (sign * (b.x - a.x) * (yc - a.y) < 0) {
                    empty = true;
                }
            }
            if (empty) continue;
            const int xStart = std::max(clip.x0, static_cast<int>(std::ceil(lo - 0.5f)));
            const int xEnd = std::min(clip.x1, static_cast<int>(std::ceil(hi - 0.5f)));
            if (xStart >= xEnd) continue;
            g_pixels += static_cast<std::uint64_t>(xEnd - xStart);
            if (solid) {
                fill(xStart, xEnd, y, solidColor);
                continue;
            }
            // The attributes at x = 0 of this row: at pixel x they are row + dx * x.
            float row[Count];
            const float ox = 0.5f - p[0]->x, oy = yc - p[0]->y;
            for (int k = 0; k < Count; ++k) row[k] = a0[k] + dx[k] * ox + dy[k] * oy;
            int x = xStart;
            if (roundedFlat && std::fabs(dx[T]) < 1e-6f && dx[S] > 0) {
                // An upright rounded rectangle: the part of the row well inside the border is the fill colour.
                // Worked out from the unclipped start of the row, so that it is the same whatever the clip.
                const int rowStart = static_cast<int>(std::clamp(std::ceil(lo - 0.5f), -1e8f, 1e8f));
                float v[Count];
                for (int k = 0; k < Count; ++k) v[k] = row[k] + dx[k] * static_cast<float>(rowStart);
                const RoundedRect& r = *paint.rounded;
                const float py = std::fabs((v[T] - 0.5f) * r.height);
                const float hw = r.width * 0.5f, hh = r.height * 0.5f;
                const float radius = std::clamp(r.radius, 0.0f, std::min(hw, hh));
                if (py <= hh - r.border - 1.0f) {
                    // Interior where |px| <= the half width less the border (rows clear of the corners) or less the
                    // radius (rows beside the corners), with px = (s - 0.5) * width and s linear in x.
                    const float half = py <= hh - radius - 1.0f ? hw - r.border - 1.0f
                                                                : hw - std::max(radius, r.border + 1.0f);
                    const float limit = half / r.width;
                    const float sx = dx[S];
                    const float start = static_cast<float>(rowStart);
                    const int in0 = std::max(x, static_cast<int>(std::ceil(start + (0.5f - limit - v[S]) / sx)));
                    const int in1 = std::min(xEnd, static_cast<int>(std::floor(start + (0.5f + limit - v[S]) / sx)));
                    if (in1 > in0) {
                        shadePixels(x, in0, y, row);
                        const Color f = r.fill;
                        fill(in0, in1, y, {f.r * solidFill.r, f.g * solidFill.g, f.b * solidFill.b, f.a * solidFill.a});
                        x = in1;
                    }
                }
            }
            shadePixels(x, xEnd, y, row);
        }
    }
}


// Source-over of a colour with alpha `a` (0..255) into a surface pixel, in integers.
inline void Blend(std::uint8_t* d, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    const std::uint32_t keep = 255 - a;
    d[0] = static_cast<std::uint8_t>((r * a + d[0] * keep + 127) / 255);
    d[1] = static_cast<std::uint8_t>((g * a + d[1] * keep + 127) / 255);
    d[2] = static_cast<std::uint8_t>((b * a + d[2] * keep + 127) / 255);
    d[3] = static_cast<std::uint8_t>(a + (d[3] * keep + 127) / 255);
}

// An opaque span: one 32-bit pattern written `n` times.
inline void FillOpaque(std::uint8_t* d, int n, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    const std::uint32_t pixel = r | (g << 8) | (b << 16) | (0xFFu << 24);
    std::uint8_t pattern[4];
    std::memcpy(pattern, &pixel, 4);
    if (pattern[0] == r && pattern[1] == g && pattern[2] == b) {
        // Little-endian: the bytes of the word are the pixel's channels in order.
        for (int i = 0; i < n; ++i, d += 4) std::memcpy(d, &pixel, 4);
        return;
    }
    for (int i = 0; i < n; ++i, d += 4) {
        d[0] = static_cast<std::uint8_t>(r);
        d[1] = static_cast<std::uint8_t>(g);
        d[2] = static_cast<std::uint8_t>(b);
        d[3] = 255;
    }
}

// Source-over of one colour along a span, the products of the colour worked out once: the same sums as Blend
// (with the alpha's a + (d * keep + 127) / 255 written as (a * 255 + 127 + d * keep) / 255), four pixels at a time
// in SIMD where the processor has SSE2, each division by 255 exact as ((x + 1) * 257) >> 16.
inline void BlendRun(std::uint8_t* d, int n, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    const std::uint32_t keep = 255 - a;
    const std::uint32_t ra = r * a + 127, ga = g * a + 127, ba = b * a + 127, aa = a * 255 + 127;
    int i = 0;
#if defined(__SSE2__)
    const __m128i vkeep = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i vadd = _mm_setr_epi16(static_cast<short>(ra + 1), static_cast<short>(ga + 1),
                                        static_cast<short>(ba + 1), static_cast<short>(aa + 1),
                                        static_cast<short>(ra + 1), static_cast<short>(ga + 1),
                                        static_cast<short>(ba + 1), static_cast<short>(aa + 1));
    const __m128i v257 = _mm_set1_epi16(257);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4, d += 16) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        __m128i lo = _mm_unpacklo_epi8(px, zero);
        __m128i hi = _mm_unpackhi_epi8(px, zero);
        lo = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(lo, vkeep), vadd), v257);
        hi = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(hi, vkeep), vadd), v257);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i, d += 4) {
        d[0] = static_cast<std::uint8_t>((ra + d[0] * keep) / 255);
        d[1] = static_cast<std::uint8_t>((ga + d[1] * keep) / 255);
        d[2] = static_cast<std::uint8_t>((ba + d[2] * keep) / 255);
        d[3] = static_cast<std::uint8_t>((aa + d[3] * keep) / 255);
    }
}

}  // namespace

void DrawTriangles(Surface& surface, const std::vector<RasterVertex>& vertices,
                   const std::vector<std::uint32_t>& indices, const Paint& paint) {
    const PixelRect clip = paint.clip.Intersect({0, 0, surface.width, surface.height});
    if (clip.Empty()) return;
    const CoverageMask* mask = paint.mask;
    Rasterize(
        vertices, indices, paint, clip,
        [&](int x, int y, const Color& c) {
            std::uint32_t a = Byte(c.a);
            if (mask) a = (a * mask->At(x, y) + 127) / 255;
            if (a) Blend(surface.Pixel(x, y), Byte(c.r), Byte(c.g), Byte(c.b), a);
        },
        [&](int x0, int x1, int y, const Color& c) {
            const std::uint32_t r = Byte(c.r), g = Byte(c.g), b = Byte(c.b), a = Byte(c.a);
            if (!a) return;
            if (!mask) {
                std::uint8_t* d = surface.Pixel(x0, y);
                if (a == 255) {
                    FillOpaque(d, x1 - x0, r, g, b);
                } else {
                    BlendRun(d, x1 - x0, r, g, b, a);
                }
                return;
            }
            // Outside the mask's bounds its coverage is 0: only the part of the span inside them is drawn.
            if (y < mask->bounds.y0 || y >= mask->bounds.y1) return;
            const int from = std::max(x0, mask->bounds.x0), to = std::min(x1, mask->bounds.x1);
            if (from >= to) return;
            std::uint8_t* d = surface.Pixel(from, y);
            const std::uint8_t* m = mask->coverage.data() +
                                    static_cast<std::size_t>(y) * static_cast<std::size_t>(mask->width) +
                                    static_cast<std::size_t>(from);
            for (int x = from; x < to; ++x, d += 4, ++m) {
                if (!*m) continue;
                const std::uint32_t k = (a * *m + 127) / 255;
                if (k == 255) {
                    d[0] = static_cast<std::uint8_t>(r);
                    d[1] = static_cast<std::uint8_t>(g);
                    d[2] = static_cast<std::uint8_t>(b);
                    d[3] = 255;
                } else if (k) {
                    Blend(d, r, g, b, k);
                }
            }
        });
}

void BeginMask(CoverageMask& target, int width, int height, PixelRect bounds) {
    if (target.width != width || target.height != height) {
        target.width = width;
        target.height = height;
        target.coverage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    }
    target.bounds = bounds.Intersect({0, 0, width, height});
    for (int y = target.bounds.y0; y < target.bounds.y1; ++y) {
        std::memset(target.coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(target.bounds.x0),
                    0, static_cast<std::size_t>(target.bounds.x1 - target.bounds.x0));
    }
}

void DrawTrianglesToMask(CoverageMask& target, const std::vector<RasterVertex>& vertices,
                         const std::vector<std::uint32_t>& indices, const Paint& paint) {
    const PixelRect clip = paint.clip.Intersect(target.bounds);
    if (clip.Empty()) return;
    const CoverageMask* parent = paint.mask;
    auto put = [&](int x, int y, float alpha) {
        std::uint32_t a = Byte(alpha);
        if (parent) a = (a * parent->At(x, y) + 127) / 255;
        std::uint8_t& d = target.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width) +
                                          static_cast<std::size_t>(x)];
        d = std::max<std::uint8_t>(d, static_cast<std::uint8_t>(a));
    };
    Rasterize(
        vertices, indices, paint, clip, [&](int x, int y, const Color& c) { put(x, y, c.a); },
        [&](int x0, int x1, int y, const Color& c) {
            for (int x = x0; x < x1; ++x) put(x, y, c.a);
        });
}

Color RoundedRectColor(const RoundedRect& shape, float s, float t) { return Rounded(shape, s, t); }

std::uint64_t PixelsShaded() { return g_pixels; }

}  // namespace Engine::Render
