/*
 * Folds the groups from a node upwards into one effect, recomputed on each call, so setters notify
 * nobody.
 */
#include "Engine/Ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "Engine/Ui/Internal/ExactComponent.h"

namespace Engine {

void CanvasGroup::SetAlpha(float alpha) {
    // std::clamp would pass NaN through, and it would then spread into every product below.
    if (std::isnan(alpha)) return;
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

CanvasGroup::Effect CanvasGroup::EffectiveFor(const GameObject* node) {
    Effect effect;
    bool stop = false;
    for (const GameObject* o = node; o && !stop; o = o->Parent()) {
        UiDetail::ForEachExact<CanvasGroup>(o, [&](const CanvasGroup* group) {
            if (!group->IsActiveAndEnabled()) return;
            effect.alpha *= group->_alpha;
            effect.blocksRaycasts = effect.blocksRaycasts && group->_blocksRaycasts;
            effect.interactable = effect.interactable && group->_interactable;
            // Ends the climb only after this object's remaining groups are counted; a disabled
            // group never gets here.
            if (group->_ignoreParentGroups) stop = true;
        });
    }
    return effect;
}

}  // namespace Engine
