#pragma once
// A horizontal bar whose fill width shows a fraction. SetProgress stores the fraction (clamped to 0..1) and sizes the
// fill to 0 for 0, else to h + p * (W - padding - h), h the fill's height and W the background's width: the smallest
// visible fill is as wide as it is high, a full bar stops `padding` canvas pixels short of the background. Only the
// width changes (the size delta's x, so stretched anchors work too), at once or by a tween that replaces a running
// one.
//
// PlayEntryAnimation grows the bar's horizontal scale from s * growInitialScaleX back to s and the fill from width 0
// back to its width, each with its own delay, duration and ease; the callback runs once, after the later of the two
// tweens. A new entry first completes the previous one's tweens silently (its callback is dropped), and a SetProgress
// during an entry replaces its fill tween (so that entry's callback does not come). Destruction kills both tweens
// without completing them. Tweens have the bar's rectangles as targets and stop silently with them. Main thread.

#include <functional>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"

namespace Engine {
class RectTransform;
}

namespace Lexaline::CommonComponents {

class ProgressBar : public Engine::Component {
public:
    static constexpr int ENTRY_TWEEN_COUNT = 2;
    static constexpr float DefaultPadding = 2;

    ProgressBar(Engine::RectTransform* background, Engine::RectTransform* fill, float padding = DefaultPadding);

    float Progress() const { return _currentProgress; }
    void SetProgress(float progress, bool animated = false, float duration = 0, Engine::Ease ease = Engine::Ease::Unset,
                     float delay = 0);
    void PlayEntryAnimation(float growInitialScaleX, float growDelay, float growDuration, Engine::Ease growEase,
                            float fillDelay, float fillDuration, Engine::Ease fillEase, std::function<void()> onComplete);
    void SetFillColor(Engine::Color color);
    void SetBackgroundColor(Engine::Color color);

    // The fill width SetProgress gives for `progress` with the rectangles as they are now.
    float TargetWidth(float progress) const;

protected:
    void OnDestroy() override;

private:
    void EntryTweenCompleted();

    Engine::WeakHandle<Engine::RectTransform> _background;
    Engine::WeakHandle<Engine::RectTransform> _fill;
    float _padding;
    float _currentProgress = 0;
    Engine::Tween _fillTween;
    Engine::Tween _entryGrowTween;
    std::function<void()> _entryCompleteCallback;
    int _entryTweensRemaining = 0;
};

}  // namespace Lexaline::CommonComponents
