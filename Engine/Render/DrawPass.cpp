/*
 * Turns the current canvases into a flat list of items and paints that list into a surface on the
 * CPU. Recorder walks the canvases with stacks of clips and masks, Painter paints the list within
 * a given rectangle, and Changes with MergeRects compares two lists to find the rectangles worth
 * repainting. DrawFrame repaints everything, while FrameDrawer keeps the previous list and relies
 * on the surface still holding that frame. FrameRenderer runs the drawer in the player's render
 * phase, and ScreenCapture reads its surface. Recording uses one static Recorder, so two threads
 * must not record at once.
 */
#include "Engine/Render/DrawPass.h"

#include "Engine/Render/DisplayList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Graphics/Graphic.h"
#include "Engine/Graphics/Mask.h"
#include "Engine/Graphics/Png.h"
#include "Engine/Graphics/RectMask2D.h"
#include "Engine/Render/Rasterizer.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"

namespace Engine::Render {

namespace {

// The right and bottom edges are exclusive. On a surface 100 high, x from 10.2 to 15.2 gives 10 to
// 15 (pixels 10 to 14), and y from 20 to 30 gives rows 70 to 80. Rectangles that share an edge
// round it alike, so they neither overlap nor leave a gap.
PixelRect ToPixels(const Rect& screen, int surfaceHeight) {
    // Screen y up to surface y down; a pixel is inside when its centre is.
    const float top = static_cast<float>(surfaceHeight) - screen.yMax();
    const float bottom = static_cast<float>(surfaceHeight) - screen.y;
    return {static_cast<int>(std::ceil(screen.x - 0.5f)), static_cast<int>(std::ceil(top - 0.5f)),
            static_cast<int>(std::ceil(screen.xMax() - 0.5f)), static_cast<int>(std::ceil(bottom - 0.5f))};
}

// One thing the frame draws, in drawing order: a graphic, or the start or end of a mask's layer. The list of a frame
// is what both the full and the partial redraw paint from, and comparing it with the previous frame's list tells
// which rectangles of the screen changed.
using ItemKind = DisplayKind;
using Item = DisplayItem;

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    // An empty rectangle adds nothing; taking its corners into account would stretch the result
    // towards them. This also lets loops start from an empty rectangle.
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

std::int64_t Area(const PixelRect& r) {
    // Widened before multiplying: a rectangle of 100000 by 100000 has an area beyond 32 bits.
    return r.Empty() ? 0 : static_cast<std::int64_t>(r.x1 - r.x0) * static_cast<std::int64_t>(r.y1 - r.y0);
}

// Makes the display list of the current canvases (and sets the graphics' drawing depths, as drawing does).
class Recorder {
public:
    // Keeps a pointer to the caller's list, which must outlive the RecordCanvas calls that follow.
    // The depth restarts here and not per canvas, so it runs on across all canvases of the frame.
    void Begin(int width, int height, std::vector<Item>& items) {
        _width = width;
        _height = height;
        _items = &items;
        _items->clear();
        stats = {};
        _depth = 0;
    }

    // The clip stack starts with the whole surface, so there is a clip to read at any node. Enter
    // pushes one NodeState when it returns true and none when it returns false, so the walk must
    // call Leave exactly once for each accepted node, after its children.
    void RecordCanvas(Canvas* canvas) {
        _clips.assign(1, {0, 0, _width, _height});
        _maskStack.clear();
        _nodes.clear();
        GraphicOrder::Walk(
            canvas, [&](GameObject* node, float alpha) { return Enter(node, alpha); },
            [&](GameObject* node) { Leave(node); });
    }

    FrameStats stats;

private:
    // What a node pushed in Enter, so that Leave pops exactly that without asking the components
    // again.
    struct NodeState {
        bool clip = false;
        bool mask = false;
    };

    // A layer's number is its nesting depth, so sibling masks reuse it: two masks side by side at
    // the top are both layer 0. This works because the list is painted in order, and the first
    // one's children are done before the second mask begins.
    int CurrentMask() const { return _maskStack.empty() ? -1 : static_cast<int>(_maskStack.size()) - 1; }

    bool Enter(GameObject* node, float alpha) {
        // Returns before anything is pushed, so the stacks stay balanced for a skipped subtree.
        if (alpha <= 0) {
            ++stats.subtreesSkipped;
            return false;
        }
        NodeState state;
        if (const RectMask2D* rm = node->GetComponent<RectMask2D>(); rm && rm->Enabled()) {
            // Intersecting with the enclosing clip means that nesting can only shrink the area: 50
            // to 150 inside 0 to 100 leaves 50 to 100. It is pushed before the node's own graphics
            // are recorded, so they are clipped as well.
            _clips.push_back(_clips.back().Intersect(ToPixels(rm->ScreenClipRect(), _height)));
            state.clip = true;
        }
        const Mask* mask = node->GetComponent<Mask>();
        // Stays null without an enabled mask, and all graphics of the node then take the plain
        // branch.
        Graphic* maskGraphic = mask && mask->MaskEnabled() ? mask->GetMaskGraphic() : nullptr;
        for (Graphic* g : node->GetComponents<Graphic>()) {
            if (!g->Enabled()) continue;
            if (g == maskGraphic) {
                // Opens the layer, so CurrentMask() now names this mask and CurrentMask() - 1 its
                // parent: 0 for a mask nested in layer 0, or -1 (none) for an outermost one.
                // Graphics later in the component list are masked by it; earlier ones were
                // recorded with the parent's layer.
                AddMask(g);
                state.mask = true;
                ++stats.masks;
                // The shape is drawn within the mask of its own parents, not within itself.
                if (mask->ShowMaskGraphic()) AddDraw(g, alpha, CurrentMask() - 1);
            } else {
                AddDraw(g, alpha, CurrentMask());
            }
        }
        _nodes.push_back(state);
        return true;
    }

    void Leave(GameObject*) {
        const NodeState state = _nodes.back();
        _nodes.pop_back();
        if (state.clip) _clips.pop_back();
        if (state.mask) {
            // The end of a layer paints nothing itself; its place in the list lets a comparison of
            // two frames notice graphics that moved into or out of the mask. The constant
            // signature means it never counts as changed, and the layer number must be read before
            // the stack is popped.
            Item item;
            item.kind = ItemKind::Unmask;
            item.graphic = _maskStack.back().graphic;
            item.layer = CurrentMask();
            item.signature = 1;
            _items->push_back(item);
            _maskStack.pop_back();
        }
    }

    // The rounded-rectangle parameters when the graphic's material asks for them.
    static bool RoundedOf(Graphic* g, const Affine2D& m, RoundedRect& out) {
        const MaterialPtr& material = g->GetMaterial();
        // Tested first because the two shaders read their lengths differently: here as fractions
        // of the shorter side, there of the height.
        if (material->GetShader()->IsInlineBorder()) return InlineBorderOf(g, m, *material, out);
        if (!material->GetShader()->IsRoundedRect()) return false;
        static const int radius = Shader::PropertyToID("_CornerRadius");
        static const int border = Shader::PropertyToID("_BorderWidth");
        static const int fill = Shader::PropertyToID("_FillColor");
        static const int borderColor = Shader::PropertyToID("_BorderColor");
        const RectTransform* rt = g->GetRectTransform();
        const Rect r = rt ? rt->GetRect() : Rect{};
        // The rectangle measured in pixels along its own axes.
        out.width = r.width * std::hypot(m.a, m.b);
        // The length of the transformed axis, so rotation does not alter the size: a quarter turn
        // with scale 2 has c = -2 and d = 0, which gives 2, and a height of 40 becomes 80 pixels.
        out.height = r.height * std::hypot(m.c, m.d);
        const float shorter = std::min(out.width, out.height);
        // For a shape of 200 by 80 pixels, a corner radius of 0.25 is 20 pixels.
        out.radius = material->GetFloat(radius) * shorter;
        out.border = material->GetFloat(border) * shorter;
        out.fill = material->GetColor(fill);
        out.borderColor = material->GetColor(borderColor);
        return true;
    }

    // The inline border's band, its lengths fractions of the rectangle's height.
    static bool InlineBorderOf(Graphic* g, const Affine2D& m, const Material& material, RoundedRect& out) {
        static const int radius = Shader::PropertyToID("_CornerRadius");
        static const int width = Shader::PropertyToID("_BorderWidth");
        static const int inset = Shader::PropertyToID("_Inset");
        static const int softness = Shader::PropertyToID("_GlowSoftness");
        static const int phase = Shader::PropertyToID("_AnimationOffset");
        static const int colorA = Shader::PropertyToID("_ColorA");
        static const int colorB = Shader::PropertyToID("_ColorB");
        static const int glow = Shader::PropertyToID("_GlowColor");
        static const int tint = Shader::PropertyToID("_Color");
        const RectTransform* rt = g->GetRectTransform();
        const Rect r = rt ? rt->GetRect() : Rect{};
        out.width = r.width * std::hypot(m.a, m.b);
        out.height = r.height * std::hypot(m.c, m.d);
        // Negative settings count as 0. At a height of 80 pixels, 0.05 becomes 4 pixels.
        const auto length = [&](int id) { return std::max(material.GetFloat(id), 0.0f) * out.height; };
        out.radius = length(radius);
        out.band = true;
        out.bandInset = length(inset);
        out.bandWidth = length(width);
        out.glowSoftness = length(softness);
        out.bandPhase = material.GetFloat(phase);
        out.colorA = material.GetColor(colorA);
        out.colorB = material.GetColor(colorB);
        out.glowColor = material.GetColor(glow);
        out.bandTint = material.GetColor(tint);
        out.fill = Color::Clear();
        out.borderColor = Color::Clear();
        // Reaches from the outline across inset, band and glow, with one pixel more: 2 + 4 + 6 + 1
        // = 13.
        out.border = out.bandInset + out.bandWidth + out.glowSoftness + 1;
        return true;
    }

    // Fills in what every item of a graphic shares; false when the graphic has nothing to draw.
    bool Describe(Item& item, Graphic* g) {
        // Callers must set `kind` and `mask` beforehand, since both go into the signature. When it
        // returns false, just the graphic, matrix and scale have been filled in.
        item.graphic = g;
        item.m = g->LocalToScreen();
        item.scale = item.m.Scale();
        // The batches are requested for the item's scale, and the painter later asks with the same
        // scale so that it gets matching ones. The call comes before MeshBuilds() is read below,
        // so that a rebuild it causes is counted.
        const std::vector<DrawBatch>& batches = g->Batches(item.scale);
        if (batches.empty()) return false;
        item.clip = _clips.back();
        item.rounded = RoundedOf(g, item.m, item.shape);
        // The pixels the vertices reach, with a pixel's margin for anti-aliased edges, bilinear reads and the
        // half-pixel snap of text.
        PixelRect bounds{_width, _height, 0, 0};
        // Whatever can change the item's pixels has to enter this hash. A value left out would
        // leave stale pixels on the screen, because an equal signature means that the area is not
        // repainted.
        DisplayHasher h;
        h.Add(static_cast<std::uint64_t>(item.kind));
        h.Add(g);
        h.Add(g->MeshBuilds());
        h.Add(item.m.a);
        h.Add(item.m.b);
        h.Add(item.m.c);
        h.Add(item.m.d);
        h.Add(item.m.tx);
        h.Add(item.m.ty);
        h.Add(item.clip);
        // Shifted by one so that no mask (-1) hashes as 0 and layer 0 as 1.
        h.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(item.mask + 1)));
        if (item.rounded) h.Add(item.shape);
        const float height = static_cast<float>(_height);
        // Reversed limits: the first vertex replaces them all, and with no vertices x0 stays above
        // x1, which the test below turns away.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const DrawBatch& batch : batches) {
            h.Add(batch.texture.get());
            // The pointer alone would miss new pixels drawn into the same texture object.
            h.Add(batch.texture ? batch.texture->Version() : 0);
            h.Add(static_cast<std::uint64_t>(batch.vertices.size()) << 32 | batch.indices.size());
            h.Add(static_cast<std::uint64_t>(batch.pixelSnap));
            for (const UIVertex& v : batch.vertices) {
                const Vector2 p = item.m.Apply(v.position);
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, height - p.y);
                y1 = std::max(y1, height - p.y);
            }
            // Just the end positions are hashed, which is cheap for long texts. A change to the
            // vertices between them, or to colours and texture coordinates, has to show through
            // MeshBuilds().
            if (!batch.vertices.empty()) {
                h.Add(batch.vertices.front().position.x);
                h.Add(batch.vertices.front().position.y);
                h.Add(batch.vertices.back().position.x);
                h.Add(batch.vertices.back().position.y);
            }
        }
        if (x0 <= x1 && y0 <= y1 && std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) &&
            std::isfinite(y1)) {
            // Converting a float beyond the range of int is undefined, so it is limited first; 1e8
            // leaves room for the margin.
            auto clampInt = [](float f) { return static_cast<int>(std::clamp(f, -1e8f, 1e8f)); };
            // Vertices from 10.3 to 20.6 give 9 to 23, with 23 exclusive. The far side gets 2 so
            // that a full pixel remains beyond the rounded-up edge.
            bounds = {clampInt(std::floor(x0)) - 1, clampInt(std::floor(y0)) - 1, clampInt(std::ceil(x1)) + 2,
                      clampInt(std::ceil(y1)) + 2};
        }
        item.bounds = bounds.Intersect(item.clip);
        // Gives all empty bounds one form, so reversed corners do not travel further.
        if (item.bounds.Empty()) item.bounds = {0, 0, 0, 0};
        item.signature = h.h;
        return true;
    }

    void AddDraw(Graphic* g, float alpha, int mask) {
        Color tint = g->CurrentTint();
        // Group alpha multiplies the graphic's own: 0.5 within a group at 0.5 gives 0.25. At zero
        // nothing is recorded, so a graphic that has faded out looks to the comparison like one
        // that was removed.
        tint.a *= alpha;
        if (tint.a <= 0) return;
        Item item;
        item.kind = ItemKind::Draw;
        item.tint = tint;
        item.mask = mask;
        if (!Describe(item, g)) return;
        // The tint is hashed on top of the shared signature because Describe also serves masks,
        // whose coverage does not use it.
        DisplayHasher h;
        h.Add(item.signature);
        h.Add(tint);
        item.signature = h.h;
        // Nothing shows outside the mask, so trimming here keeps the repainted rectangles small.
        // It indexes by layer and does not take the top of the stack, since a visible mask graphic
        // belongs to the parent's layer.
        if (item.mask >= 0) item.bounds = item.bounds.Intersect(_maskStack[static_cast<std::size_t>(item.mask)].bounds);
        if (item.bounds.Empty()) item.bounds = {0, 0, 0, 0};
        _items->push_back(item);
        stats.batchesDrawn += static_cast<int>(g->Batches(item.scale).size());
        ++stats.graphicsDrawn;
        // Counts recorded draws, so a graphic painted later gets a higher depth; one that was
        // skipped above takes no number.
        GraphicOrder::SetDepth(g, _depth++);
    }

    // Records the start of a layer and opens it for what follows. When the mask's shape changes,
    // its own signature differs, and its old and new bounds are repainted with the children in
    // them, even though the children's signatures are unchanged.
    void AddMask(Graphic* g) {
        Item item;
        item.kind = ItemKind::Mask;
        item.mask = CurrentMask();
        item.layer = item.mask + 1;
        // A mask without batches is still recorded and pushed: its children must be hidden, and
        // the layer numbers and the pop in Leave depend on it being there.
        if (!Describe(item, g)) {
            // Nothing to draw: the layer covers nothing.
            item.graphic = g;
            item.clip = _clips.back();
            item.bounds = {0, 0, 0, 0};
            DisplayHasher h;
            h.Add(g);
            h.Add(static_cast<std::uint64_t>(ItemKind::Mask));
            item.signature = h.h;
        }
        // The mask itself is pushed further down, so the top of the stack here is still its
        // parent.
        if (item.mask >= 0) item.bounds = item.bounds.Intersect(_maskStack.back().bounds);
        if (item.bounds.Empty()) item.bounds = {0, 0, 0, 0};
        _items->push_back(item);
        _maskStack.push_back({g, item.bounds});
    }

    // An open mask's graphic, for the closing item, and its bounds, for trimming what lies inside
    // it.
    struct OpenMask {
        Graphic* graphic;
        PixelRect bounds;
    };

    int _width = 0, _height = 0;
    std::vector<Item>* _items = nullptr;
    std::vector<PixelRect> _clips;
    std::vector<OpenMask> _maskStack;
    std::vector<NodeState> _nodes;
    int _depth = 0;
};

// Paints a display list over one rectangle of the surface (cleared to the background first); what it paints there
// is the same, pixel for pixel, whatever the rectangle.
class Painter {
public:
    std::uint64_t Redraw(Surface& surface, const std::vector<Item>& items, PixelRect region, Color32 background) {
        region = region.Intersect({0, 0, surface.width, surface.height});
        if (region.Empty()) return 0;
        // PixelsShaded() is a running total, so the difference is this call's share. The returned
        // figure adds the whole area of the region to it.
        const std::uint64_t before = PixelsShaded();
        Clear(surface, items, region, background);
        for (const Item& item : items) {
            switch (item.kind) {
                // Masks are handled even where they miss the region, so that their layer does not
                // keep coverage from earlier painting.
                case ItemKind::Mask:
                    PushMask(surface, item, region);
                    break;
                case ItemKind::Unmask:
                    // Nothing to undo: each draw names its layer by number, and the next mask at
                    // that depth starts the layer afresh.
                    break;
                case ItemKind::Draw:
                    Draw(surface, item, region);
                    break;
            }
        }
        return static_cast<std::uint64_t>(Area(region)) + (PixelsShaded() - before);
    }

private:
    // The pixels of `region` that some item will surely paint opaque, whatever lies under them (an upright quad of
    // one opaque colour without a mask, or the inside of an opaque rounded rectangle's fill), need no clearing:
    // what is drawn before them there is painted over. Rectangles in pixels, collected into _cores.
    void CollectCores(const std::vector<Item>& items, const PixelRect& region, float h) {
        _cores.clear();
        // Caps the work. Stopping early is harmless to the picture, as an area without a core is
        // simply cleared.
        constexpr std::size_t most = 256;
        for (const Item& item : items) {
            if (_cores.size() >= most) break;
            // Each condition rules out pixels that might let the background through: a mask, a
            // tint that is not fully opaque, a band, or a translucent fill.
            if (item.kind != ItemKind::Draw || item.mask >= 0 || item.tint.a != 1.0f) continue;
            if (item.rounded && (item.shape.band || item.shape.fill.a != 1.0f)) continue;
            const PixelRect clip = item.clip.Intersect(region);
            if (clip.Empty() || item.bounds.Intersect(region).Empty()) continue;
            for (const DrawBatch& batch : item.graphic->Batches(item.scale)) {
                const Texture2D* texture = batch.texture.get();
                // A texture is accepted only as a single pixel with alpha 255; a larger one would
                // have to be searched for transparent pixels.
                if (texture && (texture->Width() != 1 || texture->Height() != 1 || texture->DrawnPixels()[3] != 255)) {
                    continue;
                }
                if (batch.vertices.size() != 4 || batch.indices.size() != 6) continue;
                // The same preparation that Draw uses, so the core sits exactly where the quad
                // will be painted, pixel snap included.
                PrepareBatchVertices(batch, item.m, false, h, _vertices);
                if (_vertices.size() != 4) continue;
                float x0 = _vertices[0].x, x1 = x0, y0 = _vertices[0].y, y1 = y0;
                for (const RasterVertex& v : _vertices) {
                    x0 = std::min(x0, v.x);
                    x1 = std::max(x1, v.x);
                    y0 = std::min(y0, v.y);
                    y1 = std::max(y1, v.y);
                }
                // An upright rectangle, every corner a vertex, every vertex opaque.
                bool upright = x0 < x1 && y0 < y1;
                unsigned corners = 0;
                for (const RasterVertex& v : _vertices) {
                    upright = upright && (v.x == x0 || v.x == x1) && (v.y == y0 || v.y == y1) && v.color.a == 1.0f;
                    // One bit per corner: left top 1, right top 2, left bottom 4, right bottom 8.
                    // Together they make 15; two vertices on the same corner leave a bit unset and
                    // the quad is refused.
                    corners |= 1u << ((v.x == x1 ? 1 : 0) + (v.y == y1 ? 2 : 0));
                }
                if (!upright || corners != 15) continue;
                // Two triangles over the four corners.
                bool quad = true;
                for (std::size_t k = 0; k < 6; k += 3) {
                    const std::uint32_t a = batch.indices[k], b = batch.indices[k + 1], c = batch.indices[k + 2];
                    quad = quad && a < 4 && b < 4 && c < 4 && a != b && b != c && a != c;
                }
                if (!quad) continue;
                // Inset from the sides and from the top and bottom: a rectangle's pixel centres, or a rounded
                // rectangle's inside as a cross (clear of the corners either way).
                float insetX = 1.0f, insetY = 1.0f, crossX = 1.0f, crossY = 1.0f;
                if (item.rounded) {
                    // The shape spans the quad (its coordinates 0 and 1 at the sides), so well inside its border
                    // every pixel is the fill's.
                    const RoundedRect& r = item.shape;
                    // The size measured along the shape's axes must agree with the quad to within
                    // half a pixel; otherwise the insets below would be taken from the wrong
                    // outline.
                    bool spans = std::fabs(r.width - (x1 - x0)) <= 0.5f && std::fabs(r.height - (y1 - y0)) <= 0.5f;
                    const RasterVertex& first = _vertices[0];
                    for (const RasterVertex& v : _vertices) {
                        // s one of 0 and 1 on each side, t on the top and bottom, the other where the side differs.
                        spans = spans && (v.s == 0.0f || v.s == 1.0f) && (v.t == 0.0f || v.t == 1.0f) &&
                                ((v.x == first.x) == (v.s == first.s)) && ((v.y == first.y) == (v.t == first.t));
                    }
                    // Written as negated comparisons so that NaN is refused as well as negative
                    // values.
                    if (!spans || !(r.radius >= 0) || !(r.border >= 0)) continue;
                    // Where |px| <= hw - border - 3 and |py| <= hh - radius - border - 3 (or the other way round),
                    // the distance to the outline is at most -border - 3: the fill's.
                    insetX = crossY = std::max(r.border, 0.0f) + 3.0f;
                    // With radius 10 and border 2 the insets are 5 and 15. A quad of 100 by 60 at
                    // the origin then gives two cores, 5 to 95 by 15 to 45 and 15 to 85 by 5 to
                    // 55, which form the cross.
                    insetY = crossX = std::max(r.radius, 0.0f) + insetX;
                }
                auto toInt = [](float f) { return static_cast<int>(std::clamp(f, -1e8f, 1e8f)); };
                for (const auto& [ix, iy] : {std::pair{insetX, insetY}, std::pair{crossX, crossY}}) {
                    // Low sides round up and high sides down, so rounding can only shrink the
                    // core: a plain quad from 10.4 to 50.6 gives 12 to 49. The clip is applied as
                    // well, since the item paints nothing outside it.
                    const PixelRect core = PixelRect{toInt(std::ceil(x0 + ix)), toInt(std::ceil(y0 + iy)),
                                                     toInt(std::floor(x1 - ix)), toInt(std::floor(y1 - iy))}
                                               .Intersect(clip);
                    // Small cores would split the clearing into more strips than they save: 8 by 8
                    // is kept, 10 by 6 is dropped.
                    if (!core.Empty() && Area(core) >= 64) _cores.push_back(core);
                    // A plain rectangle uses one pair of insets; the second pair is the other arm
                    // of the cross.
                    if (!item.rounded) break;
                }
            }
        }
    }

    // Clears `region` to the background but for the cores, in bands of rows over which the same cores lie.
    void Clear(Surface& surface, const std::vector<Item>& items, const PixelRect& region, Color32 background) {
        CollectCores(items, region, static_cast<float>(surface.height));
        if (_cores.empty()) {
            FillRect(surface, region, background);
            return;
        }
        // Rows where the region or a core begins or ends. Between two neighbouring edges no core
        // starts or stops, so each core covers such a band completely or not at all. With region
        // rows 0 to 100 and a core on rows 20 to 60, the bands are 0 to 20, 20 to 60 and 60 to
        // 100.
        _edges.clear();
        _edges.push_back(region.y0);
        _edges.push_back(region.y1);
        for (const PixelRect& c : _cores) {
            _edges.push_back(c.y0);
            _edges.push_back(c.y1);
        }
        std::sort(_edges.begin(), _edges.end());
        // Without this, repeated edges would produce bands of no height.
        _edges.erase(std::unique(_edges.begin(), _edges.end()), _edges.end());
        for (std::size_t b = 0; b + 1 < _edges.size(); ++b) {
            const int y0 = _edges[b], y1 = _edges[b + 1];
            if (y0 < region.y0 || y1 > region.y1) continue;
            _spans.clear();
            for (const PixelRect& c : _cores) {
                if (c.y0 <= y0 && c.y1 >= y1) _spans.emplace_back(c.x0, c.x1);
            }
            std::sort(_spans.begin(), _spans.end());
            // Everything left of `x` is either cleared or covered by a core. For columns 0 to 200
            // and a core from 30 to 80, the band clears 0 to 30 and then 80 to 200.
            int x = region.x0;
            for (const auto& [from, to] : _spans) {
                if (from > x) FillRect(surface, {x, y0, std::min(from, region.x1), y1}, background);
                // The larger value matters when cores overlap: after 10 to 50, a span of 20 to 30
                // must not move `x` back to 30.
                x = std::max(x, to);
            }
            if (x < region.x1) FillRect(surface, {x, y0, region.x1, y1}, background);
        }
    }

    // Builds the surface vertices of one batch; false when nothing of it is on the surface.
    bool Prepare(const DrawBatch& batch, const Affine2D& m, bool opaqueColors, float h) {
        // The answer depends on the indices alone; triangles off the surface are left to the
        // paint's clip. `_vertices` is shared, so its contents last until the next batch is
        // prepared.
        PrepareBatchVertices(batch, m, opaqueColors, h, _vertices);
        return !batch.indices.empty();
    }

    // Null for -1, which a draw outside any mask carries, and for a layer that has not been
    // created.
    const CoverageMask* Layer(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < _masks.size() ? _masks[static_cast<std::size_t>(index)].get()
                                                                              : nullptr;
    }

    void Draw(Surface& surface, const Item& item, const PixelRect& region) {
        // Clipping to the region keeps a partial repaint from blending a translucent graphic a
        // second time onto pixels that were not cleared.
        const PixelRect clip = item.clip.Intersect(region);
        if (clip.Empty() || item.bounds.Intersect(region).Empty()) return;
        Paint paint;
        paint.tint = item.tint;
        paint.clip = clip;
        paint.mask = Layer(item.mask);
        if (item.rounded) paint.rounded = &item.shape;
        const float h = static_cast<float>(surface.height);
        for (const DrawBatch& batch : item.graphic->Batches(item.scale)) {
            if (!Prepare(batch, item.m, false, h)) continue;
            paint.texture = batch.texture.get();
            DrawTriangles(surface, _vertices, batch.indices, paint);
        }
    }

    // Draws the mask's shape into the coverage of its layer. Layers are created on first use and
    // kept for later masks and frames.
    void PushMask(Surface& surface, const Item& item, const PixelRect& region) {
        while (_masks.size() <= static_cast<std::size_t>(item.layer)) _masks.push_back(std::make_unique<CoverageMask>());
        CoverageMask& layer = *_masks[static_cast<std::size_t>(item.layer)];
        PixelRect bounds = item.bounds.Intersect(region);
        if (bounds.Empty()) bounds = {0, 0, 0, 0};
        // Runs even with empty bounds: the layer may hold coverage from an earlier mask of the
        // same depth, and the children would be drawn through it.
        BeginMask(layer, surface.width, surface.height, bounds);
        if (bounds.Empty()) return;
        Paint paint;
        paint.clip = bounds;
        // Drawing through the parent's layer folds its coverage into this one, so children need to
        // look at their innermost layer alone.
        paint.mask = Layer(item.mask);
        if (item.rounded) paint.rounded = &item.shape;
        const float h = static_cast<float>(surface.height);
        for (const DrawBatch& batch : item.graphic->Batches(item.scale)) {
            // White vertex colours keep the graphic's own colour and alpha from thinning the
            // coverage.
            if (!Prepare(batch, item.m, true, h)) continue;
            paint.texture = batch.texture.get();
            DrawTrianglesToMask(layer, _vertices, batch.indices, paint);
        }
    }

    std::vector<std::unique_ptr<CoverageMask>> _masks;
    std::vector<RasterVertex> _vertices;
    std::vector<PixelRect> _cores;
    std::vector<int> _edges;
    std::vector<std::pair<int, int>> _spans;
};

FrameStats Record(std::vector<Item>& items, int width, int height) {
    // Static so that the stacks keep their memory between frames.
    static Recorder recorder;
    recorder.Begin(width, height, items);
    for (Canvas* canvas : Canvas::InSortingOrder()) recorder.RecordCanvas(canvas);
    return recorder.stats;
}

// Merges rectangles that overlap or nearly touch; false when the result is better drawn as one whole frame.
bool MergeRects(std::vector<PixelRect>& rects, const PixelRect& screen) {
    // Two rectangles become one when their union wastes little.
    constexpr std::int64_t slack = 64 * 64;
    // Many changes (each pass below is quadratic): the one rectangle round them all.
    constexpr std::size_t many = 64;
    // Reducing to one rectangle first skips the merge loop's work; the area test at the end still
    // decides whether that rectangle is small enough.
    if (rects.size() > many) {
        PixelRect all{};
        for (const PixelRect& r : rects) all = Union(all, r);
        rects.assign(1, all);
    }
    bool merged = true;
    while (merged) {
        merged = false;
        // After each merge the scan starts over, because the grown rectangle may now be close to
        // ones already passed. Each merge removes a rectangle, so the loop ends.
        for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const PixelRect u = Union(rects[i], rects[j]);
                // The slack is 4096 pixels. Two squares of 100 by 100 with a gap of 10 have a
                // union of 21000, within 20000 + 4096, and are joined; with a gap of 50 the union
                // is 25000 and they stay apart.
                if (Area(u) <= Area(rects[i]) + Area(rects[j]) + slack) {
                    rects[i] = u;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    // Each remaining rectangle costs a pass over the whole item list, so more than 16 are replaced
    // by the one around them.
    if (rects.size() > 16) {
        PixelRect all{};
        for (const PixelRect& r : rects) all = Union(all, r);
        rects.assign(1, all);
    }
    std::int64_t total = 0;
    for (const PixelRect& r : rects) total += Area(r);
    // A partial repaint has to stay under 60 percent of the screen: of 1000 by 1000 pixels, 599999
    // pass and 600000 do not. Remaining overlaps count twice. An empty list passes, and nothing is
    // repainted.
    return total * 10 < Area(screen) * 6;
}

// The rectangles where the picture of `now` may differ from that of `before`; false when the lists differ in their
// order (a graphic moved among the others), which is redrawn whole.
bool Changes(const std::vector<Item>& before, const std::vector<Item>& now, std::vector<PixelRect>& out) {
    out.clear();
    auto add = [&](const PixelRect& r) {
        if (!r.Empty()) out.push_back(r);
    };
    // The common case, the same graphics in the same order, needs no lookup table.
    bool sameKeys = before.size() == now.size();
    for (std::size_t i = 0; sameKeys && i < now.size(); ++i) {
        sameKeys = before[i].kind == now[i].kind && before[i].graphic == now[i].graphic;
    }
    if (sameKeys) {
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (before[i].signature == now[i].signature) continue;
            // The old bounds are repainted to erase the graphic where it was, the new ones to show
            // it where it is now.
            add(before[i].bounds);
            add(now[i].bounds);
        }
        return true;
    }
    // Graphics shown or hidden: what is common to both lists must keep its order.
    struct KeyHash {
        // The kind is part of the key because one graphic can appear as a mask, as a draw and as
        // the end of the mask.
        std::size_t operator()(const std::pair<const Graphic*, int>& k) const {
            return std::hash<const void*>()(k.first) ^ static_cast<std::size_t>(k.second) * 0x9E3779B9u;
        }
    };
    std::unordered_map<std::pair<const Graphic*, int>, std::size_t, KeyHash> index;
    index.reserve(before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // A key that occurs twice could not be matched with certainty, so the frame is redrawn
        // whole.
        if (!index.emplace(std::make_pair(before[i].graphic, static_cast<int>(before[i].kind)), i).second) return false;
    }
    std::vector<bool> matched(before.size(), false);
    std::size_t last = 0;
    bool first = true;
    for (const Item& item : now) {
        const auto found = index.find({item.graphic, static_cast<int>(item.kind)});
        if (found == index.end()) {
            add(item.bounds);
            continue;
        }
        const std::size_t i = found->second;
        // Positions in the old list must rise. From A B C to A C they are 0 and 2, which is
        // accepted with B left over; from A B to B A they are 1 and 0, which is refused, because
        // overlapping graphics would stack differently.
        if (matched[i] || (!first && i < last)) return false;
        matched[i] = true;
        first = false;
        last = i;
        if (before[i].signature != item.signature) {
            add(before[i].bounds);
            add(item.bounds);
        }
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        // What is left unmatched was removed or hidden, and its old area has to be painted over.
        if (!matched[i]) add(before[i].bounds);
    }
    return true;
}

}  // namespace

FrameStats RecordDisplayList(std::vector<DisplayItem>& items, int width, int height) {
    return Record(items, width, height);
}

bool DisplayListChanges(const std::vector<DisplayItem>& before, const std::vector<DisplayItem>& now, int width,
                        int height, std::vector<PixelRect>& rects) {
    const PixelRect screen{0, 0, width, height};
    // The order matters: MergeRects works on the rectangles that Changes has just filled in, and
    // is skipped when the lists cannot be matched.
    if (!Changes(before, now, rects) || !MergeRects(rects, screen)) {
        rects.assign(1, screen);
        return false;
    }
    return true;
}

void PrepareBatchVertices(const DrawBatch& batch, const Affine2D& m, bool opaqueColors, float h,
                          std::vector<RasterVertex>& out) {
    out.resize(batch.vertices.size());
    // One shift for the whole batch, taken from its first vertex, so letters keep their distances
    // from each other. At height 100 a first vertex at (10.3, 20.4) lies at (10.3, 79.6) on the
    // surface and moves all vertices by -0.3 and +0.4. The shift is at most half a pixel, within
    // the margin of the recorded bounds.
    float snapX = 0, snapY = 0;
    if (batch.pixelSnap && !batch.vertices.empty()) {
        const Vector2 first = m.Apply(batch.vertices.front().position);
        snapX = std::round(first.x) - first.x;
        snapY = std::round(h - first.y) - (h - first.y);
    }
    for (std::size_t i = 0; i < batch.vertices.size(); ++i) {
        const UIVertex& v = batch.vertices[i];
        const Vector2 p = m.Apply(v.position);
        RasterVertex& r = out[i];
        r.x = p.x + snapX;
        r.y = h - p.y + snapY;
        r.color = opaqueColors ? Color::White() : ToColor(v.color);
        // The first coordinate pair reads the texture; the second gives the place within a rounded
        // shape, 0 and 1 at its sides.
        r.u = v.uv0.x;
        r.v = v.uv0.y;
        r.s = v.uv1.x;
        r.t = v.uv1.y;
    }
}

FrameStats DrawFrame(Surface& surface, Color32 background) {
    // At least one pixel each way, so the surface never has a size of zero.
    const int w = std::max(1, Screen::Width()), h = std::max(1, Screen::Height());
    if (surface.width != w || surface.height != h) surface.Resize(w, h);
    // The buffers (display list, mask layers, vertices) are kept from frame to frame.
    static std::vector<Item> items;
    static Painter painter;
    // The list is separate from those of a FrameDrawer, so drawing here does not disturb what the
    // drawer compares with.
    FrameStats stats = Record(items, w, h);
    stats.pixelsWritten = painter.Redraw(surface, items, {0, 0, w, h}, background);
    stats.redrawn.assign(1, {0, 0, w, h});
    stats.wholeFrame = true;
    return stats;
}

// `before` is the list that the surface currently shows and `now` the one being recorded. While
// `valid` is false, `before` must not be trusted to match the surface.
struct FrameDrawer::State {
    std::vector<Item> before, now;
    std::vector<PixelRect> rects;
    Painter painter;
    Color32 background{};
    bool valid = false;
};

// The constructor and destructor are defined here, where State is complete, because the unique_ptr
// needs that to destroy it.
FrameDrawer::FrameDrawer() : _state(std::make_unique<State>()) {}
FrameDrawer::~FrameDrawer() = default;

// Needed whenever something other than Draw has changed the surface's pixels; the next Draw then
// repaints everything.
void FrameDrawer::Invalidate() { _state->valid = false; }

// Pass the same surface each time. Another one of equal size would not be noticed, and its
// unchanged areas would keep whatever they held.
FrameStats FrameDrawer::Draw(Surface& surface, Color32 background) {
    State& s = *_state;
    const int w = std::max(1, Screen::Width()), h = std::max(1, Screen::Height());
    if (surface.width != w || surface.height != h) {
        surface.Resize(w, h);
        s.valid = false;
    }
    // Areas without changes still show the old background, so a new colour calls for a whole
    // repaint.
    if (!(background == s.background)) s.valid = false;
    FrameStats stats = Record(s.now, w, h);
    const PixelRect screen{0, 0, w, h};
    // Evaluated from left to right: the old list is not consulted unless it is valid, and merging
    // needs the rectangles from Changes.
    bool whole = !s.valid || !Changes(s.before, s.now, s.rects) || !MergeRects(s.rects, screen);
    if (whole) s.rects.assign(1, screen);
    // Each rectangle paints the full list clipped to itself. With no changes there are no
    // rectangles, and the surface is left alone.
    for (const PixelRect& r : s.rects) stats.pixelsWritten += s.painter.Redraw(surface, s.now, r, background);
    stats.redrawn = s.rects;
    stats.wholeFrame = whole;
    // Swapping keeps the memory of both lists; the older one is emptied when the next recording
    // begins.
    std::swap(s.before, s.now);
    s.background = background;
    s.valid = true;
    return stats;
}
FrameRenderer::FrameRenderer(Player& player) : _player(player) {}

FrameRenderer::~FrameRenderer() = default;

FrameRenderer& FrameRenderer::Of(Player& player) { return player.Extension<FrameRenderer>(); }

void FrameRenderer::Enable() {
    // A second call must not register another system, or each frame would be drawn twice. The
    // callback holds `this`, so the renderer has to outlive its registration.
    if (_system) return;
    _system = _player.AddSystem(FramePhase::Render, 0, [this] { RenderNow(); });
}

void FrameRenderer::RenderNow() {
    const Camera* camera = Camera::Main();
    // A changed camera colour, or a switch to the default when there is no main camera, reaches
    // Draw as a new background and leads to a whole repaint.
    _stats = _drawer.Draw(_surface, camera ? ToColor32(camera->BackgroundColor()) : BackgroundColor);
    ++_frames;
}

Texture2DPtr ScreenCapture::CaptureScreenshotAsTexture() {
    Player* player = Player::Current();
    if (!player) return nullptr;
    FrameRenderer& frame = FrameRenderer::Of(*player);
    // Not drawn at every frame (the window draws through its graphics renderer): drawn now.
    if (frame.FramesDrawn() == 0 || !frame.Enabled()) frame.RenderNow();
    // Read after the possible RenderNow above, which may resize the surface. With drawing enabled,
    // the picture is that of the last frame drawn.
    const Surface& s = frame.Frame();
    return Texture2D::FromRgba(s.width, s.height, s.rgba);
}

// Sets `error` itself when there is no player; problems while writing the picture are left to
// WritePng to report.
bool ScreenCapture::CaptureScreenshot(const std::string& path, std::string& error) {
    Texture2DPtr texture = CaptureScreenshotAsTexture();
    if (!texture) {
        error = "no player";
        return false;
    }
    return WritePng(path, texture->Width(), texture->Height(), texture->DrawnPixels(), error);
}

}  // namespace Engine::Render
