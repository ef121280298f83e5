// The place card's pure decisions: the front card, the release to centre, the dimmed glow tint and the border's
// visibility.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "_Game/MetaWidgets/CardResolvers.h"

namespace {

using namespace Lexaline::Meta::Popup;
using Distances = std::optional<std::vector<float>>;
using Eligible = std::optional<std::vector<bool>>;

// Checks the card's decision functions with tables of inputs and expected results. The functions
// take plain values and return plain values, so no player, canvas or frame is needed and the tests
// can run in any order. In a front card case a missing array differs from an empty one, though
// both expect -1, the answer for no card.
struct FrontCase {
    const char* name;
    Distances distances;
    Eligible eligible;
    int expected;
};

TEST(FrontCardResolverTest, PicksTheNearestEligibleCardEarliestOnATie) {
    const std::vector<FrontCase> cases = {
        {"all eligible, tie goes to the earliest", std::vector<float>{5, 2, 2}, std::vector<bool>{true, true, true}, 1},
        {"second and third not eligible", std::vector<float>{5, 2, 2}, std::vector<bool>{true, false, false}, 0},
        {"none eligible", std::vector<float>{5, 2}, std::vector<bool>{false, false}, -1},
        {"distances missing", std::nullopt, std::vector<bool>{true}, -1},
        {"eligibility missing", std::vector<float>{1}, std::nullopt, -1},
        {"only the shorter length counts", std::vector<float>{5, 4, 0}, std::vector<bool>{true, true}, 1},
        {"empty arrays", std::vector<float>{}, std::vector<bool>{}, -1},
    };
    // The case name is printed on failure, as the index alone would not tell which row broke.
    for (const auto& c : cases)
        EXPECT_EQ(ParallaxFrontCardResolver::ResolveFrontCardIndex(c.distances, c.eligible), c.expected) << c.name;
}

TEST(ReleaseResolverTest, AnimatesOnlyWhenOffCentre) {
    // Already at the centre: the duration is 0 and not the 0.3 passed in.
    const auto centred = ParallaxReleaseResolver::Resolve({0, 0}, 0.3f);
    EXPECT_FALSE(centred.ShouldAnimate);
    EXPECT_EQ(centred.Duration, 0.0f);
    EXPECT_EQ(centred.TargetAnchoredPosition, (Engine::Vector2{0, 0}));

    // Off centre on both axes. The target is still the centre, and the given duration is passed
    // through.
    const auto off = ParallaxReleaseResolver::Resolve({-3, 0.5f}, 0.3f);
    EXPECT_TRUE(off.ShouldAnimate);
    EXPECT_FLOAT_EQ(off.Duration, 0.3f);
    EXPECT_EQ(off.TargetAnchoredPosition, (Engine::Vector2{0, 0}));
}

// Red, green and blue move from base to overlay by the dim amount held to 0..1: at 0.5 red goes
// from 1 to 0.5, green from 0.5 to 0.25 and blue from 0 to 0.5. Opacity stays at the base's 0.25;
// the overlay's 0.8 has no effect.
TEST(GlowDimColorResolverTest, BlendsColourTowardTheOverlayAndKeepsOpacity) {
    const Engine::Color base{1.0f, 0.5f, 0.0f, 0.25f};
    const Engine::Color overlay{0.0f, 0.0f, 1.0f, 0.8f};
    struct Case {
        float dim;
        Engine::Color expected;
    };
    const std::vector<Case> cases = {
        {0.0f, {1.0f, 0.5f, 0.0f, 0.25f}},
        {0.5f, {0.5f, 0.25f, 0.5f, 0.25f}},
        {1.0f, {0.0f, 0.0f, 1.0f, 0.25f}},  // fully dimmed: the overlay's colour
        {2.0f, {0.0f, 0.0f, 1.0f, 0.25f}},  // clamped
        {-1.0f, {1.0f, 0.5f, 0.0f, 0.25f}},
    };
    for (const auto& c : cases) {
        const auto got = GlowDimColorResolver::Resolve(base, overlay, c.dim);
        EXPECT_FLOAT_EQ(got.r, c.expected.r) << c.dim;
        EXPECT_FLOAT_EQ(got.g, c.expected.g) << c.dim;
        EXPECT_FLOAT_EQ(got.b, c.expected.b) << c.dim;
        EXPECT_FLOAT_EQ(got.a, c.expected.a) << c.dim;
    }
}

TEST(InlineBorderVisualStateTest, VisibilityTable) {
    struct Case {
        float base, dim, alpha;
        bool active;
    };
    // Alpha is the base times one minus the dim, both held to 0..1 first: 1 and 0.25 give 0.75,
    // while 2 and -1 count as 1 and 0 and give 1. The border is active only when alpha is above 0.
    const std::vector<Case> dimmed = {
        {1, 0, 1, true}, {1, 1, 0, false}, {1, 0.25f, 0.75f, true}, {0.5f, 0.5f, 0.25f, true},
        {2, -1, 1, true}, {1, 3, 0, false}, {0, 0, 0, false},
    };
    for (const auto& c : dimmed) {
        const auto v = InlineBorderVisualState::ResolveDimmedVisibility(c.base, c.dim);
        EXPECT_FLOAT_EQ(v.Alpha, c.alpha) << c.base << " " << c.dim;
        EXPECT_EQ(v.IsActive, c.active) << c.base << " " << c.dim;
    }
    // Without a dim the value is only held to 0..1, so 1.5 gives 1 and -0.5 gives an inactive 0.
    const std::vector<std::pair<float, InlineBorderVisualState::Visibility>> plain = {
        {0.0f, {0, false}}, {0.4f, {0.4f, true}}, {1.5f, {1, true}}, {-0.5f, {0, false}}};
    for (const auto& [in, out] : plain) {
        const auto v = InlineBorderVisualState::ResolveVisibility(in);
        EXPECT_FLOAT_EQ(v.Alpha, out.Alpha) << in;
        EXPECT_EQ(v.IsActive, out.IsActive) << in;
    }
}

}  // namespace
