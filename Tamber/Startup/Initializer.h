#pragma once
// The SDK's start-up sequencer. The engine enters it at three load-time points (before the splash screen, before the
// first scene loads, after it has loaded); each phase runs its service steps in a fixed order, every step inside the
// guard Try, so that one failing service never stops the others. A fourth phase runs once after the privacy choice.
//
// It also owns the start-up hold: LoaderHoldRequired() is true from start-up until the hold routine (started by the
// privacy service through StartLoadingProcess) sees the start-up work settled, the device offline, or its time limit
// passed. The hold-completed listeners then run once, and only after them the flag turns false.
//
// Process-wide state, main thread only. Steps are named callbacks so that a failure report can name the type and the
// operation: Try(TAMBER_STEP(SessionTracker, Init)).

#include <functional>
#include <string>

#include "Engine/Core/Callback.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Routine.h"
#include "Tamber/Core/DevelopmentFlag.h"
#include "Tamber/Core/Listener.h"

// A start-up step: a static member function, carrying its declaring type and its name for the guard's report.
#define TAMBER_STEP(Class, Method) \
    ::Engine::MakeStaticCallback<&Class::Method>(#Method, &::Engine::TypeOf<Class>())

namespace Kovrin::Tamber::Core {

// IsDebug, true in a development build (set by the Splash phase), is the flag of DevelopmentFlag: guarded invocation
// then raises failures again.
class Initializer : public DevelopmentFlag {
public:
    using Step = Engine::Callback<void()>;
    using HoldListener = Tools::Listener<>::Function;

    Initializer() = delete;

    // The load-time phases.
    static void SplashInitializeSystems();
    static void EarlyInitializeSystems();
    static void LateInitializeSystems();
    // The post-consent phase: its steps run once per process.
    static void PostPrivacyInitializeSystems();

    // Runs one step; a failure is logged with tag "DATA" ("<Type>.<Method> method is broken:" and the exception),
    // reported to analytics, and swallowed.
    static void Try(const Step& step);
    // Told "<Type>.<Method>" of every step Try is about to run, in order (tests pin the phases' order with it).
    static inline std::function<void(const std::string&)> StepStarting;

    // While the hold is in force the listener is kept (and runs at the hold's end); afterwards it runs at once,
    // guarded. A null listener is ignored.
    static void AddLoaderHoldCompletedListener(const HoldListener& listener);
    // Removes the last occurrence, whatever the state of the hold.
    static void RemoveLoaderHoldCompletedListener(const HoldListener& listener);
    static bool LoaderHoldRequired();
    // Starts the hold routine on the SDK routine host; later calls do nothing.
    static void StartLoadingProcess();

    // Real seconds counted by the hold routine, paused frames excluded.
    static float LoadingTime();
    // The hold's limit in seconds (6 by default); a value below 5 is stored as 5.
    static float MaxInitialWaitTime();
    static void SetMaxInitialWaitTime(float seconds);
    static bool PostPrivacySystemsInitialized();

    // Adds LoadTimer.Start, the three phases and LoadTimer.Stop to the current player's load-time hooks.
    static void AddLoadHooks();

    // The mediation managers the ad flow may create by name (the early phase's call, just before the ad flow's first
    // step): the mediation core's, then, only with the simulated SDKs (MediationModules::SimulatedSdks), the
    // adapters whose managers run on simulated SDKs ("admob"; "metica" when its key and app id are set). Idempotent.
    static void RegisterMediationModules();

    // The state before start-up, for tests: hold in force, no routine, no listeners, no phase run.
    static void ResetForTesting();

private:
    static Engine::Routine LoadingProcess();
    static void ReleaseHold();
    static void StartDebugConsole();
};

}  // namespace Kovrin::Tamber::Core
