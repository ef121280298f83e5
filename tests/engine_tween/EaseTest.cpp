// Every ease number against the closed form of its curve.

#include <gtest/gtest.h>

#include <array>

#include "Engine/Tween/Ease.h"

namespace {

using Engine::Ease;

// Runs ease numbers through Engine::EaseValue at five fixed times and compares the results with a
// table of expected values. Each row holds one number and its five results, and a nested loop
// walks the rows and the times together. Columns are matched to the times array by position alone,
// so changing a sample time means changing that column in each row. A second test covers times
// below 0 and above 1, which the table leaves out.
struct EaseCase {
    // A plain int, cast to Ease in the loop, so a row can also hold a number with no curve of its
    // own, such as 32.
    int number;
    const char* name;
    std::array<float, 5> at;  // t = 0, 0.25, 0.5, 0.75, 1
};

// Values of the standard equations, worked out apart from the engine's code.
const EaseCase Cases[] = {
    {0, "Unset", {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {1, "Linear", {0, 0.25f, 0.5f, 0.75f, 1}},
    {2, "InSine", {0, 0.07612047f, 0.2928932f, 0.6173166f, 1}},
    {3, "OutSine", {0, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
    {4, "InOutSine", {0, 0.1464466f, 0.5f, 0.8535534f, 1}},
    {5, "InQuad", {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {6, "OutQuad", {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {7, "InOutQuad", {0, 0.125f, 0.5f, 0.875f, 1}},
    {8, "InCubic", {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {9, "OutCubic", {0, 0.578125f, 0.875f, 0.984375f, 1}},
    {10, "InOutCubic", {0, 0.0625f, 0.5f, 0.9375f, 1}},
    {11, "InQuart", {0, 0.00390625f, 0.0625f, 0.3164062f, 1}},
    {12, "OutQuart", {0, 0.6835938f, 0.9375f, 0.9960938f, 1}},
    {13, "InOutQuart", {0, 0.03125f, 0.5f, 0.96875f, 1}},
    {14, "InQuint", {0, 0.0009765625f, 0.03125f, 0.2373047f, 1}},
    {15, "OutQuint", {0, 0.7626953f, 0.96875f, 0.9990234f, 1}},
    {16, "InOutQuint", {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {17, "InExpo", {0, 0.005524272f, 0.03125f, 0.1767767f, 1}},
    {18, "OutExpo", {0, 0.8232233f, 0.96875f, 0.9944757f, 1}},
    {19, "InOutExpo", {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {20, "InCirc", {0, 0.03175416f, 0.1339746f, 0.3385622f, 1}},
    {21, "OutCirc", {0, 0.6614378f, 0.8660254f, 0.9682458f, 1}},
    {22, "InOutCirc", {0, 0.0669873f, 0.5f, 0.9330127f, 1}},
    {23, "InElastic", {0, -0.005524272f, -0.015625f, 0.08838835f, 1}},
    {24, "OutElastic", {0, 0.9116117f, 1.015625f, 1.005524f, 1}},
    {25, "InOutElastic", {0, 0.01196944f, 0.5f, 0.9880306f, 1}},
    {26, "InBack", {0, -0.06413656f, -0.0876975f, 0.1825903f, 1}},
    {27, "OutBack", {0, 0.8174097f, 1.087697f, 1.064137f, 1}},
    {28, "InOutBack", {0, -0.09968184f, 0.5f, 1.099682f, 1}},
    {29, "InBounce", {0, 0.02734375f, 0.234375f, 0.5273438f, 1}},
    {30, "OutBounce", {0, 0.4726562f, 0.765625f, 0.9726562f, 1}},
    {31, "InOutBounce", {0, 0.1171875f, 0.5f, 0.8828125f, 1}},
    // Numbers past the known curves fall back to the default.
    {32, "beyond the table", {0, 0.4375f, 0.75f, 0.9375f, 1}},
};

TEST(EaseTest, EveryNumberMatchesItsClosedForm) {
    const float times[] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (const EaseCase& c : Cases) {
        for (int i = 0; i < 5; ++i) {
            // The tolerance is absolute because the expected values are rounded to about seven
            // digits. Row 5 at i = 1, for example, expects 0.25 * 0.25 = 0.0625.
            EXPECT_NEAR(Engine::EaseValue(static_cast<Ease>(c.number), times[i]), c.at[static_cast<std::size_t>(i)],
                        2e-6f)
                << c.number << " " << c.name << " at t = " << times[i];
        }
    }
}

TEST(EaseTest, TimeOutsideTheUnitRangeIsClamped) {
    // Continuing the OutBack formula to -0.5 would give about -4.29, far from its value at 0, so a
    // missing clamp shows.
    EXPECT_FLOAT_EQ(Engine::EaseValue(Ease::OutBack, -0.5f), Engine::EaseValue(Ease::OutBack, 0));
    // InElastic left unclamped would give about -16 at 1.5, not the end value 1.
    EXPECT_FLOAT_EQ(Engine::EaseValue(Ease::InElastic, 1.5f), 1.0f);
}

}  // namespace
