#pragma once
// The fades of a popup made of a scrim (tint) layer and a content layer, as the settings popups, the support topics
// and the language selector play them.
//
// PlayOpen(playTintFade) kills both running fades; the tint layer blocks input and, with playTintFade, goes from 0 to
// 1 over the tint timing, else to 1 at once; the content layer goes from 0 to 1 after the content delay over the
// content timing, blocking input. The tint's target is always 1: the scrim's darkness is its image's colour.
// PlayClose(playTintFade, onComplete) kills both fades; the tint fades to 0 (over the content timing, or the tint
// timing when closeTintWithTintTiming is set) or goes to 0 at once; the content stops blocking input and fades to 0,
// then onComplete runs (at once without a content layer). An absent layer skips its fade. Main thread.

#include <functional>

#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Runtime/Object.h"

namespace Lexaline::Settings::Base {

struct PopupFadeTiming {
    float tintFadeDuration = 0;
    Engine::Ease tintFadeEase = Engine::Ease::Linear;
    float contentFadeDuration = 0;
    float contentFadeDelay = 0;
    Engine::Ease contentFadeEase = Engine::Ease::Linear;
    bool closeTintWithTintTiming = false;

    // The timing fields of any animation-constants record that carries them.
    template <class TConstants>
    static PopupFadeTiming Of(const TConstants& constants, bool closeTintWithTintTiming = false) {
        return {constants.TintFadeDuration(), constants.TintFadeEase(),    constants.ContentFadeDuration(),
                constants.ContentFadeDelay(), constants.ContentFadeEase(), closeTintWithTintTiming};
    }
};

class PopupFade {
public:
    void SetLayers(Engine::CanvasGroup* tint, Engine::CanvasGroup* content);
    void PlayOpen(bool playTintFade, const PopupFadeTiming& timing);
    void PlayClose(bool playTintFade, const PopupFadeTiming& timing, std::function<void()> onComplete);
    void Kill();

private:
    Engine::WeakHandle<Engine::CanvasGroup> _tint;
    Engine::WeakHandle<Engine::CanvasGroup> _content;
    Engine::Tween _tintFadeTween;
    Engine::Tween _contentFadeTween;
};

}  // namespace Lexaline::Settings::Base
