#pragma once
// The store-screenshot tool of the admin mode, as the SDK uses it: static hooks through which a game prepares each
// capture (save/reload by priority, background removal, level before/after, language switch), the capture sizes
// ("ScreenShotData" Resolutions, else the defaults; fixed at first use), and the routines on the SDK routine host:
// - CaptureScreenshots(language): one run at every size (ScreenShotRun) with the transparent mode stored under
//   SS_REMOVE_BG_KEY;
// - CaptureAllScreenshots(): for every language of "ScreenShotData" with a level list ("3, 5"), in the record's
//   order: the language switch, the menu scene at the list's first level, the game scene at each level, then back
//   to the menu. A piece of a list that is not a whole number ends the run there (logged).
// While a run is under way another is refused. The engine host (EngineScreenShotEnvironment) hides the screenshot
// and admin buttons, grants no-ads for the time of the run, resizes the headless screen (and asks the gallery
// service to), reloads the active scene at time scale 100 for ReloadTime real seconds, captures the drawn frame and
// saves it through the gallery service. Main thread only.
//
//   ScreenShotCapturer::AddListener("board", SaveBoard, RestoreBoard, 10);
//   ScreenShotCapturer::CaptureScreenshots("def");

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Callback.h"
#include "Engine/Runtime/Routine.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/Screenshots/ScreenShotRun.h"

namespace Kovrin::Tamber::Tools {

class ScreenShotCapturer {
public:
    static constexpr const char* FILE_PREFIX = ScreenShotRun::FILE_PREFIX;
    static constexpr const char* SS_REMOVE_BG_KEY = ScreenShotRun::SS_REMOVE_BG_KEY;
    using LanguageRoutine = Engine::Callback<Engine::Routine(std::string)>;

    ScreenShotCapturer() = delete;

    // The capture sizes, fixed at the first call.
    static const std::vector<Resolution>& Resolutions();

    static void AddListener(const std::string& key, ScreenShotHooks::SaveAction save,
                            ScreenShotHooks::ReloadAction reload, int priority);
    static void RemoveListener(const std::string& key);
    static void AddRemoveBgListener(const Listener<>::Function& action);
    static void RemoveRemoveBgListener(const Listener<>::Function& action);
    static void AddSetLevelListener(const Listener<int>::Function& before, const Listener<int>::Function& after);
    static void RemoveSetLevelListener(const Listener<int>::Function& before, const Listener<int>::Function& after);
    static void AddSetLanguageListener(const LanguageRoutine& factory);
    static void RemoveSetLanguageListener(const LanguageRoutine& factory);

    // Starts a run on the routine host and returns at once.
    static Engine::RoutineHandle CaptureScreenshots(std::string language);
    static Engine::RoutineHandle CaptureAllScreenshots();
    static bool Running();

    // The transparent-background switch (an int 1 under SS_REMOVE_BG_KEY).
    static bool TransparentMode();
    static void SetTransparentMode(bool on);

    // The routines.
    static Engine::Routine CaptureAllScreenshotsInOrder();
    static Engine::Routine CaptureScreenShotsForLanguage(std::vector<int> levels, std::string language);
    static Engine::Routine CaptureMenuScreenShots(int level, std::string language);
    static Engine::Routine CaptureGameScreenShots(int level, std::string language);
    static Engine::Routine CaptureScreenShots(int level, std::string sceneName, std::string language, bool waitMore);
    static Engine::Routine CaptureResolutions(std::string language, int level);
    // Keeps the time scale at 100 every frame until stopped.
    static Engine::Routine SetTimeScale();

    // "3, 5,7" -> {3, 5, 7}; throws FormatException for a piece that is not a whole number.
    static std::vector<int> ParseLevels(const std::string& text);

    // The environment runs use (the engine host unless a test gives one; null restores it).
    static void SetEnvironmentForTesting(std::shared_ptr<IScreenShotEnvironment> environment);
    static void ResetForTesting();
};

// The engine side of a run.
class EngineScreenShotEnvironment : public IScreenShotEnvironment {
public:
    float TimeScale() const override;
    void SetTimeScale(float scale) override;
    bool AdminButtonVisible() const override;
    void SetAdminButtonVisible(bool visible) override;
    void SetScreenShotButtonVisible(bool visible) override;
    bool HasNoAds() const override;
    void SetNoAds() override;
    void RevokeNoAds() override;
    Resolution ScreenSize() const override;
    void SetScreenResolution(Resolution size) override;
    Engine::Routine ReloadScene() override;
    void RemoveBackground() override;
    std::vector<std::uint8_t> CaptureScreen(Resolution size) override;
    void SaveImage(const std::vector<std::uint8_t>& png, const std::string& name) override;
    std::tm LocalNow() const override;
    void Log(const std::string& line) override;
    // A strip along the top of the screen on a canvas of its own above everything (made at the first line).
    void ShowProgress(const std::string& line) override;
};

}  // namespace Kovrin::Tamber::Tools
