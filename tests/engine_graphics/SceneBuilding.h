#pragma once
// Canvases, rectangles and images made in one call, for the graphics tests and benchmarks (no test framework).

#include <string>

#include "Engine/Graphics/Image.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"

namespace GraphicsTests {

using namespace Engine;

// A root overlay canvas over the whole screen, scale factor 1 (canvas units are pixels).
inline Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* object = GameObject::Create(name);
    RectTransform::Ensure(object);
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    Canvas::ForceUpdateCanvases();
    return canvas;
}

// A rectangle of `size` whose bottom-left corner is at `position` from its parent's bottom-left corner.
inline RectTransform* MakeRect(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

inline Image* MakeImage(const std::string& name, GameObject* parent, Vector2 position, Vector2 size, Color color) {
    RectTransform* rect = MakeRect(name, parent, position, size);
    Image* image = rect->GetGameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

}  // namespace GraphicsTests
