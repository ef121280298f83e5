#pragma once
// The game's frame rate over the session, hitches and freezes, and whether play is currently smooth ("stable").
// Every frame in which no pause reason is set reaches the hitch detector through the periodic updater; the build's
// first scene (the launch scene) is not measured when the build has more than one scene. Counted frames make the
// average; hitch and freeze frames add to the spike count and the unstable duration and write an info line (tag
// "LCYCLE"); each freeze bucket is reported once per session to crash reporting as a log line and a non-fatal
// FrameFreezeException ("Frame freeze: <bucket>"), at most three per session.
//
// The three figures are written to the preferences ("DUZ.Performance." keys) when the app pauses, read back at a
// start that continues the session (the restored average weighs as one second of frames) and cleared when a new
// session starts. A scene load, a resume and an out-of-range frame restart the detector's warm-up. Static, main
// thread only.

#include <stdexcept>
#include <string>

#include "Engine/Core/Callback.h"

namespace Engine {
struct Scene;
enum class LoadSceneMode;
}  // namespace Engine

namespace Kovrin::Tamber::GameData {

class HitchDetector;

class FPSTracker {
public:
    FPSTracker() = delete;

    static constexpr const char* AVERAGE_FPS_KEY = "DUZ.Performance.AverageFPS";
    static constexpr const char* SPIKE_COUNT_KEY = "DUZ.Performance.SpikeCount";
    static constexpr const char* TOTAL_UNSTABLE_DURATION_KEY = "DUZ.Performance.TotalUnstableDuration";

    // The non-fatal report of a freeze; its message is "Frame freeze: " and the bucket.
    class FrameFreezeException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    using StabilityListener = Engine::Callback<void(bool)>;

    // Early start-up step.
    static void Init();

    static double AverageFPS();
    static int SpikeCount();
    static double TotalUnstableDuration();
    // The detector (null before Init).
    static const HitchDetector* Detector();

    static void AddStabilityChangedListener(const StabilityListener& listener);
    static void RemoveStabilityChangedListener(const StabilityListener& listener);

    static std::string GetServiceLog();

    // One frame of `deltaTime` seconds, as the periodic updater calls it.
    static void CountFPS(float deltaTime);

    // The state before Init, listeners removed. For tests (the stored entries stay).
    static void ResetForTesting();

private:
    static void ReportFreeze(double frameSeconds, int bucket);
    static void OnPauseStateChanged(bool paused);
    static void OnSessionStarted();
    static void OnSceneLoaded(const Engine::Scene& scene, Engine::LoadSceneMode mode);
    static void DeleteStoredFigures();
};

}  // namespace Kovrin::Tamber::GameData
