/*
 * Plays a staggered slide and fade over a list of elements and can be restarted in mid-flight.
 * Play first notes where the unfinished moves were going, then kills all tweens, then starts a new
 * move and fade for each usable element. _tweens holds everything to kill, while _moves remembers
 * the resting places for the next Play.
 */
#include "_Game/EntryAnimations/StaggeredEntryAnimator.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"

namespace Lexaline::AnimationConstants {

namespace {
const Engine::TypeRegistrar<StaggeredEntryAnimator, Engine::Component> staggeredEntryAnimatorType{
    "Lexaline.AnimationConstants.StaggeredEntryAnimator", "Lexaline", Engine::TypeFlags::Component};
}  // namespace

StaggeredEntryAnimator::StaggeredEntryAnimator(std::shared_ptr<const StaggeredEntryAnimationConstants> constants,
                                               std::vector<Element> elements)
    : _constants(std::move(constants)), _elements(std::move(elements)) {}

void StaggeredEntryAnimator::Play() {
    // A copy: the list may be replaced while the entry is set up.
    const std::vector<Element> elements = _elements;
    Play(elements);
}

void StaggeredEntryAnimator::Play(const std::vector<Element>& elements) {
    // Returns before KillTweens, so an empty list leaves a running entry untouched.
    if (elements.empty() || !_constants) return;

    // Where the interrupted moves were heading.
    std::vector<Move> interrupted;
    // Must come before KillTweens, which empties _moves.
    for (const Move& move : _moves) {
        if (move.tween.IsPlaying() && move.rect.Get()) interrupted.push_back(move);
    }
    KillTweens();

    const StaggeredEntryAnimationConstants& c = *_constants;
    int k = 0;
    for (const Element& element : elements) {
        Engine::RectTransform* rect = element.Rect.Get();
        Engine::CanvasGroup* group = element.CanvasGroup.Get();
        if (!rect || !group || !rect->GetGameObject()->ActiveInHierarchy()) continue;

        Engine::Vector2 rest = rect->AnchoredPosition();
        const auto earlier = std::find_if(interrupted.begin(), interrupted.end(),
                                          [rect](const Move& move) { return move.rect.Get() == rect; });
        // The current position is part of the way down, so using it as the resting place would add
        // the offset again at each replay.
        if (earlier != interrupted.end()) rest = earlier->rest;

        rect->SetAnchoredPosition({rest.x, rest.y + c.YOffset()});
        group->SetAlpha(0);
        // With StartDelay 0.2 and DelayStep 0.1, the third animated element has k = 2 and starts
        // after 0.4.
        const float delay = c.StartDelay() + c.DelayStep() * static_cast<float>(k);
        Engine::Tween move =
            Engine::TweenAnchoredPosition(rect, rest, c.MoveDuration()).SetDelay(delay).SetEase(c.MoveEase());
        Engine::Tween fade = Engine::TweenAlpha(group, 1, c.FadeDuration()).SetDelay(delay).SetEase(c.FadeEase());
        _tweens.push_back(move);
        _tweens.push_back(fade);
        _moves.push_back({element.Rect, rest, move});
        ++k;
    }
}

void StaggeredEntryAnimator::KillTweens() {
    for (Engine::Tween& tween : _tweens) tween.Kill();
    _tweens.clear();
    _moves.clear();
}

void StaggeredEntryAnimator::OnDestroy() { KillTweens(); }

}  // namespace Lexaline::AnimationConstants
