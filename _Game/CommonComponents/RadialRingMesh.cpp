/*
 * Rebuilds a graphic's mesh as a progress ring. ModifyMesh reads everything it needs from the
 * incoming vertices (their bounding box and first colour) and from the material's properties, then
 * empties the helper and lets a RingBuilder write the new triangles into it. The builder works in
 * angles and radii around the box's centre; Arc makes the bands and Cap the round ends, both
 * through At and Vertex. Nothing is kept between calls, so a changed property shows only when the
 * graphic builds its mesh again.
 */
#include "_Game/CommonComponents/RadialRingMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Graphic.h"
#include "Engine/Runtime/GameObject.h"

namespace Lexaline::CommonComponents {

namespace {
const Engine::TypeRegistrar<RadialRingMesh, Engine::Component> radialRingMeshType{
    "Lexaline.CommonComponents.RadialRingMesh", "Lexaline", Engine::TypeFlags::Component};

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0f;

Engine::Color Multiply(Engine::Color a, Engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Writes the ring's triangles into a helper, with uvs from the positions in the ring's box.
class RingBuilder {
public:
    // Keeps a reference to the helper, so the builder must not outlive it. The box is the one the
    // uvs are measured in, and its middle is the ring's centre.
    RingBuilder(Engine::VertexHelper& vh, Engine::Vector2 min, Engine::Vector2 max) : _vh(vh), _min(min), _max(max) {
        _centre = {(min.x + max.x) / 2, (min.y + max.y) / 2};
    }

    // A point at `degrees` (0 at the top, growing clockwise) and `radius` from the centre.
    Engine::Vector2 At(float degrees, float radius) const {
        // Sine goes to x and cosine to y, which puts 0 at the top: 90 degrees gives (radius, 0),
        // the right-hand side.
        const float a = degrees * DegreesToRadians;
        return {_centre.x + radius * std::sin(a), _centre.y + radius * std::cos(a)};
    }

    // Returns the new vertex's index, which the triangles refer to.
    int Vertex(Engine::Vector2 p, Engine::Color32 color) {
        Engine::UIVertex v;
        v.position = p;
        v.color = color;
        const Engine::Vector2 size{_max.x - _min.x, _max.y - _min.y};
        // A box without width or height gets 0 for that coordinate instead of a division by zero.
        v.uv0 = {size.x > 0 ? (p.x - _min.x) / size.x : 0, size.y > 0 ? (p.y - _min.y) / size.y : 0};
        v.uv1 = v.uv0;
        _vh.AddVert(v);
        return _vh.CurrentVertCount() - 1;
    }

    // The band between the radii from `from` over `sweep` degrees (signed).
    void Arc(float from, float sweep, float inner, float outer, Engine::Color32 color) {
        // One step covers at most 3 degrees: a sweep of 90 gives 90 / 360 * 120 = 30 steps. The
        // minimum of 1 keeps the division by steps below valid for a zero sweep.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 360.0f * RadialRingMesh::Segments)));
        int lastIn = Vertex(At(from, inner), color);
        int lastOut = Vertex(At(from, outer), color);
        for (int i = 1; i <= steps; ++i) {
            // Each angle is worked out from the start, not added to the last one, so rounding
            // errors don't pile up along the arc.
            const float angle = from + sweep * static_cast<float>(i) / static_cast<float>(steps);
            const int in = Vertex(At(angle, inner), color);
            const int out = Vertex(At(angle, outer), color);
            // Two triangles fill the segment between the previous edge and this one. Neighbouring
            // segments share the edge's two vertices.
            _vh.AddTriangle(lastIn, lastOut, out);
            _vh.AddTriangle(out, in, lastIn);
            lastIn = in;
            lastOut = out;
        }
    }

    // A half disc on the band's end at `degrees`, bulging towards `side` (+1: growing angles, -1: falling ones).
    void Cap(float degrees, float inner, float outer, float side, Engine::Color32 color) {
        const float a = degrees * DegreesToRadians;
        const Engine::Vector2 radial{std::sin(a), std::cos(a)};
        // The direction in which the angle grows, turned round when side is -1.
        const Engine::Vector2 tangent{side * std::cos(a), -side * std::sin(a)};
        const float mid = (inner + outer) / 2;
        const float r = (outer - inner) / 2;
        const Engine::Vector2 centre = At(degrees, mid);
        const int hub = Vertex(centre, color);
        constexpr int steps = 16;
        int last = -1;
        for (int i = 0; i <= steps; ++i) {
            // The half turn runs from the band's outer edge (phi 0) over the bulge to its inner
            // edge (phi pi), as a fan of 16 triangles around the hub.
            const float phi = std::numbers::pi_v<float> * static_cast<float>(i) / steps;
            const Engine::Vector2 p{centre.x + r * (radial.x * std::cos(phi) + tangent.x * std::sin(phi)),
                                    centre.y + r * (radial.y * std::cos(phi) + tangent.y * std::sin(phi))};
            const int v = Vertex(p, color);
            if (last >= 0) _vh.AddTriangle(hub, last, v);
            last = v;
        }
    }

private:
    Engine::VertexHelper& _vh;
    Engine::Vector2 _min, _max, _centre;
};
}  // namespace

void RadialRingMesh::ModifyMesh(Engine::VertexHelper& vh) {
    // The bounds and the tint below read the first vertex, so an empty mesh has to stop here.
    if (!IsActiveAndEnabled() || vh.CurrentVertCount() == 0) return;
    const auto* graphic = GetGameObject()->GetComponent<Engine::Graphic>();
    if (!graphic) return;
    const Engine::MaterialPtr& material = graphic->GetMaterial();
    if (!material || material->GetShader()->Name() != ShaderName) return;

    Engine::Vector2 min = vh.Vertices().front().position, max = min;
    for (const Engine::UIVertex& v : vh.Vertices()) {
        min = {std::min(min.x, v.position.x), std::min(min.y, v.position.y)};
        max = {std::max(max.x, v.position.x), std::max(max.y, v.position.y)};
    }
    // Must be read before the helper is cleared. The first vertex's colour stands for the whole
    // graphic.
    const Engine::Color tint = Engine::ToColor(vh.Vertices().front().color);

    const float progress = std::clamp(material->GetFloat("_Progress"), 0.0f, 1.0f);
    const float thickness = std::clamp(material->GetFloat("_Thickness"), 0.0f, 0.5f);
    const float start = material->GetFloat("_StartAngle");
    const float direction = material->GetFloat("_Clockwise") >= 0.5f ? 1.0f : -1.0f;
    const bool round = material->GetFloat("_CapRoundness") >= 0.5f;
    const bool background = material->GetFloat("_UseBackground") >= 0.5f;
    const Engine::Color32 fill = Engine::ToColor32(Multiply(material->GetColor("_FillColor"), tint));
    const Engine::Color32 rest = Engine::ToColor32(Multiply(material->GetColor("_BackgroundColor"), tint));

    const float side = std::min(max.x - min.x, max.y - min.y);
    const float outer = side / 2;
    // With a side of 200 and a thickness of 0.1 the radii are 100 and 80. At 0.5 the inner radius
    // is 0 and the ring becomes a full disc.
    const float inner = std::max(0.0f, outer - thickness * side);
    const float sweep = progress * 360.0f * direction;

    vh.Clear();
    RingBuilder ring(vh, min, max);
    // The rest begins where the fill ends and goes on the same way round: progress 0.25 clockwise
    // sweeps 90 degrees and leaves 270, anticlockwise -90 and -270. It is written before the fill
    // because the caps reach over it.
    if (background && progress < 1) ring.Arc(start + sweep, direction * 360.0f - sweep, inner, outer, rest);
    if (progress > 0) {
        ring.Arc(start, sweep, inner, outer, fill);
        // A full ring has no open ends, so it gets no caps. The cap at the start bulges against
        // the fill's direction, the one at its end along it.
        if (round && progress < 1) {
            ring.Cap(start, inner, outer, -direction, fill);
            ring.Cap(start + sweep, inner, outer, direction, fill);
        }
    }
}

}  // namespace Lexaline::CommonComponents
