#pragma once
// The screen: size in pixels, safe area, orientation and the allowed orientations, DPI and the tablet test. Backends,
// the executable's flags and tests set the values; a size change is delivered at the start of the next frame as the
// rectangle-size-changed message to the components of active objects (Component::OnRectTransformDimensionsChange),
// then through SizeChanged(); an orientation change follows through OrientationChanged().

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Notification.h"

namespace Engine {

// The platform's numbering.
enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

class Screen {
public:
    static int Width();
    static int Height();
    // Sets the size; the safe area follows (whole screen) unless one was set explicitly.
    static void SetSize(int width, int height);
    // The safe area in pixels, origin at the bottom left.
    static Rect SafeArea();
    static void SetSafeArea(Rect area);

    // The current orientation: Portrait when narrower than high, else LandscapeLeft (unless set).
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation);

    // The allowed orientations while the orientation is AutoRotation.
    static bool AutorotateToPortrait();
    static bool AutorotateToPortraitUpsideDown();
    static bool AutorotateToLandscapeLeft();
    static bool AutorotateToLandscapeRight();
    static void SetAutorotateToPortrait(bool allowed);
    static void SetAutorotateToPortraitUpsideDown(bool allowed);
    static void SetAutorotateToLandscapeLeft(bool allowed);
    static void SetAutorotateToLandscapeRight(bool allowed);

    // Dots per inch (PlayerOptions::dpi at start). Values that are not positive are ignored.
    static float Dpi();
    static void SetDpi(float dpi);
    // A tablet: the shorter side is at least 600 density-independent points (pixels * 160 / DPI).
    static bool IsTablet();

    static Notification<>& SizeChanged();
    // Called with the new orientation at the start of the frame after Orientation() changed (a size change that
    // turns the screen, or SetOrientation).
    static Notification<ScreenOrientation>& OrientationChanged();
};

}  // namespace Engine
