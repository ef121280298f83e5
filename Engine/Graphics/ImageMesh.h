#pragma once
// The mesh maths of images on plain rectangles, in local units: simple (optionally keeping the sprite's aspect),
// sliced (nine-slice: corners keep their size, edges stretch one way, the centre both ways; borders wider than the
// rectangle shrink in proportion) and filled (a horizontal or vertical part, or a radial sector of 90, 180 or 360
// degrees about a corner, an edge's middle or the centre, clockwise or not, over the fill amount). Every vertex
// gets uv1, its position within `rect` (0..1), for shaders that draw over the whole rectangle.

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Mesh.h"

namespace Engine {

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

// Fill origins, by method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

namespace ImageMesh {

// The part of `rect` that keeps the aspect `size` (width / height), placed by `pivot` (0..1) within it.
Rect PreserveAspect(Rect rect, Vector2 pivot, Vector2 size);

// One quad over `draw` with texture coordinates `uv`; uv1 relative to `rect`.
void Simple(VertexHelper& vh, Rect rect, Rect draw, Rect uv, Color32 color);

// `border` in local units and `uvBorder` in texture coordinates, both x left, y bottom, z right, w top.
void Sliced(VertexHelper& vh, Rect rect, Rect uv, Vector4 border, Vector4 uvBorder, bool fillCenter, Color32 color);

// `origin` is the value of the method's origin enumeration.
void Filled(VertexHelper& vh, Rect rect, Rect draw, Rect uv, FillMethod method, int origin, float amount,
            bool clockwise, Color32 color);

}  // namespace ImageMesh
}  // namespace Engine
