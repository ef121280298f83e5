// The carousel's pure arithmetic: page rounding, the card window, the one-page drag target, snap durations, the
// place information's fade, the locked place's progress and the read-more presentation.

#include <gtest/gtest.h>

#include "_Game/MetaCarousel/CarouselMath.h"

namespace {

using namespace Lexaline::Meta::Popup;

TEST(PlaceInfoTransition, FadesOutToTheMidpointAndInWithTheNextPage) {
    struct Case {
        float f;
        int n;
        int page;
        float alpha;
        bool transitioning;
    };
    const Case cases[] = {
        {-0.3f, 5, 0, 1, false},   // f <= 0
        {0, 5, 0, 1, false},
        {2.5f, 1, 0, 1, false},    // fewer than two pages
        {4, 5, 4, 1, false},       // f >= n - 1
        {4.7f, 5, 4, 1, false},
        {2.00005f, 5, 2, 1, false},  // r < 0.0001
        {0.25f, 5, 0, 0.5f, true},  // still the first page, half faded
        {0.5f, 5, 0, 0, true},      // the midpoint: fully transparent
        {0.75f, 5, 1, 0.5f, true},  // the second page, half back
        {2.9f, 5, 3, 0.8f, true},
    };
    for (const Case& c : cases) {
        const auto r = PlaceInfoTransition::Calculate(c.f, c.n);
        EXPECT_EQ(r.DisplayPage, c.page) << c.f;
        EXPECT_NEAR(r.Alpha, c.alpha, 1e-4f) << c.f;
        EXPECT_EQ(r.IsTransitioning, c.transitioning) << c.f;
    }
}

TEST(LockedPlaceProgress, CountsLevelsLeftAndFillsTheBarFromTheCurrentLevelIndex) {
    struct Case {
        int required, previous, level;
        int left;
        float bar;
    };
    const Case cases[] = {
        {30, 20, 25, 6, 0.4f},  // the worked example
        {30, 20, 31, 0, 1},     // past the requirement: nothing left
        {30, 30, 25, 6, 0},     // R - R0 = 0: an empty bar
        {30, 35, 25, 6, 0},     // R - R0 < 0
        {30, 20, 30, 1, 0.9f},  // exactly one left
        {30, 20, 10, 21, 0},    // not yet past the previous place
        {4, 0, 1, 4, 0},        // a new player (index 1) before the first place
    };
    for (const Case& c : cases) {
        const auto p = LockedPlaceProgress::Calculate(c.required, c.previous, c.level);
        EXPECT_EQ(p.LevelsLeft, c.left) << c.required << "/" << c.previous << "/" << c.level;
        EXPECT_NEAR(p.BarFraction, c.bar, 1e-6f) << c.required << "/" << c.previous << "/" << c.level;
    }
}

TEST(CarouselPaging, TheCentrePageRoundsHalvesToEvenAndStaysInside) {
    const float step = 251;
    struct Case {
        float page;  // fractional page the content shows
        int n;
        int centre;
    };
    const Case cases[] = {
        {0.5f, 9, 0}, {1.5f, 9, 2}, {2.5f, 9, 2}, {3.5f, 9, 4}, {2.49f, 9, 2}, {2.51f, 9, 3},
        {-1.2f, 9, 0}, {11.7f, 9, 8}, {3, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CarouselPaging::CenterPage(-step * c.page, step, c.n), c.centre) << c.page;
    EXPECT_EQ(CarouselPaging::CenterPage(-500, 0, 9), 0);  // no layout yet
}

TEST(CarouselPaging, ThePoolIsAtMostFiveAndTheWindowTwoEachSide) {
    for (auto [n, pool] : std::initializer_list<std::pair<int, int>>{{0, 0}, {1, 1}, {3, 3}, {5, 5}, {9, 5}, {200, 5}})
        EXPECT_EQ(CarouselPaging::PoolCount(n), pool) << n;
    struct Case {
        int centre, n, first, last;
    };
    for (const Case& c : {Case{0, 9, 0, 2}, Case{4, 9, 2, 6}, Case{8, 9, 6, 8}, Case{0, 1, 0, 0}, Case{1, 3, 0, 2}}) {
        const auto w = CarouselPaging::WindowAround(c.centre, c.n);
        EXPECT_EQ(w.First, c.first) << c.centre << "/" << c.n;
        EXPECT_EQ(w.Last, c.last) << c.centre << "/" << c.n;
    }
    EXPECT_FALSE(CarouselPaging::WindowAround(0, 0).Contains(0));
}

TEST(CarouselPaging, ADragMovesOnePageAtMostOnceItPassesTheBias) {
    struct Case {
        float f;
        int current;
        float bias;
        int limit;
        int target;
    };
    const Case cases[] = {
        {1.2499f, 1, 0.25f, 8, 1},  // just under the bias: back to the page
        {1.25f, 1, 0.25f, 8, 2},    // at the bias: one page on
        {3.9f, 1, 0.25f, 8, 2},     // however far the finger went
        {0.7501f, 1, 0.25f, 8, 1},
        {0.75f, 1, 0.25f, 8, 0},
        {-1.5f, 0, 0.25f, 8, 0},    // nothing before the first page
        {8.6f, 8, 0.25f, 8, 8},     // nor after the last
        {3.6f, 3, 0.25f, 3, 3},     // capped (the expanded description)
        {1.1f, 1, -2, 8, 2},        // the bias is clamped to 0 .. 1
        {1.9f, 1, 7, 8, 1},
        {2, 1, 7, 8, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CarouselPaging::DragTarget(c.f, c.current, c.bias, c.limit), c.target)
            << c.f << " from " << c.current;
}

TEST(CarouselPaging, ASnapTakesTheDurationPerPageOrTheOverride) {
    EXPECT_FLOAT_EQ(CarouselPaging::SnapDuration(1, 4, 0.3f, -1), 0.9f);
    EXPECT_FLOAT_EQ(CarouselPaging::SnapDuration(4, 3, 0.3f, -1), 0.3f);
    EXPECT_FLOAT_EQ(CarouselPaging::SnapDuration(2, 2, 0.3f, -1), 0.3f);  // back to the same page
    EXPECT_FLOAT_EQ(CarouselPaging::SnapDuration(1, 4, 0.3f, 0), 0);
    EXPECT_FLOAT_EQ(CarouselPaging::SnapDuration(1, 4, 0.3f, 1.5f), 1.5f);
}

TEST(CarouselLayout, CentresTheFirstAndLastCards) {
    const auto layout = CarouselLayout::Make(375, 224, 27);
    EXPECT_FLOAT_EQ(layout.StepWidth, 251);
    EXPECT_FLOAT_EQ(layout.SidePadding, 75.5f);
    EXPECT_FLOAT_EQ(layout.ContentWidth(9, 27), 2 * 75.5f + 224 * 9 + 27 * 8);
    EXPECT_FLOAT_EQ(layout.ContentWidth(1, 27), 375);
    EXPECT_FLOAT_EQ(layout.DistanceFromCenter(-251 * 3, 3), 0);
    EXPECT_FLOAT_EQ(layout.DistanceFromCenter(-251 * 3, 4), 251);
    EXPECT_FLOAT_EQ(layout.DistanceFromCenter(-251 * 3.5f, 3), 125.5f);
}

TEST(ReadMoreState, ShowsTheToggleOnlyForAnOverflowingUnlockedDescription) {
    struct Case {
        bool unlocked, expanded, overflows;
        bool toggle, select;
    };
    const Case cases[] = {
        {true, false, true, true, true},  {true, true, true, true, false},   {true, true, false, false, true},
        {false, true, true, false, true}, {false, false, false, false, true},
    };
    for (const Case& c : cases) {
        const auto p = ReadMoreState::Resolve(c.unlocked, c.expanded, c.overflows);
        EXPECT_EQ(p.ShowToggle, c.toggle);
        EXPECT_EQ(p.ShowSelectButton, c.select);
        EXPECT_EQ(p.IsExpanded, c.expanded);
    }
    EXPECT_EQ(ReadMoreState::ResolveButtonRaycastPadding(true), (Engine::Vector4{-80, -120, -80, -30}));
    EXPECT_EQ(ReadMoreState::ResolveButtonRaycastPadding(false), (Engine::Vector4{}));
    const auto select = SelectButtonPresentation::ResolveUnlocked({1, 0, 0, 1}, {0, 0, 1, 1});
    EXPECT_EQ(select.LocalizationKey, "lexaline_meta_select");
    EXPECT_TRUE(select.Enabled);
    EXPECT_EQ(select.BackgroundColor, (Engine::Color{1, 0, 0, 1}));
}

}  // namespace
