#pragma once
// Where content sits inside a rectangle: the nine anchors shared by text alignment and by layout groups' child
// alignment. The numbers are stored in data, so they never change.

namespace Engine {

enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

}  // namespace Engine
