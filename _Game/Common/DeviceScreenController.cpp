/*
 * Reduces the screen's pixel size to one aspect ratio, which is compared with the wide threshold
 * or mapped to a board scale. The board fit is shared state that multiplies the scale until it is
 * set again.
 */
#include "_Game/Common/DeviceScreenController.h"

#include <algorithm>

#include "Engine/Runtime/Screen.h"

namespace Lexaline::Common {

namespace {
float Aspect(int width, int height) {
    return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
}
}  // namespace

bool DeviceScreenController::IsWideScreen() {
    return Aspect(Engine::Screen::Width(), Engine::Screen::Height()) >= WideScreenAspectRationThreshold;
}

float DeviceScreenController::GetBoardScaleFactor() {
    return BoardScaleFactorFor(Engine::Screen::Width(), Engine::Screen::Height()) * _boardFit;
}

void DeviceScreenController::SetBoardFit(float fit) { _boardFit = std::clamp(fit, 0.1f, 1.0f); }

float DeviceScreenController::BoardFit() { return _boardFit; }

float DeviceScreenController::BoardScaleFactorFor(int width, int height) {
    // An aspect of 0.6 gives t = 0.139 / 0.289 = 0.48 and a scale of about 1.06.
    const float t = std::clamp((Aspect(width, height) - NARROW_REFERENCE_ASPECT) /
                                   (SQUARE_REFERENCE_ASPECT - NARROW_REFERENCE_ASPECT),
                               0.0f, 1.0f);
    return MIN_BOARD_SCALE + t * (MAX_BOARD_SCALE - MIN_BOARD_SCALE);
}

}  // namespace Lexaline::Common
