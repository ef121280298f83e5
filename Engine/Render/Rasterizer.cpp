#include "Engine/Render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

    Color Sample(float u, float v) const {
        if (!data) return constant;
        const float fx = u * static_cast<float>(w) - 0.5f;
        const float fy = (1.0f - v) * static_cast<float>(h) - 0.5f;
        const float flx = std::floor(fx), fly = std::floor(fy);
        const float wx = fx - flx, wy = fy - fly;
        const int x0 = std::clamp(static_cast<int>(flx), 0, w - 1), x1 = std::clamp(static_cast<int>(flx) + 1, 0, w - 1);
        const int y0 = std::clamp(static_cast<int>(fly), 0, h - 1), y1 = std::clamp(static_cast<int>(fly) + 1, 0, h - 1);
        auto px = [&](int x, int y) { return data + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4; };
        const std::uint8_t *a = px(x0, y0), *b = px(x1, y0), *c = px(x0, y1), *d = px(x1, y1);
        float out[4];
        for (int i = 0; i < 4; ++i) {
            const float top = a[i] + (b[i] - a[i]) * wx;
            const float bottom = c[i] + (d[i] - c[i]) * wx;
            out[i] = (top + (bottom - top) * wy) / 255.0f;
        }
        return {out[0], out[1], out[2], out[3]};
    }
};

// The rounded rectangle's colour (straight alpha) at rectangle coordinates (s, t).
Color Rounded(const RoundedRect& r, float s, float t) {
    const float px = (s - 0.5f) * r.width, py = (t - 0.5f) * r.height;
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float radius = std::clamp(r.radius, 0.0f, std::min(hw, hh));
    const float qx = std::fabs(px) - hw + radius, qy = std::fabs(py) - hh + radius;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    const float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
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

// Walks the pixels of every triangle inside `clip`, calling write(x, y, colour).
template <class Write>
void Rasterize(const std::vector<RasterVertex>& vertices, const std::vector<std::uint32_t>& indices,
               const Paint& paint, PixelRect clip, Write&& write) {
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
        for (int k = 0; k < Count; ++k) {
            const float d1 = a1[k] - a0[k], d2 = a2[k] - a0[k];
            dx[k] = (d1 * e2y - d2 * e1y) / area;
            dy[k] = (d2 * e1x - d1 * e2x) / area;
        }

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
                const float C = sign * ((b.x - a.x) * (yc - a.y) + (b.y - a.y) * a.x);
                if (A > 0) {
                    lo = std::max(lo, -C / A);
                } else if (A < 0) {
                    hi = std::min(hi, -C / A);
                } else if (C < 0) {
                    empty = true;
                }
            }
            if (empty) continue;
            const int xStart = std::max(clip.x0, static_cast<int>(std::ceil(lo - 0.5f)));
            const int xEnd = std::min(clip.x1, static_cast<int>(std::ceil(hi - 0.5f)));
            if (xStart >= xEnd) continue;
            float v[Count];
            const float ox = static_cast<float>(xStart) + 0.5f - p[0]->x, oy = yc - p[0]->y;
            for (int k = 0; k < Count; ++k) v[k] = a0[k] + dx[k] * ox + dy[k] * oy;
            for (int x = xStart; x < xEnd; ++x) {
                Color c = sampler.Sample(v[U], v[V]);
                c.r *= v[R] * tint.r;
                c.g *= v[G] * tint.g;
                c.b *= v[B] * tint.b;
                c.a *= v[A] * tint.a;
                if (paint.rounded) {
                    const Color shape = Rounded(*paint.rounded, v[S], v[T]);
                    c.r *= shape.r;
                    c.g *= shape.g;
                    c.b *= shape.b;
                    c.a *= shape.a;
                }
                if (paint.mask) c.a *= paint.mask->At(x, y) / 255.0f;
                if (c.a > 0) write(x, y, c);
                for (int k = 0; k < Count; ++k) v[k] += dx[k];
            }
            g_pixels += static_cast<std::uint64_t>(xEnd - xStart);
        }
    }
}

}  // namespace

void DrawTriangles(Surface& surface, const std::vector<RasterVertex>& vertices,
                   const std::vector<std::uint32_t>& indices, const Paint& paint) {
    const PixelRect clip = paint.clip.Intersect({0, 0, surface.width, surface.height});
    if (clip.Empty()) return;
    Rasterize(vertices, indices, paint, clip, [&](int x, int y, const Color& c) {
        std::uint8_t* d = surface.Pixel(x, y);
        const float a = std::min(c.a, 1.0f), keep = 1.0f - a;
        d[0] = Byte(c.r * a + d[0] / 255.0f * keep);
        d[1] = Byte(c.g * a + d[1] / 255.0f * keep);
        d[2] = Byte(c.b * a + d[2] / 255.0f * keep);
        d[3] = Byte(a + d[3] / 255.0f * keep);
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
    Rasterize(vertices, indices, paint, clip, [&](int x, int y, const Color& c) {
        std::uint8_t& d = target.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width) +
                                          static_cast<std::size_t>(x)];
        d = std::max(d, Byte(c.a));
    });
}

std::uint64_t PixelsShaded() { return g_pixels; }

}  // namespace Engine::Render
