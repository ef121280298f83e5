#pragma once
// Makes a list of interface elements enter one after another: each animated element is moved at once YOffset canvas
// pixels above its resting place (below for a negative offset) with its opacity at 0, then tweened back to its place
// and to full opacity, both after the delay StartDelay + DelayStep * k, k counting the animated elements only. An
// element is animated when it still exists, has both its rectangle and its opacity group, and is active in the
// hierarchy; the others are skipped without taking a delay step. An empty list or a missing constants asset changes
// nothing.
//
// A new Play kills the running tweens where they stand. An element caught by that mid-move is sent to the resting
// place its interrupted move was heading for, not to where the kill left it, so replaying an entry never shifts the
// elements for good. KillTweens (also run when the component is destroyed) stops every tween without completing it.
// The tweens have the elements as targets and stop silently when they are destroyed. Main thread.
//
//   animator->SetElements({{rowRect, rowGroup}, ...});
//   animator->Play();

#include <memory>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Tween/Tween.h"
#include "_Game/AnimationConstants/StaggeredEntryAnimationConstants.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine

namespace Lexaline::AnimationConstants {

class StaggeredEntryAnimator : public Engine::Component {
public:
    struct Element {
        Engine::WeakHandle<Engine::RectTransform> Rect;
        Engine::WeakHandle<Engine::CanvasGroup> CanvasGroup;
    };

    explicit StaggeredEntryAnimator(std::shared_ptr<const StaggeredEntryAnimationConstants> constants = nullptr,
                                    std::vector<Element> elements = {});

    void SetConstants(std::shared_ptr<const StaggeredEntryAnimationConstants> constants) {
        _constants = std::move(constants);
    }
    void SetElements(std::vector<Element> elements) { _elements = std::move(elements); }

    void Play();
    void Play(const std::vector<Element>& elements);
    void KillTweens();

    // Started tweens not yet killed (finished ones stay until the next KillTweens).
    std::size_t TweenCount() const { return _tweens.size(); }

protected:
    void OnDestroy() override;

private:
    // The place a started move is heading for.
    struct Move {
        Engine::WeakHandle<Engine::RectTransform> rect;
        Engine::Vector2 rest;
        Engine::Tween tween;
    };

    std::shared_ptr<const StaggeredEntryAnimationConstants> _constants;
    std::vector<Element> _elements;
    std::vector<Engine::Tween> _tweens;
    std::vector<Move> _moves;
};

}  // namespace Lexaline::AnimationConstants
