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

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A shaded span is worked out into a buffer of straight RGBA bytes this many pixels at a time, then blended in one
// pass.
constexpr int SpanChunk = 256;

inline std::uint32_t LoadPixel(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void StorePixel(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

#if defined(__SSE2__)
// Sixteen bytes, each x taken to ((x * mul + add) * 257) >> 16 in 16-bit lanes (`mul` and `add` per lane: two pixels'
// channels), which is the exact (x * mul + add - 1) / 255 for the sums a pixel's channels reach.
inline __m128i MulAddDiv255(__m128i bytes, __m128i mul, __m128i add) {
    const __m128i zero = _mm_setzero_si128(), v257 = _mm_set1_epi16(257);
    const __m128i lo = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(bytes, zero), mul), add), v257);
    const __m128i hi = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(bytes, zero), mul), add), v257);
    return _mm_packus_epi16(lo, hi);
}
#endif

// Whether the machine keeps a pixel's bytes in the order of a 32-bit word's bytes from the lowest (so that the SWAR
// and SIMD loops below can read r, g, b, a as the low to high bytes of a word).
inline bool LittleEndian() {
    const std::uint32_t one = 1;
    std::uint8_t first;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

// A pixel's four bytes spread over the 16-bit lanes of a 64-bit word, as (byte 0, byte 2, byte 1, byte 3), so that
// they can be weighted and summed all at once without carries between them.
inline std::uint64_t Spread(std::uint32_t p) {
    const std::uint64_t v = p;
    return (v | (v << 24)) & 0x00FF00FF00FF00FFull;
}

inline std::uint32_t Gather(std::uint64_t lanes) { return static_cast<std::uint32_t>(lanes | (lanes >> 24)); }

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

    const std::uint8_t* Texel(int x, int y) const {
        return data + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    }

    // The texel under (u, v), for textures drawn one texel to one pixel.
    Color SampleNearest(float u, float v) const {
        const int x = std::clamp(static_cast<int>(u * static_cast<float>(w)), 0, w - 1);
        const int y = std::clamp(static_cast<int>((1.0f - v) * static_cast<float>(h)), 0, h - 1);
        const std::uint8_t* p = Texel(x, y);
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
        const std::uint8_t* a = Texel(x0, y0);
        const std::uint8_t* b = Texel(x1, y0);
        const std::uint8_t* c = Texel(x0, y1);
        const std::uint8_t* d = Texel(x1, y1);
        float out[4];
        for (int i = 0; i < 4; ++i) {
            const int top = a[i] * (256 - wx) + b[i] * wx;
            const int bottom = c[i] * (256 - wx) + d[i] * wx;
            out[i] = static_cast<float>(top * (256 - wy) + bottom * wy) * (1.0f / (255.0f * 65536.0f));
        }
        return {out[0], out[1], out[2], out[3]};
    }

    // The same bilinear read in integers, as a pixel word: (ix, iy) is the point less half a texel, in 1/256 of a
    // texel. The two rows are mixed first, each rounded to a byte, then the two columns.
    static std::uint32_t Mix(const std::uint8_t* row0, const std::uint8_t* row1, int x0, int x1, int wx, int wy) {
        const std::uint64_t top = (Spread(LoadPixel(row0 + x0 * 4)) * static_cast<std::uint64_t>(256 - wx) +
                                   Spread(LoadPixel(row0 + x1 * 4)) * static_cast<std::uint64_t>(wx) +
                                   0x0080008000800080ull) >> 8 & 0x00FF00FF00FF00FFull;
        const std::uint64_t bottom = (Spread(LoadPixel(row1 + x0 * 4)) * static_cast<std::uint64_t>(256 - wx) +
                                      Spread(LoadPixel(row1 + x1 * 4)) * static_cast<std::uint64_t>(wx) +
                                      0x0080008000800080ull) >> 8 & 0x00FF00FF00FF00FFull;
        const std::uint64_t mixed = (top * static_cast<std::uint64_t>(256 - wy) +
                                     bottom * static_cast<std::uint64_t>(wy) + 0x0080008000800080ull) >> 8 &
                                    0x00FF00FF00FF00FFull;
        return Gather(mixed);
    }

#if defined(__SSE2__)
    // Mix in SIMD, the rows first (as the texture's vertical weight `wy` is often one for a whole span, it comes
    // as a vector of eight lanes of 256 - wy and eight of wy): the same sums as the SWAR Mix, in the other order.
    static std::uint32_t MixSimd(const std::uint8_t* row0, const std::uint8_t* row1, int x0, int x1, int wx,
                                 __m128i wyTop, __m128i wyBottom) {
        const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
        const __m128i top = _mm_unpacklo_epi8(
            _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(LoadPixel(row0 + x0 * 4))),
                               _mm_cvtsi32_si128(static_cast<int>(LoadPixel(row0 + x1 * 4)))),
            zero);
        const __m128i bottom = _mm_unpacklo_epi8(
            _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(LoadPixel(row1 + x0 * 4))),
                               _mm_cvtsi32_si128(static_cast<int>(LoadPixel(row1 + x1 * 4)))),
            zero);
        // Lanes: the left texel's four channels, then the right one's.
        const __m128i columns = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(top, wyTop), _mm_mullo_epi16(bottom, wyBottom)), half), 8);
        __m128i weights = _mm_cvtsi32_si128((256 - wx) | (wx << 16));
        weights = _mm_unpacklo_epi16(weights, weights);
        weights = _mm_unpacklo_epi32(weights, weights);
        const __m128i weighted = _mm_mullo_epi16(columns, weights);
        const __m128i sum = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(weighted, _mm_srli_si128(weighted, 8)), half), 8);
        return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
    }

    // Two pixels' MixSimd at once, into `out` (eight bytes): the same sums lane for lane.
    static void MixSimdTwo(const std::uint8_t* row0, const std::uint8_t* row1, const int (&x0)[2], const int (&x1)[2],
                           const int (&wx)[2], __m128i wyTop, __m128i wyBottom, std::uint8_t* out) {
        const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
        __m128i weighted[2];
        for (int i = 0; i < 2; ++i) {
            const __m128i top = _mm_unpacklo_epi8(
                _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(LoadPixel(row0 + x0[i] * 4))),
                                   _mm_cvtsi32_si128(static_cast<int>(LoadPixel(row0 + x1[i] * 4)))),
                zero);
            const __m128i bottom = _mm_unpacklo_epi8(
                _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(LoadPixel(row1 + x0[i] * 4))),
                                   _mm_cvtsi32_si128(static_cast<int>(LoadPixel(row1 + x1[i] * 4)))),
                zero);
            const __m128i columns = _mm_srli_epi16(
                _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(top, wyTop), _mm_mullo_epi16(bottom, wyBottom)), half), 8);
            __m128i weights = _mm_cvtsi32_si128((256 - wx[i]) | (wx[i] << 16));
            weights = _mm_unpacklo_epi16(weights, weights);
            weights = _mm_unpacklo_epi32(weights, weights);
            weighted[i] = _mm_mullo_epi16(columns, weights);
        }
        const __m128i sum = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi64(weighted[0], weighted[1]),
                                        _mm_unpackhi_epi64(weighted[0], weighted[1])),
                          half),
            8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(sum, zero));
    }
#endif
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

// The distance from (s, t), the rectangle coordinates, to the rounded rectangle's edge in pixels, negative inside.
float RoundedDistance(const RoundedRect& r, float s, float t) {
    const float px = (s - 0.5f) * r.width, py = (t - 0.5f) * r.height;
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float radius = std::clamp(r.radius, 0.0f, std::min(hw, hh));
    const float qx = std::fabs(px) - hw + radius, qy = std::fabs(py) - hh + radius;
    // The square root only near a corner.
    return (qx > 0 && qy > 0 ? std::sqrt(qx * qx + qy * qy) : std::max(qx, qy)) - radius;
}

// The rounded rectangle's colour (straight alpha) at distance `d` from its edge: one pixel of anti-aliasing at the
// outer edge and between the border and the fill.
Color RoundedAt(const RoundedRect& r, float d) {
    if (d < -r.border - 0.5f) return r.fill;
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

// The rounded rectangle's colour (straight alpha) at rectangle coordinates (s, t): the shape's, or the inline band's.
Color Rounded(const RoundedRect& r, float s, float t) {
    const float d = RoundedDistance(r, s, t);
    if (!r.band || d < -r.border - 0.5f) return RoundedAt(r, d);
    return InlineBand(r, (s - 0.5f) * r.width, (t - 0.5f) * r.height, d);
}

// Multiplies the pixels of a span by a colour (0..255 a channel), each product rounded as (x + 127) / 255.
void MultiplySpan(std::uint8_t* p, int n, const std::uint32_t (&k)[4]) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i factor = _mm_setr_epi16(static_cast<short>(k[0]), static_cast<short>(k[1]),
                                          static_cast<short>(k[2]), static_cast<short>(k[3]),
                                          static_cast<short>(k[0]), static_cast<short>(k[1]),
                                          static_cast<short>(k[2]), static_cast<short>(k[3]));
    const __m128i half = _mm_set1_epi16(128);
    for (; i + 4 <= n; i += 4, p += 16) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), MulAddDiv255(px, factor, half));
    }
#endif
    for (; i < n; ++i, p += 4) {
        for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>((p[c] * k[c] + 127) / 255);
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

// Source-over of a span of pixels (straight RGBA bytes) into the surface, each pixel's alpha first scaled by the
// coverage `m` when there is one: exactly Blend's sums, four pixels at a time in SIMD where the processor has SSE2
// (the alpha's a + (d * keep + 127) / 255 written as (255 * a + d * keep + 127) / 255; each division by 255 exact
// as ((x + 1) * 257) >> 16 for 16-bit x).
// With `Constant`, every source pixel is the one `pixel` (a run of one colour under a mask) and `s` is not read.
template <bool Constant>
void BlendPixels(std::uint8_t* d, const std::uint8_t* s, std::uint32_t pixel, const std::uint8_t* m, int n) {
    int i = 0;
    std::uint8_t one[4];
    StorePixel(one, pixel);
#if defined(__SSE2__)
    if (LittleEndian()) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
        const __m128i opaqueLane = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
        const __m128i v255 = _mm_set1_epi16(255), half = _mm_set1_epi16(128), v257 = _mm_set1_epi16(257);
        const __m128i low24 = _mm_set1_epi32(0x00FFFFFF), round32 = _mm_set1_epi32(128);
        const __m128i full = _mm_set1_epi32(255);
        const __m128i constant = _mm_set1_epi32(static_cast<int>(pixel));
        for (; i + 4 <= n; i += 4, d += 16, s += Constant ? 0 : 16) {
            __m128i src = Constant ? constant : _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            __m128i alpha = _mm_srli_epi32(src, 24);
            if (m) {
                std::int32_t cover;
                std::memcpy(&cover, m + i, 4);
                const __m128i m32 = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(cover), zero), zero);
                alpha = _mm_mulhi_epu16(_mm_add_epi32(_mm_mullo_epi16(alpha, m32), round32), v257);
                src = _mm_or_si128(_mm_and_si128(src, low24), _mm_slli_epi32(alpha, 24));
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, full)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d), src);
                continue;
            }
            const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
            auto mix = [&](__m128i s16, __m128i d16) {
                const __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
                const __m128i keep = _mm_sub_epi16(v255, a16);
                s16 = _mm_or_si128(_mm_and_si128(s16, colourLanes), opaqueLane);
                const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a16), _mm_mullo_epi16(d16, keep)), half);
                return _mm_mulhi_epu16(sum, v257);
            };
            const __m128i lo = mix(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
            const __m128i hi = mix(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
        }
    }
#endif
    for (; i < n; ++i, d += 4, s += Constant ? 0 : 4) {
        const std::uint8_t* p = Constant ? one : s;
        std::uint32_t a = p[3];
        if (m) a = (a * m[i] + 127) / 255;
        if (!a) continue;
        if (a == 255) {
            d[0] = p[0];
            d[1] = p[1];
            d[2] = p[2];
            d[3] = 255;
        } else {
            Blend(d, p[0], p[1], p[2], a);
        }
    }
}

void BlendSpan(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* m, int n) {
    BlendPixels<false>(d, s, 0, m, n);
}

// Each coverage byte raised to at least the alpha (the constant `a`, or the alpha bytes of `rgba`), scaled by the
// parent mask's coverage `parent` when there is one, as (a * p + 127) / 255.
template <bool Constant>
void RaiseCoverage(std::uint8_t* d, std::uint32_t a, const std::uint8_t* rgba, const std::uint8_t* parent, int n) {
    int i = 0;
#if defined(__SSE2__)
    if (Constant && !parent) {
        const __m128i v = _mm_set1_epi8(static_cast<char>(a));
        for (; i + 16 <= n; i += 16) {
            __m128i* q = reinterpret_cast<__m128i*>(d + i);
            _mm_storeu_si128(q, _mm_max_epu8(_mm_loadu_si128(q), v));
        }
    } else if (Constant) {
        const __m128i va = _mm_set1_epi16(static_cast<short>(a)), half = _mm_set1_epi16(128);
        for (; i + 16 <= n; i += 16) {
            const __m128i pm = _mm_loadu_si128(reinterpret_cast<const __m128i*>(parent + i));
            __m128i* q = reinterpret_cast<__m128i*>(d + i);
            _mm_storeu_si128(q, _mm_max_epu8(_mm_loadu_si128(q), MulAddDiv255(pm, va, half)));
        }
    }
#endif
    for (; i < n; ++i) {
        std::uint32_t v = Constant ? a : rgba[static_cast<std::size_t>(i) * 4 + 3];
        if (parent) v = (v * parent[i] + 127) / 255;
        d[i] = std::max<std::uint8_t>(d[i], static_cast<std::uint8_t>(v));
    }
}

// One pixel's four bytes written `n` times, sixteen bytes at a store where the processor has SSE2.
inline void FillWords(std::uint8_t* d, int n, std::uint32_t pixel) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    for (; i + 8 <= n; i += 8, d += 32) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16), four);
    }
    for (; i + 4 <= n; i += 4, d += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(d), four);
#endif
    for (; i < n; ++i, d += 4) StorePixel(d, pixel);
}

// An opaque span of one colour.
inline void FillOpaque(std::uint8_t* d, int n, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                   static_cast<std::uint8_t>(b), 255};
    FillWords(d, n, LoadPixel(bytes));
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
    for (; i + 4 <= n; i += 4, d += 16) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), MulAddDiv255(px, vkeep, vadd));
    }
#endif
    for (; i < n; ++i, d += 4) {
        d[0] = static_cast<std::uint8_t>((ra + d[0] * keep) / 255);
        d[1] = static_cast<std::uint8_t>((ga + d[1] * keep) / 255);
        d[2] = static_cast<std::uint8_t>((ba + d[2] * keep) / 255);
        d[3] = static_cast<std::uint8_t>((aa + d[3] * keep) / 255);
    }
}

// A fixed-point value of 1/65536 units, from a float clamped to a range where sums along a row cannot overflow.
inline std::int64_t Fixed16(double v) {
    v = std::clamp(v, -1e12, 1e12) * 65536.0;
    return static_cast<std::int64_t>(v < 0 ? v - 0.5 : v + 0.5);
}

// Ceiling and floor as ints, for values within +-1e9 (clamped beyond; not a number gives the low end), without
// the library calls that the baseline x86-64 instruction set needs for std::ceil and std::floor.
inline float ClampForInt(float v) { return !(v > -1e9f) ? -1e9f : (v < 1e9f ? v : 1e9f); }
inline int CeilInt(float v) {
    v = ClampForInt(v);
    const int i = static_cast<int>(v);
    return i + (static_cast<float>(i) < v ? 1 : 0);
}
inline int FloorInt(float v) {
    v = ClampForInt(v);
    const int i = static_cast<int>(v);
    return i - (static_cast<float>(i) > v ? 1 : 0);
}

// Whether triangle `b` completes triangle `a` into an upright rectangle (sharing its diagonal) whose attributes lie
// on `a`'s plane (attributes at `a`'s first vertex `a0`, gradients dx and dy), as the quads of a UI mesh do; the
// rectangle is then drawn as one: the very pixels of the two triangles, each row walked once.
bool CompletesRectangle(const RasterVertex* const (&a)[3], const RasterVertex* const (&b)[3], const float (&a0)[Count],
                        const float (&dx)[Count], const float (&dy)[Count], float& x0, float& y0, float& x1,
                        float& y1) {
    x0 = x1 = a[0]->x;
    y0 = y1 = a[0]->y;
    for (const RasterVertex* v : {a[1], a[2], b[0], b[1], b[2]}) {
        x0 = std::min(x0, v->x);
        x1 = std::max(x1, v->x);
        y0 = std::min(y0, v->y);
        y1 = std::max(y1, v->y);
    }
    if (!(x0 < x1 && y0 < y1)) return false;
    // Each vertex on a corner (0..3: right + 2 * bottom); each triangle on three of them, the ones they miss
    // opposite.
    auto corners = [&](const RasterVertex* const (&t)[3]) {
        unsigned mask = 0;
        for (const RasterVertex* v : t) {
            if ((v->x != x0 && v->x != x1) || (v->y != y0 && v->y != y1)) return 0u;
            mask |= 1u << ((v->x == x1 ? 1 : 0) + (v->y == y1 ? 2 : 0));
        }
        return mask;
    };
    const unsigned ca = corners(a), cb = corners(b);
    auto three = [](unsigned m) { return m == 7 || m == 11 || m == 13 || m == 14; };
    if (!three(ca) || !three(cb) || (ca | cb) != 15) return false;
    const unsigned missA = 15 & ~ca, missB = 15 & ~cb;
    if ((missA | missB) != 9 && (missA | missB) != 6) return false;
    for (const RasterVertex* v : b) {
        float attr[Count];
        Load(*v, attr);
        for (int k = 0; k < Count; ++k) {
            const float expected = a0[k] + dx[k] * (v->x - a[0]->x) + dy[k] * (v->y - a[0]->y);
            if (!(std::fabs(expected - attr[k]) <= 1e-5f * (1 + std::fabs(attr[k])))) return false;
        }
    }
    return true;
}

#if defined(__SSE2__)
// `n` pixels of an upright image from its texture columns, already mixed between the two rows (four 16-bit
// channels each, `columns[j - c0]` the column clamp(j, 0, w - 1)): pixel i at f + i * step (1/65536 texel, less
// half a texel; within +-2^37) mixes the two columns round it, then, with `Coloured`, its channels times the
// colour `factor` (as (x * k + 127) / 255).
template <bool Coloured>
void MixColumns(const std::uint16_t* columns, int c0, int w, std::int64_t f, std::int64_t step, __m128i factor,
                std::uint8_t* out, int n) {
    const __m128i half = _mm_set1_epi16(128), v257 = _mm_set1_epi16(257), zero = _mm_setzero_si128();
    auto weigh = [columns, c0, w](std::int64_t at) {
        const int ix = static_cast<int>(at >> 8);
        const int wx = ix & 255;
        const int c = std::min(std::max(ix >> 8, -1), w - 1);
        const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + (c - c0) * 4));
        __m128i weights = _mm_cvtsi32_si128((256 - wx) | (wx << 16));
        weights = _mm_unpacklo_epi16(weights, weights);
        weights = _mm_unpacklo_epi32(weights, weights);
        return _mm_mullo_epi16(pair, weights);
    };
    auto two = [&](std::int64_t at, std::int64_t next) {
        const __m128i first = weigh(at), second = weigh(at + next);
        __m128i sum = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi64(first, second), _mm_unpackhi_epi64(first, second)), half), 8);
        if constexpr (Coloured) sum = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(sum, factor), half), v257);
        return sum;
    };
    int i = 0;
    for (; i + 4 <= n; i += 4, f += 4 * step, out += 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(two(f, step), two(f + 2 * step, step)));
    }
    for (; i + 2 <= n; i += 2, f += 2 * step, out += 8) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(two(f, step), zero));
    }
    // The last odd pixel, worked out twice.
    if (i < n) StorePixel(out, static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(two(f, 0), zero))));
}
#endif

// Walks the pixels of every triangle inside `clip` and hands them to the target by rows: target.Fill(x0, x1, y,
// colour) for a run of one colour (a triangle of one vertex colour with a plain texture and no shape, which most of
// a UI is, or the inside of a rounded rectangle), target.Span(x0, x1, y, rgba) for shaded pixels, worked out into a
// buffer of straight RGBA bytes.
template <class Target>
void Rasterize(const std::vector<RasterVertex>& vertices, const std::vector<std::uint32_t>& indices,
               const Paint& paint, PixelRect clip, Target& target) {
    const Sampler sampler(paint.texture);
    const Color tint = paint.tint;
    alignas(16) std::uint8_t buffer[SpanChunk * 4];
    const bool wordOrder = LittleEndian();
    std::size_t step = 3;
    for (std::size_t i = 0; i + 2 < indices.size(); i += step) {
        step = 3;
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
        // Two triangles that make an upright rectangle are drawn as one.
        float rx0 = 0, ry0 = 0, rx1 = 0, ry1 = 0;
        bool rectangle = false;
        if (i + 5 < indices.size() && indices[i + 3] < vertices.size() && indices[i + 4] < vertices.size() &&
            indices[i + 5] < vertices.size()) {
            const RasterVertex* q[3] = {&vertices[indices[i + 3]], &vertices[indices[i + 4]],
                                        &vertices[indices[i + 5]]};
            rectangle = CompletesRectangle(p, q, a0, dx, dy, rx0, ry0, rx1, ry1);
            if (rectangle) step = 6;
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
        // A texture of one vertex colour (an image, a sliced frame, a run of text) is read and coloured in integers.
        const bool imageFlat = sampler.data && !paint.rounded && flatColor && wordOrder;
        const Color flat{a0[R] * tint.r, a0[G] * tint.g, a0[B] * tint.b, a0[A] * tint.a};
        const std::uint32_t colourBytes[4] = {Byte(flat.r), Byte(flat.g), Byte(flat.b), Byte(flat.a)};
        const bool white = colourBytes[0] == 255 && colourBytes[1] == 255 && colourBytes[2] == 255 &&
                           colourBytes[3] == 255;
        if (imageFlat && colourBytes[3] == 0) continue;
        // The texture's point at x = 0 of a row and its step along the row, in 1/65536 of a texel (less half a
        // texel, as bilinear reads are placed).
        const double tw = static_cast<double>(sampler.w), th = static_cast<double>(sampler.h);
        const std::int64_t stepX = Fixed16(static_cast<double>(dx[U]) * tw);
        const std::int64_t stepY = Fixed16(-static_cast<double>(dx[V]) * th);

        // Attributes are worked out at each pixel from the row's start (never accumulated in floats along the row),
        // so a pixel's colour does not depend on where a clip rectangle starts the span.
        // One loop per kind of triangle (textured or not, read texel by texel or not, rounded or not, one vertex
        // colour or not), each working out only the attributes it needs.
        auto shadeKind = [&](auto textured, auto byTexel, auto shaped, auto oneColour, int from, int to,
                             const float(&row)[Count], std::uint8_t* out) {
            for (int x = from; x < to; ++x, out += 4) {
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
                if (c.a > 0) {
                    out[0] = Byte(c.r);
                    out[1] = Byte(c.g);
                    out[2] = Byte(c.b);
                    out[3] = Byte(c.a);
                } else {
                    out[3] = 0;
                }
            }
        };
        using Yes = std::true_type;
        using No = std::false_type;
        // A rounded rectangle of one colour: the colour of each pixel from its distance to the edge, the fill's and
        // the border's worked out once (what the general loop gives for those distances).
        auto shapeColour = [&](const Color& shape) {
            return Color{sampler.constant.r * flat.r * shape.r, sampler.constant.g * flat.g * shape.g,
                         sampler.constant.b * flat.b * shape.b, sampler.constant.a * flat.a * shape.a};
        };
        auto toBytes = [](const Color& c, std::uint8_t* out) {
            if (c.a > 0) {
                out[0] = Byte(c.r);
                out[1] = Byte(c.g);
                out[2] = Byte(c.b);
                out[3] = Byte(c.a);
            } else {
                out[3] = 0;
            }
        };
        std::uint8_t fillBytes[4] = {}, borderBytes[4] = {};
        float fillBelow = 0, borderFrom = 1, borderTo = 0;
        if (roundedFlat) {
            const RoundedRect& r = *paint.rounded;
            fillBelow = -r.border - 0.5f;
            toBytes(shapeColour(r.fill), fillBytes);
            if (r.border >= 1) {
                // Between these distances the pixel is all border: inner coverage 0, outer 1.
                borderFrom = 0.5f - r.border + 1e-3f;
                borderTo = -0.5f;
                toBytes(shapeColour(RoundedAt(r, (borderFrom + borderTo) * 0.5f)), borderBytes);
            }
        }
        auto shadeRounded = [&](int from, int to, const float(&row)[Count], std::uint8_t* out) {
            const RoundedRect& r = *paint.rounded;
            const float hw = r.width * 0.5f, hh = r.height * 0.5f;
            const float radius = std::clamp(r.radius, 0.0f, std::min(hw, hh));
            int x = from;
#if defined(__SSE2__)
            if (wordOrder) {
                // Four pixels at a time: the same float operations in the same order as the loop below, so the
                // very same bytes.
                const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), half = _mm_set1_ps(0.5f);
                const __m128 v255 = _mm_set1_ps(255.0f);
                const __m128 signBit = _mm_set1_ps(-0.0f);
                const __m128 rowS = _mm_set1_ps(row[S]), rowT = _mm_set1_ps(row[T]);
                const __m128 stepS = _mm_set1_ps(dx[S]), stepT = _mm_set1_ps(dx[T]);
                const __m128 width = _mm_set1_ps(r.width), height = _mm_set1_ps(r.height);
                const __m128 vhw = _mm_set1_ps(hw), vhh = _mm_set1_ps(hh), vradius = _mm_set1_ps(radius);
                const __m128 below = _mm_set1_ps(fillBelow), from0 = _mm_set1_ps(borderFrom), to0 = _mm_set1_ps(borderTo);
                const __m128 border = _mm_set1_ps(r.border);
                const __m128 fillA = _mm_set1_ps(r.fill.a), borderA = _mm_set1_ps(r.borderColor.a);
                const __m128 fill[3] = {_mm_set1_ps(r.fill.r), _mm_set1_ps(r.fill.g), _mm_set1_ps(r.fill.b)};
                const __m128 edge[3] = {_mm_set1_ps(r.borderColor.r), _mm_set1_ps(r.borderColor.g),
                                        _mm_set1_ps(r.borderColor.b)};
                const __m128 colour[4] = {_mm_set1_ps(sampler.constant.r * flat.r), _mm_set1_ps(sampler.constant.g * flat.g),
                                          _mm_set1_ps(sampler.constant.b * flat.b), _mm_set1_ps(sampler.constant.a * flat.a)};
                const __m128i fillWord = _mm_set1_epi32(static_cast<int>(LoadPixel(fillBytes)));
                const __m128i borderWord = _mm_set1_epi32(static_cast<int>(LoadPixel(borderBytes)));
                const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
                auto toByte = [&](__m128 v) {
                    return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_min_ps(_mm_max_ps(v, zero), one), v255), half));
                };
                for (; x + 4 <= to; x += 4, out += 16) {
                    const __m128 fx = _mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x), lanes));
                    const __m128 px = _mm_mul_ps(_mm_sub_ps(_mm_add_ps(rowS, _mm_mul_ps(stepS, fx)), half), width);
                    const __m128 py = _mm_mul_ps(_mm_sub_ps(_mm_add_ps(rowT, _mm_mul_ps(stepT, fx)), half), height);
                    const __m128 qx = _mm_add_ps(_mm_sub_ps(_mm_andnot_ps(signBit, px), vhw), vradius);
                    const __m128 qy = _mm_add_ps(_mm_sub_ps(_mm_andnot_ps(signBit, py), vhh), vradius);
                    const __m128 corner = _mm_and_ps(_mm_cmpgt_ps(qx, zero), _mm_cmpgt_ps(qy, zero));
                    const __m128 round = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(qx, qx), _mm_mul_ps(qy, qy)));
                    const __m128 straight = _mm_max_ps(qx, qy);
                    const __m128 d = _mm_sub_ps(
                        _mm_or_ps(_mm_and_ps(corner, round), _mm_andnot_ps(corner, straight)), vradius);
                    const __m128 isFill = _mm_cmplt_ps(d, below);
                    const __m128 isClear = _mm_cmpge_ps(d, half);
                    const __m128 isBorder = _mm_and_ps(_mm_cmpge_ps(d, from0), _mm_cmple_ps(d, to0));
                    const int fillLanes = _mm_movemask_ps(isFill), clearLanes = _mm_movemask_ps(isClear);
                    __m128i word;
                    if (fillLanes == 15) {
                        word = fillWord;
                    } else if (clearLanes == 15) {
                        word = _mm_setzero_si128();
                    } else {
                        // The anti-aliased colour (RoundedAt), then the pixel's colour and bytes (shapeColour,
                        // toBytes); lanes of no colour (nothing covered, or no alpha) get alpha 0.
                        const __m128 outer = _mm_min_ps(_mm_max_ps(_mm_sub_ps(half, d), zero), one);
                        const __m128 inner = r.border > 0
                                                 ? _mm_min_ps(_mm_max_ps(_mm_sub_ps(half, _mm_add_ps(d, border)), zero), one)
                                                 : one;
                        const __m128 fa = _mm_mul_ps(fillA, inner), ba = _mm_mul_ps(borderA, _mm_sub_ps(one, inner));
                        const __m128 a = _mm_add_ps(fa, ba);
                        __m128i bytes[4];
                        for (int c = 0; c < 3; ++c) {
                            const __m128 shape = _mm_div_ps(_mm_add_ps(_mm_mul_ps(fill[c], fa), _mm_mul_ps(edge[c], ba)), a);
                            bytes[c] = toByte(_mm_mul_ps(colour[c], shape));
                        }
                        const __m128 alpha = _mm_mul_ps(colour[3], _mm_mul_ps(a, outer));
                        bytes[3] = toByte(alpha);
                        const __m128 none = _mm_or_ps(_mm_or_ps(_mm_cmple_ps(outer, zero), _mm_cmple_ps(a, zero)),
                                                      _mm_cmpngt_ps(alpha, zero));
                        word = _mm_or_si128(_mm_or_si128(bytes[0], _mm_slli_epi32(bytes[1], 8)),
                                            _mm_or_si128(_mm_slli_epi32(bytes[2], 16), _mm_slli_epi32(bytes[3], 24)));
                        word = _mm_andnot_si128(_mm_castps_si128(none), word);
                        const __m128i borderLanes = _mm_castps_si128(isBorder);
                        word = _mm_or_si128(_mm_and_si128(borderLanes, borderWord), _mm_andnot_si128(borderLanes, word));
                        word = _mm_andnot_si128(_mm_castps_si128(isClear), word);
                        const __m128i fillMask = _mm_castps_si128(isFill);
                        word = _mm_or_si128(_mm_and_si128(fillMask, fillWord), _mm_andnot_si128(fillMask, word));
                    }
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), word);
                }
            }
#endif
            for (; x < to; ++x, out += 4) {
                const float fx = static_cast<float>(x);
                const float px = (row[S] + dx[S] * fx - 0.5f) * r.width, py = (row[T] + dx[T] * fx - 0.5f) * r.height;
                const float qx = std::fabs(px) - hw + radius, qy = std::fabs(py) - hh + radius;
                const float d = (qx > 0 && qy > 0 ? std::sqrt(qx * qx + qy * qy) : std::max(qx, qy)) - radius;
                if (d < fillBelow) {
                    std::memcpy(out, fillBytes, 4);
                } else if (d >= 0.5f) {
                    out[3] = 0;
                } else if (d >= borderFrom && d <= borderTo) {
                    std::memcpy(out, borderBytes, 4);
                } else {
                    toBytes(shapeColour(RoundedAt(r, d)), out);
                }
            }
        };
        auto shadeFloat = [&](int from, int to, const float(&row)[Count], std::uint8_t* out) {
            const bool shaped = paint.rounded != nullptr;
            if (!sampler.data) {
                if (shaped) {
                    if (paint.rounded->band) {
                        // The inline band's colour turns round the shape: worked out at every pixel.
                        flatColor ? shadeKind(No{}, No{}, Yes{}, Yes{}, from, to, row, out)
                                  : shadeKind(No{}, No{}, Yes{}, No{}, from, to, row, out);
                    } else {
                        flatColor ? shadeRounded(from, to, row, out)
                                  : shadeKind(No{}, No{}, Yes{}, No{}, from, to, row, out);
                    }
                } else {
                    flatColor ? shadeKind(No{}, No{}, No{}, Yes{}, from, to, row, out)
                              : shadeKind(No{}, No{}, No{}, No{}, from, to, row, out);
                }
            } else if (shaped) {
                flatColor ? shadeKind(Yes{}, No{}, Yes{}, Yes{}, from, to, row, out)
                          : shadeKind(Yes{}, No{}, Yes{}, No{}, from, to, row, out);
            } else if (nearest) {
                flatColor ? shadeKind(Yes{}, Yes{}, No{}, Yes{}, from, to, row, out)
                          : shadeKind(Yes{}, Yes{}, No{}, No{}, from, to, row, out);
            } else {
                flatColor ? shadeKind(Yes{}, No{}, No{}, Yes{}, from, to, row, out)
                          : shadeKind(Yes{}, No{}, No{}, No{}, from, to, row, out);
            }
        };
        // Row state of an image read in integers (set per row before shadePixels).
        std::int64_t texX0 = 0, texY0 = 0;  // the point at x = 0
        int texelShift = 0;                 // texel by texel: the texel column of pixel x is x + texelShift
        int texelRow = 0;
        // An image of one colour: bilinear or texel by texel in integers, then coloured.
        auto shadeImage = [&](int from, int to, std::uint8_t* out) {
            const int w = sampler.w, h = sampler.h;
            if (nearest) {
                const std::uint8_t* line = sampler.Texel(0, texelRow);
                int x = from;
                std::uint8_t* o = out;
                // Left of the texture: its first column; inside: the row copied; right: its last column.
                for (; x < to && x + texelShift < 0; ++x, o += 4) std::memcpy(o, line, 4);
                const int inside = std::clamp(std::min(to, w - texelShift) - x, 0, to - x);
                if (inside > 0) {
                    std::memcpy(o, line + static_cast<std::size_t>(x + texelShift) * 4,
                                static_cast<std::size_t>(inside) * 4);
                    x += inside;
                    o += static_cast<std::size_t>(inside) * 4;
                }
                for (; x < to; ++x, o += 4) std::memcpy(o, line + static_cast<std::size_t>(w - 1) * 4, 4);
#if defined(__SSE2__)
            } else if (stepY == 0 && stepX >= 0 && stepX <= 65536 && std::abs(texX0 + stepX * from) < (std::int64_t{1} << 37) &&
                       std::abs(texX0 + stepX * to) < (std::int64_t{1} << 37)) {
                // Upright and drawn at least texel for pixel: the two texture rows are mixed once for each texel
                // column the span reads, then each pixel mixes two neighbouring columns and takes the colour, the
                // same sums as MixSimd and MultiplySpan.
                const int iy = static_cast<int>(std::clamp<std::int64_t>(texY0 >> 8, -(1 << 30), 1 << 30));
                const int wy = iy & 255;
                const std::uint8_t* row0 = sampler.Texel(0, std::clamp(iy >> 8, 0, h - 1));
                const std::uint8_t* row1 = sampler.Texel(0, std::clamp((iy >> 8) + 1, 0, h - 1));
                const __m128i wyTop = _mm_set1_epi16(static_cast<short>(256 - wy));
                const __m128i wyBottom = _mm_set1_epi16(static_cast<short>(wy));
                const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
                // The texel column of a pixel's left read, -1 .. w - 1 (the reads left of the texture and right of
                // it take its first and last column twice), and the weight of its right neighbour.
                auto place = [&](std::int64_t f, int& wx) {
                    const int ix = static_cast<int>(std::clamp<std::int64_t>(f >> 8, -(1 << 30), 1 << 30));
                    wx = ix & 255;
                    return std::clamp(ix >> 8, -1, w - 1);
                };
                const std::int64_t fx = texX0 + stepX * from;
                int unused = 0;
                const int c0 = place(fx, unused), c1 = place(fx + stepX * (to - 1 - from), unused);
                // columns[j - c0]: texel column clamp(j, 0, w - 1) of the two rows mixed, four 16-bit channels.
                alignas(16) std::uint16_t columns[(SpanChunk + 4) * 4];
                for (int j = c0; j <= c1 + 1; ++j) {
                    const int t = std::clamp(j, 0, w - 1);
                    std::uint16_t* c = columns + (j - c0) * 4;
                    if (j >= 0 && j + 1 < w && j + 1 <= c1 + 1) {
                        const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0 + t * 4)), zero);
                        const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row1 + t * 4)), zero);
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(c),
                                         _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(top, wyTop),
                                                                                    _mm_mullo_epi16(bottom, wyBottom)),
                                                                      half),
                                                        8));
                        ++j;
                        continue;
                    }
                    const __m128i top = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(LoadPixel(row0 + t * 4))), zero);
                    const __m128i bottom = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(LoadPixel(row1 + t * 4))), zero);
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(c),
                                     _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(top, wyTop),
                                                                                _mm_mullo_epi16(bottom, wyBottom)),
                                                                  half),
                                                    8));
                }
                const __m128i factor = _mm_setr_epi16(
                    static_cast<short>(colourBytes[0]), static_cast<short>(colourBytes[1]),
                    static_cast<short>(colourBytes[2]), static_cast<short>(colourBytes[3]),
                    static_cast<short>(colourBytes[0]), static_cast<short>(colourBytes[1]),
                    static_cast<short>(colourBytes[2]), static_cast<short>(colourBytes[3]));
                // Two pixels' channels, 16 bits each, coloured unless the colour is white.
                if (white) {
                    MixColumns<false>(columns, c0, w, fx, stepX, factor, out, to - from);
                } else {
                    MixColumns<true>(columns, c0, w, fx, stepX, factor, out, to - from);
                }
                return;
#endif
            } else if (stepY == 0) {
                // Upright: one pair of texture rows for the whole span.
                const int iy = static_cast<int>(std::clamp<std::int64_t>(texY0 >> 8, -(1 << 30), 1 << 30));
                const int wy = iy & 255;
                const std::uint8_t* row0 = sampler.Texel(0, std::clamp(iy >> 8, 0, h - 1));
                const std::uint8_t* row1 = sampler.Texel(0, std::clamp((iy >> 8) + 1, 0, h - 1));
                std::int64_t fx = texX0 + stepX * from;
                std::uint8_t* o = out;
#if defined(__SSE2__)
                const __m128i wyTop = _mm_set1_epi16(static_cast<short>(256 - wy));
                const __m128i wyBottom = _mm_set1_epi16(static_cast<short>(wy));
                int x = from;
                for (; x + 2 <= to; x += 2, fx += 2 * stepX, o += 8) {
                    int x0[2], x1[2], wx[2];
                    for (int k = 0; k < 2; ++k) {
                        const int ix = static_cast<int>(std::clamp<std::int64_t>((fx + stepX * k) >> 8, -(1 << 30), 1 << 30));
                        const int cx = ix >> 8;
                        x0[k] = std::clamp(cx, 0, w - 1);
                        x1[k] = std::clamp(cx + 1, 0, w - 1);
                        wx[k] = ix & 255;
                    }
                    Sampler::MixSimdTwo(row0, row1, x0, x1, wx, wyTop, wyBottom, o);
                }
                for (; x < to; ++x, fx += stepX, o += 4) {
                    const int ix = static_cast<int>(std::clamp<std::int64_t>(fx >> 8, -(1 << 30), 1 << 30));
                    const int cx = ix >> 8;
                    StorePixel(o, Sampler::MixSimd(row0, row1, std::clamp(cx, 0, w - 1),
                                                   std::clamp(cx + 1, 0, w - 1), ix & 255, wyTop, wyBottom));
                }
#else
                for (int x = from; x < to; ++x, fx += stepX, o += 4) {
                    const int ix = static_cast<int>(std::clamp<std::int64_t>(fx >> 8, -(1 << 30), 1 << 30));
                    const int cx = ix >> 8;
                    StorePixel(o, Sampler::Mix(row0, row1, std::clamp(cx, 0, w - 1), std::clamp(cx + 1, 0, w - 1),
                                               ix & 255, wy));
                }
#endif
            } else {
                std::int64_t fx = texX0 + stepX * from, fy = texY0 + stepY * from;
                std::uint8_t* o = out;
                for (int x = from; x < to; ++x, fx += stepX, fy += stepY, o += 4) {
                    const int ix = static_cast<int>(std::clamp<std::int64_t>(fx >> 8, -(1 << 30), 1 << 30));
                    const int iy = static_cast<int>(std::clamp<std::int64_t>(fy >> 8, -(1 << 30), 1 << 30));
                    const int cx = ix >> 8, cy = iy >> 8;
                    StorePixel(o, Sampler::Mix(sampler.Texel(0, std::clamp(cy, 0, h - 1)),
                                               sampler.Texel(0, std::clamp(cy + 1, 0, h - 1)),
                                               std::clamp(cx, 0, w - 1), std::clamp(cx + 1, 0, w - 1), ix & 255,
                                               iy & 255));
                }
            }
            if (!white) MultiplySpan(out, to - from, colourBytes);
        };
        // Shaded pixels of a row, a buffer at a time.
        auto shadePixels = [&](int from, int to, int y, const float(&row)[Count]) {
            while (from < to) {
                const int end = std::min(to, from + SpanChunk);
                if (imageFlat) {
                    shadeImage(from, end, buffer);
                } else {
                    shadeFloat(from, end, row, buffer);
                }
                target.Span(from, end, y, buffer);
                from = end;
            }
        };

        // The edges, each with where it crosses a row worked out from its endpoints in one fixed order, so the two
        // triangles that share an edge get the very same x: each pixel centre near a shared edge is then drawn by
        // exactly one of them (no seam, no doubled blend along a quad's diagonal).
        struct Crossing {
            float x = 0, y = 0, slope = 0;
            int side = 0;  // 1: the row starts right of it, -1: ends left of it, 0: level (k: which side is inside)
            float k = 0;
        };
        Crossing edges[3];
        for (int e = 0; e < 3 && !rectangle; ++e) {
            const RasterVertex& a = *p[e];
            const RasterVertex& b = *p[(e + 1) % 3];
            // E(x) = sign * cross(b - a, (x, yc) - a) = A x + C; inside where E >= 0.
            const float edgeA = -sign * (b.y - a.y);
            Crossing& c = edges[e];
            if (edgeA != 0) {
                const RasterVertex* u = &a;
                const RasterVertex* w = &b;
                if (w->y < u->y || (w->y == u->y && w->x < u->x)) std::swap(u, w);
                c.x = u->x;
                c.y = u->y;
                c.slope = (w->x - u->x) / (w->y - u->y);
                c.side = edgeA > 0 ? 1 : -1;
            } else {
                c.y = a.y;
                c.k = sign * (b.x - a.x);
            }
        }

        if (rectangle) {
            // Its left and right sides; the third crossing is never outside.
            edges[0].x = rx0;
            edges[0].side = 1;
            edges[1].x = rx1;
            edges[1].side = -1;
        }
        const float minY = rectangle ? ry0 : std::min({p[0]->y, p[1]->y, p[2]->y});
        const float maxY = rectangle ? ry1 : std::max({p[0]->y, p[1]->y, p[2]->y});
        const int yStart = std::max(clip.y0, CeilInt(minY - 0.5f));
        const int yEnd = std::min(clip.y1, CeilInt(maxY - 0.5f));
        for (int y = yStart; y < yEnd; ++y) {
            const float yc = static_cast<float>(y) + 0.5f;
            float lo = -1e30f, hi = 1e30f;
            bool empty = false;
            for (const Crossing& c : edges) {
                if (c.side == 0) {
                    empty = empty || c.k * (yc - c.y) < 0;
                    continue;
                }
                const float x = c.x + (yc - c.y) * c.slope;
                if (c.side > 0) {
                    lo = std::max(lo, x);
                } else {
                    hi = std::min(hi, x);
                }
            }
            if (empty) continue;
            const int xStart = std::max(clip.x0, CeilInt(lo - 0.5f));
            const int xEnd = std::min(clip.x1, CeilInt(hi - 0.5f));
            if (xStart >= xEnd) continue;
            g_pixels += static_cast<std::uint64_t>(xEnd - xStart);
            if (solid) {
                target.Fill(xStart, xEnd, y, solidColor);
                continue;
            }
            // The attributes at x = 0 of this row: at pixel x they are row + dx * x.
            float row[Count];
            const float ox = 0.5f - p[0]->x, oy = yc - p[0]->y;
            for (int k = 0; k < Count; ++k) row[k] = a0[k] + dx[k] * ox + dy[k] * oy;
            if (imageFlat) {
                if (nearest) {
                    // The column is placed once for the row, from its unclipped start.
                    const int rowStart = std::clamp(CeilInt(lo - 0.5f), -100000000, 100000000);
                    const float u = row[U] + dx[U] * static_cast<float>(rowStart);
                    texelShift = std::clamp(FloorInt(u * static_cast<float>(sampler.w)), -100000000, 100000000) -
                                 rowStart;
                    texelRow = std::clamp(static_cast<int>((1.0f - row[V]) * static_cast<float>(sampler.h)), 0,
                                          sampler.h - 1);
                } else {
                    texX0 = Fixed16(static_cast<double>(row[U]) * tw - 0.5);
                    texY0 = Fixed16((1.0 - static_cast<double>(row[V])) * th - 0.5);
                }
            }
            int x = xStart;
            if (roundedFlat && std::fabs(dx[T]) < 1e-6f && dx[S] > 0) {
                // An upright rounded rectangle: a middle part of the row is of one colour, the fill's well inside
                // the border, else that of the row's distance from the top or bottom edge. Worked out from the
                // unclipped start of the row, so that it is the same whatever the clip.
                const int rowStart = std::clamp(CeilInt(lo - 0.5f), -100000000, 100000000);
                float v[Count];
                for (int k = 0; k < Count; ++k) v[k] = row[k] + dx[k] * static_cast<float>(rowStart);
                const RoundedRect& r = *paint.rounded;
                const float py = std::fabs((v[T] - 0.5f) * r.height);
                const float hw = r.width * 0.5f, hh = r.height * 0.5f;
                const float radius = std::clamp(r.radius, 0.0f, std::min(hw, hh));
                float half;
                Color shape;
                if (py <= hh - r.border - 1.0f) {
                    // Interior where |px| <= the half width less the border (rows clear of the corners) or less the
                    // radius (rows beside the corners), with px = (s - 0.5) * width and s linear in x.
                    half = py <= hh - radius - 1.0f ? hw - r.border - 1.0f : hw - std::max(radius, r.border + 1.0f);
                    shape = r.fill;
                } else if (!r.band) {
                    // Where |px| - hw + radius <= min(qy, 0) the distance to the edge is qy - radius, qy being
                    // the row's |py| - hh + radius.
                    const float qy = py - hh + radius;
                    half = hw - radius + std::min(qy, 0.0f);
                    shape = RoundedAt(r, qy - radius);
                } else {
                    // The inline band's colour changes along the row.
                    half = 0;
                }
                const float limit = half > 0 && r.width > 0 ? half / r.width : 0.0f;
                const float sx = dx[S];
                const float start = static_cast<float>(rowStart);
                const int in0 = std::max(x, CeilInt(start + (0.5f - limit - v[S]) / sx));
                const int in1 = std::min(xEnd, FloorInt(start + (0.5f + limit - v[S]) / sx));
                if (limit > 0 && in1 > in0) {
                    shadePixels(x, in0, y, row);
                    const Color c = shapeColour(shape);
                    if (c.a > 0) target.Fill(in0, in1, y, c);
                    x = in1;
                }
            }
            shadePixels(x, xEnd, y, row);
        }
    }
}

// Drawing into the surface: runs of one colour as word stores or SIMD blends, shaded spans blended in SIMD.
struct SurfaceTarget {
    Surface& surface;
    const CoverageMask* mask;

    // The mask's coverage of a span that lies inside the mask's bounds.
    const std::uint8_t* Coverage(int x, int y) const {
        return mask->coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(mask->width) +
               static_cast<std::size_t>(x);
    }

    void Fill(int x0, int x1, int y, const Color& c) {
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
        const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                       static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)};
        BlendPixels<true>(surface.Pixel(from, y), nullptr, LoadPixel(bytes), Coverage(from, y), to - from);
    }

    void Span(int x0, int x1, int y, const std::uint8_t* rgba) {
        if (!mask) {
            BlendSpan(surface.Pixel(x0, y), rgba, nullptr, x1 - x0);
            return;
        }
        if (y < mask->bounds.y0 || y >= mask->bounds.y1) return;
        const int from = std::max(x0, mask->bounds.x0), to = std::min(x1, mask->bounds.x1);
        if (from >= to) return;
        BlendSpan(surface.Pixel(from, y), rgba + static_cast<std::size_t>(from - x0) * 4, Coverage(from, y), to - from);
    }
};

// Drawing into a coverage mask: each pixel keeps the larger of its coverage and the drawn alpha (scaled by the
// parent mask).
struct MaskTarget {
    CoverageMask& target;
    const CoverageMask* parent;

    // Raises the coverage of [x0, x1) on row y; outside the parent's bounds its coverage is 0, which leaves the
    // target's as it is.
    template <bool Constant>
    void Raise(int x0, int x1, int y, std::uint32_t a, const std::uint8_t* rgba) {
        const std::uint8_t* scale = nullptr;
        if (parent) {
            if (y < parent->bounds.y0 || y >= parent->bounds.y1) return;
            const int from = std::max(x0, parent->bounds.x0);
            if (!Constant) rgba += static_cast<std::size_t>(from - x0) * 4;
            x0 = from;
            x1 = std::min(x1, parent->bounds.x1);
            if (x0 >= x1) return;
            scale = parent->coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(parent->width) +
                    static_cast<std::size_t>(x0);
        }
        std::uint8_t* d = target.coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width) +
                          static_cast<std::size_t>(x0);
        RaiseCoverage<Constant>(d, a, rgba, scale, x1 - x0);
    }

    void Fill(int x0, int x1, int y, const Color& c) { Raise<true>(x0, x1, y, Byte(c.a), nullptr); }

    void Span(int x0, int x1, int y, const std::uint8_t* rgba) { Raise<false>(x0, x1, y, 0, rgba); }
};

}  // namespace

void DrawTriangles(Surface& surface, const std::vector<RasterVertex>& vertices,
                   const std::vector<std::uint32_t>& indices, const Paint& paint) {
    const PixelRect clip = paint.clip.Intersect({0, 0, surface.width, surface.height});
    if (clip.Empty()) return;
    SurfaceTarget target{surface, paint.mask};
    Rasterize(vertices, indices, paint, clip, target);
}

void FillRect(Surface& surface, PixelRect rect, Color32 colour) {
    rect = rect.Intersect({0, 0, surface.width, surface.height});
    if (rect.Empty()) return;
    const std::uint8_t bytes[4] = {colour.r, colour.g, colour.b, colour.a};
    const std::uint32_t pixel = LoadPixel(bytes);
    for (int y = rect.y0; y < rect.y1; ++y) FillWords(surface.Pixel(rect.x0, y), rect.x1 - rect.x0, pixel);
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
    MaskTarget out{target, paint.mask};
    Rasterize(vertices, indices, paint, clip, out);
}

Color RoundedRectColor(const RoundedRect& shape, float s, float t) { return Rounded(shape, s, t); }

std::uint64_t PixelsShaded() { return g_pixels; }

}  // namespace Engine::Render
