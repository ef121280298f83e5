/*
 * Sizes a bar's fill from a fraction and animates the bar's entry. Progress changes and the entry
 * share the fill tween, so the one started last takes it over, while the scale has a tween of its
 * own. Both entry tweens report to one countdown, and the last report releases the callback.
 */
#include "_Game/CommonComponents/ProgressBar.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/RectTransform.h"

namespace Lexaline::CommonComponents {

namespace {
const Engine::TypeRegistrar<ProgressBar, Engine::Component> progressBarType{
    "Lexaline.CommonComponents.ProgressBar", "Lexaline", Engine::TypeFlags::Component};

// The size delta that gives `rect` the width `width`, its height unchanged.
Engine::Vector2 SizeDeltaForWidth(const Engine::RectTransform& rect, float width) {
    Engine::Vector2 delta = rect.SizeDelta();
    // Adding the missing width works for any anchors: at width 80 and delta -20, a wanted width of
    // 50 gives delta -50.
    delta.x += width - rect.Size().x;
    return delta;
}

void Colour(Engine::RectTransform* rect, Engine::Color color) {
    if (!rect) return;
    if (auto* image = rect->GetGameObject()->GetComponent<Engine::Image>()) image->SetColor(color);
}
}  // namespace

ProgressBar::ProgressBar(Engine::RectTransform* background, Engine::RectTransform* fill, float padding)
    : _background(background), _fill(fill), _padding(padding) {}

float ProgressBar::TargetWidth(float progress) const {
    progress = std::clamp(progress, 0.0f, 1.0f);
    // Without this case the formula would give h, and an empty bar would still show a dot.
    if (progress == 0) return 0;
    const Engine::RectTransform* fill = _fill.Get();
    const Engine::RectTransform* background = _background.Get();
    const float h = fill ? fill->Size().y : 0;
    const float w = background ? background->Size().x : 0;
    // With h 10, w 104 and padding 2, progress 0.5 gives 10 + 0.5 * 92 = 56 and progress 1 gives
    // 102.
    return h + progress * (w - _padding - h);
}

void ProgressBar::SetProgress(float progress, bool animated, float duration, Engine::Ease ease, float delay) {
    _currentProgress = std::clamp(progress, 0.0f, 1.0f);
    const float width = TargetWidth(_currentProgress);
    // Needed for an immediate change too, or a running tween would overwrite the new width.
    _fillTween.Kill();
    Engine::RectTransform* fill = _fill.Get();
    if (!fill) return;
    if (!animated) {
        fill->SetSizeDelta(SizeDeltaForWidth(*fill, width));
        return;
    }
    _fillTween = Engine::TweenSizeDelta(fill, SizeDeltaForWidth(*fill, width), duration).SetDelay(delay).SetEase(ease);
}

void ProgressBar::PlayEntryAnimation(float growInitialScaleX, float growDelay, float growDuration, Engine::Ease growEase,
                                     float fillDelay, float fillDuration, Engine::Ease fillEase,
                                     std::function<void()> onComplete) {
    // Cleared before the kills, which complete the old tweens and so reach EntryTweenCompleted.
    // Completing them also puts scale and fill at their end values, so the rest values read below
    // are not taken halfway through an animation.
    _entryCompleteCallback = nullptr;
    _entryGrowTween.Kill(true);
    _fillTween.Kill(true);

    _entryCompleteCallback = std::move(onComplete);
    // Set after the kills, because their completions count down as well.
    _entryTweensRemaining = ENTRY_TWEEN_COUNT;

    if (Engine::RectTransform* bar = Engine::RectTransform::Of(GetGameObject())) {
        Engine::Vector3 scale = bar->LocalScale();
        const float rest = scale.x;
        scale.x = rest * growInitialScaleX;
        bar->SetLocalScale(scale);
        _entryGrowTween = Engine::TweenLocalScaleX(bar, rest, growDuration)
                              .SetDelay(growDelay)
                              .SetEase(growEase)
                              .OnComplete([this] { EntryTweenCompleted(); });
    } else {
        // A missing rectangle counts as a finished tween, so the callback still comes; with both
        // missing it runs before this method returns.
        EntryTweenCompleted();
    }

    if (Engine::RectTransform* fill = _fill.Get()) {
        const Engine::Vector2 rest = fill->SizeDelta();
        fill->SetSizeDelta(SizeDeltaForWidth(*fill, 0));
        _fillTween = Engine::TweenSizeDelta(fill, rest, fillDuration)
                         .SetDelay(fillDelay)
                         .SetEase(fillEase)
                         .OnComplete([this] { EntryTweenCompleted(); });
    } else {
        EntryTweenCompleted();
    }
}

void ProgressBar::EntryTweenCompleted() {
    if (--_entryTweensRemaining > 0) return;
    // Taken out of the member before the call, so a callback that starts another entry can store a
    // new one.
    std::function<void()> callback = std::exchange(_entryCompleteCallback, nullptr);
    if (callback) callback();
}

void ProgressBar::SetFillColor(Engine::Color color) { Colour(_fill.Get(), color); }
void ProgressBar::SetBackgroundColor(Engine::Color color) { Colour(_background.Get(), color); }

void ProgressBar::OnDestroy() {
    _entryCompleteCallback = nullptr;
    _fillTween.Kill();
    _entryGrowTween.Kill();
}

}  // namespace Lexaline::CommonComponents
