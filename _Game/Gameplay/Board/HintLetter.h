#pragma once
// One letter a hint revealed in a board cell: a pooled label over a coloured square in one of the cell's nine letter
// slots. A live reveal fades it in and pulses its scale with the hint timings; a restored one (a level resumed) does
// the same with the entry timings. It belongs to the cell, not to the piece: it stays when the cell's piece leaves,
// until the board gives every letter back to the pool. Opacity 0 when handed out; the pulse and the fade are
// stopped and the scale reset when it goes back.

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Quillon/Pools/ISpawnable.h"
#include "Quillon/Pools/ObjectPool.h"
#include "_Game/AnimationConstants/GameplayPlayAreaEntryAnimationConstants.h"
#include "_Game/AnimationConstants/HintAnimationConstants.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyText.h"

namespace Lexaline::Gameplay::Board {

class HintLetter : public Engine::Component,
                   public Kovrin::Quillon::Pool::ISpawnable,
                   public Kovrin::Quillon::Pool::IDespawnable {
public:
    struct Parts {
        Engine::CanvasGroup* canvasGroup = nullptr;
        BetterComponents::MyText* letterText = nullptr;
        Engine::Image* backgroundImage = nullptr;
        Art::PlaceIndexColorDict letterBackgroundColors;
    };

    void SetParts(Parts parts) { _parts = std::move(parts); }

    void Show(const std::string& letter, const AnimationConstants::HintAnimationConstants& constants);
    void ShowRestored(const std::string& letter,
                      const AnimationConstants::GameplayPlayAreaEntryAnimationConstants& constants);
    void PlayLetterScaleAnimation(float delay, float scaleDuration, float scaleTarget, Engine::Ease scaleEase,
                                  float returnDuration, Engine::Ease returnEase);
    void OnSpawn() override;
    void OnDespawn() override;
    void OnDestroy() override;

    std::string Letter() const { return _parts.letterText ? _parts.letterText->Text() : std::string(); }
    float Alpha() const { return _parts.canvasGroup ? _parts.canvasGroup->Alpha() : 0; }

    // The procedural hint letter: a stretched square image, a centred bold label, an opacity group.
    static Engine::TemplatePtr CreateTemplate();

private:
    void ApplyTextAndColours(const std::string& letter);

    Parts _parts;
    Engine::Tween _fadeTween;
    Engine::Sequence _letterScaleTween;
};

class HintLetterPool : public Kovrin::Quillon::Pool::ObjectPool<HintLetter> {};

}  // namespace Lexaline::Gameplay::Board
