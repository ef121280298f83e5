#pragma once
// What the daily-gift views share: the fade group of an object (added when missing), localised and themed labels and
// pictures that skip missing parts, and the animation constants with their code defaults for a view bound to none.
// Main thread.

#include <memory>

#include "Engine/Graphics/Graphic.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "_Game/AnimationConstants/DailyGiftAnimationConstants.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyText.h"

namespace Lexaline::Economy::DailyGift::Support {

// The object's fade group, added when it has none; null for no object.
Engine::CanvasGroup* GroupOf(Engine::GameObject* object);
// The label shows the localised text of `key`.
void SetLocalized(BetterComponents::MyText* text, const char* key);
// The colour of `place` in `colors`, set at once.
void Paint(Engine::Graphic* graphic, const std::shared_ptr<Art::PlaceIndexColorDict>& colors, int place);
void Paint(BetterComponents::MyText* text, const std::shared_ptr<Art::PlaceIndexColorDict>& colors, int place);
// A fade of `group` to `alpha`; an inactive handle without a group.
Engine::Tween Fade(Engine::CanvasGroup* group, float alpha, float duration, float delay, Engine::Ease ease);
// `bound`, or one shared instance holding the code defaults.
const AnimationConstants::DailyGiftAnimationConstants& ConstantsOrDefaults(
    const AnimationConstants::DailyGiftAnimationConstants* bound);

}  // namespace Lexaline::Economy::DailyGift::Support
