#pragma once
// One layout function. EscapeFromSafeArea lifts an element out of the safe-area rectangle its screen was built in:
// it moves the element three levels up, under the parent of its parent's parent, keeping its place on screen, and
// makes it the first child there, so it is drawn first (behind its new siblings). An element with fewer than two
// ancestors stays where it is; one whose grandparent is a root object goes to the root of its scene.

namespace Engine {
class RectTransform;
}

namespace Lexaline::Utilities {

class UIUtility {
public:
    static void EscapeFromSafeArea(Engine::RectTransform* uiElement);
};

}  // namespace Lexaline::Utilities
