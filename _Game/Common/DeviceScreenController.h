#pragma once
// Screen-aspect queries over the engine's screen size in pixels: whether the screen counts as wide (width / height at
// least WideScreenAspectRationThreshold) and the uniform scale of the board, 1 at the narrow reference aspect
// 375/813 or below, 1.125 at the square reference aspect 0.75 or above (every landscape screen), linear in between.
// A screen without height (not yet known) reads as the narrowest. The level's board may be too tall for the room
// between the tray and the top bar on a short screen (a 15x15 board at 1080x1920): the board then sets a fit below 1
// (SetBoardFit), which the scale takes on, so that the pieces held over the board keep the board's scale. Main thread.

namespace Lexaline::Common {

class DeviceScreenController {
public:
    static inline float WideScreenAspectRationThreshold = 0.74f;
    static constexpr float NARROW_REFERENCE_ASPECT = 0.46125463f;  // 375 / 813
    static constexpr float SQUARE_REFERENCE_ASPECT = 0.75f;
    static constexpr float MIN_BOARD_SCALE = 1.0f;
    static constexpr float MAX_BOARD_SCALE = 1.125f;

    static bool IsWideScreen();
    // The aspect's scale times the board's fit.
    static float GetBoardScaleFactor();
    // The share (0..1] of the aspect's scale the open level's board is drawn at; 1 when it fits.
    static void SetBoardFit(float fit);
    static float BoardFit();
    // The same for a given size in pixels.
    static float BoardScaleFactorFor(int width, int height);

private:
    static inline float _boardFit = 1.0f;
};

}  // namespace Lexaline::Common
