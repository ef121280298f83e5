/*
 * Places root canvases over the screen, works out their scale factors and decides the order in
 * which canvases draw. Property setters, enabling, reparenting and scaler changes lead to
 * Canvas::UpdateRoot(), which compares its inputs with those it last applied and rewrites the rect
 * only when they differ or the call is forced. Sorting looks at sorting roots, which are root
 * canvases and those that override sorting: layer value first, then order, then place in the
 * hierarchy. The canvas list and the layer tables live in the shared UI state.
 */
#include "Engine/Ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Engine/Runtime/Screen.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/Internal/ExactComponent.h"
#include "Engine/Ui/Internal/UiState.h"
#include "Engine/Ui/Layout.h"
#include "Engine/Ui/RectTransform.h"

namespace Engine {

namespace {

// A bitwise comparison: 0 and -0 count as different, which costs at most one extra placement,
// while an unchanged NaN counts as equal.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

bool ValidFactor(float f) { return std::isfinite(f) && f > 0; }

// Depth-first position of an object: scene rank (kept objects last), then sibling indices from the root.
bool DrawsBefore(const GameObject* a, const GameObject* b) {
    // Builds the scene rank followed by sibling indices from the root down. The climb collects
    // them leaf first, hence the reversal. The first root of a scene gives {0, 0} and its second
    // child {0, 0, 1}; a prefix compares as smaller, so a parent draws before its children.
    auto key = [](const GameObject* o, std::size_t* path, std::size_t& n) {
        n = 0;
        std::size_t reversed[64];
        std::size_t depth = 0;
        for (const GameObject* p = o; p && depth < 64; p = p->Parent()) reversed[depth++] = p->SiblingIndex();
        path[n++] = o->SceneName() == "DontDestroyOnLoad" ? 1 : 0;
        while (depth > 0) path[n++] = reversed[--depth];
    };
    std::size_t pa[65], pb[65], na = 0, nb = 0;
    key(a, pa, na);
    key(b, pb, nb);
    return std::lexicographical_compare(pa, pa + na, pb, pb + nb);
}

}  // namespace

// ---- sorting layers ----

int SortingLayer::Add(const std::string& name) {
    UiState* ui = UiState::Current();
    if (!ui) return 0;
    const auto found = std::find(ui->layerNames.begin(), ui->layerNames.end(), name);
    if (found != ui->layerNames.end()) return static_cast<int>(found - ui->layerNames.begin());
    // A layer's id is its index in layerNames, so names must not be removed or moved. layerOrder
    // holds the same ids in drawing order. Adding a name that exists returns its id and changes
    // neither list.
    ui->layerNames.push_back(name);
    const int id = static_cast<int>(ui->layerNames.size()) - 1;
    ui->layerOrder.push_back(id);
    return id;
}

int SortingLayer::IdOf(const std::string& name) {
    UiState* ui = UiState::Current();
    if (!ui) return 0;
    const auto found = std::find(ui->layerNames.begin(), ui->layerNames.end(), name);
    return found == ui->layerNames.end() ? 0 : static_cast<int>(found - ui->layerNames.begin());
}

int SortingLayer::ValueOf(int id) {
    UiState* ui = UiState::Current();
    if (!ui) return 0;
    const auto found = std::find(ui->layerOrder.begin(), ui->layerOrder.end(), id);
    // An unknown id sorts like layer 0. Id 0 must stay in layerOrder, or this call would repeat
    // without end.
    if (found == ui->layerOrder.end()) return ValueOf(0);
    // The value is the position in drawing order, not the id: with an order of {0, 2, 1}, id 2 has
    // the value 1.
    return static_cast<int>(found - ui->layerOrder.begin());
}

std::string SortingLayer::NameOf(int id) {
    UiState* ui = UiState::Current();
    if (!ui || id < 0 || id >= static_cast<int>(ui->layerNames.size())) return "Default";
    return ui->layerNames[static_cast<std::size_t>(id)];
}

std::vector<std::string> SortingLayer::Names() {
    std::vector<std::string> out;
    UiState* ui = UiState::Current();
    if (!ui) return {"Default"};
    for (int id : ui->layerOrder) out.push_back(ui->layerNames[static_cast<std::size_t>(id)]);
    return out;
}

// ---- canvas ----

void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    UpdateRoot(false);
}

Camera* Canvas::WorldCamera() const { return _worldCamera.Get(); }

void Canvas::SetWorldCamera(Camera* camera) {
    _worldCamera = camera;
    UpdateRoot(false);
}

void Canvas::SetPlaneDistance(float distance) {
    _planeDistance = distance;
    UpdateRoot(false);
}

float Canvas::ScaleFactor() const {
    const Canvas* root = this;
    for (const GameObject* o = GetGameObject() ? GetGameObject()->Parent() : nullptr; o; o = o->Parent()) {
        // The climb goes on past the first match, so the outermost enabled canvas wins and nested
        // canvases report its factor.
        if (const Canvas* c = UiDetail::FirstExact<Canvas>(o); c && c->Enabled()) root = c;
    }
    const GameObject* object = root->GetGameObject();
    if (const CanvasScaler* scaler = UiDetail::FirstExact<CanvasScaler>(object);
        scaler && scaler->Enabled()) {
        // An enabled scaler on the root takes precedence over the factor set by SetScaleFactor().
        return scaler->FactorFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    }
    return root->_scaleFactor;
}

void Canvas::SetScaleFactor(float factor) {
    if (!ValidFactor(factor)) return;
    _scaleFactor = factor;
    UpdateRoot(false);
}

std::string Canvas::SortingLayerName() const { return SortingLayer::NameOf(_sortingLayerId); }

// An unknown name selects layer 0, so a layer has to be added before it is assigned here.
void Canvas::SetSortingLayerName(const std::string& name) { _sortingLayerId = SortingLayer::IdOf(name); }

void Canvas::SetSortingOrder(int order) { _sortingOrder = std::clamp(order, -32768, 32767); }

int Canvas::EffectiveSortingLayerValue() const {
    // The search starts at this canvas's own object, so an enabled sorting root finds itself. Its
    // own layer is the fallback when nothing is found.
    const Canvas* root = SortingRootAbove(GetGameObject());
    return SortingLayer::ValueOf((root ? root : this)->_sortingLayerId);
}

int Canvas::EffectiveSortingOrder() const {
    const Canvas* root = SortingRootAbove(GetGameObject());
    return (root ? root : this)->_sortingOrder;
}

bool Canvas::IsRootCanvas() const {
    const GameObject* object = GetGameObject();
    for (const GameObject* o = object ? object->Parent() : nullptr; o; o = o->Parent()) {
        // Disabled canvases above do not count, so a nested canvas becomes a root when those over
        // it are disabled.
        if (const Canvas* c = UiDetail::FirstExact<Canvas>(o); c && c->Enabled()) return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (const GameObject* o = GetGameObject() ? GetGameObject()->Parent() : nullptr; o; o = o->Parent()) {
        if (Canvas* c = UiDetail::FirstExact<Canvas>(o); c && c->Enabled()) root = c;
    }
    return root;
}

bool Canvas::IsSortingRoot() const { return _overrideSorting || IsRootCanvas(); }

Canvas* Canvas::NearestAbove(const GameObject* node) {
    for (const GameObject* o = node; o; o = o->Parent()) {
        if (Canvas* c = UiDetail::FirstExact<Canvas>(o); c && c->Enabled()) return c;
    }
    return nullptr;
}

Canvas* Canvas::SortingRootAbove(const GameObject* node) {
    for (const GameObject* o = node; o; o = o->Parent()) {
        if (Canvas* c = UiDetail::FirstExact<Canvas>(o); c && c->Enabled() && c->IsSortingRoot()) return c;
    }
    return nullptr;
}

RectTransform* Canvas::GetRectTransform() const { return RectTransform::Of(GetGameObject()); }

std::vector<Canvas*> Canvas::All() {
    std::vector<Canvas*> out;
    if (UiState* ui = UiState::Current()) {
        for (Canvas* c : ui->canvases) {
            if (c->IsActiveAndEnabled()) out.push_back(c);
        }
    }
    return out;
}

bool Canvas::SortsBefore(const Canvas* a, const Canvas* b) {
    const int la = a->EffectiveSortingLayerValue(), lb = b->EffectiveSortingLayerValue();
    if (la != lb) return la < lb;
    // Both callers pass sorting roots, so the order is read from the canvas itself.
    if (a->_sortingOrder != b->_sortingOrder) return a->_sortingOrder < b->_sortingOrder;
    return DrawsBefore(a->GetGameObject(), b->GetGameObject());
}

std::vector<Canvas*> Canvas::InSortingOrder() {
    std::vector<Canvas*> out = All();
    // Nested canvases that do not override sorting draw as part of their sorting root and get no
    // entry of their own.
    std::erase_if(out, [](const Canvas* c) { return !c->IsSortingRoot(); });
    std::stable_sort(out.begin(), out.end(), SortsBefore);
    return out;
}

bool Canvas::DrawsBelow(const GameObject* a, const GameObject* b) {
    if (!a || !b || a == b) return false;
    const Canvas* rootA = SortingRootAbove(a);
    const Canvas* rootB = SortingRootAbove(b);
    if (rootA != rootB) {
        // An object under no enabled canvas draws below one that has a canvas.
        if (!rootA || !rootB) return !rootA;
        return SortsBefore(rootA, rootB);
    }
    return DrawsBefore(a, b);
}

void Canvas::ForceUpdateCanvases() {
    UiState* ui = UiState::Current();
    if (!ui) return;
    ui->UpdateCanvases(false);
    ui->RunLayout();
}

void Canvas::Awake() { RectTransform::Ensure(GetGameObject()); }

void Canvas::OnEnable() {
    if (UiState* ui = UiState::Current()) ui->canvases.push_back(this);
    // Forced, because the rect may have been changed while the canvas was disabled, and unchanged
    // inputs would hide that.
    UpdateRoot(true);
}

void Canvas::OnDisable() {
    if (UiState* ui = UiState::Existing()) EraseValue(ui->canvases, this);
}

// Forced, because a canvas that was nested for a while can become a root again with the same
// inputs as before but a different rect.
void Canvas::OnTransformParentChanged() { UpdateRoot(true); }

void Canvas::OnRectTransformDimensionsChange() { UpdateRoot(false); }

void Canvas::UpdateRoot(bool force) {
    GameObject* object = GetGameObject();
    // Only an active root is placed; a nested canvas keeps the rect its owner gave it.
    if (!object || !IsActiveAndEnabled() || !IsRootCanvas()) return;
    RectTransform* rect = RectTransform::Ensure(object);
    const int width = Screen::Width();
    const int height = Screen::Height();
    // A screen of no size (a minimised window) keeps the last placement.
    if (width <= 0 || height <= 0) return;
    float factor = ScaleFactor();
    if (!ValidFactor(factor)) factor = 1;
    const Camera* camera = nullptr;
    RenderMode mode = _renderMode;
    if (mode == RenderMode::ScreenSpaceCamera) {
        camera = WorldCamera() ? WorldCamera() : Camera::Main();
        // Without a camera the canvas is drawn over the screen.
        if (!camera) mode = RenderMode::ScreenSpaceOverlay;
    }
    Applied next;
    next.width = width;
    next.height = height;
    next.factor = factor;
    next.mode = mode;
    next.camera = camera;
    if (camera) {
        // The camera's pose and size are among the inputs, so a canvas follows a camera that moves
        // or zooms at the next unforced call.
        next.cameraPose = camera->GetGameObject()->LocalToWorldMatrix();
        next.cameraSize = camera->OrthographicSize();
    }
    next.planeDistance = _planeDistance;
    // The parent's pose counts as well, since the canvas is held at a world position and has to be
    // placed again when its parent moves.
    if (object->Parent()) next.parentPose = object->Parent()->LocalToWorldMatrix();
    if (!force && next.width == _applied.width && next.height == _applied.height && next.factor == _applied.factor &&
        next.mode == _applied.mode && next.camera == _applied.camera &&
        SameMatrix(next.cameraPose, _applied.cameraPose) && next.cameraSize == _applied.cameraSize &&
        next.planeDistance == _applied.planeDistance && SameMatrix(next.parentPose, _applied.parentPose)) {
        return;
    }
    // Stored before the rect is written, so that a call coming back through
    // OnRectTransformDimensionsChange() finds equal inputs and returns instead of recursing.
    _applied = next;
    // A world-space canvas keeps its own placement. The mode has been recorded by now, so a later
    // switch to a screen mode is seen as a change.
    if (mode == RenderMode::WorldSpace) return;

    // With both anchors in one corner the size delta is the full size, whatever the parent's size,
    // and the centred pivot lets the position be the centre of the view.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0.5f, 0.5f});
    // On 750 x 1624 with factor 2 the canvas is 375 x 812 units. As an overlay it is scaled by 2
    // and centred at (375, 812).
    rect->SetSizeDelta({static_cast<float>(width) / factor, static_cast<float>(height) / factor});
    Vector3 position{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f, 0};
    Quaternion rotation{};
    float scale = factor;
    if (camera) {
        const GameObject* eye = camera->GetGameObject();
        rotation = eye->WorldRotation();
        position = eye->WorldPosition() + Rotation::Rotate(rotation, {0, 0, _planeDistance});
        // Turns pixels per canvas unit into world units per canvas unit. With factor 2 and 162.4
        // pixels per unit the scale is 1 / 81.2, so 812 canvas units span the 10 world units of
        // the view.
        scale = factor / camera->PixelsPerUnit();
    }
    const Vector3 parentScale = object->Parent() ? object->Parent()->LossyScale() : Vector3{1, 1, 1};
    // Dividing by the parent's scale makes the world scale come out as intended: a scale of 2
    // under a parent scaled by 4 needs a local 0.5. A parent scale of zero is left out of the
    // division.
    auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    object->SetWorldRotation(rotation);
    object->GetTransform().localScale = {divide(scale, parentScale.x), divide(scale, parentScale.y),
                                         divide(scale, parentScale.z)};
    rect->SetPosition(position);
}

// ---- scaler ----

void CanvasScaler::SetScaleMode(ScaleMode mode) {
    _mode = mode;
    Changed();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    _match = mode;
    Changed();
}

void CanvasScaler::SetReferenceResolution(Vector2 reference) {
    // Each axis is taken on its own, and a value that is not positive leaves the old one, which
    // keeps the divisors in FactorFor() above zero.
    if (reference.x > 0) _reference.x = reference.x;
    if (reference.y > 0) _reference.y = reference.y;
    Changed();
}

void CanvasScaler::SetMatchWidthOrHeight(float weight) {
    // Clamping would not remove a NaN, so it is turned away first.
    if (std::isnan(weight)) return;
    _matchWeight = std::clamp(weight, 0.0f, 1.0f);
    Changed();
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
    if (!ValidFactor(factor)) return;
    _constant = factor;
    Changed();
}

float CanvasScaler::FactorFor(float width, float height) const {
    float factor = _constant;
    if (_mode == ScaleMode::ScaleWithScreenSize) {
        const float rx = width / _reference.x;
        const float ry = height / _reference.y;
        switch (_match) {
            case ScreenMatchMode::Expand: factor = std::min(rx, ry); break;
            case ScreenMatchMode::Shrink: factor = std::max(rx, ry); break;
            case ScreenMatchMode::MatchWidthOrHeight:
                // Blends in log space, so doubling one axis and halving the other cancel out at
                // weight 0.5. With ratios 2 and 1, Expand gives 1, Shrink gives 2 and this gives
                // about 1.41 at weight 0.5. Weight 0 follows the width, 1 the height.
                factor = std::exp2(std::log2(rx) + (std::log2(ry) - std::log2(rx)) * _matchWeight);
                break;
        }
    }
    // A screen of no size gives zero or NaN above and ends as 1, so callers can divide by the
    // result.
    return ValidFactor(factor) ? factor : 1.0f;
}

float CanvasScaler::ReferenceFactor(float width, float height) {
    // Uses the fixed reference size, not a scaler's settings. Camera::OrthographicSize() depends
    // on this, so changing a scaler resizes its canvas but not the camera's view.
    const float factor = std::min(width / ReferenceWidth, height / ReferenceHeight);
    return ValidFactor(factor) ? factor : 1.0f;
}

void CanvasScaler::Changed() {
    // Only a canvas on the same object is refreshed, and UpdateRoot() ignores it unless it is an
    // active root.
    if (Canvas* canvas = UiDetail::FirstExact<Canvas>(GetGameObject())) canvas->UpdateRoot(false);
}

}  // namespace Engine
