/*
 * Keeps the set of active pause reasons and tells listeners when it changes. NotifyPause and
 * NotifyResume turn away requests that do not fit the current set and hand the rest to Apply,
 * which updates the set and the times before it calls the listeners. Engine pause messages reach
 * OnApplicationPause, which goes through the same two methods but delays a resume by one frame
 * through ResumeFromUser. Everything is held in one static PauseState, and Init has to run before
 * engine pauses and scene unloads are followed.
 */
#include "Tamber/Lifecycle/AppPauseTracker.h"

#include "Engine/Runtime/Routine.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Lifecycle/LifecycleSupport.h"

namespace Kovrin::Tamber::Core {

namespace {

using Internal::PairedListeners;
using Internal::RealtimeNow;
using Internal::Tag;

struct PauseState {
    PauseReason reason = PauseReason::None;
    PauseReason previous = PauseReason::None;
    float lastUserPause = 0;
    float lastUserResume = 0;
    float lastInternalPause = 0;
    float lastInternalResume = 0;
    // Init does not set these two, so before the first pause or resume they are 0 and
    // TimeSinceLastPause simply gives the current real time.
    float lastPause = 0;
    float lastResume = 0;
    PairedListeners<bool> onState;
    PairedListeners<PauseReason, bool> onReason;
    // The engine's resume, waiting for its frame.
    Engine::RoutineHandle pendingResume;
};

// Built on first use, so listeners can be added before Init and from other static initializers
// without depending on their order.
PauseState& State() {
    static PauseState state;
    return state;
}

// An accepted change: `reason` added (paused) or taken away. The state listeners hear only the changes between
// running and paused.
void Apply(PauseReason reason, bool paused) {
    PauseState& s = State();
    s.previous = s.reason;
    // With User active, adding Interstitial leaves both set, which is not Interstitial alone, so
    // the state listeners stay quiet. Taking User away leaves Interstitial, quiet again; taking
    // that away leaves None, and they hear false.
    s.reason = paused ? (s.reason | reason) : (s.reason & ~reason);
    const float now = RealtimeNow();
    const bool internal = HasAny(reason, PauseReason::Internal);
    if (paused) {
        (internal ? s.lastInternalPause : s.lastUserPause) = now;
        s.lastPause = now;
    } else {
        (internal ? s.lastInternalResume : s.lastUserResume) = now;
        s.lastResume = now;
    }
    // The level is tested first so that the text is not built when Info messages are off.
    if (Log::CompareLevel(LogLevel::Info)) {
        Log::Info(Tag::LIFECYCLE, std::string(paused ? "Pause" : "Resume") + " notified with reason: " +
                                      ToString(reason) + ", final status: " + ToString(s.reason));
    }
    // The set and the times are already updated here, so a listener that calls the getters sees
    // the new state. Reason listeners run before state listeners.
    s.onReason.Invoke(reason, paused);
    // Paused: no reason was set before this one. Resumed: none is left.
    if (s.reason == (paused ? reason : PauseReason::None)) s.onState.Invoke(paused);
}

}  // namespace

void AppPauseTracker::Init() {
    PauseState& s = State();
    s.reason = PauseReason::None;
    const float now = RealtimeNow();
    s.lastUserPause = s.lastUserResume = s.lastInternalPause = s.lastInternalResume = now;

    // Removing before adding keeps a single registration when Init runs again; otherwise one
    // engine pause would arrive twice.
    const auto pauseListener = ENGINE_STATIC_CALLBACK(AppPauseTracker::OnApplicationPause);
    BaseCallbackHost::RemovePauseListener(pauseListener);
    BaseCallbackHost::AddPauseListener(pauseListener);
    Internal::FollowOnce(Engine::SceneManager::SceneUnloaded(),
                         ENGINE_STATIC_CALLBACK(AppPauseTracker::OnSceneUnloaded));
}

void AppPauseTracker::NotifyPause(PauseReason reason) {
    if (reason == PauseReason::None) {
        Log::Error(Tag::LIFECYCLE, "Trying to pause with reason None");
        return;
    }
    // Reasons are a set, not a count: a second pause with an active reason is refused, so one
    // resume is enough to end it. A combined reason is refused whole if any part of it is active.
    if (HasAny(reason, State().reason)) {
        Log::Error(Tag::LIFECYCLE, "Trying to pause with a reason that was already paused with: " + ToString(reason));
        return;
    }
    Apply(reason, true);
}

void AppPauseTracker::NotifyResume(PauseReason reason) {
    // An overlap with the active set is enough here. Parts of a combined reason that are not
    // active have no effect on the set when Apply masks them out.
    if (!HasAny(reason, State().reason)) {
        Log::Error(Tag::LIFECYCLE, "Trying to resume with a reason that was not paused with: " + ToString(reason));
        return;
    }
    Apply(reason, false);
}

void AppPauseTracker::OnApplicationPause(bool paused) {
    PauseState& s = State();
    if (paused) {
        // Back in the background before the resume was reported: the user pause simply goes on. Without this, the
        // late resume would clear the user reason while the app is away.
        if (s.pendingResume.IsRunning()) {
            // The user reason was never taken out, so stopping the routine is all that is needed:
            // no listener runs, and the last user pause time stays that of the first pause.
            s.pendingResume.Stop();
            s.pendingResume = {};
            return;
        }
        if (s.reason == PauseReason::None) NotifyPause(PauseReason::User);
        return;
    }
    // If the pause was skipped because another reason was active, User is not set and this resume
    // is ignored too. A repeated resume message does not schedule a second routine.
    if (HasAny(s.reason, PauseReason::User) && !s.pendingResume.IsRunning()) {
        s.pendingResume = RoutineManager::InvokeAfterFrames([] { ResumeFromUser(); }, 1);
    }
}

void AppPauseTracker::ResumeFromUser() {
    // The handle is emptied before the listeners run, so IsResumePending no longer counts this
    // resume when they ask.
    State().pendingResume = {};
    NotifyResume(PauseReason::User);
}

bool AppPauseTracker::IsResumePending() { return State().pendingResume.IsRunning(); }

void AppPauseTracker::OnSceneUnloaded(const Engine::Scene&) {
    PauseState& s = State();
    s.onState.DropSceneScoped();
    s.onReason.DropSceneScoped();
}

// Still true during the frame in which the engine's resume is waiting, because the user reason is
// removed only in ResumeFromUser.
bool AppPauseTracker::IsPaused() { return State().reason != PauseReason::None; }
bool AppPauseTracker::IsPausedByUser() { return HasAny(State().reason, PauseReason::User); }
bool AppPauseTracker::IsPausedInternally() { return HasAny(State().reason, PauseReason::Internal); }
PauseReason AppPauseTracker::GetPauseReason() { return State().reason; }
PauseReason AppPauseTracker::GetPreviousPauseReason() { return State().previous; }

float AppPauseTracker::LastUserPauseTime() { return State().lastUserPause; }
float AppPauseTracker::LastUserResumeTime() { return State().lastUserResume; }
float AppPauseTracker::LastInternalPauseTime() { return State().lastInternalPause; }
float AppPauseTracker::LastInternalResumeTime() { return State().lastInternalResume; }
float AppPauseTracker::LastPauseTime() { return State().lastPause; }
float AppPauseTracker::LastResumeTime() { return State().lastResume; }

float AppPauseTracker::TimeSinceLastUserPause() { return RealtimeNow() - State().lastUserPause; }
float AppPauseTracker::TimeSinceLastInternalPause() { return RealtimeNow() - State().lastInternalPause; }
float AppPauseTracker::TimeSinceLastPause() { return RealtimeNow() - State().lastPause; }
float AppPauseTracker::TimeSinceLastUserResume() { return RealtimeNow() - State().lastUserResume; }
float AppPauseTracker::TimeSinceLastInternalResume() { return RealtimeNow() - State().lastInternalResume; }
float AppPauseTracker::TimeSinceLastResume() { return RealtimeNow() - State().lastResume; }

void AppPauseTracker::AddPauseStateChangedListener(const StateCallback& callback) {
    State().onState.scene += callback;
}
void AppPauseTracker::RemovePauseStateChangedListener(const StateCallback& callback) {
    State().onState.scene -= callback;
}
void AppPauseTracker::AddPersistentPauseStateChangedListener(const StateCallback& callback) {
    State().onState.persistent += callback;
}
void AppPauseTracker::RemovePersistentPauseStateChangedListener(const StateCallback& callback) {
    State().onState.persistent -= callback;
}
void AppPauseTracker::AddPauseReasonChangedListener(const ReasonCallback& callback) {
    State().onReason.scene += callback;
}
void AppPauseTracker::RemovePauseReasonChangedListener(const ReasonCallback& callback) {
    State().onReason.scene -= callback;
}
void AppPauseTracker::AddPersistentPauseReasonChangedListener(const ReasonCallback& callback) {
    State().onReason.persistent += callback;
}
void AppPauseTracker::RemovePersistentPauseReasonChangedListener(const ReasonCallback& callback) {
    State().onReason.persistent -= callback;
}

// The elapsed times are worked out at the moment of the call, so the text is a snapshot and has to
// be fetched again to stay current.
std::string AppPauseTracker::GetServiceLog() {
    const PauseState& s = State();
    return "\npause reason: " + ToString(s.reason) + "\nprevious pause reason: " + ToString(s.previous) +
           "\ntime since last user pause: " + Internal::FloatText(TimeSinceLastUserPause()) +
           "\ntime since last user resume: " + Internal::FloatText(TimeSinceLastUserResume()) +
           "\ntime since last internal pause: " + Internal::FloatText(TimeSinceLastInternalPause()) +
           "\ntime since last internal resume: " + Internal::FloatText(TimeSinceLastInternalResume());
}

void AppPauseTracker::ResetForTesting() {
    PauseState& s = State();
    // Has to come before the state is replaced: the handle is lost then, and the routine would
    // later try to resume a user reason that is no longer set.
    if (s.pendingResume.IsRunning()) s.pendingResume.Stop();
    BaseCallbackHost::RemovePauseListener(ENGINE_STATIC_CALLBACK(AppPauseTracker::OnApplicationPause));
    Internal::Unfollow(&Engine::SceneManager::SceneUnloaded,
                       ENGINE_STATIC_CALLBACK(AppPauseTracker::OnSceneUnloaded));
    s = PauseState{};
}

namespace {
const StaticStateReset resetForTesting{&AppPauseTracker::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Core
