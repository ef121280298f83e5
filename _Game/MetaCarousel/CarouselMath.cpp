/*
 * Computes card positions, the page that a scroll position stands for, and what the place texts,
 * the progress bar and the buttons show, each from its arguments alone. The content's x falls as
 * the carousel moves on, so it first becomes a fractional page; centre page, snap target and text
 * fade are then worked out in pages.
 */
#include "_Game/MetaCarousel/CarouselMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Lexaline::Meta::Popup {

CarouselLayout CarouselLayout::Make(float viewportWidth, float cardWidth, float cardSpacing) {
    CarouselLayout layout;
    layout.ViewportWidth = viewportWidth;
    layout.CardWidth = cardWidth;
    layout.StepWidth = cardWidth + cardSpacing;
    layout.SidePadding = (viewportWidth - cardWidth) / 2;
    return layout;
}

float CarouselLayout::ContentWidth(int pageCount, float cardSpacing) const {
    const float n = static_cast<float>(std::max(0, pageCount));
    // With side padding 100, cards of 200, spacing 20 and 3 pages: 200 + 600 + 40 = 840.
    return 2 * SidePadding + CardWidth * n + cardSpacing * std::max(0.0f, n - 1);
}

float CarouselPaging::FractionalPage(float contentX, float stepWidth) {
    return stepWidth > 0 ? -contentX / stepWidth : 0.0f;
}

int CarouselPaging::CenterPage(float contentX, float stepWidth, int pageCount) {
    if (pageCount <= 0) return 0;
    // nearbyint follows the current rounding mode, which is round-half-to-even unless someone changed it.
    const float rounded = std::nearbyint(FractionalPage(contentX, stepWidth));
    if (!(rounded > 0)) return 0;  // also NaN
    const float last = static_cast<float>(pageCount - 1);
    // Compared as floats before the cast, so a value too large for an int is never converted.
    return rounded >= last ? pageCount - 1 : static_cast<int>(rounded);
}

CarouselPaging::Window CarouselPaging::WindowAround(int centerPage, int pageCount) {
    if (pageCount <= 0) return {};
    // At an end the window shrinks instead of shifting: centre 0 of 10 pages gives pages 0 to 2.
    return {std::max(0, centerPage - POOL_HALF), std::min(pageCount - 1, centerPage + POOL_HALF)};
}

int CarouselPaging::PoolCount(int pageCount) { return std::clamp(pageCount, 0, POOL_SIZE); }

int CarouselPaging::DragTarget(float fractionalPage, int currentPage, float snapBias, int limit) {
    const float current = static_cast<float>(currentPage);
    int target = currentPage;
    // From page 2 with a bias of 0.2, a release at 2.3 goes to page 3 and one at 1.7 to page 1;
    // 4.6 still goes to 3 only.
    if (std::fabs(fractionalPage - current) >= std::clamp(snapBias, 0.0f, 1.0f))
        target = fractionalPage > current ? currentPage + 1 : currentPage - 1;
    return std::clamp(target, 0, std::max(0, limit));
}

float CarouselPaging::SnapDuration(int fromPage, int toPage, float perPage, float overrideDuration) {
    if (overrideDuration >= 0) return overrideDuration;
    return perPage * static_cast<float>(std::max(1, std::abs(toPage - fromPage)));
}

PlaceInfoTransition::Result PlaceInfoTransition::Calculate(float fractionalPage, int placeCount) {
    const float f = fractionalPage;
    if (f <= 0 || placeCount < 2) return {0, 1, false};
    if (f >= static_cast<float>(placeCount - 1)) return {placeCount - 1, 1, false};
    const int i = static_cast<int>(f);  // f > 0: truncation is the integer part
    const float r = f - static_cast<float>(i);
    if (r < 0.0001f) return {i, 1, false};
    // 2.25 shows page 2 at opacity 0.5, 2.5 page 2 at 0 and 2.75 page 3 at 0.5, so the text
    // changes while it is invisible.
    if (r <= MIDPOINT) return {i, 1 - 2 * r, true};
    return {i + 1, 2 * (r - MIDPOINT), true};
}

LockedPlaceProgress LockedPlaceProgress::Calculate(int requiredLevelCount, int previousRequiredLevel,
                                                   int currentLevelIndex) {
    LockedPlaceProgress progress;
    // The formulas take currentLevelIndex - 1 levels as completed: requirement 10, previous 5 and
    // index 8 leave 3 levels and fill 2 / 5 = 0.4.
    progress.LevelsLeft = std::max(0, requiredLevelCount - currentLevelIndex + 1);
    const int span = requiredLevelCount - previousRequiredLevel;
    if (span > 0)
        progress.BarFraction = std::clamp(
            static_cast<float>(currentLevelIndex - 1 - previousRequiredLevel) / static_cast<float>(span), 0.0f, 1.0f);
    return progress;
}

SelectButtonPresentation SelectButtonPresentation::ResolveUnlocked(Engine::Color activeBackgroundColor,
                                                                   Engine::Color activeForegroundColor) {
    return {SelectLocalizationKey, true, activeBackgroundColor, activeForegroundColor};
}

ReadMorePresentation ReadMoreState::Resolve(bool isUnlocked, bool isExpanded, bool descriptionOverflowsCollapsedMask) {
    ReadMorePresentation p;
    p.ShowToggle = isUnlocked && descriptionOverflowsCollapsedMask;
    p.ShowSelectButton = !(isExpanded && p.ShowToggle);
    p.IsExpanded = isExpanded;
    return p;
}

Engine::Vector4 ReadMoreState::ResolveButtonRaycastPadding(bool isExpanded) {
    return isExpanded ? ExpandedButtonRaycastPadding : Engine::Vector4{};
}

}  // namespace Lexaline::Meta::Popup
