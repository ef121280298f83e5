/*
 * Plays a popup's scrim and content fades as two separate tweens over weakly held canvas groups,
 * so a layer gone by the time a fade starts is skipped. SetLayers has to come first, as both
 * handles are empty until then. Opening and closing share the two tween slots, so each starts with
 * Kill and the latest request wins.
 */
#include "_Game/Settings/Base/PopupFade.h"

#include "Engine/Tween/UiTweens.h"

namespace Lexaline::Settings::Base {

void PopupFade::SetLayers(Engine::CanvasGroup* tint, Engine::CanvasGroup* content) {
    _tint = Engine::WeakHandle<Engine::CanvasGroup>(tint);
    _content = Engine::WeakHandle<Engine::CanvasGroup>(content);
}

void PopupFade::Kill() {
    _tintFadeTween.Kill();
    _contentFadeTween.Kill();
}

void PopupFade::PlayOpen(bool playTintFade, const PopupFadeTiming& timing) {
    Kill();
    if (Engine::CanvasGroup* tint = _tint.Get()) {
        tint->SetBlocksRaycasts(true);
        if (playTintFade) {
            tint->SetAlpha(0);
            _tintFadeTween = Engine::TweenAlpha(tint, 1, timing.tintFadeDuration).SetEase(timing.tintFadeEase);
        } else {
            tint->SetAlpha(1);
        }
    }
    if (Engine::CanvasGroup* content = _content.Get()) {
        // Zeroed before the delayed tween is made, so the content stays invisible through
        // contentFadeDelay instead of showing its old alpha.
        content->SetAlpha(0);
        content->SetBlocksRaycasts(true);
        _contentFadeTween = Engine::TweenAlpha(content, 1, timing.contentFadeDuration)
                                .SetDelay(timing.contentFadeDelay)
                                .SetEase(timing.contentFadeEase);
    }
}

void PopupFade::PlayClose(bool playTintFade, const PopupFadeTiming& timing, std::function<void()> onComplete) {
    Kill();
    if (Engine::CanvasGroup* tint = _tint.Get()) {
        if (playTintFade) {
            // With a tint time of 0.5 and a content time of 0.2, an unset flag gives 0.2, so the
            // scrim goes out together with the content.
            const bool tintTiming = timing.closeTintWithTintTiming;
            _tintFadeTween = Engine::TweenAlpha(tint, 0, tintTiming ? timing.tintFadeDuration : timing.contentFadeDuration)
                                 .SetEase(tintTiming ? timing.tintFadeEase : timing.contentFadeEase);
        } else {
            tint->SetAlpha(0);
        }
    }
    Engine::CanvasGroup* content = _content.Get();
    if (!content) {
        // Runs before PlayClose returns, so a caller must be ready for the callback inside its own
        // call.
        if (onComplete) onComplete();
        return;
    }
    content->SetBlocksRaycasts(false);
    _contentFadeTween = Engine::TweenAlpha(content, 0, timing.contentFadeDuration).SetEase(timing.contentFadeEase);
    if (onComplete) _contentFadeTween.OnComplete(std::move(onComplete));
}

}  // namespace Lexaline::Settings::Base
