#pragma once
// The raycaster of a canvas: put it on a canvas's object and the graphics below it take pointer hits. A graphic is
// hit when it is active and enabled, is a raycast target, no canvas group above it stops raycasts (blocksRaycasts
// false), the nearest GraphicRaycaster above it is this one (a nested canvas with a raycaster of its own takes its
// graphics), and its own test passes: the point inside its rectangle shrunk by its raycast padding and inside every
// enabled mask above it. Hits come topmost first (the reverse of the draw order), with the sorting layer and order of
// the graphic's canvas and the graphic's draw position as depth.
//
// The event camera is null for an overlay canvas, else the canvas's world camera (the main camera when it has none).

#include <vector>

#include "Engine/EventSystem/Raycaster.h"

namespace Engine {

class Canvas;

class GraphicRaycaster final : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    const Camera* EventCamera() const override;

private:
    Canvas* OwnCanvas() const;
};

}  // namespace Engine
