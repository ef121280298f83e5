#pragma once
// The meshes graphics are drawn from. A graphic fills a VertexHelper with vertices in its rectangle's local units
// (origin at the rectangle's pivot, y up) and triangles; mesh modifiers on the same object (IMeshModifier, the
// vertex-colour hook gradients use) change it afterwards; the result is kept as draw batches until the graphic is
// marked dirty. A batch is one texture with its vertices and triangles.
//
//   class Gradient : public Engine::Component, public Engine::IMeshModifier {
//       void ModifyMesh(Engine::VertexHelper& vh) override { ... vh.SetUIVertex(v, i) ... }
//   };

#include <cstdint>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Texture.h"

namespace Engine {

struct UIVertex {
    Vector2 position;   // local units
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;        // texture coordinates, 0..1 from the bottom left
    Vector2 uv1;        // position within the graphic's rectangle, 0..1 from the bottom left
};

class VertexHelper {
public:
    int CurrentVertCount() const { return static_cast<int>(_vertices.size()); }
    int CurrentIndexCount() const { return static_cast<int>(_indices.size()); }
    void Clear() {
        _vertices.clear();
        _indices.clear();
    }
    void AddVert(const UIVertex& v) { _vertices.push_back(v); }
    void AddTriangle(int a, int b, int c) {
        _indices.push_back(static_cast<std::uint32_t>(a));
        _indices.push_back(static_cast<std::uint32_t>(b));
        _indices.push_back(static_cast<std::uint32_t>(c));
    }
    // Four vertices in order bottom-left, top-left, top-right, bottom-right, as two triangles.
    void AddUIVertexQuad(const UIVertex (&quad)[4]) {
        const int start = CurrentVertCount();
        for (const UIVertex& v : quad) AddVert(v);
        AddTriangle(start, start + 1, start + 2);
        AddTriangle(start + 2, start + 3, start);
    }
    void PopulateUIVertex(UIVertex& out, int index) const { out = _vertices.at(static_cast<std::size_t>(index)); }
    void SetUIVertex(const UIVertex& v, int index) { _vertices.at(static_cast<std::size_t>(index)) = v; }

    const std::vector<UIVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    std::vector<UIVertex>& MutableVertices() { return _vertices; }

private:
    std::vector<UIVertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

// A component that changes its object's graphic mesh after the graphic built it.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

struct DrawBatch {
    Texture2DPtr texture;  // never null when drawn (white when the graphic has none)
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Drawn with its first vertex on a whole pixel (text, whose glyphs are rendered for the pixel grid).
    bool pixelSnap = false;
};

inline Color32 ToColor32(Color c) {
    auto byte = [](float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

inline Color ToColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

}  // namespace Engine
