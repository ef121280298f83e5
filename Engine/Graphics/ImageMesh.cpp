/*
 * Computes the quads and triangles of an image from rectangles alone and appends them to the
 * caller's VertexHelper. Simple, sliced and straight fills all end in AddQuad, which drops empty
 * pieces, so their callers need not test for them. Radial fills cut the drawn rectangle with two
 * lines through a centre and add what is left as a triangle fan. Throughout, `draw` is the area
 * covered and sets the texture coordinates, while `rect` is the whole rectangle and sets only uv1.
 * No state is kept between calls.
 */
#include "Engine/Graphics/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Engine::ImageMesh {

namespace {
using Polygon = std::vector<Vector2>;

// The position of `p` in `r` as a fraction; a side of zero length gives 0 instead of a division by
// zero.
Vector2 Within(Rect r, Vector2 p) {
    return {r.width != 0 ? (p.x - r.x) / r.width : 0.0f, r.height != 0 ? (p.y - r.y) / r.height : 0.0f};
}

UIVertex MakeVertex(Rect rect, Rect draw, Rect uv, Vector2 p, Color32 color) {
    // With `rect` spanning 0 to 200 and `draw` 50 to 150, a point at x 50 gets the left edge of
    // `uv` but 0.25 in uv1.
    const Vector2 t = Within(draw, p);
    return {p, color, {uv.x + t.x * uv.width, uv.y + t.y * uv.height}, Within(rect, p)};
}

void AddQuad(VertexHelper& vh, Rect rect, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color) {
    // Zero borders and squeezed-out middles of a sliced image end here.
    if (max.x <= min.x || max.y <= min.y) return;
    const UIVertex quad[4] = {
        {{min.x, min.y}, color, {uvMin.x, uvMin.y}, Within(rect, {min.x, min.y})},
        {{min.x, max.y}, color, {uvMin.x, uvMax.y}, Within(rect, {min.x, max.y})},
        {{max.x, max.y}, color, {uvMax.x, uvMax.y}, Within(rect, {max.x, max.y})},
        {{max.x, min.y}, color, {uvMax.x, uvMin.y}, Within(rect, {max.x, min.y})},
    };
    vh.AddUIVertexQuad(quad);
}

// Positive when `b` lies anticlockwise of `a`, zero when they are parallel.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Keeps the part of a convex polygon where side * cross(dir, p - c) >= 0.
Polygon Clip(const Polygon& poly, Vector2 c, Vector2 dir, float side) {
    Polygon out;
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = poly[i];
        const Vector2 b = poly[(i + 1) % n];
        const float da = side * Cross(dir, a - c);
        const float db = side * Cross(dir, b - c);
        if (da >= 0) out.push_back(a);
        // The edge crosses the line, so the crossing point is added. The signs differ, so da - db
        // cannot be zero: da 3 and db -1 put the point at 0.75 of the way from a to b. A corner
        // exactly on the line can be added twice, which only makes a triangle without area.
        if ((da >= 0) != (db >= 0)) {
            const float t = da / (da - db);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

Vector2 Direction(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(r), std::sin(r)};
}

// The part of `draw` within the sector from `start` degrees sweeping `sweep` degrees (positive: anticlockwise),
// |sweep| at most 180, as a triangle fan.
void AddSector(VertexHelper& vh, Rect rect, Rect draw, Rect uv, Vector2 centre, float start, float sweep,
               Color32 color) {
    Polygon poly = {{draw.x, draw.y}, {draw.x, draw.yMax()}, {draw.xMax(), draw.yMax()}, {draw.xMax(), draw.y}};
    const float side = sweep >= 0 ? 1.0f : -1.0f;
    // The sector is the overlap of two half-planes: ahead of the start ray and behind the end ray,
    // hence the opposite sides. This holds only up to 180 degrees; a sweep of 270 from 0 would
    // leave just the quarter between 90 and 180.
    poly = Clip(poly, centre, Direction(start), side);
    poly = Clip(poly, centre, Direction(start + sweep), -side);
    if (poly.size() < 3) return;
    // Indices count from the vertices already there, as a wide fill adds two sectors to the same
    // helper.
    const int first = vh.CurrentVertCount();
    for (Vector2 p : poly) vh.AddVert(MakeVertex(rect, draw, uv, p, color));
    // The clipped polygon is convex, so a fan from its first point covers it: 5 points give 3
    // triangles.
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) vh.AddTriangle(first, first + i, first + i + 1);
}
}  // namespace

Rect PreserveAspect(Rect rect, Vector2 pivot, Vector2 size) {
    if (size.x <= 0 || size.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    const float spriteRatio = size.x / size.y;
    const float rectRatio = rect.width / rect.height;
    Rect out = rect;
    // The wider shape decides which side gives way. A 200 by 100 sprite in a 100 by 100 rectangle
    // has ratio 2 against 1, so the height becomes 50, and a pivot of 0.5 leaves 25 below it.
    if (spriteRatio > rectRatio) {
        out.height = rect.width / spriteRatio;
        out.y = rect.y + (rect.height - out.height) * pivot.y;
    } else {
        out.width = rect.height * spriteRatio;
        out.x = rect.x + (rect.width - out.width) * pivot.x;
    }
    return out;
}

void Simple(VertexHelper& vh, Rect rect, Rect draw, Rect uv, Color32 color) {
    AddQuad(vh, rect, {draw.x, draw.y}, {draw.xMax(), draw.yMax()}, {uv.x, uv.y}, {uv.xMax(), uv.yMax()}, color);
}

void Sliced(VertexHelper& vh, Rect rect, Rect uv, Vector4 border, Vector4 uvBorder, bool fillCenter, Color32 color) {
    // Borders that do not fit shrink in proportion.
    if (const float sum = border.x + border.z; sum > rect.width && sum > 0) {
        // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, leaving no middle column.
        // Each axis shrinks by itself, and `uvBorder` stays as it is, so corners are squeezed and
        // not cropped.
        const float k = rect.width / sum;
        border.x *= k;
        border.z *= k;
    }
    if (const float sum = border.y + border.w; sum > rect.height && sum > 0) {
        const float k = rect.height / sum;
        border.y *= k;
        border.w *= k;
    }
    // Four lines each way bound the nine cells; row 0 is the bottom and column 0 the left.
    const float xs[4] = {rect.x, rect.x + border.x, rect.xMax() - border.z, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + border.y, rect.yMax() - border.w, rect.yMax()};
    const float us[4] = {uv.x, uv.x + uvBorder.x, uv.xMax() - uvBorder.z, uv.xMax()};
    const float vs[4] = {uv.y, uv.y + uvBorder.y, uv.yMax() - uvBorder.w, uv.yMax()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (!fillCenter && row == 1 && col == 1) continue;
            AddQuad(vh, rect, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]},
                    {us[col + 1], vs[row + 1]}, color);
        }
    }
}

void Filled(VertexHelper& vh, Rect rect, Rect draw, Rect uv, FillMethod method, int origin, float amount,
            bool clockwise, Color32 color) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    switch (method) {
        case FillMethod::Horizontal: {
            Rect part = draw;
            part.width = draw.width * amount;
            if (origin == static_cast<int>(OriginHorizontal::Right)) part.x = draw.xMax() - part.width;
            // The texture is cropped along with the rectangle, not squashed into it. From the
            // right at 0.25, a width of 200 leaves the last 50 units, showing the last quarter of
            // `uv`.
            const Rect partUv{uv.x + (part.x - draw.x) / draw.width * uv.width, uv.y, uv.width * amount, uv.height};
            Simple(vh, rect, part, partUv, color);
            return;
        }
        case FillMethod::Vertical: {
            Rect part = draw;
            part.height = draw.height * amount;
            if (origin == static_cast<int>(OriginVertical::Top)) part.y = draw.yMax() - part.height;
            const Rect partUv{uv.x, uv.y + (part.y - draw.y) / draw.height * uv.height, uv.width, uv.height * amount};
            Simple(vh, rect, part, partUv, color);
            return;
        }
        default:
            break;
    }
    // Radial: the centre, the clockwise start direction (degrees, anticlockwise from +x) and the full sweep.
    Vector2 centre;
    float start = 0;
    float full = 360;
    const Vector2 mid{draw.x + draw.width / 2, draw.y + draw.height / 2};
    if (method == FillMethod::Radial90) {
        full = 90;
        const Vector2 corners[4] = {{draw.x, draw.y}, {draw.x, draw.yMax()}, {draw.xMax(), draw.yMax()},
                                    {draw.xMax(), draw.y}};
        // The corners stand in the order of Origin90. The mask keeps the index within the array
        // for any integer, so 4 acts as 0.
        centre = corners[origin & 3];
        // Bottom left starts at 90 degrees, straight up, and turns clockwise to 0 along the bottom
        // edge; each next corner starts a quarter turn earlier.
        start = 90.0f - 90.0f * static_cast<float>(origin & 3);
    } else if (method == FillMethod::Radial180) {
        full = 180;
        const Vector2 edges[4] = {{mid.x, draw.y}, {draw.x, mid.y}, {mid.x, draw.yMax()}, {draw.xMax(), mid.y}};
        centre = edges[origin & 3];
        // From the bottom edge the fill starts at 180 degrees, pointing left, and turns over the
        // top to 0.
        start = 180.0f - 90.0f * static_cast<float>(origin & 3);
    } else {
        centre = mid;
        // Here the start ray points at the origin's side: -90 for the bottom, 0 for the right.
        // Origin360 runs anticlockwise, so the step is added.
        start = -90.0f + 90.0f * static_cast<float>(origin & 3);
    }
    // For a bottom left corner the start moves from 90 to 0, and the fill rises from the bottom
    // edge.
    if (!clockwise) {
        // Anticlockwise fills start from the other end of the same range (for 360, the same direction).
        if (full < 360) start -= full;
    }
    // A full fill covers the whole of `draw` for each radial method, so one quad replaces the
    // clipping.
    if (amount >= 1) {
        Simple(vh, rect, draw, uv, color);
        return;
    }
    // Angles grow anticlockwise, so a clockwise sweep is negative.
    const float sweep = full * amount * (clockwise ? -1.0f : 1.0f);
    if (std::fabs(sweep) <= 180.0f) {
        AddSector(vh, rect, draw, uv, centre, start, sweep, color);
    } else {
        // Only Radial360 gets here. At 0.75 clockwise the sweep of -270 becomes two of -135 that
        // meet at a shared ray, each within AddSector's limit.
        AddSector(vh, rect, draw, uv, centre, start, sweep / 2, color);
        AddSector(vh, rect, draw, uv, centre, start + sweep / 2, sweep / 2, color);
    }
}

}  // namespace Engine::ImageMesh
