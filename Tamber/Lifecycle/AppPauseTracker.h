#pragma once
// The app's pause state as the SDK sees it: the set of active pause reasons, when each kind of pause and resume last
// happened, and listeners for every change of reason and for every change between running and paused.
//
// The engine's own pause message enters only as the user reason and only while no other reason is active, so an ad
// that sends the app to the background is not counted twice. The engine's resume is reported one frame later, so
// that code running in the frame of return still sees the app as paused; a new engine pause in that frame cancels
// the pending resume.
//
// Listener sets come in pairs: the scene-scoped set is emptied at every scene unload, the persistent one lives for
// the whole run. Scene-scoped listeners run first. Main thread only.
//
//   AppPauseTracker::AddPersistentPauseStateChangedListener(ENGINE_STATIC_CALLBACK(Saver::OnPauseStateChanged));
//   AppPauseTracker::NotifyPause(PauseReason::Interstitial);   // ... NotifyResume(PauseReason::Interstitial)

#include <string>

#include "Engine/Core/Callback.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/Lifecycle/PauseReason.h"

namespace Engine {
struct Scene;
}

namespace Kovrin::Tamber::Core {

class AppPauseTracker {
public:
    using StateCallback = Engine::Callback<void(bool)>;
    using ReasonCallback = Engine::Callback<void(PauseReason, bool)>;

    // Start-up step: no reason, user and internal times set to now, the engine pause listener registered with the
    // engine-callback hub, the scene-unloaded event followed. A second call starts over (listener sets stay).
    static void Init();

    static void NotifyPause(PauseReason reason);
    static void NotifyResume(PauseReason reason);

    static bool IsPaused();
    static bool IsPausedByUser();
    static bool IsPausedInternally();
    // The current set of reasons, and the set as it was before the last accepted change.
    static PauseReason GetPauseReason();
    static PauseReason GetPreviousPauseReason();

    // Real seconds since start-up at the last pause/resume of each kind.
    static float LastUserPauseTime();
    static float LastUserResumeTime();
    static float LastInternalPauseTime();
    static float LastInternalResumeTime();
    static float LastPauseTime();
    static float LastResumeTime();

    // Now minus the stored time, in real seconds.
    static float TimeSinceLastUserPause();
    static float TimeSinceLastInternalPause();
    static float TimeSinceLastPause();
    static float TimeSinceLastUserResume();
    static float TimeSinceLastInternalResume();
    static float TimeSinceLastResume();

    static void AddPauseStateChangedListener(const StateCallback& callback);
    static void RemovePauseStateChangedListener(const StateCallback& callback);
    static void AddPersistentPauseStateChangedListener(const StateCallback& callback);
    static void RemovePersistentPauseStateChangedListener(const StateCallback& callback);
    static void AddPauseReasonChangedListener(const ReasonCallback& callback);
    static void RemovePauseReasonChangedListener(const ReasonCallback& callback);
    static void AddPersistentPauseReasonChangedListener(const ReasonCallback& callback);
    static void RemovePersistentPauseReasonChangedListener(const ReasonCallback& callback);

    // The admin panel's text: reasons and the elapsed times.
    static std::string GetServiceLog();

    // Whether the engine's resume is waiting for its frame.
    static bool IsResumePending();

    // Back to the state before Init, every listener set emptied and the engine listeners removed. For tests.
    static void ResetForTesting();

private:
    static void OnApplicationPause(bool paused);
    static void OnSceneUnloaded(const Engine::Scene& scene);
    static void ResumeFromUser();
};

}  // namespace Kovrin::Tamber::Core
