#pragma once
// Reports the screen's orientation and size when they change, and keeps the app's allowed orientations in line with
// the device's auto-rotate setting: with auto-rotate off the app stays in the orientation family it is in (portrait
// or landscape) even when the build allows both. Admin tools may force the lock.
//
// The component sits on the SDK canvas, whose rectangle follows the screen, only to receive the engine's
// size-changed message; the state is static. Listener sets come in pairs: the scene-scoped set is emptied at every
// scene unload, the persistent one lives for the whole run; scene-scoped listeners run first. Main thread only.

#include <memory>

#include "Engine/Core/Callback.h"
#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Routine.h"
#include "Engine/Runtime/Screen.h"

namespace Engine {
struct Scene;
enum class LoadSceneMode;
}  // namespace Engine

namespace Kovrin::Tamber::Core {

namespace Internal {
class BaseAutoRotationDetector;
}

// The four allowed-orientation flags.
struct AllowedOrientations {
    bool portrait = false;
    bool portraitUpsideDown = false;
    bool landscapeLeft = false;
    bool landscapeRight = false;
    friend bool operator==(const AllowedOrientations&, const AllowedOrientations&) = default;
};

class OrientationManager : public Engine::Component {
public:
    using OrientationCallback = Engine::Callback<void(Engine::ScreenOrientation, Engine::Vector2)>;

    // Start-up step: attaches the component to the SDK canvas, takes the current orientation and size, follows
    // scene loads and unloads.
    static void Init();

    // Portrait when the canvas is narrower than high, else LandscapeLeft.
    static Engine::ScreenOrientation CurrentOrientation();
    static Engine::Vector2 ScreenSize();

    static void AddListener(const OrientationCallback& callback);
    static void RemoveListener(const OrientationCallback& callback);
    static void AddPersistentListener(const OrientationCallback& callback);
    static void RemovePersistentListener(const OrientationCallback& callback);

    // False while the lock is forced, else the device's auto-rotate setting.
    static bool AllowAutoRotation();
    // True: the configured orientations; false: only those of the family the canvas is in.
    static void SwitchAutoRotation(bool lockState);
    // False forces the lock; true hands control back to the device setting.
    static void SetAutoRotation(bool active);
    // New configured orientations, written to the engine too; keeps AutoRotationNeeded and the checker as they are.
    static void SetAutoRotation(bool portrait, bool portraitUpsideDown, bool landscapeLeft, bool landscapeRight);

    static AllowedOrientations Configured();
    static bool AutoRotationNeeded();
    static bool LatestLockState();
    static bool ForceLock();
    static bool IsLockCheckerRunning();

    // Replaces the device's auto-rotate detector (null: made through the platform service locator at next use).
    static void SetAutoRotationDetector(std::shared_ptr<Internal::BaseAutoRotationDetector> detector);
    // Back to the state before Init; the component stays on its object. For tests.
    static void ResetForTesting();

protected:
    void OnRectTransformDimensionsChange() override;

private:
    static void OnSceneLoaded(const Engine::Scene& scene, Engine::LoadSceneMode mode);
    static void OnSceneUnloaded(const Engine::Scene& scene);
    static void StartProcess();
    static Engine::Routine LockChecker();
};

}  // namespace Kovrin::Tamber::Core
