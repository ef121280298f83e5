/*
 * Everything here hangs off one lazily created state object: the listeners a game registers, the
 * capture sizes, the environment and the single run built on both. The outer routines pick
 * languages, levels and scenes, and each path ends in CaptureResolutions, which hands the work to
 * that run. The run calls back into the environment class in the second half, which turns its
 * requests into engine calls, and the background listeners are reached from there through the same
 * state. Sizes and run are kept once made, so settings changed later do not reach them until the
 * state is reset. Time scale is shared with the whole engine, so each routine that raises it must
 * stop its helper when it ends.
 */
#include "Tamber/Screenshots/ScreenShotCapturer.h"

#include <charconv>
#include <optional>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/ScreenShotData.h"
#include "Tamber/Settings/UIElements.h"
#include "Tamber/Tools/NativeServices.h"
#include "Tamber/UserData/UserData.h"

namespace Kovrin::Tamber::Tools {

namespace {

using Core::RoutineManager;
using Internal::ListenerControlExtensions;

// Above the admin overlay and the simulated ads.
constexpr int ProgressSortingOrder = 32200;

// The run keeps references to `hooks` and to the object behind `environment`, so neither may go
// away while the run is in use. Being the last member, `run` is destroyed first.
struct State {
    std::optional<std::vector<Resolution>> sizes;
    ScreenShotHooks hooks;
    Listener<> removeBackground;
    Listener<int> levelBefore;
    Listener<int> levelAfter;
    ScreenShotCapturer::LanguageRoutine setLanguage;
    std::shared_ptr<IScreenShotEnvironment> environment;
    std::unique_ptr<ScreenShotRun> run;
};

// A function-local static is built at the first call, so code that registers listeners during
// static initialization finds a constructed state.
State& St() {
    static State state;
    return state;
}

IScreenShotEnvironment& Environment() {
    State& s = St();
    if (!s.environment) s.environment = std::make_shared<EngineScreenShotEnvironment>();
    return *s.environment;
}

// Built on first need, which also fixes the sizes. Hooks are passed by reference, so listeners
// added or removed later still count, while the sizes are handed over by value.
ScreenShotRun& Run() {
    State& s = St();
    if (!s.run) s.run = std::make_unique<ScreenShotRun>(Environment(), s.hooks, ScreenShotCapturer::Resolutions());
    return *s.run;
}

const Core::ScreenShotData& Data() { return Core::ScreenShotData::Require(); }

// Strips only spaces and tabs, so a line break stays in the piece and makes the level parser
// reject it. A blank text gives an empty string.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The engine object of an SDK template, or null when this build has no such template.
Engine::GameObject* AdminObject(Core::TemplateRef Core::ResourceData::*slot, Engine::GameObject* (*get)()) {
    const auto resources = Core::ResourceData::Instance();
    // The template is looked up before `get` is called, so the getter is never asked for an object
    // that has no template.
    if (!resources || !((*resources).*slot).Get()) return nullptr;
    return get();
}

const Core::StaticStateReset resetForTesting{&ScreenShotCapturer::ResetForTesting};

}  // namespace

const std::vector<Resolution>& ScreenShotCapturer::Resolutions() {
    State& s = St();
    // Records that are not maps, or lack a width or height, are skipped without a message. If none
    // is left, ResolutionsFrom supplies the defaults. The member is set only at the end, so an
    // exception on the way leaves it unset and the next call tries again.
    if (!s.sizes) {
        std::vector<Resolution> configured;
        for (const JsonObject& record : Data().Resolutions) {
            if (!record.IsMap()) continue;
            const JsonMap& map = record.DictValue();
            const auto width = map.find("width");
            const auto height = map.find("height");
            if (width == map.end() || height == map.end()) continue;
            configured.push_back(Resolution::Create(width->second.IntValue(), height->second.IntValue()));
        }
        s.sizes = ScreenShotRun::ResolutionsFrom(configured);
    }
    return *s.sizes;
}

void ScreenShotCapturer::AddListener(const std::string& key, ScreenShotHooks::SaveAction save,
                                     ScreenShotHooks::ReloadAction reload, int priority) {
    St().hooks.AddListener(key, std::move(save), std::move(reload), priority);
}

void ScreenShotCapturer::RemoveListener(const std::string& key) { St().hooks.RemoveListener(key); }

void ScreenShotCapturer::AddRemoveBgListener(const Listener<>::Function& action) { St().removeBackground += action; }

void ScreenShotCapturer::RemoveRemoveBgListener(const Listener<>::Function& action) {
    // Remove returns the remaining listeners instead of changing the object in place, so the
    // result has to be assigned back.
    St().removeBackground = St().removeBackground.Remove(action);
}

void ScreenShotCapturer::AddSetLevelListener(const Listener<int>::Function& before,
                                             const Listener<int>::Function& after) {
    St().levelBefore += before;
    St().levelAfter += after;
}

// Takes the same pair that was added; each half is removed from its own list.
void ScreenShotCapturer::RemoveSetLevelListener(const Listener<int>::Function& before,
                                                const Listener<int>::Function& after) {
    St().levelBefore = St().levelBefore.Remove(before);
    St().levelAfter = St().levelAfter.Remove(after);
}

// There is one slot, not a list: a second factory replaces the first.
void ScreenShotCapturer::AddSetLanguageListener(const LanguageRoutine& factory) { St().setLanguage = factory; }

void ScreenShotCapturer::RemoveSetLanguageListener(const LanguageRoutine& factory) {
    // The comparison keeps a late removal by an earlier owner from clearing a factory that someone
    // else has set since.
    if (St().setLanguage == factory) St().setLanguage = {};
}

Engine::RoutineHandle ScreenShotCapturer::CaptureScreenshots(std::string language) {
    // Level -1 stands for "no level" and leaves the level part out of the file names.
    return RoutineManager::Invoke(CaptureResolutions(std::move(language), -1));
}

Engine::RoutineHandle ScreenShotCapturer::CaptureAllScreenshots() {
    return RoutineManager::Invoke(CaptureAllScreenshotsInOrder());
}

// Looks at the stored run directly rather than through Run(), so that asking does not create one
// and fix the sizes.
bool ScreenShotCapturer::Running() { return St().run && St().run->Running(); }

bool ScreenShotCapturer::TransparentMode() { return Engine::PlayerPrefs::GetInt(SS_REMOVE_BG_KEY, 0) == 1; }

void ScreenShotCapturer::SetTransparentMode(bool on) { Engine::PlayerPrefs::SetInt(SS_REMOVE_BG_KEY, on ? 1 : 0); }

Engine::Routine ScreenShotCapturer::CaptureResolutions(std::string language, int level) {
    // The transparent switch is read once here, so changing it during a run affects only the next
    // one.
    co_await Run().CaptureResolutions(std::move(language), level, TransparentMode());
}

Engine::Routine ScreenShotCapturer::SetTimeScale() {
    // Writes the scale again on each frame because other code may set it in between. The loop has
    // no exit of its own: whoever starts it must stop the handle.
    while (true) {
        Engine::Time::SetTimeScale(100);
        co_await Engine::WaitForNextFrame();
    }
}

// Brackets a scene load with the level listeners: `before` runs in the old scene and `after` in
// the loaded one, each followed by two frames for its changes to take effect. Only then does the
// capture run start, and this routine waits for it to finish.
Engine::Routine ScreenShotCapturer::CaptureScreenShots(int level, std::string sceneName, std::string language,
                                                       bool waitMore) {
    ListenerControlExtensions::SafeInvoke(St().levelBefore, level);
    co_await Engine::WaitFrames(2);
    Engine::SceneManager::LoadScene(sceneName);
    // Real seconds are needed because the caller may hold the time scale at 100, where a wait in
    // game time would pass a hundred times too soon.
    co_await Engine::WaitForSecondsRealtime(Data().ReloadTime);
    if (waitMore) co_await Engine::WaitForSecondsRealtime(1);
    ListenerControlExtensions::SafeInvoke(St().levelAfter, level);
    co_await Engine::WaitFrames(2);
    co_await RoutineManager::Invoke(CaptureResolutions(std::move(language), level));
}

Engine::Routine ScreenShotCapturer::CaptureMenuScreenShots(int level, std::string language) {
    co_await CaptureScreenShots(level, Data().MenuSceneName, std::move(language), true);
}

Engine::Routine ScreenShotCapturer::CaptureGameScreenShots(int level, std::string language) {
    co_await CaptureScreenShots(level, Data().GameSceneName, std::move(language), false);
}

Engine::Routine ScreenShotCapturer::CaptureScreenShotsForLanguage(std::vector<int> levels, std::string language) {
    // The factory is copied into a local, so the listener may be removed or replaced while its
    // routine is still running. The switch comes before the keeper below, so it runs at the game's
    // own time scale.
    if (const LanguageRoutine factory = St().setLanguage) co_await factory(language);
    // Stopped with this routine, however it ends, and the time scale it found put back (stopping the routine alone
    // would leave the game at 100 times its speed).
    struct TimeScaleKeeper {
        // Members are initialized in declaration order, so the scale is noted before the routine
        // that raises it is started. Swapping these two lines could record 100 as the value to go
        // back to.
        float noted = Engine::Time::TimeScale();
        Engine::RoutineHandle handle = RoutineManager::Invoke(SetTimeScale());
        ~TimeScaleKeeper() {
            RoutineManager::Stop(handle);
            Engine::Time::SetTimeScale(noted);
        }
    } keeper;
    // Guards the front() call below; the language switch has already happened by then.
    if (levels.empty()) co_return;
    // For levels {3, 5} this makes three runs: the menu at 3, the game at 3 and the game at 5. The
    // first two have file names that differ only in their time stamp.
    co_await CaptureMenuScreenShots(levels.front(), language);
    for (const int level : levels) co_await CaptureGameScreenShots(level, language);
}

std::vector<int> ScreenShotCapturer::ParseLevels(const std::string& text) {
    std::vector<int> levels;
    std::size_t start = 0;
    // The test is `<=` so that an empty piece at the end is still looked at. "3," has size 2 and
    // leaves start at 2, which gives an empty piece and an exception; an empty text fails the same
    // way. In "3, 5" the comma at 1 yields "3", then start 2 yields " 5", trimmed to "5".
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string piece = Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        int value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars stops at the first character it cannot use, so "5a" would pass as 5 without
        // the end check. A number too big for int is reported through `error`. A minus sign is
        // accepted, a leading plus is not.
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size())
            throw Engine::FormatException("'" + piece + "' is not a level number");
        levels.push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return levels;
}

Engine::Routine ScreenShotCapturer::CaptureAllScreenshotsInOrder() {
    const Core::ScreenShotData& data = Data();
    const std::map<std::string, std::string> dict = data.LanguageDict();
    std::vector<std::string> seen;
    for (const std::string& language : data.LanguageKeys) {
        // A language listed twice is captured once, at its first place.
        if (std::find(seen.begin(), seen.end(), language) != seen.end()) continue;
        seen.push_back(language);
        const auto text = dict.find(language);
        // Only a missing or truly empty list is skipped. A list of blanks goes on to ParseLevels,
        // which throws, and that ends the whole run.
        if (text == dict.end() || text->second.empty()) continue;
        std::vector<int> levels;
        // Lists are parsed one language at a time, so the languages before a bad list have already
        // been captured and saved when the run ends.
        try {
            levels = ParseLevels(text->second);
        } catch (const std::exception& e) {
            Environment().Log(std::string("Screenshot run ended at ") + language + ": " + e.what());
            co_return;
        }
        co_await CaptureScreenShotsForLanguage(levels, language);
        co_await Engine::WaitForSecondsRealtime(1);
        // Each language ends in the menu scene, with a real second on either side, so the next
        // language switch starts from there.
        Engine::SceneManager::LoadScene(data.MenuSceneName);
        co_await Engine::WaitForSecondsRealtime(1);
    }
}

void ScreenShotCapturer::SetEnvironmentForTesting(std::shared_ptr<IScreenShotEnvironment> environment) {
    State& s = St();
    s.environment = std::move(environment);
    // The old run refers to the environment just replaced, so it is dropped and Run() builds
    // another at the next capture. Listeners and sizes are kept.
    s.run.reset();
}

// Clears listeners, sizes, environment and run together; each of the lazily made ones is made
// again on its next use.
void ScreenShotCapturer::ResetForTesting() { St() = State{}; }

// ---- the engine host ----

float EngineScreenShotEnvironment::TimeScale() const { return Engine::Time::TimeScale(); }

void EngineScreenShotEnvironment::SetTimeScale(float scale) { Engine::Time::SetTimeScale(scale); }

bool EngineScreenShotEnvironment::AdminButtonVisible() const {
    Engine::GameObject* button = AdminObject(&Core::ResourceData::AdminPanelButton, &Core::UIElements::AdminPanelButton);
    // A button that does not exist counts as hidden, so the run later "restores" it to hidden,
    // which does nothing.
    return button && button->ActiveSelf();
}

void EngineScreenShotEnvironment::SetAdminButtonVisible(bool visible) {
    if (Engine::GameObject* button =
            AdminObject(&Core::ResourceData::AdminPanelButton, &Core::UIElements::AdminPanelButton))
        button->SetActive(visible);
}

void EngineScreenShotEnvironment::ShowProgress(const std::string& line) {
    // Weak handles notice when the strip has been destroyed elsewhere; the next line with text
    // then builds a new one instead of using a dead object.
    static Engine::WeakHandle<Engine::GameObject> strip;
    static Engine::WeakHandle<Engine::Text> text;
    // Clearing a strip that was never made must not create it.
    if (!strip && line.empty()) return;
    if (!strip) {
        Engine::GameObject* root = Engine::GameObject::Create("ScreenShotProgress");
        // Runs load scenes while the strip is in use, so it has to outlive them.
        Engine::Object::DontDestroyOnLoad(root);
        Engine::RectTransform::Ensure(root);
        root->AddComponent<Engine::Canvas>()->SetSortingOrder(ProgressSortingOrder);
        auto* scaler = root->AddComponent<Engine::CanvasScaler>();
        scaler->SetScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        scaler->SetMatchWidthOrHeight(0);
        Engine::RectTransform* band = Engine::RectTransform::Create("Band", root);
        // Anchored to both top corners with its pivot on the top edge, the band takes the full
        // width and hangs 90 units down.
        band->SetAnchors({0, 1}, {1, 1});
        band->SetPivot({0.5f, 1});
        band->SetSizeDelta({0, 90});
        band->GetGameObject()->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0.75f});
        Engine::RectTransform* area = Engine::RectTransform::Create("Text", band->GetGameObject());
        area->SetAnchors({0, 0}, {1, 1});
        area->SetOffsetMin({20, 4});
        area->SetOffsetMax({-20, -4});
        auto* label = area->GetGameObject()->AddComponent<Engine::Text>();
        label->SetFontSize(36);
        label->SetBestFit(true, 12);
        label->SetAlignment(Engine::TextAnchor::MiddleCenter);
        label->SetColor({1, 1, 1, 1});
        // The line is shown as it is, with no markup read from it, and the label does not catch
        // touches meant for the game below.
        label->SetSupportRichText(false);
        label->SetRaycastTarget(false);
        strip = Engine::WeakHandle<Engine::GameObject>(root);
        text = Engine::WeakHandle<Engine::Text>(label);
    }
    if (Engine::Text* label = text.Get()) label->SetText(line);
    // An empty line only hides the strip, which is kept for the next one.
    strip.Get()->SetActive(!line.empty());
}

void EngineScreenShotEnvironment::SetScreenShotButtonVisible(bool visible) {
    if (Engine::GameObject* button =
            AdminObject(&Core::ResourceData::ScreenShotButton, &Core::UIElements::ScreenShotButton))
        button->SetActive(visible);
}

bool EngineScreenShotEnvironment::HasNoAds() const { return Core::UserData::HasNoAds(); }

void EngineScreenShotEnvironment::SetNoAds() { Core::UserData::SetNoAds(); }

void EngineScreenShotEnvironment::RevokeNoAds() { Core::UserData::RevokeNoAds(); }

Resolution EngineScreenShotEnvironment::ScreenSize() const {
    return Resolution::Create(Engine::Screen::Width(), Engine::Screen::Height());
}

void EngineScreenShotEnvironment::SetScreenResolution(Resolution size) {
    NativeGallery::SetScreenResolution(size.width, size.height);
    // This platform draws the screen itself: the next frames are drawn at the new size.
    Engine::Screen::SetSize(size.width, size.height);
}

Engine::Routine EngineScreenShotEnvironment::ReloadScene() {
    auto loaded = std::make_shared<bool>(false);
    // Subscribed before LoadScene is called, so a load that finishes at once is not missed. The
    // lambda shares ownership of the flag, which therefore stays valid even if this routine is
    // stopped first.
    auto listener = Engine::SceneManager::SceneLoaded().AddLambda(
        [loaded](const Engine::Scene&, Engine::LoadSceneMode) { *loaded = true; }, "ScreenShot.OnSceneLoaded");
    // Unsubscribes on every way out, including a stop during the wait; otherwise each reload would
    // leave one more listener behind.
    struct Unfollow {
        Engine::Notification<const Engine::Scene&, Engine::LoadSceneMode>::Listener listener;
        ~Unfollow() { Engine::SceneManager::SceneLoaded().Remove(listener); }
    } unfollow{listener};
    Engine::SceneManager::LoadScene(Engine::SceneManager::GetActiveScene().name);
    auto arrived = [loaded] { return *loaded; };
    co_await Engine::WaitUntil(arrived);
    // Lets the new scene play through its opening quickly: with a ReloadTime of 2, about 200
    // seconds of game time pass. The helper must be stopped before the caller sets the scale to 0,
    // or it would write 100 again on the next frame. The old scale is not put back here, as the
    // run sets its own right after.
    struct TimeScaleKeeper {
        Engine::RoutineHandle handle = Core::RoutineManager::Invoke(ScreenShotCapturer::SetTimeScale());
        ~TimeScaleKeeper() { Core::RoutineManager::Stop(handle); }
    } keeper;
    co_await Engine::WaitForSecondsRealtime(Core::ScreenShotData::Require().ReloadTime);
}

void EngineScreenShotEnvironment::RemoveBackground() {
    ListenerControlExtensions::SafeInvoke(St().removeBackground);
}

// The requested size is ignored and the texture's own is used. A failed capture gives an empty
// buffer, and ScreenShotRun::Save turns either mismatch into an exception.
std::vector<std::uint8_t> EngineScreenShotEnvironment::CaptureScreen(Resolution) {
    const Engine::Texture2DPtr texture = Engine::Render::ScreenCapture::CaptureScreenshotAsTexture();
    if (!texture) return {};
    const int width = texture->Width(), height = texture->Height();
    const std::vector<Engine::Color32> pixels = texture->GetPixels32();  // bottom row first
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Engine::Color32& p = pixels[static_cast<std::size_t>(y) * width + x];
            // Rows are flipped, since the run expects the top row first. In a 2x3 image the pixel
            // x=1, y=0 goes to ((3-1-0)*2+1)*4 = 20, the last four of 24 bytes.
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
            out[0] = p.r;
            out[1] = p.g;
            out[2] = p.b;
            out[3] = p.a;
        }
    }
    return rgba;
}

void EngineScreenShotEnvironment::SaveImage(const std::vector<std::uint8_t>& png, const std::string& name) {
    NativeGallery::SaveImageToGallery(png, png.size(), name);
}

std::tm EngineScreenShotEnvironment::LocalNow() const {
    const Engine::DateTime now = Engine::Time::LocalNow();
    std::tm t{};
    // std::tm counts years from 1900 and months from 0; FileName adds both offsets back. The
    // weekday and day-of-year fields stay 0 and must not be relied on.
    t.tm_year = now.Year() - 1900;
    t.tm_mon = now.Month() - 1;
    t.tm_mday = now.Day();
    t.tm_hour = now.Hour();
    t.tm_min = now.Minute();
    t.tm_sec = now.Second();
    return t;
}

void EngineScreenShotEnvironment::Log(const std::string& line) { Engine::Debug::Log(line); }

}  // namespace Kovrin::Tamber::Tools
