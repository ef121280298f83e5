#pragma once
// Shared helpers of the UI tests: a player, rectangles made in one call, and vector comparisons with a tolerance.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "tests/support/TestDriver.h"

namespace UiTests {

using namespace Engine;

inline ::testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

inline ::testing::AssertionResult Near(Vector2 a, Vector2 b, float tolerance = 1e-3f) {
    return Near(Vector3{a.x, a.y, 0}, Vector3{b.x, b.y, 0}, tolerance);
}

inline ::testing::AssertionResult Near(const Rect& a, const Rect& b, float tolerance = 1e-3f) {
    if (auto r = Near(Vector2{a.x, a.y}, Vector2{b.x, b.y}, tolerance); !r) return r << " (position)";
    if (auto r = Near(Vector2{a.width, a.height}, Vector2{b.width, b.height}, tolerance); !r) return r << " (size)";
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Near(const std::array<Vector3, 4>& a, const std::array<Vector3, 4>& b,
                                       float tolerance = 1e-3f) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (auto r = Near(a[i], b[i], tolerance); !r) return r << " at corner " << i;
    }
    return ::testing::AssertionSuccess();
}

// A rectangle with centred anchors and pivot unless told otherwise.
struct Placement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 size{100, 100};
    Vector2 position{};
};

inline RectTransform* MakeRect(const std::string& name, RectTransform* parent, const Placement& p) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors(p.anchorMin, p.anchorMax);
    rect->SetPivot(p.pivot);
    rect->SetSizeDelta(p.size);
    rect->SetAnchoredPosition(p.position);
    return rect;
}

// A root canvas over the whole screen, scaled by the standard scaler.
inline Canvas* MakeScreenCanvas(const std::string& name, RenderMode mode = RenderMode::ScreenSpaceOverlay) {
    GameObject* object = GameObject::Create(name);
    Canvas* canvas = object->AddComponent<Canvas>();
    object->AddComponent<CanvasScaler>();
    canvas->SetRenderMode(mode);
    Canvas::ForceUpdateCanvases();
    return canvas;
}

// The bottom-left corner and the size of a rectangle in the space of another (its world corners taken there).
inline Rect RectIn(const RectTransform* space, const RectTransform* rect) {
    const auto corners = rect->GetWorldCorners();
    const Vector3 bl = space->InverseTransformPoint(corners[0]);
    const Vector3 tr = space->InverseTransformPoint(corners[2]);
    return {bl.x, bl.y, tr.x - bl.x, tr.y - bl.y};
}

}  // namespace UiTests
