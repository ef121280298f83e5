// The static facades over the current player: scenes, application, screen and input.

#include <atomic>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Internal/PlayerState.h"

namespace Engine {

// SceneManager

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    // A name registered again keeps its slot and only its builder is replaced, so build indices,
    // including one already in pendingLoad, still point at the same scene.
    PlayerState& s = CurrentState();
    for (auto& e : s.scenes) {
        if (e.name == name) {
            e.builder = std::move(builder);
            return;
        }
    }
    s.scenes.push_back({name, std::move(builder)});
}

int SceneManager::SceneCountInBuildSettings() { return static_cast<int>(CurrentState().scenes.size()); }

std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> out;
    for (const auto& e : CurrentState().scenes) out.push_back(e.name);
    return out;
}

void SceneManager::LoadScene(const std::string& name) {
    // Only notes the index; no scene is built during this call. A second request made before the
    // first is taken up overwrites it.
    PlayerState& s = CurrentState();
    for (std::size_t i = 0; i < s.scenes.size(); ++i) {
        if (s.scenes[i].name == name) {
            s.pendingLoad = static_cast<int>(i);
            return;
        }
    }
    // An unknown name throws before pendingLoad is touched, so an earlier request stands.
    throw ArgumentException("Scene '" + name + "' couldn't be loaded because it has not been registered.");
}

void SceneManager::LoadScene(int buildIndex) {
    PlayerState& s = CurrentState();
    // With three scenes registered, indices 0 to 2 pass, while -1 and 3 throw.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(s.scenes.size())) {
        throw ArgumentOutOfRangeException("Scene index " + std::to_string(buildIndex) +
                                          " couldn't be loaded because it has not been registered.");
    }
    s.pendingLoad = buildIndex;
}

Scene SceneManager::GetActiveScene() { return CurrentState().activeScene; }

Notification<const Scene&, LoadSceneMode>& SceneManager::SceneLoaded() { return CurrentState().sceneLoaded; }
Notification<const Scene&>& SceneManager::SceneUnloaded() { return CurrentState().sceneUnloaded; }

// Application

Notification<bool>& Application::PauseChanged() { return CurrentState().pauseChanged; }
Notification<bool>& Application::FocusChanged() { return CurrentState().focusChanged; }
Notification<>& Application::Quitting() { return CurrentState().quitting; }
// The enumerator's value is the index into loadHooks, so BeforeSceneLoad reads slot 1; reordering
// LoadPhase would move the slots too.
Notification<>& Application::LoadHooks(LoadPhase phase) {
    return CurrentState().loadHooks.at(static_cast<std::size_t>(phase));
}
bool Application::IsPaused() { return CurrentState().paused; }
bool Application::IsFocused() { return CurrentState().focused; }
// Asks through TryCurrentState so that a missing player simply reads as not playing.
bool Application::IsPlaying() {
    PlayerState* s = TryCurrentState();
    return s && s->booted && !s->shutDown;
}
const std::string& Application::PersistentDataPath() { return CurrentState().options.dataDirectory; }
namespace {
// Kept outside PlayerState and atomic because any thread may ask. It belongs to the process, so it
// stays set from one player to the next until OpenDataFolder clears it.
std::atomic<bool> dataFolderClosed{false};
}  // namespace
void Application::CloseDataFolder() { dataFolderClosed = true; }
bool Application::DataFolderClosed() { return dataFolderClosed; }
void OpenDataFolder() { dataFolderClosed = false; }
void Application::Quit() { CurrentState().quitRequested = true; }
bool Application::QuitRequested() { return CurrentState().quitRequested; }
NetworkReachability Application::InternetReachability() { return CurrentState().reachability; }
void Application::SetInternetReachability(NetworkReachability value) { CurrentState().reachability = value; }

namespace {
// A relative path in the variable is passed over just like an empty one. With XDG_DATA_HOME=data
// and HOME=/home/me, the data folder becomes /home/me/.local/share/lexaline.
std::string XdgFolder(const char* variable, const char* fallback) {
    const char* xdg = std::getenv(variable);
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return (std::filesystem::path(xdg) / "lexaline").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (std::filesystem::path(home) / fallback / "lexaline").string();
    return {};
}
}  // namespace

std::string DefaultDataDirectory() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }
std::string DefaultStateDirectory() { return XdgFolder("XDG_STATE_HOME", ".local/state"); }

NetworkReachability ProbeInternetReachability() {
    // /proc/net/route: a line whose destination is 00000000 is a default route.
    std::ifstream routes("/proc/net/route");
    // If the file cannot be opened, both reads fail at once and the answer is NotReachable. The
    // carrier network is never reported from here.
    std::string line;
    std::getline(routes, line);  // the header
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string interface, destination;
        // A line with fewer than two fields is skipped rather than ending the search.
        if (!(fields >> interface >> destination)) continue;
        // A line starting "eth0 00000000" counts; "eth0 0001A8C0" is a route to one subnet and
        // does not. The loopback interface is left out because it leads nowhere beyond the
        // machine.
        if (destination == "00000000" && interface != "lo") return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}

// Screen

int Screen::Width() { return CurrentState().screenWidth; }
int Screen::Height() { return CurrentState().screenHeight; }

void Screen::SetSize(int width, int height) {
    PlayerState& s = CurrentState();
    if (width == s.screenWidth && height == s.screenHeight) return;
    s.screenWidth = width;
    s.screenHeight = height;
    // Only raises the flag; SizeChanged is not invoked inside this call. Going from 800 to 900 and
    // back to 800 wide still leaves the flag up, since each call is compared with the size just
    // before it.
    s.sizeChangePending = true;
}

Rect Screen::SafeArea() {
    PlayerState& s = CurrentState();
    // Until an area is set, the answer follows the current screen size. Once set, the area stays
    // as given, and SetSize does not adjust it.
    if (s.safeArea) return *s.safeArea;
    return Rect{0, 0, static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight)};
}

void Screen::SetSafeArea(Rect area) { CurrentState().safeArea = area; }

ScreenOrientation PlayerState::EffectiveOrientation() const {
    // An explicit orientation wins; unset or AutoRotation falls through to the shape of the
    // screen. A square screen, 1000 by 1000, counts as LandscapeLeft because the comparison is
    // strict.
    if (orientation && *orientation != ScreenOrientation::AutoRotation) return *orientation;
    return screenWidth < screenHeight ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

ScreenOrientation Screen::Orientation() { return CurrentState().EffectiveOrientation(); }

void Screen::SetOrientation(ScreenOrientation orientation) { CurrentState().orientation = orientation; }

// The slots of autorotate are 0 portrait, 1 upside-down portrait, 2 landscape left, 3 landscape
// right; the getters and setters must agree on them.
bool Screen::AutorotateToPortrait() { return CurrentState().autorotate[0]; }
bool Screen::AutorotateToPortraitUpsideDown() { return CurrentState().autorotate[1]; }
bool Screen::AutorotateToLandscapeLeft() { return CurrentState().autorotate[2]; }
bool Screen::AutorotateToLandscapeRight() { return CurrentState().autorotate[3]; }
void Screen::SetAutorotateToPortrait(bool allowed) { CurrentState().autorotate[0] = allowed; }
void Screen::SetAutorotateToPortraitUpsideDown(bool allowed) { CurrentState().autorotate[1] = allowed; }
void Screen::SetAutorotateToLandscapeLeft(bool allowed) { CurrentState().autorotate[2] = allowed; }
void Screen::SetAutorotateToLandscapeRight(bool allowed) { CurrentState().autorotate[3] = allowed; }
float Screen::Dpi() { return CurrentState().dpi; }

void Screen::SetDpi(float dpi) {
    // NaN, infinity, zero and negative values are ignored and the previous density stays.
    if (std::isfinite(dpi) && dpi > 0) CurrentState().dpi = dpi;
}

bool Screen::IsTablet() {
    const PlayerState& s = CurrentState();
    // Written as a negation so that NaN is turned away too, and the division below has a positive
    // divisor.
    if (!(s.dpi > 0)) return false;
    const float shorter = static_cast<float>(std::min(s.screenWidth, s.screenHeight));
    // The shorter side is scaled to a density of 160, so turning the device does not change the
    // answer: 1200 pixels at 320 dpi give 600 and pass, 1080 at 480 give 360 and do not.
    return shorter * 160.0f / s.dpi >= 600.0f;
}

Notification<ScreenOrientation>& Screen::OrientationChanged() { return CurrentState().orientationChanged; }
Notification<>& Screen::SizeChanged() { return CurrentState().sizeChanged; }

// Input

bool Input::GetKey(KeyCode key) { return CurrentState().keysHeld.count(key) > 0; }
bool Input::GetKeyDown(KeyCode key) { return CurrentState().keysDown.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return CurrentState().keysUp.count(key) > 0; }

namespace {
// Any button number outside 0 to 2 reads as not pressed. The range test has to come before the
// cast, which would turn -1 into a huge index.
bool Button(const std::array<bool, 3>& buttons, int button) {
    return button >= 0 && button < 3 && buttons[static_cast<std::size_t>(button)];
}
}  // namespace

bool Input::GetMouseButton(int button) { return Button(CurrentState().buttonsHeld, button); }
bool Input::GetMouseButtonDown(int button) { return Button(CurrentState().buttonsDown, button); }
bool Input::GetMouseButtonUp(int button) { return Button(CurrentState().buttonsUp, button); }
Vector2 Input::MousePosition() { return CurrentState().mousePosition; }
const std::vector<PointerEvent>& Input::PointerEvents() { return CurrentState().framePointerEvents; }
const std::string& Input::InputString() { return CurrentState().frameText; }
const std::vector<Input::TypingEvent>& Input::TypingEvents() { return CurrentState().frameTyping; }
std::int64_t Input::BackKeyDownFrame() { return CurrentState().backKeyDownFrame; }
bool Input::MultiTouchEnabled() { return CurrentState().multiTouchEnabled; }
void Input::SetMultiTouchEnabled(bool enabled) { CurrentState().multiTouchEnabled = enabled; }

// Keys, pointers and text share one queue, which keeps their order of arrival relative to each
// other. GetKey and the other queries do not change until the queue is processed.
void Input::QueueKey(KeyCode key, bool down) {
    PlayerState::QueuedInput e;
    e.isKey = true;
    e.key = key;
    e.down = down;
    CurrentState().queuedInput.push_back(e);
}

void Input::QueuePointer(PointerEvent event) {
    // Sets neither isKey nor isText, and that is how a pointer entry differs from the other two
    // kinds.
    PlayerState::QueuedInput e;
    e.pointer = event;
    CurrentState().queuedInput.push_back(e);
}

void Input::QueueText(const std::string& text) {
    PlayerState::QueuedInput e;
    e.isText = true;
    e.text = text;
    CurrentState().queuedInput.push_back(e);
}

}  // namespace Engine
