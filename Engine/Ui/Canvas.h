#pragma once
// Canvases: the roots of UI drawing. A root canvas (one with no enabled canvas above it) gives its rect transform the
// screen's size in canvas units (pixels / scale factor) and places it in the world:
//   ScreenSpaceOverlay  world units are screen pixels, the canvas centred on the screen, scaled by the scale factor;
//   ScreenSpaceCamera   the canvas fills the view of its world camera (the main camera when none is set) at
//                       planeDistance in front of it; with the standard camera 81.2 canvas units make one world unit
//                       (see UiUnits in Camera.h);
//   WorldSpace          the canvas keeps its own rect transform and pose.
// A canvas below another is nested: it takes its parent's scale factor and, unless it overrides sorting, its sorting
// layer and order. The scale factor comes from a CanvasScaler on the root canvas when there is one, else from
// SetScaleFactor (1 by default).
//
// Draw order: `Canvas::InSortingOrder()` lists the sorting roots (root canvases and nested canvases that override
// sorting) by sorting layer value, then sorting order, then hierarchy order. Each draws its subtree depth first in
// sibling order and skips the subtrees of nested sorting roots, which draw in their own place in the list. Nested
// canvases that do not override sorting draw inline with their parent.
//
// Screen size, scaler and root placement are applied by `ForceUpdateCanvases()` and by the layout pass each frame
// (only when something they depend on changed).

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Pose.h"

namespace Engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// Named sorting layers of the current player, in drawing order. "Default" is always there, with value 0 and id 0;
// layers added later draw above it in the order added.
class SortingLayer {
public:
    // Adds a layer (or returns the id of the existing one of that name). Ids are stable; values follow the order.
    static int Add(const std::string& name);
    // The id of a layer, or 0 (Default) for an unknown name.
    static int IdOf(const std::string& name);
    // The drawing value of a layer id; an unknown id draws as Default.
    static int ValueOf(int id);
    static std::string NameOf(int id);
    static std::vector<std::string> Names();
};

class Canvas final : public Component {
public:
    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    // The camera of a ScreenSpaceCamera canvas (null: the main camera).
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance);

    // The root canvas's factor (a nested canvas answers its root's). Canvas units * scaleFactor = pixels.
    float ScaleFactor() const;
    // Sets the root's factor; ignored (kept for when the canvas becomes a root) on a nested canvas, overridden by a
    // canvas scaler. Must be > 0; other values are ignored.
    void SetScaleFactor(float factor);
    // 1 / ScaleFactor(): screen pixels to canvas units.
    float ScreenToCanvasScale() const { return 1.0f / ScaleFactor(); }
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { _referencePixelsPerUnit = value; }
    bool PixelPerfect() const { return _pixelPerfect; }
    void SetPixelPerfect(bool value) { _pixelPerfect = value; }

    // ---- sorting ----
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    int SortingLayerId() const { return _sortingLayerId; }
    void SetSortingLayerId(int id) { _sortingLayerId = id; }
    std::string SortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
    // Kept in the 16-bit signed range (clamped).
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    // The layer value and order this canvas draws with (its own when it is a sorting root, else its parent's).
    int EffectiveSortingLayerValue() const;
    int EffectiveSortingOrder() const;

    // ---- structure ----
    // No enabled canvas above it.
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // A root canvas, or a nested one that overrides sorting.
    bool IsSortingRoot() const;
    // The nearest enabled canvas on the node or above it, or null.
    static Canvas* NearestAbove(const GameObject* node);
    // The nearest sorting root on the node or above it, or null.
    static Canvas* SortingRootAbove(const GameObject* node);
    RectTransform* GetRectTransform() const;

    // Active, enabled sorting roots of the current player in drawing order (first drawn first).
    static std::vector<Canvas*> InSortingOrder();
    // True when `a`'s graphics are drawn before `b`'s, so `b` covers `a` where they overlap: by their sorting roots'
    // place in the drawing order, and within one sorting root depth first in sibling order (a node before its
    // children). An object under no canvas counts as drawn before every canvas. False for the same object.
    static bool DrawsBelow(const GameObject* a, const GameObject* b);
    // Every active, enabled canvas of the current player.
    static std::vector<Canvas*> All();

    // Applies the screen size and scalers to every root canvas and runs the pending layout now.
    static void ForceUpdateCanvases();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnRectTransformDimensionsChange() override;

private:
    friend class CanvasScaler;
    friend struct UiState;
    // The drawing order of two sorting roots: layer value, then order, then hierarchy order.
    static bool SortsBefore(const Canvas* a, const Canvas* b);
    // Gives a root canvas its size, scale factor and pose; no-op when nothing it depends on changed.
    void UpdateRoot(bool force);

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    WeakHandle<Camera> _worldCamera;
    float _planeDistance = 100;
    float _scaleFactor = 1;
    float _referencePixelsPerUnit = 100;
    bool _pixelPerfect = false;
    bool _overrideSorting = false;
    int _sortingLayerId = 0;
    int _sortingOrder = 0;
    // What the root placement was last computed from.
    struct Applied {
        int width = -1, height = -1;
        float factor = 0;
        RenderMode mode = RenderMode::WorldSpace;
        const Camera* camera = nullptr;
        Matrix4x4 cameraPose{};
        float cameraSize = 0;
        float planeDistance = 0;
        Matrix4x4 parentPose{};
    } _applied;
};

// Scales a root canvas with the screen: with reference resolution R, the factor is min(W / R.x, H / R.y) (the
// "expand" rule: the canvas grows along one axis so that the whole reference area stays visible). Other rules:
// ConstantPixelSize (factor = scaleFactor), and MatchWidthOrHeight with `match` in [0, 1] (log-space blend of the
// width and height ratios: 0 width, 1 height).
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    // The reference resolution of the game's screens.
    static constexpr float ReferenceWidth = 375;
    static constexpr float ReferenceHeight = 812;

    ScaleMode GetScaleMode() const { return _mode; }
    void SetScaleMode(ScaleMode mode);
    ScreenMatchMode GetScreenMatchMode() const { return _match; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    Vector2 ReferenceResolution() const { return _reference; }
    // Components <= 0 are ignored.
    void SetReferenceResolution(Vector2 reference);
    float MatchWidthOrHeight() const { return _matchWeight; }
    void SetMatchWidthOrHeight(float weight);
    float ConstantScaleFactor() const { return _constant; }
    void SetConstantScaleFactor(float factor);

    // The factor for a screen of width x height pixels under the current settings.
    float FactorFor(float width, float height) const;
    // The factor of the default settings (ScaleWithScreenSize, Expand, 375 x 812).
    static float ReferenceFactor(float width, float height);

private:
    void Changed();
    ScaleMode _mode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode _match = ScreenMatchMode::Expand;
    Vector2 _reference{ReferenceWidth, ReferenceHeight};
    float _matchWeight = 0;
    float _constant = 1;
};

}  // namespace Engine
