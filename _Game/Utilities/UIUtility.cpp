/*
 * Walks up an element's parent chain and reparents it, changing nothing when the chain is too
 * short.
 */
#include "_Game/Utilities/UIUtility.h"

#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/RectTransform.h"

namespace Lexaline::Utilities {

void UIUtility::EscapeFromSafeArea(Engine::RectTransform* uiElement) {
    if (!uiElement) return;
    Engine::GameObject* parent = uiElement->GetGameObject()->Parent();
    Engine::GameObject* grandparent = parent ? parent->Parent() : nullptr;
    if (!grandparent) return;
    uiElement->SetParent(grandparent->Parent(), true);
    // Sibling order is counted under the current parent, so this must follow SetParent.
    uiElement->SetAsFirstSibling();
}

}  // namespace Lexaline::Utilities
