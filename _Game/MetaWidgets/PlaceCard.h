#pragma once
// PlaceCard: one card of the place carousel. An unlocked card shows the place's artwork (which can drift with the
// device's tilt, ParallaxEffect); a locked card shows its story's card back with the story icon. Around it:
// - a glow in the place's glow colour, invisible at setup;
// - an inline border drawn by its own copy of the border material, animated by one endless linear phase tween that
//   runs only while the border is visible (unlocked and not fully dimmed);
// - a dim overlay ("DimOverlay", stretched over the background container, last child, no touches) in the popup's
//   overlay colour; dimming also tints the glow and blends the border colours toward that colour;
// - a rounded-rectangle mask: the artwork, frame and card back each draw with their own copy of the rounded
//   material, whose "_MaskCenter", "_MaskHalfSize" (4-vectors with z = w = 0, written as colour properties r, g, b,
//   a) and "_MaskRadius" follow the background container's world corners after each frame's updates.
//
// The carousel reuses a card for other pages: every Setup redoes the art and colours, while the dim overlay, the five
// material copies and the parallax component are made once per card object. Destroying the card kills its tweens
// (no callback reaches it afterwards) and drops its material copies. Colours come from per-place dictionaries by the
// place's declared Index. Main thread only.

#include <array>
#include <memory>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Fwd.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Tween/Tween.h"
#include "_Game/Art/LookupMaps.h"

namespace Engine {
class RectTransform;
class AspectRatioFitter;
}  // namespace Engine

namespace Lexaline::AnimationConstants {
class MetaPlaceCardBorderAnimationConstants;
class MetaPopupAnimationConstants;
}  // namespace Lexaline::AnimationConstants

namespace Lexaline::MetaContracts {
struct PlaceDefinition;
}

namespace Lexaline::Meta::Popup {

class ParallaxEffect;

class PlaceCard : public Engine::Component {
public:
    // The template's parts and values (any image may be missing).
    struct Parts {
        Engine::Image* backgroundImage = nullptr;  // its parent is the background container
        Engine::AspectRatioFitter* backgroundAspectFitter = nullptr;
        Engine::Image* frameImage = nullptr;
        Engine::Image* lockedImage = nullptr;
        Engine::Image* lockedIconImage = nullptr;
        Engine::Image* glowImage = nullptr;
        Engine::Image* inlineBorderImage = nullptr;
        Engine::MaterialPtr inlineBorderMaterial;
        Engine::MaterialPtr roundedImageMaterial;
        Engine::MaterialPtr roundedDimMaterial;
        Art::PlaceIndexColorDict cardGlowColors, borderGradientAColors, borderGradientBColors, borderGlowColors,
            borderTintColors;
    };
    void SetParts(Parts parts) { _parts = std::move(parts); }

    void Setup(const MetaContracts::PlaceDefinition& place, bool isUnlocked, int dataIndex, const std::string& cardIconName);
    void SetupInlineBorder(const AnimationConstants::MetaPlaceCardBorderAnimationConstants* constants);
    void SetupParallax(const AnimationConstants::MetaPopupAnimationConstants& anim);
    void SetParallaxActive(bool isActive);

    void SetDimAmount(float dimAlpha, Engine::Color overlayColor);
    void FadeDimAmount(float targetDimAlpha, Engine::Color overlayColor, float duration);
    void SetGlowAlpha(float alpha);
    float GetGlowAlpha() const;
    void FadeGlow(float targetAlpha, float duration);
    void SetBackgroundAlpha(float alpha);
    void FadeBackgroundAlpha(float targetAlpha, float duration);
    void UpdateRoundedImageMask();
    void RefreshRoundedImageMask() { UpdateRoundedImageMask(); }

    int PlaceIndex() const { return _placeIndex; }
    int DataIndex() const { return _dataIndex; }
    bool IsUnlocked() const { return _isUnlocked; }
    Engine::RectTransform* BackgroundContainer() const;
    bool HasParallax() const { return _parallaxEffect != nullptr; }
    ParallaxEffect* Parallax() const { return _parallaxEffect; }
    Engine::Image* DimOverlay() const { return _dimOverlay; }
    const Parts& GetParts() const { return _parts; }

    float CurrentDimAlpha() const { return _currentDimAlpha; }
    float InlineBorderAnimationOffset() const { return _inlineBorderAnimationOffset; }
    bool IsBorderAnimating() const { return _inlineBorderTween.IsActive(); }
    const Engine::MaterialPtr& InlineBorderMaterial() const { return _runtimeInlineBorderMaterial; }
    const Engine::MaterialPtr& BackgroundRoundedMaterial() const { return _runtimeBackgroundRoundedMaterial; }
    const Engine::MaterialPtr& FrameRoundedMaterial() const { return _runtimeFrameRoundedMaterial; }
    const Engine::MaterialPtr& LockedRoundedMaterial() const { return _runtimeLockedRoundedMaterial; }
    const Engine::MaterialPtr& DimRoundedMaterial() const { return _runtimeDimRoundedMaterial; }
    // Material copies this card has made so far.
    int MaterialCopiesMade() const { return _materialCopies; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ApplyCardBack(int palette);
    void ApplyIcon(const std::string& cardIconName, int palette);
    void ApplyColors();
    void EnsureDimOverlay();
    void EnsureRoundedMaterials();
    void WriteBorderColors(Engine::Color a, Engine::Color b, Engine::Color glow, Engine::Color tint);
    void UpdateBorderVisibility();
    Engine::MaterialPtr CopyOf(const Engine::MaterialPtr& templ, Engine::Image* image);

    Parts _parts;
    int _placeIndex = 0;
    int _dataIndex = -1;
    bool _isUnlocked = false;
    Engine::Image* _dimOverlay = nullptr;
    ParallaxEffect* _parallaxEffect = nullptr;
    Engine::Tween _glowTween, _dimTween, _inlineBorderTween, _backgroundAlphaTween;
    Engine::Color _baseGlowColor{0, 0, 0, 0};
    Engine::Color _baseBorderGradientAColor = Engine::Color::White();
    Engine::Color _baseBorderGradientBColor = Engine::Color::White();
    Engine::Color _baseBorderGlowColor = Engine::Color::White();
    Engine::Color _baseBorderTintColor = Engine::Color::White();
    Engine::MaterialPtr _runtimeInlineBorderMaterial, _runtimeBackgroundRoundedMaterial, _runtimeFrameRoundedMaterial,
        _runtimeLockedRoundedMaterial, _runtimeDimRoundedMaterial;
    Engine::SpritePtr _defaultLockedSprite;
    bool _defaultLockedSpriteTaken = false;
    const AnimationConstants::MetaPlaceCardBorderAnimationConstants* _borderAnimationConstants = nullptr;
    float _inlineBorderAnimationOffset = 0;
    float _currentDimAlpha = 0;
    float _roundedMaskCornerRadius = 0.105f;
    int _materialCopies = 0;
};

}  // namespace Lexaline::Meta::Popup
