/*
 * Merges vibration requests that arrive close together into one waveform and plays it once the
 * previous vibration has run out. The first request starts a waiting routine on a persistent
 * executor object; requests made during the wait are added to the same queue, scaled by their
 * addition rate. When the routine wakes it plays the queue, records start and duration for the
 * next wait, and empties the queue. Forced vibrations skip the queue but record the same timing.
 * Init must come first, since requests are dropped until then, and all calls share one lazily made
 * state.
 */
#include "Vibe/Pulsor/Pulsor.h"

#include <algorithm>
#include <optional>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/Time.h"

namespace Kovrin::Pulsor {

namespace {

double Now() { return Engine::Player::Current() ? Engine::Time::RealtimeSinceStartup() : 0.0; }

VibrationType EmptyQueue() { return VibrationType({0, 0}, {0, 0}, 0); }

struct PulsorState {
    bool hapticAvailable = false;
    bool isInitialized = false;
    std::shared_ptr<INativeVibrationClass> nativeClass;
    double lastVibrationStartTime = 0;
    float lastVibrationDuration = 0;
    Engine::WeakHandle<Pulsor> routineExecutor;
    Engine::RoutineHandle lateVibrationRoutine;
    VibrationType queuedVibration = EmptyQueue();
};

// An optional rather than a plain static, so that the state can be dropped and built anew with a
// fresh start time.
std::optional<PulsorState>& Slot() {
    static std::optional<PulsorState> state;
    return state;
}

// Made at the first use of the class, with the present time as the last start.
PulsorState& State() {
    auto& slot = Slot();
    if (!slot) {
        slot.emplace();
        slot->lastVibrationStartTime = Now();
    }
    return *slot;
}

// Adds a scaled share to a queued value and limits the sum: 40 queued plus 25 at rate 0.5 adds 12,
// not 12.5, giving 52 unless the cap is lower.
template <class T>
T Add(T queued, T added, float rate, T cap) {
    const auto share = static_cast<T>(static_cast<float>(added) * rate);  // truncates toward zero
    return std::min<T>(queued + share, cap);
}

}  // namespace

// Falls back to the placeholder when no class is set, so setting null brings the placeholder back
// at the next use.
INativeVibrationClass& Pulsor::VibrationManagerClass() {
    PulsorState& s = State();
    if (!s.nativeClass) s.nativeClass = std::make_shared<PlaceholderNativeVibration>();
    return *s.nativeClass;
}

void Pulsor::SetVibrationManagerClass(std::shared_ptr<INativeVibrationClass> nativeClass) {
    State().nativeClass = std::move(nativeClass);
}

bool Pulsor::HapticAvailable() { return State().hapticAvailable; }
bool Pulsor::IsInitialized() { return State().isInitialized; }
double Pulsor::LastVibrationStartTime() { return State().lastVibrationStartTime; }
float Pulsor::LastVibrationDuration() { return State().lastVibrationDuration; }
const VibrationType& Pulsor::QueuedVibration() { return State().queuedVibration; }
bool Pulsor::IsQueueWaiting() { return State().lateVibrationRoutine.IsRunning(); }

// Returns null while no player exists. The handle is weak, so a destroyed executor is replaced at
// the next call.
Pulsor* Pulsor::EnsureExecutor() {
    PulsorState& s = State();
    if (!s.routineExecutor && Engine::Player::Current()) {
        Engine::GameObject* host = Engine::GameObject::Create(ExecutorObjectName);
        Engine::Object::DontDestroyOnLoad(host);
        s.routineExecutor = host->AddComponent<Pulsor>();
    }
    return s.routineExecutor.Get();
}

void Pulsor::Init() {
    PulsorState& s = State();
    if (s.isInitialized) return;
    s.isInitialized = true;
    const void* applicationContext = nullptr;  // no activity on this platform
    INativeVibrationClass& native = VibrationManagerClass();
    // Level 33 gets amplitude control; level 25 leaves hapticAvailable false, so queued requests
    // are ignored and only forced ones play, without amplitudes.
    if (native.SdkInt() > 25) {
        s.hapticAvailable = true;
        native.InitWithAmplitude(applicationContext);
    } else {
        native.Init(applicationContext);
    }
    EnsureExecutor();
}

void Pulsor::Deactivate() {
    PulsorState& s = State();
    if (!s.isInitialized) return;
    s.isInitialized = false;
    VibrationManagerClass().Stop();
}

void Pulsor::Vibrate(const VibrationType& type) {
    if (!State().isInitialized) return;
    AndroidVibrate(type.Pattern, type.Amplitude, type.TotalDuration, type.AdditionRate);
    Engine::Debug::Log("Vibrate: VibrationType");
}

void Pulsor::ForceVibrate(const VibrationType& type) {
    if (!State().isInitialized) return;
    AndroidForceVibrate(type.Pattern, type.Amplitude, type.TotalDuration);
}

void Pulsor::AndroidVibrate(const std::vector<std::int64_t>& pattern, const std::vector<std::int32_t>& amplitudes,
                            float duration, float additionRate) {
    PulsorState& s = State();
    if (!s.hapticAvailable) return;
    if (!s.lateVibrationRoutine.IsRunning()) {
        Pulsor* executor = EnsureExecutor();
        if (!executor) return;
        // The first request of a wait meets an all-zero queue, so it goes in at full strength
        // whatever its own rate.
        additionRate = 1;
        // The routine's first step only measures its wait, so the request below is queued before it plays.
        s.lateVibrationRoutine = executor->StartRoutine(executor->QueuedVibrationRoutine());
    }
    AddToQueue(pattern, amplitudes, duration, additionRate);
}

void Pulsor::AddToQueue(const std::vector<std::int64_t>& pattern, const std::vector<std::int32_t>& amplitudes,
                        float, float additionRate) {
    VibrationType& queue = State().queuedVibration;
    // Surplus entries of the longer list are ignored, which keeps the queue's two lists equally
    // long.
    const std::size_t count = std::min(pattern.size(), amplitudes.size());
    if (queue.Pattern.size() < count) {
        // Copies are needed because assign overwrites the queue. Entries past the old length are
        // taken from the new request as they are; only the overlapping ones are summed and capped.
        const std::vector<std::int64_t> oldPattern = queue.Pattern;
        const std::vector<std::int32_t> oldAmplitude = queue.Amplitude;
        queue.Pattern.assign(pattern.begin(), pattern.begin() + static_cast<std::ptrdiff_t>(count));
        queue.Amplitude.assign(amplitudes.begin(), amplitudes.begin() + static_cast<std::ptrdiff_t>(count));
        for (std::size_t i = 0; i < oldPattern.size(); ++i) {
            queue.Pattern[i] = Add(oldPattern[i], pattern[i], additionRate, SegmentCap);
            queue.Amplitude[i] = Add(oldAmplitude[i], amplitudes[i], additionRate, AmplitudeCap);
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            queue.Pattern[i] = Add(queue.Pattern[i], pattern[i], additionRate, SegmentCap);
            queue.Amplitude[i] = Add(queue.Amplitude[i], amplitudes[i], additionRate, AmplitudeCap);
        }
    }
    queue.TotalDuration = VibrationType::DurationOf(queue.Pattern);
}

Engine::Routine Pulsor::QueuedVibrationRoutine() {
    {
        const PulsorState& s = State();
        // With a start at 10.0, a duration of 0.5 and the time now 10.2, the wait is 0.3 plus
        // QueueGap; after a finished vibration it is QueueGap alone.
        const double wait = std::max(s.lastVibrationStartTime + s.lastVibrationDuration - Now(), 0.0) + QueueGap;
        co_await Engine::WaitForSecondsRealtime(wait);
    }
    // The state is fetched again after the wait, so no reference to it is held while the routine
    // is suspended.
    PulsorState& s = State();
    VibrationManagerClass().Vibrate(s.queuedVibration.Pattern, s.queuedVibration.Amplitude, -1);
    s.lastVibrationStartTime = Now();
    s.lastVibrationDuration = s.queuedVibration.TotalDuration;
    s.queuedVibration = EmptyQueue();
    // Clearing the handle lets the next request start a new wait.
    s.lateVibrationRoutine = Engine::RoutineHandle();
}

void Pulsor::AndroidForceVibrate(const std::vector<std::int64_t>& pattern,
                                 const std::vector<std::int32_t>& amplitudes, float duration) {
    PulsorState& s = State();
    s.lastVibrationStartTime = Now();
    s.lastVibrationDuration = duration;
    if (s.hapticAvailable) {
        VibrationManagerClass().Vibrate(pattern, amplitudes, -1);
    } else {
        VibrationManagerClass().Vibrate(pattern, -1);
    }
}

void Pulsor::ResetForTesting() {
    auto& slot = Slot();
    // A routine that outlived the slot would make a new state on waking and play its empty queue.
    if (slot) slot->lateVibrationRoutine.Stop();
    slot.reset();
}

}  // namespace Kovrin::Pulsor
