#pragma once
// The base of everything drawn in a canvas: a colour, a material, a raycast target flag with padding, and a mesh
// built in the rectangle of the object's RectTransform. The mesh is built (OnPopulateMesh, then the IMeshModifier
// components of the object) only when something it depends on changed: the graphic marked dirty by one of its
// setters, its rectangle, or the pixel scale it is drawn at. The draw pass multiplies the mesh's vertex colours by
// the cross-fade tint and the canvas-group alpha; it never changes the graphic.
//
// Draw order: GraphicsInDrawOrder() lists the graphics of the current player back to front, as the draw pass draws
// them: canvases in sorting order (Canvas::InSortingOrder), within a canvas depth first in sibling order, a node's
// graphic before its children; only graphics that are active and enabled, whatever their alpha (invisible ones
// still take raycasts). Depth() is a graphic's index in the last listing or drawing.
//
// Raycasts: Raycast(screenPoint, camera) is true when the point is inside the rectangle shrunk by the raycast padding
// (x left, y bottom, z right, w top; negative values grow it) and every enabled Mask and RectMask2D above the graphic
// lets it through. Whether the graphic takes raycasts at all (RaycastTarget, canvas groups) is the caller's test.
//
// Cross-fades (the colour transitions of buttons) tint the drawn colour without changing GetColor(): CrossFadeColor
// moves the tint to a colour over a duration of scaled or unscaled time, evaluated when drawn.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Affine.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Graphics/Mesh.h"
#include "Engine/Runtime/Component.h"

namespace Engine {

class Camera;
class Canvas;
class GameObject;
class RectTransform;

class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color);
    float GetAlpha() const { return _color.a; }
    void SetAlpha(float alpha);

    // The graphic's own material, or the default UI material when it has none.
    const MaterialPtr& GetMaterial() const;
    bool HasOwnMaterial() const { return _material != nullptr; }
    // Null returns to the default material.
    void SetMaterial(MaterialPtr material);

    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    Vector4 RaycastPadding() const { return _raycastPadding; }
    void SetRaycastPadding(Vector4 padding) { _raycastPadding = padding; }

    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // The cross-fade tint now (white when none was asked).
    Color CurrentTint() const;

    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas on the object or above it.
    Canvas* GetCanvas() const;
    int Depth() const { return _depth; }

    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    // The map from the rectangle's space to screen pixels (through the canvas's camera for camera and world
    // canvases); identity without a rect transform.
    Affine2D LocalToScreen() const;

    void SetVerticesDirty() { _meshDirty = true; }
    void SetMaterialDirty() { _meshDirty = true; }
    void SetAllDirty() { _meshDirty = true; }
    // The mesh at `pixelScale` pixels per local unit, rebuilt when dirty; valid until the next call.
    const std::vector<DrawBatch>& Batches(float pixelScale);
    // Counts mesh builds (for tests and benchmarks).
    std::uint64_t MeshBuilds() const { return _meshBuilds; }

    // The texture the default mesh is drawn with.
    virtual Texture2DPtr MainTexture() const { return Texture2D::WhiteTexture(); }

    static std::vector<Graphic*> GraphicsInDrawOrder();

protected:
    // Sets a field; true when the value changed.
    template <class T>
    static bool SetField(T& field, const T& value) {
        if (field == value) return false;
        field = value;
        return true;
    }
    // Fills `vh` for the rectangle `rect` (local units). The default is one quad of the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh, Rect rect, float pixelScale);
    // Fills the batches; the default is one batch of MainTexture() from OnPopulateMesh and the mesh modifiers.
    virtual void BuildBatches(std::vector<DrawBatch>& out, Rect rect, float pixelScale);
    // Runs the object's enabled mesh modifiers over `vh`.
    void ApplyModifiers(VertexHelper& vh) const;
    Rect CurrentRect() const;

private:
    friend struct GraphicOrder;
    Color _color = Color::White();
    MaterialPtr _material;
    bool _raycastTarget = true;
    Vector4 _raycastPadding{};
    int _depth = -1;

    struct Fade {
        Color from = Color::White(), to = Color::White();
        double start = 0;
        float duration = 0;
        bool unscaled = false;
    } _fade;

    bool _meshDirty = true;
    Rect _builtRect{};
    float _builtScale = 0;
    std::uint64_t _meshBuilds = 0;
    std::vector<DrawBatch> _batches;
};

// The map from a node's rectangle space to screen pixels (see Graphic::LocalToScreen).
Affine2D RectToScreen(const GameObject* node);

// Walks the canvases for drawing and for raycasts: depth first, in sibling order, the subtrees of nested sorting roots
// skipped (they come in their own turn). `enter(node, alpha)` is called for each active node with the combined
// canvas-group alpha and returns false to skip the node's subtree; `leave(node)` after its children.
struct GraphicOrder {
    static void Walk(Canvas* root, const std::function<bool(GameObject*, float)>& enter,
                     const std::function<void(GameObject*)>& leave);
    static void SetDepth(Graphic* g, int depth) { g->_depth = depth; }
};

}  // namespace Engine
