#pragma once
// The timer samples: a one-shot timer of 5 s and an updating timer of 10 s that ticks every second, started by
// ExampleTimerHandler when it is initialised; T pauses and unpauses the updating timer type.

#include <string>

#include "Engine/Runtime/Component.h"
#include "Quillon/Bus/Timer.h"
#include "Quillon/ServiceLocator/Lifecycle.h"

namespace Kovrin::Quillon::Example {

class ExampleTimer : public ServiceLocator::Timer {
public:
    std::string Label;
};

class ExampleUpdatingTimer : public ServiceLocator::UpdatingTimer {};

class ExampleTimerHandler : public Engine::Component,
                            public ServiceLocator::IInitializable,
                            public ServiceLocator::IDismissible {
public:
    void Initialize() override;
    void Dismiss() override;

protected:
    void Update() override;

private:
    void OnTimer(ExampleTimer& timer);
    void OnTick(ExampleUpdatingTimer& timer);

    bool _timerPaused = false;
};

// A time span as "hh:mm:ss" (days before it as "d.", a minus sign before a negative span).
std::string TimeSpanText(const Engine::TimeSpan& span);

}  // namespace Kovrin::Quillon::Example
