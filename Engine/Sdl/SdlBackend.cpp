#include "Engine/Sdl/SdlBackend.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Engine/Graphics/Png.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Sdl/SdlGeometry.h"

#if defined(__SANITIZE_ADDRESS__)
// The display libraries keep a few allocations for the life of the process; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libX11-xcb.so\nleak:libxcb.so\nleak:libSDL2-2.0.so\n"
           "leak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libgallium\nleak:swrast_dri.so\nleak:libglapi.so\n"
           "leak:libLLVM\n";
}
#endif

namespace Engine::Sdl {

struct SdlBackend::Impl {
    bool initialised = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool minimised = false;
    SDL_FingerID finger = -1;  // the finger that drives the pointer, -1 for none
    SDL_Texture* texture = nullptr;  // the frame, streamed
    int textureWidth = 0, textureHeight = 0;
    // The window's picture is lost or stale (first frame, exposed, resized): the next present sends all of it.
    bool stale = true;
    std::string rendererName;
    bool accelerated = false;
    // Without a graphics card the frame goes straight to the window's own pixels, rectangle by rectangle.
    SDL_Surface* windowSurface = nullptr;
    // With a graphics renderer the display list is drawn through it (no software frame).
    std::unique_ptr<GeometryRenderer> geometry;

    ~Impl() {
        geometry.reset();
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        // The video subsystem stays up until the process ends: shutting it down unloads the display libraries,
        // which leaves nothing to tell their own lasting allocations by.
        (void)initialised;
    }
};

namespace {
// With an accelerated renderer (not an OpenGL drawn by the processor), whether the window draws the display list
// through it rather than showing the software frame as a texture.
constexpr bool GeometryByDefault = true;
}  // namespace

SdlBackend::SdlBackend() : _impl(std::make_unique<Impl>()) {}
SdlBackend::~SdlBackend() = default;

bool SdlBackend::Open(const std::string& title, int width, int height) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool driverChosen = chosen && *chosen;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasX11 = x11 && *x11;
    const bool hasWayland = wayland && *wayland;
    if (!driverChosen && !hasX11 && !hasWayland) {
        _error = "no display available (DISPLAY and WAYLAND_DISPLAY are not set)";
        return false;
    }
    if (!driverChosen && hasX11 && !hasWayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        _error = std::string("no display available (") + SDL_GetError() + ")";
        return false;
    }
    _impl->initialised = true;
    // Without a display SDL falls back to drawing off screen; unless asked for, that is no window.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        _error = "no display available";
        return false;
    }
    _impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_impl->window) {
        _error = std::string("could not open a window (") + SDL_GetError() + ")";
        return false;
    }
    const char* forced = std::getenv("LEXALINE_WINDOW_DRAWING");
    const std::string mode = forced ? forced : "";
    // Without a graphics device there is no accelerated renderer worth its cost (an OpenGL drawn by the processor
    // copies the whole window every frame and keeps its own buffers): the window's own pixels take the frame.
    if (mode == "surface" || (mode != "renderer" && mode != "geometry" && !HasGraphicsDevice())) {
        if (UseWindowSurface()) {
            _impl->rendererName = "window surface (no graphics device)";
            return true;
        }
    }
    _impl->renderer = SDL_CreateRenderer(_impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!_impl->renderer) _impl->renderer = SDL_CreateRenderer(_impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!_impl->renderer) {
        _error = std::string("could not draw in the window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_impl->renderer, &info) == 0) {
        _impl->rendererName = info.name ? info.name : "";
        _impl->accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    }
    // An OpenGL drawn by the processor (Mesa's llvmpipe, softpipe, swrast) on a machine with a device is no
    // better: the window's own pixels then take the frame too.
    bool softwareGl = false;
    if (_impl->rendererName.rfind("opengl", 0) == 0) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int GlRenderer = 0x1F01;
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
            const unsigned char* name = get(GlRenderer);
            const std::string gl = name ? reinterpret_cast<const char*>(name) : "";
            softwareGl = gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
                         gl.find("swrast") != std::string::npos;
            if (!gl.empty()) _impl->rendererName += " (" + gl + ")";
        }
    }
    if (mode == "geometry" || (mode.empty() && GeometryByDefault && _impl->accelerated && !softwareGl)) {
        _impl->geometry = std::make_unique<GeometryRenderer>(_impl->renderer);
        _impl->rendererName = "geometry through " + _impl->rendererName;
        return true;
    }
    if (mode != "renderer" && (!_impl->accelerated || softwareGl)) {
        const std::string after = _impl->rendererName;
        SDL_DestroyRenderer(_impl->renderer);
        _impl->renderer = nullptr;
        if (UseWindowSurface()) {
            _impl->rendererName = "window surface, in place of " + after;
            _impl->accelerated = false;
        } else {
            // The window cannot give its pixels: back to a renderer.
            _impl->renderer = SDL_CreateRenderer(_impl->window, -1, 0);
            if (!_impl->renderer) {
                _error = std::string("could not draw in the window (") + SDL_GetError() + ")";
                return false;
            }
            _impl->rendererName = after;
        }
    }
    return true;
}

bool SdlBackend::HasGraphicsDevice() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", error);
}

bool SdlBackend::UseWindowSurface() {
    // The display's own shared-memory pixels, not SDL's stand-in made of a renderer's texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    _impl->windowSurface = SDL_GetWindowSurface(_impl->window);
    return _impl->windowSurface != nullptr;
}

bool SdlBackend::DrawsGeometry() const { return _impl->geometry != nullptr; }

const std::string& SdlBackend::RendererName() const { return _impl->rendererName; }

bool SdlBackend::Accelerated() const { return _impl->accelerated; }

int SdlBackend::PixelWidth() const {
    int w = 0, h = 0;
    if (_impl->renderer) {
        SDL_GetRendererOutputSize(_impl->renderer, &w, &h);
    } else if (_impl->window) {
        SDL_GetWindowSizeInPixels(_impl->window, &w, &h);
    }
    return w;
}

int SdlBackend::PixelHeight() const {
    int w = 0, h = 0;
    if (_impl->renderer) {
        SDL_GetRendererOutputSize(_impl->renderer, &w, &h);
    } else if (_impl->window) {
        SDL_GetWindowSizeInPixels(_impl->window, &w, &h);
    }
    return h;
}

namespace {
KeyCode MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

int MapButton(std::uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

void SdlBackend::PumpEvents(Player& player) {
    // Window coordinates to pixels with the origin at the bottom left.
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(_impl->window, &windowW, &windowH);
    const float sx = windowW > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(windowW) : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(PixelHeight()) / static_cast<float>(windowH) : 1.0f;
    auto toScreen = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * sx, static_cast<float>(PixelHeight()) - 1.0f - static_cast<float>(y) * sy};
    };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        _impl->minimised = true;
                        player.SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                        _impl->stale = true;
                        if (_impl->minimised) {
                            _impl->minimised = false;
                            player.SetPaused(false);
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        player.SetFocused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        player.SetFocused(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        _impl->stale = true;
                        Screen::SetSize(PixelWidth(), PixelHeight());
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        Application::Quit();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat) break;
                if (KeyCode key = MapKey(e.key.keysym.sym); key != KeyCode::None) {
                    Input::QueueKey(key, e.type == SDL_KEYDOWN);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Touches arrive as finger events below; SDL's mouse copies of them would press twice.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const int button = MapButton(e.button.button);
                if (button < 0) break;
                Input::QueuePointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEventKind::Down : PointerEventKind::Up,
                                     button, toScreen(e.button.x, e.button.y)});
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::QueuePointer({PointerEventKind::Move, 0, toScreen(e.motion.x, e.motion.y)});
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                PointerEvent scroll{PointerEventKind::Scroll, 0, toScreen(x, y)};
                scroll.scrollDelta = {flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)};
                Input::QueuePointer(scroll);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Single touch: the first finger down drives the pointer until it lifts; other fingers are ignored.
                if (e.type == SDL_FINGERDOWN && _impl->finger < 0) _impl->finger = e.tfinger.fingerId;
                if (e.tfinger.fingerId != _impl->finger) break;
                // Finger positions are fractions of the window.
                const Vector2 at{e.tfinger.x * static_cast<float>(PixelWidth()),
                                 (1.0f - e.tfinger.y) * static_cast<float>(PixelHeight())};
                const PointerEventKind kind = e.type == SDL_FINGERDOWN   ? PointerEventKind::Down
                                              : e.type == SDL_FINGERUP ? PointerEventKind::Up
                                                                       : PointerEventKind::Move;
                if (e.type == SDL_FINGERUP) _impl->finger = -1;
                PointerEvent touch{kind, 0, at};
                touch.touch = true;
                Input::QueuePointer(touch);
                break;
            }
            case SDL_TEXTINPUT:
                Input::QueueText(e.text.text);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                player.SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (!_impl->minimised) player.SetPaused(false);
                break;
            default:
                break;
        }
    }
}

namespace {
// Copies a rectangle of the RGBA frame into a window surface of 32-bit pixels (whatever their channel order).
void CopyToWindow(const Render::Surface& frame, SDL_Surface* target, const Render::PixelRect& r) {
    const SDL_PixelFormat* f = target->format;
    const std::uint32_t alpha = f->Amask ? (0xFFu << f->Ashift) & f->Amask : 0u;
    // The usual X11 layout (blue in the low byte): red and blue swap, word by word.
    const bool bgr = SDL_BYTEORDER == SDL_LIL_ENDIAN && f->Rshift == 16 && f->Gshift == 8 && f->Bshift == 0;
    for (int y = r.y0; y < r.y1; ++y) {
        const std::uint8_t* s = frame.Pixel(r.x0, y);
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                   static_cast<std::size_t>(y) * static_cast<std::size_t>(target->pitch)) +
                  r.x0;
        const int n = r.x1 - r.x0;
        if (bgr) {
            int i = 0;
#if defined(__SSE2__)
            // Four pixels at a time.
            const __m128i green = _mm_set1_epi32(0xFF00), low = _mm_set1_epi32(0xFF);
            const __m128i opaque = _mm_set1_epi32(static_cast<int>(alpha));
            for (; i + 4 <= n; i += 4) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + static_cast<std::size_t>(i) * 4));
                const __m128i swapped = _mm_or_si128(
                    _mm_or_si128(_mm_and_si128(v, green), _mm_slli_epi32(_mm_and_si128(v, low), 16)),
                    _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 16), low), opaque));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), swapped);
            }
#endif
            for (; i < n; ++i) {
                std::uint32_t v;
                std::memcpy(&v, s + static_cast<std::size_t>(i) * 4, 4);
                // v holds R | G << 8 | B << 16 | A << 24 on a little-endian machine.
                d[i] = ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu) | alpha;
            }
            continue;
        }
        for (int x = 0; x < n; ++x, s += 4) {
            d[x] = (static_cast<std::uint32_t>(s[0]) << f->Rshift) | (static_cast<std::uint32_t>(s[1]) << f->Gshift) |
                   (static_cast<std::uint32_t>(s[2]) << f->Bshift) | alpha;
        }
    }
}
}  // namespace

bool SdlBackend::DrawToWindowSurface(const Render::Surface& frame, const std::vector<Render::PixelRect>* changed,
                                     bool show) {
    Impl& impl = *_impl;
    SDL_Surface* target = SDL_GetWindowSurface(impl.window);  // new after a resize
    if (!target) return false;
    impl.windowSurface = target;
    if (target->format->BytesPerPixel != 4) return false;
    if (frame.width <= 0 || frame.height <= 0) {
        // An empty frame shows the background colour.
        const Color32 bg = Render::BackgroundColor;
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, bg.r, bg.g, bg.b));
        return !show || SDL_UpdateWindowSurface(impl.window) == 0;
    }
    if (frame.width != target->w || frame.height != target->h) {
        // A frame of another size is stretched over the window, nearest pixel, as the renderer's texture is.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(frame.rgba.data()),
                                                                 frame.width, frame.height, 32, frame.width * 4,
                                                                 SDL_PIXELFORMAT_RGBA32);
        if (!source) return false;
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        const bool blitted = SDL_BlitScaled(source, nullptr, target, nullptr) == 0;
        SDL_FreeSurface(source);
        if (!blitted) return false;
        return !show || SDL_UpdateWindowSurface(impl.window) == 0;
    }
    const Render::PixelRect all{0, 0, frame.width, frame.height};
    if (!changed) {
        const Color32 bg = Render::BackgroundColor;
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, bg.r, bg.g, bg.b));
    }
    std::vector<SDL_Rect> rects;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    if (!changed) {
        if (!all.Empty()) CopyToWindow(frame, target, all);
    } else {
        for (const Render::PixelRect& r : *changed) {
            const Render::PixelRect c = r.Intersect(all);
            if (c.Empty()) continue;
            CopyToWindow(frame, target, c);
            rects.push_back({c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0});
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (!show) return true;
    if (!changed) return SDL_UpdateWindowSurface(impl.window) == 0;
    return rects.empty() || SDL_UpdateWindowSurfaceRects(impl.window, rects.data(), static_cast<int>(rects.size())) == 0;
}

bool SdlBackend::DrawFrame(const Render::Surface& frame, const std::vector<Render::PixelRect>* changed) {
    Impl& impl = *_impl;
    if (frame.width <= 0 || frame.height <= 0) {
        const Color32 bg = Render::BackgroundColor;
        SDL_SetRenderDrawColor(impl.renderer, bg.r, bg.g, bg.b, bg.a);
        return SDL_RenderClear(impl.renderer) == 0;
    }
    if (!impl.texture || impl.textureWidth != frame.width || impl.textureHeight != frame.height) {
        if (impl.texture) SDL_DestroyTexture(impl.texture);
        impl.texture = SDL_CreateTexture(impl.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                         frame.width, frame.height);
        if (!impl.texture) return false;
        SDL_SetTextureScaleMode(impl.texture, SDL_ScaleModeNearest);
        impl.textureWidth = frame.width;
        impl.textureHeight = frame.height;
        changed = nullptr;
    }
    if (!changed) {
        if (SDL_UpdateTexture(impl.texture, nullptr, frame.rgba.data(), frame.width * 4) != 0) return false;
    } else {
        // Only the rectangles the frame redrew go to the texture.
        for (const Render::PixelRect& r : *changed) {
            const Render::PixelRect c = r.Intersect({0, 0, frame.width, frame.height});
            if (c.Empty()) continue;
            const SDL_Rect area{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
            if (SDL_UpdateTexture(impl.texture, &area, frame.Pixel(c.x0, c.y0), frame.width * 4) != 0) return false;
        }
    }
    // The texture covers the whole window: no clear is needed under it.
    return SDL_RenderCopy(impl.renderer, impl.texture, nullptr, nullptr) == 0;
}

void SdlBackend::Present(const Render::Surface& frame) {
    _impl->stale = true;
    Present(frame, {});
}

bool SdlBackend::Present(const Render::Surface& frame, const std::vector<Render::PixelRect>& changed) {
    Impl& impl = *_impl;
    if (!impl.renderer && !impl.windowSurface) return false;
    // Nothing changed and the window still shows the last picture: nothing to send, nothing to present.
    if (!impl.stale && changed.empty()) return false;
    const bool whole = impl.stale;
    impl.stale = false;
    if (!impl.renderer) {
        if (!DrawToWindowSurface(frame, whole ? nullptr : &changed, true)) {
            impl.stale = true;
            return false;
        }
        return true;
    }
    if (!DrawFrame(frame, whole ? nullptr : &changed)) {
        impl.stale = true;
        return false;
    }
    SDL_RenderPresent(impl.renderer);
    return true;
}

bool SdlBackend::SaveScreenshot(const std::string& path, const Render::Surface& frame) {
    if (!_impl->renderer && !_impl->windowSurface) {
        _error = "no window";
        return false;
    }
    if (!_impl->renderer) {
        // What the window's own pixels hold, read back as RGBA.
        if (!DrawToWindowSurface(frame, nullptr, false)) {
            _error = std::string("could not draw the frame (") + SDL_GetError() + ")";
            return false;
        }
        SDL_Surface* target = _impl->windowSurface;
        std::vector<unsigned char> pixels(static_cast<std::size_t>(target->w) * static_cast<std::size_t>(target->h) * 4);
        if (SDL_ConvertPixels(target->w, target->h, target->format->format, target->pixels, target->pitch,
                              SDL_PIXELFORMAT_RGBA32, pixels.data(), target->w * 4) != 0) {
            _error = std::string("could not read the window (") + SDL_GetError() + ")";
            return false;
        }
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
        SDL_UpdateWindowSurface(_impl->window);
        _impl->stale = false;
        return WritePng(path, target->w, target->h, pixels.data(), _error);
    }
    // Draw, then read back before presenting: the back buffer's content after a present is undefined.
    if (!DrawFrame(frame, nullptr)) {
        _error = std::string("could not draw the frame (") + SDL_GetError() + ")";
        return false;
    }
    return ReadBackAndPresent(path);
}

bool SdlBackend::ReadBackAndPresent(const std::string& path) {
    const int w = PixelWidth();
    const int h = PixelHeight();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (SDL_RenderReadPixels(_impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
        _error = std::string("could not read the window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_RenderPresent(_impl->renderer);
    return WritePng(path, w, h, pixels.data(), _error);
}

bool SdlBackend::PresentDrawn() {
    Impl& impl = *_impl;
    if (!impl.geometry) return false;
    // The kept picture is redrawn where the display list changed; an exposed window is sent all of it again.
    const bool drawn = impl.geometry->Draw(impl.stale);
    impl.stale = false;
    if (drawn) SDL_RenderPresent(impl.renderer);
    return drawn;
}

bool SdlBackend::SaveDrawnScreenshot(const std::string& path) {
    if (!_impl->geometry) {
        _error = "the window does not draw the display list";
        return false;
    }
    _impl->geometry->Draw(true);
    _impl->stale = false;
    return ReadBackAndPresent(path);
}

}  // namespace Engine::Sdl
