/*
 * Draws the home screen's strip in two separate steps, its resting look and its entry. Setup
 * stores the colour place, writes bar and text, and leaves sprites, materials and colours to
 * helpers that read the stored place, so it can run again for another place. The entry takes only
 * timings and restarts the fade, the intro component and the bar's own animation. Awake and
 * OnDestroy pair the button relay, and OnDestroy also ends both tweens, whose callbacks use this
 * object.
 */
#include "_Game/MainMenu/MetaProgress/MetaProgressBar.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Tween/UiTweens.h"
#include "_Game/MainMenu/MetaProgress/MetaProgressSetup.h"

namespace Lexaline::MainMenu::UI {

namespace {

const Engine::TypeRegistrar<MetaProgressBar, Engine::Component> barType{"Lexaline.MainMenu.UI.MetaProgressBar",
                                                                        "Lexaline", Engine::TypeFlags::Component};

// Dereferences the dictionary unconditionally, so callers test it for null first.
Engine::Color Tone(const std::shared_ptr<Art::PlaceIndexColorDict>& colors, int place) {
    return (*colors)[place];
}

}  // namespace

void MetaProgressBar::Awake() {
    if (_fields.button) _fields.button->OnClick.Add(ENGINE_CALLBACK(this, MetaProgressBar, RaiseClicked));
}

void MetaProgressBar::OnDestroy() {
    if (_fields.button) _fields.button->OnClick.Remove(ENGINE_CALLBACK(this, MetaProgressBar, RaiseClicked));
    _introDelay.Kill();
    _fade.Kill();
}

// Looks for a group on the strip's own object before adding one, and remembers it, so repeated
// entries fade the same group.
Engine::CanvasGroup* MetaProgressBar::FadeGroup() {
    if (!_group) {
        _group = GetGameObject()->GetComponent<Engine::CanvasGroup>();
        if (!_group) _group = GetGameObject()->AddComponent<Engine::CanvasGroup>();
    }
    return _group;
}

void MetaProgressBar::Setup(float progress, int remainingLevels, bool isFirstCard, bool isCompleted,
                            int colorPlaceIndex) {
    // Stored before the two Apply calls, which both read it: ApplyAssets through FirstPlaceLook,
    // ApplyTone directly.
    _colorPlaceIndex = colorPlaceIndex;
    if (_fields.progressBar) _fields.progressBar->SetProgress(progress);
    if (_fields.remainingText) {
        _fields.remainingText->SetText(MetaProgress::MetaProgressRemainingText(remainingLevels, isFirstCard, isCompleted));
    }
    ApplyAssets();
    ApplyTone();
}

void MetaProgressBar::CaptureDefaults() {
    // Only the first call may read the images. After a Setup with place 0 they hold the
    // first-place look, and capturing then would lose the template's sprites for good.
    if (_defaultsCaptured) return;
    _defaultsCaptured = true;
    // A null icon still gets an entry, so index i means the same icon here and in iconImages.
    for (Engine::Image* icon : _fields.iconImages) _defaults.iconSprites.push_back(icon ? icon->GetSprite() : nullptr);
    if (Engine::Image* background = _fields.progressBarBackgroundImage) {
        _defaults.backgroundSprite = background->GetSprite();
        _defaults.backgroundMaterial = background->GetMaterial();
    }
    if (Engine::Image* fill = _fields.progressBarFillImage) {
        _defaults.fillSprite = fill->GetSprite();
        _defaults.fillMaterial = fill->GetMaterial();
    }
}

void MetaProgressBar::ApplyAssets() {
    CaptureDefaults();
    const bool first = FirstPlaceLook();
    for (std::size_t i = 0; i < _fields.iconImages.size(); ++i) {
        Engine::Image* icon = _fields.iconImages[i];
        if (!icon) continue;
        const bool hasFirst = i < _fields.firstPlaceIconSprites.size() && _fields.firstPlaceIconSprites[i];
        // With three icons and two first-place sprites, place 0 gives icons 0 and 1 their own
        // sprite, while i = 2 fails the size test and gets its default back.
        icon->SetSprite(first && hasFirst ? _fields.firstPlaceIconSprites[i] : _defaults.iconSprites[i]);
    }
    auto apply = [&](Engine::Image* image, const Engine::SpritePtr& sprite, const Engine::MaterialPtr& material) {
        if (!image) return;
        if (first) {
            image->SetSprite(nullptr);
            // Without a first-place material the captured one is used, though the sprite is still
            // cleared.
            image->SetMaterial(_fields.firstPlaceBarMaterial ? _fields.firstPlaceBarMaterial : material);
        } else {
            image->SetSprite(sprite);
            image->SetMaterial(material);
        }
    };
    apply(_fields.progressBarBackgroundImage, _defaults.backgroundSprite, _defaults.backgroundMaterial);
    apply(_fields.progressBarFillImage, _defaults.fillSprite, _defaults.fillMaterial);
    if (_fields.progressBarBorderImage) _fields.progressBarBorderImage->SetEnabled(!first);
    if (_fields.progressBarShadowImage) _fields.progressBarShadowImage->SetEnabled(!first);
}

// Each dictionary is optional, and a missing one leaves its parts in the colour they have. Fill
// and background are coloured through the progress bar, so without it the method ends after icons
// and text.
void MetaProgressBar::ApplyTone() {
    const int place = _colorPlaceIndex;
    if (_fields.iconColors) {
        for (Engine::Image* icon : _fields.iconImages) {
            if (icon) icon->SetColor(Tone(_fields.iconColors, place));
        }
        for (Engine::Text* glyph : _fields.iconGlyphs) {
            if (glyph) glyph->SetColor(Tone(_fields.iconColors, place));
        }
    }
    if (_fields.remainingText && _fields.textColors) _fields.remainingText->SetColor(Tone(_fields.textColors, place), 0);
    if (!_fields.progressBar) return;
    if (_fields.fillColors) _fields.progressBar->SetFillColor(Tone(_fields.fillColors, place));
    if (_fields.backgroundColors) _fields.progressBar->SetBackgroundColor(Tone(_fields.backgroundColors, place));
}

void MetaProgressBar::EnableIntroAnimation() {
    if (_fields.introAnimation) _fields.introAnimation->SetEnabled(true);
}

void MetaProgressBar::PlayEntryAnimation(float growInitialScaleX, float growDelay, float growDuration,
                                         Engine::Ease growEase, float fillDelay, float fillDuration,
                                         Engine::Ease fillEase, float fadeDelay, float fadeDuration,
                                         Engine::Ease fadeEase, float introAnimatorStartDelay) {
    // Leaves before anything is hidden, so a strip without a bar keeps its alpha and its intro
    // component as they are.
    if (!_fields.progressBar) return;
    // A replay may arrive during an earlier entry, whose pending delayed call would switch the
    // intro component on too early in the new one.
    _introDelay.Kill();
    _fade.Kill();
    if (_fields.introAnimation) _fields.introAnimation->SetEnabled(false);
    Engine::CanvasGroup* group = FadeGroup();
    // Set now rather than left to the tween, so that the strip is already invisible while
    // fadeDelay runs.
    group->SetAlpha(0);
    _fade = Engine::TweenAlpha(group, 1, fadeDuration)
                .SetDelay(fadeDelay)
                .SetEase(fadeEase)
                .OnStart([this, introAnimatorStartDelay] {
                    // Counted from the start of the fade, not from this call: with a fadeDelay of
                    // 0.5 and a start delay of 0.2 the intro component comes on after about 0.7
                    // seconds.
                    if (introAnimatorStartDelay <= 0) {
                        EnableIntroAnimation();
                        return;
                    }
                    _introDelay.Kill();
                    _introDelay = Engine::Tweens::DelayedCall(
                        introAnimatorStartDelay, [this] { EnableIntroAnimation(); }, true);
                });
    _fields.progressBar->PlayEntryAnimation(growInitialScaleX, growDelay, growDuration, growEase, fillDelay,
                                            fillDuration, fillEase, nullptr);
}

}  // namespace Lexaline::MainMenu::UI
