#pragma once
// The pure arithmetic of the place carousel, free of any object so that it can be checked by table:
// - CarouselLayout: viewport, card and step widths, the side padding, where a page's card sits on the content and
//   how wide the content is;
// - CarouselPaging: the page a content position shows (halves round to even, the default floating-point rounding,
//   never away from zero), the window of pooled pages around a centre page, and the one-page snap target of a drag;
// - PlaceInfoTransition: which page's information is on screen while the content moves, and at what opacity (it
//   fades out up to the midpoint between two pages and fades in with the next page's text after it);
// - LockedPlaceProgress: the levels-left number and the progress bar's fill of a locked place;
// - SelectButtonPresentation, ReadMorePresentation and ReadMoreState: what the select button and the read-more
//   toggle show.
// Nothing here reads or changes state.

#include <string>

#include "Engine/Core/Math.h"

namespace Lexaline::Meta::Popup {

struct CarouselLayout {
    float ViewportWidth = 0;
    float CardWidth = 0;
    float StepWidth = 0;
    float SidePadding = 0;

    // Step = card width + spacing; the side padding centres the first and the last card in the viewport.
    static CarouselLayout Make(float viewportWidth, float cardWidth, float cardSpacing);
    // The x of page p's card centre on the content.
    float CardCenterX(int page) const { return SidePadding + CardWidth / 2 + StepWidth * static_cast<float>(page); }
    // 2 x side padding + n cards + (n - 1) gaps (the padding alone for no page).
    float ContentWidth(int pageCount, float cardSpacing) const;
    // |content x + card centre - viewport centre|: how far page p's card is from the middle of the viewport.
    float DistanceFromCenter(float contentX, int page) const {
        return std::fabs(contentX + CardCenterX(page) - ViewportWidth / 2);
    }
};

struct CarouselPaging {
    static constexpr int POOL_SIZE = 5;
    static constexpr int POOL_HALF = 2;

    // -content x / step (0 for a step of 0 or less).
    static float FractionalPage(float contentX, float stepWidth);
    // The fractional page rounded to the nearest page, halves to even, clamped to 0 .. n - 1 (0 for n <= 0).
    static int CenterPage(float contentX, float stepWidth, int pageCount);
    // Pages max(0, c - 2) .. min(n - 1, c + 2); First > Last for no page.
    struct Window {
        int First = 0;
        int Last = -1;
        bool Contains(int page) const { return page >= First && page <= Last; }
    };
    static Window WindowAround(int centerPage, int pageCount);
    // min(n, POOL_SIZE), at least 0.
    static int PoolCount(int pageCount);
    // The page a drag released at fractional page f snaps to: one page on in the drag's direction when
    // |f - current| >= clamp(snapBias, 0, 1), else the current page; then clamped to 0 .. limit.
    static int DragTarget(float fractionalPage, int currentPage, float snapBias, int limit);
    // Snap duration: the override when >= 0, else perPage x max(1, |to - from|).
    static float SnapDuration(int fromPage, int toPage, float perPage, float overrideDuration);
};

struct PlaceInfoTransition {
    static constexpr float MIDPOINT = 0.5f;
    struct Result {
        int DisplayPage = 0;
        float Alpha = 1;
        bool IsTransitioning = false;
    };
    static Result Calculate(float fractionalPage, int placeCount);
};

struct LockedPlaceProgress {
    int LevelsLeft = 0;
    float BarFraction = 0;

    // From the place's requirement R, the previous requirement R0 and the player's current level index P:
    // levels left = max(0, R - P + 1); bar = 0 when R - R0 <= 0, else clamp((P - 1 - R0) / (R - R0), 0, 1).
    static LockedPlaceProgress Calculate(int requiredLevelCount, int previousRequiredLevel, int currentLevelIndex);
};

struct SelectButtonPresentation {
    static constexpr const char* SelectLocalizationKey = "lexaline_meta_select";

    std::string LocalizationKey;
    bool Enabled = false;
    Engine::Color BackgroundColor;
    Engine::Color ForegroundColor;

    static SelectButtonPresentation ResolveUnlocked(Engine::Color activeBackgroundColor,
                                                    Engine::Color activeForegroundColor);
};

struct ReadMorePresentation {
    bool ShowToggle = false;
    bool ShowSelectButton = true;
    bool IsExpanded = false;
};

struct ReadMoreState {
    // (left, bottom, right, top); negative values enlarge the touch area.
    static constexpr Engine::Vector4 ExpandedButtonRaycastPadding{-80, -120, -80, -30};

    static ReadMorePresentation Resolve(bool isUnlocked, bool isExpanded, bool descriptionOverflowsCollapsedMask);
    static Engine::Vector4 ResolveButtonRaycastPadding(bool isExpanded);
};

}  // namespace Lexaline::Meta::Popup
