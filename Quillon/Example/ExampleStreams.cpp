/*
 * Shows a stream passing through ordered followers that each keep it until they end it.
 * ExampleStreamerClass plays streams, receives them back in OnStream and holds them in a routine
 * that counts frame time; ExampleStreamPriorityHandler takes them afterwards at two later orders.
 * The hand-over depends on End: a follower that did not call it would keep the stream from the
 * ones behind it.
 */
#include "Quillon/Example/ExampleStreams.h"

#include <memory>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/Time.h"
#include "Quillon/Example/ExampleSamples.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"

namespace {

using Kovrin::Quillon::Example::ExampleLog;
using Kovrin::Quillon::Example::FloatText;
using Kovrin::Quillon::ServiceLocator::ContextExtensions;

// These types live in the global namespace, so the registered names carry no prefix, unlike those
// of the other samples.
const Engine::TypeRegistrar<ExampleStream, Kovrin::Quillon::ServiceLocator::Stream> regStream{"ExampleStream",
                                                                                             "Quillon"};
const Engine::TypeRegistrar<ExampleMultipleUseStream, Kovrin::Quillon::ServiceLocator::Stream> regMultiple{
    "ExampleMultipleUseStream", "Quillon"};
const Engine::TypeRegistrar<ExampleStreamerClass, Engine::Component> regStreamer{"ExampleStreamerClass", "Quillon",
                                                                                Engine::TypeFlags::Component};
const Engine::TypeRegistrar<ExampleStreamPriorityHandler, Engine::Component> regPriority{
    "ExampleStreamPriorityHandler", "Quillon", Engine::TypeFlags::Component};

}  // namespace

void ExampleStreamerClass::Initialize() {
    // Followed before the first stream is played, so this object is already in place to receive
    // it.
    ContextExtensions::FollowStream<ExampleStream>(this, ENGINE_CALLBACK(this, ExampleStreamerClass, OnStream), 0);
    ContextExtensions::PlayStream<ExampleStream>(this, std::make_shared<ExampleStream>(3.0f));
}

void ExampleStreamerClass::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Space)) {
        // Counts only streams started with Space; the one played in Initialize is left out, so the
        // first press logs #1.
        ++_addedCounter;
        ExampleLog("[Stream] Playing new stream #" + std::to_string(_addedCounter));
        ContextExtensions::PlayStream<ExampleStream>(this, std::make_shared<ExampleStream>(2.0f));
    }
    if (Engine::Input::GetKeyDown(Engine::KeyCode::P)) {
        // The flag records the state of the stream type as this component last set it, not that of
        // a single stream, so one press affects ExampleStream as a whole.
        _paused = !_paused;
        // The line first: unpausing may hand the stream on at once, and the followers' lines come after it.
        if (_paused) {
            ExampleLog("[Stream] Paused");
            ContextExtensions::PauseStream<ExampleStream>(this);
        } else {
            ExampleLog("[Stream] Unpaused");
            ContextExtensions::UnpauseStream<ExampleStream>(this);
        }
    }
}

void ExampleStreamerClass::OnStream(ExampleStream& stream) {
    ExampleLog("[Stream] Stream started (duration: " + FloatText(stream.Duration) + "s)");
    StartRoutine(Hold(&stream));
}

// Waits first and then adds that frame's time. With a duration of 2 and frames of 0.5 s, the
// fourth frame brings elapsed to 2 and the loop ends; a duration of 0 or less skips the loop and
// ends the stream at once. The loop does not look at _paused. It holds a plain pointer, so the
// stream must stay alive until End.
Engine::Routine ExampleStreamerClass::Hold(ExampleStream* stream) {
    float elapsed = 0;
    while (elapsed < stream->Duration) {
        co_await Engine::WaitForNextFrame{};
        elapsed += Engine::Time::DeltaTime();
    }
    // Logged before End, because ending passes the stream on and the next followers' lines should
    // come after this one.
    ExampleLog("[Stream] Stream finished after " + FloatText(stream->Duration) + "s");
    stream->End();
}

void ExampleStreamerClass::Dismiss() {
    ContextExtensions::UnfollowStream<ExampleStream>(this, ENGINE_CALLBACK(this, ExampleStreamerClass, OnStream));
    ExampleLog("[Stream] ExampleStreamerClass dismissed — stream unfollowed");
}

// One object follows the same stream twice with different methods. Orders 1 and 10 both lie behind
// the streamer's 0, so these run once its hold is over.
void ExampleStreamPriorityHandler::Initialize() {
    ContextExtensions::FollowStream<ExampleStream>(
        this, ENGINE_CALLBACK(this, ExampleStreamPriorityHandler, OnHighPriority), 1);
    ContextExtensions::FollowStream<ExampleStream>(
        this, ENGINE_CALLBACK(this, ExampleStreamPriorityHandler, OnLowPriority), 10);
}

void ExampleStreamPriorityHandler::Dismiss() {
    ContextExtensions::UnfollowStream<ExampleStream>(
        this, ENGINE_CALLBACK(this, ExampleStreamPriorityHandler, OnHighPriority));
    ContextExtensions::UnfollowStream<ExampleStream>(
        this, ENGINE_CALLBACK(this, ExampleStreamPriorityHandler, OnLowPriority));
}

// Comes first of this class's pair only; the streamer has already had the stream at order 0. End
// is what lets OnLowPriority receive it.
void ExampleStreamPriorityHandler::OnHighPriority(ExampleStream& stream) {
    ExampleLog("[Stream] High priority handler (order 1) — runs first");
    stream.End();
}

void ExampleStreamPriorityHandler::OnLowPriority(ExampleStream& stream) {
    ExampleLog("[Stream] Low priority handler (order 10) — runs after OnHighPriority hands off");
    stream.End();
}
