#pragma once
// The store-screenshot capture run. For every capture size, in order, the run sets the screen resolution, lets the
// game's save/reload hooks (by priority, highest first) restore the scene, captures the screen and saves it as a PNG
// named "screenshot_<w>x<h>_<yyyyMMdd_HHmmss>_<language>[_level<n>][_transparent].png". The sizes are the configured
// ones, or 1080x1920, 1242x2688, 1242x2208, 2048x2732; the device's own size is appended last so the screen ends at
// it, and nothing is captured there. Outside transparent mode every pixel is made opaque.
//
// Around the run, time is frozen (scale 0), the screenshot and admin buttons are hidden, the no-ads right is granted
// when the user lacks it, and a progress line ("Store screenshots: 2 of 4, 1242x2688 ...") is on screen between the
// captures. A scope guard puts all three back however the run ends (a save hook may throw), and
// a second run is refused while one is under way.
//
// A run is a frame-driven routine: it waits two frames after each resize and around the hooks, and reloads the scene
// (when hooks are registered) through the environment's own routine. The environment (screen, scene, gallery,
// buttons, user rights) is an interface: ScreenShotCapturer's engine host implements it (ScreenShotTool.h), tests
// script it.

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Runtime/Routine.h"

namespace Kovrin::Tamber::Tools {

struct Resolution {
    int width = 0;
    int height = 0;
    static Resolution Create(int width, int height) { return {width, height}; }
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

class IScreenShotEnvironment {
public:
    virtual ~IScreenShotEnvironment() = default;
    virtual float TimeScale() const = 0;
    virtual void SetTimeScale(float scale) = 0;
    virtual bool AdminButtonVisible() const = 0;
    virtual void SetAdminButtonVisible(bool visible) = 0;
    virtual void SetScreenShotButtonVisible(bool visible) = 0;
    virtual bool HasNoAds() const = 0;
    virtual void SetNoAds() = 0;
    virtual void RevokeNoAds() = 0;
    virtual Resolution ScreenSize() const = 0;
    virtual void SetScreenResolution(Resolution size) = 0;
    // Reloads the active scene; the routine ends once the scene has loaded and settled.
    virtual Engine::Routine ReloadScene() = 0;
    virtual void RemoveBackground() = 0;
    // The screen's pixels, RGBA, top row first (width x height x 4 bytes).
    virtual std::vector<std::uint8_t> CaptureScreen(Resolution size) = 0;
    virtual void SaveImage(const std::vector<std::uint8_t>& png, const std::string& name) = 0;
    virtual std::tm LocalNow() const = 0;
    virtual void Log(const std::string& line) = 0;
    // A line on screen that tells what the run is doing (empty: none). The run takes it away two frames before each
    // capture and puts it back after, so that no picture shows it.
    virtual void ShowProgress(const std::string& line) { (void)line; }
};

// Save hooks return a text that the reload hook of the same key receives after the resize.
class ScreenShotHooks {
public:
    using SaveAction = std::function<std::string()>;
    using ReloadAction = std::function<void(const std::string&)>;

    void AddListener(const std::string& key, SaveAction save, ReloadAction reload, int priority);
    void RemoveListener(const std::string& key);
    bool Any() const { return !_save.empty() || !_reload.empty(); }
    // Key -> saved text, highest priority first; nullopt without save hooks. Not guarded: a throw ends the run.
    std::optional<std::map<std::string, std::string>> PerformSaveActionsByPriority() const;
    // Each reload hook, guarded, with its key's saved text ("" when none). `onError` hears a failing hook.
    void PerformReloadActionsByPriority(const std::map<std::string, std::string>& saved,
                                        const std::function<void(const std::string&)>& onError) const;

private:
    std::vector<std::string> KeysByPriority() const;
    std::map<std::string, SaveAction> _save;
    std::map<std::string, ReloadAction> _reload;
    std::map<std::string, int> _priority;
};

// One capture run over an environment.
class ScreenShotRun {
public:
    static constexpr const char* FILE_PREFIX = "screenshot";
    static constexpr const char* SS_REMOVE_BG_KEY = "DUZ.RemoveBg.Active";

    static std::vector<Resolution> DefaultResolutions();
    // The configured sizes when there is at least one, else the defaults.
    static std::vector<Resolution> ResolutionsFrom(const std::vector<Resolution>& configured);
    static std::string FileName(Resolution size, const std::tm& localTime, const std::string& language, int level,
                                bool transparent);

    ScreenShotRun(IScreenShotEnvironment& environment, ScreenShotHooks& hooks, std::vector<Resolution> sizes)
        : _env(environment), _hooks(hooks), _sizes(std::move(sizes)) {}

    // One run at every size, as a routine for a host. While another run is under way it ends at once and does
    // nothing (logged). A save hook or the environment that throws ends the routine (the host logs the exception)
    // after the guard has restored the run's changes; so does stopping it.
    Engine::Routine CaptureResolutions(std::string language, int level, bool transparent);
    bool Running() const { return _running; }

private:
    void Save(Resolution size, std::vector<std::uint8_t> pixels, const std::string& language, int level,
              bool transparent);

    IScreenShotEnvironment& _env;
    ScreenShotHooks& _hooks;
    std::vector<Resolution> _sizes;
    bool _running = false;
};

}  // namespace Kovrin::Tamber::Tools
