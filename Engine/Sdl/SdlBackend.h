#pragma once
// The SDL2 backend: a portrait window in which the player's frames run. It maps the window's events to the player:
// minimise/restore (and a phone's background/foreground) to pause/resume, focus to focus, closing to a quit request
// (the executable pauses before it quits), the mouse and the first finger of a touch to the one pointer (pixels,
// origin at the bottom left; SDL's mouse copies of touches are dropped), the wheel to scroll events, keys to key
// events (Escape and the device back button are the back key), typed text to text input, size changes to the screen
// size. It shows the frame one of three ways, chosen when the window opens: with a graphics card whose renderer is
// accelerated, by drawing the display list itself through that renderer (the geometry path, SdlGeometry.h: no
// software frame is drawn: PresentDrawn); without one (no graphics device, no accelerated renderer, or an OpenGL drawn by the
// processor), by copying the software frame straight into the window's own pixels, only the rectangles it redrew;
// or, forced, through SDL's renderer as a streamed texture of the software frame. LEXALINE_WINDOW_DRAWING=geometry,
// =surface or =renderer forces one way. A frame where nothing changed sends and presents nothing.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/Rasterizer.h"
#include "Engine/Render/Surface.h"
#include "Engine/Runtime/Player.h"

namespace Engine::Sdl {

class SdlBackend {
public:
    SdlBackend();
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window; false with Error() set when there is no display or the window cannot be made.
    bool Open(const std::string& title, int width, int height);
    const std::string& Error() const { return _error; }
    // The window's size in pixels.
    int PixelWidth() const;
    int PixelHeight() const;

    // Delivers the pending window events to the current player (call before each frame).
    void PumpEvents(Player& player);
    // Shows the frame (an empty frame shows the background colour), stretched to the window when sizes differ.
    void Present(const Render::Surface& frame);
    // Shows the frame of which only `changed` differs from the last one presented; with nothing changed (and the
    // window not exposed or resized since) it presents nothing. True when it presented.
    bool Present(const Render::Surface& frame, const std::vector<Render::PixelRect>& changed);
    // Whether the window draws the display list itself through the renderer (the geometry path): the frames are then
    // shown by PresentDrawn and saved by SaveDrawnScreenshot, and no software frame need be drawn. (Present and
    // SaveScreenshot still show a software frame given to them, through the same renderer.)
    bool DrawsGeometry() const;
    // With the geometry path: draws the current player's canvases through the renderer where they changed and shows
    // them; false (nothing drawn or presented) when nothing changed and the window was not exposed.
    bool PresentDrawn();
    // With the geometry path: draws the canvases whole, saves what the window shows as a PNG file, then shows it;
    // false with Error() set on failure.
    bool SaveDrawnScreenshot(const std::string& path);
    // The renderer SDL chose ("opengl", "software", ...) and whether it is accelerated.
    const std::string& RendererName() const;
    bool Accelerated() const;
    // Draws the frame, saves what the window shows as a PNG file, then shows it; false with Error() set on failure.
    bool SaveScreenshot(const std::string& path, const Render::Surface& frame);

private:
    // Reads the back buffer into a PNG file, then presents it.
    bool ReadBackAndPresent(const std::string& path);
    // Draws the frame into the back buffer (not yet shown), sending the texture only `changed` (all when null).
    bool DrawFrame(const Render::Surface& frame, const std::vector<Render::PixelRect>* changed);
    // Whether the machine has a graphics device (a DRI render node or a proprietary driver's device).
    static bool HasGraphicsDevice();
    // Draws through the window's own pixels from now on; false when the window cannot give them.
    bool UseWindowSurface();
    // The same into the window's own pixels (no renderer), showing them when `show`.
    bool DrawToWindowSurface(const Render::Surface& frame, const std::vector<Render::PixelRect>* changed, bool show);
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::string _error;
};

}  // namespace Engine::Sdl
