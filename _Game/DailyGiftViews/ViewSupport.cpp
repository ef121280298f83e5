/*
 * Keeps the null checks of view code in one place: a missing target yields null, an empty tween or
 * the shared defaults, or simply nothing happens, so callers need no tests of their own.
 */
#include "_Game/DailyGiftViews/ViewSupport.h"

#include "Engine/Tween/UiTweens.h"
#include "_Game/Core/LocalizationController.h"

namespace Lexaline::Economy::DailyGift::Support {

Engine::CanvasGroup* GroupOf(Engine::GameObject* object) {
    if (!object) return nullptr;
    auto* group = object->GetComponent<Engine::CanvasGroup>();
    // A group added here is found by the next call, so repeated calls do not stack components.
    return group ? group : object->AddComponent<Engine::CanvasGroup>();
}

void SetLocalized(BetterComponents::MyText* text, const char* key) {
    if (text) text->SetText(Core::LocalizationController::GetLocalizedText(key));
}

void Paint(Engine::Graphic* graphic, const std::shared_ptr<Art::PlaceIndexColorDict>& colors, int place) {
    if (graphic && colors) graphic->SetColor((*colors)[place]);
}

void Paint(BetterComponents::MyText* text, const std::shared_ptr<Art::PlaceIndexColorDict>& colors, int place) {
    if (text && colors) text->SetColor((*colors)[place], 0);
}

Engine::Tween Fade(Engine::CanvasGroup* group, float alpha, float duration, float delay, Engine::Ease ease) {
    if (!group) return {};
    return Engine::TweenAlpha(group, alpha, duration).SetDelay(delay).SetEase(ease);
}

const AnimationConstants::DailyGiftAnimationConstants& ConstantsOrDefaults(
    const AnimationConstants::DailyGiftAnimationConstants* bound) {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const AnimationConstants::DailyGiftAnimationConstants defaults;
    return bound ? *bound : defaults;
}

}  // namespace Lexaline::Economy::DailyGift::Support
