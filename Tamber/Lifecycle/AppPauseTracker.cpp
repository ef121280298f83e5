#include "Tamber/Lifecycle/AppPauseTracker.h"

#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/Routine.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Lifecycle/LifecycleText.h"

namespace Kovrin::Tamber::Core {

namespace {

using Tools::Listener;
using Tools::Internal::ListenerControlExtensions;
using Internal::Tag;

struct PauseState {
    PauseReason reason = PauseReason::None;
    PauseReason previous = PauseReason::None;
    float lastUserPause = 0;
    float lastUserResume = 0;
    float lastInternalPause = 0;
    float lastInternalResume = 0;
    float lastPause = 0;
    float lastResume = 0;
    Listener<bool> onState;
    Listener<bool> onStatePersistent;
    Listener<PauseReason, bool> onReason;
    Listener<PauseReason, bool> onReasonPersistent;
    // The engine's resume, waiting for its frame.
    Engine::RoutineHandle pendingResume;
};

PauseState& State() {
    static PauseState state;
    return state;
}

float Now() { return static_cast<float>(Engine::Time::RealtimeSinceStartup()); }

}  // namespace

void AppPauseTracker::Init() {
    PauseState& s = State();
    s.reason = PauseReason::None;
    const float now = Now();
    s.lastUserPause = s.lastUserResume = s.lastInternalPause = s.lastInternalResume = now;

    const auto pauseListener = ENGINE_STATIC_CALLBACK(AppPauseTracker::OnApplicationPause);
    BaseCallbackHost::RemovePauseListener(pauseListener);
    BaseCallbackHost::AddPauseListener(pauseListener);
    const auto unloaded = ENGINE_STATIC_CALLBACK(AppPauseTracker::OnSceneUnloaded);
    Engine::SceneManager::SceneUnloaded().Remove(unloaded);
    Engine::SceneManager::SceneUnloaded().Add(unloaded);
}

void AppPauseTracker::NotifyPause(PauseReason reason) {
    PauseState& s = State();
    if (reason == PauseReason::None) {
        Log::Error(Tag::LIFECYCLE, "Trying to pause with reason None");
        return;
    }
    if (HasAny(reason, s.reason)) {
        Log::Error(Tag::LIFECYCLE, "Trying to pause with a reason that was already paused with: " + ToString(reason));
        return;
    }
    s.previous = s.reason;
    s.reason |= reason;
    const float now = Now();
    if (HasAny(reason, PauseReason::Internal)) {
        s.lastInternalPause = now;
    } else {
        s.lastUserPause = now;
    }
    s.lastPause = now;
    if (Log::CompareLevel(LogLevel::Info)) {
        Log::Info(Tag::LIFECYCLE,
                  "Pause notified with reason: " + ToString(reason) + ", final status: " + ToString(s.reason));
    }
    // The sets are read before the calls: a listener that changes them takes effect from the next change.
    const auto reasonScene = s.onReason;
    const auto reasonPersistent = s.onReasonPersistent;
    ListenerControlExtensions::SafeInvoke(reasonScene, reason, true);
    ListenerControlExtensions::SafeInvoke(reasonPersistent, reason, true);
    if (s.reason == reason) {
        const auto stateScene = s.onState;
        const auto statePersistent = s.onStatePersistent;
        ListenerControlExtensions::SafeInvoke(stateScene, true);
        ListenerControlExtensions::SafeInvoke(statePersistent, true);
    }
}

void AppPauseTracker::NotifyResume(PauseReason reason) {
    PauseState& s = State();
    if (!HasAny(reason, s.reason)) {
        Log::Error(Tag::LIFECYCLE, "Trying to resume with a reason that was not paused with: " + ToString(reason));
        return;
    }
    s.previous = s.reason;
    s.reason &= ~reason;
    const float now = Now();
    if (HasAny(reason, PauseReason::Internal)) {
        s.lastInternalResume = now;
    } else {
        s.lastUserResume = now;
    }
    s.lastResume = now;
    if (Log::CompareLevel(LogLevel::Info)) {
        Log::Info(Tag::LIFECYCLE,
                  "Resume notified with reason: " + ToString(reason) + ", final status: " + ToString(s.reason));
    }
    const auto reasonScene = s.onReason;
    const auto reasonPersistent = s.onReasonPersistent;
    ListenerControlExtensions::SafeInvoke(reasonScene, reason, false);
    ListenerControlExtensions::SafeInvoke(reasonPersistent, reason, false);
    if (s.reason == PauseReason::None) {
        const auto stateScene = s.onState;
        const auto statePersistent = s.onStatePersistent;
        ListenerControlExtensions::SafeInvoke(stateScene, false);
        ListenerControlExtensions::SafeInvoke(statePersistent, false);
    }
}

void AppPauseTracker::OnApplicationPause(bool paused) {
    PauseState& s = State();
    if (paused) {
        // Back in the background before the resume was reported: the user pause simply goes on. Without this, the
        // late resume would clear the user reason while the app is away.
        if (s.pendingResume.IsRunning()) {
            s.pendingResume.Stop();
            s.pendingResume = {};
            return;
        }
        if (s.reason == PauseReason::None) NotifyPause(PauseReason::User);
        return;
    }
    if (HasAny(s.reason, PauseReason::User) && !s.pendingResume.IsRunning()) {
        s.pendingResume = RoutineManager::InvokeAfterFrames([] { ResumeFromUser(); }, 1);
    }
}

void AppPauseTracker::ResumeFromUser() {
    State().pendingResume = {};
    NotifyResume(PauseReason::User);
}

bool AppPauseTracker::IsResumePending() { return State().pendingResume.IsRunning(); }

void AppPauseTracker::OnSceneUnloaded(const Engine::Scene&) {
    PauseState& s = State();
    s.onState = nullptr;
    s.onReason = nullptr;
}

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

float AppPauseTracker::TimeSinceLastUserPause() { return Now() - State().lastUserPause; }
float AppPauseTracker::TimeSinceLastInternalPause() { return Now() - State().lastInternalPause; }
float AppPauseTracker::TimeSinceLastPause() { return Now() - State().lastPause; }
float AppPauseTracker::TimeSinceLastUserResume() { return Now() - State().lastUserResume; }
float AppPauseTracker::TimeSinceLastInternalResume() { return Now() - State().lastInternalResume; }
float AppPauseTracker::TimeSinceLastResume() { return Now() - State().lastResume; }

void AppPauseTracker::AddPauseStateChangedListener(const StateCallback& callback) { State().onState += callback; }
void AppPauseTracker::RemovePauseStateChangedListener(const StateCallback& callback) { State().onState -= callback; }
void AppPauseTracker::AddPersistentPauseStateChangedListener(const StateCallback& callback) {
    State().onStatePersistent += callback;
}
void AppPauseTracker::RemovePersistentPauseStateChangedListener(const StateCallback& callback) {
    State().onStatePersistent -= callback;
}
void AppPauseTracker::AddPauseReasonChangedListener(const ReasonCallback& callback) { State().onReason += callback; }
void AppPauseTracker::RemovePauseReasonChangedListener(const ReasonCallback& callback) {
    State().onReason -= callback;
}
void AppPauseTracker::AddPersistentPauseReasonChangedListener(const ReasonCallback& callback) {
    State().onReasonPersistent += callback;
}
void AppPauseTracker::RemovePersistentPauseReasonChangedListener(const ReasonCallback& callback) {
    State().onReasonPersistent -= callback;
}

std::string AppPauseTracker::GetServiceLog() {
    const PauseState& s = State();
    using Internal::FloatText;
    return "\npause reason: " + ToString(s.reason) + "\nprevious pause reason: " + ToString(s.previous) +
           "\ntime since last user pause: " + FloatText(TimeSinceLastUserPause()) +
           "\ntime since last user resume: " + FloatText(TimeSinceLastUserResume()) +
           "\ntime since last internal pause: " + FloatText(TimeSinceLastInternalPause()) +
           "\ntime since last internal resume: " + FloatText(TimeSinceLastInternalResume());
}

void AppPauseTracker::ResetForTesting() {
    PauseState& s = State();
    if (s.pendingResume.IsRunning()) s.pendingResume.Stop();
    BaseCallbackHost::RemovePauseListener(ENGINE_STATIC_CALLBACK(AppPauseTracker::OnApplicationPause));
    if (Engine::Player::Current()) {
        Engine::SceneManager::SceneUnloaded().Remove(ENGINE_STATIC_CALLBACK(AppPauseTracker::OnSceneUnloaded));
    }
    s = PauseState{};
}

}  // namespace Kovrin::Tamber::Core
