/*
 * Turns a card's raw numbers into visual decisions through static functions that keep nothing
 * between calls. PlaceCard uses the dim and border results to write colours and visibility, and
 * ParallaxEffect asks here how to return its artwork to the centre. Dim and alpha amounts are
 * limited before they are mixed, so callers may pass unclamped values.
 */
#include "_Game/MetaWidgets/CardResolvers.h"

#include <algorithm>

namespace Lexaline::Meta::Popup {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

int ParallaxFrontCardResolver::ResolveFrontCardIndex(const std::optional<std::vector<float>>& distances,
                                                     const std::optional<std::vector<bool>>& eligibleCards) {
    if (!distances || !eligibleCards) return -1;
    const std::size_t count = std::min(distances->size(), eligibleCards->size());
    int best = -1;
    for (std::size_t i = 0; i < count; ++i) {
        if (!(*eligibleCards)[i]) continue;
        // The strict comparison keeps the earlier card on a tie: distances 2, 1, 1 with only the
        // last two eligible give 1.
        if (best < 0 || (*distances)[i] < (*distances)[static_cast<std::size_t>(best)]) best = static_cast<int>(i);
    }
    return best;
}

ParallaxReleaseResolver::Result ParallaxReleaseResolver::Resolve(Engine::Vector2 anchoredPosition, float duration) {
    Result result;
    // The squared length is enough to tell whether there is any offset, so no root is taken.
    result.ShouldAnimate = anchoredPosition.x * anchoredPosition.x + anchoredPosition.y * anchoredPosition.y > 0;
    result.TargetAnchoredPosition = {0, 0};
    result.Duration = result.ShouldAnimate ? duration : 0;
    return result;
}

Engine::Color GlowDimColorResolver::Resolve(Engine::Color baseGlowColor, Engine::Color overlayColor, float dimAmount) {
    const float t = Clamp01(dimAmount);
    return {baseGlowColor.r + (overlayColor.r - baseGlowColor.r) * t,
            baseGlowColor.g + (overlayColor.g - baseGlowColor.g) * t,
            baseGlowColor.b + (overlayColor.b - baseGlowColor.b) * t, baseGlowColor.a};
}

InlineBorderVisualState::Visibility InlineBorderVisualState::ResolveVisibility(float selectedAlpha) {
    const float alpha = Clamp01(selectedAlpha);
    return {alpha, alpha > 0};
}

InlineBorderVisualState::Visibility InlineBorderVisualState::ResolveDimmedVisibility(float baseAlpha, float dimAlpha) {
    // A base of 0.8 dimmed by 0.25 gives 0.8 x 0.75 = 0.6.
    const float alpha = Clamp01(baseAlpha) * (1 - Clamp01(dimAlpha));
    return {alpha, alpha > 0};
}

}  // namespace Lexaline::Meta::Popup
