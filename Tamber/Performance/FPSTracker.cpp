/*
 * Measures the session's frame rate and reports hitches and freezes. Each frame time goes from the
 * periodic updater to the detector, whose verdict decides whether the frame enters the average,
 * counts as a spike, changes the stability told to listeners or is reported as a freeze. All
 * figures live in one static state that also owns the detector; until Init creates it, frames are
 * dropped. Pauses, scene loads and new sessions act on the same state: a pause saves the figures,
 * a resume or scene load restarts the warm-up, and a new session clears everything but the
 * listeners.
 */
#include "Tamber/Performance/FPSTracker.h"

#include <exception>
#include <memory>
#include <string>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/LogText.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Lifecycle/LifecycleSupport.h"
#include "Tamber/Lifecycle/PeriodicUpdater.h"
#include "Tamber/Performance/HitchDetector.h"
#include "Tamber/UserData/SessionTracker.h"

namespace Kovrin::Tamber::GameData {

namespace {

using Engine::PlayerPrefs;

struct TrackerState {
    // Listeners are kept apart from the figures, so they may be added before Init and stay through
    // a session change.
    Tools::Listener<bool> onStabilityChanged;
    std::unique_ptr<HitchDetector> detector;
    int spikeCount = 0;
    double averageFPS = 0;
    double totalUnstableDuration = 0;
    // The average is totalFrames / totalTime. The two totals must change together, or the average
    // no longer describes the counted frames.
    double totalFrames = 0;
    double totalTime = 0;
};

TrackerState& State() {
    // Built on the first call, so code that runs during static initialisation can already use it.
    static TrackerState state;
    return state;
}

// The cast drops the fraction instead of rounding: 0.0169 seconds gives "16".
std::string WholeMilliseconds(double seconds) { return std::to_string(static_cast<long long>(seconds * 1000.0)); }

}  // namespace

void FPSTracker::Init() {
    TrackerState& s = State();
    s.detector = std::make_unique<HitchDetector>();
    // The session tracker must already know whether this start continues a session, because the
    // answer decides between deleting the stored figures and restoring them.
    if (Core::SessionTracker::IsNewSession()) {
        DeleteStoredFigures();
    } else {
        s.averageFPS = PlayerPrefs::GetFloat(AVERAGE_FPS_KEY, 0);
        s.totalUnstableDuration = PlayerPrefs::GetFloat(TOTAL_UNSTABLE_DURATION_KEY, 0);
        s.spikeCount = PlayerPrefs::GetInt(SPIKE_COUNT_KEY, 0);
    }
    // The restored average weighs as one second of history.
    s.totalFrames = s.averageFPS;
    // A stored average of 58 gives 58 frames in 1 second; a further second with 30 frames makes it
    // 88 / 2 = 44. Without a stored average both totals are 0, and the first counted frame sets
    // the average alone.
    s.totalTime = s.averageFPS > 0 ? 1 : 0;
    s.detector->BeginWarmup();
    Core::PeriodicUpdater::AddPeriodicUpdateListener(ENGINE_STATIC_CALLBACK(FPSTracker::CountFPS), 0, false,
                                                     Core::PauseReason::All);
    const auto pause = ENGINE_STATIC_CALLBACK(FPSTracker::OnPauseStateChanged);
    // Removing before adding keeps a repeated Init from registering the same callback twice.
    Core::AppPauseTracker::RemovePersistentPauseStateChangedListener(pause);
    Core::AppPauseTracker::AddPersistentPauseStateChangedListener(pause);
    const auto session = ENGINE_STATIC_CALLBACK(FPSTracker::OnSessionStarted);
    Core::SessionTracker::RemoveSessionStartListener(session);
    Core::SessionTracker::AddSessionStartListener(session);
    Core::Internal::FollowOnce(Engine::SceneManager::SceneLoaded(), ENGINE_STATIC_CALLBACK(FPSTracker::OnSceneLoaded));
}

void FPSTracker::CountFPS(float deltaTime) {
    TrackerState& s = State();
    if (!s.detector) return;
    // In a build with a single scene, index 0 is the game itself, so the exclusion applies only
    // when there are more scenes.
    if (Engine::SceneManager::SceneCountInBuildSettings() > 1 &&
        Engine::SceneManager::GetActiveScene().buildIndex == 0) {
        return;  // the launch scene is not measured
    }
    const HitchDetector::FrameResult r = s.detector->Push(static_cast<double>(deltaTime));
    // Warm-up frames, out-of-range frames and freezes seen before the baseline is ready end here,
    // so they touch neither the average nor the spike figures.
    if (r.Class == HitchDetector::FrameClass::Ignored) return;
    s.totalFrames += 1;
    s.totalTime += r.FrameSeconds;
    s.averageFPS = s.totalTime > 0 ? s.totalFrames / s.totalTime : 0;
    if (r.Class == HitchDetector::FrameClass::Hitch || r.Class == HitchDetector::FrameClass::Freeze) {
        ++s.spikeCount;
        // The whole frame is added, not just the part above the baseline: a hitch of 0.2 seconds
        // adds 0.2.
        s.totalUnstableDuration += r.FrameSeconds;
        // The text is made only when the line is written.
        if (Core::Log::CompareLevel(Core::LogLevel::Info)) {
            Core::Log::Info(Core::Internal::Tag::LIFECYCLE, "FPS hitch: " + WholeMilliseconds(r.FrameSeconds) +
                                                                "ms (baseline " +
                                                                WholeMilliseconds(s.detector->Baseline()) + "ms)");
        }
    }
    // Listeners and the freeze report come after the figures are updated, so what they read
    // already includes this frame.
    if (r.StabilityChanged) Tools::Internal::ListenerControlExtensions::SafeInvoke(s.onStabilityChanged, r.IsStable);
    if (r.ShouldReportFreeze) ReportFreeze(r.FrameSeconds, r.FreezeBucketIndex);
}

void FPSTracker::ReportFreeze(double frameSeconds, int bucket) {
    const TrackerState& s = State();
    // Hitch and freeze frames never enter the baseline, so the value written here is the one the
    // frame was judged against.
    Analytics::CrashlyticsLog("Frame freeze " + WholeMilliseconds(frameSeconds) + "ms (baseline " +
                              WholeMilliseconds(s.detector->Baseline()) + "ms, avgFps " +
                              std::to_string(static_cast<long long>(s.averageFPS)) + ", scene " +
                              Engine::SceneManager::GetActiveScene().name + ")");
    // Raised and caught at once, so that the report carries where it was raised.
    try {
        throw FrameFreezeException(std::string("Frame freeze: ") + HitchDetector::BucketLabel(bucket));
    } catch (const FrameFreezeException&) {
        // std::current_exception gives the exception only while it is being handled, so this call
        // has to stay inside the catch block.
        Analytics::LogException(std::current_exception());
    }
}

void FPSTracker::OnPauseStateChanged(bool paused) {
    TrackerState& s = State();
    if (paused) {
        // The frame and time totals are not stored, which is why Init rebuilds them from the
        // average.
        PlayerPrefs::SetFloat(AVERAGE_FPS_KEY, static_cast<float>(s.averageFPS));
        PlayerPrefs::SetFloat(TOTAL_UNSTABLE_DURATION_KEY, static_cast<float>(s.totalUnstableDuration));
        PlayerPrefs::SetInt(SPIKE_COUNT_KEY, s.spikeCount);
    } else if (s.detector) {
        s.detector->BeginWarmup();
    }
}

void FPSTracker::OnSessionStarted() {
    TrackerState& s = State();
    DeleteStoredFigures();
    if (s.detector) s.detector->ResetSession();
    // The figures in memory must be cleared as well as the stored ones, or the next pause would
    // write the old session's values back.
    s.spikeCount = 0;
    s.averageFPS = 0;
    s.totalUnstableDuration = 0;
    s.totalFrames = 0;
    s.totalTime = 0;
}

void FPSTracker::OnSceneLoaded(const Engine::Scene&, Engine::LoadSceneMode) {
    if (State().detector) State().detector->BeginWarmup();
}

void FPSTracker::DeleteStoredFigures() {
    PlayerPrefs::DeleteKey(AVERAGE_FPS_KEY);
    PlayerPrefs::DeleteKey(SPIKE_COUNT_KEY);
    PlayerPrefs::DeleteKey(TOTAL_UNSTABLE_DURATION_KEY);
}

double FPSTracker::AverageFPS() { return State().averageFPS; }
int FPSTracker::SpikeCount() { return State().spikeCount; }
double FPSTracker::TotalUnstableDuration() { return State().totalUnstableDuration; }
// The tracker keeps ownership. Init and ResetForTesting destroy the detector, so callers should
// not hold on to this pointer.
const HitchDetector* FPSTracker::Detector() { return State().detector.get(); }

void FPSTracker::AddStabilityChangedListener(const StabilityListener& listener) {
    State().onStabilityChanged += listener;
}
void FPSTracker::RemoveStabilityChangedListener(const StabilityListener& listener) {
    State().onStabilityChanged -= listener;
}

std::string FPSTracker::GetServiceLog() {
    const TrackerState& s = State();
    // Before Init there is no detector, and the log shows a baseline of 0 and stable.
    const double baseline = s.detector ? s.detector->Baseline() : 0;
    const bool stable = s.detector ? s.detector->IsStable() : true;
    return "average fps: " + Core::ToLogText(s.averageFPS) + "\nspike count: " + std::to_string(s.spikeCount) +
           "\ntotal unstable duration: " + Core::ToLogText(s.totalUnstableDuration) +
           "\nbaseline ms: " + WholeMilliseconds(baseline) + "\nis stable: " + (stable ? "True" : "False");
}

void FPSTracker::ResetForTesting() {
    Core::PeriodicUpdater::RemovePeriodicUpdateListener(ENGINE_STATIC_CALLBACK(FPSTracker::CountFPS));
    Core::AppPauseTracker::RemovePersistentPauseStateChangedListener(
        ENGINE_STATIC_CALLBACK(FPSTracker::OnPauseStateChanged));
    Core::SessionTracker::RemoveSessionStartListener(ENGINE_STATIC_CALLBACK(FPSTracker::OnSessionStarted));
    Core::Internal::Unfollow(&Engine::SceneManager::SceneLoaded, ENGINE_STATIC_CALLBACK(FPSTracker::OnSceneLoaded));
    State() = TrackerState{};
}

namespace {
const Core::StaticStateReset resetForTesting{&FPSTracker::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::GameData
