/*
 * Drives one capture run as a coroutine over an abstract environment, so nothing here touches the
 * engine's screen or scenes directly. For each size it collects texts from the save hooks,
 * resizes, reloads the scene if there are hooks, hands the texts back, then captures and saves. A
 * guard object living in the coroutine frame marks the run as active and undoes its changes to
 * buttons, no-ads right and time scale when the frame is destroyed. The frame waits between steps
 * are part of the order: a change must be drawn before the next step relies on it.
 */
#include "Tamber/Screenshots/ScreenShotRun.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "Engine/Graphics/Png.h"

namespace Kovrin::Tamber::Tools {

void ScreenShotHooks::AddListener(const std::string& key, SaveAction save, ReloadAction reload, int priority) {
    // All three maps are written for the key even when a function is empty, so the callers below
    // test a hook before using it. Adding a key again replaces its hooks and priority.
    _save[key] = std::move(save);
    _reload[key] = std::move(reload);
    _priority[key] = priority;
}

void ScreenShotHooks::RemoveListener(const std::string& key) {
    _save.erase(key);
    _reload.erase(key);
    _priority.erase(key);
}

std::vector<std::string> ScreenShotHooks::KeysByPriority() const {
    std::vector<std::pair<std::string, int>> pairs(_priority.begin(), _priority.end());
    // The pairs arrive sorted by key and the sort is stable, so equal priorities run in key order:
    // a=1, b=10, c=1 gives b, a, c.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> keys;
    for (const auto& [key, priority] : pairs) keys.push_back(key);
    return keys;
}

// Priority decides only the order in which the hooks are called; the returned map is sorted by
// key. Keys with an empty save hook get no entry.
std::optional<std::map<std::string, std::string>> ScreenShotHooks::PerformSaveActionsByPriority() const {
    if (_save.empty()) return std::nullopt;
    std::map<std::string, std::string> saved;
    for (const std::string& key : KeysByPriority()) {
        const auto hook = _save.find(key);
        if (hook != _save.end() && hook->second) saved[key] = hook->second();
    }
    return saved;
}

void ScreenShotHooks::PerformReloadActionsByPriority(const std::map<std::string, std::string>& saved,
                                                     const std::function<void(const std::string&)>& onError) const {
    if (_reload.empty()) return;
    for (const std::string& key : KeysByPriority()) {
        const auto hook = _reload.find(key);
        if (hook == _reload.end() || !hook->second) continue;
        const auto text = saved.find(key);
        // Each hook is guarded separately, so one that throws is reported with its key and the
        // others still run.
        try {
            hook->second(text == saved.end() ? std::string() : text->second);
        } catch (const std::exception& e) {
            if (onError) onError(key + ": " + e.what());
        } catch (...) {
            if (onError) onError(key + ": unknown exception");
        }
    }
}

std::vector<Resolution> ScreenShotRun::DefaultResolutions() {
    return {{1080, 1920}, {1242, 2688}, {1242, 2208}, {2048, 2732}};
}

std::vector<Resolution> ScreenShotRun::ResolutionsFrom(const std::vector<Resolution>& configured) {
    return configured.empty() ? DefaultResolutions() : configured;
}

// With tm_year 124 and tm_mon 2 the stamp starts with 202403. A 1242x2688 capture for "def" at
// level 3 ends in "_def_level3.png"; level -1 drops the level part.
std::string ScreenShotRun::FileName(Resolution size, const std::tm& t, const std::string& language, int level,
                                         bool transparent) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    std::string name = std::string(FILE_PREFIX) + "_" + std::to_string(size.width) + "x" +
                       std::to_string(size.height) + "_" + stamp + "_" + language;
    if (level != -1) name += "_level" + std::to_string(level);
    if (transparent) name += "_transparent";
    return name + ".png";
}

namespace {

// Puts back what the run changed, however it ends.
class RunGuard {
public:
    // Each old value is read before it is overwritten, and the destructor depends on that order.
    // The screenshot button has no noted state: it is shown again at the end in any case.
    RunGuard(IScreenShotEnvironment& env, bool& running) : _env(env), _running(running) {
        _running = true;
        _timeScale = env.TimeScale();
        env.SetTimeScale(0);
        env.SetScreenShotButtonVisible(false);
        _adminButtonActive = env.AdminButtonVisible();
        env.SetAdminButtonVisible(false);
        _noAdsActive = env.HasNoAds();
        if (!_noAdsActive) env.SetNoAds();
    }
    ~RunGuard() {
        // An exception must not leave a destructor. If one of these calls throws, the remaining
        // ones are skipped, but the running flag below is still cleared so that later runs are not
        // refused.
        try {
            _env.ShowProgress("");
            _env.SetScreenShotButtonVisible(true);
            _env.SetAdminButtonVisible(_adminButtonActive);
            // Revoked only if this run granted it, so a user who already had the right keeps it.
            if (!_noAdsActive) _env.RevokeNoAds();
            _env.SetTimeScale(_timeScale);
        } catch (...) {
        }
        _running = false;
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    IScreenShotEnvironment& _env;
    bool& _running;
    float _timeScale = 1;
    bool _adminButtonActive = false;
    bool _noAdsActive = false;
};

}  // namespace

Engine::Routine ScreenShotRun::CaptureResolutions(std::string language, int level, bool transparent) {
    // Must come before the guard is made: a refused call's guard would clear the flag of the run
    // still under way when it went out of scope.
    if (_running) {
        _env.Log("A screenshot run is under way; this one is refused");
        co_return;
    }
    RunGuard guard(_env, _running);
    std::vector<Resolution> sizes = _sizes;
    // Read before the first resize, while the screen still has its own size. With the four
    // defaults the list holds five entries: indexes 0 to 3 are captured and 4 only brings the size
    // back, so the progress line counts to size() - 1.
    sizes.push_back(_env.ScreenSize());
    const auto progress = [&](std::size_t i) {
        const bool last = i + 1 == sizes.size();
        _env.ShowProgress(last ? std::string("Store screenshots: done, the screen goes back to its size")
                               : "Store screenshots: " + std::to_string(i + 1) + " of " +
                                     std::to_string(sizes.size() - 1) + ", " + std::to_string(sizes[i].width) + "x" +
                                     std::to_string(sizes[i].height) + " (the window is stretched until the end)");
    };
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        progress(i);
        // The texts are taken before the resize and reload, which may discard the state they
        // describe.
        const auto saved = _hooks.PerformSaveActionsByPriority();
        co_await Engine::WaitFrames(2);
        _env.SetScreenResolution(sizes[i]);
        co_await Engine::WaitFrames(2);
        if (_hooks.Any()) {
            // The guard has set the scale to 0, and a freshly loaded scene needs game time to
            // start up; it is frozen again before the hooks and the capture.
            _env.SetTimeScale(100);
            co_await _env.ReloadScene();
            _env.SetTimeScale(0);
        }
        if (i + 1 == sizes.size()) break;  // the device's own size: restored, not captured
        _hooks.PerformReloadActionsByPriority(saved.value_or(std::map<std::string, std::string>{}),
                                              [&](const std::string& error) { _env.Log("Exception occurred: " + error); });
        _env.ShowProgress("");  // off the frames the capture reads
        co_await Engine::WaitFrames(2);
        if (transparent) {
            _env.RemoveBackground();
            co_await Engine::WaitFrames(1);
        }
        std::vector<std::uint8_t> pixels = _env.CaptureScreen(sizes[i]);
        co_await Engine::WaitFrames(1);
        Save(sizes[i], std::move(pixels), language, level, transparent);
    }
}

void ScreenShotRun::Save(Resolution size, std::vector<std::uint8_t> pixels, const std::string& language, int level,
                         bool transparent) {
    // Checked before encoding, because EncodePng gets only a pointer and the size. 1080x1920 needs
    // 8,294,400 bytes; an empty buffer from a failed capture is caught here too and ends the run.
    if (pixels.size() != static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4)
        throw std::runtime_error("screen capture does not match " + std::to_string(size.width) + "x" +
                                 std::to_string(size.height));
    if (!transparent)
        for (std::size_t p = 3; p < pixels.size(); p += 4) pixels[p] = 255;
    const std::vector<std::uint8_t> png = Engine::EncodePng(size.width, size.height, pixels.data());
    // The clock is read for each file, so the images of one run carry their own save times.
    const std::string name = FileName(size, _env.LocalNow(), language, level, transparent);
    _env.Log("Saving screenshot: " + name);
    _env.SaveImage(png, name);
}

}  // namespace Kovrin::Tamber::Tools
