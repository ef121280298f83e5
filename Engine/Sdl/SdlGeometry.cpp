/*
 * Turns the recorded display list into SDL renderer calls, redrawing only what changed since the
 * last drawn frame. Draw hashes the list and returns early when the hash matches; otherwise it
 * works out the changed rectangles, clears each one and repaints the items touching it in list
 * order. Plain and textured items go to the renderer as triangles, while masks and items the
 * renderer cannot match are painted by the software rasteriser into a layer texture and
 * composited. Textures are cached per image, shape and layer and dropped after a spell without
 * use. Nothing here presents: Draw leaves the picture in the window's back buffer, and its result
 * tells the caller whether anything was drawn.
 */
#include "Engine/Sdl/SdlGeometry.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Graphics/Graphic.h"
#include "Engine/Graphics/Mesh.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Render/DisplayList.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Render/Rasterizer.h"
#include "Engine/Render/Surface.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Ui/Camera.h"

namespace Engine::Sdl {

namespace {

using Render::DisplayItem;
using Render::DisplayKind;
using Render::PixelRect;

// Textures not used for this many frames are let go.
constexpr std::uint64_t KeepFrames = 120;


// Rounds to the nearest byte instead of truncating: 0.5 becomes 127.5 + 0.5 = 128. The clamp comes
// first because tint products may leave 0..1, which would not fit a byte.
std::uint8_t GeoByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// No texture and a 1x1 texture both amount to one constant colour, so such batches are drawn
// untextured with PlainColor multiplied into their vertex colours.
bool PlainTexture(const Texture2D* t) { return !t || (t->Width() == 1 && t->Height() == 1); }

// Reads the first texel only, so it is meant for textures that pass PlainTexture. Null gives
// white, which leaves the product of colours unchanged.
Color PlainColor(const Texture2D* t) {
    if (!t) return Color::White();
    const std::uint8_t* p = t->DrawnPixels();
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace

// Holds what survives between frames, plus scratch buffers reused to avoid allocating. The
// renderer is borrowed, the textures are owned.
struct GeometryRenderer::State {
    SDL_Renderer* renderer = nullptr;
    GeometryStats stats;
    std::uint64_t frame = 0;
    std::uint64_t lastSignature = 0;
    // Keeps the first Draw from being skipped should its hash happen to equal the initial
    // lastSignature of 0.
    bool drawnOnce = false;

    // The map key is a bare address, which a new texture may reuse once the old one is freed. The
    // weak pointer exposes that case, and the version exposes pixels that changed in the same
    // texture.
    struct ImageTexture {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<Texture2D> source;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::uint64_t used = 0;
    };
    // The signature is a hash of what the texture's pixels were made from; a different one means
    // they must be painted again.
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t signature = 0;
        int width = 0, height = 0;
        std::uint64_t used = 0;
    };
    std::unordered_map<const Texture2D*, ImageTexture> images;
    // Rounded shapes by graphic and batch.
    std::map<std::pair<const Graphic*, std::size_t>, CachedTexture> shapes;
    // Layers by what they start from: a mask's graphic (kind Mask) or a graphic drawn alone (kind Draw).
    std::map<std::pair<const Graphic*, int>, CachedTexture> layers;

    // The list recorded now and the one recorded the time before. Draw swaps them on both of its
    // exits, so `before` stays comparable with the next recording.
    std::vector<DisplayItem> items, before;
    // The picture, kept from frame to frame so that a frame redraws only the rectangles that changed (null where the
    // renderer cannot draw into textures: every frame is then drawn whole, straight to the window).
    SDL_Texture* canvas = nullptr;
    int canvasWidth = 0, canvasHeight = 0;
    // False until the canvas has received a whole picture; a new or resized canvas has no old
    // pixels that a partial redraw could build on.
    bool canvasValid = false;
    bool noCanvas = false;
    Color32 lastBackground{};
    std::vector<PixelRect> rects;
    PixelRect region;  // the rectangle being redrawn
    // Shared scratch, overwritten for each batch by NeedsLayer, DrawItem and Paint. PlacedShapeOf
    // reads it too and relies on DrawItem having just filled it for the same batch.
    std::vector<Render::RasterVertex> raster;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    Render::Surface layer;
    std::vector<std::unique_ptr<Render::CoverageMask>> masks;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    SDL_Rect clip{};
    bool clipSet = false;

    // The renderer must still exist at this point, because SDL_DestroyRenderer frees its textures
    // itself and these handles would then be dead.
    ~State() {
        for (auto& [key, t] : images) SDL_DestroyTexture(t.texture);
        for (auto& [key, t] : shapes) SDL_DestroyTexture(t.texture);
        for (auto& [key, t] : layers) SDL_DestroyTexture(t.texture);
        if (canvas) SDL_DestroyTexture(canvas);
    }

    // Skips the SDL call when the clip is already in force. That memory holds only for the current
    // render target, so Draw clears clipSet after choosing one.
    void SetClip(const PixelRect& r) {
        const SDL_Rect c{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        if (clipSet && c.x == clip.x && c.y == clip.y && c.w == clip.w && c.h == clip.h) return;
        SDL_RenderSetClipRect(renderer, &c);
        clip = c;
        clipSet = true;
    }

    // Takes over the texture passed in and returns the one to keep, which may be another: a change
    // of size destroys the old one. Callers must therefore store the result. Null means creation
    // failed, and a null handle makes the next call try again.
    SDL_Texture* Upload(SDL_Texture* texture, int& tw, int& th, int w, int h, const std::uint8_t* rgba, bool linear) {
        if (!texture || tw != w || th != h) {
            if (texture) SDL_DestroyTexture(texture);
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
            if (!texture) return nullptr;
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            tw = w;
            th = h;
        }
        SDL_UpdateTexture(texture, nullptr, rgba, w * 4);
        ++stats.texturesUploaded;
        return texture;
    }

    // Needs a non-null source, which DrawItem ensures by sending only textures that are not plain.
    // The use stamp is set before the early return, so an unchanged image still counts as in use.
    SDL_Texture* ImageOf(const Texture2DPtr& source) {
        ImageTexture& t = images[source.get()];
        const bool same = t.texture && !t.source.expired() && t.source.lock() == source && t.version == source->Version();
        t.used = frame;
        if (same) return t.texture;
        t.source = source;
        t.version = source->Version();
        // Images may be drawn at any size and turn, so they are filtered linearly; shapes and
        // layers lie texel on pixel and use nearest.
        t.texture = Upload(t.texture, t.width, t.height, source->Width(), source->Height(), source->DrawnPixels(), true);
        return t.texture;
    }

    // The rounded shape of one graphic's batch as a texture laid on the screen's pixels over `area`: each texel is
    // the rasteriser's shape colour at that pixel's centre (the shape coordinates worked out there from the
    // batch's vertices), so that drawn texel for pixel it is the rasteriser's picture whatever the shape's place,
    // size or turn. Kept per graphic and made again only when the shape or its place changes.
    SDL_Texture* PlacedShapeOf(const DisplayItem& item, std::size_t batchIndex, const PixelRect& area) {
        // s and t as affine functions of the pixel position, from the first triangle that has an area.
        const std::vector<Render::RasterVertex>& v = raster;
        const std::vector<std::uint32_t>& ix = item.graphic->Batches(item.scale)[batchIndex].indices;
        float ds[3] = {0, 0, 0}, dt[3] = {0, 0, 0};  // value = d[0] * x + d[1] * y + d[2]
        bool found = false;
        // Any triangle with an area fixes the linear map. With corners (10,20), (110,20), (10,70)
        // and s of 0, 1, 0, area2 is 100 * 50 = 5000, so ds = {0.01, 0, -0.1} and x = 60 gives s =
        // 0.5.
        for (std::size_t i = 0; i + 2 < ix.size() && !found; i += 3) {
            if (ix[i] >= v.size() || ix[i + 1] >= v.size() || ix[i + 2] >= v.size()) continue;
            const Render::RasterVertex &p0 = v[ix[i]], &p1 = v[ix[i + 1]], &p2 = v[ix[i + 2]];
            const float e1x = p1.x - p0.x, e1y = p1.y - p0.y, e2x = p2.x - p0.x, e2y = p2.y - p0.y;
            const float area2 = e1x * e2y - e2x * e1y;
            // A triangle this thin would make the divisions below blow up, so the next one is
            // tried.
            if (std::fabs(area2) < 1e-6f) continue;
            auto solve = [&](float a0, float a1, float a2, float (&d)[3]) {
                const float d1 = a1 - a0, d2 = a2 - a0;
                d[0] = (d1 * e2y - d2 * e1y) / area2;
                d[1] = (d2 * e1x - d1 * e2x) / area2;
                d[2] = a0 - d[0] * p0.x - d[1] * p0.y;
            };
            solve(p0.s, p1.s, p2.s, ds);
            solve(p0.t, p1.t, p2.t, dt);
            found = true;
        }
        // With no triangle of any area there is nothing to show; DrawItem skips the batch on null.
        if (!found) return nullptr;
        const int w = area.x1 - area.x0, h = area.y1 - area.y0;
        // The texture depends on the shape, its linear map and where it lies against the pixel grid, not on which
        // whole pixel it starts at: a shape moved by whole pixels (a piece following the pointer) keeps its texture.
        // Its place is told apart to 1/4096 of a pixel.
        const float ox = static_cast<float>(area.x0) + 0.5f, oy = static_cast<float>(area.y0) + 0.5f;
        // The map's value at the centre of the first texel. With ds = {0.01, 0, -0.1} and x0 = 10
        // it is 0.105 - 0.1 = 0.005; moved 7 pixels right, the offset becomes -0.17 and x0 17, and
        // 0.175 - 0.17 is 0.005 again, so the signature holds.
        const double s0 = static_cast<double>(ds[0]) * ox + static_cast<double>(ds[1]) * oy + ds[2];
        const double t0 = static_cast<double>(dt[0]) * ox + static_cast<double>(dt[1]) * oy + dt[2];
        Render::DisplayHasher signature;
        signature.Add(static_cast<std::uint64_t>(w) << 32 | static_cast<std::uint32_t>(h));
        signature.Add(static_cast<std::uint64_t>(std::llround(s0 * item.shape.width * 4096.0)));
        signature.Add(static_cast<std::uint64_t>(std::llround(t0 * item.shape.height * 4096.0)));
        // The slopes are rounded much finer than the start, since an error in them grows with each
        // pixel: half of 1/1048576 over 2000 pixels is still under 1/1000 of a pixel.
        for (int k = 0; k < 2; ++k) {
            signature.Add(static_cast<std::uint64_t>(std::llround(static_cast<double>(ds[k]) * item.shape.width * 1048576.0)));
            signature.Add(static_cast<std::uint64_t>(std::llround(static_cast<double>(dt[k]) * item.shape.height * 1048576.0)));
        }
        signature.Add(item.shape);
        CachedTexture& t = shapes[{item.graphic, batchIndex}];
        t.used = frame;
        // The size is already part of the signature, so no separate comparison is needed. The null
        // check makes a failed upload be retried.
        if (t.texture && t.signature == signature.h) return t.texture;
        pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        // Where the shape covers nothing the texel keeps the colour of the edge (no filtering reads it, but a
        // renderer that rounds texture coordinates differently then still gets the edge's colour).
        const Color edge = item.shape.border > 0 ? item.shape.borderColor : item.shape.fill;
        std::uint8_t* p = pixels.data();
        // Samples in absolute screen coordinates, the space in which ds and dt were solved; only
        // the texel's index is relative to `area`.
        for (int y = 0; y < h; ++y) {
            const float cy = static_cast<float>(area.y0 + y) + 0.5f;
            for (int x = 0; x < w; ++x, p += 4) {
                const float cx = static_cast<float>(area.x0 + x) + 0.5f;
                Color c = Render::RoundedRectColor(item.shape, ds[0] * cx + ds[1] * cy + ds[2],
                                                   dt[0] * cx + dt[1] * cy + dt[2]);
                if (c.a <= 0) c = {edge.r, edge.g, edge.b, 0};
                p[0] = GeoByte(c.r);
                p[1] = GeoByte(c.g);
                p[2] = GeoByte(c.b);
                p[3] = GeoByte(c.a);
            }
        }
        t.texture = Upload(t.texture, t.width, t.height, w, h, pixels.data(), false);
        t.signature = signature.h;
        return t.texture;
    }

    // What the renderer cannot draw as the rasteriser does: a rounded shape over an image, a rounded shape reaching
    // past its clip or the screen (its texture covers only what shows), an image read outside its texture (the
    // rasteriser clamps each read; the renderer takes texture coordinates within 0..1 only).
    bool NeedsLayer(const DisplayItem& item) {
        // Absorbs rounding: a coordinate of 1.0005 passes and DrawItem clamps it to 1, while 1.01
        // sends the item to a layer.
        constexpr float slack = 1e-3f;
        // Measured against the whole screen, not the region being redrawn; otherwise an item could
        // switch between geometry and layer from one changed rectangle to the next.
        const PixelRect visible = item.clip.Intersect({0, 0, width, height});
        for (const DrawBatch& batch : item.graphic->Batches(item.scale)) {
            const bool plain = PlainTexture(batch.texture.get());
            if (item.rounded && !plain) return true;
            if (item.rounded) {
                Render::PrepareBatchVertices(batch, item.m, false, static_cast<float>(height), raster);
                for (const Render::RasterVertex& v : raster) {
                    if (v.x < static_cast<float>(visible.x0) - slack || v.x > static_cast<float>(visible.x1) + slack ||
                        v.y < static_cast<float>(visible.y0) - slack || v.y > static_cast<float>(visible.y1) + slack) {
                        return true;
                    }
                }
                continue;
            }
            // A constant colour reads no texels, so its texture coordinates do not matter.
            if (plain) continue;
            for (const UIVertex& v : batch.vertices) {
                if (v.uv0.x < -slack || v.uv0.x > 1 + slack || v.uv0.y < -slack || v.uv0.y > 1 + slack) return true;
            }
        }
        return false;
    }

    // Draws one graphic's batches as geometry.
    void DrawItem(const DisplayItem& item) {
        // Two extents are kept apart: `visible` decides which pixels a shape's texture covers,
        // `region` only narrows the clip. Building the texture from the region would make it anew
        // for each changed rectangle.
        const PixelRect visible = item.clip.Intersect({0, 0, width, height});
        const PixelRect clipRect = visible.Intersect(region);
        if (clipRect.Empty() || item.bounds.Intersect(region).Empty()) return;
        const float h = static_cast<float>(height);
        const std::vector<DrawBatch>& batches = item.graphic->Batches(item.scale);
        for (std::size_t batchIndex = 0; batchIndex < batches.size(); ++batchIndex) {
            const DrawBatch& batch = batches[batchIndex];
            if (batch.indices.empty()) continue;
            // NeedsLayer may have left another batch's vertices in `raster`, so they are prepared
            // again here.
            Render::PrepareBatchVertices(batch, item.m, false, h, raster);
            const Texture2D* source = batch.texture.get();
            const bool plain = PlainTexture(source);
            SDL_Texture* texture = nullptr;
            const PixelRect area = item.bounds.Intersect(visible);
            if (item.rounded) {
                if (area.Empty()) continue;
                texture = PlacedShapeOf(item, batchIndex, area);
                if (!texture) continue;
            } else if (!plain) {
                texture = ImageOf(batch.texture);
            }
            // The renderer multiplies vertex colour by texel, so a plain texture's colour goes
            // into the vertices. This also holds for a rounded shape, whose bound texture carries
            // only the shape's own colours.
            const Color constant = plain ? PlainColor(source) : Color::White();
            const Color tint = item.tint;
            vertices.resize(raster.size());
            for (std::size_t i = 0; i < raster.size(); ++i) {
                const Render::RasterVertex& r = raster[i];
                SDL_Vertex& v = vertices[i];
                v.position = {r.x, r.y};
                v.color = {GeoByte(r.color.r * tint.r * constant.r), GeoByte(r.color.g * tint.g * constant.g),
                           GeoByte(r.color.b * tint.b * constant.b), GeoByte(r.color.a * tint.a * constant.a)};
                // The renderer refuses texture coordinates outside 0..1; what is outside is only rounding here
                // (graphics whose own coordinates leave that range are drawn as layers).
                const SDL_FPoint uv = item.rounded
                                          ? SDL_FPoint{(r.x - static_cast<float>(area.x0)) / static_cast<float>(area.x1 - area.x0),
                                                       (r.y - static_cast<float>(area.y0)) / static_cast<float>(area.y1 - area.y0)}
                                          : SDL_FPoint{r.u, 1.0f - r.v};
                // A rounded shape's coordinate is its position within `area`: with x from 10 to
                // 110, a vertex at 60 reads 0.5. An image's v is flipped, so v = 1 reads the first
                // row uploaded.
                v.tex_coord = {std::clamp(uv.x, 0.0f, 1.0f), std::clamp(uv.y, 0.0f, 1.0f)};
            }
            indices.clear();
            // SDL_RenderGeometry rejects the whole call over one index out of range, so only the
            // triangle that holds it is dropped. An incomplete triple at the end is ignored.
            for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
                const std::uint32_t a = batch.indices[i], b = batch.indices[i + 1], c = batch.indices[i + 2];
                if (a >= raster.size() || b >= raster.size() || c >= raster.size()) continue;
                indices.insert(indices.end(), {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
            }
            if (indices.empty()) continue;
            SetClip(clipRect);
            SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
            ++stats.geometryCalls;
        }
    }

    // A negative index means no mask. The masks sit behind unique_ptr so that growing the vector
    // leaves earlier pointers valid: Paint holds one for the enclosing mask while asking for
    // another.
    Render::CoverageMask* MaskLayer(int index) {
        if (index < 0) return nullptr;
        while (masks.size() <= static_cast<std::size_t>(index)) masks.push_back(std::make_unique<Render::CoverageMask>());
        return masks[static_cast<std::size_t>(index)].get();
    }

    // Draws items [begin, end) with the software rasteriser into a layer texture over `bounds` (painted again only
    // when one of them changed) and composites it.
    void DrawLayer(std::size_t begin, std::size_t end, PixelRect bounds) {
        // The layer covers all its visible bounds even when the region is smaller, so the cached
        // texture also serves later regions. Unlike a placed shape, its signature includes its
        // position, so moving it paints it again.
        bounds = bounds.Intersect({0, 0, width, height});
        if (bounds.Empty() || bounds.Intersect(region).Empty()) return;
        Render::DisplayHasher signature;
        signature.Add(bounds);
        for (std::size_t i = begin; i < end; ++i) signature.Add(items[i].signature);
        const DisplayItem& first = items[begin];
        CachedTexture& cached = layers[{first.graphic, static_cast<int>(first.kind)}];
        cached.used = frame;
        const int w = bounds.x1 - bounds.x0, h = bounds.y1 - bounds.y0;
        if (!cached.texture || cached.signature != signature.h || cached.width != w || cached.height != h) {
            // Paint leaves its result in `layer`, which the upload then reads.
            Paint(begin, end, bounds);
            cached.texture = Upload(cached.texture, cached.width, cached.height, w, h, layer.rgba.data(), false);
            cached.signature = signature.h;
            ++stats.layersRedrawn;
        }
        // Without a texture the layer is left out of this frame; the null handle forces another
        // attempt when it is next drawn.
        if (!cached.texture) return;
        // The items' own clips were applied while painting, so only the region limits the copy.
        SetClip(region);
        const SDL_Rect target{bounds.x0, bounds.y0, w, h};
        SDL_RenderCopy(renderer, cached.texture, nullptr, &target);
        ++stats.layersDrawn;
    }

    // Rasterises items [begin, end) into `layer`, whose pixel (0,0) is the top left of `bounds`.
    // List order matters: a mask must be filled before the items that refer to it are drawn.
    void Paint(std::size_t begin, std::size_t end, const PixelRect& bounds) {
        const int w = bounds.x1 - bounds.x0, h = bounds.y1 - bounds.y0;
        layer.Resize(w, h);  // transparent
        const float fx = static_cast<float>(bounds.x0), fy = static_cast<float>(bounds.y0);
        const float screenHeight = static_cast<float>(height);
        // Screen rectangle to layer rectangle: with bounds starting at (100,50), {120,60,180,90}
        // inside them becomes {20,10,80,40}. Callers test for an empty result.
        auto local = [&](const PixelRect& r) {
            const PixelRect c = r.Intersect(bounds);
            return PixelRect{c.x0 - bounds.x0, c.y0 - bounds.y0, c.x1 - bounds.x0, c.y1 - bounds.y0};
        };
        for (std::size_t i = begin; i < end; ++i) {
            const DisplayItem& item = items[i];
            // The end of a mask needs no work here, since each item names the mask that applies to
            // it.
            if (item.kind == DisplayKind::Unmask) continue;
            Render::Paint paint;
            if (item.rounded) paint.rounded = &item.shape;
            paint.mask = MaskLayer(item.mask);
            if (item.kind == DisplayKind::Mask) {
                Render::CoverageMask& target = *MaskLayer(item.layer);
                PixelRect area = local(item.bounds);
                if (area.Empty()) area = {0, 0, 0, 0};
                // Runs even for an empty area, before the skip below: mask objects are reused
                // between paints, and items under this one still refer to it.
                Render::BeginMask(target, w, h, area);
                if (area.Empty()) continue;
                paint.clip = area;
            } else {
                paint.tint = item.tint;
                paint.clip = local(item.clip);
                if (paint.clip.Empty()) continue;
            }
            for (const DrawBatch& batch : item.graphic->Batches(item.scale)) {
                if (batch.indices.empty()) continue;
                Render::PrepareBatchVertices(batch, item.m, item.kind == DisplayKind::Mask, screenHeight, raster);
                // Shifted only after preparation, which works with the full screen height.
                // `raster` is refilled per batch, so the shift never adds up.
                for (Render::RasterVertex& v : raster) {
                    v.x -= fx;
                    v.y -= fy;
                }
                paint.texture = batch.texture.get();
                if (item.kind == DisplayKind::Mask) {
                    Render::DrawTrianglesToMask(*MaskLayer(item.layer), raster, batch.indices, paint);
                } else {
                    Render::DrawTriangles(layer, raster, batch.indices, paint);
                }
            }
        }
        // Drawn over transparency, the layer holds premultiplied colour; the renderer blends straight colour.
        std::uint8_t* p = layer.rgba.data();
        // Divides colour by alpha with rounding: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        // Alpha 0 cannot be divided by and 255 changes nothing. The cap catches a colour slightly
        // above its alpha, as 129 at 128 would give 257.
        for (std::size_t n = layer.rgba.size() / 4; n; --n, p += 4) {
            const std::uint32_t a = p[3];
            if (a == 0 || a == 255) continue;
            for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (p[k] * 255u + a / 2) / a));
        }
    }

    // An entry last used in frame 10 survives frame 130 and may go from 131 on. KeepFrames is
    // added to the left side because the unsigned frame - KeepFrames would wrap during the first
    // 120 frames.
    template <class Map>
    void Evict(Map& map) {
        for (auto it = map.begin(); it != map.end();) {
            if (it->second.used + KeepFrames < frame) {
                SDL_DestroyTexture(it->second.texture);
                it = map.erase(it);
            } else {
                ++it;
            }
        }
    }
};

// The renderer is not owned and must outlive this object.
GeometryRenderer::GeometryRenderer(SDL_Renderer* renderer) : _state(std::make_unique<State>()) {
    _state->renderer = renderer;
}

// Defined here, where State is a complete type, as unique_ptr needs in order to delete it.
GeometryRenderer::~GeometryRenderer() = default;

// Draw resets these at its start, so after a call that returned false they are empty.
const GeometryStats& GeometryRenderer::LastStats() const { return _state->stats; }

// Counts cache entries; the canvas is not among them.
int GeometryRenderer::TexturesKept() const {
    return static_cast<int>(_state->images.size() + _state->shapes.size() + _state->layers.size());
}

// With `force` the frame is drawn whole, whatever the hash or the kept canvas say. False means the
// renderer was not touched.
bool GeometryRenderer::Draw(bool force) {
    State& s = *_state;
    s.stats = {};
    // At least 1, because the sizes are divided by below and a texture cannot have a side of 0.
    s.width = std::max(1, Screen::Width());
    s.height = std::max(1, Screen::Height());
    const Camera* camera = Camera::Main();
    const Color32 background = camera ? ToColor32(camera->BackgroundColor()) : Render::BackgroundColor;
    Render::RecordDisplayList(s.items, s.width, s.height);

    Render::DisplayHasher signature;
    signature.Add(static_cast<std::uint64_t>(s.width) << 32 | static_cast<std::uint32_t>(s.height));
    signature.Add(static_cast<std::uint64_t>(background.r) << 24 | static_cast<std::uint64_t>(background.g) << 16 |
                  static_cast<std::uint64_t>(background.b) << 8 | background.a);
    for (const DisplayItem& item : s.items) {
        signature.Add(static_cast<std::uint64_t>(item.kind));
        // The graphic's identity counts as well as its look, since the caches and the comparison
        // with `before` work per graphic.
        signature.Add(item.graphic);
        signature.Add(item.signature);
    }
    if (!force && s.drawnOnce && signature.h == s.lastSignature) {
        std::swap(s.before, s.items);
        return false;
    }
    s.lastSignature = signature.h;
    s.drawnOnce = true;
    // Skipped frames do not reach this line, so texture ages are counted in drawn frames and an
    // idle screen evicts nothing.
    ++s.frame;

    // Into the kept picture where the renderer can draw into a texture.
    if (!s.noCanvas && (!s.canvas || s.canvasWidth != s.width || s.canvasHeight != s.height)) {
        if (s.canvas) SDL_DestroyTexture(s.canvas);
        s.canvas = SDL_RenderTargetSupported(s.renderer)
                       ? SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, s.width, s.height)
                       : nullptr;
        // Lasting: once a canvas cannot be made, no later frame or size tries again.
        s.noCanvas = !s.canvas;
        s.canvasWidth = s.width;
        s.canvasHeight = s.height;
        s.canvasValid = false;
        // The canvas is the finished picture, so copying it must replace the window's pixels, not
        // blend by its alpha.
        if (s.canvas) SDL_SetTextureBlendMode(s.canvas, SDL_BLENDMODE_NONE);
    }
    const PixelRect screen{0, 0, s.width, s.height};
    // A new background touches pixels that no item covers, so it forces a whole redraw.
    // DisplayListChanges comes last because it fills `rects`; when it returns false, the line
    // below replaces them with the full screen.
    const bool partial = s.canvas && s.canvasValid && !force && background == s.lastBackground &&
                         Render::DisplayListChanges(s.before, s.items, s.width, s.height, s.rects);
    if (!partial) s.rects.assign(1, screen);
    if (s.canvas) {
        SDL_SetRenderTarget(s.renderer, s.canvas);
        SDL_RenderSetScale(s.renderer, 1, 1);
    } else {
        // Straight to the window: a target of another size (a high-density window) is scaled to.
        int outW = 0, outH = 0;
        if (SDL_GetRendererOutputSize(s.renderer, &outW, &outH) == 0 && outW > 0 && outH > 0) {
            // Keeps the coordinates in screen units: a screen 1080 wide on an output of 2160 is
            // scaled by 2.
            SDL_RenderSetScale(s.renderer, static_cast<float>(outW) / static_cast<float>(s.width),
                               static_cast<float>(outH) / static_cast<float>(s.height));
        }
    }
    // SDL keeps a separate clip for a texture target, and the end of Draw resets the clip without
    // SetClip, so the remembered one no longer holds.
    s.clipSet = false;
    // Clearing each rectangle before repainting lets rectangles overlap: the shared pixels start
    // again from the background and translucent items are not blended twice.
    for (const PixelRect& rect : s.rects) {
        s.region = rect.Intersect(screen);
        if (s.region.Empty()) continue;
        s.SetClip(s.region);
        // Blending is off so that the background replaces the old pixels, alpha included.
        SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(s.renderer, background.r, background.g, background.b, background.a);
        const SDL_Rect fill{s.region.x0, s.region.y0, s.region.x1 - s.region.x0, s.region.y1 - s.region.y0};
        SDL_RenderFillRect(s.renderer, &fill);
        // Untextured geometry blends by the renderer's draw mode, textured by the texture's.
        SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
        for (std::size_t i = 0; i < s.items.size(); ++i) {
            const DisplayItem& item = s.items[i];
            if (item.kind == DisplayKind::Mask) {
                // The mask's layer runs to its end; it is drawn as one layer by the rasteriser.
                std::size_t end = i + 1;
                // Matching the layer number skips the ends of nested masks. With a mask of layer 0
                // at 2, one of layer 1 at 4, and ends at 6 and 8, `end` stops at 8 and becomes 9,
                // so items 2 to 8 form one layer. Without a matching end, the layer runs to the
                // end of the list.
                while (end < s.items.size() &&
                       !(s.items[end].kind == DisplayKind::Unmask && s.items[end].layer == item.layer)) {
                    ++end;
                }
                if (end < s.items.size()) ++end;
                if (!item.bounds.Empty()) s.DrawLayer(i, end, item.bounds);
                // The loop's increment then lands on `end`. This happens for an empty mask too, so
                // its content is not drawn unmasked.
                i = end - 1;
                continue;
            }
            if (item.kind != DisplayKind::Draw || item.bounds.Intersect(s.region).Empty()) continue;
                if (s.NeedsLayer(item)) {
                s.DrawLayer(i, i + 1, item.bounds);
            } else {
                s.DrawItem(item);
            }
        }
    }
    if (s.canvas) {
        // The target must return to the window before the clip is lifted and the copy made. The
        // whole canvas is copied even after a partial redraw, because SDL does not promise that
        // the back buffer keeps its content after a present.
        SDL_SetRenderTarget(s.renderer, nullptr);
        SDL_RenderSetClipRect(s.renderer, nullptr);
        SDL_RenderCopy(s.renderer, s.canvas, nullptr, nullptr);
        s.canvasValid = true;
    }
    s.lastBackground = background;
    // From here `before` describes the picture just drawn, which the next partial redraw is
    // compared with.
    std::swap(s.before, s.items);
    s.stats.redrawn = s.rects;
    s.stats.wholeFrame = !partial;
    SDL_RenderSetClipRect(s.renderer, nullptr);
    if (s.frame % 60 == 0) {
        for (auto it = s.images.begin(); it != s.images.end();) {
            // An image whose source is gone is dropped at once, whatever its age, since it can
            // never match again. Sweeping only every 60 drawn frames means an unused texture can
            // outstay KeepFrames by up to 60.
            if (it->second.source.expired() || it->second.used + KeepFrames < s.frame) {
                SDL_DestroyTexture(it->second.texture);
                it = s.images.erase(it);
            } else {
                ++it;
            }
        }
        s.Evict(s.shapes);
        s.Evict(s.layers);
    }
    return true;
}

}  // namespace Engine::Sdl
