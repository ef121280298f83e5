#pragma once
// The pure visual decisions of a place card, free of any object so they can be checked by table:
// - ParallaxFrontCardResolver picks the card whose tilt drift runs: the eligible card nearest the carousel centre;
// - ParallaxReleaseResolver decides how the artwork goes back to the centre (a tween only when it is off centre);
// - GlowDimColorResolver tints the glow's colour toward the overlay colour by the dim amount, keeping its opacity;
// - InlineBorderVisualState gives the border's opacity and whether it is shown at all.
// Amounts are clamped to 0..1; nothing here reads or changes state.

#include <optional>
#include <vector>

#include "Engine/Core/Math.h"

namespace Lexaline::Meta::Popup {

struct ParallaxFrontCardResolver {
    // The index of the eligible entry with the smallest distance over the first min(sizes) entries, the earliest on a
    // tie; -1 when either array is missing or none is eligible.
    static int ResolveFrontCardIndex(const std::optional<std::vector<float>>& distances,
                                     const std::optional<std::vector<bool>>& eligibleCards);
};

struct ParallaxReleaseResolver {
    struct Result {
        bool ShouldAnimate = false;
        Engine::Vector2 TargetAnchoredPosition;
        float Duration = 0;
    };
    // Animates (over `duration`) only when the position is off centre; the target is always the centre.
    static Result Resolve(Engine::Vector2 anchoredPosition, float duration);
};

struct GlowDimColorResolver {
    // Red, green and blue moved from base toward overlay by clamp(dim, 0, 1); the base's opacity.
    static Engine::Color Resolve(Engine::Color baseGlowColor, Engine::Color overlayColor, float dimAmount);
};

struct InlineBorderVisualState {
    struct Visibility {
        float Alpha = 0;
        bool IsActive = false;
    };
    // Opacity clamp(a, 0, 1), shown when above 0.
    static Visibility ResolveVisibility(float selectedAlpha);
    // Opacity clamp(base, 0, 1) x (1 - clamp(dim, 0, 1)), shown when above 0.
    static Visibility ResolveDimmedVisibility(float baseAlpha, float dimAlpha);
};

}  // namespace Lexaline::Meta::Popup
