/*
 * Carries what graphics have in common: colour and fades, the map to screen pixels, the hit test,
 * the cached mesh and the draw order. Batches rebuilds the mesh through OnPopulateMesh and the
 * modifiers only when something it depends on has changed. GraphicsInDrawOrder walks the canvases
 * and numbers the graphics, and an open GraphicListingPass keeps that listing for several
 * raycasters to share.
 */
#include "Engine/Graphics/Graphic.h"

#include <algorithm>

#include "Engine/Graphics/DrawOrderListing.h"
#include "Engine/Graphics/Mask.h"
#include "Engine/Graphics/RectMask2D.h"
#include "Engine/Runtime/ComponentCast.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Internal/ExactComponent.h"
#include "Engine/Ui/RectTransform.h"

namespace Engine {

namespace {
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

double FadeClock(bool unscaled) { return unscaled ? Time::UnscaledTime() : Time::ScaledTime(); }

// f(T*) for each of the node's components that is a T and not marked for destroy, in order: ForEachComponent<T>
// with the type test answered once per component type, as the walks below test every node of every canvas.
template <class T, class F>
void EachOf(const GameObject* node, F&& f) {
    node->ForEachComponent<Component>([&f](Component* c) {
        if (T* t = ComponentCast<T>(c)) f(t);
    });
}
}  // namespace

void Graphic::SetColor(Color color) {
    // Setting the same colour every frame costs no mesh rebuild.
    if (color == _color) return;
    _color = color;
    SetVerticesDirty();
}

void Graphic::SetAlpha(float alpha) {
    Color c = _color;
    c.a = alpha;
    SetColor(c);
}

const MaterialPtr& Graphic::GetMaterial() const { return _material ? _material : Material::DefaultUI(); }

void Graphic::SetMaterial(MaterialPtr material) {
    _material = std::move(material);
    SetMaterialDirty();
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    // The fade starts from the tint shown now, so one that interrupts another does not jump: an
    // alpha fade from 1 to 0 cut off halfway goes on from 0.5. Channels left out get the same
    // start and end, which also stops a fade already running on them.
    const Color now = CurrentTint();
    Color to = now;
    if (useRGB) {
        to.r = target.r;
        to.g = target.g;
        to.b = target.b;
    }
    if (useAlpha) to.a = target.a;
    _fade = {now, to, FadeClock(ignoreTimeScale), std::max(0.0f, duration), ignoreTimeScale};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor({1, 1, 1, alpha}, duration, ignoreTimeScale, true, false);
}

Color Graphic::CurrentTint() const {
    // A zero duration shows the target at once and keeps the division below from dividing by zero.
    if (_fade.duration <= 0) return _fade.to;
    // The time must come from the clock that gave the start, hence the flag stored in the fade.
    // With start 10, duration 2 and the clock at 11, t is 0.5.
    const float t = static_cast<float>((FadeClock(_fade.unscaled) - _fade.start) / _fade.duration);
    return t >= 1 ? _fade.to : Lerp(_fade.from, _fade.to, std::max(0.0f, t));
}

RectTransform* Graphic::GetRectTransform() const { return RectTransform::Of(GetGameObject()); }

Canvas* Graphic::GetCanvas() const { return Canvas::NearestAbove(GetGameObject()); }

Rect Graphic::CurrentRect() const {
    const RectTransform* rt = GetRectTransform();
    return rt ? rt->GetRect() : Rect{};
}

// An affine map is fixed by where the origin and the two unit axis points land, so only those
// three are projected. If they land on (100, 50), (102, 50) and (100, 52), the map scales by 2 and
// shifts by (100, 50). Under an overlay canvas, or without a camera, world coordinates serve as
// pixels; a node without a RectTransform gets the identity.
Affine2D RectToScreen(const GameObject* node) {
    const RectTransform* rt = RectTransform::Of(node);
    if (!rt) return {};
    const Matrix4x4 m = rt->LocalToWorldMatrix();
    Vector3 o = m.MultiplyPoint({0, 0, 0});
    Vector3 x = m.MultiplyPoint({1, 0, 0});
    Vector3 y = m.MultiplyPoint({0, 1, 0});
    Canvas* canvas = Canvas::NearestAbove(node);
    const Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    if (root && root->GetRenderMode() != RenderMode::ScreenSpaceOverlay) {
        const Camera* camera = root->WorldCamera() ? root->WorldCamera() : Camera::Main();
        if (camera) {
            o = camera->WorldToScreenPoint(o);
            x = camera->WorldToScreenPoint(x);
            y = camera->WorldToScreenPoint(y);
        }
    }
    return Affine2D::FromPoints({o.x, o.y}, {x.x, x.y}, {y.x, y.y});
}

Affine2D Graphic::LocalToScreen() const { return RectToScreen(GetGameObject()); }

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return false;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, eventCamera, local)) return false;
    const Rect r = rt->GetRect();
    const Vector4 p = _raycastPadding;
    // Padding x, y, z and w shrink the left, bottom, right and top sides, and a point right on an
    // edge still hits. With a left edge at 0 and p.x = 10, local x 9 misses and 10 hits.
    if (local.x < r.x + p.x || local.x > r.xMax() - p.z || local.y < r.y + p.y || local.y > r.yMax() - p.w) {
        return false;
    }
    // The walk starts at the graphic's own object, so a mask there counts as well, and it goes up
    // to the root without stopping at canvases.
    for (const GameObject* node = GetGameObject(); node; node = node->Parent()) {
        if (!node->ActiveInHierarchy()) return false;
        if (const Mask* mask = node->GetComponent<Mask>(); mask && mask->Enabled()) {
            if (!mask->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        if (const RectMask2D* clip = node->GetComponent<RectMask2D>(); clip && clip->Enabled()) {
            if (!clip->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
    }
    return true;
}

const std::vector<DrawBatch>& Graphic::Batches(float pixelScale) {
    const Rect rect = CurrentRect();
    // The rectangle and scale are compared here, so a resize rebuilds the mesh even if nobody
    // marked it dirty. The returned reference shows the new content after a later rebuild.
    if (_meshDirty || !(rect == _builtRect) || pixelScale != _builtScale) {
        _batches.clear();
        BuildBatches(_batches, rect, pixelScale);
        _builtRect = rect;
        _builtScale = pixelScale;
        _meshDirty = false;
        ++_meshBuilds;
    }
    return _batches;
}

void Graphic::OnPopulateMesh(VertexHelper& vh, Rect rect, float) {
    const Color32 c = ToColor32(_color);
    // Corners run from bottom left through top left and top right to bottom right, with texture
    // coordinates from 0 to 1 across the rectangle.
    const UIVertex quad[4] = {
        {{rect.x, rect.y}, c, {0, 0}, {0, 0}},
        {{rect.x, rect.yMax()}, c, {0, 1}, {0, 1}},
        {{rect.xMax(), rect.yMax()}, c, {1, 1}, {1, 1}},
        {{rect.xMax(), rect.y}, c, {1, 0}, {1, 0}},
    };
    vh.AddUIVertexQuad(quad);
}

void Graphic::ApplyModifiers(VertexHelper& vh) const {
    // Modifiers run in component order, each on the mesh the one before it left, so reordering
    // components can change the result.
    for (Component* c : GetGameObject()->AllComponents()) {
        if (auto* modifier = dynamic_cast<IMeshModifier*>(c); modifier && c->Enabled()) modifier->ModifyMesh(vh);
    }
}

void Graphic::BuildBatches(std::vector<DrawBatch>& out, Rect rect, float pixelScale) {
    VertexHelper vh;
    OnPopulateMesh(vh, rect, pixelScale);
    ApplyModifiers(vh);
    // A mesh without indices adds no batch, so the graphic draws nothing.
    if (vh.CurrentIndexCount() == 0) return;
    DrawBatch batch;
    batch.texture = MainTexture();
    // White leaves the vertex colours as they are.
    if (!batch.texture) batch.texture = Texture2D::WhiteTexture();
    batch.vertices = vh.Vertices();
    batch.indices = vh.Indices();
    out.push_back(std::move(batch));
}

// Parents are entered before their children and left after them. When enter returns false, the
// node's children and its leave call are both skipped, so enter must not count on leave to undo
// its work in that case.
void GraphicOrder::Walk(Canvas* root, const std::function<bool(GameObject*, float)>& enter,
                        const std::function<void(GameObject*)>& leave) {
    GameObject* top = root ? root->GetGameObject() : nullptr;
    if (!top || !top->ActiveInHierarchy()) return;
    // The groups above the sorting root count too.
    const float above = top->Parent() ? CanvasGroup::EffectiveFor(top->Parent()).alpha : 1.0f;
    struct Step {
        static void Visit(GameObject* node, GameObject* top, float alpha,
                          const std::function<bool(GameObject*, float)>& enter,
                          const std::function<void(GameObject*)>& leave) {
            if (!node->ActiveSelf()) return;
            // Canvas and CanvasGroup are final: their components are found by the exact type, the cheapest test.
            if (node != top) {
                const Canvas* canvas = UiDetail::FirstExact<Canvas>(node);
                // A nested sorting root is skipped with all below it, as it is drawn in a walk of
                // its own. The top node is exempt, or the walk would end at once.
                if (canvas && canvas->Enabled() && canvas->IsSortingRoot()) return;
            }
            UiDetail::ForEachExact<CanvasGroup>(node, [&alpha](const CanvasGroup* g) {
                if (!g->Enabled()) return;
                // Alpha is passed by value, so a group affects its own subtree and not its
                // siblings. A group of 0.5 inside another of 0.5 gives 0.25; one of 0.8 that
                // ignores its parents gives 0.8.
                alpha = g->IgnoreParentGroups() ? g->Alpha() : alpha * g->Alpha();
            });
            if (!enter(node, alpha)) return;
            for (std::size_t i = 0; i < node->ChildCount(); ++i) Visit(node->GetChild(i), top, alpha, enter, leave);
            leave(node);
        }
    };
    Step::Visit(top, top, above, enter, leave);
}

std::vector<Graphic*> Graphic::GraphicsInDrawOrder() {
    std::vector<Graphic*> out;
    for (Canvas* canvas : Canvas::InSortingOrder()) {
        GraphicOrder::Walk(
            canvas,
            [&](GameObject* node, float) {
                EachOf<Graphic>(node, [&out](Graphic* g) {
                    if (!g->Enabled()) return;
                    // Depth counts on across canvases: if the first canvas has two graphics, they
                    // get 0 and 1 and the next canvas starts at 2.
                    g->_depth = static_cast<int>(out.size());
                    out.push_back(g);
                });
                return true;
            },
            [](GameObject*) {});
    }
    return out;
}

namespace {
struct SharedListing {
    int open = 0;
    std::uint64_t id = 0;
    // Grows with each outermost pass and is not reset, so a table kept under an old id is not
    // mistaken for one of the current pass.
    std::uint64_t lastId = 0;
    bool listed = false;
    std::vector<Graphic*> graphics;
};
SharedListing& Shared() {
    static SharedListing shared;
    return shared;
}
}  // namespace

GraphicListingPass::GraphicListingPass() {
    SharedListing& s = Shared();
    // An inner pass keeps the outer one's id and listing.
    if (s.open++ > 0) return;
    s.id = ++s.lastId;
    s.listed = false;
}

GraphicListingPass::~GraphicListingPass() {
    SharedListing& s = Shared();
    if (--s.open > 0) return;
    s.id = 0;
    s.listed = false;
    // The listing holds plain pointers, which may dangle once objects can change again.
    s.graphics.clear();
}

const std::vector<Graphic*>& SharedGraphicsInDrawOrder() {
    SharedListing& s = Shared();
    if (s.open == 0 || !s.listed) {
        s.graphics = Graphic::GraphicsInDrawOrder();
        // Outside a pass this stays false, so the next call lists again into the same vector and
        // overwrites what the earlier caller was given.
        s.listed = s.open > 0;
    }
    return s.graphics;
}

std::uint64_t GraphicListingPassId() { return Shared().id; }

}  // namespace Engine
