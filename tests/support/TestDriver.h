#pragma once
// A test driver for the engine: a player on a manual clock with its own temporary data folder. Steps frames by
// moving the clock, injects lifecycle events and input, and can restart the player on the same data folder.
//
//   Engine::Testing::TestDriver driver;          // player made, not booted
//   Engine::SceneManager::RegisterScene("A", ...);
//   driver.Boot();
//   driver.Step();                               // one frame of 1/60 s
//   driver.Step(10, 0.5);                        // ten frames of half a second each
//   driver.Pause(true); driver.KeyDown(Engine::KeyCode::Escape);
//
// Test programs using it link engine_runtime.

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Runtime/Time.h"

namespace Engine::Testing {

// A fresh folder under the system's temporary folder, removed with everything in it on destruction.
class TempDir {
public:
    TempDir() {
        std::random_device seed;
        std::mt19937_64 random(seed());
        const auto base = std::filesystem::temp_directory_path();
        for (;;) {
            _path = base / ("lexaline-test-" + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(_path, error)) break;
        }
    }
    ~TempDir() {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::string String() const { return _path.string(); }

private:
    std::filesystem::path _path;
};

class TestDriver {
public:
    struct Options {
        double frameSeconds = 1.0 / 60.0;
        int screenWidth = 1080;
        int screenHeight = 1920;
        // Empty: a temporary folder of the driver's own.
        std::string dataDirectory;
        std::string resourceDirectory;
    };

    TestDriver() : TestDriver(Options{}) {}
    explicit TestDriver(Options options) : _options(std::move(options)) {
        if (_options.dataDirectory.empty()) {
            _temp = std::make_unique<TempDir>();
            _options.dataDirectory = _temp->String();
        }
        MakePlayer();
    }
    ~TestDriver() { _player.reset(); }

    Player& GetPlayer() { return *_player; }
    ManualClock& Clock() { return _clock; }
    const std::string& DataDirectory() const { return _options.dataDirectory; }

    void Boot() { _player->Boot(); }
    // Moves the clock by `seconds` before each of `frames` frames.
    void Step(int frames = 1) { Step(frames, _options.frameSeconds); }
    void Step(int frames, double seconds) {
        for (int i = 0; i < frames; ++i) {
            _clock.Advance(seconds);
            _player->Step();
        }
    }

    void Pause(bool paused) { _player->SetPaused(paused); }
    void Focus(bool focused) { _player->SetFocused(focused); }
    // Quits as the executable does: the request, then the quit sequence.
    void Quit() {
        Application::Quit();
        _player->Shutdown();
    }
    // Shuts the player down and makes a new one on the same data folder, as a restart of the process would.
    void Restart() {
        _player.reset();
        MakePlayer();
    }

    void KeyDown(KeyCode key) { Input::QueueKey(key, true); }
    void KeyUp(KeyCode key) { Input::QueueKey(key, false); }
    void PointerDown(Vector2 position, int button = 0) {
        Input::QueuePointer({PointerEventKind::Down, button, position});
    }
    void PointerMove(Vector2 position) { Input::QueuePointer({PointerEventKind::Move, 0, position}); }
    void PointerUp(Vector2 position, int button = 0) { Input::QueuePointer({PointerEventKind::Up, button, position}); }
    void SetScreen(int width, int height) { Screen::SetSize(width, height); }

private:
    void MakePlayer() {
        PlayerOptions options;
        options.dataDirectory = _options.dataDirectory;
        options.resourceDirectory = _options.resourceDirectory;
        options.clock = &_clock;
        options.screenWidth = _options.screenWidth;
        options.screenHeight = _options.screenHeight;
        _player = std::make_unique<Player>(options);
    }

    Options _options;
    std::unique_ptr<TempDir> _temp;
    ManualClock _clock;
    std::unique_ptr<Player> _player;
};

}  // namespace Engine::Testing
