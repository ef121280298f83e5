/*
 * Narrows the engine's autorotation flags to the current orientation family when rotation is not
 * allowed, and tells listeners when the screen's orientation or size changes. A scene load runs
 * StartProcess, which settles the configured flags, applies them through SwitchAutoRotation and,
 * if both families are in play, starts LockChecker to follow the device setting; a scene unload
 * stops that routine. Size changes take a separate path through OnRectTransformDimensionsChange.
 * Both paths share one static state, where configured holds the full set wanted and lastWritten
 * the possibly narrowed set sent to the engine.
 */
#include "Tamber/Lifecycle/OrientationManager.h"

#include <optional>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Core/PlatformProviders.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Lifecycle/LifecycleSupport.h"
#include "Tamber/Settings/UIElements.h"

namespace Kovrin::Tamber::Core {

namespace {

using Engine::ScreenOrientation;

struct OrientationState {
    // The set before any narrowing; SwitchAutoRotation starts from it, so lifting the lock brings
    // back the flags that were dropped.
    AllowedOrientations configured;
    // What the lock last wrote to the engine: a re-read that finds exactly this keeps the configuration, so a scene
    // change does not turn a lock into the build's configuration.
    std::optional<AllowedOrientations> lastWritten;
    bool autoRotationNeeded = false;
    // The value last given to SwitchAutoRotation: true means rotation is allowed, false means
    // locked.
    bool latestLockState = false;
    bool forceLock = false;
    // Set at start and by a scene unload, so that the next scene load reads the engine flags
    // again.
    bool refreshConfigNeeded = true;
    ScreenOrientation currentOrientation = ScreenOrientation::Portrait;
    Engine::Vector2 screenSize{};
    Engine::RoutineHandle listenerRoutine;
    Internal::PairedListeners<ScreenOrientation, Engine::Vector2> onChanged;
    std::shared_ptr<Internal::BaseAutoRotationDetector> detector;
};

OrientationState& State() {
    static OrientationState state;
    return state;
}

// The SDK canvas follows the screen.
bool CanvasNarrowerThanHigh() { return Engine::Screen::Width() < Engine::Screen::Height(); }

// A square screen, such as 1080 by 1080, counts as landscape because the comparison is strict.
ScreenOrientation CanvasOrientation() {
    return CanvasNarrowerThanHigh() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

Engine::Vector2 PixelSize() {
    return {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
}

// The order has to match the field order of AllowedOrientations, which is filled by position.
AllowedOrientations EngineFlags() {
    return {Engine::Screen::AutorotateToPortrait(), Engine::Screen::AutorotateToPortraitUpsideDown(),
            Engine::Screen::AutorotateToLandscapeLeft(), Engine::Screen::AutorotateToLandscapeRight()};
}

void WriteEngineFlags(const AllowedOrientations& flags) {
    Engine::Screen::SetAutorotateToPortrait(flags.portrait);
    Engine::Screen::SetAutorotateToPortraitUpsideDown(flags.portraitUpsideDown);
    Engine::Screen::SetAutorotateToLandscapeLeft(flags.landscapeLeft);
    Engine::Screen::SetAutorotateToLandscapeRight(flags.landscapeRight);
}

// Made at first use and then kept until SetAutoRotationDetector or a reset replaces it.
Internal::BaseAutoRotationDetector& Detector() {
    OrientationState& s = State();
    if (!s.detector) s.detector = Internal::ReflectionHelper::GetServiceInstance<Internal::BaseAutoRotationDetector>();
    return *s.detector;
}

void StopChecker() {
    OrientationState& s = State();
    if (s.listenerRoutine.IsRunning()) RoutineManager::Stop(s.listenerRoutine);
    s.listenerRoutine = {};
}

}  // namespace

void OrientationManager::Init() {
    OrientationState& s = State();
    Engine::GameObject* canvas = UIElements::CanvasTransform();
    // The component is attached only if the canvas has none, so Init can run again without adding
    // a second.
    if (!canvas->GetComponent<OrientationManager>()) canvas->AddComponent<OrientationManager>();
    // Taken before any size message arrives, so that the first one is compared with real values
    // and not with the defaults.
    s.currentOrientation = CanvasOrientation();
    s.screenSize = PixelSize();

    Internal::FollowOnce(Engine::SceneManager::SceneLoaded(),
                         ENGINE_STATIC_CALLBACK(OrientationManager::OnSceneLoaded));
    Internal::FollowOnce(Engine::SceneManager::SceneUnloaded(),
                         ENGINE_STATIC_CALLBACK(OrientationManager::OnSceneUnloaded));
}

void OrientationManager::OnSceneLoaded(const Engine::Scene&, Engine::LoadSceneMode) {
    StartProcess();
    // Cleared only after StartProcess has read it. A further scene loaded without an unload in
    // between then keeps the configuration.
    State().refreshConfigNeeded = false;
}

void OrientationManager::StartProcess() {
    OrientationState& s = State();
    if (s.refreshConfigNeeded) {
        // Example: all four flags are configured and a portrait lock wrote only the two portrait
        // ones. After a scene change the engine still shows those two, which equals lastWritten,
        // so configured keeps all four.
        const AllowedOrientations current = EngineFlags();
        // The engine shows what the lock last wrote unless something else has configured it since.
        if (!s.lastWritten || current != *s.lastWritten) s.configured = current;
    }
    // Upside-down portrait does not count here: together with landscape alone it leaves this
    // false, and no checker is started.
    s.autoRotationNeeded = s.configured.portrait && (s.configured.landscapeLeft || s.configured.landscapeRight);
    // Applied at once, because the checker waits a second before its first look.
    SwitchAutoRotation(AllowAutoRotation());
    if (s.autoRotationNeeded) {
        // Without this, a second scene load with no unload between would leave two checker loops
        // running.
        StopChecker();
        s.listenerRoutine = RoutineManager::Invoke(LockChecker());
    }
}

// Never returns by itself; StopChecker ends it. It writes to the engine only when the answer
// differs from latestLockState, so a changed device setting takes effect after about a second.
Engine::Routine OrientationManager::LockChecker() {
    while (true) {
        co_await Engine::WaitForSecondsRealtime(1.0);
        const bool allow = AllowAutoRotation();
        if (allow != State().latestLockState) SwitchAutoRotation(allow);
    }
}

void OrientationManager::SwitchAutoRotation(bool lockState) {
    OrientationState& s = State();
    s.latestLockState = lockState;
    AllowedOrientations flags = s.configured;
    if (!lockState) {
        // At 1080 by 1920 the landscape flags are dropped and the portrait ones keep their
        // configured values; at 1920 by 1080 it is the other way round.
        if (CanvasNarrowerThanHigh()) {
            flags.landscapeLeft = false;
            flags.landscapeRight = false;
        } else {
            flags.portrait = false;
            flags.portraitUpsideDown = false;
        }
    }
    WriteEngineFlags(flags);
    // StartProcess relies on this record to tell the lock's own flags from a configuration set
    // elsewhere.
    s.lastWritten = flags;
}

bool OrientationManager::AllowAutoRotation() {
    // A forced lock wins without the detector being asked.
    if (State().forceLock) return false;
    return Detector().AutoRotationEnabled();
}

void OrientationManager::SetAutoRotation(bool active) {
    State().forceLock = !active;
    // Passing true only lifts the forced lock; with the device setting off, the result is still
    // locked.
    SwitchAutoRotation(AllowAutoRotation());
}

void OrientationManager::SetAutoRotation(bool portrait, bool portraitUpsideDown, bool landscapeLeft,
                                         bool landscapeRight) {
    OrientationState& s = State();
    s.forceLock = false;
    // Keeps a scene load that follows without an unload from replacing these flags with what the
    // engine shows.
    s.refreshConfigNeeded = false;
    s.configured = {portrait, portraitUpsideDown, landscapeLeft, landscapeRight};
    WriteEngineFlags(s.configured);
    // Narrows the flags just written if the device setting forbids rotation, and records the
    // outcome in lastWritten.
    SwitchAutoRotation(AllowAutoRotation());
}

void OrientationManager::OnSceneUnloaded(const Engine::Scene&) {
    OrientationState& s = State();
    StopChecker();
    s.onChanged.DropSceneScoped();
    s.refreshConfigNeeded = true;
}

void OrientationManager::OnRectTransformDimensionsChange() {
    OrientationState& s = State();
    const ScreenOrientation orientation = CanvasOrientation();
    const Engine::Vector2 size = PixelSize();
    // The test uses the squared distance. Sizes are whole pixels, so a change of a single pixel
    // already gives 1, far above the threshold, while a repeated message with the same size gives
    // 0 and is dropped.
    const Engine::Vector2 d = size - s.screenSize;
    if (orientation == s.currentOrientation && d.x * d.x + d.y * d.y < 1e-10f) return;
    // Stored before the listeners run, so that one calling CurrentOrientation or ScreenSize sees
    // the new values.
    s.currentOrientation = orientation;
    s.screenSize = size;
    s.onChanged.Invoke(orientation, size);
}

ScreenOrientation OrientationManager::CurrentOrientation() { return State().currentOrientation; }
Engine::Vector2 OrientationManager::ScreenSize() { return State().screenSize; }

void OrientationManager::AddListener(const OrientationCallback& callback) { State().onChanged.scene += callback; }
void OrientationManager::RemoveListener(const OrientationCallback& callback) { State().onChanged.scene -= callback; }
void OrientationManager::AddPersistentListener(const OrientationCallback& callback) {
    State().onChanged.persistent += callback;
}
void OrientationManager::RemovePersistentListener(const OrientationCallback& callback) {
    State().onChanged.persistent -= callback;
}

AllowedOrientations OrientationManager::Configured() { return State().configured; }
bool OrientationManager::AutoRotationNeeded() { return State().autoRotationNeeded; }
bool OrientationManager::LatestLockState() { return State().latestLockState; }
bool OrientationManager::ForceLock() { return State().forceLock; }
bool OrientationManager::IsLockCheckerRunning() { return State().listenerRoutine.IsRunning(); }

void OrientationManager::SetAutoRotationDetector(std::shared_ptr<Internal::BaseAutoRotationDetector> detector) {
    State().detector = std::move(detector);
}

void OrientationManager::ResetForTesting() {
    // Must come before the state is replaced, or the routine's handle would be lost while its loop
    // went on.
    StopChecker();
    Internal::Unfollow(&Engine::SceneManager::SceneLoaded,
                       ENGINE_STATIC_CALLBACK(OrientationManager::OnSceneLoaded));
    Internal::Unfollow(&Engine::SceneManager::SceneUnloaded,
                       ENGINE_STATIC_CALLBACK(OrientationManager::OnSceneUnloaded));
    State() = OrientationState{};
}

namespace {
const StaticStateReset resetForTesting{&OrientationManager::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Core
