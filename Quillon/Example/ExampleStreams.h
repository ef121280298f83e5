#pragma once
// The stream samples. ExampleStreamerClass follows ExampleStream at order 0 and plays one stream of 3 s when it is
// initialised; it holds every stream it receives for the stream's Duration of frame time, then ends it, which hands
// it to ExampleStreamPriorityHandler's followers at orders 1 and then 10 (each ends it at once). Space plays a new
// stream of 2 s; P pauses and unpauses the stream type.
//
// These samples are not in a namespace of their own.

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Routine.h"
#include "Quillon/Bus/Stream.h"
#include "Quillon/ServiceLocator/Lifecycle.h"

class ExampleStream : public Kovrin::Quillon::ServiceLocator::Stream {
public:
    ExampleStream() = default;
    explicit ExampleStream(float duration) : Duration(duration) {}
    float Duration = 3;
};

class ExampleMultipleUseStream : public Kovrin::Quillon::ServiceLocator::Stream {
public:
    bool IsMultipleUse() const override { return true; }
};

class ExampleStreamerClass : public Engine::Component,
                             public Kovrin::Quillon::ServiceLocator::IInitializable,
                             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    void Initialize() override;
    void Dismiss() override;

protected:
    void Update() override;

private:
    void OnStream(ExampleStream& stream);
    // Frame time adds up until the stream's duration, then the stream is ended (handed on).
    Engine::Routine Hold(ExampleStream* stream);

    int _addedCounter = 0;
    bool _paused = false;
};

class ExampleStreamPriorityHandler : public Engine::Component,
                                     public Kovrin::Quillon::ServiceLocator::IInitializable,
                                     public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    void Initialize() override;
    void Dismiss() override;

private:
    void OnHighPriority(ExampleStream& stream);
    void OnLowPriority(ExampleStream& stream);
};
