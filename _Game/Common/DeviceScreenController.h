#pragma once
// Screen-aspect queries over the engine's screen size in pixels: whether the screen counts as wide (width / height at
// least WideScreenAspectRationThreshold) and the uniform scale of the board, 1 at the narrow reference aspect
// 375/813 or below, 1.125 at the square reference aspect 0.75 or above (every landscape screen), linear in between.
// A screen without height (not yet known) reads as the narrowest. Main thread.

namespace Lexaline::Common {

class DeviceScreenController {
public:
    static inline float WideScreenAspectRationThreshold = 0.74f;
    static constexpr float NARROW_REFERENCE_ASPECT = 0.46125463f;  // 375 / 813
    static constexpr float SQUARE_REFERENCE_ASPECT = 0.75f;
    static constexpr float MIN_BOARD_SCALE = 1.0f;
    static constexpr float MAX_BOARD_SCALE = 1.125f;

    static bool IsWideScreen();
    static float GetBoardScaleFactor();
    // The same for a given size in pixels.
    static float BoardScaleFactorFor(int width, int height);
};

}  // namespace Lexaline::Common
