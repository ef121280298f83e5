// Image meshes on plain rectangles: fills, nine-slice borders and aspect fitting.

#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Graphics/ImageMesh.h"

using namespace Engine;

namespace {

// Checks generated triangles by geometry instead of by a stored picture. Each mesh test lets
// ImageMesh write into a fresh VertexHelper, then measures the result with Area and probes it with
// Covers, both built on Cross. The two complement each other: a right area in the wrong place
// fails a probe, and a probe can't see a wrong size. Vertex positions and texture coordinates are
// compared as well, on rectangles with round sides so that the expected numbers can be worked out
// by hand. The aspect test needs no mesh and compares rectangles directly.
const Rect Square{0, 0, 100, 100};
const Rect FullUv{0, 0, 1, 1};
const Color32 White{255, 255, 255, 255};

// Twice the signed area of triangle a, b, p: positive with p to the left of the line from a to b
// (y up), negative to the right, zero on it.
float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Adds up absolute triangle areas, so winding doesn't matter, but overlapping triangles count
// twice: a mesh that draws a part double comes out too large.
float Area(const VertexHelper& vh) {
    float area = 0;
    const auto& v = vh.Vertices();
    const auto& i = vh.Indices();
    for (std::size_t k = 0; k + 2 < i.size(); k += 3) {
        area += std::fabs(Cross(v[i[k]].position, v[i[k + 1]].position, v[i[k + 2]].position)) / 2;
    }
    return area;
}

// A point is inside a triangle when it lies on the same side of all three edges; both signs are
// accepted because either winding may occur. Points on an edge count as covered, so probes should
// stay clear of edges.
bool Covers(const VertexHelper& vh, Vector2 p) {
    const auto& v = vh.Vertices();
    const auto& i = vh.Indices();
    for (std::size_t k = 0; k + 2 < i.size(); k += 3) {
        const float a = Cross(v[i[k]].position, v[i[k + 1]].position, p);
        const float b = Cross(v[i[k + 1]].position, v[i[k + 2]].position, p);
        const float c = Cross(v[i[k + 2]].position, v[i[k]].position, p);
        if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) return true;
    }
    return false;
}

TEST(ImageMesh, FillsCoverTheirShareFromTheirOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        // For the radial cases these fractions hold because the sweeps end on an axis or a
        // diagonal of the square. An eighth of a turn from the bottom is the triangle (50, 50),
        // (50, 0), (0, 0), whose area 50 * 50 / 2 = 1250 is 0.125 of 10000. At other angles,
        // amount and area may differ.
        float area;  // fraction of the square
        Vector2 inside, outside;
    } cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.3f, 0.3f, {10, 50}, {50, 50}},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {90, 50}, {50, 50}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.25f, 0.25f, {50, 90}, {50, 50}},
        {"360 from the bottom, clockwise", FillMethod::Radial360, 0, true, 0.25f, 0.25f, {30, 30}, {70, 30}},
        {"360 from the bottom, anticlockwise", FillMethod::Radial360, 0, false, 0.25f, 0.25f, {70, 30}, {30, 30}},
        {"360 from the top, half", FillMethod::Radial360, 2, true, 0.5f, 0.5f, {80, 50}, {20, 50}},
        {"360 over three quarters", FillMethod::Radial360, 0, true, 0.75f, 0.75f, {70, 70}, {70, 30}},
        {"360 over an eighth", FillMethod::Radial360, 0, true, 0.125f, 0.125f, {45, 10}, {10, 45}},
        {"180 about the bottom edge", FillMethod::Radial180, 0, true, 0.5f, 0.5f, {25, 50}, {75, 50}},
        {"180 about the bottom edge, anticlockwise", FillMethod::Radial180, 0, false, 0.5f, 0.5f, {75, 50}, {25, 50}},
        {"90 about the bottom-left corner", FillMethod::Radial90, 0, true, 0.5f, 0.5f, {20, 80}, {80, 20}},
        {"90 about the top-right corner", FillMethod::Radial90, 2, true, 0.5f, 0.5f, {80, 20}, {20, 80}},
    };
    for (const Case& c : cases) {
        VertexHelper vh;
        ImageMesh::Filled(vh, Square, Square, FullUv, c.method, c.origin, c.amount, c.clockwise, White);
        EXPECT_NEAR(Area(vh), c.area * 100 * 100, 1.0f) << c.name;
        EXPECT_TRUE(Covers(vh, c.inside)) << c.name;
        EXPECT_FALSE(Covers(vh, c.outside)) << c.name;
        for (const UIVertex& v : vh.Vertices()) {
            // A fill must crop the picture, not squeeze it: a vertex at x = 30 reads the texture
            // at 0.3 whatever the amount.
            EXPECT_NEAR(v.uv0.x, v.position.x / 100, 1e-5) << c.name << ": texture follows the position";
            EXPECT_NEAR(v.uv1.y, v.position.y / 100, 1e-5) << c.name;
        }
    }
    VertexHelper none, whole;
    ImageMesh::Filled(none, Square, Square, FullUv, FillMethod::Radial360, 0, 0, true, White);
    ImageMesh::Filled(whole, Square, Square, FullUv, FillMethod::Radial360, 0, 1, true, White);
    EXPECT_EQ(none.CurrentVertCount(), 0);
    EXPECT_NEAR(Area(whole), 100 * 100, 0.01f);
}

TEST(ImageMesh, SlicedCornersKeepTheirSizeAndShrinkWhenTheyDoNotFit) {
    const Vector4 border{8, 8, 8, 8};
    const Vector4 uvBorder{0.25f, 0.25f, 0.25f, 0.25f};
    VertexHelper wide;
    ImageMesh::Sliced(wide, {0, 0, 200, 40}, FullUv, border, uvBorder, true, White);
    // Nine quads with four vertices of their own, none shared between neighbours.
    EXPECT_EQ(wide.CurrentVertCount(), 9 * 4);
    EXPECT_NEAR(Area(wide), 200 * 40, 0.01f);
    // Keeps the loop from passing without having met a vertex at the inner corner (8, 8).
    bool cornerFound = false;
    for (const UIVertex& v : wide.Vertices()) {
        if (v.position.x == 8 && v.position.y == 8) {
            cornerFound = true;
            EXPECT_FLOAT_EQ(v.uv0.x, 0.25f) << "the corner keeps its part of the texture";
        }
        if (v.position.x == 192) {
            EXPECT_FLOAT_EQ(v.uv0.x, 0.75f);
        }
    }
    EXPECT_TRUE(cornerFound);

    // Two borders of 8 need 16 but the width is 10, so both shrink by 10 / 16 to 5 and meet in the
    // middle. The centre column has no width, which leaves 0, 5 and 10 as the only x positions.
    VertexHelper narrow;
    ImageMesh::Sliced(narrow, {0, 0, 10, 100}, FullUv, border, uvBorder, true, White);
    for (const UIVertex& v : narrow.Vertices()) {
        EXPECT_TRUE(v.position.x == 0 || v.position.x == 5 || v.position.x == 10) << v.position.x;
    }
    EXPECT_NEAR(Area(narrow), 10 * 100, 0.01f);

    // With the centre switched off its quad is left out altogether, so eight remain and the middle
    // of the rectangle stays open.
    VertexHelper hollow;
    ImageMesh::Sliced(hollow, {0, 0, 200, 40}, FullUv, border, uvBorder, false, White);
    EXPECT_EQ(hollow.CurrentVertCount(), 8 * 4);
    EXPECT_FALSE(Covers(hollow, {100, 20}));
}

TEST(ImageMesh, PreserveAspectFitsInsideByThePivot) {
    struct Case {
        Rect rect;
        Vector2 pivot, size;
        // The spare room is shared out by the pivot. A 100 x 50 sprite in a 100 x 200 rectangle
        // leaves 150 of height, and pivot y = 1 puts all of it below: y = 150. A sprite of size
        // zero has no aspect, and the rectangle comes back unchanged.
        Rect expected;
    } cases[] = {
        {{0, 0, 200, 100}, {0.5f, 0.5f}, {50, 50}, {50, 0, 100, 100}},
        {{0, 0, 200, 100}, {0, 0}, {50, 50}, {0, 0, 100, 100}},
        {{0, 0, 100, 200}, {0.5f, 1}, {100, 50}, {0, 150, 100, 50}},
        {{0, 0, 100, 100}, {0.5f, 0.5f}, {0, 0}, {0, 0, 100, 100}},
    };
    for (const Case& c : cases) EXPECT_EQ(ImageMesh::PreserveAspect(c.rect, c.pivot, c.size), c.expected);
}

}  // namespace
