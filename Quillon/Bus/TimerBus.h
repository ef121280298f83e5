#pragma once
// The timer bus of a context: at most one timer runs per timer type. The context ticks it (Refresh) once per frame,
// after its refreshable services. The bus takes its clock when it first starts a timer: the Now of the ITimerProvider
// that its provider resolver finds (the context chain's), otherwise the device's local date; the choice holds for
// the bus's whole life.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Quillon/Bus/Bus.h"
#include "Quillon/Bus/Timer.h"

namespace Kovrin::Quillon::ServiceLocator {

class TimerBus;

struct TimerFollowers {
    Bus<Timer, ITimer>::Snapshot entries;
};

class TimerBus final : public Bus<Timer, ITimer>,
                       public RunningPayloadControls<TimerBus>,
                       public std::enable_shared_from_this<TimerBus> {
    struct Key {};

public:
    // Finds the ITimerProvider of the context chain; null when there is none.
    using ProviderResolver = std::function<std::shared_ptr<ITimerProvider>()>;

    TimerBus(Key, ProviderResolver resolver) : _providerResolver(std::move(resolver)) {}
    static std::shared_ptr<TimerBus> Create(ProviderResolver resolver = {});

    // Starts the timer for type T. Throws TimerAlreadyStartedException when a timer runs for T.
    template <class T>
        requires std::derived_from<T, Timer>
    void Start(std::shared_ptr<T> timer) {
        Start(Engine::TypeOf<T>(), std::static_pointer_cast<Timer>(std::move(timer)));
    }
    void Start(const Engine::TypeInfo& type, std::shared_ptr<Timer> timer);

    // Stop drops the running timer without a call; pause and unpause act on it. Each does nothing when none runs.
    using RunningPayloadControls::Pause;
    using RunningPayloadControls::Stop;
    using RunningPayloadControls::Unpause;
    void Stop(const Engine::TypeInfo& type);
    void Pause(const Engine::TypeInfo& type);
    void Unpause(const Engine::TypeInfo& type);

    // The per-frame tick.
    void Refresh();

private:
    std::shared_ptr<Timer> Running(const Engine::TypeInfo& type) const;
    void Remove(const Engine::TypeInfo& type);

    std::vector<std::pair<const Engine::TypeInfo*, std::shared_ptr<Timer>>> _activeTimers;  // in start order
    ProviderResolver _providerResolver;
    Timer::NowFunc _nowFunc;
};

}  // namespace Kovrin::Quillon::ServiceLocator
