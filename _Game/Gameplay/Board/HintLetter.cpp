/*
 * Shows one hint letter in a board cell by fading in its canvas group while the text alone swells
 * and shrinks back. Show and ShowRestored both set the text and colours first, which also stops an
 * earlier fade, and then start a new fade and a new scale sequence. They differ in timing: a
 * restored letter waits for its delays, a fresh one starts at once. Spawning hides the letter, and
 * despawning stops both animations and restores the scale, so that a reused letter carries nothing
 * over from its last use.
 */
#include "_Game/Gameplay/Board/HintLetter.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/Themes/PlaceThemes.h"

namespace Lexaline::Gameplay::Board {

namespace {

// Registration happens in this object's constructor during static initialisation, so the variable
// has to exist even though no code here reads it.
const Engine::TypeRegistrar<HintLetterPool> hintLetterPoolType{"Lexaline.Gameplay.Board.HintLetterPool", "Lexaline"};

// Null when the letter has no text part, so callers must check the result.
Engine::RectTransform* TextRect(const HintLetter::Parts& parts) {
    return parts.letterText ? Engine::RectTransform::Of(parts.letterText->GetGameObject()) : nullptr;
}

}  // namespace

void HintLetter::ApplyTextAndColours(const std::string& letter) {
    if (_parts.letterText) {
        _parts.letterText->SetColor(Engine::Color{1, 1, 1, 1}, 0);
        _parts.letterText->SetText(letter);
    }
    if (_parts.backgroundImage) {
        // The colour is looked up when the letter is revealed; a later change of place does not
        // reach a letter already showing through this code.
        _parts.backgroundImage->SetColor(_parts.letterBackgroundColors[MetaContracts::MetaPlaceData::CurrentPlaceIndex]);
    }
    // An earlier fade must end here, or it would go on writing the same alpha as the fade the
    // caller starts next.
    _fadeTween.Kill();
}

// The fade starts from the current alpha, which is 0 only because OnSpawn set it. Calling this on
// a letter already visible replays the scale pulse with little or no fade.
void HintLetter::Show(const std::string& letter, const AnimationConstants::HintAnimationConstants& constants) {
    ApplyTextAndColours(letter);
    if (_parts.canvasGroup) {
        _fadeTween = Engine::TweenAlpha(_parts.canvasGroup, 1, constants.showLetterDuration)
                         .SetEase(constants.showLetterEase);
    }
    PlayLetterScaleAnimation(0, constants.showLetterScaleDuration, constants.showLetterScaleTarget,
                             constants.showLetterScaleEase, constants.showLetterScaleReturnDuration,
                             constants.showLetterScaleReturnEase);
}

void HintLetter::ShowRestored(const std::string& letter,
                              const AnimationConstants::GameplayPlayAreaEntryAnimationConstants& c) {
    ApplyTextAndColours(letter);
    if (_parts.canvasGroup) {
        // Alpha is cleared before the delayed fade is made, so the letter stays hidden for the
        // whole delay.
        _parts.canvasGroup->SetAlpha(0);
        _fadeTween = Engine::TweenAlpha(_parts.canvasGroup, 1, c.HintLetterFadeDuration())
                         .SetDelay(c.HintLetterFadeDelay())
                         .SetEase(c.HintLetterFadeEase());
    }
    PlayLetterScaleAnimation(c.HintLetterScaleDelay(), c.HintLetterScaleDuration(), c.HintLetterScaleTarget(),
                             c.HintLetterScaleEase(), c.HintLetterScaleReturnDuration(), c.HintLetterScaleReturnEase());
}

// The steps run one after another: wait, grow to the target, return to 1. With a delay of 0.5, a
// duration of 0.2 and a return of 0.3, the text peaks at 0.7 seconds and rests again at 1.0.
void HintLetter::PlayLetterScaleAnimation(float delay, float scaleDuration, float scaleTarget, Engine::Ease scaleEase,
                                          float returnDuration, Engine::Ease returnEase) {
    _letterScaleTween.Kill();
    Engine::RectTransform* rect = TextRect(_parts);
    if (!rect) return;
    // A sequence killed halfway leaves the text at an in-between scale, so the new one has to
    // start from 1.
    rect->SetLocalScale(1.0f);
    _letterScaleTween = Engine::Tweens::NewSequence();
    _letterScaleTween.AppendInterval(delay)
        .Append(Engine::TweenLocalScale(rect, scaleTarget, scaleDuration).SetEase(scaleEase))
        .Append(Engine::TweenLocalScale(rect, 1.0f, returnDuration).SetEase(returnEase));
    _letterScaleTween.SetTarget(GetGameObject());
}

void HintLetter::OnSpawn() {
    if (_parts.canvasGroup) _parts.canvasGroup->SetAlpha(0);
}

// The handles are replaced by empty ones after the kill, so the pooled letter keeps no link to
// finished tweens. Alpha is left alone, since OnSpawn clears it on the next use.
void HintLetter::OnDespawn() {
    _fadeTween.Kill();
    _fadeTween = Engine::Tween{};
    _letterScaleTween.Kill();
    _letterScaleTween = Engine::Sequence{};
    if (Engine::RectTransform* rect = TextRect(_parts)) rect->SetLocalScale(1.0f);
}

// Both tweens write to parts of this object, so they must not outlive it.
void HintLetter::OnDestroy() {
    _fadeTween.Kill();
    _letterScaleTween.Kill();
}

Engine::TemplatePtr HintLetter::CreateTemplate() {
    return Engine::MakeTemplate("HintLetter", [](Engine::GameObject* parent) {
        Engine::RectTransform* root =
            Engine::RectTransform::Create("HintLetter", parent ? Engine::RectTransform::Ensure(parent) : nullptr);
        root->SetAnchors({0, 0}, {1, 1});
        root->SetSizeDelta({0, 0});
        Parts parts;
        parts.canvasGroup = root->GetGameObject()->AddComponent<Engine::CanvasGroup>();
        parts.canvasGroup->SetBlocksRaycasts(false);
        Engine::RectTransform* background = Engine::RectTransform::Create("Background", root);
        // The tile keeps a margin of 8 percent on each side: in a slot 25 units wide it is 21 wide
        // with 2 units free left and right.
        background->SetAnchors({0.08f, 0.08f}, {0.92f, 0.92f});
        background->SetSizeDelta({0, 0});
        parts.backgroundImage = background->GetGameObject()->AddComponent<Engine::Image>();
        parts.backgroundImage->SetRaycastTarget(false);
        Engine::RectTransform* label = Engine::RectTransform::Create("Letter", root);
        label->SetAnchors({0, 0}, {1, 1});
        label->SetSizeDelta({0, 0});
        auto* text = label->GetGameObject()->AddComponent<Engine::Text>();
        text->SetFontSize(20);
        text->SetBestFit(true, 6);  // shrinks with the cell on large boards and small screens
        text->SetFontStyle(Engine::FontStyle::Bold);
        text->SetAlignment(Engine::TextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);
        // The wrapper takes the text component in its constructor, so the text has to be added
        // first.
        parts.letterText = label->GetGameObject()->AddComponent<BetterComponents::MyText>(text);
        parts.letterBackgroundColors = Themes::Same(Engine::Color{0.36f, 0.55f, 0.93f, 1});
        auto* letter = root->GetGameObject()->AddComponent<HintLetter>();
        letter->SetParts(std::move(parts));
        return root->GetGameObject();
    });
}

}  // namespace Lexaline::Gameplay::Board
