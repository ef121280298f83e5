/*
 * Shifts a capped screen's rectangle by the excess of SafeAreaInfo::TopPush, which must be
 * measured beforehand.
 */
#include "_Game/Utilities/SafeAreaLimiter.h"

#include <algorithm>

#include "Engine/Ui/RectTransform.h"
#include "_Game/Utilities/SafeAreaInfo.h"

namespace Lexaline::Utilities {

void SafeAreaLimiter::ApplyTopLimit(const ISafeAreaTopLimited* viewController, Engine::Component* view) {
    if (!viewController || !viewController->IsTopPushLimited() || !view) return;
    Engine::RectTransform* rect = Engine::RectTransform::Of(view->GetGameObject());
    if (!rect) return;
    const float excess = std::max(SafeAreaInfo::TopPush - TOP_PUSH_LIMIT, 0.0f);
    if (excess == 0) return;
    const Engine::Vector2 up{0, excess};
    // Moving both offsets alike keeps the size: an inset of 47 shifts the view up 12. Each call
    // adds again, so call once per view.
    rect->SetOffsetMin(rect->OffsetMin() + up);
    rect->SetOffsetMax(rect->OffsetMax() + up);
}

}  // namespace Lexaline::Utilities
