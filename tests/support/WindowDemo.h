#pragma once
// The frame of a window demo program (`<program> FOLDER`): an SDL window, the manual-clock driver sized to the
// window's pixels with its frame renderer switched on, one Step that feeds the window's events to the player, runs a
// frame and shows it, and Shot, which saves the current frame as FOLDER/<name>.
//
// RunWindowDemo parses the command line and opens the window, then runs `body` on the demo; it returns 2 for a bad
// command line (after the usage line), 1 when the window does not open, when a picture could not be saved (each
// failure is printed to stderr) or when `body` returns false, else 0. Header-only: the program links the SDL backend
// and the renderer itself.

#include <cstdio>
#include <functional>
#include <string>

#include "Engine/Render/DrawPass.h"
#include "Engine/Sdl/SdlBackend.h"
#include "tests/support/TestDriver.h"

namespace Engine::Testing {

class WindowDemo {
public:
    struct Options {
        const char* program = "window_demo";  // the name in messages
        const char* title = "Lexaline";
        int width = 400;
        int height = 800;
        double frameSeconds = 1.0 / 64.0;
    };

    WindowDemo(Options options, std::string folder) : _options(options), _folder(std::move(folder)) {}

    // Opens the window and boots the driver; false (printed) when the window does not open.
    bool Open() {
        if (!_window.Open(_options.title, _options.width, _options.height)) {
            std::fprintf(stderr, "%s: %s\n", _options.program, _window.Error().c_str());
            return false;
        }
        TestDriver::Options driverOptions;
        driverOptions.screenWidth = _window.PixelWidth();
        driverOptions.screenHeight = _window.PixelHeight();
        driverOptions.frameSeconds = _options.frameSeconds;
        _driver = std::make_unique<TestDriver>(driverOptions);
        _driver->Boot();
        _frame = &Render::FrameRenderer::Of(_driver->GetPlayer());
        _frame->Enable();
        return true;
    }

    void Step() {
        _window.PumpEvents(_driver->GetPlayer());
        _driver->Step();
        _window.Present(_frame->Frame());
    }

    // Saves the frame as FOLDER/name; a failure is printed and makes the program's result 1.
    bool Shot(const std::string& name) {
        if (_window.SaveScreenshot(_folder + "/" + name, _frame->Frame())) return true;
        std::fprintf(stderr, "%s: %s\n", _options.program, _window.Error().c_str());
        _shotsOk = false;
        return false;
    }

    // False once a picture could not be saved.
    bool ShotsOk() const { return _shotsOk; }
    TestDriver& Driver() { return *_driver; }
    const char* Program() const { return _options.program; }

private:
    Options _options;
    std::string _folder;
    Sdl::SdlBackend _window;
    std::unique_ptr<TestDriver> _driver;
    Render::FrameRenderer* _frame = nullptr;
    bool _shotsOk = true;
};

inline int RunWindowDemo(int argc, char** argv, WindowDemo::Options options,
                         const std::function<bool(WindowDemo&)>& body) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", options.program);
        return 2;
    }
    WindowDemo demo(options, argv[1]);
    if (!demo.Open()) return 1;
    const bool passed = body(demo);
    return passed && demo.ShotsOk() ? 0 : 1;
}

}  // namespace Engine::Testing
