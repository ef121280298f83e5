#include "Engine/Render/DrawPass.h"

#include <algorithm>
#include <cmath>
#include <memory>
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

PixelRect ToPixels(const Rect& screen, int surfaceHeight) {
    // Screen y up to surface y down; a pixel is inside when its centre is.
    const float top = static_cast<float>(surfaceHeight) - screen.yMax();
    const float bottom = static_cast<float>(surfaceHeight) - screen.y;
    return {static_cast<int>(std::ceil(screen.x - 0.5f)), static_cast<int>(std::ceil(top - 0.5f)),
            static_cast<int>(std::ceil(screen.xMax() - 0.5f)), static_cast<int>(std::ceil(bottom - 0.5f))};
}

class Pass {
public:
    void Begin(Surface& surface) {
        _surface = &surface;
        stats = {};
        _depth = 0;
    }

    void DrawCanvas(Canvas* canvas) {
        _clips.assign(1, {0, 0, _surface->width, _surface->height});
        _maskDepth = 0;
        _nodes.clear();
        GraphicOrder::Walk(
            canvas, [&](GameObject* node, float alpha) { return Enter(node, alpha); },
            [&](GameObject* node) { Leave(node); });
    }

    FrameStats stats;

private:
    struct NodeState {
        bool clip = false;
        bool mask = false;
    };

    const CoverageMask* CurrentMask() const { return _maskDepth ? _masks[_maskDepth - 1].get() : nullptr; }

    bool Enter(GameObject* node, float alpha) {
        if (alpha <= 0) {
            ++stats.subtreesSkipped;
            return false;
        }
        NodeState state;
        if (const RectMask2D* rm = node->GetComponent<RectMask2D>(); rm && rm->Enabled()) {
            _clips.push_back(_clips.back().Intersect(ToPixels(rm->ScreenClipRect(), _surface->height)));
            state.clip = true;
        }
        const Mask* mask = node->GetComponent<Mask>();
        Graphic* maskGraphic = mask && mask->MaskEnabled() ? mask->GetMaskGraphic() : nullptr;
        for (Graphic* g : node->GetComponents<Graphic>()) {
            if (!g->Enabled()) continue;
            if (g == maskGraphic) {
                PushMask(g);
                state.mask = true;
                ++stats.masks;
                // The shape is drawn within the mask of its own parents, not within itself.
                if (mask->ShowMaskGraphic()) Draw(g, alpha, _maskDepth > 1 ? _masks[_maskDepth - 2].get() : nullptr);
            } else {
                Draw(g, alpha, CurrentMask());
            }
        }
        _nodes.push_back(state);
        return true;
    }

    void Leave(GameObject*) {
        const NodeState state = _nodes.back();
        _nodes.pop_back();
        if (state.clip) _clips.pop_back();
        if (state.mask) --_maskDepth;
    }

    // Builds the surface vertices of one batch; false when nothing of it is on the surface.
    bool Prepare(const DrawBatch& batch, const Affine2D& m, bool opaqueColors) {
        _vertices.resize(batch.vertices.size());
        const float h = static_cast<float>(_surface->height);
        float snapX = 0, snapY = 0;
        if (batch.pixelSnap && !batch.vertices.empty()) {
            const Vector2 first = m.Apply(batch.vertices.front().position);
            snapX = std::round(first.x) - first.x;
            snapY = std::round(h - first.y) - (h - first.y);
        }
        for (std::size_t i = 0; i < batch.vertices.size(); ++i) {
            const UIVertex& v = batch.vertices[i];
            const Vector2 p = m.Apply(v.position);
            RasterVertex& r = _vertices[i];
            r.x = p.x + snapX;
            r.y = h - p.y + snapY;
            r.color = ToColor(v.color);
            if (opaqueColors) r.color = Color::White();
            r.u = v.uv0.x;
            r.v = v.uv0.y;
            r.s = v.uv1.x;
            r.t = v.uv1.y;
        }
        return !batch.indices.empty();
    }

    // The rounded-rectangle parameters when the graphic's material asks for them.
    bool RoundedOf(Graphic* g, const Affine2D& m) {
        const MaterialPtr& material = g->GetMaterial();
        if (!material->GetShader()->IsRoundedRect()) return false;
        static const int radius = Shader::PropertyToID("_CornerRadius");
        static const int border = Shader::PropertyToID("_BorderWidth");
        static const int fill = Shader::PropertyToID("_FillColor");
        static const int borderColor = Shader::PropertyToID("_BorderColor");
        const RectTransform* rt = g->GetRectTransform();
        const Rect r = rt ? rt->GetRect() : Rect{};
        // The rectangle measured in pixels along its own axes.
        _rounded.width = r.width * std::hypot(m.a, m.b);
        _rounded.height = r.height * std::hypot(m.c, m.d);
        const float shorter = std::min(_rounded.width, _rounded.height);
        _rounded.radius = material->GetFloat(radius) * shorter;
        _rounded.border = material->GetFloat(border) * shorter;
        _rounded.fill = material->GetColor(fill);
        _rounded.borderColor = material->GetColor(borderColor);
        return true;
    }

    void Draw(Graphic* g, float alpha, const CoverageMask* mask) {
        Color tint = g->CurrentTint();
        tint.a *= alpha;
        if (tint.a <= 0) return;
        const Affine2D m = g->LocalToScreen();
        const std::vector<DrawBatch>& batches = g->Batches(m.Scale());
        if (batches.empty()) return;
        Paint paint;
        paint.tint = tint;
        paint.clip = _clips.back();
        paint.mask = mask;
        if (RoundedOf(g, m)) paint.rounded = &_rounded;
        for (const DrawBatch& batch : batches) {
            if (!Prepare(batch, m, false)) continue;
            paint.texture = batch.texture.get();
            DrawTriangles(*_surface, _vertices, batch.indices, paint);
            ++stats.batchesDrawn;
        }
        ++stats.graphicsDrawn;
        GraphicOrder::SetDepth(g, _depth++);
    }

    void PushMask(Graphic* g) {
        const CoverageMask* parent = CurrentMask();
        if (_masks.size() <= _maskDepth) _masks.push_back(std::make_unique<CoverageMask>());
        CoverageMask& layer = *_masks[_maskDepth];
        const Affine2D m = g->LocalToScreen();
        const std::vector<DrawBatch>& batches = g->Batches(m.Scale());
        // The layer covers what the shape covers, within the clip and the parent mask.
        PixelRect bounds{_surface->width, _surface->height, 0, 0};
        const float h = static_cast<float>(_surface->height);
        for (const DrawBatch& batch : batches) {
            for (const UIVertex& v : batch.vertices) {
                const Vector2 p = m.Apply(v.position);
                bounds.x0 = std::min(bounds.x0, static_cast<int>(std::floor(p.x)));
                bounds.x1 = std::max(bounds.x1, static_cast<int>(std::ceil(p.x)) + 1);
                bounds.y0 = std::min(bounds.y0, static_cast<int>(std::floor(h - p.y)));
                bounds.y1 = std::max(bounds.y1, static_cast<int>(std::ceil(h - p.y)) + 1);
            }
        }
        bounds = bounds.Intersect(_clips.back());
        if (parent) bounds = bounds.Intersect(parent->bounds);
        if (bounds.Empty()) bounds = {0, 0, 0, 0};
        BeginMask(layer, _surface->width, _surface->height, bounds);
        Paint paint;
        paint.clip = bounds;
        paint.mask = parent;
        if (RoundedOf(g, m)) paint.rounded = &_rounded;
        for (const DrawBatch& batch : batches) {
            if (!Prepare(batch, m, true)) continue;
            paint.texture = batch.texture.get();
            DrawTrianglesToMask(layer, _vertices, batch.indices, paint);
        }
        ++_maskDepth;
    }

    Surface* _surface = nullptr;
    std::vector<PixelRect> _clips;
    std::vector<std::unique_ptr<CoverageMask>> _masks;
    std::size_t _maskDepth = 0;
    std::vector<NodeState> _nodes;
    std::vector<RasterVertex> _vertices;
    RoundedRect _rounded;
    int _depth = 0;
};

}  // namespace

FrameStats DrawFrame(Surface& surface, Color32 background) {
    const int w = std::max(1, Screen::Width()), h = std::max(1, Screen::Height());
    if (surface.width != w || surface.height != h) surface.Resize(w, h);
    surface.Clear(background);
    // The pass keeps its buffers (mask layers, vertices) from frame to frame.
    static Pass pass;
    pass.Begin(surface);
    for (Canvas* canvas : Canvas::InSortingOrder()) pass.DrawCanvas(canvas);
    return pass.stats;
}

FrameRenderer::FrameRenderer(Player& player) : _player(player) {}

FrameRenderer::~FrameRenderer() = default;

FrameRenderer& FrameRenderer::Of(Player& player) { return player.Extension<FrameRenderer>(); }

void FrameRenderer::Enable() {
    if (_system) return;
    _system = _player.AddSystem(FramePhase::Render, 0, [this] { RenderNow(); });
}

void FrameRenderer::RenderNow() {
    const Camera* camera = Camera::Main();
    _stats = DrawFrame(_surface, camera ? ToColor32(camera->BackgroundColor()) : BackgroundColor);
    ++_frames;
}

Texture2DPtr ScreenCapture::CaptureScreenshotAsTexture() {
    Player* player = Player::Current();
    if (!player) return nullptr;
    FrameRenderer& frame = FrameRenderer::Of(*player);
    if (frame.FramesDrawn() == 0) frame.RenderNow();
    const Surface& s = frame.Frame();
    return Texture2D::FromRgba(s.width, s.height, s.rgba);
}

bool ScreenCapture::CaptureScreenshot(const std::string& path, std::string& error) {
    Texture2DPtr texture = CaptureScreenshotAsTexture();
    if (!texture) {
        error = "no player";
        return false;
    }
    return WritePng(path, texture->Width(), texture->Height(), texture->DrawnPixels(), error);
}

}  // namespace Engine::Render
