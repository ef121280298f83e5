#pragma once
// The device's safe-area insets in units of the 375 x 812 reference screen the interface is laid out on. Initialize
// runs by itself once, after the first scene has loaded (AddLoadHook puts it on the current player's after-scene-load
// hooks), and reads the screen size and safe area from the SDK's device data. The values are not updated on
// rotation. Main thread only.
//
//   rect->SetOffsetMax(rect->OffsetMax() - Engine::Vector2{0, SafeAreaInfo::TopPush});

#include "Engine/Core/Math.h"

namespace Lexaline::Utilities {

class SafeAreaInfo {
public:
    static constexpr float CANVAS_REFERENCE_WIDTH = 375;
    static constexpr float CANVAS_REFERENCE_HEIGHT = 812;

    static inline float TopPush = 0;
    static inline float BottomPush = 0;
    static inline float LeftPush = 0;
    static inline float RightPush = 0;

    // Takes the insets from the device's screen size and safe area (pixels, origin bottom-left).
    static void Initialize();
    // The same from given values: scale = min(W / 375, H / 812); each inset is the distance between the safe area's
    // edge and the screen's, divided by the scale. A zero-sized screen gives zero insets.
    static void Initialize(Engine::Vector2Int screenSize, Engine::Rect safeArea);
    static void AddLoadHook();
};

}  // namespace Lexaline::Utilities
