/*
 * Dresses one place card: its artwork or card back, glow, dim overlay, animated border, rounded
 * masks and tilt drift. Setup picks the locked or unlocked look and stores the place's base
 * colours; SetupInlineBorder and SetupParallax build on that state. Dimming recomputes the shown
 * colours from the base ones and then updates the border's visibility, so the current dim amount
 * is shared by both. Materials are copied per card before being written, and LateUpdate keeps
 * their masks in step with the card's position.
 */
#include "_Game/MetaWidgets/PlaceCard.h"

#include <algorithm>
#include <cmath>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Tween/GraphicTweens.h"
#include "Engine/Ui/LayoutFitters.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/AnimationConstants/MetaPlaceCardBorderAnimationConstants.h"
#include "_Game/AnimationConstants/MetaPopupAnimationConstants.h"
#include "_Game/Meta/CardSpriteConfig.h"
#include "_Game/MetaContracts/PlaceDefinition.h"
#include "_Game/MetaWidgets/CardResolvers.h"
#include "_Game/MetaWidgets/ParallaxEffect.h"

namespace Lexaline::Meta::Popup {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Engine::Color WithAlpha(Engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

Engine::Color Blend(Engine::Color from, Engine::Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

void Show(Engine::Image* image, bool shown) {
    if (image) image->GetGameObject()->SetActive(shown);
}

}  // namespace

// The background's parent is the area that the dim overlay covers and the rounded masks follow.
// Callers must handle null, which is returned when the card has no background image.
Engine::RectTransform* PlaceCard::BackgroundContainer() const {
    if (!_parts.backgroundImage) return nullptr;
    return Engine::RectTransform::Of(_parts.backgroundImage->GetGameObject())->ParentRect();
}

// May be called again to reuse the card for another place: the overlay and the material copies are
// made only once, while sprites and colours are replaced. The index and the lock state are stored
// first because ApplyColors and the border code read them.
void PlaceCard::Setup(const MetaContracts::PlaceDefinition& place, bool isUnlocked, int dataIndex, const std::string& cardIconName) {
    _placeIndex = place.Index;
    _dataIndex = dataIndex;
    _isUnlocked = isUnlocked;
    // Also stops a background fade left from the card's earlier use, which would otherwise go on
    // changing the alpha.
    SetBackgroundAlpha(1);
    std::string iconName = cardIconName;
    if (isUnlocked) {
        auto background = Engine::Resources::Load<Engine::Sprite>("Backgrounds/" + place.BackgroundName);
        auto frame = Engine::Resources::Load<Engine::Sprite>("Frames/" + place.FrameName);
        if (_parts.backgroundImage) _parts.backgroundImage->SetSprite(background);
        // The height check avoids a division by zero. A 400 x 300 sprite gives a ratio of about
        // 1.33.
        if (_parts.backgroundAspectFitter && background && background->GetRect().height > 0)
            _parts.backgroundAspectFitter->SetAspectRatio(background->GetRect().width / background->GetRect().height);
        Show(_parts.backgroundImage, true);
        if (_parts.frameImage) _parts.frameImage->SetSprite(frame);
        Show(_parts.frameImage, false);
        Show(_parts.lockedImage, false);
        iconName.clear();  // no story icon on an unlocked card
    } else {
        Show(_parts.backgroundImage, false);
        Show(_parts.frameImage, false);
        Show(_parts.lockedImage, true);
        ApplyCardBack(place.Palette);
    }
    ApplyIcon(iconName, place.Palette);
    ApplyColors();
    EnsureDimOverlay();
    EnsureRoundedMaterials();
    UpdateRoundedImageMask();
}

void PlaceCard::ApplyCardBack(int palette) {
    if (!_parts.lockedImage) return;
    // The image's first sprite is saved before it is replaced, as the fallback for palettes
    // without a card back. A separate flag is used because that sprite may itself be null, and a
    // second call would otherwise save a palette's back as the default.
    if (!_defaultLockedSpriteTaken) {
        _defaultLockedSprite = _parts.lockedImage->GetSprite();
        _defaultLockedSpriteTaken = true;
    }
    Engine::SpritePtr back = CardSpriteResolver::GetCardBackSprite(palette);
    _parts.lockedImage->SetSprite(back ? back : _defaultLockedSprite);
}

void PlaceCard::ApplyIcon(const std::string& cardIconName, int palette) {
    if (!_parts.lockedIconImage) return;
    Engine::SpritePtr icon = CardSpriteResolver::GetCardIconSprite(cardIconName, palette);
    _parts.lockedIconImage->SetSprite(icon);
    // When the lookup gives no sprite the image is hidden, so no blank rectangle is drawn.
    Show(_parts.lockedIconImage, icon != nullptr);
}

void PlaceCard::ApplyColors() {
    // The glow starts with zero alpha, so the card shows none until SetGlowAlpha or FadeGlow
    // raises it. The base keeps only the colour for later dimming.
    _baseGlowColor = WithAlpha(_parts.cardGlowColors[_placeIndex], 0);
    if (_parts.glowImage) _parts.glowImage->SetColor(_baseGlowColor);
    if (_isUnlocked) {
        _baseBorderGradientAColor = _parts.borderGradientAColors[_placeIndex];
        _baseBorderGradientBColor = _parts.borderGradientBColors[_placeIndex];
        _baseBorderGlowColor = _parts.borderGlowColors[_placeIndex];
        _baseBorderTintColor = _parts.borderTintColors[_placeIndex];
        // Before SetupInlineBorder has run this writes nothing; the stored base colours are then
        // written by that method.
        WriteBorderColors(_baseBorderGradientAColor, _baseBorderGradientBColor, _baseBorderGlowColor,
                          _baseBorderTintColor);
    }
    UpdateBorderVisibility();
}

// Gives the card a material of its own, so its radius, mask and colours do not change other users
// of the template. Without a template the image's current material is copied, so the image must
// not be null in that case.
Engine::MaterialPtr PlaceCard::CopyOf(const Engine::MaterialPtr& templ, Engine::Image* image) {
    ++_materialCopies;
    return std::make_shared<Engine::Material>(templ ? *templ : *image->GetMaterial());
}

void PlaceCard::EnsureDimOverlay() {
    Engine::RectTransform* container = BackgroundContainer();
    // An overlay that already exists is kept, so repeated Setup calls do not stack several of
    // them.
    if (_dimOverlay || !container) return;
    Engine::RectTransform* rect = Engine::RectTransform::Create("DimOverlay", container);
    // Anchors at opposite corners with zero offsets make the overlay follow the container's size.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    _dimOverlay = rect->GetGameObject()->AddComponent<Engine::Image>();
    // Fully transparent at first; SetDimAmount gives it colour and opacity.
    _dimOverlay->SetColor({0, 0, 0, 0});
    _dimOverlay->SetRaycastTarget(false);
    if (_parts.roundedDimMaterial) {
        _runtimeDimRoundedMaterial = CopyOf(_parts.roundedDimMaterial, _dimOverlay);
        _runtimeDimRoundedMaterial->SetFloat("_CornerRadius", _roundedMaskCornerRadius);
        _dimOverlay->SetMaterial(_runtimeDimRoundedMaterial);
    }
}

void PlaceCard::EnsureRoundedMaterials() {
    const auto ensure = [this](Engine::Image* image, Engine::MaterialPtr& copy) {
        // A copy that is already there marks the image as done, so its material is not copied
        // again.
        if (!image || copy) return;
        copy = CopyOf(_parts.roundedImageMaterial, image);
        image->SetMaterial(copy);
    };
    ensure(_parts.backgroundImage, _runtimeBackgroundRoundedMaterial);
    ensure(_parts.frameImage, _runtimeFrameRoundedMaterial);
    ensure(_parts.lockedImage, _runtimeLockedRoundedMaterial);
}

// Passes the container's world rectangle to the card's image materials, so that background, frame
// and locked image are cut by one common shape whatever their own sizes. It has to run again
// whenever the container moves or changes scale.
void PlaceCard::UpdateRoundedImageMask() {
    Engine::RectTransform* container = BackgroundContainer();
    if (!container) return;
    const auto corners = container->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    const Engine::Vector3 bl = corners[0], tr = corners[2];
    // The colour type serves here only as a carrier for four numbers; x and y take the first two.
    const Engine::Color center{(bl.x + tr.x) / 2, (bl.y + tr.y) / 2, 0, 0};
    // The absolute value keeps the half sizes positive even if the container is mirrored.
    const float halfW = std::abs(tr.x - bl.x) / 2, halfH = std::abs(tr.y - bl.y) / 2;
    // The radius is a fraction of the full height, limited to half of either side. For a 200 x 300
    // container, 0.1 gives 30, while 0.4 would give 120 and is cut to 100.
    const float radius = std::min({halfW, halfH, 2 * halfH * _roundedMaskCornerRadius});
    for (const auto* material :
         {&_runtimeBackgroundRoundedMaterial, &_runtimeFrameRoundedMaterial, &_runtimeLockedRoundedMaterial}) {
        if (!*material) continue;
        (*material)->SetColor("_MaskCenter", center);
        (*material)->SetColor("_MaskHalfSize", {halfW, halfH, 0, 0});
        (*material)->SetFloat("_MaskRadius", radius);
    }
    // The container's own rounded shape, which clips what it holds, takes the same radius (its material measures
    // the radius as a fraction of the shorter side).
    const float shorter = 2 * std::min(halfW, halfH);
    auto* shape = container->GetGameObject()->GetComponent<Engine::Image>();
    if (shape && shorter > 0 && shape->GetMaterial()->GetShader()->IsRoundedRect()) {
        // The same radius in the other unit: 30 on a shorter side of 200 is 0.15.
        const float fraction = radius / shorter;
        // This runs every frame, so the value is written only when it has changed.
        if (shape->GetMaterial()->GetFloat("_CornerRadius") != fraction)
            shape->GetMaterial()->SetFloat("_CornerRadius", fraction);
    }
}

// Runs after the frame's Update calls, so the mask uses the position the card was given in them.
void PlaceCard::LateUpdate() { UpdateRoundedImageMask(); }

// Keeps the pointer without owning it, so the constants must live as long as the card uses them.
// Passing null leaves the material as it is, and the next visibility update hides the border.
void PlaceCard::SetupInlineBorder(const AnimationConstants::MetaPlaceCardBorderAnimationConstants* constants) {
    _borderAnimationConstants = constants;
    if (!_parts.inlineBorderImage || !constants) return;
    if (!_runtimeInlineBorderMaterial) {
        _runtimeInlineBorderMaterial = CopyOf(_parts.inlineBorderMaterial, _parts.inlineBorderImage);
        _parts.inlineBorderImage->SetMaterial(_runtimeInlineBorderMaterial);
    }
    _parts.inlineBorderImage->SetRaycastTarget(false);
    _runtimeInlineBorderMaterial->SetFloat("_CornerRadius", constants->CornerRadius());
    _runtimeInlineBorderMaterial->SetFloat("_BorderWidth", constants->BorderWidth());
    _runtimeInlineBorderMaterial->SetFloat("_Inset", constants->BorderInset());
    _runtimeInlineBorderMaterial->SetFloat("_GlowSoftness", constants->GlowSoftness());
    // The colours stored by Setup can be written only now that both the material and the constants
    // exist.
    WriteBorderColors(_baseBorderGradientAColor, _baseBorderGradientBColor, _baseBorderGlowColor,
                      _baseBorderTintColor);
    UpdateBorderVisibility();
    // The border, the dim overlay and the image masks share one corner radius. It is stored before
    // the masks are refreshed, because they read it from the field.
    _roundedMaskCornerRadius = constants->CornerRadius();
    if (_runtimeDimRoundedMaterial) _runtimeDimRoundedMaterial->SetFloat("_CornerRadius", _roundedMaskCornerRadius);
    UpdateRoundedImageMask();
}

// Replaces the alpha of the two gradient colours and the glow with the constants' base alpha, and
// that of the tint with 1. Fading under the dim is left to the image's own alpha, set in
// UpdateBorderVisibility.
void PlaceCard::WriteBorderColors(Engine::Color a, Engine::Color b, Engine::Color glow, Engine::Color tint) {
    if (!_runtimeInlineBorderMaterial || !_borderAnimationConstants) return;
    const float alpha = _borderAnimationConstants->BaseAlpha();
    _runtimeInlineBorderMaterial->SetColor("_ColorA", WithAlpha(a, alpha));
    _runtimeInlineBorderMaterial->SetColor("_ColorB", WithAlpha(b, alpha));
    _runtimeInlineBorderMaterial->SetColor("_GlowColor", WithAlpha(glow, alpha));
    _runtimeInlineBorderMaterial->SetColor("_Color", WithAlpha(tint, 1));
}

void PlaceCard::UpdateBorderVisibility() {
    if (!_parts.inlineBorderImage) return;
    // The default is alpha 0 and inactive, which is what a locked card or one without constants
    // gets.
    InlineBorderVisualState::Visibility visibility;
    if (_isUnlocked && _borderAnimationConstants)
        visibility = InlineBorderVisualState::ResolveDimmedVisibility(_borderAnimationConstants->BaseAlpha(),
                                                                      _currentDimAlpha);
    _parts.inlineBorderImage->SetAlpha(visibility.Alpha);
    _parts.inlineBorderImage->SetEnabled(visibility.IsActive);
    // A hidden border needs no animation, so the endless tween is stopped here and started again
    // when the border is next shown.
    if (!visibility.IsActive) {
        _inlineBorderTween.Kill();
        _inlineBorderTween = {};
        return;
    }
    // Dimming calls this method at every step of a fade; a tween already running is left alone so
    // the border's movement does not restart each time.
    if (_inlineBorderTween.IsActive() || !_runtimeInlineBorderMaterial) return;
    _inlineBorderTween =
        Engine::Tweens::To([this] { return _inlineBorderAnimationOffset; },
                           [this](float v) {
                               // Keeps only the fraction, so the offset stays in 0 to below 1:
                               // 0.25 is unchanged and 1.0 becomes 0.
                               _inlineBorderAnimationOffset = v - std::floor(v);
                               _runtimeInlineBorderMaterial->SetFloat("_AnimationOffset", _inlineBorderAnimationOffset);
                           },
                           1.0f, _borderAnimationConstants->CycleDuration())
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1, Engine::LoopType::Restart)
            .SetTarget(static_cast<const Engine::Object*>(this));
}

// Needs the lock state from Setup and does nothing on a locked card. The effect's own Setup
// switches the drift on, so a card that should stay still needs SetParallaxActive(false)
// afterwards.
void PlaceCard::SetupParallax(const AnimationConstants::MetaPopupAnimationConstants& anim) {
    if (!_isUnlocked || !_parts.backgroundImage) return;
    if (!_parallaxEffect) {
        // An effect already on the object is reused, so two of them never write the same artwork
        // position.
        _parallaxEffect = GetGameObject()->GetComponent<ParallaxEffect>();
        if (!_parallaxEffect) _parallaxEffect = GetGameObject()->AddComponent<ParallaxEffect>();
    }
    _parallaxEffect->Setup(Engine::RectTransform::Of(_parts.backgroundImage->GetGameObject()),
                           anim.ParallaxMaxOffset(), anim.ParallaxSmoothSpeed(), anim.ParallaxScale());
}

void PlaceCard::SetParallaxActive(bool isActive) {
    if (_parallaxEffect) _parallaxEffect->SetActive(isActive);
}

// Applies one dim level to the overlay, glow and border together. It does not stop a running dim
// fade, because FadeDimAmount calls it at each step.
void PlaceCard::SetDimAmount(float dimAlpha, Engine::Color overlayColor) {
    if (!_dimOverlay) return;
    _currentDimAlpha = Clamp01(dimAlpha);
    _dimOverlay->SetColor(WithAlpha(overlayColor, _currentDimAlpha));
    if (_parts.glowImage) {
        // The mix starts from the stored base and not from the colour now shown, so repeated calls
        // do not add up: a base red of 1 under black at 0.25 gives 0.75 each time.
        const Engine::Color tinted = GlowDimColorResolver::Resolve(_baseGlowColor, overlayColor, dimAlpha);
        // The alpha now shown is kept, so dimming does not disturb a glow fade in progress.
        _parts.glowImage->SetColor(WithAlpha(tinted, _parts.glowImage->GetAlpha()));
    }
    if (_isUnlocked)
        WriteBorderColors(Blend(_baseBorderGradientAColor, overlayColor, _currentDimAlpha),
                          Blend(_baseBorderGradientBColor, overlayColor, _currentDimAlpha),
                          Blend(_baseBorderGlowColor, overlayColor, _currentDimAlpha), _baseBorderTintColor);
    // Must come after the dim amount is stored, since the border's alpha is computed from it.
    UpdateBorderVisibility();
}

// Fades from the level now shown, so a new target given during a fade continues without a jump. A
// duration of zero or less applies the target at once.
void PlaceCard::FadeDimAmount(float targetDimAlpha, Engine::Color overlayColor, float duration) {
    _dimTween.Kill();
    if (!_dimOverlay) return;
    if (duration <= 0) {
        SetDimAmount(targetDimAlpha, overlayColor);
        return;
    }
    // The value is shared by the two tween functions and has to outlive this call, so it is held
    // on the heap.
    auto value = std::make_shared<float>(_dimOverlay->GetAlpha());
    _dimTween = Engine::Tweens::To([value] { return *value; },
                                   [this, value, overlayColor](float v) {
                                       *value = v;
                                       SetDimAmount(v, overlayColor);
                                   },
                                   Clamp01(targetDimAlpha), duration)
                    .SetEase(Engine::Ease::Linear)
                    .SetTarget(static_cast<const Engine::Object*>(this));
}

void PlaceCard::SetGlowAlpha(float alpha) {
    // Without this a running fade would overwrite the value on its next step.
    _glowTween.Kill();
    if (_parts.glowImage) _parts.glowImage->SetAlpha(Clamp01(alpha));
}

float PlaceCard::GetGlowAlpha() const { return _parts.glowImage ? _parts.glowImage->GetAlpha() : 0; }

// With no positive duration SetGlowAlpha does the work, and it also ends the earlier fade.
// Otherwise only the alpha is tweened, which leaves the colour to SetDimAmount.
void PlaceCard::FadeGlow(float targetAlpha, float duration) {
    if (duration <= 0) {
        SetGlowAlpha(targetAlpha);
        return;
    }
    _glowTween.Kill();
    if (_parts.glowImage) _glowTween = Engine::TweenAlpha(_parts.glowImage, Clamp01(targetAlpha), duration);
}

void PlaceCard::SetBackgroundAlpha(float alpha) {
    _backgroundAlphaTween.Kill();
    if (_parts.backgroundImage) _parts.backgroundImage->SetAlpha(Clamp01(alpha));
}

void PlaceCard::FadeBackgroundAlpha(float targetAlpha, float duration) {
    // The target is limited once here for both the immediate and the tweened path.
    const float target = Clamp01(targetAlpha);
    if (duration <= 0) {
        SetBackgroundAlpha(target);
        return;
    }
    _backgroundAlphaTween.Kill();
    if (_parts.backgroundImage)
        _backgroundAlphaTween =
            Engine::TweenAlpha(_parts.backgroundImage, target, duration).SetEase(Engine::Ease::Linear);
}

void PlaceCard::OnDestroy() {
    // The tweens stop before the materials are released, because the border tween writes to its
    // material on every step and, like the dim tween, uses this card.
    for (Engine::Tween* tween : {&_glowTween, &_dimTween, &_inlineBorderTween, &_backgroundAlphaTween}) tween->Kill();
    // Drops the card's own hold on each copied material; the shared templates are not touched.
    for (Engine::MaterialPtr* material : {&_runtimeInlineBorderMaterial, &_runtimeBackgroundRoundedMaterial,
                                          &_runtimeFrameRoundedMaterial, &_runtimeLockedRoundedMaterial,
                                          &_runtimeDimRoundedMaterial})
        material->reset();
}

}  // namespace Lexaline::Meta::Popup
