/*
 * Drives a tween by position: GoTo and GoToNormalized lead to Move, which clamps the time, works
 * out the new state, offers the move to the callbacks and then sets the underlying tween. The
 * library kind set at construction selects the calls that reach the tween. _currentTime and
 * _direction together hold the position, an absent time meaning that it rests at an end. After
 * Dispose, moving, killing and editing callbacks throw.
 */
#include "Quillon/Animation/TweenWrapper.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "Engine/Core/Exceptions.h"
#include "Quillon/Tamber/Analytics.h"

namespace Kovrin::Quillon::Animation {

namespace {

const Engine::TypeRegistrar<TweenWrapper> regWrapper{"Kovrin.Quillon.Animation.TweenWrapper", "Quillon"};
const Engine::TypeRegistrar<IMemberCallTween> regMember{"Kovrin.Quillon.Animation.IMemberCallTween", "Quillon",
                                                        Engine::TypeFlags::Interface};

void Report(const std::string& message) {
    ::Quillon::Runtime::WrappedTamber::GameData::Analytics::LogException(
        std::make_exception_ptr(Engine::ArgumentException(message)));
}

[[noreturn]] void ThrowAbsent() {
    throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'tweenOrSequence')");
}

}  // namespace

bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, so near a duration of 2 a time within
    // about 0.000002 counts as the end. Against 0 practically only 0 itself matches, and the
    // denormal floor is what lets 0 equal 0 under the strict comparison.
    return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                       std::numeric_limits<float>::denorm_min() * 8.0f);
}

TweenWrapper::TweenWrapper(Engine::Tween tweenOrSequence, TweenDirection initialDirection)
    : _direction(initialDirection) {
    if (tweenOrSequence.Id() == Engine::TweenId{}) ThrowAbsent();
    _tween = tweenOrSequence;
    _library = TweenLibrary::StaticCallLibrary;
    _tween.Pause();
    _tween.SetAutoKill(false);
    _delay = _tween.Delay();
    // The delay is part of the wrapper's timeline: a delay of 0.5 and a tween of 2 give 2.5
    // seconds.
    _duration = _tween.Duration(true) + _delay;
    ReportIfNotPositive();
}

TweenWrapper::TweenWrapper(std::shared_ptr<IMemberCallTween> tweenOrSequence, TweenDirection initialDirection)
    : _direction(initialDirection) {
    if (!tweenOrSequence) ThrowAbsent();
    _memberTween = std::move(tweenOrSequence);
    _library = TweenLibrary::MemberCallLibrary;
    _members = _memberTween->Members();
    if (_members.paused) _memberTween->SetPaused(true);
    _duration = _members.duration ? _memberTween->Duration() : 0.0f;
    ReportIfNotPositive();
}

TweenWrapper::TweenWrapper(std::shared_ptr<const void> object, const Engine::TypeInfo* type,
                           TweenDirection initialDirection)
    : _direction(initialDirection) {
    if (!object) ThrowAbsent();
    _unknownTween = std::move(object);
    Report("Unsupported tween type: " + type->FullName());
    ReportIfNotPositive();
}

TweenWrapper::~TweenWrapper() { TweenWrapper::Dispose(); }

void TweenWrapper::ReportIfNotPositive() {
    // Written as a negation so that NaN is reported along with zero and negative durations.
    if (!(_duration > 0)) Report("Tween duration must be greater than zero.");
}

void TweenWrapper::ThrowIfDisposed() const {
    if (_isDisposed) {
        throw Engine::ObjectDisposedException("Cannot access a disposed object.\nObject name: 'TweenWrapper'.");
    }
}

float TweenWrapper::CurrentTime() const {
    if (_currentTime) return *_currentTime;
    return _direction == TweenDirection::Backward ? _duration : 0.0f;
}

void TweenWrapper::GoTo(float time) {
    ThrowIfDisposed();
    Move(time);
}

void TweenWrapper::GoToNormalized(float progress) {
    ThrowIfDisposed();
    Move(std::clamp(progress, 0.0f, 1.0f) * _duration);
}

void TweenWrapper::Move(float time) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    const float t = std::clamp(time, 0.0f, std::max(_duration, 0.0f));
    const std::optional<float> previous = _currentTime;
    std::optional<float> current = t;
    TweenDirection direction = _direction;
    // Reaching an end swaps the direction: with a duration of 2, going from 1.5 to 2 clears the
    // time and stores Backward. An equal time matches neither branch, so the direction stays and
    // the callbacks still run.
    if (previous) {
        if (t > *previous) {
            if (Approximately(t, _duration)) current.reset();
            direction = current ? TweenDirection::Forward : TweenDirection::Backward;
        } else if (t < *previous) {
            if (Approximately(t, 0.0f)) current.reset();
            direction = current ? TweenDirection::Backward : TweenDirection::Forward;
        }
    } else if (_direction == TweenDirection::Backward) {
        // Resting at the end: any move goes back.
        if (Approximately(t, 0.0f)) current.reset();
        direction = current ? TweenDirection::Backward : TweenDirection::Forward;
    } else {
        // Resting at the start: any move goes forward.
        if (Approximately(t, _duration)) current.reset();
        direction = current ? TweenDirection::Forward : TweenDirection::Backward;
    }
    // Stored before the loop so that a callback reading CurrentTime gets the new position; the
    // tween itself moves only after the callbacks.
    _currentTime = current;
    _direction = direction;

    for (const auto& callback : _callbacks) callback->TryInvoke(previous, current, direction);

    switch (_library) {
        case TweenLibrary::StaticCallLibrary:
            // With a delay of 0.5, time 1.5 puts the tween at 1, and times inside the delay hold
            // it at 0.
            _tween.Goto(std::max(t - _delay, 0.0f), false);
            break;
        case TweenLibrary::MemberCallLibrary:
            if (_members.totalProgress) _memberTween->SetTotalProgress(_duration > 0 ? t / _duration : 0.0f);
            break;
        case TweenLibrary::Unknown:
            break;
    }
}

void TweenWrapper::AddCallback(std::shared_ptr<TweenCallback> callback) {
    ThrowIfDisposed();
    if (!callback) return;
    // Copied once, here; a callback also added to a second wrapper takes on that wrapper's
    // duration.
    callback->duration = _duration;
    _callbacks.push_back(std::move(callback));
}

void TweenWrapper::RemoveCallback(const std::shared_ptr<TweenCallback>& callback) {
    ThrowIfDisposed();
    // Only the first match goes, so a callback added twice still runs once per move.
    auto found = std::find(_callbacks.begin(), _callbacks.end(), callback);
    if (found != _callbacks.end()) _callbacks.erase(found);
}

void TweenWrapper::ClearCallbacks() {
    ThrowIfDisposed();
    _callbacks.clear();
}

void TweenWrapper::Kill() {
    ThrowIfDisposed();
    KillTween();
}

void TweenWrapper::KillTween() {
    switch (_library) {
        case TweenLibrary::StaticCallLibrary:
            _tween.Kill(false);
            break;
        case TweenLibrary::MemberCallLibrary:
            if (_members.stop) _memberTween->Stop();
            break;
        case TweenLibrary::Unknown:
            break;
    }
}

void TweenWrapper::Dispose() {
    // Lets the destructor follow an explicit Dispose without killing the tween again.
    if (_isDisposed) return;
    _callbacks.clear();
    KillTween();
    // CurrentTime has no disposed check; with these two resets it returns 0 from here on.
    _currentTime.reset();
    _direction = TweenDirection::Forward;
    _isDisposed = true;
}

}  // namespace Kovrin::Quillon::Animation
