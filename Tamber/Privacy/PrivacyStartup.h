#pragma once
// What the consent services need of the SDK's start-up, which builds on this module: starting the start-up hold,
// the post-consent start-up step, and the hold's counted time and limit. The start-up module fills these hooks
// before main (Tamber/Startup/PrivacyStartupHooks.cpp); unset, starting does nothing, the time reads 0 and the limit
// 6 s. Main thread only.

#include <functional>

namespace Kovrin::Tamber::Privacy {

struct PrivacyStartup {
    static constexpr float DefaultMaxInitialWaitTime = 6.f;

    // Starts the start-up hold routine (later calls do nothing).
    static inline std::function<void()> StartLoadingProcess;
    // The post-consent start-up step (only its first call of the run has an effect).
    static inline std::function<void()> PostPrivacyInitializeSystems;
    // Real seconds the hold has counted, paused frames excluded.
    static inline std::function<float()> LoadingTime;
    // The hold's time limit in seconds.
    static inline std::function<float()> MaxInitialWaitTime;

    static void StartHold() {
        if (StartLoadingProcess) StartLoadingProcess();
    }
    static void RunPostPrivacyStep() {
        if (PostPrivacyInitializeSystems) PostPrivacyInitializeSystems();
    }
    static float HoldTime() { return LoadingTime ? LoadingTime() : 0.f; }
    static float HoldLimit() { return MaxInitialWaitTime ? MaxInitialWaitTime() : DefaultMaxInitialWaitTime; }
};

}  // namespace Kovrin::Tamber::Privacy
