/*
 * Creates rectangles of fixed size, with Centred being CentredAt at the parent's middle.
 */
#include "_Game/Utilities/RectLayout.h"

#include "Engine/Ui/RectTransform.h"

namespace Lexaline::Utilities {

Engine::RectTransform* Centred(const std::string& name, Engine::GameObject* parent, Engine::Vector2 size,
                               Engine::Vector2 offset) {
    return CentredAt(name, parent, {0.5f, 0.5f}, size, offset);
}

Engine::RectTransform* CentredAt(const std::string& name, Engine::GameObject* parent, Engine::Vector2 anchor,
                                 Engine::Vector2 size, Engine::Vector2 offset) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    // With both anchors on one point, the size delta is the size itself. Anchor {0.5, 0.2} in a
    // 400 x 800 parent lies at (200, 160).
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return rect;
}

}  // namespace Lexaline::Utilities
